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
#include "lib/shell/clear_question.h"
#include "lib/sitemodel/unit_filter.h"
class CTansuiArc;

class CCalcRepeatedArcDlg : public CArcSearchDlgBase {
 public:
  explicit CCalcRepeatedArcDlg(wxWindow* parent);
  // The run check; shows the first problem.
  bool CheckData();
  int DoModal();

  // ---- the buttons and grid events (tests call them) ----
  virtual void OnStart();
  void OnFilter();
  void OnDetails();
  void OnPrint();
  void OnGraph();
  void OnStrength();
  virtual void OnCrack();
  void OnSelectFormula();
  void OnDrawingSettings();
  void OnGridClick(int col, int row) override;

 protected:
  // A dialog built on this one: its own caption and command name.
  CCalcRepeatedArcDlg(wxWindow* parent, const char* caption, const char* commandName);
  // The search run of the start button (after its checks).
  void RunStart();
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
  virtual void PrepareSelectedCase();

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
  qv::DC* dc = nullptr;         // a client DC of the view (may be null)
  const ViewInf* vi = nullptr;  // the view's transform
  std::function<void()> redraw;
  // The case the view prints while the dialog is open (null afterwards).
  std::function<void(CCase*)> setCalcCase;
};
// Runs the command; returns the dialog's modal result, or 0 when it was
// not shown.
int RunRepeatedArcCommand(const RepeatedArcUi& ui);
// What every repeated-arc command checks first: an active arc set of the
// arc case and complete stratum data (the message of the first problem,
// in a box with the caption); false when the command stops.
bool ArcCommandDataReady(CCase* kase, CArcCase* arc, CConditionList* list, CRepeatList* repeats,
                         const char* caption);
// The search dialog's own run check (terrain, strata, the arc set's
// condition), made by the command before it asks to clear anything.
bool ArcSearchReady(CCase* kase, CArcCase* arc, CConditionList* list, CRepeatList* repeats,
                    const char* caption);
// The clearing a repeated-arc command asks for: the arc case's results with
// `question` when there is one, else the impounded-water results with
// `tansuiQuestion` when they exist, else nothing.
ClearQuestion ArcResultsQuestion(const std::string& question, const RepeatedArcUi& ui,
                                 const std::string& tansuiQuestion);
// Builds a search dialog on the view's data, shows it when its run check
// passes (the view printing the dialog's case copy meanwhile) and redraws
// the view afterwards; the dialog's modal result or 0.
template <class Dlg>
int ShowArcSearchDialog(const RepeatedArcUi& ui) {
  int result = 0;
  {
    Dlg dlg(nullptr);
    CCase* copy = dlg.SetData(ui.kase, ui.list, ui.arcCase, ui.repeats, ui.dc, ui.vi, ui.redraw);
    if (ui.setCalcCase) ui.setCalcCase(copy);
    dlg.SetSi(CUnitFilter::IsEnableSIUnit());
    if (dlg.CheckData()) result = dlg.DoModal();
    if (ui.setCalcCase) ui.setCalcCase(nullptr);
  }
  if (ui.redraw) ui.redraw();
  return result;
}
}  // namespace qv
