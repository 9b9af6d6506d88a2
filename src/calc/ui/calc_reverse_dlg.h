#pragma once
// CCalcReverseDlg: step 1 of the specified-slip calculation outside the
// restricted mode.  Every case is calculated with the chosen method when the
// dialog opens and shown in the case grid: Fs, the planned Fs and the
// required restraint force Pr, normal and (with the earthquake) seismic.
// Typing a planned Fs recalculates that case.  "戻る" keeps the results
// (they join the result store) and goes back to the method selection;
// Escape goes back too but keeps nothing of this pass.  Below the grid the
// back-analysis of c and tan φ (qv::BackAnalysis), its C-φ list and the
// C – tan φ graph.

#include <memory>
#include <vector>

#include <wx/dialog.h>

#include "calc/back_analysis.h"
#include "calc/specified_calc.h"
#include "calc/ui/calc_dialog_support.h"

class CCaseArray;
class CConditionList;
class CH_Edit;
class CH_Label;
class CSpreadSheet7;
class wxButton;
class wxPanel;
class wxRadioButton;
class wxStaticText;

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

  // The back-analysis fields, in this order.
  enum Field { kRevC, kRevPhi, kRevTanPhi, kAdC, kAdPhi, kAdTanPhi, kFieldCount };
  void TypeField(Field f, const std::string& text);
  void TickUse(int row, bool use);
  void ChooseMode(int mode);
  void PressCFromDepth();
  void PressRegister();
  void ClickCPhiRow(int row);
  void PressDeleteRecord();
  void PressCalcAll();
  void PressCalcSelected();

  CSpreadSheet7* CaseGrid() { return m_grid; }
  CSpreadSheet7* CPhiList() { return m_cfList; }
  CH_Edit* FieldCtrl(Field f) { return m_fields[f]; }
  CH_Label* VerdictLabel() { return m_verdict; }
  wxPanel* GraphPanel() { return m_graphPanel; }
  wxButton* CFromDepthButton() { return m_cFromDepth; }
  wxButton* RegisterButton() { return m_register; }
  qv::BackAnalysis& Back() { return m_back; }
  qv::SpecifiedCalcSession& Session() { return m_session; }
  wxButton* ResultListButton() { return m_resultList; }
  // The line under the case grid that says why a case has no results.
  wxStaticText* NotesLabel() { return m_notes; }

 private:
  void Build();
  void Initialise();
  void FillCaseGrid();
  void OnGridChange(int col, int row);
  void OnLeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
  void End(bool keep);
  // The back-analysis part (calc_reverse_back.cpp).
  wxSizer* BuildBackAnalysis();
  void InitBackAnalysis();
  void ShowBackState(int editing = -1);
  void FillCPhiList();
  void OnFieldChange(Field f);
  void AfterRecordChange(int row);
  // Paints the C – tan φ graph into its frame (calc_reverse_graph.cpp).
  static void PaintGraph(wxWindow* frame, qv::BackAnalysis& back);

  qv::SpecifiedCalcSession m_session;
  std::unique_ptr<qv::RoundingGuard> m_rounding;
  CSpreadSheet7* m_grid = nullptr;
  wxButton* m_resultList = nullptr;
  wxStaticText* m_notes = nullptr;
  qv::BackAnalysis m_back;
  CH_Edit* m_fields[kFieldCount] = {};
  CH_Label* m_verdict = nullptr;
  CH_Label* m_unitRevC = nullptr;
  CH_Label* m_unitAdC = nullptr;
  wxRadioButton* m_mode[2] = {};
  wxButton* m_cFromDepth = nullptr;
  wxButton* m_register = nullptr;
  wxStaticText* m_arrow = nullptr;
  CSpreadSheet7* m_cfList = nullptr;
  wxButton* m_calcAll = nullptr;
  wxButton* m_calcSelected = nullptr;
  wxButton* m_deleteRecord = nullptr;
  wxPanel* m_graphPanel = nullptr;
  int m_nextStep = 0;
  bool m_filling = false;
};
