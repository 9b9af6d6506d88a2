#pragma once
// The pile-range studies (modes 7 and 8).
// The study's state in the countermeasure object, its typed accessor and
// its entry in the list of studies (study_registry.h).

#include "lib/planning/piles/pile_study.h"
#include "lib/planning/study_registry.h"
#include "lib/planning/taisakukou.h"

namespace qv::planning {

struct PilesState : StudyState {
  CKuiTeikouData m_kuiTeikou;  // the pile range by effective resistance (mode 7)
  CKuihaniData m_kuihani;      // the pile range by pile uplift and downward slip (mode 8)
};

// The study's entry in the list of studies.
PlanningStudy PilesStudy();

}  // namespace qv::planning

namespace qv {
// Their forms (pile_forms.cpp).
std::unique_ptr<StudyForm> MakePileResistanceForm(CTaisakukou& t, const CConditionList* list);
std::unique_ptr<StudyForm> MakePileCheckForm(CTaisakukou& t, const CConditionList* list);
}  // namespace qv

// The study's state in the object.
inline qv::planning::PilesState& Piles(CTaisakukou& t) { return t.Study<qv::planning::PilesState>(); }
inline const qv::planning::PilesState& Piles(const CTaisakukou& t) {
  return t.Study<qv::planning::PilesState>();
}
