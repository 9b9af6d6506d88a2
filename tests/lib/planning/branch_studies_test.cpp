// The uplift study and the two pile-range studies: the branched slip surface
// against a hand calculation and the case's own factors, the pile range of
// an effective-resistance profile, refused input and the records' bytes.

#include <gtest/gtest.h>

#include <cmath>

#include "lib/engine/calc_driver.h"
#include "lib/engine/site_fixture.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/branch_surface.h"
#include "lib/planning/piles/pile_study.h"
#include "lib/planning/taisaku_records.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/uplift/uplift_study.h"
#include "lib/base/archive.h"
#include "lib/planning/piles/piles_state.h"
#include "lib/planning/uplift/uplift_state.h"

namespace {

using qv::Pt;
using qv::engine::testing::Site;

constexpr double kNo = qv::kNoValue;

// A dry slope of one soil (c 10, φ 20°, γ 20) under a slip surface of
// straight sections: toe (4, 10), flat at y = 8 from x = 8 to 20, then
// rising to the head (30, 20) through (25, 14).
struct PolySite {
  CConditionList list;
  CCase kase;
  PolySite() {
    auto* terrain = static_cast<CSpTopograph*>(list.CreateShape(kKindTopograph));
    for (auto p : {CDPoint(0, 10), CDPoint(10, 10), CDPoint(20, 20), CDPoint(40, 20)}) terrain->Add(p);
    auto prop = std::make_unique<CStratumProp>();
    prop->m_strName = "砂質土";
    prop->SetValue(CStratumProp::kC, 10);
    prop->SetValue(CStratumProp::kPhi, 20);
    prop->SetValue(CStratumProp::kGammaT, 20);
    prop->SetValue(CStratumProp::kGammaSat, 20);
    const int id = list.AddNewStratumProp(std::move(prop));
    auto s = std::make_unique<CSpStratum>();
    for (auto p :
         {CDPoint(0, 10), CDPoint(10, 10), CDPoint(20, 20), CDPoint(40, 20), CDPoint(40, 0), CDPoint(0, 0)})
      s->Add(p);
    s->SetPropID(id);
    terrain->AddNewStratum(std::move(s));
    list.BindStrata();
    list.m_dModelBottom = 0;
    auto* face = static_cast<CSpSlideFace*>(list.CreateShape(kKindSlideFace));
    for (auto p : {CDPoint(4, 10), CDPoint(8, 8), CDPoint(20, 8), CDPoint(25, 14), CDPoint(30, 20)})
      face->InsertPoint(face->GetSize(), p, 0, 2, 0);
    kase.Init(&list);
    kase.SetCaseName("折線");
    kase.SetActive(kKindTopograph, 0, true);
    kase.SetActive(kKindSlideFace, 0, true);
    kase.m_nCalcType = 0;  // Fellenius
    kase.m_dPlanFsN = 1.2;
  }
};

class BranchStudiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CSliceList::m_bEnRegDist = 0;  // slices only at the section's own boundaries
    CCase::SetGanmaW(9.81);
  }
  void TearDown() override {
    CSliceList::m_bEnRegDist = savedOn;
    CSliceList::m_regDist = savedWidth;
  }
  const int savedOn = CSliceList::m_bEnRegDist;
  const double savedWidth = CSliceList::m_regDist;
};

