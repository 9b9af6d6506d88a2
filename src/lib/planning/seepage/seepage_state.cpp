// The seepage studies in the list of studies (see seepage_state.h).

#include "lib/planning/seepage/seepage_state.h"

#include "lib/planning/seepage/sause_graphs.h"
#include "lib/sitemodel/view_inf.h"

namespace qv::planning {

namespace {

// The seepage run's picture is the seepage modes' own drawing.
void DrawRun(CTaisakukou& t, qv::DC* dc, ViewInf* vi) {
  const CSauseDriver& d = Seepage(t).m_sause;
  if (vi) DrawSausePicture(dc, *vi, d, d.m_pList, vi->m_bPrint);
}

// The selected step over the site while the analysis keeps its results.
void DrawResult(CTaisakukou& t, qv::DC* dc, ViewInf* vi) {
  const CSauseDriver& d = Seepage(t).m_sause;
  if (ShowsSeepageResult(t) && vi) DrawSausePicture(dc, *vi, d, d.m_pList, vi->m_bPrint, true);
}

// The analysis holding results stays set for the report printed.
bool HoldsResult(const CTaisakukou& t) { return Seepage(t).m_sause.HasResult(); }

}  // namespace

PlanningStudy SeepageStudy() {
  PlanningStudy s = StudyWithState<SeepageState>();
  s.records = {StudyRecordKind(CTaisakukou::kSeepage, &SeepageState::m_sause)};
  s.modes = {
      {.mode = CTaisakukou::kSeepage, .draw = DrawRun, .drawKept = DrawResult, .keepsMode = HoldsResult},
      {.mode = CTaisakukou::kSimpleSeepage, .draw = DrawRun}};
  return s;
}

}  // namespace qv::planning

bool ShowsSeepageResult(const CTaisakukou& t) {
  const CSauseDriver& d = Seepage(t).m_sause;
  return t.GetMode() == CTaisakukou::kSeepage && d.m_pCase && d.SelectedRow() != nullptr;
}
