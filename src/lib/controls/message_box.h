#pragma once
// The program's message box.  The desktop's own message dialog is as wide as
// its message, so a short message under the program's name in the title bar
// shows a cut title; this one is at least as wide as its title needs.
// Same arguments and answers as wxMessageBox (wxOK, wxYES, wxNO, wxCANCEL).

#include <wx/string.h>

class wxWindow;

namespace qv {

int ShowMessageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent);

}  // namespace qv
