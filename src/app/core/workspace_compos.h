#pragma once
// The case components tree without its window: the shapes of the site
// grouped by kind, each with its state in a case (shown, hidden, active),
// and what the user's clicks, menu commands and the main frame's calls do
// to it.  The tree never changes the model itself: every change goes to
// the main frame as a custom message (SendToMainFrame), which applies it
// to the active case and the site model.
//
// An item's kind is that of its parent folder and its index its position
// among its siblings, which is the shape's index in the site model since
// items are inserted in model order.

#include <array>
#include <string>
#include <vector>

#include "app/core/workspace_tree.h"

class CCase;
class CConditionList;

#include "app/core/menu_entry.h"

namespace qv {

// Images of the components tree (the normal image list).
enum ComposImage : int {
  kImgFolderClosed = 0,
  kImgFolderOpen = 1,
  kImgPage = 2,
  kImgSpare = 3,
  kImgKindFirst = 4,  // 4 terrain ... 9 boring
  kImgCount = 10,
};
// The overlay that marks the active shape.
inline constexpr int kActiveOverlay = 1;

// Status texts of the second column.
inline constexpr char kStatusShown[] = "【表示】";
inline constexpr char kStatusHidden[] = "【非表示】";
inline constexpr char kStatusActive[] = "【ｱｸﾃｨﾌﾞ】";

// The context menu of the components tree for an item (folder false) or a
// kind folder (folder true) of the kind, with or without the input-screen
// case active.  Empty for a kind outside 0 to 5.
std::vector<MenuEntry> BuildComposMenu(int kind, bool folder, bool inputScreenCase);

class ComposTree {
 public:
  ComposTree();

  WsTree& Tree() { return m_tree; }
  const WsTree& Tree() const { return m_tree; }

  // Empties the tree and inserts the folders.  The input-screen layout
  // (a new site) adds the item "現地形" and files stratum lines in a folder
  // "地層線" under "地形".
  void ClearTree(bool inputScreenLayout);
  // Refills the tree for a case: every shape of the site in model order
  // with its state in the case; with inputScreen no item is marked active.
  // Sends UM_SHOWSHAPE / UM_HIDESHAPE for every shape so the case shows
  // what the tree says (stratum lines hidden in every case but the input
  // screen), without marking the data modified.  A null case or site
  // leaves only the folders.
  void RebuildTree(const CConditionList* site, const CCase* c, bool inputScreen);
  // A new shape made by the main frame: appended, its folder opened, made
  // the editable shape (UM_SETEDITSHAPE) and selected.
  void AddNewShapeItem(int kind, const std::string& name, int state, bool active);
  // Appends an item to the kind's folder; returns it (kNoItem for a bad kind).
  WsItem AddShapeItem(int kind, const std::string& name, int state, bool active, bool select);
  // Selects the shape's item (index -1: the kind's first item); an index
  // past the last item clears the selection; a bad kind changes nothing.
  void SelectShape(int kind, int index);
  // Renames the shape's item (index -1: the first item) and marks the data
  // modified.
  void RenameShapeItem(const std::string& name, int kind, int index);

  // ---- queries ----
  WsItem GetFolder(int kind) const;
  WsItem GetRootFolder() const { return m_root; }
  int GetCount(int kind) const;
  // The kind of a kind folder, -1 for any other item.
  int GetFolderKind(WsItem item) const;
  // The kind of an item's folder, -1 when its parent is no kind folder.
  int GetItemKind(WsItem item) const;
  // Items showing a folder image (folders and the root).
  bool IsFolder(WsItem item) const;
  // The item of a shape, or kNoItem.
  WsItem FindShapeItem(int kind, int index) const;
  // The remembered expand state of a kind folder: 2 expanded, 1 collapsed.
  int GetFolderState(int kind) const;
  // True when the last rebuild was for the input-screen case.
  bool IsInputScreenCase() const { return m_inputScreenCase; }

  // ---- the user ----
  // A branch was expanded or collapsed by the user.
  void OnItemExpanded(WsItem item, bool expanded);
  // A left click on a part of an item (the item is already selected).
  void OnClick(WsItem item, WsHit hit);
  // A double click: the index of the boring to open for editing when it
  // hit a boring's image or name, else -1.
  int BoringToEdit(WsItem item, WsHit hit) const;
  // A right click on an item selects it, so the menu and its commands act
  // on the item under the mouse.
  void OnRightClick(WsItem item);
  // The context menu: tells the frame about the item's shape
  // (UM_SETEDITSHAPE, kind -1 for a folder) and returns the menu for the
  // selected item; empty: no menu.
  std::vector<MenuEntry> ContextMenu();
  // Command "表示": shows or hides the selected shape.
  void OnToggleShow();
  // Check mark of "表示".
  bool IsToggleShowChecked() const;
  // Command "削除": asks the frame to delete the selected shape.
  void OnDeleteShape();
  // Runs the tree's own commands; false for any other id.
  bool OnCommand(int id);

 private:
  void SetItemState(WsItem item, int state);
  void SyncFolderImages();
  WsItem Nth(int kind, int index) const;

  WsTree m_tree;
  std::array<int, 6> m_counts{};
  std::array<WsItem, 6> m_folders{};
  std::array<int, 6> m_folderState{2, 2, 2, 2, 2, 2};
  WsItem m_root = kNoItem;
  bool m_inputScreenCase = false;
};

}  // namespace qv
