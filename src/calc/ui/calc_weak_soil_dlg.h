#pragma once
// CCalcWeakSoilDlg: the embankment crack on soft ground: the repeated-arc
// search dialog run on a crack case, whose arc case names the embankment
// (the strata from the top down to a chosen one) and the depth of the
// deepest crack in it.  "亀裂の設定" opens the embankment-stratum dialog,
// the start checks those settings first, and there is no result graph.
// The texts and checks live in calc/tansui_arc_logic.h.
#include <string>
#include "calc/ui/repeat_arc_dlg.h"

class CShapeArray;

class CCalcWeakSoilDlg : public CCalcRepeatedArcDlg {
 public:
  explicit CCalcWeakSoilDlg(wxWindow* parent);
  ~CCalcWeakSoilDlg() override;

  // True when the soft-ground settings are complete; shows the problem.
  bool CheckWeakSoilData();
  // The embankment and crack text (static 1285).
  std::string GetWeakSoilText() const;
  std::string GetCrackLabel() const;
  bool IsGraphButtonShown() const;

  void OnStart() override;
  void OnCrack() override;

 private:
  void UpdateTexts() override;
  void UpdateOwnControls(bool hasResults) override;
  void PrepareSelectedCase() override;
  // The stratum polygons of the case copy's active terrain (null before
  // the strata are recognised).
  const CShapeArray* Strata() const;
};

namespace qv {
// The section view's command "軟弱地盤における盛土亀裂" (same data as the
// repeated-arc command); returns the dialog's modal result, or 0 when it
// was not shown.
int RunWeakSoilCommand(const RepeatedArcUi& ui);
}  // namespace qv
