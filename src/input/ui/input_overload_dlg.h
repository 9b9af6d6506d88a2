#pragma once
// CInputOverloadDlg: the load page's form, the editable load's name, its
// action range "作用範囲 X = … ～ … (m)" and its distributed load q with the
// unit caption of the unit system in force.  The behaviour is
// qv::LoadFormLogic's.

#include <string>

#include <wx/panel.h>

#include "input/load_form_logic.h"

class CH_Edit;
class CH_Label;
class wxButton;
class wxKeyEvent;
class wxTextCtrl;

class CInputOverloadDlg : public wxPanel {
 public:
  static constexpr int kIdName = 1110;
  static constexpr int kIdXFrom = 1306;
  static constexpr int kIdXTo = 1307;
  static constexpr int kIdLoad = 1308;
  static constexpr int kIdUnit = 1359;
  static constexpr int kIdFrameAid = 1025;

  CInputOverloadDlg(wxWindow* parent, const qv::InputHost& host);

  qv::LoadFormLogic& Logic() { return m_logic; }
  CH_Edit& XFrom() { return *m_xFrom; }
  CH_Edit& XTo() { return *m_xTo; }
  CH_Edit& Load() { return *m_q; }
  wxTextCtrl& NameEdit() { return *m_name; }
  CH_Label& UnitLabel() { return *m_unit; }
  wxButton& FrameAidButton() { return *m_frameAid; }

  void SetUnitLabels(bool siUnits) { m_logic.SetUnitLabels(siUnits); }
  void EnableFields(bool enable);
  // Keys before the fields see them: Enter goes on to the next control (a
  // number is finished first, a name taken as the name field is left); ESC
  // is swallowed.
  void OnCharHook(wxKeyEvent& e);

 private:
  void ShowFields();

  qv::LoadFormLogic m_logic;
  wxTextCtrl* m_name;
  CH_Edit* m_xFrom;
  CH_Edit* m_xTo;
  CH_Edit* m_q;
  CH_Label* m_unit;
  wxButton* m_frameAid;
  int m_showing = 0;
};
