#pragma once
// The eight toolbars as data: id, title, docking neighbour and buttons with
// their tooltips (the images: tool_images.h).

#include <string>
#include <vector>

namespace qv {

struct ToolButtonDef {
  int id;           // 0: a separator
  const char* tip;  // tooltip, also the status-bar prompt
};

struct ToolBarDef {
  int id;
  const char* title;
  int neighbour;  // 0: the first toolbar of its group
  std::vector<ToolButtonDef> buttons;
};

// In the order the toolbars are defined.
const std::vector<ToolBarDef>& GetToolBarDefinitions();
const ToolBarDef* FindToolBarDef(int id);
// The tooltip of a toolbar button's command, or null.
const char* FindToolTip(int commandId);
// The status-bar prompt and the tooltip of the commands that have a
// button image and a prompt of their own but stand on no default toolbar
// (the MS-DOS file); null for the others.
const char* FindOwnPrompt(int commandId);
const char* FindOwnToolTip(int commandId);
// Every command on a toolbar.
std::vector<int> CollectToolBarCommands();

}  // namespace qv
