#pragma once
// The groundwater-level study (mode 3).
// The study's state in the countermeasure object, its typed accessor and
// its entry in the list of studies (study_registry.h).

#include "lib/planning/groundwater/groundwater_study.h"
#include "lib/planning/study_registry.h"
#include "lib/planning/taisakukou.h"

namespace qv::planning {

struct GroundwaterState : StudyState {
  CGroundWaterData m_groundWater;  // the study's inputs and rows
};

// The study's entry in the list of studies.
PlanningStudy GroundwaterStudy();

}  // namespace qv::planning

// Its record in the data file (groundwater_record.cpp).
TaisakuRecordKind GroundWaterRecordKind();

// The study's state in the object.
inline qv::planning::GroundwaterState& Groundwater(CTaisakukou& t) {
  return t.Study<qv::planning::GroundwaterState>();
}
inline const qv::planning::GroundwaterState& Groundwater(const CTaisakukou& t) {
  return t.Study<qv::planning::GroundwaterState>();
}
