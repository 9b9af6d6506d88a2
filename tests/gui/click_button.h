#pragma once
// A button pressed as a click presses it: found by its label among the
// window's children, its command event sent through the button.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/window.h>

namespace qvtest {

inline void ClickButton(wxWindow* w, const char* label) {
  for (wxWindow* c : w->GetChildren())
    if (auto* b = dynamic_cast<wxButton*>(c); b && b->GetLabel() == wxString::FromUTF8(label)) {
      wxCommandEvent click(wxEVT_BUTTON, b->GetId());
      click.SetEventObject(b);
      b->ProcessWindowEvent(click);
      return;
    }
  ADD_FAILURE() << "no button " << label;
}

}  // namespace qvtest
