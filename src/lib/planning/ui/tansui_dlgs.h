#pragma once
// The planning library's impounded-water windows: the conditions of the
// calculation over repeated arcs (method, seismic state, planned safety
// factors, the rising and falling water levels) and the choice of how a
// falling reservoir gives its residual pore pressure; the correlation
// chart of the levels' least safety factors.
#include <wx/dialog.h>

class CSpreadSheet7;
class CTansuiArc;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxTextCtrl;

class CTansuiJoukenDlg : public wxDialog {
 public:
  CTansuiJoukenDlg(wxWindow* parent, CTansuiArc& arc);
  // Loads the arc's conditions into the controls.
  void Load();
  // Checks and stores the controls' conditions; false (with its message)
  // when they are incomplete.  Results are dropped when a condition changed.
  bool Store();

  CSpreadSheet7* GetRising() const { return m_up; }
  CSpreadSheet7* GetFalling() const { return m_down; }
  wxChoice* GetMethod() const { return m_method; }
  wxCheckBox* GetQuake() const { return m_quake; }
  wxTextCtrl* GetPlannedN() const { return m_fsN; }
  wxTextCtrl* GetPlannedE() const { return m_fsE; }

 private:
  CTansuiArc& m_arc;
  wxChoice* m_method = nullptr;
  wxCheckBox* m_quake = nullptr;
  wxTextCtrl *m_fsN = nullptr, *m_fsE = nullptr;
  CSpreadSheet7 *m_up = nullptr, *m_down = nullptr;
};

class CTansuiKeisanJoukenDlg : public wxDialog {
 public:
  explicit CTansuiKeisanJoukenDlg(wxWindow* parent);
  void SetValue(int v);
  int GetValue() const;

 private:
  wxRadioButton *m_ratio = nullptr, *m_line = nullptr;
};

// The correlation chart: the least safety factor of every calculated
// water level against the level, rising and falling (lib/planning/
// tansui_chart.h draws it).
class CTansuiZuDlg : public wxDialog {
 public:
  CTansuiZuDlg(wxWindow* parent, const CTansuiArc& arc);
  wxWindow* GetChart() const { return m_chart; }

 private:
  const CTansuiArc& m_arc;
  wxWindow* m_chart = nullptr;
};

namespace qv {
// Installs the conditions dialog and the correlation chart into CTansuiArc.
void InstallTansuiDialogs();
// The falling-reservoir method choice; returns the value chosen.
int ChooseTansuiFallMethod(wxWindow* parent, int value);
}  // namespace qv
