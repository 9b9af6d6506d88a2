/*
 * Pins down how CUnitFilter rounds, prints, converts, captions and stores quantities. Its settings
 * are static and therefore shared by the whole process: a setter called in one place changes what
 * every later rounding or conversion returns, so the fixture resets them around each test. Within
 * a test the calls build on each other, and the SI switch in particular must be set before digits
 * or captions are read. The last tests send the settings through an archive and check that a
 * damaged block is rejected as a whole.
 */
#include "lib/sitemodel/unit_filter.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "lib/base/archive.h"
#include "lib/base/sentinel.h"

namespace {

namespace q = qv::quantity;

// Every test starts from the settings of a new session and leaves them so.
class UnitFilterTest : public ::testing::Test {
 protected:
  // Resetting on both sides keeps a test independent of what ran before it, and keeps its settings
  // from leaking into other suites of the same program, even after a failed assertion.
  void SetUp() override { CUnitFilter::ResetDefaults(); }
  void TearDown() override { CUnitFilter::ResetDefaults(); }
};

TEST_F(UnitFilterTest, DefaultsAndDigitsPerSystem) {
  EXPECT_EQ(CUnitFilter::IsEnableSIUnit(), 1);
  EXPECT_EQ(CUnitFilter::IsEnableRoundValue(), 1);
  struct Row {
    int code, si, old;
  };
  // Only the wet weight and the normal force differ here: one decimal in SI, two in the older
  // system. Code 99 stands for a code without a rule of its own and gets three decimals in both.
  for (const Row& r :
       {Row{q::kSafetyFactor, 2, 2}, Row{q::kPlannedSafetyFactor, 2, 2}, Row{q::kFrictionAngle, 1, 1},
        Row{q::kCohesion, 1, 1}, Row{q::kRestraintForce, 1, 1}, Row{q::kWetWeight, 1, 2},
        Row{q::kNormalForce, 1, 2}, Row{q::kX, 3, 3}, Row{q::kTanPhi, 3, 3}, Row{99, 3, 3}}) {
    CUnitFilter::EnableSIUnit(1);
    EXPECT_EQ(CUnitFilter::ValidDigit(r.code), r.si) << r.code;
    CUnitFilter::EnableSIUnit(0);
    EXPECT_EQ(CUnitFilter::ValidDigit(r.code), r.old) << r.code;
  }
}

// One setter can serve several codes: the Fs digits cover the computed and the planned safety
// factor, the C digits both cohesions. The tangent of phi has no setter here and stays at three.
TEST_F(UnitFilterTest, SettersChangeTheirCodesOnly) {
  CUnitFilter::SetValidFs(4);
  CUnitFilter::SetValidFAI(0);
  CUnitFilter::SetValidC(3);
  CUnitFilter::SetValidPr(2);
  EXPECT_EQ(CUnitFilter::ValidDigit(q::kSafetyFactor), 4);
  EXPECT_EQ(CUnitFilter::ValidDigit(q::kPlannedSafetyFactor), 4);
  EXPECT_EQ(CUnitFilter::ValidDigit(q::kFrictionAngle), 0);
  EXPECT_EQ(CUnitFilter::ValidDigit(q::kCohesion), 3);
  EXPECT_EQ(CUnitFilter::ValidDigit(q::kBackCohesion), 3);
  EXPECT_EQ(CUnitFilter::ValidDigit(q::kRestraintForce), 2);
  EXPECT_EQ(CUnitFilter::ValidDigit(q::kTanPhi), 3);
  // Digits out of range are clamped, not refused: -3 becomes 0 and 99 becomes kMaxDigits.
  CUnitFilter::SetValidFs(-3);
  EXPECT_EQ(CUnitFilter::ValidDigit(q::kSafetyFactor), 0);
  CUnitFilter::SetValidFs(99);
  EXPECT_EQ(CUnitFilter::ValidDigit(q::kSafetyFactor), CUnitFilter::kMaxDigits);
}

TEST_F(UnitFilterTest, RoundUnitFollowsTheRuleOfTheQuantity) {
  struct Case {
    int type, typeFs, typePr, code;
    double in, out;
  };
  // Type 2 rounds to nearest, type 1 cuts toward zero and type 0 goes away from zero. With one
  // decimal for cohesion, 12.39 under type 1 gives 12.3 and 12.31 under type 0 gives 12.4. The
  // three types differ within a row so that a quantity following the wrong one shows up.
  for (const Case& c :
       {// half up, symmetric around zero
        Case{2, 2, 2, q::kSafetyFactor, 1.235, 1.24}, Case{2, 2, 2, q::kSafetyFactor, -1.235, -1.24},
        Case{2, 2, 2, q::kSafetyFactor, 1.2349, 1.23},
        // the Fs rule applies to 13 and 14 only
        Case{2, 1, 0, q::kSafetyFactor, 1.239, 1.23}, Case{2, 1, 0, q::kPlannedSafetyFactor, 1.239, 1.23},
        Case{2, 1, 0, q::kTanPhi, 0.5555, 0.556},
        // the Pr rule applies to 25
        Case{2, 1, 0, q::kRestraintForce, 10.01, 10.1}, Case{2, 1, 0, q::kRestraintForce, -10.01, -10.1},
        Case{1, 2, 2, q::kCohesion, 12.39, 12.3}, Case{0, 2, 2, q::kCohesion, 12.31, 12.4},
        Case{1, 2, 2, q::kCohesion, -12.39, -12.3}}) {
    CUnitFilter::SetRoundType(c.type);
    CUnitFilter::SetRoundTypeFs(c.typeFs);
    CUnitFilter::SetRoundTypePr(c.typePr);
    EXPECT_DOUBLE_EQ(CUnitFilter::RoundUnit(c.in, c.code), c.out) << c.code << " " << c.in;
  }
}

TEST_F(UnitFilterTest, RoundingSwitchAndSentinel) {
  EXPECT_EQ(CUnitFilter::EnableRoundValue(0), 1);  // returns the previous state
  EXPECT_EQ(CUnitFilter::RoundUnit(1.23456, q::kSafetyFactor), 1.23456);
  // RoundUnit2 rounds even while the switch is off; RoundUnit then hands the value back unchanged.
  EXPECT_EQ(CUnitFilter::RoundUnit2(1.23456, q::kSafetyFactor), 1.23);
  EXPECT_EQ(CUnitFilter::EnableRoundValue(1), 0);
  // Values meaning "none" must pass through rounding bit for bit, or later comparisons with them
  // would fail. As text they become an empty string.
  EXPECT_EQ(CUnitFilter::RoundUnit(qv::kNoValue, q::kSafetyFactor), qv::kNoValue);
  EXPECT_EQ(CUnitFilter::RoundUnit(9e32, q::kRestraintForce), 9e32);
  EXPECT_EQ(CUnitFilter::ValidValStr(qv::kNoValue, q::kSafetyFactor), "");
  EXPECT_EQ(CUnitFilter::ValidValStr(9e32, q::kSafetyFactor), "");
  EXPECT_EQ(CUnitFilter::ValidValStr(1.2, q::kSafetyFactor), "1.20");
  // A negative value that rounds to zero loses its sign, so "-0.00" is not shown.
  EXPECT_EQ(CUnitFilter::ValidValStr(-0.004, q::kSafetyFactor), "0.00");
  EXPECT_EQ(CUnitFilter::ValidValStr(-3.25, q::kFrictionAngle), "-3.3");
}

TEST_F(UnitFilterTest, CoefficientChoices) {
  // -1 means that no coefficient was chosen; the value is then 9.80665, the same as choice 5.
  EXPECT_EQ(CUnitFilter::GetCoefDigit(), -1);
  EXPECT_EQ(CUnitFilter::GetCoefValue(), 9.80665);
  // Indexed by the choice, so it needs one entry for each of the kCoefCount coefficients.
  const double expected[] = {10.0, 9.8, 9.81, 9.807, 9.8067, 9.80665};
  for (int i = 0; i < CUnitFilter::kCoefCount; ++i) {
    CUnitFilter::SetCoefDigit(i);
    EXPECT_EQ(CUnitFilter::GetCoefValue(), expected[i]);
  }
  // An index past the last choice falls back to -1 and does not keep the choice 5 left by the
  // loop.
  CUnitFilter::SetCoefDigit(6);
  EXPECT_EQ(CUnitFilter::GetCoefDigit(), -1);
  EXPECT_EQ(CUnitFilter::DblToStr(9.80665), "9.80665");
  EXPECT_EQ(CUnitFilter::DblToStr(10.0), "10");
  EXPECT_EQ(CUnitFilter::DblToStr(9.8), "9.8");
}

// The last argument of ConvertValue gives the direction: 1 multiplies by the coefficient (into
// SI), 0 divides by it (into tf).
TEST_F(UnitFilterTest, ConversionScalesForcesStressesAndUnitWeightsOnly) {
  CUnitFilter::SetCoefDigit(2);  // 9.81
  CUnitFilter::EnableSIUnit(1);  // converting into SI: SI digits apply
  for (int code : {q::kCohesion, q::kWetWeight, q::kSaturatedWeight, q::kNormalForce, q::kRestraintForce,
                   q::kResistingForce, q::kSlidingForce, q::kPorePressure, q::kDistributedLoad}) {
    EXPECT_TRUE(CUnitFilter::IsUnitDependent(code)) << code;
    EXPECT_DOUBLE_EQ(CUnitFilter::ConvertValue(2.0, code, 1), 19.62) << code;  // not cut to the digits shown
  }
  for (int code : {q::kArea, q::kFrictionAngle, q::kTanPhi, q::kSafetyFactor, q::kPlannedSafetyFactor,
                   q::kSeismicCoefficient, q::kLength, q::kX, q::kY, q::kCorrection}) {
    EXPECT_FALSE(CUnitFilter::IsUnitDependent(code)) << code;
    EXPECT_EQ(CUnitFilter::ConvertValue(1.23456, code, 1), 1.23456) << code;
  }
  EXPECT_EQ(CUnitFilter::ConvertValue(qv::kNoValue, q::kCohesion, 1), qv::kNoValue);
  CUnitFilter::EnableSIUnit(0);  // back into tf: older digits apply
  // 18.0 / 9.81 is about 1.8349; cutting it to the two decimals shown would lose digits that
  // converting back could not restore.
  EXPECT_DOUBLE_EQ(CUnitFilter::ConvertValue(18.0, q::kWetWeight, 0), 18.0 / 9.81);  // not 1.83
  EXPECT_DOUBLE_EQ(CUnitFilter::ConvertValue(-98.1, q::kRestraintForce, 0), -10.0);
  // There and back gives the value typed, for every coefficient offered.
  for (int i = 0; i < CUnitFilter::kCoefCount; ++i) {
    // The comparison below is exact, so even a last-bit error from dividing and then multiplying
    // by the coefficient fails the test.
    CUnitFilter::SetCoefDigit(i);
    for (double v : {18.0, 19.5, 0.35, 1234.5, -78.8, 9.80665})
      EXPECT_EQ(CUnitFilter::ConvertValue(CUnitFilter::ConvertValue(v, q::kWetWeight, 0), q::kWetWeight, 1),
                v)
          << v << " with " << CUnitFilter::GetCoefValue();
  }
}

TEST_F(UnitFilterTest, CaptionsFollowTheSystem) {
  struct Row {
    int code;
    const char* si;
    const char* old;
  };
  for (const Row& r :
       {Row{q::kCohesion, "(kN/m{^2})", "(tf/m{^2})"}, Row{q::kDistributedLoad, "(kN/m{^2})", "(tf/m{^2})"},
        Row{q::kWetWeight, "(kN/m{^3})", "(tf/m{^3})"}, Row{q::kRestraintForce, "(kN/m)", "(tf/m)"},
        Row{q::kX, "(m)", "(m)"}, Row{q::kFrictionAngle, "(°)", "(°)"}, Row{q::kSafetyFactor, "", ""}}) {
    CUnitFilter::EnableSIUnit(1);
    EXPECT_EQ(CUnitFilter::UnitCaption(r.code), r.si);
    CUnitFilter::EnableSIUnit(0);
    EXPECT_EQ(CUnitFilter::UnitCaption(r.code), r.old);
  }
  // The loop leaves the SI switch at 0, hence the older force unit.
  EXPECT_STREQ(CUnitFilter::ForceUnit(), "tf");
}

TEST_F(UnitFilterTest, SerializeRoundTripLeavesTheSiSwitchAlone) {
  // The values differ from the defaults wherever possible to tell a loaded setting from one left
  // by the reset.
  qv::UnitSettings s;
  s.roundValue = 0;
  s.roundType = 0;
  s.roundTypeFs = 1;
  s.roundTypePr = 0;
  s.digitsFs = 3;
  s.digitsFai = 2;
  s.digitsC = 2;
  s.digitsPr = 3;
  s.coefDigit = 4;
  s.siUnit = 0;
  CUnitFilter::SetSettings(s);
  CArchive out(CArchive::Mode::Store);
  CUnitFilter::Serialize(out);
  // Nine of the ten settings are stored, four bytes each; the SI switch is the one left out.
  EXPECT_EQ(out.Bytes().size(), 9u * 4u);

  CUnitFilter::ResetDefaults();  // SI switch 1
  CArchive in(CArchive::Mode::Load, out.Bytes());
  CUnitFilter::Serialize(in);
  qv::UnitSettings expected = s;
  // The block was written with the switch at 0, but loading keeps the 1 set by the reset.
  expected.siUnit = 1;
  EXPECT_EQ(CUnitFilter::GetSettings(), expected);
  EXPECT_TRUE(in.AtEnd());
}

TEST_F(UnitFilterTest, BadOrTruncatedBlockChangesNothing) {
  CArchive good(CArchive::Mode::Store);
  CUnitFilter::Serialize(good);
  const std::vector<std::uint8_t> bytes = good.Bytes();
  // Changed after the block was stored, so the current settings differ from its contents and a
  // partly applied load would be noticed.
  CUnitFilter::SetValidFs(4);
  const qv::UnitSettings before = CUnitFilter::GetSettings();

  // Dropping one byte damages only the ninth value. The eight before it are complete, yet none of
  // them may take effect.
  CArchive truncated(CArchive::Mode::Load, std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1));
  EXPECT_THROW(CUnitFilter::Serialize(truncated), qv::ArchiveError);
  EXPECT_EQ(CUnitFilter::GetSettings(), before);

  for (std::size_t field : {0u, 1u, 4u, 8u}) {  // switch, rule, decimals, coefficient
    // Each round starts from the intact bytes, so exactly one value is bad at a time.
    std::vector<std::uint8_t> bad = bytes;
    // Values are four bytes wide, so field 4 starts at byte 16. With 77 in its first byte the
    // number is out of range.
    bad[field * 4] = 77;
    CArchive in(CArchive::Mode::Load, bad);
    EXPECT_THROW(CUnitFilter::Serialize(in), qv::ArchiveError) << field;
    EXPECT_EQ(CUnitFilter::GetSettings(), before);
  }
}

}  // namespace
