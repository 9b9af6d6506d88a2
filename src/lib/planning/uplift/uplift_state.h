#pragma once
// The uplift study (mode 4).
// The study's state in the countermeasure object, its typed accessor and
// its entry in the list of studies (study_registry.h).

#include "lib/planning/study_registry.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/uplift/uplift_study.h"

namespace qv::planning {

struct UpliftState : StudyState {
  CHaneageData m_haneage;  // the study's inputs and rows
};

// The study's entry in the list of studies.
PlanningStudy UpliftStudy();

}  // namespace qv::planning

namespace qv {
// Its form (uplift_form.cpp).
std::unique_ptr<StudyForm> MakeUpliftForm(CTaisakukou& t, const CConditionList* list);
}  // namespace qv

// The study's state in the object.
inline qv::planning::UpliftState& Uplift(CTaisakukou& t) { return t.Study<qv::planning::UpliftState>(); }
inline const qv::planning::UpliftState& Uplift(const CTaisakukou& t) {
  return t.Study<qv::planning::UpliftState>();
}
