/*
 * Keeps a tree of shapes in six kind folders and turns clicks and commands on it into messages to
 * the main frame. RebuildTree fills it from the site and a case, going through ClearTree and
 * AddShapeItem. The handlers then work back from an item to a kind (its parent folder) and an
 * index (its place among its siblings), and send that pair. The status text, state image and
 * folder count are the tree's own record, so they have to change together.
 */
#include "app/core/workspace_compos.h"

#include <algorithm>

#include "app/core/command_ids.h"
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"

namespace qv {

namespace {

bool ValidKind(int kind) { return kind >= 0 && kind < 6; }

struct MenuEdit {
  std::vector<MenuEntry> items;

  // Removes only the first match. Separators all carry id 0, so each call with 0 takes away one of
  // them, counted from the top.
  void RemoveId(int id) {
    auto it = std::find_if(items.begin(), items.end(), [id](const MenuEntry& e) { return e.id == id; });
    if (it != items.end()) items.erase(it);
  }
  // Removes the first separator still there.
  void RemoveSeparator() { RemoveId(0); }
};

MenuEntry CreationEntry(int kind) {
  switch (kind) {
    case 0: return {ID_NEW_TERRAIN, "新規作成－地形"};
    case 1: return {ID_NEW_STRATUM_LINE, "新規作成－地層線"};
    case 2: return {ID_NEW_WATER_LEVEL, "新規作成－水位"};
    case 3: return {ID_NEW_SLIP_SURFACE, "新規作成－すべり面"};
    case 4: return {ID_NEW_LOAD, "新規作成－荷重"};
    default: return {ID_BORING_INPUT, "ボーリング入力"};
  }
}

}  // namespace

// Starts from the full list and strikes out what does not apply. For a water level on the input
// screen the result is new, separator, show, separator, delete; for its folder only the creation
// entry is left.
std::vector<MenuEntry> BuildComposMenu(int kind, bool folder, bool inputScreenCase) {
  if (!ValidKind(kind)) return {};
  MenuEdit m;
  m.items = {{0, ""},
             {ID_TOGGLE_SHOW, "表示"},
             {0, ""},
             {ID_SLOPE_INPUT_DIALOG, "勾配入力..."},
             {ID_DELETE_SHAPE, "削除"}};
  // Outside the input screen both separators go, which leaves show, slope input and delete.
  if (!inputScreenCase) {
    m.RemoveSeparator();
    m.RemoveSeparator();
  }
  m.items.insert(m.items.begin(), CreationEntry(kind));
  switch (kind) {
    case 0:
      if (folder) {
        m.RemoveId(ID_TOGGLE_SHOW);
        m.RemoveId(ID_DELETE_SHAPE);
        m.RemoveSeparator();
      }
      break;
    case 1:
      // On the input screen this leaves new, separator, delete for a stratum line; elsewhere just
      // new and delete.
      m.RemoveId(ID_SLOPE_INPUT_DIALOG);
      m.RemoveId(ID_TOGGLE_SHOW);
      m.RemoveSeparator();
      if (folder) {
        m.RemoveId(ID_DELETE_SHAPE);
        m.RemoveSeparator();
      }
      break;
    case 5:
      // The last three entries, whatever they are.
      m.items.resize(m.items.size() > 3 ? m.items.size() - 3 : 1);
      if (folder) {
        m.RemoveId(ID_TOGGLE_SHOW);
        m.RemoveId(ID_DELETE_SHAPE);
        m.RemoveSeparator();
      }
      break;
    default:  // water levels, slip surfaces, loads
      m.RemoveId(ID_SLOPE_INPUT_DIALOG);
      if (folder) {
        m.RemoveId(ID_TOGGLE_SHOW);
        m.RemoveId(ID_DELETE_SHAPE);
        m.RemoveSeparator();
        m.RemoveSeparator();
      }
      break;
  }
  return m.items;
}

ComposTree::ComposTree() { ClearTree(true); }

// Item handles from before this call are void afterwards. m_folderState is deliberately not reset
// here, since RebuildTree reads it to reopen the folders as they were.
void ComposTree::ClearTree(bool inputScreenLayout) {
  m_counts.fill(0);
  m_inputScreenCase = false;
  m_tree.DeleteAllItems();
  auto folder = [this](WsItem parent, const char* text) {
    return m_tree.InsertItem(parent, text, kImgFolderClosed, kImgFolderClosed);
  };
  // The order of insertion sets the order on screen, while the array index is the kind, so the two
  // differ. The root has to exist before the four folders placed under it.
  m_root = folder(kNoItem, "構成");
  m_folders[1] = folder(kNoItem, "地層線");
  m_folders[5] = folder(kNoItem, "ボーリング");
  m_folders[0] = folder(m_root, "地形");
  m_folders[3] = folder(m_root, "すべり面");
  m_folders[2] = folder(m_root, "水位");
  m_folders[4] = folder(m_root, "荷重");
  for (WsItem f : m_folders) m_tree.SetStatusText(f, "0");
  if (inputScreenLayout) {
    // Needs the terrain folder and its zeroed count, and raises that count to 1. Coming before the
    // nested folder, the item gets sibling index 0.
    AddShapeItem(0, "現地形", kStateChecked, false, false);
    // From here on stratum lines go into the folder under the terrain; the
    // top-level one stays empty.
    m_folders[1] = folder(m_folders[0], "地層線");
    m_tree.SetStatusText(m_folders[1], "0");
  }
  m_tree.SetData(m_root, 1);
  m_tree.Expand(m_root, true);
  SyncFolderImages();
}

WsItem ComposTree::AddShapeItem(int kind, const std::string& name, int state, bool active, bool select) {
  if (!ValidKind(kind)) return kNoItem;
  const bool stratum = kind == 1;
  const WsItem item = m_tree.InsertItem(m_folders[static_cast<size_t>(kind)], name, kImgPage,
                                        kImgKindFirst + kind, stratum ? kStateNone : state);
  // The reference updates the stored count, which AddNewShapeItem relies on to find the index of
  // the item just added.
  int& count = m_counts[static_cast<size_t>(kind)];
  ++count;
  m_tree.SetStatusText(m_folders[static_cast<size_t>(kind)], std::to_string(count));
  if (stratum) m_tree.SetStatusText(item, kStatusShown);
  else if (active) {
    // Active wins over the checked state. This text is also what OnClick and OnToggleShow compare
    // with to refuse hiding the active shape.
    m_tree.SetStatusText(item, kStatusActive);
    m_tree.SetOverlay(item, kActiveOverlay);
  } else {
    m_tree.SetStatusText(item, state == kStateChecked ? kStatusShown : kStatusHidden);
  }
  if (select) m_tree.Select(item);
  return item;
}

void ComposTree::RebuildTree(const CConditionList* site, const CCase* c, bool inputScreen) {
  // The tree shows the case as it is: the visibility it sends on is no
  // edit of the user's, so it leaves the modified flag as it found it (an
  // opened file is not marked modified by its windows' first activation).
  const unsigned char modified = theDataModified;
  // The guard lives until the function returns, so clearing, filling and selecting all fall within
  // one batch.
  const WsTree::UpdateBatch batch(m_tree);
  ClearTree(false);
  // Has to follow ClearTree, which sets the flag to false. Either the argument or the case's own
  // m_nInputScreen turns it on.
  m_inputScreenCase = inputScreen || (c != nullptr && c->m_nInputScreen == 1);
  if (c != nullptr && site != nullptr) {
    for (int kind = 0; kind < 6; ++kind) {
      const int n = site->GetShapeSize(kind);
      for (int i = 0; i < n; ++i) {
        const CShape* shape = site->GetShape(kind, i);
        if (shape == nullptr) continue;
        if (kind == 1) {
          AddShapeItem(kind, shape->GetName(), kStateNone, false, false);
          // In a case, stratum lines are drawn through the strata, never on
          // their own.  The input screen, where they are edited, keeps
          // their state, so that a file saved unedited keeps its bytes.
          if (!m_inputScreenCase) SendToMainFrame(UM_HIDESHAPE, 1, i);
          continue;
        }
        const bool shown = c->IsVisible(kind, i);
        // Borings (kind 5) are never marked active, whatever the case.
        const bool active = !inputScreen && kind != 5 && c->IsActive(kind, i);
        AddShapeItem(kind, shape->GetName(), shown ? kStateChecked : kStateUnchecked, active, false);
        SendToMainFrame(shown ? UM_SHOWSHAPE : UM_HIDESHAPE, static_cast<WPARAM>(kind), i);
      }
    }
  }
  // The remembered states survived ClearTree, so each folder returns to how the user left it; the
  // initial value 2 opens all of them the first time.
  for (int kind = 0; kind < 6; ++kind)
    m_tree.Expand(m_folders[static_cast<size_t>(kind)], m_folderState[static_cast<size_t>(kind)] == 2);
  if (site != nullptr) SelectShape(site->GetEditableType(), site->GetEditableIndex(-1));
  SyncFolderImages();
  SetDataModified(modified);
}

void ComposTree::AddNewShapeItem(int kind, const std::string& name, int state, bool active) {
  if (!ValidKind(kind)) return;
  // A stratum line has no check box and no active state in the tree, so the caller's values are
  // overridden.
  if (kind == 1) {
    state = kStateNone;
    active = false;
  }
  AddShapeItem(kind, name, state, active, false);
  m_tree.Expand(m_folders[static_cast<size_t>(kind)], true);
  SyncFolderImages();
  // Items are appended, so the new one has the highest index: a count of 3 gives index 2.
  const int last = m_counts[static_cast<size_t>(kind)] - 1;
  SendToMainFrame(UM_SETEDITSHAPE, static_cast<WPARAM>(kind), last);
  SelectShape(kind, last);
}

// A negative index never enters the loop and so yields the first child. Running past the last
// sibling ends the loop early with kNoItem.
WsItem ComposTree::Nth(int kind, int index) const {
  if (!ValidKind(kind)) return kNoItem;
  WsItem item = m_tree.GetChild(m_folders[static_cast<size_t>(kind)]);
  for (int i = 0; i < index && item != kNoItem; ++i) item = m_tree.GetNextSibling(item);
  return item;
}

void ComposTree::SelectShape(int kind, int index) {
  if (!ValidKind(kind)) return;
  m_tree.Select(Nth(kind, index));
  SyncFolderImages();
}

void ComposTree::RenameShapeItem(const std::string& name, int kind, int index) {
  const WsItem item = Nth(kind, index);
  if (item != kNoItem) m_tree.SetText(item, name);
  // The site model has the new name already; the save prompt must know.
  SetDataModified(1);
}

WsItem ComposTree::GetFolder(int kind) const {
  return ValidKind(kind) ? m_folders[static_cast<size_t>(kind)] : kNoItem;
}

int ComposTree::GetCount(int kind) const { return ValidKind(kind) ? m_counts[static_cast<size_t>(kind)] : 0; }

int ComposTree::GetFolderState(int kind) const {
  return ValidKind(kind) ? m_folderState[static_cast<size_t>(kind)] : 0;
}

int ComposTree::GetFolderKind(WsItem item) const {
  // Top-level items have no parent folder, and GetItemKind passes that result straight in. The
  // top-level stratum folder that ClearTree(true) replaces in m_folders also ends at -1.
  if (item == kNoItem) return -1;
  for (int k = 0; k < 6; ++k)
    if (m_folders[static_cast<size_t>(k)] == item) return k;
  return -1;
}

// A folder can have a kind by this test too: the stratum folder nested under the terrain gives 0.
// Callers therefore check IsFolder before trusting the result.
int ComposTree::GetItemKind(WsItem item) const { return GetFolderKind(m_tree.GetParent(item)); }

// The image is the only mark of a folder, so a shape item must never be given one of the two
// folder images.
bool ComposTree::IsFolder(WsItem item) const {
  const int img = m_tree.GetImage(item);
  return m_tree.IsValid(item) && (img == kImgFolderClosed || img == kImgFolderOpen);
}

// Unlike Nth, a negative index finds nothing here instead of the first item.
WsItem ComposTree::FindShapeItem(int kind, int index) const { return index < 0 ? kNoItem : Nth(kind, index); }

void ComposTree::SyncFolderImages() {
  // Handles run from 0 to GetCount() - 1, so this visits the root and nested folders as well as
  // the kind folders.
  for (WsItem i = 0; i < m_tree.GetCount(); ++i) {
    if (!IsFolder(i)) continue;
    const int img = m_tree.IsExpanded(i) ? kImgFolderOpen : kImgFolderClosed;
    if (m_tree.GetImage(i) != img) m_tree.SetImages(i, img, img);
  }
}

void ComposTree::OnItemExpanded(WsItem item, bool expanded) {
  if (!IsFolder(item)) return;
  m_tree.Expand(item, expanded);
  const int img = expanded ? kImgFolderOpen : kImgFolderClosed;
  m_tree.SetImages(item, img, img);
  const int kind = GetFolderKind(item);
  // The root changes its image but has no slot in m_folderState, so its expansion is not
  // remembered.
  if (kind >= 0) m_folderState[static_cast<size_t>(kind)] = expanded ? 2 : 1;
}

// Sets image, text and message together so that tree and frame agree. States other than checked
// and unchecked change the image alone and send nothing.
void ComposTree::SetItemState(WsItem item, int state) {
  m_tree.SetStateImage(item, state);
  const int kind = GetItemKind(item);
  const int index = m_tree.GetSiblingIndex(item);
  if (state == kStateUnchecked) {
    m_tree.SetStatusText(item, kStatusHidden);
    SendToMainFrame(UM_HIDESHAPE, static_cast<WPARAM>(kind), index);
  } else if (state == kStateChecked) {
    m_tree.SetStatusText(item, kStatusShown);
    SendToMainFrame(UM_SHOWSHAPE, static_cast<WPARAM>(kind), index);
  }
}

void ComposTree::OnClick(WsItem item, WsHit hit) {
  if (!m_tree.IsValid(item) || IsFolder(item)) return;
  const int kind = GetItemKind(item);
  if (kind < 0) return;
  if (hit == WsHit::StateIcon) {
    // Only the input screen decides what is shown; borings are shown alike
    // in every case.  The active shape always stays shown.
    if (!(m_inputScreenCase || kind == 5)) return;
    if (m_tree.GetStatusText(item) == kStatusActive) return;
    const int state = m_tree.GetStateImage(item);
    // Stratum lines stop here, because their state is kStateNone.
    if (state != kStateUnchecked && state != kStateChecked) return;
    SetItemState(item, ToggledStateImageIndex(StateImageBits(state)));
    // A click on the check box never goes on to change the editable shape.
    return;
  }
  // Borings are left out; they are opened by a double click through BoringToEdit.
  if ((hit == WsHit::Icon || hit == WsHit::Label || hit == WsHit::Right) && kind != 5)
    SendToMainFrame(UM_SETEDITSHAPE, static_cast<WPARAM>(kind), m_tree.GetSiblingIndex(item));
}

int ComposTree::BoringToEdit(WsItem item, WsHit hit) const {
  if (!m_tree.IsValid(item) || IsFolder(item) || GetItemKind(item) != 5) return -1;
  if (hit != WsHit::Icon && hit != WsHit::Label && hit != WsHit::Right) return -1;
  return m_tree.GetSiblingIndex(item);
}

void ComposTree::OnRightClick(WsItem item) {
  if (!m_tree.IsValid(item)) return;
  m_tree.Select(item);
}

std::vector<MenuEntry> ComposTree::ContextMenu() {
  const WsItem sel = m_tree.GetSelection();
  if (sel == kNoItem) return {};
  const bool folder = IsFolder(sel);
  const int itemKind = GetItemKind(sel);
  // A folder sends -1 for both values. Testing folder first matters for the nested stratum folder,
  // whose itemKind would be 0.
  SendToMainFrame(UM_SETEDITSHAPE, static_cast<WPARAM>(folder ? -1 : itemKind),
                  folder ? -1 : m_tree.GetSiblingIndex(sel));
  const int kind = folder ? GetFolderKind(sel) : itemKind;
  return BuildComposMenu(kind, folder, m_inputScreenCase);
}

// Acts on the selection, so OnRightClick has to have selected the item first when this comes from
// the menu.
void ComposTree::OnToggleShow() {
  const WsItem sel = m_tree.GetSelection();
  if (!m_tree.IsValid(sel) || IsFolder(sel) || GetItemKind(sel) < 0) return;
  if (m_tree.GetStatusText(sel) == kStatusActive) return;
  const int state = m_tree.GetStateImage(sel);
  if (state != kStateUnchecked && state != kStateChecked) return;
  SetItemState(sel, ToggledStateImageIndex(StateImageBits(state)));
}

bool ComposTree::IsToggleShowChecked() const {
  return m_tree.GetStateImage(m_tree.GetSelection()) == kStateChecked;
}

void ComposTree::OnDeleteShape() {
  const WsItem sel = m_tree.GetSelection();
  if (!m_tree.IsValid(sel) || IsFolder(sel)) return;
  const int kind = GetItemKind(sel);
  if (kind < 0) return;
  // Only the request is sent: the item and the folder's count stay as they are here.
  SendToMainFrame(UM_DELETESHAPE, static_cast<WPARAM>(kind), m_tree.GetSiblingIndex(sel));
}

// True means that the id belongs to the tree, even if the selection gave the handler nothing to
// do.
bool ComposTree::OnCommand(int id) {
  if (id == ID_TOGGLE_SHOW) {
    OnToggleShow();
    return true;
  }
  if (id == ID_DELETE_SHAPE) {
    OnDeleteShape();
    return true;
  }
  return false;
}

}  // namespace qv
