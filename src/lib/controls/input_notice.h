#pragma once
// Tells the user why a field or grid cell did not take what was typed (a
// letter in a number field, too many decimals, a value outside the range):
// a small note just below the field for a few seconds, and the same words in
// the main window's status bar.  Without it a refused keystroke would only
// spring back, which reads as a fault of the program.
//
// The note is a plain popup that takes neither the focus nor the mouse, so
// typing goes on in the field while it is shown.

#include <string>

#include <wx/gdicmn.h>

class wxWindow;

namespace qv {

// Shows `text` below `area` (client coordinates of `field`; an empty rect
// means the whole field).  A note already shown is replaced.
void ShowInputNotice(wxWindow* field, const std::string& text, const wxRect& area = wxRect());

// The text of the note on screen now ("" when none), and its window (null
// when none); for tests.
std::string ShownInputNotice();
wxWindow* ShownInputNoticeWindow();
// Hides the note, if any.
void HideInputNotice();

}  // namespace qv
