#pragma once
// CCalcArcReverseInfoDlg: "詳細情報" of one arc of the back-analysis over
// repeated arcs: the assumed and the arc's safety factor, the determined
// c and φ, the arc's slice totals and its own back-calculated values.  The
// values come from calc/arc_reverse_info.h.
#include <wx/dialog.h>

#include "calc/arc_reverse_info.h"

class CArcCase;
class CCase;
class CConditionList;
class CRepMeshPoint;
class CSpreadSheet7;

class CCalcArcReverseInfoDlg : public wxDialog {
 public:
  explicit CCalcArcReverseInfoDlg(wxWindow* parent);
  void SetSi(int si);
  // Calculates the arc for the case prepared for it, with the layers that
  // are marked for back-analysis, and fills the grid.
  void SetData(CCase* c, const CConditionList* site, const CArcCase* arc, const CRepMeshPoint* point);

  const qv::ArcReverseInfo& GetInfo() const { return m_info; }
  CSpreadSheet7* GetGrid() const { return m_grid; }

 private:
  void FillGrid();

  CSpreadSheet7* m_grid = nullptr;
  int m_nSi = 0;
  qv::ArcReverseInfo m_info;
};
