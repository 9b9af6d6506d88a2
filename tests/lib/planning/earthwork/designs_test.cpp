// The soil-removal and counterweight-fill studies: their ranges, the shapes
// they lay and report, Fs against the neutral-line rule, refused input, and
// their records (read back, truncated, mutated, through the section).

#include <gtest/gtest.h>

#include <cstdint>

#include "lib/base/archive.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/earthwork/earthwork_designs.h"
#include "lib/planning/earthwork/earthwork_step.h"
#include "lib/planning/earthwork/soil_site.h"
#include "lib/planning/taisaku_records.h"
#include "lib/planning/study_forms.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/taisaku_section_io.h"
#include "lib/planning/earthwork/earthwork_state.h"

namespace {

using qv::earthwork::testing::kSlip;
using qv::earthwork::testing::kSlope;
using qv::earthwork::testing::SoilSite;

class EarthworkDesignsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CSliceList::m_bEnRegDist = 0;
    CCase::SetGanmaW(9.81);
    site.SetPolyline(kSlip);
  }
  void TearDown() override {
    CSliceList::m_bEnRegDist = savedOn;
    CSliceList::m_regDist = savedWidth;
  }
  const int savedOn = CSliceList::m_bEnRegDist;
  const double savedWidth = CSliceList::m_regDist;
  SoilSite site{kSlope};
};

void SetParam(CBenchParam& p, double start, double end, double step, double n, double h, double level,
              double width, double px = qv::kNoValue, double py = qv::kNoValue) {
  p.m_dStart = start, p.m_dEnd = end, p.m_dStep = step;
  p.m_dN = n, p.m_dHeight = h, p.m_dLevel = level, p.m_dWidth = width;
  p.m_dBermLength = 0, p.m_dBermRatio = 0;
  p.m_dPointX = px, p.m_dPointY = py;
}

