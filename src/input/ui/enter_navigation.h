#pragma once
// Enter in the dialogs: it moves the focus to the next control (finishing a
// numeric edit on the way) and closes the dialog only from the OK button.

#include <wx/dialog.h>
#include <wx/event.h>

namespace qv {

// Moves the focus on from an Enter pressed anywhere but on the OK button;
// true when it did (the key is consumed).
bool EnterMovesFocus(wxWindow* dlg, wxKeyEvent& e);

// The same as the dialog's key hook, except inside `grid`, which handles
// Enter itself (it ends the cell edit).
inline void BindEnterNavigation(wxDialog* dlg, wxWindow* grid) {
  dlg->Bind(wxEVT_CHAR_HOOK, [dlg, grid](wxKeyEvent& e) {
    wxWindow* focus = wxWindow::FindFocus();
    const bool inGrid = focus && grid && (focus == grid || grid->IsDescendant(focus));
    if (inGrid || !EnterMovesFocus(dlg, e)) e.Skip();
  });
}

}  // namespace qv