TEST_F(BranchStudiesTest, OneUpliftStepMatchesTheHandCalculation) {
  PolySite site;
  CHaneageData d;
  d.m_pCase = &site.kase;
  d.m_nCalcMode = 1;      // horizontal distance
  d.m_nDirection[1] = 1;  // from the horizontal, angle given
  d.m_dAngle[1] = 45;
  d.m_nStrengthSource[1] = 1;
  d.m_dC12 = 5, d.m_dPhi12 = 30;
  d.m_dRange[1][0] = 12, d.m_dRange[1][1] = 12, d.m_dRange[1][2] = 1;
  std::string why;
  ASSERT_TRUE(RunUpliftStudy(d, &site.list, &why)) << why;
  ASSERT_EQ(d.m_rows[1].size(), 1u);
  const CHaneageRow& r = *d.m_rows[1][0];
  EXPECT_DOUBLE_EQ(r.m_dX, 12);
  EXPECT_DOUBLE_EQ(r.m_dY, 8);
  EXPECT_DOUBLE_EQ(r.m_dAngle, 45);
  // The branch leaves (12, 8) at 45° towards the toe and meets the ground
  // at (10, 10).  Four slices: [10,12] on the branch (c 5, φ 30°), [12,20]
  // flat, [20,25] and [25,30] rising at 6/5.  W = 20·area.
  const double t20 = std::tan(20 * M_PI / 180), t30 = std::tan(30 * M_PI / 180);
  const double l1 = std::sqrt(8.0), l3 = std::sqrt(61.0);
  const double s1 = -2 / l1, c1 = 2 / l1, s3 = 6 / l3, c3 = 5 / l3;
  const double w1 = 20 * 4, w2 = 20 * 64, w3 = 20 * 45, w4 = 20 * 15;
  const double resist =
      (5 * l1 + w1 * c1 * t30) + (10 * 8 + w2 * t20) + (10 * l3 + w3 * c3 * t20) + (10 * l3 + w4 * c3 * t20);
  const double drive = w1 * s1 + w3 * s3 + w4 * s3;
  EXPECT_NEAR(r.m_dFsN, resist / drive, 1e-9) << r.m_strReason;
  EXPECT_NEAR(r.m_dFsN, 1.18862, 1e-4);
  EXPECT_NEAR(r.m_dPrN, 1.2 * drive - resist, 1e-6);
}

TEST_F(BranchStudiesTest, BranchAtTheToeAlongTheTangentGivesTheCaseFactors) {
  Site s;
  s.kase.m_dPlanFsN = 1.2, s.kase.m_dPlanFsE = 1.0, s.kase.m_bQuake = 1, s.kase.m_dKh = 0.15;
  CStepRunner runner;
  ASSERT_TRUE(runner.SetCase(&s.list, &s.kase, nullptr));
  const StepValues own = runner.Run();
  const auto base = MakeBranchBase(runner.Input(), nullptr);
  ASSERT_TRUE(base);
  for (int type : {0, 4}) {  // Fellenius, simplified Bishop
    s.kase.m_nCalcType = type;
    CHaneageData d;
    d.m_pCase = &s.kase;
    d.m_nCalcMode = 1;
    d.m_nDirection[1] = 3;  // from the tangent, angle given
    d.m_dAngle[1] = 0;
    d.m_dRange[1][0] = d.m_dRange[1][1] = base->ToeX();
    d.m_dRange[1][2] = 1;
    std::string why;
    ASSERT_TRUE(RunUpliftStudy(d, &s.list, &why)) << why;
    CStepRunner r2;
    ASSERT_TRUE(r2.SetCase(&s.list, &s.kase, nullptr));
    const StepValues want = type == 0 ? own : r2.Run();
    const CHaneageRow& row = *d.m_rows[1][0];
    EXPECT_NEAR(row.m_dFsN, want.fsN, 1e-9) << type;
    EXPECT_NEAR(row.m_dFsE, want.fsE, 1e-9) << type;
    EXPECT_NEAR(row.m_dPrN, want.prN, 1e-6) << type;
    EXPECT_NEAR(row.m_dPrE, want.prE, 1e-6) << type;
  }
}

TEST_F(BranchStudiesTest, StepsAlongTheSurfaceAndTheAngleFormula) {
  PolySite site;
  CHaneageData d;
  d.m_pCase = &site.kase;
  // Elevation 8 is met first from the toe at x = 8; 45 − 20/2 = 35°.
  d.m_nCalcMode = 0;
  d.m_dRange[0][0] = 8, d.m_dRange[0][1] = 14, d.m_dRange[0][2] = 3;
  std::string why;
  ASSERT_TRUE(RunUpliftStudy(d, &site.list, &why)) << why;
  ASSERT_EQ(d.m_rows[0].size(), 3u);
  EXPECT_NEAR(d.m_rows[0][0]->m_dX, 8, 1e-9);
  EXPECT_NEAR(d.m_rows[0][2]->m_dX, 25, 1e-9);
  for (auto& r : d.m_rows[0]) EXPECT_DOUBLE_EQ(r->m_dAngle, 35);
  EXPECT_TRUE(qv::isvalids(d.m_rows[0][0]->m_dFsN)) << d.m_rows[0][0]->m_strReason;
  // Mode 2 varies the angle at a point; a steeper branch cuts a larger wedge.
  d.m_nCalcMode = 2;
  d.m_dPointX = 16, d.m_dPointY = 8;
  d.m_dRange[2][0] = 20, d.m_dRange[2][1] = 60, d.m_dRange[2][2] = 20;
  ASSERT_TRUE(RunUpliftStudy(d, &site.list, &why)) << why;
  ASSERT_EQ(d.m_rows[2].size(), 3u);
  EXPECT_DOUBLE_EQ(d.m_rows[2][1]->m_dAngle, 40);
  for (auto& r : d.m_rows[2]) EXPECT_TRUE(qv::isvalids(r->m_dFsN)) << r->m_strReason;
}