TEST_F(EarthworkDesignsTest, SoilRemovalRowsFollowTheRangeAndRaiseFs) {
  struct Case {
    const char* name;
    int method, select;
    double start, end, step;
    std::vector<double> varied;  // the values the rows used
    bool shoulderMoves;
    int sense;  // +1: each row cuts more, −1: less (0: not monotonic)
  } cases[] = {
      // Base height 17, 17.75, 18.5 (19.25 > 19 stops): shallower cuts over
      // the steep head.
      {"base height", 0, 0, 17, 19, 0.75, {17, 17.75, 18.5}, false, -1},
      // Base width 2, 4, 6 at 17: the outer end on the slope (x = 17), the
      // shoulder found further up the slope as the base widens.
      {"base width", 1, 0, 2, 6, 2, {2, 4, 6}, true, 1},
      {"slope height", 2, 0, 1, 3, 1, {1, 2, 3}, false, 0},
      // Flatter faces from the same base reach the top further back.
      {"slope gradient", 3, 1, 0.5, 1.5, 0.5, {0.5, 1.0, 1.5}, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CHaidoData d;
    d.m_pCase = &site.kase;
    d.m_nMethod = c.method;
    CBenchParam& p = d.m_param[c.method];
    SetParam(p, c.start, c.end, c.step, 1.0, 2.0, 17, 3, 34, 20);
    p.m_nSelect = c.select;
    std::string why;
    ASSERT_TRUE(RunHaidoStudy(d, &site.list, &why)) << why;
    EXPECT_EQ(d.m_strCaseName, "盛土");
    ASSERT_EQ(p.m_rows.size(), c.varied.size());
    double lastFs = 0, lastVolume = 0;
    for (std::size_t i = 0; i < p.m_rows.size(); ++i) {
      const CBenchRow& r = *p.m_rows[i];
      ASSERT_TRUE(r.m_strReason.empty()) << i << ": " << r.m_strReason;
      const double used[4] = {r.m_dLevel, r.m_dWidth, r.m_dHeight, r.m_dN};
      EXPECT_DOUBLE_EQ(used[c.method], c.varied[i]);
      if (!c.shoulderMoves) {
        EXPECT_DOUBLE_EQ(r.m_dPointX, 34);
        EXPECT_DOUBLE_EQ(r.m_dPointY, 20);
      } else {
        EXPECT_NEAR(r.m_dPointY, 20, 1e-9);  // found on the flat top
      }
      EXPECT_GT(r.m_dVolume, 0);
      if (i > 0 && c.sense != 0) {
        EXPECT_GT(c.sense * (r.m_dFsN - lastFs), 0);
        EXPECT_GT(c.sense * (r.m_dVolume - lastVolume), 0);
      }
      lastFs = r.m_dFsN, lastVolume = r.m_dVolume;
    }
  }
}

TEST_F(EarthworkDesignsTest, ShoulderOfTheFoundBaseIsWhereTheFaceMeetsTheGround) {
  CHaidoData d;
  d.m_pCase = &site.kase;
  d.m_nMethod = 1;
  SetParam(d.m_param[1], 4, 4, 1, 1.0, 5.0, 17, 0);
  std::string why;
  ASSERT_TRUE(RunHaidoStudy(d, &site.list, &why)) << why;
  const CBenchRow& r = *d.m_param[1].m_rows.at(0);
  // Outer end (17, 17) on the 1:1 slope, base to x = 21, face 1:1 up to the
  // top at 20: the shoulder is (24, 20); the cut is the slope's triangle
  // over 17..20 (4.5), 3 m over 20..21 and the face's triangle (4.5).
  EXPECT_NEAR(r.m_dPointX, 24, 1e-9);
  EXPECT_NEAR(r.m_dPointY, 20, 1e-9);
  EXPECT_NEAR(r.m_dVolume, 12, 1e-9);
}

TEST_F(EarthworkDesignsTest, CounterweightFillRisesWithTheCrownAndReportsItsToe) {
  CMoridoData d;
  d.m_pCase = &site.kase;
  d.m_strName = "盛土材";
  d.m_dGammaT = 19, d.m_dPhi = 30, d.m_dC = 0;
  for (int select : {0, 1}) {
    SCOPED_TRACE(select);
    d.m_nMethod = 0;
    CBenchParam& p = d.m_param[0];
    SetParam(p, 10.5, 12, 0.5, 1.5, 1.0, 0, 6, 0.5, 10);
    p.m_nSelect = select;
    std::string why;
    ASSERT_TRUE(RunMoridoStudy(d, &site.list, &why)) << why;
    ASSERT_EQ(p.m_rows.size(), 4u);
    double lastFs = 0, lastVolume = 0;
    for (const auto& r : p.m_rows) {
      ASSERT_TRUE(r->m_strReason.empty()) << r->m_strReason;
      EXPECT_GT(r->m_dFsN, lastFs);
      EXPECT_GT(r->m_dVolume, lastVolume);
      EXPECT_NEAR(r->m_dPointY, 10, 1e-9);  // the toe is on the flat ground
      if (select == 0) {
        EXPECT_DOUBLE_EQ(r->m_dPointX, 0.5);
      }
      lastFs = r->m_dFsN, lastVolume = r->m_dVolume;
    }
  }
  // Crown 1 m high from the toe at 0.5 by 1:1.5, 6 wide: (6 + 7.5)/2 · 1.
  SetParam(d.m_param[0], 11, 11, 1, 1.5, 1.0, 0, 6, 0.5, 10);
  d.m_param[0].m_nSelect = 0;
  std::string why;
  ASSERT_TRUE(RunMoridoStudy(d, &site.list, &why)) << why;
  EXPECT_NEAR(d.m_param[0].m_rows.at(0)->m_dVolume, 6.75, 1e-9);
}

TEST_F(EarthworkDesignsTest, RefusedInputNamesTheField) {
  struct Case {
    const char* name;
    bool fill;
    std::function<void(CBenchParam&, CMoridoData&)> change;
    const char* part;
  } cases[] = {
      {"range missing", false, [](CBenchParam& p, CMoridoData&) { p.m_dEnd = qv::kNoValue; }, "基面高 終了"},
      {"fixed height missing", false, [](CBenchParam& p, CMoridoData&) { p.m_dHeight = qv::kNoValue; },
       "“法高”"},
      {"shoulder missing", false, [](CBenchParam& p, CMoridoData&) { p.m_dPointX = qv::kNoValue; }, "法肩 X"},
      {"fill without γt", true, [](CBenchParam&, CMoridoData& d) { d.m_dGammaT = qv::kNoValue; },
       "湿潤重量 γt"},
      {"toe angle missing", true, [](CBenchParam&, CMoridoData& d) { d.m_nToe = 1; }, "末端角度"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CMoridoData m;
    m.m_pCase = &site.kase;
    m.m_dGammaT = 19;
    CHaidoData h;
    h.m_pCase = &site.kase;
    CBenchParam& p = c.fill ? m.m_param[0] : h.m_param[0];
    SetParam(p, 17, 19, 1, 1, 2, 0, 3, 34, 20);
    c.change(p, m);
    std::string why;
    EXPECT_FALSE(c.fill ? RunMoridoStudy(m, &site.list, &why) : RunHaidoStudy(h, &site.list, &why));
    EXPECT_NE(why.find(c.part), std::string::npos) << why;
  }
  // A shape the range cannot make is a row with its reason, not a refusal.
  CHaidoData h;
  h.m_pCase = &site.kase;
  SetParam(h.m_param[0], 19, 21, 2, 1, 2, 0, 3, 34, 20);
  std::string why;
  ASSERT_TRUE(RunHaidoStudy(h, &site.list, &why)) << why;
  ASSERT_EQ(h.m_param[0].m_rows.size(), 2u);
  EXPECT_TRUE(h.m_param[0].m_rows[0]->m_strReason.empty());
  EXPECT_NE(h.m_param[0].m_rows[1]->m_strReason.find("基面高"), std::string::npos);
  EXPECT_FALSE(qv::isvalids(h.m_param[0].m_rows[1]->m_dFsN));
}

template <class Record>
void CheckRecordBytes(const Record& rec) {
  const auto bytes = rec.ToBytes();
  Record back;
  back.FromBytes(bytes);
  EXPECT_EQ(back.ToBytes(), bytes);
  EXPECT_EQ(back.m_pCase, nullptr);
  for (std::size_t n = 0; n < bytes.size(); n += 5) {
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_THROW(back.FromBytes(cut), std::exception) << n;
    EXPECT_EQ(back.ToBytes(), bytes);
  }
  std::uint32_t seed = 777;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int trial = 0; trial < 400; ++trial) {
    std::vector<std::uint8_t> m = bytes;
    for (int k = 0; k < 1 + trial % 4; ++k) m[next() % m.size()] = static_cast<std::uint8_t>(next() >> 24);
    Record r;
    try {
      r.FromBytes(m);
    } catch (const std::exception&) {
      EXPECT_TRUE(r.m_strCaseName.empty());
      continue;
    }
    Record again;
    again.FromBytes(r.ToBytes());
    EXPECT_EQ(again.ToBytes(), r.ToBytes());
  }
}

TEST_F(EarthworkDesignsTest, RecordsReadBackAndDamagedBytesAreRefused) {
  CHaidoData h;
  h.m_pCase = &site.kase;
  h.m_nMethod = 2;
  SetParam(h.m_param[2], 1, 3, 1, 1, 0, 17, 3, 34, 20);
  std::string why;
  ASSERT_TRUE(RunHaidoStudy(h, &site.list, &why)) << why;
  h.m_param[2].m_rows.push_back(nullptr);
  CheckRecordBytes(h);
  CMoridoData m;
  m.m_pCase = &site.kase;
  m.m_strName = "盛土材";
  m.m_strSoilName = "礫質土";
  m.m_dGammaT = 19, m.m_dGammaSat = 20, m.m_dPhi = 30, m.m_dC = 1;
  m.m_nToe = 3, m.m_dToeAngle = 5, m.m_dToePhi = 25;
  SetParam(m.m_param[0], 10.5, 11.5, 0.5, 1.5, 1, 0, 6, 0.5, 10);
  ASSERT_TRUE(RunMoridoStudy(m, &site.list, &why)) << why;
  CheckRecordBytes(m);

  // Through the countermeasure section, case rebound by name.
  CTaisakukou t;
  Earthwork(t).m_haido = std::move(h);
  Earthwork(t).m_morido = std::move(m);
  CTaisakukou u;
  ASSERT_EQ(qv::Load(u, qv::Save(t)), "");
  u.RebindCases([&](const std::string& name) { return name == "盛土" ? &site.kase : nullptr; });
  EXPECT_EQ(Earthwork(u).m_haido.ToBytes(), Earthwork(t).m_haido.ToBytes());
  EXPECT_EQ(Earthwork(u).m_morido.ToBytes(), Earthwork(t).m_morido.ToBytes());
  EXPECT_EQ(Earthwork(u).m_morido.m_pCase, &site.kase);
  double c = 0, phi = 0;
  EXPECT_EQ(Earthwork(u).m_morido.GetMattanKyoudo(c, phi), 1);
  EXPECT_EQ(phi, 25);
  EXPECT_FALSE(qv::isvalids(c));
  EXPECT_EQ(Earthwork(u).m_morido.GetToubuKyoudo(c, phi), 0);
}

}  // namespace

