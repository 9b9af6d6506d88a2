#pragma once
// The road cut-and-fill study (mode 2).
// The study's state in the countermeasure object, its typed accessor and
// its entry in the list of studies (study_registry.h).

#include "lib/planning/road/road_cutfill.h"
#include "lib/planning/study_registry.h"
#include "lib/planning/taisakukou.h"

namespace qv::planning {

struct RoadState : StudyState {
  CKiriMoriData m_kiriMori;  // the study's inputs and rows
};

// The study's entry in the list of studies.
PlanningStudy RoadStudy();

}  // namespace qv::planning

// The study's state in the object.
inline qv::planning::RoadState& Road(CTaisakukou& t) { return t.Study<qv::planning::RoadState>(); }
inline const qv::planning::RoadState& Road(const CTaisakukou& t) {
  return t.Study<qv::planning::RoadState>();
}