TEST_F(BranchStudiesTest, RefusedInputNamesTheField) {
  PolySite site;
  struct Case {
    const char* what;
    std::function<void(CHaneageData&)> set;
    const char* field;
  };
  const std::vector<Case> cases = {
      {"blank", [](CHaneageData& d) { d.m_dRange[1][1] = kNo; }, "水平距離 終了"},
      {"from > to", [](CHaneageData& d) { d.m_dRange[1][0] = 20; }, "水平距離 開始"},
      {"step 0", [](CHaneageData& d) { d.m_dRange[1][2] = 0; }, "水平距離 ピッチ"},
      {"too many", [](CHaneageData& d) { d.m_dRange[1][2] = 0.001; }, "水平距離 ピッチ"},
      {"given c missing", [](CHaneageData& d) { d.m_nStrengthSource[1] = 1, d.m_dPhi12 = 30; }, "粘着力 c"},
      {"off the surface",
       [](CHaneageData& d) {
         d.m_nCalcMode = 2, d.m_dPointX = 16, d.m_dPointY = 9, d.m_dRange[2][0] = 30, d.m_dRange[2][1] = 30,
         d.m_dRange[2][2] = 1;
       },
       "はね上げ点 Y"},
  };
  for (const Case& k : cases) {
    CHaneageData d;
    d.m_pCase = &site.kase;
    d.m_nCalcMode = 1;
    d.m_dRange[1][0] = 10, d.m_dRange[1][1] = 14, d.m_dRange[1][2] = 1;
    k.set(d);
    std::string why;
    EXPECT_FALSE(RunUpliftStudy(d, &site.list, &why)) << k.what;
    EXPECT_NE(why.find(k.field), std::string::npos) << k.what << ": " << why;
    EXPECT_TRUE(d.m_rows[1].empty() && d.m_rows[2].empty()) << k.what;
  }
  // A position outside the mass is a refused row, not a refused study.
  CHaneageData d;
  d.m_pCase = &site.kase;
  d.m_nCalcMode = 1;
  d.m_dRange[1][0] = 2, d.m_dRange[1][1] = 12, d.m_dRange[1][2] = 10;
  std::string why;
  ASSERT_TRUE(RunUpliftStudy(d, &site.list, &why)) << why;
  EXPECT_EQ(d.m_rows[1][0]->m_dFsN, kNo);
  EXPECT_FALSE(d.m_rows[1][0]->m_strReason.empty());
  EXPECT_TRUE(qv::isvalids(d.m_rows[1][1]->m_dFsN));
}

TEST(PileRangeTest, StretchesWhereRuReachesPr) {
  struct Case {
    std::vector<Pt> ru;
    double pr;
    double want[4];
  };
  const std::vector<Case> cases = {
      {{{0, 0}, {10, 5}, {20, 0}}, 6, {kNo, kNo, kNo, kNo}},        // Ru < Pr everywhere: blank
      {{{0, 0}, {10, 10}, {20, 0}}, 5, {5, 15, kNo, kNo}},          // one stretch, interpolated
      {{{0, 8}, {10, 2}, {20, 8}, {30, 0}}, 5, {0, 5, 15, 23.75}},  // two, the first from the end
      {{{0, 0}, {10, 10}, {20, 10}}, 10, {10, 20, kNo, kNo}},       // reaching Pr exactly, to the end
  };
  for (const Case& k : cases) {
    double x[4];
    PileRange(k.ru, k.pr, x);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(x[i], k.want[i], 1e-9) << "pr " << k.pr << " x" << i;
  }
}

