// The step runner and the groundwater-level study: limiting cases against
// the case's own calculation, the changed water lines and refused input.

#include <gtest/gtest.h>

#include "lib/engine/calc_driver.h"
#include "lib/engine/site_fixture.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/groundwater/groundwater_study.h"
#include "lib/planning/step_runner.h"

namespace {

using qv::Pt;
using qv::engine::testing::Site;

// The case calculated as the calculation command does it.
StepValues CaseValues(Site& s) {
  CSliceList sl;
  EXPECT_EQ(sl.CheckFsCalculatable(&s.list, &s.kase), 0);
  CCalcDriver d;
  d.SetDataPtr(&s.kase, &s.list);
  StepValues v;
  d.KeisanFsPr(&v.fsN, &v.fsE, &v.prN, &v.prE, s.kase.m_dPlanFsN, s.kase.m_dPlanFsE, &sl);
  return v;
}

StepValues DryValues(Site& s) {
  s.kase.SetInActiveAll(kKindWaterLevel);
  const StepValues v = CaseValues(s);
  s.kase.SetActive(kKindWaterLevel, 0, true);
  return v;
}

void ExpectSame(const StepValues& got, const StepValues& want, const std::string& what) {
  EXPECT_NEAR(got.fsN, want.fsN, 1e-9) << what;
  EXPECT_NEAR(got.fsE, want.fsE, 1e-9) << what;
  EXPECT_NEAR(got.prN, want.prN, 1e-6) << what;
  EXPECT_NEAR(got.prE, want.prE, 1e-6) << what;
}

class GroundWaterStudyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CSliceList::m_bEnRegDist = 1;
    CSliceList::m_regDist = 0.5;
    CCase::SetGanmaW(9.81);
    s.kase.m_dPlanFsN = 1.2;
    s.kase.m_dPlanFsE = 1.0;
    s.kase.m_bQuake = 1;
    s.kase.m_dKh = 0.15;
    data.m_pCase = &s.kase;
  }
  Site s;
  CGroundWaterData data;
};

TEST_F(GroundWaterStudyTest, UnchangedStepIsTheCaseAndARefusedStepKeepsNoValue) {
  for (int type : {0, 2, 4, 5}) {
    s.kase.m_nCalcType = type;
    CStepRunner r;
    ASSERT_TRUE(r.SetCase(&s.list, &s.kase, nullptr)) << type;
    ExpectSame(r.Run(), CaseValues(s), "type " + std::to_string(type));
    const StepValues refused = r.Run([](qv::engine::CaseInput&, std::string* why) {
      *why = "理由";
      return false;
    });
    EXPECT_EQ(refused.fsN, qv::kNoValue);
    EXPECT_EQ(refused.prE, qv::kNoValue);
    EXPECT_EQ(refused.reason, "理由");
  }
  // A slip surface moved off the ground gives no slices: the slicer's reason.
  CStepRunner r;
  ASSERT_TRUE(r.SetCase(&s.list, &s.kase, nullptr));
  const StepValues off = r.Run([](qv::engine::CaseInput& in, std::string*) {
    in.surface = qv::engine::SlipSurface::MakeCircle(30, 132, 26);
    return true;
  });
  EXPECT_EQ(off.fsN, qv::kNoValue);
  EXPECT_FALSE(off.reason.empty());
}

TEST_F(GroundWaterStudyTest, MethodThatRefusesTheCaseIsNamed) {
  s.kase.m_nCalcType = 3;  // R/a needs arc – straight – arc; the case is one arc
  CStepRunner r;
  std::string why;
  EXPECT_FALSE(r.SetCase(&s.list, &s.kase, &why));
  EXPECT_NE(why.find("R/a"), std::string::npos) << why;
  data.m_dLower[0] = 0, data.m_dLower[1] = 1, data.m_dLower[2] = 1;
  EXPECT_FALSE(RunGroundWaterStudy(data, &s.list, &why));
  EXPECT_TRUE(data.m_rows0.empty());
}

TEST_F(GroundWaterStudyTest, LimitingLevelsGiveTheCaseAndTheDryFactors) {
  const StepValues wet = CaseValues(s), dry = DryValues(s);
  ASSERT_GT(dry.fsN, wet.fsN);  // the fixture's water weakens the slope
  struct Case {
    int mode;
    double a, b, c;  // from, to, step
    bool dryLast;    // the last level is below the slip surface everywhere
  };
  // The slip circle's bottom is at y = 6; the water runs 8 to 16.
  for (const Case& k : {Case{0, 0, 0, 1, false}, Case{0, 0, 20, 5, true}, Case{1, 40, 40, 1, false},
                        Case{1, 40, 0, 40, true}}) {
    data.m_nCalcMode = k.mode;
    double* range = k.mode == 0 ? data.m_dLower : data.m_dLevel;
    range[0] = std::min(k.a, k.b), range[1] = std::max(k.a, k.b), range[2] = k.c;
    data.m_dX1 = 0, data.m_dY1 = 0, data.m_dX2 = 70, data.m_dY2 = 0;
    std::string why;
    ASSERT_TRUE(RunGroundWaterStudy(data, &s.list, &why)) << why;
    const auto& rows = data.Rows();
    ASSERT_GE(rows.size(), 1u);
    // Mode 0 counts up from Δh = 0; mode 1 from the lowest level up.
    const CGroundWaterRow& first = *rows.front();
    const CGroundWaterRow& last = *rows.back();
    const CGroundWaterRow& wetRow = k.mode == 0 ? first : last;
    const CGroundWaterRow& dryRow = k.mode == 0 ? last : first;
    const std::string what = "mode " + std::to_string(k.mode) + " to " + std::to_string(k.b);
    ExpectSame({wetRow.m_dFsN, wetRow.m_dFsE, wetRow.m_dPrN, wetRow.m_dPrE, {}}, wet, what);
    if (k.dryLast) ExpectSame({dryRow.m_dFsN, dryRow.m_dFsE, dryRow.m_dPrN, dryRow.m_dPrE, {}}, dry, what);
  }
}

