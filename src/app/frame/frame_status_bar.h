#pragma once
// The main frame's status bar: prompts, the active case's name, the mouse
// position in model coordinates and the key indicators.

#include <wx/statusbr.h>

namespace qv {

class FrameStatusBar : public wxStatusBar {
 public:
  static constexpr int kPaneCount = 7;
  static constexpr int kCasePane = 1;
  static constexpr int kCoordinatePane = 2;

  explicit FrameStatusBar(wxWindow* parent);

  // The pane's indicator id (0 for the prompt pane).
  static int PaneId(int pane);
  // Shows or blanks the key indicators after the keyboard's lock state.
  void UpdateIndicators();

 private:
  void OnIdle(wxIdleEvent& event);
};

}  // namespace qv
