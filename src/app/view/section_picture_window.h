#pragma once
// The section-picture window: a frame of its own that shows the objects of
// the section-picture library (lib/picture), fitted to its client area.

#include <wx/frame.h>

namespace qv {

class SectionPictureWindow : public wxFrame {
 public:
  explicit SectionPictureWindow(wxWindow* parent);

  // The open window, or null.
  static SectionPictureWindow* Get();
  // Makes the picture library show its window through this class.
  static void Install();

 private:
  void OnPaint(wxPaintEvent& event);
  void OnClose(wxCloseEvent& event);
  wxWindow* m_canvas;
};

}  // namespace qv
