// The modes of the studies (see study_registry.h).

#include "lib/planning/study_registry.h"

namespace qv::planning {

const StudyMode* FindStudyMode(int mode) {
  for (const auto& study : PlanningStudies())
    for (const auto& m : study.modes)
      if (m.mode == mode) return &m;
  return nullptr;
}

}  // namespace qv::planning
