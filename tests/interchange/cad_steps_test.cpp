// The stepping rules: bad steps draw nothing instead of looping, the
// C - tan φ grid step, and the contour pen by level.
#include "interchange/cad_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using qv::cadx::SteppedPositions;

TEST(CadSteps, BadStepsGiveNoPositions) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  struct Row {
    double from, to, step;
    std::size_t count;
  } rows[] = {
      {0, 100, 10, 11}, {0, 100, 0, 0}, {0, 100, -5, 0},      {0, 100, nan, 0},
      {0, 100, inf, 0}, {0, inf, 1, 0}, {0, 10000, 1, 10001}, {0, 10001, 1, 0},  // more than 10,000 ticks
      {0, 0, 1, 1},     {5, 0, 1, 0},
  };
  for (const Row& r : rows)
    EXPECT_EQ(SteppedPositions(r.from, r.to, r.step, true).size(), r.count)
        << r.from << " " << r.to << " " << r.step;
  // Below the end only, positions without drift.
  const auto xs = SteppedPositions(0, 1, 0.1, false);
  ASSERT_EQ(xs.size(), 10u);
  EXPECT_DOUBLE_EQ(xs[7], 0.7);
}

TEST(CadSteps, CTanPhiGridStepIsTheLargestCandidateNotAboveAFifth) {
  struct Row {
    double r5, step;
  } rows[] = {
      {1.1 * 0.45 / 5, 0.05},   // largest C 0.45
      {1.1 * 0.04 / 5, 0.005},  // largest C 0.04: a grid all the same
      {0.1, 0.1},
      {0.3, 0.2},
      {0.0015, 0.001},
      {7, 5},
      {49, 20},
      {50, 50},
      {120, 50},
      {0, 0},
      {-1, 0},
  };
  for (const Row& r : rows) EXPECT_NEAR(qv::cadx::CTanPhiStep(r.r5), r.step, 1e-12) << r.r5;
  EXPECT_EQ(qv::cadx::CTanPhiStep(std::nan("")), 0.0);
}

TEST(CadSteps, ContourPenByLevel) {
  struct Row {
    int key;
    double v;
    int pen;
  } rows[] = {
      {0, 0.8, 5},  {0, 1.0, 9},  {0, 1.2, 7},  // below, at and above Fs 1
      {0, 1.25, 7}, {0, 0.75, 5}, {1, 0.3, 9},
      {1, 0.8, 5},  {1, -0.8, 7}, {1, 0.5, -3},  // a tie keeps the pen in use
  };
  for (const Row& r : rows) EXPECT_EQ(qv::cadx::ContourPen(r.key, r.v, -3), r.pen) << r.key << " " << r.v;
}

}  // namespace
