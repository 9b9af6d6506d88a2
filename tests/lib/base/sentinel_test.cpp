/*
 * Runs one table of doubles through the validity test, its negation, canonicalising and
 * defaulting, so the four must agree: magnitudes of 9e32 and up, infinities and NaN are missing.
 */
#include "lib/base/sentinel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Sentinel, BothSentinelsAndNonFiniteValuesAreMissing) {
  const struct {
    double v;
    bool valid;
  } cases[] = {
      {0.0, true},
      {-8.99e32, true},
      {8.99e32, true},
      {-9e32, false},
      {9e32, false},
      {-1e33, false},
      {1e33, false},
      {std::nan(""), false},
      {std::numeric_limits<double>::infinity(), false},
      {-std::numeric_limits<double>::infinity(), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qv::isvalids(c.v), c.valid) << c.v;
    EXPECT_EQ(qv::IsNoValue(c.v), !c.valid) << c.v;
    // Whatever kind of missing value comes in, +1e33 or NaN, -9e32 comes out.
    EXPECT_EQ(qv::Canonical(c.v), c.valid ? c.v : -9e32) << c.v;
    EXPECT_EQ(qv::ValueOr(c.v, 7.0), c.valid ? c.v : 7.0) << c.v;
  }
  static_assert(NO_VALUE == -9e32 && !isvalids(NO_VALUE));
}

}  // namespace
