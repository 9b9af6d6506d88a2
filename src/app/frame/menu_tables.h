#pragma once
// The frame's menus and accelerators as data: menu 128 (no case window
// open) and menu 130 (a case window open), and the frame's accelerator
// table.  The wx menus are built from these (menu_build.h).

#include <string>
#include <vector>

namespace qv {

struct MenuNode {
  enum Kind { Item, Separator, Popup };
  Kind kind = Item;
  std::string text;  // caption; an accelerator follows a tab
  int id = 0;
  std::vector<MenuNode> children;  // of a popup
};

// The popups of menu 128 or 130 (IDR_MAINFRAME, IDR_CASETYPE).
const std::vector<MenuNode>& GetMenuDefinition(int menuId);

struct AccelDef {
  int flags;  // wxACCEL_* of the modifiers
  int key;    // wx key code
  int id;
};
// The frame's accelerator table.
const std::vector<AccelDef>& GetFrameAccelerators();

// Every command id of both menus (recent-file entries and popups excluded).
std::vector<int> CollectMenuCommands();

// The caption without mnemonic, ellipsis or accelerator: "開く(&O)...\tCtrl+O"
// gives "開く".
std::string PlainCaption(const std::string& text);

}  // namespace qv

namespace qv {
// The caption of a command as the menus or the toolbars name it ("" when
// neither does).
std::string CommandCaption(int id);
// Commands whose menu items carry a check mark.
bool IsCheckCommand(int id);
}  // namespace qv

namespace qv {
// wx menu items take ids below 0x7fff only, so each command of the menus
// gets an item id of its own; the frame turns a chosen item back into its
// command (the number every handler and toolbar uses).
inline constexpr int kMenuItemIdBase = 20000;
// The menu item id of a command; 0 for a command the menus do not carry.
int MenuItemIdOf(int command);
// The command of a menu item id; 0 for an id that is not a menu item's.
int CommandOfMenuItem(int itemId);
// The number of menu item ids (kMenuItemIdBase onwards).
int MenuItemIdCount();
}  // namespace qv
