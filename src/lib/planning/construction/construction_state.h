#pragma once
// The construction-stage checks: the cut and fill stages (modes 10, 11),
// the anchor works (12) and cutting with anchors (13).
// The study's state in the countermeasure object, its typed accessor and
// its entry in the list of studies (study_registry.h).

#include <memory>

#include "lib/planning/construction/anchor_data.h"
#include "lib/planning/construction/construction_project.h"
#include "lib/planning/study_registry.h"
#include "lib/planning/taisakukou.h"

namespace qv::planning {

struct ConstructionState : StudyState {
  CAnchorData m_anchor;  // the ground-anchor works (mode 12; none while it has no case)
  // The projects: cut (mode 10), fill (mode 11) and the cut-and-anchor
  // object (mode 13); none while no project is open.
  std::unique_ptr<CProjectLineData> m_pProjectKirido;
  std::unique_ptr<CProjectLineData> m_pProjectMorido;
  std::unique_ptr<CCutAnchorData> m_pCutAnchor;
};

// The study's entry in the list of studies.
PlanningStudy ConstructionStudy();

}  // namespace qv::planning

// Their records in the data file (construction_project.cpp).
TaisakuRecordKind CutProjectRecordKind();
TaisakuRecordKind FillProjectRecordKind();
TaisakuRecordKind CutAnchorRecordKind();

namespace qv {
// The forms of the anchor works (mode 12) on the object's anchor data, and
// of cutting with anchors (mode 13) on its cut-and-anchor data (made when
// there is none; the object's case is the planned terrain).
std::unique_ptr<StudyForm> MakeAnchorForm(CTaisakukou& t, const CConditionList* list);
std::unique_ptr<StudyForm> MakeCutAnchorForm(CTaisakukou& t, const CConditionList* list);
}  // namespace qv

// The study's state in the object.
inline qv::planning::ConstructionState& Construction(CTaisakukou& t) {
  return t.Study<qv::planning::ConstructionState>();
}
inline const qv::planning::ConstructionState& Construction(const CTaisakukou& t) {
  return t.Study<qv::planning::ConstructionState>();
}

// The construction data of the mode in force: the project (the cut of
// modes 10 and 13, the fill of 11) and the anchor works (12, and the
// anchors of 13); null in any other mode or when there is none.
CProjectLineData* ProjectInForce(const CTaisakukou& t);
CAnchorData* AnchorsInForce(const CTaisakukou& t);