namespace {

// The dialogs' forms: the fields follow the method (the varied dimension
// greyed), a stratum chosen as fill material copies its values, and
// Calculate fills the grid.
// A form's field by its label.
qv::StudyField& Field(qv::StudyForm& f, const std::string& label) {
  for (auto& x : f.Fields())
    if (x.label == label) return x;
  ADD_FAILURE() << "no field " << label;
  return f.Fields().front();
}

TEST_F(EarthworkDesignsTest, FormsFollowTheMethodAndCalculate) {
  CTaisakukou t;
  t.m_pCase = &site.kase;
  auto cut = qv::MakeStudyForm(CTaisakukou::kSoilRemoval, t, &site.list);
  ASSERT_TRUE(cut);
  Field(*cut, "計算方法").set(1);
  EXPECT_FALSE(Field(*cut, "基面幅").enabled());
  EXPECT_FALSE(Field(*cut, "法肩 X").enabled());  // method 1 finds the shoulder
  EXPECT_FALSE(Field(*cut, "基面外端").enabled());
  for (auto [label, v] : std::vector<std::pair<const char*, double>>{{"基面高", 17},
                                                                     {"法高", 2},
                                                                     {"法勾配 1:n", 1},
                                                                     {"小段幅", 0},
                                                                     {"小段勾配", 0},
                                                                     {"開始", 2},
                                                                     {"終了", 4},
                                                                     {"ピッチ", 1}})
    Field(*cut, label).set(v);
  std::string why;
  ASSERT_TRUE(cut->Calculate(&why)) << why;
  const auto rows = cut->Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][1], "2.000");
  EXPECT_EQ(cut->Columns()[1], "基面幅");
  Field(*cut, "計算方法").set(0);
  EXPECT_TRUE(Field(*cut, "法肩 X").enabled());
  EXPECT_TRUE(cut->Rows().empty());  // method 0 has no rows yet

  auto fill = qv::MakeStudyForm(CTaisakukou::kCounterweightFill, t, &site.list);
  ASSERT_TRUE(fill);
  Field(*fill, "盛土材").set(1);  // the site's one stratum
  EXPECT_EQ(Earthwork(t).m_morido.m_strName, "砂質土");
  EXPECT_EQ(Field(*fill, "湿潤重量 γt").get(), 20);
  EXPECT_FALSE(Field(*fill, "末端角度").enabled());
  Field(*fill, "末端処理").set(3);
  EXPECT_TRUE(Field(*fill, "末端角度").enabled());
}

}  // namespace

