#pragma once
// Enter in the stratum dialogs: outside the grid it moves the focus to the
// next control and never closes the dialog, unless the OK button has the
// focus; inside the grid the grid handles it (it ends the cell edit).

#include <wx/dialog.h>
#include <wx/event.h>

namespace qv {

inline void BindEnterNavigation(wxDialog* dlg, wxWindow* grid) {
  dlg->Bind(wxEVT_CHAR_HOOK, [dlg, grid](wxKeyEvent& e) {
    const int k = e.GetKeyCode();
    if (k == WXK_RETURN || k == WXK_NUMPAD_ENTER) {
      wxWindow* focus = wxWindow::FindFocus();
      const bool inGrid = focus && grid && (focus == grid || grid->IsDescendant(focus));
      if (!inGrid && (!focus || focus->GetId() != wxID_OK)) {
        if (focus) focus->Navigate();
        return;
      }
    }
    e.Skip();
  });
}

}  // namespace qv
