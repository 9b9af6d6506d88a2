#pragma once
// CSelectCalcCaseDlg ("選択計算"): the cases to which a C-φ record's
// strength is applied and which are then recalculated.  The logic is
// qv::CaseSelection; after OK GetSelection holds the chosen cases, already
// given the record's number and strength.

#include <wx/dialog.h>

#include "calc/case_select.h"

class CSpreadSheet7;
class SCF;
class wxStaticText;

class CSelectCalcCaseDlg : public wxDialog {
 public:
  explicit CSelectCalcCaseDlg(wxWindow* parent);

  void SetData(CCaseArray* cases, SCF* record, CConditionList* conditions);
  CCaseArray* GetSelection() { return m_sel.GetSelection(); }
  static int FindCaseByName(CCaseArray* cases, CCase* c) {
    return qv::CaseSelection::FindCaseByName(cases, c);
  }
  // Fills the statics and the grid (DoModal does it too).
  void Initialise();
  int DoModal();
  // "計算": applies the ticks of column 2 and ends with OK.
  void PressCalculate();

  CSpreadSheet7* Grid() { return m_grid; }

 private:
  qv::CaseSelection m_sel;
  CSpreadSheet7* m_grid = nullptr;
  wxStaticText *m_number = nullptr, *m_c = nullptr, *m_phi = nullptr;
};
