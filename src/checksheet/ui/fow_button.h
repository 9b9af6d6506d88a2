#pragma once
// CFowButton: a flow button of the check-sheet dialog, painted by hand: a
// rounded box (dark blue with white text when selected, light grey with
// black text otherwise) and a one- or two-line caption.  A click sends
// wxEVT_BUTTON with the button's id.

#include <wx/control.h>

class CFowButton : public wxControl {
 public:
  CFowButton(wxWindow* parent, wxWindowID id, const wxString& caption, const wxSize& size);
  bool IsSelected() const { return m_selected != 0; }
  void SetSelected(bool selected);

 private:
  void OnPaint(wxPaintEvent& e);
  void OnLeftUp(wxMouseEvent& e);
  wxSize DoGetBestSize() const override { return m_size; }
  unsigned char m_selected = 0;
  wxSize m_size;
};
