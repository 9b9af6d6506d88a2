#pragma once
// The repeated-arc settings tree without its window: the site's centre
// ranges, passing and non-passing lines and the non-passing layers of the
// active terrain, each with its set state in the active case's arc case.
// Set and unset go to the main frame as UM_SETARCACTIVE/UM_SETARCINACTIVE;
// new elements as UM_ADDREPEATELEMENT; rename and delete work on the list
// (theRepeatList) and every arc case directly.
//
// Two numberings of the kinds: the tree's folders (0 centre ranges,
// 1 passing lines, 2 non-passing lines, 3 non-passing layers) and the
// list's (0 centre range, 1 non-passing line, 2 non-passing layer,
// 3 passing line).  Every call into the list, an arc case or the frame
// uses the list kind.
#include <array>
#include <functional>
#include <string>
#include <vector>
#include "app/core/workspace_compos.h"
#include "app/core/workspace_tree.h"
class CArcCase;
class CCase;
class CConditionList;
class CRepeatList;
namespace qv {
// Images of the repeated-arc tree: the two folder images, then one image
// per way of giving a centre range and the three other kinds.
enum RepeatImage : int {
  kRepImgFolderClosed = 0,
  kRepImgFolderOpen = 1,
  kRepImgCentreFirst = 4,  // 4..8: ways 0..4
  kRepImgPassLine = 9,
  kRepImgNotLine = 10,
  kRepImgNotLayer = 11,
  kRepImgCount = 12,
};
inline constexpr int kRepSetOverlay = 1;
// Commands of the tree's context menu.
inline constexpr int kCmdArcSet = 32922;      // "【設定】 にする"
inline constexpr int kCmdArcEdit = 33013;     // "編集..."
inline constexpr int kCmdArcRename = 32924;   // "ﾃﾞｰﾀ名変更..."
inline constexpr int kCmdArcDelete = 32869;   // "削除"
inline constexpr int kCmdNewCentre = 32870;   // "新規－中心範囲の設定..."
inline constexpr int kCmdNewPass = 33051;     // "新規－通過線"
inline constexpr int kCmdNewNotPass = 32872;  // "新規－不通過線"
inline constexpr char kStatusSet[] = "【設定】";
inline constexpr char kStatusUnset[] = "【未設定】";
// Tree kind <-> list kind; -1 for anything else.
int RepeatListKind(int treeKind);
int RepeatTreeKind(int listKind);

// What the tree needs of the dialogs and the frame; unset hooks answer
// "cancel" and do nothing.  Its questions and notices go through the
// installed prompts.
struct RepeatTreeHooks {
  // Name dialog preset with the text; false on Cancel.
  std::function<bool(std::string& name)> editName;
  // New-centre-range dialog: name and way (0-4); false on Cancel.
  std::function<bool(std::string& name, int& way)> newCentreRange;
  // Every arc case of the case windows, the input screen's included.
  std::function<std::vector<CArcCase*>()> allArcCases;
  // The main frame refills both trees.
  std::function<void()> refreshWorkspace;
  // Command 32873 to the active section view (a layer is edited).
  std::function<void()> editNotStratum;
  // The pane brings this tree to the front.
  std::function<void()> showTree;
};

class RepeatTree {
 public:
  RepeatTree();
  WsTree& Tree() { return m_tree; }
  const WsTree& Tree() const { return m_tree; }
  RepeatTreeHooks& Hooks() { return m_hooks; }

  // The root and the four empty folders.
  void BuildSkeleton();
  // Refills the tree from the list and the arc case (any of them missing:
  // the skeleton only).  The list also receives the active terrain's
  // strata as its non-passing layers.
  void RebuildTree(CRepeatList* repeats, const CConditionList* site, const CCase* c, const CArcCase* arc);

  // ---- queries ----
  WsItem GetRoot() const { return m_root; }
  WsItem GetFolder(int treeKind) const;
  int GetCount(int treeKind) const;
  bool IsFolder(WsItem item) const;
  // The tree kind of an element (its parent folder), -1 for others.
  int GetItemKind(WsItem item) const;
  int GetFolderKind(WsItem item) const;
  bool IsSet(WsItem item) const;
  int GetFolderState(int treeKind) const;

  // ---- the user ----
  void OnItemExpanded(WsItem item, bool expanded);
  // Set/unset of an element (clicks and "【設定】 にする").
  void ToggleSet(WsItem item);
  // A click on a part of an item.
  void OnClick(WsItem item, WsHit hit);
  // A double click: the toggle once more, then the element's settings
  // dialog (through the list's hook).
  void OnDoubleClick(WsItem item, WsHit hit);
  std::vector<MenuEntry> ContextMenu(WsItem item) const;
  void OnEdit(WsItem item);
  void OnRename(WsItem item);
  void OnDelete(WsItem item);
  // A new centre range: its name and way, then at once its settings
  // dialog; when the active case searches no repeated arcs the user is
  // told how a case comes to use the range.
  void NewCentreRange();
  void NewPassingLine();
  void NewNonPassingLine();
  // Runs the tree's commands on the selected item; false for other ids.
  bool OnCommand(int id);

 private:
  WsItem InsertElement(int treeKind, const std::string& name, int way, bool set);
  void SetItemSet(WsItem item, bool set);
  WsTree m_tree;
  RepeatTreeHooks m_hooks;
  WsItem m_root = kNoItem;
  std::array<WsItem, 4> m_folders{kNoItem, kNoItem, kNoItem, kNoItem};
  std::array<int, 4> m_counts{};
  std::array<int, 4> m_folderState{2, 2, 2, 2};
  CRepeatList* m_repeats = nullptr;
};
}  // namespace qv