TEST_F(GroundWaterStudyTest, FactorNeverFallsAsTheWaterIsLowered) {
  // One soil throughout, γt = γsat: lowering only takes pore pressure away.
  for (CStratumProp* p : {s.upper, s.lower}) {
    p->SetValue(CStratumProp::kC, 10);
    p->SetValue(CStratumProp::kPhi, 25);
    p->SetValue(CStratumProp::kGammaT, 19);
    p->SetValue(CStratumProp::kGammaSat, 19);
  }
  for (int type : {0, 2, 4, 5}) {
    s.kase.m_nCalcType = type;
    data.m_dLower[0] = 0, data.m_dLower[1] = 12, data.m_dLower[2] = 0.5;
    std::string why;
    ASSERT_TRUE(RunGroundWaterStudy(data, &s.list, &why)) << why;
    ASSERT_EQ(data.m_rows0.size(), 25u);
    // Slices break where the water line crosses the strata, so a level
    // already below the surface may still move the breaks: a rounding of
    // the slicing, far below what the table prints.
    for (std::size_t i = 1; i < data.m_rows0.size(); ++i) {
      EXPECT_GE(data.m_rows0[i]->m_dFsN, data.m_rows0[i - 1]->m_dFsN - 1e-4) << type << " row " << i;
      EXPECT_GE(data.m_rows0[i]->m_dFsE, data.m_rows0[i - 1]->m_dFsE - 1e-4) << type << " row " << i;
    }
    EXPECT_GT(data.m_rows0.back()->m_dFsN, data.m_rows0.front()->m_dFsN) << type;
  }
}

TEST(GroundWaterLines, CapKeepsTheLowerOfTheTwoWithAVertexWhereTheyCross) {
  const std::vector<Pt> water{{0, 8}, {35, 14}, {70, 16}};
  // A level line at 12 crosses the first segment at x = 70/3.
  const std::vector<Pt> capped = CappedWater(water, 0, 12, 0);
  ASSERT_EQ(capped.size(), 4u);
  EXPECT_EQ(capped[0], (Pt{0, 8}));
  EXPECT_NEAR(capped[1].x, 70.0 / 3, 1e-12);
  EXPECT_NEAR(capped[1].y, 12, 1e-12);
  EXPECT_EQ(capped[2], (Pt{35, 12}));
  EXPECT_EQ(capped[3], (Pt{70, 12}));
  EXPECT_EQ(LoweredWater(water, 2)[1], (Pt{35, 12}));

  struct Line {
    int shift;
    double slope;
  };
  // P1 (10, 5), P2 (30, 15), brought to level 9 at P1.x.
  for (const Line& l : {Line{CGroundWaterData::kParallel, 0.5}, Line{CGroundWaterData::kExtend, 0.3}}) {
    double slope = 0;
    ASSERT_TRUE(CapLine({10, 5}, {30, 15}, 9, l.shift, &slope));
    EXPECT_NEAR(slope, l.slope, 1e-12) << l.shift;
  }
  double slope = 0;
  EXPECT_FALSE(CapLine({10, 5}, {10, 15}, 9, CGroundWaterData::kParallel, &slope));
}

TEST_F(GroundWaterStudyTest, BadInputNamesTheFieldAndKeepsTheRows) {
  data.m_rows0.push_back(std::make_unique<CGroundWaterRow>());
  struct Case {
    double from, to, step;
    const char* field;
  };
  for (const Case& k : {Case{qv::kNoValue, 1, 1, "低下量 開始"}, Case{0, qv::kNoValue, 1, "低下量 終了"},
                        Case{2, 1, 1, "低下量 開始"}, Case{0, 1, 0, "低下量 ピッチ"},
                        Case{0, 1, -0.5, "低下量 ピッチ"}, Case{0, 1000, 1, "低下量 ピッチ"}}) {
    data.m_dLower[0] = k.from, data.m_dLower[1] = k.to, data.m_dLower[2] = k.step;
    std::string why;
    EXPECT_FALSE(RunGroundWaterStudy(data, &s.list, &why));
    EXPECT_NE(why.find(k.field), std::string::npos) << why;
    EXPECT_EQ(data.m_rows0.size(), 1u);
  }
  // 1000 steps are allowed; the end is kept up to rounding.
  const double range[3] = {0, 999, 1}, tenths[3] = {0, 1, 0.1};
  const char* const names[3] = {"a", "b", "c"};
  EXPECT_EQ(StudySteps(range, names, nullptr).size(), 1000u);
  EXPECT_EQ(StudySteps(tenths, names, nullptr).size(), 11u);

  data.m_nCalcMode = 1;
  data.m_dLevel[0] = 5, data.m_dLevel[1] = 10, data.m_dLevel[2] = 1;
  data.m_dX1 = 10, data.m_dY1 = 5, data.m_dX2 = 10, data.m_dY2 = 8;
  std::string why;
  EXPECT_FALSE(RunGroundWaterStudy(data, &s.list, &why));
  EXPECT_NE(why.find("P2 の X"), std::string::npos) << why;
  data.m_dY2 = qv::kNoValue;
  EXPECT_FALSE(RunGroundWaterStudy(data, &s.list, &why));
  EXPECT_NE(why.find("P2 の Y"), std::string::npos) << why;
}

}  // namespace
