#pragma once
// CCalcReverseDlg: step 1 of the specified-slip calculation outside the
// restricted mode.  Every case is calculated with the chosen method when the
// dialog opens and shown in the case grid: Fs, the planned Fs and the
// required restraint force Pr, normal and (with the earthquake) seismic.
// Typing a planned Fs recalculates that case.  "戻る" keeps the results
// (they join the result store) and goes back to the method selection;
// Escape goes back too but keeps nothing of this pass.

#include <memory>
#include <vector>

#include <wx/dialog.h>

#include "calc/specified_calc.h"
#include "calc/ui/calc_dialog_support.h"

class CCaseArray;
class CConditionList;
class CSpreadSheet7;
class wxButton;

class CCalcReverseDlg : public wxDialog {
 public:
  // Columns of the case grid.
  enum Col {
    kColUse = 1,
    kColStability,
    kColAssumedFs,
    kColFsN,
    kColPlanFsN,
    kColPrN,
    kColFsE,
    kColPlanFsE,
    kColPrE,
    kColTerrain,
    kColSlip,
    kColWater,
    kColCount = kColWater
  };

  explicit CCalcReverseDlg(wxWindow* parent);
  ~CCalcReverseDlg() override;

  void SetData(CCaseArray* cases, CConditionList* conditions);
  // Runs the dialog; 0 back to the method selection (the only step it
  // returns).
  int RunModal();

  // What the user does (tests drive these).
  void TypePlannedFs(int row, bool seismic, const std::string& text);
  void PressBack();
  void PressEscape();
  void PressResultList();

  CSpreadSheet7* CaseGrid() { return m_grid; }
  qv::SpecifiedCalcSession& Session() { return m_session; }
  wxButton* ResultListButton() { return m_resultList; }

 private:
  void Build();
  void Initialise();
  void FillCaseGrid();
  void OnGridChange(int col, int row);
  void OnLeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
  void End(bool keep);

  qv::SpecifiedCalcSession m_session;
  std::unique_ptr<qv::RoundingGuard> m_rounding;
  CSpreadSheet7* m_grid = nullptr;
  wxButton* m_resultList = nullptr;
  std::vector<int> m_useFlags;  // one per case row, sized with the cases
  int m_nextStep = 0;
  bool m_filling = false;
};
