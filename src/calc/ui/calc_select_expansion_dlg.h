#pragma once
// CCalcSelectExpansionDlg: step 0 of the specified-slip calculation, the
// choice of the method, its impounded-water method or SHIN-Janbu analysis,
// the earthquake with its seismic coefficient and the formula of the
// planned safety factor.  The logic is MethodSelectLogic; this window shows
// it and feeds it the clicks.

#include <array>

#include <wx/dialog.h>

#include "calc/method_select.h"

class CCaseArray;
class CConditionList;
class CH_Edit;
class wxButton;
class wxCheckBox;
class wxRadioButton;
class wxStaticText;

class CCalcSelectExpansionDlg : public wxDialog {
 public:
  explicit CCalcSelectExpansionDlg(wxWindow* parent, bool restricted = false);

  void SetData(CCaseArray* cases, CConditionList* conditions);
  // Runs the dialog; 1 calculate, -1 end.
  int RunModal();

  // Fills the controls from the first case (RunModal does it too).
  void Initialise();

  // The buttons and clicks, as the user gives them (tests drive these).
  void ClickMethod(int radio);
  void ClickWater(int radio);
  void ClickAnalysis(int radio);
  void ClickEarthquake(bool on);
  void PressCalculate();
  void PressClose();
  void PressConditions();

  qv::MethodSelectLogic& Logic() { return m_logic; }
  CH_Edit* KhField() { return m_kh; }
  wxCheckBox* EarthquakeBox() { return m_quake; }
  wxRadioButton* MethodRadio(int i) { return m_method[static_cast<std::size_t>(i)]; }
  wxButton* ConditionsButton() { return m_conditions; }

 private:
  void Build();
  void ReadControls();
  void ShowLogic();

  bool m_restricted;
  CCaseArray* m_cases = nullptr;
  CConditionList* m_list = nullptr;
  qv::MethodSelectLogic m_logic;
  std::array<wxRadioButton*, 8> m_method{};
  std::array<wxRadioButton*, 3> m_water{};
  std::array<wxRadioButton*, 4> m_analysis{};
  std::array<wxRadioButton*, 2> m_formula{};
  wxCheckBox* m_quake = nullptr;
  CH_Edit* m_kh = nullptr;
  wxStaticText* m_khLabel = nullptr;
  wxStaticText* m_khSymbol = nullptr;
  wxWindow* m_waterBox = nullptr;
  wxWindow* m_analysisBox = nullptr;
  wxButton* m_conditions = nullptr;
};
