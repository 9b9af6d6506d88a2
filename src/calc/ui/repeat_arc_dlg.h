#pragma once
// CCalcRepeatedArcDlg: the repeated circular-arc search dialog: conditions,
// the search (with progress and cancel for long ones; a cancelled search
// keeps the previous results), the sorted result grid with red extremes,
// display marks, the filter, print items, the result graph and the
// registration of an arc as a slip surface.  The logic it shows lives in
// calc/repeat_grid.h.
#include <functional>
#include <string>
#include "calc/repeat_grid.h"
#include "calc/ui/arc_search_dlg_base.h"
#include "calc/ui/resize_manage.h"
class CTansuiArc;

class CCalcRepeatedArcDlg : public CArcSearchDlgBase {
 public:
  explicit CCalcRepeatedArcDlg(wxWindow* parent);
  // The run check; shows the first problem.
  bool CheckData();
  int DoModal();

  // ---- the buttons and grid events (tests call them) ----
  void OnStart();
  void OnFilter();
  void OnDetails();
  void OnPrint();
  void OnGraph();
  void OnStrength();
  void OnCrack();
  void OnSelectFormula();
  void OnDrawingSettings();
  void OnGridClick(int col, int row) override;

 private:
  void BuildControls();
  void RegisterResize();
  void InitResultGrid() override;
  void WriteResultRows() override;
  void UpdateOwnControls(bool hasResults) override;
  void UpdateTexts() override;
  void SetAllMarks(int v) override;
  void DataTaken() override;
  void RunArcSet(CArcSetRadius* set) override;
  void AfterSettingsChanged() override { Redraw(); }
  void RefreshTypicalArcs();
  void RefreshContour();
  void PrepareSelectedCase();

  qv::RepeatSortState m_sort;
  int m_nSelect = -1;
  CResizeManage m_resize;
  bool m_bResizeStarted = false;

  wxStaticText* m_strength = nullptr;
  wxButton *m_graphBtn = nullptr, *m_filterBtn = nullptr, *m_drawBtn = nullptr, *m_close = nullptr;
  wxWindow* m_group = nullptr;
};

namespace qv {
// What the section view hands to its command "繰り返し円弧計算".
struct RepeatedArcUi {
  wxWindow* parent = nullptr;  // the section view
  CCase* kase = nullptr;
  CArcCase* arcCase = nullptr;
  CTansuiArc* tansui = nullptr;
  CConditionList* list = nullptr;
  CRepeatList* repeats = nullptr;
  qv::DC* dc = nullptr;        // a client DC of the view (may be null)
  const ViewInf* vi = nullptr;  // the view's transform
  std::function<void()> redraw;
  // The case the view prints while the dialog is open (null afterwards).
  std::function<void(CCase*)> setCalcCase;
};
// Runs the command; returns the dialog's modal result, or 0 when it was
// not shown.
int RunRepeatedArcCommand(const RepeatedArcUi& ui);
}  // namespace qv
