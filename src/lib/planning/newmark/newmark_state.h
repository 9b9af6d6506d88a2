#pragma once
// The Newmark analyses over the repeated arcs (mode 15) and the specified
// slip surface (mode 18).
// The study's state in the countermeasure object, its typed accessor and
// its entry in the list of studies (study_registry.h).

#include "lib/planning/newmark/newmark_common.h"
#include "lib/planning/study_registry.h"
#include "lib/planning/taisakukou.h"

namespace qv::planning {

struct NewmarkState : StudyState {
  CNewmarkCommon m_newmark;              // the state over repeated arcs (mode 15)
  CNewmarkCommon m_newmarkRa;            // the state of the specified surface (mode 18)
  CNewmarkCommon* m_pNewmark = nullptr;  // set while the Newmark dialog is open
};

// The study's entry in the list of studies.
PlanningStudy NewmarkStudy();

}  // namespace qv::planning

// Their records in the data file (newmark_record.cpp).
TaisakuRecordKind NewmarkArcsRecordKind();
TaisakuRecordKind NewmarkSlipRecordKind();

// The study's state in the object.
inline qv::planning::NewmarkState& Newmark(CTaisakukou& t) { return t.Study<qv::planning::NewmarkState>(); }
inline const qv::planning::NewmarkState& Newmark(const CTaisakukou& t) {
  return t.Study<qv::planning::NewmarkState>();
}

// The analysis the report prints: the one of the open dialog, else the one
// holding results (repeated arcs first), else null.
const CNewmarkCommon* PrintedNewmark(const CTaisakukou& t);
