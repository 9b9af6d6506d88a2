#pragma once
// CInputCorrectPointDlg: "座標データの修正", the X and Y increments by
// which the selected grid points are shifted.  The axis not offered is
// greyed and reads 0.

#include <wx/dialog.h>

class CH_Edit;
class wxStaticText;

class CInputCorrectPointDlg : public wxDialog {
 public:
  static constexpr int kIdDx = 1315;
  static constexpr int kIdDy = 1316;

  explicit CInputCorrectPointDlg(wxWindow* parent);

  // Which increments may be given; call before ShowModal.
  void EnableAxes(bool x, bool y);
  double GetDX() const { return m_dX; }
  double GetDY() const { return m_dY; }
  CH_Edit& EditX() { return *m_editX; }
  CH_Edit& EditY() { return *m_editY; }

 private:
  void OnCharHook(wxKeyEvent& e);

  CH_Edit* m_editX;
  CH_Edit* m_editY;
  wxWindow* m_xParts[2];
  wxWindow* m_yParts[2];
  double m_dX = 0.0;
  double m_dY = 0.0;
  bool m_bX = true;
  bool m_bY = true;
};
