/*
 * Shows the elements of repeated-arc calculations in four folders and lets the user set, edit,
 * rename, delete and create them. Two numberings of the kinds meet here: the folders use the tree
 * kind, while CRepeatList, CArcCase and the frame's messages use the list kind, so values are
 * converted wherever they cross. RebuildTree stores the repeat list pointer that the later
 * handlers use, and a handler identifies an element by its folder and its position there. Dialogs
 * and the refresh of the workspace come in through optional hooks.
 */
#include "app/core/workspace_repeat.h"

#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/shell/prompts.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"

namespace qv {
namespace {
// Indexed by tree kind, giving the list kind: passing lines are tree kind 1 but list kind 3, and
// strata are tree kind 3 but list kind 2. Each value occurs once, which is what makes
// RepeatTreeKind a true inverse.
constexpr std::array<int, 4> kListOfTree{0, 3, 1, 2};
constexpr std::array<const char*, 4> kFolderNames{"中心範囲", "通過線", "不通過線", "不通過層"};
}  // namespace

// Kinds outside 0 to 3 give -1, so GetItemKind's -1 passes through unchanged.
int RepeatListKind(int treeKind) {
  return treeKind >= 0 && treeKind < 4 ? kListOfTree[static_cast<size_t>(treeKind)] : -1;
}

int RepeatTreeKind(int listKind) {
  for (int t = 0; t < 4; ++t)
    if (kListOfTree[static_cast<size_t>(t)] == listKind) return t;
  return -1;
}

RepeatTree::RepeatTree() { BuildSkeleton(); }

// Resets items and counts but not m_folderState, which RebuildTree still needs afterwards.
void RepeatTree::BuildSkeleton() {
  m_tree.DeleteAllItems();
  m_counts = {};
  m_root = m_tree.InsertItem(kNoItem, "繰り返し円弧", kRepImgFolderClosed, kRepImgFolderClosed);
  for (size_t k = 0; k < 4; ++k) {
    m_folders[k] = m_tree.InsertItem(m_root, kFolderNames[k], kRepImgFolderClosed, kRepImgFolderClosed);
    m_tree.SetStatusText(m_folders[k], "0");
  }
  m_tree.Expand(m_root, true);
  m_tree.SetImages(m_root, kRepImgFolderOpen, kRepImgFolderOpen);
}

// The caller must pass a tree kind from 0 to 3, since it indexes the arrays unchecked. Nothing is
// sent to the frame, so this suits a state the arc case already holds.
WsItem RepeatTree::InsertElement(int treeKind, const std::string& name, int way, bool set) {
  const size_t k = static_cast<size_t>(treeKind);
  // Tree kinds 1, 2 and 3 take three consecutive images starting at kRepImgPassLine. A centre
  // range is drawn by its way instead, and a way outside 0 to 4 falls back to the first image.
  int image = kRepImgPassLine + treeKind - 1;
  if (treeKind == 0) image = kRepImgCentreFirst + (way >= 0 && way <= 4 ? way : 0);
  const WsItem item = m_tree.InsertItem(m_folders[k], name, image, image);
  m_tree.SetStatusText(item, kStatusUnset);
  ++m_counts[k];
  m_tree.SetStatusText(m_folders[k], std::to_string(m_counts[k]));
  if (set) SetItemSet(item, true);
  return item;
}

void RepeatTree::RebuildTree(CRepeatList* repeats, const CConditionList* site, const CCase* c,
                             const CArcCase* arc) {
  // Stored even when null, because the handlers test it before use. The list is not owned and has
  // to outlive its use here.
  m_repeats = repeats;
  const WsTree::UpdateBatch batch(m_tree);
  BuildSkeleton();
  if (repeats && site && c && arc) {
    // Strata (list kind 2) are absent because they come from the case's active terrain below, not
    // from the repeat list.
    for (int listKind : {0, 1, 3}) {
      for (int i = 0; i < repeats->GetRepeatSize(listKind); ++i) {
        const CRepeatElement* e = repeats->GetSettingObjectPtr(listKind, i);
        if (!e) continue;
        const auto* set = dynamic_cast<const CArcSet*>(e);
        InsertElement(RepeatTreeKind(listKind), e->GetName(), set ? set->GetRangeKind() : 0,
                      arc->IsActive(listKind, i));
      }
    }
    const auto* terrain = dynamic_cast<const CSpTopograph*>(c->GetActiveShape(0, site));
    const CShapeArray* strata = terrain ? terrain->GetPolyArray() : nullptr;
    // Also called with null, so the list does not keep the strata of an earlier terrain.
    repeats->SetTopographPtr(strata);
    if (strata) {
      for (int i = 0; i < strata->GetSize(); ++i) {
        const auto* s = dynamic_cast<const CSpStratum*>(strata->GetAt(i));
        // An entry that is no CSpStratum still gets an item, without a name, so that positions in
        // the folder match the indices in the strata array.
        InsertElement(3, s ? s->GetPropString(0) : std::string(), 0, arc->IsActive(2, i));
      }
    }
  }
  for (size_t k = 0; k < 4; ++k) {
    const bool open = m_folderState[k] == 2;
    m_tree.Expand(m_folders[k], open);
    // A folder remembered as open but without elements shows the closed image.
    const int img = open && m_counts[k] > 0 ? kRepImgFolderOpen : kRepImgFolderClosed;
    m_tree.SetImages(m_folders[k], img, img);
  }
}

WsItem RepeatTree::GetFolder(int treeKind) const {
  return treeKind >= 0 && treeKind < 4 ? m_folders[static_cast<size_t>(treeKind)] : kNoItem;
}

int RepeatTree::GetCount(int treeKind) const {
  return treeKind >= 0 && treeKind < 4 ? m_counts[static_cast<size_t>(treeKind)] : 0;
}

int RepeatTree::GetFolderState(int treeKind) const {
  return treeKind >= 0 && treeKind < 4 ? m_folderState[static_cast<size_t>(treeKind)] : 0;
}

bool RepeatTree::IsFolder(WsItem item) const {
  if (!m_tree.IsValid(item)) return false;
  const int img = m_tree.GetImage(item);
  return img == kRepImgFolderClosed || img == kRepImgFolderOpen;
}

int RepeatTree::GetFolderKind(WsItem item) const {
  for (int k = 0; k < 4; ++k)
    if (m_folders[static_cast<size_t>(k)] == item && item != kNoItem) return k;
  return -1;
}

// Folders give -1, the root included, so one test for a negative kind lets the handlers turn away
// everything that is not an element.
int RepeatTree::GetItemKind(WsItem item) const {
  if (!m_tree.IsValid(item) || IsFolder(item)) return -1;
  return GetFolderKind(m_tree.GetParent(item));
}

// The overlay is the tree's only record that ToggleSet reads, so it should be changed through
// SetItemSet, which keeps the text in step.
bool RepeatTree::IsSet(WsItem item) const {
  return m_tree.IsValid(item) && m_tree.GetOverlay(item) == kRepSetOverlay;
}

void RepeatTree::SetItemSet(WsItem item, bool set) {
  m_tree.SetOverlay(item, set ? kRepSetOverlay : 0);
  m_tree.SetStatusText(item, set ? kStatusSet : kStatusUnset);
}

void RepeatTree::OnItemExpanded(WsItem item, bool expanded) {
  m_tree.Expand(item, expanded);
  const int img = expanded ? kRepImgFolderOpen : kRepImgFolderClosed;
  if (!IsFolder(item)) return;
  m_tree.SetImages(item, img, img);
  const int k = GetFolderKind(item);
  if (k >= 0) m_folderState[static_cast<size_t>(k)] = expanded ? 2 : 1;
}

// Lines and strata switch on and off. A centre range can only be switched on: clicking one that is
// set sets it again, and another is chosen by clicking that one.
void RepeatTree::ToggleSet(WsItem item) {
  const int kind = GetItemKind(item);
  if (kind < 0) return;
  const int listKind = RepeatListKind(kind);
  const int index = m_tree.GetSiblingIndex(item);
  if (kind == 0) {
    // Only one centre range is set at a time.
    for (WsItem other : m_tree.Siblings(item))
      if (other != item) SetItemSet(other, false);
  }
  if (kind == 0 || !IsSet(item)) {
    SetItemSet(item, true);
    SendToMainFrame(UM_SETARCACTIVE, static_cast<WPARAM>(listKind), index);
  } else {
    SetItemSet(item, false);
    SendToMainFrame(UM_SETARCINACTIVE, static_cast<WPARAM>(listKind), index);
  }
}

namespace {
bool OnElementPart(WsHit hit) { return hit == WsHit::Icon || hit == WsHit::Label || hit == WsHit::StateIcon; }
}  // namespace

void RepeatTree::OnClick(WsItem item, WsHit hit) {
  if (OnElementPart(hit) && !IsFolder(item)) ToggleSet(item);
}

void RepeatTree::OnDoubleClick(WsItem item, WsHit hit) {
  // The double click sets or unsets the element first, and the dialog then opens on top of that.
  // On the state icon only the first part happens.
  OnClick(item, hit);
  if (hit == WsHit::Icon || hit == WsHit::Label) {
    const int kind = GetItemKind(item);
    // Strata (kind 3) have no dialog in the repeat list and are left to OnEdit.
    if (kind >= 0 && kind < 3 && m_repeats)
      m_repeats->ShowSetDlg(RepeatListKind(kind), m_tree.GetSiblingIndex(item));
  }
}

std::vector<MenuEntry> RepeatTree::ContextMenu(WsItem item) const {
  if (!m_tree.IsValid(item) || item == m_root) return {};
  const int folderKind = GetFolderKind(item);
  const int kind = folderKind >= 0 ? folderKind : GetItemKind(item);
  MenuEntry first{kCmdNewCentre, "新規－中心範囲の設定..."};
  if (kind == 1) first = {kCmdNewPass, "新規－通過線"};
  if (kind == 2) first = {kCmdNewNotPass, "新規－不通過線"};
  if (kind == 3) {
    // Strata cannot be created from this tree, so their folder has no menu and their items get
    // neither new, rename nor delete.
    if (folderKind >= 0) return {};
    return {{kCmdArcSet, "【設定】 にする"}, {kCmdArcEdit, "編集..."}};
  }
  if (kind < 0) return {};
  if (folderKind >= 0) return {first};
  return {first,
          {0, ""},
          {kCmdArcSet, "【設定】 にする"},
          {kCmdArcEdit, "編集..."},
          {kCmdArcRename, "ﾃﾞｰﾀ名変更..."},
          {0, ""},
          {kCmdArcDelete, "削除"}};
}

void RepeatTree::OnEdit(WsItem item) {
  const int kind = GetItemKind(item);
  if (kind < 0) return;
  if (kind == 3) {
    if (m_hooks.editNotStratum) m_hooks.editNotStratum();
  } else if (m_repeats) {
    m_repeats->ShowSetDlg(RepeatListKind(kind), m_tree.GetSiblingIndex(item));
  }
}

void RepeatTree::OnRename(WsItem item) {
  const int kind = GetItemKind(item);
  // Strata are not renamed here, as their names are read from the terrain.
  if (kind < 0 || kind == 3 || !m_hooks.editName) return;
  std::string name = m_tree.GetText(item);
  // The hook edits name in place; false leaves the tree, the list and the modified flag untouched.
  if (!m_hooks.editName(name)) return;
  SetDataModified(1);
  m_tree.SetText(item, name);
  if (m_repeats) m_repeats->RenameRepSet(RepeatListKind(kind), m_tree.GetSiblingIndex(item), name);
}

void RepeatTree::OnDelete(WsItem item) {
  const int kind = GetItemKind(item);
  if (kind < 0 || kind == 3 || !m_repeats) return;
  if (PromptOkCancel("削除してよろしいですか？") != IDOK) return;
  SetDataModified(1);
  const int listKind = RepeatListKind(kind);
  // Read before the deletion, because the same index must then be removed from every arc case.
  // Without that, the cases' settings for later elements would be off by one.
  const int index = m_tree.GetSiblingIndex(item);
  m_repeats->DeleteRepSet(listKind, index);
  if (m_hooks.allArcCases)
    for (CArcCase* a : m_hooks.allArcCases()) a->Remove(listKind, index);
  // Comes last so that the tree is refilled from lists that already agree.
  if (m_hooks.refreshWorkspace) m_hooks.refreshWorkspace();
}

void RepeatTree::NewCentreRange() {
  m_tree.Select(m_folders[0]);
  std::string name;
  int way = 0;
  if (!m_hooks.newCentreRange || !m_hooks.newCentreRange(name, way)) return;
  SetDataModified(1);
  // The 0 is the list kind of centre ranges. The result is the new element's index, negative if
  // refused.
  const LRESULT index = SendToMainFrame(UM_ADDREPEATELEMENT, 0, way);
  // A refused range (an unknown way, or no frame to add it) has no arc set
  // to name.
  if (index >= 0 && m_repeats) {
    if (CArcSetRadius* set = m_repeats->GetArcSet(static_cast<int>(index))) set->SetName(name);
    // The frame rebuilt the tree before the name was given.
    const WsItem folder = m_folders[0];
    const auto& kids = m_tree.Item(folder).children;
    if (index < static_cast<LRESULT>(kids.size())) m_tree.SetText(kids[static_cast<size_t>(index)], name);
  }
  SendToMainFrame(UM_REDRAW_IF_AUTO);
  if (index < 0 || !m_repeats) return;
  // The tree is shown where the pane lets it be (the input screen and the
  // repeated-arc cases), and the range is entered at once.
  const CCase* active = m_repeats->GetActiveCase();
  const bool repeatCase = active && active->IsRepeatCaseSetting() == 1;
  if ((repeatCase || (active && active->m_nInputScreen == 1)) && m_hooks.showTree) m_hooks.showTree();
  m_repeats->ShowSetDlg(0, static_cast<int>(index));
  if (!repeatCase)
    PromptInfo(
        "中心範囲「" + name +
        "」を作成しました。\n\n"
        "繰り返し円弧計算は、すべり面に「（繰返し円弧）」を選んだケースで行います。\n"
        "[ケース]-[ケースの新規作成] でそのケースを作り、「円弧すべり」タブで"
        "この中心範囲をクリックして【設定】にしてから、[計算]-[繰り返し円弧計算] を実行してください。");
}

void RepeatTree::NewPassingLine() {
  // The 3 is a list kind; these lines appear in tree folder 1.
  SendToMainFrame(UM_ADDREPEATELEMENT, 3, 0);
  SendToMainFrame(UM_REDRAW_IF_AUTO);
}

void RepeatTree::NewNonPassingLine() {
  // List kind 1 here, shown in tree folder 2.
  SendToMainFrame(UM_ADDREPEATELEMENT, 1, 0);
  SendToMainFrame(UM_REDRAW_IF_AUTO);
}

bool RepeatTree::OnCommand(int id) {
  // May be a folder or nothing at all; the four element handlers check it themselves through
  // GetItemKind, and the creation commands ignore it.
  const WsItem sel = m_tree.GetSelection();
  switch (id) {
    case kCmdArcSet: ToggleSet(sel); return true;
    case kCmdArcEdit: OnEdit(sel); return true;
    case kCmdArcRename: OnRename(sel); return true;
    case kCmdArcDelete: OnDelete(sel); return true;
    case kCmdNewCentre: NewCentreRange(); return true;
    case kCmdNewPass: NewPassingLine(); return true;
    case kCmdNewNotPass: NewNonPassingLine(); return true;
    default: return false;
  }
}
}  // namespace qv
