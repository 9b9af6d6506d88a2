// The impounded-water calculation of the specified slip surface in the list
// of studies (see impounded_water_state.h).

#include "lib/planning/impounded_water/impounded_water_state.h"

#include "lib/planning/impounded_water/tansui_chart.h"

namespace qv::planning {

PlanningStudy ImpoundedWaterStudy() {
  PlanningStudy s = StudyWithState<ImpoundedWaterState>();
  s.records = {TansuiRecordKind()};
  s.modes = {{.mode = CTaisakukou::kTansuiSpecified, .form = MakeTansuiForm}};
  return s;
}

}  // namespace qv::planning

bool DrawImpoundedWaterGraph(const CTaisakukou& t, qv::DC* fsDC, qv::Rect fsRect, qv::DC* prDC,
                             qv::Rect prRect, qv::DC* legendDC, qv::Rect legendRect, int word) {
  const CTansuiData* data = ImpoundedWater(t).m_pTansuiData;
  if (!data) return false;
  qv::DrawTansuiGraph(*data, fsDC, fsRect, prDC, prRect, legendDC, legendRect, word);
  return true;
}
