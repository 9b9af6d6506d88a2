// The uplift study in the list of studies (see uplift_state.h).

#include "lib/planning/uplift/uplift_state.h"

namespace qv::planning {

PlanningStudy UpliftStudy() {
  PlanningStudy s = StudyWithState<UpliftState>();
  s.records = {StudyRecordKind(CTaisakukou::kUplift, &UpliftState::m_haneage)};
  s.modes = {{.mode = CTaisakukou::kUplift, .form = MakeUpliftForm}};
  return s;
}

}  // namespace qv::planning
