// The studies by observation date in the list of studies (see
// observation_dates_state.h).

#include "lib/planning/observation_dates/observation_dates_state.h"

namespace qv::planning {

PlanningStudy ObservationDatesStudy() {
  PlanningStudy s = StudyWithState<ObservationDatesState>();
  s.records = {PerDateGroundWaterRecordKind()};
  return s;
}

}  // namespace qv::planning
