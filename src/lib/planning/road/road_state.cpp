// The road cut-and-fill study in the list of studies (see road_state.h).

#include "lib/planning/road/road_state.h"

namespace qv::planning {

PlanningStudy RoadStudy() {
  PlanningStudy s = StudyWithState<RoadState>();
  s.records = {StudyRecordKind(CTaisakukou::kRoadCutFill, &RoadState::m_kiriMori)};
  return s;
}

}  // namespace qv::planning
