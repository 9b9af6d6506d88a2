#pragma once
// The driver tests' slope as a repeated-arc case: no specified slip
// surface, one centre range over the slope (way 0, centre grid and radii)
// set in the arc case.

#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "site_fixture.h"

namespace qv::engine::testing {

struct RepeatSite : Site {
  CRepeatList repeats;
  CArcCase arc;
  CArcSetRadius* set = nullptr;

  RepeatSite() {
    kase.SetInActive(kKindSlideFace, 0);
    arc.Init(&repeats);
    const int i = repeats.AddArc(0);
    arc.Add(CArcCase::kCentreRange);
    arc.SetActive(CArcCase::kCentreRange, i, true);
    set = repeats.GetArcSet(i);
    set->m_dX1 = 25, set->m_dX2 = 45, set->m_nCountX = 5;
    set->m_dY1 = 28, set->m_dY2 = 40, set->m_nCountY = 4;
    // From arcs that stay above the ground to arcs below the model bottom.
    set->m_dFrom = 5, set->m_dTo = 45, set->m_nCount = 9;
    set->SetDataPtr(&kase, &list, &arc, &repeats);
  }

  CRepMesh* Run(int threads = 1, RepeatProgress progress = {}) {
    set->SetSearchControl({threads, std::move(progress)});
    return set->CalcRepeat(nullptr, nullptr, 0, 0);
  }
};

}  // namespace qv::engine::testing
