// The impounded-water water model on the specified slip surface: rising
// rows raise the groundwater to the reservoir, falling rows leave the
// residual head h + r·(H − h); the limiting cases against the engine; what
// the view shows of a level.
#include <gtest/gtest.h>

#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/step_picture.h"
#include "lib/planning/impounded_water/tansui_slip.h"
#include "lib/planning/impounded_water/tansui_water.h"
#include "lib/sitemodel/shape_kinds.h"
#include "reservoir_fixture.h"

namespace {

using qv::kNoValue;

// The sample embankment with a slip surface through its upstream slope
// (toe on the slope at x 24, head on the crest at x 44) and a groundwater
// line at 11 m.
struct SlipReservoir : qv::testing::Reservoir {
  SlipReservoir() {
    auto* face = static_cast<CSpSlideFace*>(list.CreateShape(kKindSlideFace));
    for (auto p : {CDPoint(24, 12.4), CDPoint(28, 9), CDPoint(36, 9.5), CDPoint(44, 22)})
      face->InsertPoint(face->GetSize(), p, 0, 2, 0);
    auto* water = static_cast<CShape*>(list.CreateShape(kKindWaterLevel));
    water->Add(CDPoint(0, 11));
    water->Add(CDPoint(90, 11));
    kase.Init(&list);
    kase.SetActive(kKindTopograph, 0, true);
    kase.SetActive(kKindSlideFace, 0, true);
    kase.SetActive(kKindWaterLevel, 0, true);
    CTansuiData& d = tansui.GetData();
    d.m_pCase = &kase;
    d.m_pList = &list;
  }
  CTansuiData& Data() { return tansui.GetData(); }
  // Fs (normal, seismic) of one row as the calculation gives it.
  std::pair<double, double> Row(double level, double from, double ratioPercent, bool falling) {
    CTansui t;
    t.m_dLevel = level;
    t.m_dLevel2 = falling ? from : level;
    t.m_dRatio = ratioPercent;
    auto& v = Data().GetArray(falling ? 1 : 0);
    Data().GetArrayUp().clear();
    Data().GetArrayDown().clear();
    v.push_back(t);
    std::string m;
    EXPECT_TRUE(RunTansuiSlip(Data(), &list, &m)) << m;
    return {v[0].m_dMinFs, v[0].m_dMinFsE};
  }
  // Fs of the case by a plain method with its own water level.
  double Plain(int calcType) {
    CCase work(kase);
    work.m_nCalcType = calcType;
    work.m_bQuake = 0;
    CSliceList slices;
    slices.SetSliceArray(&list, &work);
    CCalcDriver driver;
    driver.CreateCalc(&work);
    driver.SetDataPtr(&work, &list);
    double n = kNoValue, e = kNoValue;
    driver.KeisanFs(&n, &e, &slices);
    return n;
  }
};

TEST(TansuiWater, RisingRaisesTheGroundwaterAndFallingLeavesTheResidualHead) {
  CSpTopograph terrain;
  for (auto p : {CDPoint(0, 10), CDPoint(20, 10), CDPoint(40, 22), CDPoint(60, 22)}) terrain.Add(p);
  CSpWaterLevel gw;
  gw.Add(CDPoint(0, 8));
  gw.Add(CDPoint(60, 18));
  struct Case {
    const char* what;
    double x, rising, fallingHalf;  // water at x: rising to 14; falling 20 → 12 with r 0.5 (R 16)
  };
  const Case cases[] = {
      {"in the reservoir", 10, 14, 12},
      {"slope above R: residual head", 35, 14, 16},
      {"groundwater above the level", 54, 17, 17},
  };
  auto up = qv::tansui::RisingWater(&terrain, &gw, 14);
  auto down = qv::tansui::FallingWater(&terrain, &gw, 20, 12, 0.5);
  ASSERT_TRUE(up && down);
  for (const Case& c : cases) {
    auto at = [&](const CShape& s) {
      const auto& p = s.Points();
      for (std::size_t i = 0; i + 1 < p.size(); ++i)
        if (c.x >= p[i].x && c.x <= p[i + 1].x)
          return p[i].y + (c.x - p[i].x) / (p[i + 1].x - p[i].x) * (p[i + 1].y - p[i].y);
      return kNoValue;
    };
    EXPECT_NEAR(at(*up), c.rising, 1e-9) << c.what;
    EXPECT_NEAR(at(*down), c.fallingHalf, 1e-9) << c.what;
  }
  // Ratio 0 leaves the water of the rising reservoir at that level, vertex
  // for vertex (equal slices).
  auto rise12 = qv::tansui::RisingWater(&terrain, &gw, 12);
  auto fall0 = qv::tansui::FallingWater(&terrain, &gw, 20, 12, 0.0);
  ASSERT_EQ(rise12->Points().size(), fall0->Points().size());
  for (std::size_t i = 0; i < fall0->Points().size(); ++i) {
    EXPECT_NEAR(rise12->Points()[i].x, fall0->Points()[i].x, 1e-12);
    EXPECT_NEAR(rise12->Points()[i].y, fall0->Points()[i].y, 1e-12);
  }
}

TEST(TansuiSlip, ReservoirBelowTheMassGivesTheCaseWithoutIt) {
  SlipReservoir r;
  // Fellenius and modified Fellenius bases (method codes 0 and 2).
  for (auto [method, plain] : {std::pair{0, 0}, std::pair{2, 2}}) {
    r.Data().m_nMethod = method;
    const double without = r.Plain(plain);
    ASSERT_TRUE(isvalids(without));
    EXPECT_NEAR(r.Row(5.0, 0, 0, false).first, without, 1e-9) << method;
    EXPECT_NEAR(r.Row(4.0, 6.0, 100, true).first, without, 1e-9) << method;
  }
}

TEST(TansuiSlip, DrawdownRatioZeroEqualsRisingAndRatioOneIsNeverSafer) {
  SlipReservoir r;
  for (int method : {0, 1, 2, 4}) {
    r.Data().m_nMethod = method;
    for (double h : {12.0, 15.0, 18.0}) {
      const auto rising = r.Row(h, 0, 0, false);
      const auto ratio0 = r.Row(h, 21.0, 0, true);
      const auto ratio1 = r.Row(h, 21.0, 100, true);
      ASSERT_TRUE(isvalids(rising.first)) << method << " " << h;
      EXPECT_NEAR(ratio0.first, rising.first, 1e-9) << method << " " << h;
      EXPECT_NEAR(ratio0.second, rising.second, 1e-9) << method << " " << h;
      // γt = γsat in the fill: the higher water only adds pore pressure.
      EXPECT_LE(ratio1.first, rising.first + 1e-12) << method << " " << h;
      EXPECT_LE(ratio1.second, rising.second + 1e-12) << method << " " << h;
    }
  }
}

TEST(TansuiSlip, LevelRecordsMakeTheRowsOrFailNamingTheField) {
  CTansuiData d;
  auto& L = d.m_levels;
  d.m_dRatio[0] = 0.5;
  L[0] = {20, kNoValue, 2, 0.8, 1, 0, 0};
  L[1] = {16, kNoValue, kNoValue, kNoValue, 1, 1, 1};
  L[4] = {12, 18, kNoValue, kNoValue, 0, 1, 0};
  std::string m;
  ASSERT_TRUE(d.MakeLevelRows(&m)) << m;
  // Rising 16, 18 (between, step 2), 20; falling 18 and 16 from 20 with the
  // highest level's ratio, 12 from 18 with the common ratio.
  std::vector<double> up, down, from, ratio;
  for (const CTansui& t : d.GetArrayUp()) up.push_back(t.m_dLevel);
  for (const CTansui& t : d.GetArrayDown())
    down.push_back(t.m_dLevel), from.push_back(t.m_dLevel2), ratio.push_back(t.m_dRatio);
  EXPECT_EQ(up, (std::vector<double>{16, 18, 20}));
  EXPECT_EQ(down, (std::vector<double>{18, 16, 12}));
  EXPECT_EQ(from, (std::vector<double>{20, 20, 18}));
  EXPECT_EQ(ratio, (std::vector<double>{80, 80, 50}));

  struct Bad {
    const char* what;
    std::function<void(CTansuiData&)> spoil;
    const char* names;
  };
  const Bad bad[] = {
      {"no highest level", [](CTansuiData& x) { x.m_levels[0].elevation = kNoValue; }, "最高水位"},
      {"A above the highest", [](CTansuiData& x) { x.m_levels[1].elevation = 25; }, "A水位"},
      {"falling start below the level", [](CTansuiData& x) { x.m_levels[4].from = 10; }, "最低水位"},
      {"tiny step", [](CTansuiData& x) { x.m_levels[0].step = 0.01; }, "最高水位"},
      {"ratio above 1", [](CTansuiData& x) { x.m_dRatio[0] = 1.5; }, "残留率"},
  };
  for (const Bad& b : bad) {
    CTansuiData x = d;
    b.spoil(x);
    std::string msg;
    EXPECT_FALSE(x.MakeLevelRows(&msg)) << b.what;
    EXPECT_NE(msg.find(b.names), std::string::npos) << b.what << ": " << msg;
    EXPECT_EQ(x.GetArrayUpNum(), 3) << b.what;  // the rows stay as they were
  }
}

// The view's picture of a level: the reservoir's surface at the level
// wherever the ground lies lower (the water model raises both sides of the
// embankment), the water in the slope as the level's model makes it, and
// the specified slip surface.
TEST(TansuiSlip, PictureOfALevelShowsTheReservoirAndItsWater) {
  SlipReservoir r;
  CTansuiData& d = r.Data();
  for (bool falling : {false, true}) {
    SCOPED_TRACE(falling);
    const CTansui& level = d.GetArray(falling ? 1 : 0)[1];  // 19 rising; 20 → 12 falling
    qv::StepPicture pic;
    std::string m;
    ASSERT_TRUE(TansuiRowPicture(d, falling, 1, &r.list, &pic, &m)) << m;
    // Either side of the embankment (ground 10, slopes 12 up over 20).
    ASSERT_EQ(pic.reservoir.size(), 2u);
    const double run = (level.m_dLevel - 10) * 20 / 12;
    EXPECT_NEAR(pic.reservoir[0].front().x, 0, 1e-9);
    EXPECT_NEAR(pic.reservoir[0].back().x, 20 + run, 1e-6);
    EXPECT_NEAR(pic.reservoir[1].front().x, 68 - run, 1e-6);
    EXPECT_NEAR(pic.reservoir[1].back().x, 90, 1e-9);
    for (const auto& res : pic.reservoir)
      for (const auto& p : res) EXPECT_EQ(p.y, level.m_dLevel);
    CCase work(r.kase);
    d.ApplyLevel(level, falling, &work);
    const auto water = d.LevelWater(level, falling, work, &r.list);
    ASSERT_TRUE(water);
    ASSERT_EQ(pic.water.size(), water->Points().size());
    for (std::size_t i = 0; i < pic.water.size(); ++i) EXPECT_EQ(pic.water[i].y, water->Points()[i].y);
    ASSERT_EQ(pic.slip.size(), 1u);
    EXPECT_NEAR(pic.slip[0].front().x, 24, 1e-9);
    EXPECT_NEAR(pic.slip[0].back().y, 22, 1e-9);
  }
  qv::StepPicture pic;
  std::string m;
  EXPECT_FALSE(TansuiRowPicture(d, true, 2, &r.list, &pic, &m));
}

}  // namespace
