#pragma once
// Keys typed as a user types them: real key presses through the window
// system (wxUIActionSimulator), one at a time, into the window that has the
// keyboard focus.  The pointer is moved over the window too, for an X
// server without a window manager, where the focus follows the pointer.

#include <string>

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace qvtest {

inline void PumpEvents() {
  for (int i = 0; i < 8; ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(5);
  }
}

// Pumps until done() holds or about two seconds pass: a window manager
// answers a resize or a map in its own time, more slowly on a busy machine.
template <class Done>
inline bool PumpEventsUntil(Done done) {
  for (int i = 0; i < 400; ++i) {
    if (done()) return true;
    wxTheApp->Yield(true);
    wxMilliSleep(5);
  }
  return done();
}

inline void FocusForTyping(wxWindow* w) {
  wxGetTopLevelParent(w)->Raise();
  wxUIActionSimulator sim;
  sim.MouseMove(w->GetScreenRect().GetPosition() + wxPoint(4, 4));
  PumpEvents();
  w->SetFocus();
  PumpEvents();
}

// Types `keys` into `w`; "\n" presses Enter.
inline void TypeInto(wxWindow* w, const std::string& keys) {
  FocusForTyping(w);
  wxUIActionSimulator sim;
  for (char c : keys) {
    sim.Char(c == '\n' ? static_cast<int>(WXK_RETURN) : c);
    PumpEvents();
  }
}

}  // namespace qvtest
