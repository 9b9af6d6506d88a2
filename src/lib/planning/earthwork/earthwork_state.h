#pragma once
// The soil-removal and counterweight-fill studies (modes 0 and 1).
// The study's state in the countermeasure object, its typed accessor and
// its entry in the list of studies (study_registry.h).

#include "lib/planning/earthwork/earthwork_designs.h"
#include "lib/planning/study_registry.h"
#include "lib/planning/taisakukou.h"

namespace qv::planning {

struct EarthworkState : StudyState {
  CHaidoData m_haido;    // the soil-removal study (mode 0)
  CMoridoData m_morido;  // the counterweight-fill study (mode 1)
};

// The study's entry in the list of studies.
PlanningStudy EarthworkStudy();

}  // namespace qv::planning

namespace qv {
// Their forms (earthwork_forms.cpp; null for another mode).
std::unique_ptr<StudyForm> MakeEarthworkForm(int mode, CTaisakukou& t, const CConditionList* list);
}  // namespace qv

// The study's state in the object.
inline qv::planning::EarthworkState& Earthwork(CTaisakukou& t) {
  return t.Study<qv::planning::EarthworkState>();
}
inline const qv::planning::EarthworkState& Earthwork(const CTaisakukou& t) {
  return t.Study<qv::planning::EarthworkState>();
}
