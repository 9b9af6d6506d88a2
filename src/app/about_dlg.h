#pragma once
// CAboutDlg: "バージョン情報": the program version, the optional modules and
// a small animation that cycles through five frames every 300 ms.

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/timer.h>

class wxPanel;
class wxStaticText;

class CAboutDlg : public wxDialog {
 public:
  static constexpr int kTimerMs = 300;

  explicit CAboutDlg(wxWindow* parent);
  ~CAboutDlg() override;

  // The frame of the animation shown now (1, 2, 3, 4, 0, 1, ...).
  int GetFrame() const { return m_nFrame; }
  wxString GetVersionText() const;
  wxString GetOptionText() const;
  // One timer step: the next frame, drawn at once.
  void StepAnimation();

 private:
  void OnTimer(wxTimerEvent& event);
  void OnPaintAnimation(wxPaintEvent& event);
  void DrawAnimation(wxDC& dc);

  wxPanel* m_animation = nullptr;
  wxStaticText* m_version = nullptr;
  wxStaticText* m_optionCaption = nullptr;
  wxStaticText* m_optionList = nullptr;
  wxBitmap m_animationBitmap;
  wxTimer m_timer;
  int m_nFrame = 1;
};
