#pragma once
// The safety-factor flow dialogs of the result list: CSaftyDanmenDlg
// ("安全率フローの設定") composes the flow's steps from stored results with a
// comment between each two and the remarks; CSaftyDanmenResListDlg ("結果一覧")
// picks the stored result of a step.  The logic lives in calc/safety_flow.h.
#include <string>
#include <vector>

#include <wx/dialog.h>

class CCalcResArray;
class CCase;
class CConditionList;
class CSaftyDanmen;
class CSpreadSheet7;
class wxCheckBox;
class wxSpinCtrl;

class CSaftyDanmenResListDlg : public wxDialog {
 public:
  explicit CSaftyDanmenResListDlg(wxWindow* parent);
  void SetData(CCalcResArray* results, CConditionList* list);
  int DoModal();
  // OK: the result at the active row (none for a row out of range).
  void OnOK();
  CCase* GetSelectedResult() const { return m_pPicked; }
  CSpreadSheet7* GetGrid() const { return m_grid; }

 private:
  CSpreadSheet7* m_grid = nullptr;
  CCalcResArray* m_pResults = nullptr;
  CConditionList* m_pList = nullptr;
  CCase* m_pPicked = nullptr;
};

class CSaftyDanmenDlg : public wxDialog {
 public:
  explicit CSaftyDanmenDlg(wxWindow* parent);
  // Keeps the three and links the steps to the stored results.
  void SetData(CCalcResArray* results, CSaftyDanmen* flow, CConditionList* list);
  int DoModal();

  // ---- events (tests call them) ----
  void Load();
  void OnCountChanged(int count);
  void OnPick(int row);
  void OnRemarks(bool on);
  void OnOK();

  CSpreadSheet7* GetSteps() const { return m_steps; }
  CSpreadSheet7* GetRemarks() const { return m_remarks; }

 private:
  void FillRows();
  std::vector<std::string> Comments() const;

  CSpreadSheet7 *m_steps = nullptr, *m_remarks = nullptr;
  wxSpinCtrl* m_count = nullptr;
  wxCheckBox* m_remarksOn = nullptr;
  CCalcResArray* m_pResults = nullptr;
  CSaftyDanmen* m_pFlow = nullptr;
  CConditionList* m_pList = nullptr;
};

namespace qv {
// The result list's section-sheet buttons: the flow dialog; the sheet
// itself (CAD drawing, A3 print) comes with the section drawing and says so.
void InstallSafetyFlowDialogs();
}  // namespace qv
