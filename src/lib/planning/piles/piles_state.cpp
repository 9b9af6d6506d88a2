// The pile-range studies in the list of studies (see piles_state.h).

#include "lib/planning/piles/piles_state.h"

namespace qv::planning {

PlanningStudy PilesStudy() {
  PlanningStudy s = StudyWithState<PilesState>();
  s.records = {StudyRecordKind(CTaisakukou::kPileResistance, &PilesState::m_kuiTeikou),
               StudyRecordKind(CTaisakukou::kPileUplift, &PilesState::m_kuihani)};
  s.modes = {{.mode = CTaisakukou::kPileResistance, .form = MakePileResistanceForm},
             {.mode = CTaisakukou::kPileUplift, .form = MakePileCheckForm}};
  return s;
}

}  // namespace qv::planning
