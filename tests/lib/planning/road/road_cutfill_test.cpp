// The road cut-and-fill study on a case: volumes on flat ground equal the
// hand trapezoids, a road on the ground changes nothing, the rows follow
// the range of the varied value, and refused input names its field.
#include <gtest/gtest.h>

#include <functional>

#include "lib/planning/road/road_cutfill.h"
#include "lib/planning/step_runner.h"
#include "lib/planning/earthwork/soil_site.h"

namespace qv {
namespace {

using earthwork::testing::SoilSite;

void SetSlope(CKiriMoriData& d, int group, int side, CKiriMoriSlope s) {
  d.m_slopes[CKiriMoriData::SlopeIndex(group, side, 0)] = s;
}

// A road 3 m either side of its centre, 1:1.5 fill and 1:1 cut slopes.
void PlainRoad(CKiriMoriData& d, CCase* kase) {
  d.m_pCase = kase;
  for (int side = 0; side < 2; ++side) {
    SetSlope(d, 0, side, {1, 10, 0, 0, 1, 0});
    SetSlope(d, 1, side, {1.5, 10, 0, 0, 1, 0});
    for (auto& c : d.m_centre) c.m_dLength[side] = 3, c.m_dRatio[side] = 0;
  }
  d.m_dFillGammaT = 19, d.m_dFillC = 5, d.m_dFillPhi = 30;
}

// Flat ground at 10 from 0 to 100; the slip surface under x 60-90.
struct FlatSite : SoilSite {
  FlatSite() : SoilSite({{0, 10}, {100, 10}}) { SetPolyline({{60, 10}, {65, 6}, {85, 6}, {90, 10}}); }
};

TEST(RoadStudy, FlatGroundVolumesAreTheHandTrapezoids) {
  struct Case {
    const char* name;
    double y;          // the centre elevation (ground at 10)
    double crossFall;  // both sides
    bool benched;      // cut faces 2 m at 1:1 with 1 m berms
    double cut, fill;  // m³ per metre
  };
  const Case cases[] = {
      {"fill 2 m", 12, 0, false, 0, (6 + 12) / 2.0 * 2},
      // formation 6 × 2 less the fall, two 1:1.5 triangles of 1.94
      {"fill 2 m with cross-fall", 12, 0.02, false, 0, 12 - 0.02 * 9 + 1.5 * 1.94 * 1.94},
      {"cut 2 m", 8, 0, false, (6 + 10) / 2.0 * 2, 0},
      // per side: 5×3 + (5+3)/2×2 + 3 + (3+1)/2×2 + 1 + 1/2
      {"benched cut 5 m", 5, 0, true, 2 * 31.5, 0},
      {"on the ground", 10, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlatSite site;
    CKiriMoriData d;
    PlainRoad(d, &site.kase);
    if (c.benched)
      for (int side = 0; side < 2; ++side) SetSlope(d, 0, side, {1, 2, 1, 0, 3, 0});
    d.m_nMethod = 1;
    CKiriMoriCentre& m = d.m_centre[1];
    m.m_dRatio[0] = m.m_dRatio[1] = c.crossFall;
    m.m_dFixed = 30;
    m.m_dRange[0] = m.m_dRange[1] = c.y, m.m_dRange[2] = 1;
    std::string why;
    ASSERT_TRUE(RunRoadStudy(d, &site.list, &why)) << why;
    ASSERT_EQ(d.m_rows[1].size(), 1u);
    const CKiriMoriRow& r = *d.m_rows[1][0];
    EXPECT_NEAR(r.m_dCut, c.cut, 1e-9);
    EXPECT_NEAR(r.m_dFill, c.fill, 1e-9);
    EXPECT_EQ(r.m_dCentreX, 30);
    EXPECT_EQ(r.m_dCentreY, c.y);
    // Away from the slip surface the road leaves the factors as they were.
    CStepRunner runner;
    ASSERT_TRUE(runner.SetCase(&site.list, &site.kase, &why)) << why;
    const StepValues plain = runner.Run();
    EXPECT_NEAR(r.m_dFsN, plain.fsN, 1e-9) << r.m_strReason;
    EXPECT_NEAR(r.m_dFsE, plain.fsE, 1e-9);
  }
}

TEST(RoadStudy, RoadOnTheGroundOverTheMassKeepsTheOriginalFactors) {
  // The flat top of the slope (20 to 40 at 20) with the head of the slip
  // surface at x 30: a level formation at 20 lies on the ground.
  SoilSite site(earthwork::testing::kSlope);
  site.SetPolyline(earthwork::testing::kSlip);
  CKiriMoriData d;
  PlainRoad(d, &site.kase);
  d.m_nMethod = 0;
  CKiriMoriCentre& m = d.m_centre[0];
  m.m_dFixed = 20;
  m.m_dRange[0] = 26, m.m_dRange[1] = 34.5, m.m_dRange[2] = 2;  // 26, 28, ..., 34
  std::string why;
  ASSERT_TRUE(RunRoadStudy(d, &site.list, &why)) << why;
  CStepRunner runner;
  ASSERT_TRUE(runner.SetCase(&site.list, &site.kase, &why)) << why;
  const StepValues plain = runner.Run();
  ASSERT_TRUE(isvalids(plain.fsN)) << plain.reason;
  const auto& rows = d.m_rows[0];
  ASSERT_EQ(rows.size(), 5u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const CKiriMoriRow& r = *rows[i];
    EXPECT_EQ(r.m_dCentreX, 26 + 2.0 * i);
    EXPECT_EQ(r.m_dCut, 0);
    EXPECT_EQ(r.m_dFill, 0);
    EXPECT_EQ(r.m_dFsN, plain.fsN);
    EXPECT_EQ(r.m_dFsE, plain.fsE);
    EXPECT_EQ(r.m_dX1, r.m_dCentreX - 3);
    EXPECT_EQ(r.m_dX2, r.m_dCentreX + 3);
  }
  // A road 2 m down over the head unloads the mass; 2 m up loads it.
  m.m_dRange[0] = m.m_dRange[1] = 30;
  double fs[2];
  for (int k = 0; k < 2; ++k) {
    m.m_dFixed = k == 0 ? 18 : 22;
    ASSERT_TRUE(RunRoadStudy(d, &site.list, &why)) << why;
    const CKiriMoriRow& r = *d.m_rows[0].at(0);
    EXPECT_TRUE(r.m_strReason.empty()) << r.m_strReason;
    EXPECT_GT(k == 0 ? r.m_dCut : r.m_dFill, 0);
    fs[k] = r.m_dFsN;
  }
  EXPECT_GT(fs[0], plain.fsN);
  EXPECT_LT(fs[1], plain.fsN);
}

TEST(RoadStudy, RefusedInputNamesTheField) {
  struct Case {
    const char* name;
    std::function<void(CKiriMoriData&)> change;
    const char* expect;
  };
  const Case cases[] = {
      {"no step", [](CKiriMoriData& d) { d.m_centre[1].m_dRange[2] = kNoValue; },
       "“センター標高 ピッチ” が入力されていません。"},
      {"no fixed position", [](CKiriMoriData& d) { d.m_centre[1].m_dFixed = kNoValue; },
       "“センター位置” が入力されていません。"},
      {"no half-width", [](CKiriMoriData& d) { d.m_centre[1].m_dLength[1] = kNoValue; },
       "“右側 路面 水平距離” が入力されていません。"},
      {"fill without γt", [](CKiriMoriData& d) { d.m_dFillGammaT = kNoValue; }, "γt"},
      {"too many tiers",
       [](CKiriMoriData& d) { d.m_slopes[4] = {1, 1, 0, 0, 60, 0}, d.m_slopes[5] = {1, 1, 0, 0, 60, 0}; },
       "“右側 切土法面” の段数の合計が 100 を超えます"},
      {"a toe angle missing", [](CKiriMoriData& d) { d.m_nToe = 1; }, "角度"},
      {"a method unknown", [](CKiriMoriData& d) { d.m_nMethod = 2; }, "計算方法を選んでください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlatSite site;
    CKiriMoriData d;
    PlainRoad(d, &site.kase);
    d.m_nMethod = 1;
    d.m_centre[1].m_dFixed = 30;
    d.m_centre[1].m_dRange[0] = 11, d.m_centre[1].m_dRange[1] = 12, d.m_centre[1].m_dRange[2] = 1;
    c.change(d);
    std::string why;
    EXPECT_FALSE(RunRoadStudy(d, &site.list, &why));
    EXPECT_NE(why.find(c.expect), std::string::npos) << why;
    EXPECT_TRUE(d.m_rows[1].empty());
  }
  // A position whose slopes run off the terrain is a row with its reason.
  FlatSite site;
  CKiriMoriData d;
  PlainRoad(d, &site.kase);
  d.m_centre[0].m_dFixed = 14;
  d.m_centre[0].m_dRange[0] = 5, d.m_centre[0].m_dRange[1] = 50, d.m_centre[0].m_dRange[2] = 45;
  std::string why;
  ASSERT_TRUE(RunRoadStudy(d, &site.list, &why)) << why;
  ASSERT_EQ(d.m_rows[0].size(), 2u);
  EXPECT_EQ(d.m_rows[0][0]->m_dFsN, kNoValue);
  EXPECT_NE(d.m_rows[0][0]->m_strReason.find("左側 盛土法面"), std::string::npos)
      << d.m_rows[0][0]->m_strReason;
  EXPECT_TRUE(isvalids(d.m_rows[0][1]->m_dFsN)) << d.m_rows[0][1]->m_strReason;
}

}  // namespace
}  // namespace qv
