#pragma once
// Windows of other programs: whether one whose title holds a text is open
// on the desktop.  Under X11 the window manager's client list (EWMH
// _NET_CLIENT_LIST, titles from _NET_WM_NAME or WM_NAME) is read, or the
// root window's children where no window manager keeps one; on other
// displays (Wayland) nothing is found.  See docs/outside-programs.md.

#include <string>

namespace qv {

// True when a top-level window's title contains text.
bool IsExistSpecificWindow(const std::string& text);

}  // namespace qv
