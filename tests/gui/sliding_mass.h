#pragma once
// The sliding mass of a case as the studies see it (its slicing's ends on
// the ground): the x range and the ground's elevation at the head and the
// toe, for placing a study's inputs on a sample site.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "lib/planning/branch_surface.h"
#include "lib/planning/profile.h"

namespace qvtest {

struct SlidingMass {
  double xMin = 0, xMax = 0;   // the mass's ends
  double headY = 0, toeY = 0;  // the ground at its head and its toe
  double midY = 0;             // the ground halfway between its ends
};

inline std::optional<SlidingMass> SlidingMassOf(const CConditionList* list, CCase* kase) {
  CStepRunner runner;
  std::string why;
  if (!runner.SetCase(list, kase, &why)) {
    ADD_FAILURE() << why;
    return std::nullopt;
  }
  const auto base = MakeBranchBase(runner.Input(), &why);
  if (!base) {
    ADD_FAILURE() << why;
    return std::nullopt;
  }
  const auto& ground = runner.Input().section.terrain;
  return SlidingMass{std::min(base->xL, base->xR), std::max(base->xL, base->xR),
                     qv::earthwork::LineY(ground, base->HeadX()), qv::earthwork::LineY(ground, base->ToeX()),
                     qv::earthwork::LineY(ground, (base->xL + base->xR) / 2)};
}

}  // namespace qvtest
