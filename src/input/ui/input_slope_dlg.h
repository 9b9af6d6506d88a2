#pragma once
// CInputSlopeDlg: the modeless slope-face bar "勾配入力".  From the
// terrain's current point it appends slope faces (gradient 1:n and height)
// and berms (width and cross-fall in %), each sent to the main window as a
// picked point.  The behaviour is qv::SlopeFaceLogic's.

#include <wx/dialog.h>

#include "input/slope_face_logic.h"

class CH_Edit;

class CInputSlopeDlg : public wxDialog {
 public:
  static constexpr int kIdGradient = 1293, kIdHeight = 1294, kIdBermWidth = 1295;
  static constexpr int kIdBermFall = 1296, kIdStartX = 1313, kIdStartY = 1314;
  static constexpr int kIdFace = 1025, kIdBerm = 1026, kIdTakeBack = 1241;

  // Without a host the bar talks to the main window and the site model.
  explicit CInputSlopeDlg(wxWindow* parent);
  CInputSlopeDlg(wxWindow* parent, qv::SlopeFaceHost host);

  void SetCase(CCase* c) { m_logic.SetCase(c); }
  void UpdateStartPoint() { m_logic.UpdateStartPoint(); }
  qv::SlopeFaceLogic& Logic() { return m_logic; }
  CH_Edit& Edit(int id);

  // The buttons.
  void OnSlopeFace();
  void OnBerm();
  void OnTakeBack() { m_logic.TakeBack(); }

  // The host of the running program: UM_ADDPOINT, UM_DELETEEDITPOINT and
  // ID_REDRAW_IF_AUTO to the main window (the question goes through the
  // installed prompts).
  static qv::SlopeFaceHost MainWindowHost();

 private:
  void Build();
  void ShowFields();
  void ReadFields();
  void OnCharHook(wxKeyEvent& e);

  qv::SlopeFaceLogic m_logic;
  CH_Edit* m_edits[6] = {};
  int m_showing = 0;
};
