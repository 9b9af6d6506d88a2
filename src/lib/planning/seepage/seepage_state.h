#pragma once
// The seepage analysis (mode 16) and the simple seepage setting (mode 17).
// The study's state in the countermeasure object, its typed accessor and
// its entry in the list of studies (study_registry.h).

#include "lib/planning/seepage/sause_data.h"
#include "lib/planning/study_registry.h"
#include "lib/planning/taisakukou.h"

class CArcCase;
class CCase;
class CConditionList;

namespace qv::planning {

struct SeepageState : StudyState {
  CSauseDriver m_sause;  // the seepage analysis (modes 16 and 17)
  // The result block of the chosen step (messages 0x440 and 0x442).
  CCase* m_pSeepageCase = nullptr;
  CConditionList* m_pSeepageList = nullptr;
  CArcCase* m_pSeepageArc = nullptr;
};

// The study's entry in the list of studies.
PlanningStudy SeepageStudy();

}  // namespace qv::planning

// The study's state in the object.
inline qv::planning::SeepageState& Seepage(CTaisakukou& t) { return t.Study<qv::planning::SeepageState>(); }
inline const qv::planning::SeepageState& Seepage(const CTaisakukou& t) {
  return t.Study<qv::planning::SeepageState>();
}

// The seepage analysis (mode 16) holds a result: while the mode stays set
// the section view draws the selected step's phreatic line, pressure-head
// contours and standing water over the site (the drawing flag is not
// needed; it stays the print frames' own).
bool ShowsSeepageResult(const CTaisakukou& t);
