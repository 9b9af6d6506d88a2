#pragma once
// The groundwater studies by observation date (mode 14).
// The study's state in the countermeasure object, its typed accessor and
// its entry in the list of studies (study_registry.h).

#include "lib/planning/observation_dates/perdate_data.h"
#include "lib/planning/study_registry.h"
#include "lib/planning/taisakukou.h"

namespace qv::planning {

struct ObservationDatesState : StudyState {
  // The two by-date studies; the report prints the second when it holds
  // results, else the first.
  CPerDateGroundWaterData m_perDate[2];
};

// The study's entry in the list of studies.
PlanningStudy ObservationDatesStudy();

}  // namespace qv::planning

// Their record in the data file (perdate_record.cpp).
TaisakuRecordKind PerDateGroundWaterRecordKind();

// The study's state in the object.
inline qv::planning::ObservationDatesState& ObservationDates(CTaisakukou& t) {
  return t.Study<qv::planning::ObservationDatesState>();
}
inline const qv::planning::ObservationDatesState& ObservationDates(const CTaisakukou& t) {
  return t.Study<qv::planning::ObservationDatesState>();
}