TEST_F(BranchStudiesTest, PileRangeOfTheCaseLiesWhereRuEqualsPr) {
  Site s;
  CSliceList::m_bEnRegDist = 1;
  CSliceList::m_regDist = 1.0;
  s.kase.m_dPlanFsN = 1.1;
  CKuiTeikouData d;
  d.m_pCase = &s.kase;
  std::string why;
  ASSERT_TRUE(RunPileResistanceStudy(d, &s.list, &why)) << why;
  ASSERT_TRUE(qv::isvalids(d.m_dFs) && qv::isvalids(d.m_dPr));
  EXPECT_DOUBLE_EQ(d.m_dPlanFs, 1.1);
  ASSERT_TRUE(qv::isvalids(d.m_dX[0]) && qv::isvalids(d.m_dX[1])) << d.m_dPr;
  EXPECT_LT(d.m_dX[0], d.m_dX[1]);
  // A planned factor whose force no boundary reaches gives a blank range.
  s.kase.m_dPlanFsN = 50;
  ASSERT_TRUE(RunPileResistanceStudy(d, &s.list, &why)) << why;
  for (double x : d.m_dX) EXPECT_EQ(x, kNo);
  s.kase.m_dPlanFsN = kNo;
  EXPECT_FALSE(RunPileResistanceStudy(d, &s.list, &why));
  EXPECT_NE(why.find("計画安全率"), std::string::npos) << why;
}

TEST_F(BranchStudiesTest, PileChecksShareTheUpliftBranch) {
  PolySite site;
  site.kase.m_bQuake = 1, site.kase.m_dKh = 0.1, site.kase.m_dPlanFsE = 1.0;
  CKuihaniData k;
  k.m_pCase = &site.kase;
  k.m_nCalcMode = 0;
  k.m_dRange[0][0] = 12, k.m_dRange[0][1] = 16, k.m_dRange[0][2] = 4;
  k.m_nFourth[0] = 1, k.m_dRange[0][3] = 22;
  k.m_dHanePlanFs[0] = 1.2, k.m_dHanePlanFs[1] = 1.0;
  k.m_nHaneAngleSwitch = 1, k.m_dHaneAngle = 45;
  k.m_nHaneSource = 1, k.m_dHaneC = 5, k.m_dHanePhi = 30;
  k.m_dKahouPlanFs[0] = 1.2, k.m_dKahouPlanFs[1] = 1.0;
  k.m_dKahouAngle = 60;
  std::string why;
  ASSERT_TRUE(RunPileCheckStudy(k, &site.list, &why)) << why;
  ASSERT_EQ(k.m_rows[0].size(), 3u);
  EXPECT_DOUBLE_EQ(k.m_rows[0][2]->m_dX, 22);
  EXPECT_TRUE(qv::isvalids(k.m_dFs[0]) && qv::isvalids(k.m_dFs[1]));
  // The uplift check at x = 12 is the uplift study's step there.
  CHaneageData d;
  d.m_pCase = &site.kase;
  d.m_nCalcMode = 1, d.m_nDirection[1] = 1, d.m_dAngle[1] = 45;
  d.m_nStrengthSource[1] = 1, d.m_dC12 = 5, d.m_dPhi12 = 30;
  d.m_dRange[1][0] = d.m_dRange[1][1] = 12, d.m_dRange[1][2] = 1;
  ASSERT_TRUE(RunUpliftStudy(d, &site.list, &why)) << why;
  const CKuihaniRow& r = *k.m_rows[0][0];
  EXPECT_NEAR(r.m_dFs[0], d.m_rows[1][0]->m_dFsN, 1e-12);
  EXPECT_NEAR(r.m_dFs[1], d.m_rows[1][0]->m_dFsE, 1e-12);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(qv::isvalids(r.m_dFs[i])) << i << r.m_strReason;
  // The downward slip loses the mass above the pile: it is steadier than
  // the whole, and its factor grows as the pile moves towards the toe.
  EXPECT_GT(r.m_dFs[2], k.m_dFs[0]);
  EXPECT_GT(k.m_rows[0][0]->m_dFs[2], k.m_rows[0][1]->m_dFs[2]);
  // Refused input names the field.
  k.m_dKahouAngle = kNo;
  EXPECT_FALSE(RunPileCheckStudy(k, &site.list, &why));
  EXPECT_NE(why.find("下方すべり角度"), std::string::npos) << why;
}

