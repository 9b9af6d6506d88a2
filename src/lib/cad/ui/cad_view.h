#pragma once
// The CAD-drawing control's window: shows the control's drawing fitted to
// the window (white sheet, pens in colour A) and repaints on the control's
// Redraw.

#include <wx/panel.h>

class CH_Zv5Gen2;

class CCadView : public wxPanel {
 public:
  // The control must outlive the window.
  CCadView(wxWindow* parent, wxWindowID id, CH_Zv5Gen2& control, const wxSize& size = wxDefaultSize);
  ~CCadView() override;

  CH_Zv5Gen2& Control() { return control_; }

 private:
  void OnPaint(wxPaintEvent& e);

  CH_Zv5Gen2& control_;
};
