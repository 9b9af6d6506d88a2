// Earthwork steps on a case: limiting cases (zero bodies, bodies outside the
// mass), the neutral-line rule for fills and cuts, the surface carried
// through a fill against the same section drawn by hand, and the angles of
// the toe treatments.

#include <gtest/gtest.h>

#include <cmath>

#include "lib/planning/earthwork/earthwork_step.h"
#include "lib/sitemodel/case.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/earthwork/soil_site.h"

namespace {

using namespace qv::earthwork;
using qv::earthwork::testing::kSlip;
using qv::earthwork::testing::kSlope;
using qv::earthwork::testing::SoilSite;

// The slice list's settings are static, so they outlast a test. The fixture turns the flag off for
// each test and puts the saved values back afterwards, so tests that run later in the same process
// see what they had before.
class EarthworkStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CSliceList::m_bEnRegDist = 0;
    CCase::SetGanmaW(9.81);
  }
  void TearDown() override {
    CSliceList::m_bEnRegDist = savedOn;
    CSliceList::m_regDist = savedWidth;
  }
  // Initialised when the fixture is constructed, which gtest does before it calls SetUp. That
  // order matters: read any later, the flag would already be the 0 written there and TearDown
  // would restore the wrong value.
  const int savedOn = CSliceList::m_bEnRegDist;
  const double savedWidth = CSliceList::m_regDist;
};

// Binds a runner to a site's case and derives the base from the runner's input, so SetCase must
// come first. The site's slip surface and calculation type have to be set before a Study is built
// on it. EXPECT is used because gtest's ASSERT macros return and cannot stand in a constructor.
struct Study {
  CStepRunner runner;
  BranchBase base;
  explicit Study(SoilSite& site) {
    std::string why;
    EXPECT_TRUE(runner.SetCase(&site.list, &site.kase, &why)) << why;
    auto b = MakeBranchBase(runner.Input(), &why);
    EXPECT_TRUE(b.has_value()) << why;
    if (b) base = *b;
  }
  // Each call starts from the same base, so steps do not build on one another. Pass out to look at
  // the volumes and the carried surface as well as the factor.
  StepValues Run(const EarthworkStep& step, EarthworkOutcome* out = nullptr) const {
    return RunEarthworkStep(runner, base, step, out);
  }
};

// The default φ 20 and c 10, with 20 for the weights, match SoilSite's own soil. The comparison
// with the hand-drawn section depends on that match. In the material list φ comes before c.
EarthBody Fill(Line profile, double phi = 20, double c = 10) {
  EarthBody b;
  b.kind = EarthBody::kFill;
  b.profile = std::move(profile);
  b.material = {"盛土材", "砂質土", 20, 20, phi, c};
  return b;
}

// Leaves kind at its default, so the tests rely on a new EarthBody being a cut.
EarthBody Cut(Line profile) {
  EarthBody b;
  b.profile = std::move(profile);
  return b;
}