TEST_F(BranchStudiesTest, RecordsReadBackAndDamagedBytesAreRefused) {
  PolySite site;
  CKuihaniData k;
  k.m_pCase = &site.kase;
  k.m_dRange[0][0] = 12, k.m_dRange[0][1] = 16, k.m_dRange[0][2] = 2;
  k.m_dKahouAngle = 60;
  std::string why;
  ASSERT_TRUE(RunPileCheckStudy(k, &site.list, &why)) << why;
  k.m_rows[0].push_back(nullptr);  // a row not computed stays a gap
  const auto bytes = k.ToBytes();
  CKuihaniData back;
  back.FromBytes(bytes);
  EXPECT_EQ(back.m_strCaseName, "折線");
  EXPECT_EQ(back.m_pCase, nullptr);  // rebound by name by the data file
  ASSERT_EQ(back.m_rows[0].size(), 4u);
  EXPECT_EQ(back.m_rows[0][3], nullptr);
  EXPECT_EQ(back.m_rows[0][1]->m_dFs[2], k.m_rows[0][1]->m_dFs[2]);
  EXPECT_EQ(back.ToBytes(), bytes);
  // Every truncation is refused and leaves the record as it was.
  for (std::size_t n = 0; n < bytes.size(); n += 7) {
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_THROW(back.FromBytes(cut), std::exception) << n;
    EXPECT_EQ(back.m_strCaseName, "折線");
  }
  // Random changes either read as a record that writes itself back the
  // same, or are refused: never a crash or a half-read record.
  std::uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int trial = 0; trial < 400; ++trial) {
    std::vector<std::uint8_t> m = bytes;
    for (int k = 0; k < 1 + trial % 4; ++k) m[next() % m.size()] = static_cast<std::uint8_t>(next() >> 24);
    CKuihaniData r;
    try {
      r.FromBytes(m);
    } catch (const std::exception&) {
      EXPECT_TRUE(r.m_strCaseName.empty());
      continue;
    }
    CKuihaniData again;
    again.FromBytes(r.ToBytes());
    EXPECT_EQ(again.ToBytes(), r.ToBytes());
  }
  CHaneageData h;
  h.m_strCaseName = "x";
  h.m_nCalcMode = 2;
  CHaneageData hb;
  hb.FromBytes(h.ToBytes());
  EXPECT_EQ(hb.m_nCalcMode, 2);
  CKuiTeikouData t;
  t.m_dX[2] = 3.5;
  CKuiTeikouData tb;
  tb.FromBytes(t.ToBytes());
  EXPECT_EQ(tb.m_dX[2], 3.5);
}

}  // namespace

namespace {

TEST(StudyRecordsInTheSection, GoThroughTheCountermeasureSectionAndRefuseALaterLayout) {
  CTaisakukou t;
  Uplift(t).m_haneage.m_strCaseName = "ケース1";
  Uplift(t).m_haneage.m_nCalcMode = 1;
  Uplift(t).m_haneage.m_rows[1].push_back(std::make_unique<CHaneageRow>());
  Uplift(t).m_haneage.m_rows[1][0]->m_dFsN = 1.234;
  Piles(t).m_kuiTeikou.m_strCaseName = "ケース1";
  Piles(t).m_kuiTeikou.m_dX[1] = 7.5;
  CArchive out(CArchive::Mode::Store);
  t.Serialize(out);
  // A study without a case keeps no record.
  CArchive none(CArchive::Mode::Store);
  EXPECT_FALSE(FindTaisakuRecordKind(CTaisakukou::kPileUplift)->store(t, none));
  CTaisakukou u;
  CArchive in(CArchive::Mode::Load, out.Bytes());
  u.Serialize(in);
  ASSERT_EQ(Uplift(u).m_haneage.m_rows[1].size(), 1u);
  EXPECT_EQ(Uplift(u).m_haneage.m_rows[1][0]->m_dFsN, 1.234);
  EXPECT_EQ(Piles(u).m_kuiTeikou.m_dX[1], 7.5);
  // A record of a later layout is refused and nothing changes.
  const auto bytes = Piles(t).m_kuiTeikou.ToBytes();
  CArchive body(CArchive::Mode::Store);
  body << std::int32_t{CTaisakukou::kPileResistance} << std::int32_t{2}
       << static_cast<std::uint32_t>(bytes.size());
  body.Write(bytes.data(), bytes.size());
  CArchive out2(CArchive::Mode::Store);
  out2 << std::int32_t{1} << static_cast<std::uint32_t>(body.Bytes().size());
  out2.Write(body.Bytes().data(), body.Bytes().size());
  CArchive in2(CArchive::Mode::Load, out2.Bytes());
  EXPECT_THROW(u.Serialize(in2), qv::ArchiveError);
  EXPECT_EQ(Piles(u).m_kuiTeikou.m_dX[1], 7.5);
}

}  // namespace
