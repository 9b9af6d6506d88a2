#include "lib/numformat/numformat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "lib/base/sentinel.h"

namespace {

using qv::RoundMode;

struct RoundCase {
  double value;
  int decimals;
  RoundMode mode;
  double expected;
};

class RoundToDecimalsTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToDecimalsTest, RoundsTheDecimalValue) {
  const RoundCase& c = GetParam();
  EXPECT_EQ(qv::RoundToDecimals(c.value, c.decimals, c.mode), c.expected)
      << c.value << " to " << c.decimals << " decimals, mode " << static_cast<int>(c.mode);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundToDecimalsTest,
    ::testing::Values(
        // Halves go away from zero, on both sides, also where the double is
        // just below the half (1.005, 2.675, 1.255 are all below in binary).
        RoundCase{1.005, 2, RoundMode::HalfUp, 1.01}, RoundCase{-1.005, 2, RoundMode::HalfUp, -1.01},
        RoundCase{2.675, 2, RoundMode::HalfUp, 2.68}, RoundCase{1.255, 2, RoundMode::HalfUp, 1.26},
        RoundCase{0.5, 0, RoundMode::HalfUp, 1.0}, RoundCase{-0.5, 0, RoundMode::HalfUp, -1.0},
        RoundCase{1.2345, 2, RoundMode::HalfUp, 1.23}, RoundCase{-1.2349, 3, RoundMode::HalfUp, -1.235},
        // Truncation keeps exact decimals that are inexact in binary.
        RoundCase{0.29, 2, RoundMode::Down, 0.29}, RoundCase{1.19999, 2, RoundMode::Down, 1.19},
        RoundCase{-1.19999, 2, RoundMode::Down, -1.19}, RoundCase{0.009, 2, RoundMode::Down, 0.0},
        // Upward: anything dropped raises the magnitude; exact values stay.
        RoundCase{1.201, 2, RoundMode::Up, 1.21}, RoundCase{-1.201, 2, RoundMode::Up, -1.21},
        RoundCase{0.29, 2, RoundMode::Up, 0.29}, RoundCase{0.0001, 2, RoundMode::Up, 0.01},
        // Carries across digits, small values, large values, tens.
        RoundCase{9.9996, 3, RoundMode::HalfUp, 10.0}, RoundCase{0.00049, 3, RoundMode::HalfUp, 0.0},
        RoundCase{0.0005, 3, RoundMode::HalfUp, 0.001},
        RoundCase{123456.785, 2, RoundMode::HalfUp, 123456.79},
        RoundCase{1234.0, -2, RoundMode::HalfUp, 1200.0}, RoundCase{0.0, 2, RoundMode::Up, 0.0}));

TEST(RoundToDecimals, PassesNonValuesUnchanged) {
  EXPECT_EQ(qv::RoundToDecimals(-9e32, 2), -9e32);
  EXPECT_EQ(qv::RoundToDecimals(9e32, 2), 9e32);
  EXPECT_TRUE(std::isnan(qv::RoundToDecimals(std::nan(""), 2)));
  EXPECT_EQ(qv::RoundModeFromInt(7), RoundMode::HalfUp);
}

TEST(F845, RoundsToAMultipleOfTheStep) {
  EXPECT_EQ(f8_45(1.23456, 0.001), 1.235);
  EXPECT_EQ(f8_45(7.89012, 0.001), 7.89);
  EXPECT_EQ(f8_45(-1.23456, 0.001), -1.235);
  EXPECT_EQ(f8_45(2.3, 0.5), 2.5);
  EXPECT_EQ(f8_45(0.07, 0.02), 0.08);
  EXPECT_EQ(f8_45(12.5, 1.0), 13.0);
  EXPECT_EQ(f8_45(-0.0004, 0.001), 0.0);
  EXPECT_EQ(f8_45(3.3, 0.0), 3.3);  // no step: unchanged
  EXPECT_EQ(f8_45(-9e32, 0.001), -9e32);
  EXPECT_EQ(qv::DecimalsOfStep(0.25), 2);
  EXPECT_EQ(qv::DecimalsOfStep(10.0), 0);
}

struct FormatCase {
  double value;
  int width;
  int decimals;
  const char* expected;
};

class AdjustPointNumTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(AdjustPointNumTest, WritesTheField) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(AdjustPointNum(c.value, c.width, c.decimals), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdjustPointNumTest,
                         ::testing::Values(FormatCase{1.2, 8, 3, "   1.200"},  // trailing zeros kept
                                           FormatCase{-1.2345, 8, 2, "   -1.23"},
                                           FormatCase{2.675, 6, 2, "  2.68"},    // half away from zero
                                           FormatCase{-0.0004, 6, 2, "  0.00"},  // never "-0.00"
                                           FormatCase{12.0, 4, 0, "  12"},
                                           FormatCase{123456.789, 6, 2, "123456.79"},  // wider, never cut
                                           FormatCase{1.5, 0, 1, "1.5"}, FormatCase{1.5, 3, -1, "  2"}));

TEST(AdjustPointNumBlank, BlanksTheBlankValueOnly) {
  EXPECT_EQ(AdjustPointNumBlank(-9e32, 7, 2, -9e32), "       ");
  EXPECT_EQ(AdjustPointNumBlank(9e32, 7, 2, -9e32), "       ");  // any no-value
  EXPECT_EQ(AdjustPointNumBlank(9e32, 5, 2, 9e32), "     ");
  EXPECT_EQ(AdjustPointNumBlank(-1.0, 5, 1, -1.0), "     ");
  EXPECT_EQ(AdjustPointNumBlank(-2.0, 5, 1, -1.0), " -2.0");
  EXPECT_EQ(AdjustPointNumBlank(0.0, 5, 2, -9e32), " 0.00");
  EXPECT_EQ(AdjustPointNum(std::nan(""), 4, 1), "    ");
}

TEST(FormatFixed, GivesExactDecimalsAndEmptyForNoValue) {
  EXPECT_EQ(qv::FormatFixed(1.0, 3), "1.000");
  EXPECT_EQ(qv::FormatFixed(-1.005, 2), "-1.01");
  EXPECT_EQ(qv::FormatFixed(-0.001, 1), "0.0");
  EXPECT_EQ(qv::FormatFixed(qv::kNoValue, 2), "");
  EXPECT_EQ(qv::FormatFixed(9e32, 2), "");
}

// The rounded value is the double nearest its decimal text and prints as
// printf would, for values with fewer than 15 significant digits up to
// the kept decimal: reports and screens show the same figures whatever way the
// digits are produced.  A sweep over magnitudes, signs and decimal counts.
TEST(RoundToDecimals, GivesTheNearestDoubleOfTheDecimalAndItsPrintfText) {
  std::mt19937_64 gen(24);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-8, 8), decimals(-3, 9);
  for (int i = 0; i < 20000; ++i) {
    const double v = (i % 2 ? -1 : 1) * mantissa(gen) * std::pow(10.0, exponent(gen));
    const int d = decimals(gen);
    if (std::fabs(v) >= std::pow(10.0, 14 - d)) continue;  // all 15 digits kept: nothing rounded
    const double r = qv::RoundToDecimals(v, d);
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", std::max(d, 0), r);
    ASSERT_EQ(std::strtod(text, nullptr), r) << v << " to " << d << " decimals";
    if (d >= 0 && r != 0.0) {
      ASSERT_EQ(qv::FormatFixed(v, d), text) << v << " to " << d << " decimals";
    }
  }
}

}  // namespace
