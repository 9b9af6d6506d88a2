#pragma once
// One entry of a context menu, as the view and the workspace trees build
// them without wx.

#include <string>

namespace qv {

// id is the command number; 0 is a separator.
struct MenuEntry {
  int id = 0;
  std::string text;
  bool operator==(const MenuEntry&) const = default;
};

}  // namespace qv
