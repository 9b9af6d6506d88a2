// The groundwater-level study in the list of studies (see groundwater_state.h).

#include "lib/planning/groundwater/groundwater_state.h"

namespace qv::planning {

PlanningStudy GroundwaterStudy() {
  PlanningStudy s = StudyWithState<GroundwaterState>();
  s.records = {GroundWaterRecordKind()};
  return s;
}

}  // namespace qv::planning