TEST_F(EarthworkStepTest, LimitingBodiesKeepTheCaseFactor) {
  SoilSite site(kSlope);
  site.SetPolyline(kSlip);
  Study study(site);
  const StepValues own = study.runner.Run();
  ASSERT_TRUE(own.reason.empty()) << own.reason;
  struct Case {
    const char* name;
    EarthBody body;
    double volume;
  } cases[] = {
      {"zero-height fill over the toe", Fill({{0, 10}, {9, 10}}), 0},
      {"zero-depth cut over the head", Cut({{22, 20}, {38, 20}}), 0},
      // Beyond the toe (the mass starts at x = 4): (1 + 2)/2 · 1.
      {"fill outside the mass", Fill({{0.5, 10}, {1, 11}, {2, 11}, {2.5, 10}}), 1.5},
      // Beyond the head (x = 30): (4 + 6)/2 · 1.
      {"cut outside the mass", Cut({{32, 20}, {33, 19}, {37, 19}, {38, 20}}), 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EarthworkStep step;
    step.bodies = {c.body};
    EarthworkOutcome out;
    const StepValues v = study.Run(step, &out);
    ASSERT_TRUE(v.reason.empty()) << v.reason;
    EXPECT_NEAR(v.fsN, own.fsN, 1e-9);
    // Each row has one body, so the other area is 0 and the sum can be checked against a single
    // volume.
    EXPECT_NEAR(out.areas.cut + out.areas.fill, c.volume, 1e-9);
  }
}

TEST_F(EarthworkStepTest, FillOnTheToeAndCutOnTheHeadRaiseFs) {
  // The toe's base rises against the sliding (flatter than atan(tan φ / Fs)),
  // the head's is 50° (steeper): a fill at the toe and a cut at the head
  // both help, more the higher and deeper they are.
  SoilSite site(kSlope);
  site.SetPolyline(kSlip);
  Study study(site);
  // Both series start at the untouched case, so even h = 0.5 must beat it, and every later height
  // must beat the one before.
  double lastFill = study.runner.Run().fsN, lastCut = lastFill;
  for (double h : {0.5, 1.0, 1.5, 2.0}) {
    SCOPED_TRACE(h);
    EarthworkStep fill;
    // A 1:1 face ending at x = 6 + h. At h = 2 that is x = 8, where the rising toe section ends,
    // so the fill never loads the level base beyond it.
    fill.bodies = {Fill({{0, 10 + h}, {6, 10 + h}, {6 + h, 10}})};
    const StepValues f = study.Run(fill);
    ASSERT_TRUE(f.reason.empty()) << f.reason;
    EXPECT_GT(f.fsN, lastFill);
    lastFill = f.fsN;
    EarthworkStep cut;
    // From x = 24 the slip surface rises 6 in 5 up to the head. At h = 2 the cut's floor at 18
    // meets it at x = 25 + 4/1.2 = 28.33, so the head itself moves down.
    cut.bodies = {Cut({{24, 20}, {24 + h, 20 - h}, {40, 20 - h}})};
    const StepValues k = study.Run(cut);
    ASSERT_TRUE(k.reason.empty()) << k.reason;
    EXPECT_GT(k.fsN, lastCut);
    lastCut = k.fsN;
  }
}

// Compares two routes to one section: a step that adds the fill and carries the surface through
// it, and a plain run on a site whose ground and surface already include the fill. The step's toe
// treatment stays at its default, which has to extend the surface for the two to agree.
TEST_F(EarthworkStepTest, ExtendedSurfaceThroughOwnSoilEqualsTheSectionDrawnByHand) {
  struct Case {
    const char* name;
    std::vector<CDPoint> ground;
    Line fill;
    std::vector<CDPoint> handGround;  // the filled section, same corners
    std::vector<CDPoint> slip, handSlip;
    bool circle;
  } cases[] = {
      // The toe section (4, 10)-(8, 8) extended to the crown at 11: x = 2.
      {"straight toe section",
       kSlope,
       {{0.5, 10}, {1.5, 11}, {8, 11}, {9, 10}},
       {{0, 10}, {0.5, 10}, {1.5, 11}, {8, 11}, {9, 10}, {10, 10}, {20, 20}, {40, 20}},
       kSlip,
       {{2, 11}, {4, 10}, {8, 8}, {20, 8}, {25, 14}, {30, 20}},
       false},
      // A circle stays a circle and meets the fill's crown itself.
      {"circle",
       {{0, 10}, {20, 10}, {40, 20}, {70, 20}},
       {{10, 10}, {11, 11}, {22, 11}},
       {{0, 10}, {10, 10}, {11, 11}, {20, 11}, {22, 11}, {40, 20}, {70, 20}},
       {},
       {},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drawn by hand: the filled ground over a stratum of the same soil
    // whose top is the old ground.
    SoilSite site(c.ground), hand(c.handGround, c.ground);
    if (c.circle) {
      // Both sites get the identical circle. It meets the crown at 11 where x = 30 - √(26² - 21²)
      // = 14.67, inside the crown's 11 to 22, while on the old ground at 10 it came out at x =
      // 16.14.
      site.SetCircle(30, 32, 26);
      hand.SetCircle(30, 32, 26);
    } else {
      site.SetPolyline(c.slip);
      hand.SetPolyline(c.handSlip);
    }
    Study study(site), drawn(hand);
    EarthworkStep step;
    step.bodies = {Fill(c.fill)};
    EarthworkOutcome out;
    const StepValues v = study.Run(step, &out);
    ASSERT_TRUE(v.reason.empty()) << v.reason;
    EXPECT_EQ(out.surface.isCircle, c.circle);
    const StepValues h = drawn.runner.Run();
    ASSERT_TRUE(h.reason.empty()) << h.reason;
    EXPECT_NEAR(v.fsN, h.fsN, 1e-9);
  }
}

// The crown at 11 lies 1 above the toe (4, 10), so the new section's run is 1/tan(rise): 30°
// starts it at x = 2.27, the extended section at x = 2. The passive wedge rises at 45° - φ/2,
// which gives 30° for φ 30 and 33° for φ 24. In the third row the toe's own φ 30 must win, as the
// fill's φ 20 would give 35°.
TEST_F(EarthworkStepTest, ToeTreatmentsSetTheNewSectionsAngle) {
  SoilSite site(kSlope);
  site.SetPolyline(kSlip);
  Study study(site);
  const double incl = std::atan(0.5) * 180 / 3.14159265358979;  // the toe section's rise
  struct Case {
    const char* name;
    EndTreatment toe;
    double fillPhi;
    double riseDeg;
  } cases[] = {
      {"extended", {0, qv::kNoValue, qv::kNoValue, qv::kNoValue}, 20, incl},
      {"from the horizontal", {1, 30, qv::kNoValue, qv::kNoValue}, 20, 30},
      {"passive wedge of the toe strength", {2, qv::kNoValue, 5, 30}, 20, 30},
      {"passive wedge of the fill", {2, qv::kNoValue, qv::kNoValue, qv::kNoValue}, 24, 33},
      {"added to the section", {3, 10, qv::kNoValue, qv::kNoValue}, 20, incl + 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EarthworkStep step;
    step.bodies = {Fill({{0, 11}, {8, 11}, {9, 10}}, c.fillPhi)};
    step.toe = c.toe;
    EarthworkOutcome out;
    const StepValues v = study.Run(step, &out);
    ASSERT_TRUE(v.reason.empty()) << v.reason;
    ASSERT_FALSE(out.surface.pieces.empty());
    // Pieces run from left to right, so the front one is the new section, ending at the old toe.
    const auto& seg = out.surface.pieces.front();
    EXPECT_NEAR(seg.x1, 4, 1e-9);
    EXPECT_NEAR(seg.x0, 4 - 1 / std::tan(c.riseDeg * 3.14159265358979 / 180), 1e-6);
    EXPECT_NEAR(seg.YAt(seg.x0), 11, 1e-6);
    // One given value, c or φ, is enough to expect the given strength; with neither, the section
    // takes its strength from the stratum.
    const bool given = qv::isvalids(c.toe.c) || qv::isvalids(c.toe.phiDeg);
    EXPECT_EQ(seg.strengthType, given ? qv::engine::kStrengthGiven : qv::engine::kStrengthStratum);
  }
}

TEST_F(EarthworkStepTest, RefusedStepsSayWhy) {
  SoilSite site(kSlope);
  site.SetPolyline(kSlip);
  Study study(site);
  struct Case {
    const char* name;
    EarthworkStep step;
    const char* part;
  } cases[] = {
      {"fill without γt",
       {{[] {
          auto b = Fill({{0, 11}, {8, 11}, {9, 10}});
          b.material.gammaT = qv::kNoValue;
          return b;
        }()},
        {},
        {}},
       "湿潤重量 γt"},
      {"fill below the ground", {{Fill({{0, 9}, {8, 9}})}, {}, {}}, "盛土形状"},
      {"angle missing",
       {{Fill({{0, 11}, {8, 11}, {9, 10}})}, {1, qv::kNoValue, qv::kNoValue, qv::kNoValue}, {}},
       "末端角度"},
      {"head treatment out of range",
       {{Fill({{0, 11}, {8, 11}, {9, 10}})}, {}, {2, 10, qv::kNoValue, qv::kNoValue}},
       "頭部処理"},
  };
  // A refusal has to leave the factor invalid and name the field at fault. Treatment 2 is accepted
  // at the toe in the test above but refused at the head.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const StepValues v = study.Run(c.step);
    EXPECT_FALSE(qv::isvalids(v.fsN));
    EXPECT_NE(v.reason.find(c.part), std::string::npos) << v.reason;
  }
}

TEST_F(EarthworkStepTest, BishopTakesTheCarriedSurfaceOnlyWhileItStaysACircle) {
  SoilSite site({{0, 10}, {20, 10}, {40, 20}, {70, 20}});
  site.SetCircle(30, 32, 26);
  site.kase.m_nCalcType = 4;  // simplified Bishop
  Study study(site);
  struct Case {
    int toe;
    bool computed;
  } cases[] = {{0, true}, {1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toe);
    EarthworkStep step;
    step.bodies = {Fill({{10, 10}, {11, 11}, {22, 11}})};
    // Both rows pass 20°, but treatment 0 extends the circle and still computes. Treatment 1 adds
    // a straight section at that angle, so the surface is no longer a circle and circleOnly turns
    // the step down.
    step.toe = {c.toe, 20, qv::kNoValue, qv::kNoValue};
    step.circleOnly = true;
    EarthworkOutcome out;
    const StepValues v = study.Run(step, &out);
    EXPECT_EQ(qv::isvalids(v.fsN), c.computed) << v.reason;
    if (!c.computed) {
      EXPECT_NE(v.reason.find("簡便ビショップ法"), std::string::npos) << v.reason;
    }
    EXPECT_GT(out.areas.fill, 0);  // the volume stands either way
  }
}

}  // namespace