namespace {

// "地表との交点": a range that starts with the level on the ground where
// the search starts (the toe for a fill, the head for a cut) gives, as its
// first row, the body of zero height or depth: the case's own Fs and
// volume 0, as the earthwork core gives for such a body.
TEST_F(EarthworkDesignsTest, FoundEndRangesStartWithTheZeroBodyAtTheCasesOwnFs) {
  CStepRunner runner;
  std::string why;
  ASSERT_TRUE(runner.SetCase(&site.list, &site.kase, &why)) << why;
  const double own = runner.Run().fsN;
  ASSERT_TRUE(qv::isvalids(own));
  CTaisakukou t;
  t.m_pCase = &site.kase;
  struct Case {
    int mode;
    const char* end;  // the end-point field
    double start;     // the toe's (10) or the head's (20) elevation, or a millimetre off it
  } cases[] = {{CTaisakukou::kCounterweightFill, "天端内端", 10},
               {CTaisakukou::kCounterweightFill, "天端内端", 10.0005},
               {CTaisakukou::kSoilRemoval, "基面外端", 20},
               {CTaisakukou::kSoilRemoval, "基面外端", 19.9995}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " from " + std::to_string(c.start));
    const bool cut = c.mode == CTaisakukou::kSoilRemoval;  // its range ends with the zero depth
    auto form = qv::MakeStudyForm(c.mode, t, &site.list);
    ASSERT_TRUE(form);
    Field(*form, "計算方法").set(0);
    Field(*form, c.end).set(1);  // 地表との交点
    for (auto [label, v] : std::vector<std::pair<const char*, double>>{{cut ? "基面幅" : "天端幅", 3},
                                                                       {"法高", 1},
                                                                       {"法勾配 1:n", 1.5},
                                                                       {"小段幅", 0},
                                                                       {"小段勾配", 0},
                                                                       {"開始", cut ? c.start - 1 : c.start},
                                                                       {"終了", cut ? c.start : c.start + 1},
                                                                       {"ピッチ", 0.5}})
      Field(*form, label).set(v);
    if (c.mode == CTaisakukou::kCounterweightFill) Field(*form, "盛土材").set(1);
    ASSERT_TRUE(form->Calculate(&why)) << why;
    const CBenchParam& p = cut ? Earthwork(t).m_haido.m_param[0] : Earthwork(t).m_morido.m_param[0];
    ASSERT_EQ(p.m_rows.size(), 3u);
    const CBenchRow& zero = *p.m_rows[cut ? 2 : 0];
    EXPECT_EQ(zero.m_strReason, "");
    EXPECT_NEAR(zero.m_dFsN, own, 1e-9);
    EXPECT_NEAR(zero.m_dVolume, 0, 1e-6);
    // The next rows place a body of their own.
    EXPECT_GT(p.m_rows[1]->m_dVolume, 0.1);
    EXPECT_GT(p.m_rows[1]->m_dFsN, own);
  }
}

}  // namespace
