// The soil-removal and counterweight-fill studies in the list of studies
// (see earthwork_state.h).

#include "lib/planning/earthwork/earthwork_state.h"

namespace qv::planning {

PlanningStudy EarthworkStudy() {
  PlanningStudy s = StudyWithState<EarthworkState>();
  s.records = {StudyRecordKind(CTaisakukou::kSoilRemoval, &EarthworkState::m_haido),
               StudyRecordKind(CTaisakukou::kCounterweightFill, &EarthworkState::m_morido)};
  for (int mode : {CTaisakukou::kSoilRemoval, CTaisakukou::kCounterweightFill})
    s.modes.push_back({.mode = mode, .form = [mode](CTaisakukou& t, const CConditionList* list) {
                         return MakeEarthworkForm(mode, t, list);
                       }});
  return s;
}

}  // namespace qv::planning
