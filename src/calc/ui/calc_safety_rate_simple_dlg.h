#pragma once
// CCalcSafetyRateSimpleDlg: step 1 of the specified-slip calculation in the
// restricted mode.  Every case is calculated as in CCalcReverseDlg, but only
// the active case is shown: its site heading, Fs, planned Fs and Pr, normal
// and seismic.  A typed planned Fs recalculates it.  "閉じる" keeps the
// results and ends the calculation; Escape goes back to the method
// selection and keeps nothing of this pass.

#include <memory>
#include <string>

#include <wx/dialog.h>

#include "calc/specified_calc.h"
#include "calc/ui/calc_dialog_support.h"

class CCase;
class CCaseArray;
class CConditionList;
class CH_Edit;
class wxButton;
class wxStaticText;
class wxTextCtrl;

class CCalcSafetyRateSimpleDlg : public wxDialog {
 public:
  static constexpr const char* kNoInformation = "情報が取得できませんので計算できません。";

  explicit CCalcSafetyRateSimpleDlg(wxWindow* parent);
  ~CCalcSafetyRateSimpleDlg() override;

  // The active case is the case of the active case window (it may be one
  // that is not calculated, such as the input screen).
  void SetData(CCaseArray* cases, CConditionList* conditions, CCase* active);
  // 0 back to the method selection, -1 end.
  int RunModal();

  void TypePlannedFs(bool seismic, double value);
  void PressClose();
  void PressEscape();
  void PressPrint();

  // The texts shown, for tests: "fsN", "prN", "fsE", "prE", "method",
  // "case", "site", "line", "remarks", "unitN", "unitE", "labelFsE".
  std::string Shown(const std::string& what) const;
  qv::SpecifiedCalcSession& Session() { return m_session; }
  CH_Edit* PlannedField(bool seismic) { return seismic ? m_planE : m_planN; }

 private:
  void Build();
  // editing: the planned-Fs field the user is typing in, left as it is.
  void ShowResults(const CH_Edit* editing = nullptr);
  void End(int step, bool keep);

  qv::SpecifiedCalcSession m_session;
  std::unique_ptr<qv::RoundingGuard> m_rounding;
  CCase* m_active = nullptr;
  int m_nextStep = 0;
  bool m_showing = false;
  wxStaticText *m_case = nullptr, *m_site = nullptr, *m_remarks = nullptr, *m_line = nullptr,
               *m_method = nullptr;
  wxStaticText *m_labelPlanE = nullptr, *m_labelFsE = nullptr, *m_labelPrE = nullptr;
  wxStaticText *m_unitE = nullptr, *m_unitN = nullptr;
  wxTextCtrl *m_fsN = nullptr, *m_prN = nullptr, *m_fsE = nullptr, *m_prE = nullptr;
  CH_Edit *m_planN = nullptr, *m_planE = nullptr;
  wxButton* m_print = nullptr;
};
