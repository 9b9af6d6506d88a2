#pragma once
// The section-picture window: a frame of its own that shows the objects of
// the section-picture library (lib/picture) with zoom ("拡大", "縮小", the
// mouse wheel about the pointer), moving (dragging) and "全体表示", and
// saves the picture as a PNG image ("画像として保存...").  What it shows,
// its size and the image path stay in the library's settings, which the
// program keeps with the data file.
//
// It is a window of its own, not one that floats over the main window: a
// modal dialog opened later stands above it.  It opens inside the screen's
// work area, beside the section view.

#include <functional>
#include <string>

#include <wx/frame.h>

class wxStaticText;

namespace qv {

class SectionPictureWindow : public wxFrame {
 public:
  explicit SectionPictureWindow(wxWindow* parent);

  // The open window, or null.
  static SectionPictureWindow* Get();
  // Makes the picture library show its window through this class.
  static void Install();

  // ---- the buttons (tests call them) ----
  void ZoomIn();
  void ZoomOut();
  void Fit();
  // "画像として保存...": asks for the file (the path last saved proposed),
  // saves; false when cancelled or refused (after its message).
  bool SaveImage();
  // Saves the picture to `path` as the window shows it; false (after its
  // message naming the file) when it could not be written.
  bool SaveImageTo(const std::string& path);

  // Where the save asks for the file (tests answer for the user); the
  // proposal is the path last saved.  Empty: cancelled.
  using PathChooser = std::function<std::string(wxWindow* parent, const std::string& proposal)>;
  static void SetPathChooser(PathChooser chooser);

  // What the open window shows into thePictureSettings (a data file saved
  // while it is open keeps it).
  void TakeSettings();

  wxWindow* GetCanvas() const { return m_canvas; }
  std::string GetZoomText() const;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnWheel(wxMouseEvent& event);
  void OnDrag(wxMouseEvent& event);
  void Changed();
  void KeepState();
  wxWindow* m_canvas;
  wxStaticText* m_zoom;
  wxPoint m_dragFrom;
  bool m_dragging = false;
};

}  // namespace qv
