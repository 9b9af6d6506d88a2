/*
 * Moves the focus onward when Enter is pressed away from the OK button.
 */
#include "input/ui/enter_navigation.h"

#include "lib/controls/h_edit.h"

namespace qv {

bool EnterMovesFocus(wxWindow* dlg, wxKeyEvent& e) {
  const int k = e.GetKeyCode();
  if (k != WXK_RETURN && k != WXK_NUMPAD_ENTER) return false;
  wxWindow* focus = wxWindow::FindFocus();
  if (focus && focus->GetId() == wxID_OK) return false;
  // Focus sits on a child of CH_Edit, so the parent is tested and navigation starts there.
  auto* edit = focus ? dynamic_cast<CH_Edit*>(focus->GetParent()) : nullptr;
  if (edit) edit->FinishInput();
  wxWindow* from = edit ? static_cast<wxWindow*>(edit) : focus;
  if (from && dlg->IsDescendant(from)) from->Navigate();
  return true;
}

}  // namespace qv
