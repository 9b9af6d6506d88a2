// The details of one arc of the back-analysis over repeated arcs against
// the engine's own search, the fourteen rows with their dashes and units,
// the saved print items and the texts of the print-item dialog.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/arc_reverse_info.h"
#include "calc/arc_reverse_print_items.h"
#include "lib/engine/repeat_fixture.h"
#include "lib/sitemodel/unit_filter.h"

namespace {

using qv::engine::testing::RepeatSite;

// The upper stratum back-analysed over the repeated arcs with φ given
// (25°) and c determined, for the calculation type given.
struct BackAnalysedSite : RepeatSite {
  explicit BackAnalysedSite(int calcType, bool upperWithoutStrength) {
    kase.m_nCalcType = calcType;
    if (upperWithoutStrength) {
      upper->SetValue(CStratumProp::kC, qv::kNoValue);
      upper->SetValue(CStratumProp::kPhi, qv::kNoValue);
    }
    arc.m_bBackAnalysis = 1;
    arc.SetGyaku(0, 1);
    arc.m_key.m_dAssumedFs = 1.2;
    arc.m_nDetermined = 1;
    arc.m_dDetPhi = 25;
    Run();
    arc.SerialResult(&arc.m_results);
    arc.CalcCFai();
  }
  // The case as the dialog prepares it for an arc.
  CCase Prepared(const CRepMeshPoint& p) const {
    CCase c(kase);
    arc.m_key.SetParamToCase(&c);
    c.SetRepSlideFace(p.TransSpSlide().get());
    c.m_dStrengthC = arc.m_dDetC;
    c.m_dStrengthPhi = arc.m_dDetPhi;
    return c;
  }
  const CRepMeshPoint* Deciding() const {
    for (const CRepMeshPoint* p : arc.m_results)
      if (p->m_dFsBack == arc.m_dMinFsBack) return p;
    return nullptr;
  }
};

// For these methods the safety factor is the resisting over the sliding
// force, so the arc's totals must give back the factor the search found
// for it; the deciding arc's factor is the assumed one.
TEST(ArcReverseInfo, TotalsOfTheArcGiveBackTheSearchsSafetyFactor) {
  struct Case {
    int calcType;
    bool upperWithoutStrength;
  };
  for (const Case k : {Case{0, false}, Case{0, true}, Case{2, true}, Case{4, true}}) {
    SCOPED_TRACE(testing::Message() << "type " << k.calcType << " upper without c, φ "
                                    << k.upperWithoutStrength);
    BackAnalysedSite s(k.calcType, k.upperWithoutStrength);
    const CRepMeshPoint* d = s.Deciding();
    ASSERT_NE(d, nullptr);
    const CRepMeshPoint* other = nullptr;
    for (const CRepMeshPoint* p : s.arc.m_results)
      if (p != d && qv::isvalids(p->m_dFsBack)) other = p;
    ASSERT_NE(other, nullptr);
    for (const CRepMeshPoint* p : {d, other}) {
      CCase c = s.Prepared(*p);
      const qv::ArcReverseInfo info = qv::ComputeArcReverseInfo(&c, &s.list, s.arc, *p, {1, 0});
      EXPECT_EQ(info.fs, p->m_dFsBack);
      EXPECT_EQ(info.assumedFs, 1.2);
      EXPECT_EQ(info.detC, s.arc.m_dDetC);
      EXPECT_EQ(info.detPhi, 25);
      ASSERT_TRUE(qv::isvalids(info.totalT) && info.totalT > 0);
      EXPECT_NEAR(info.totalS / info.totalT, p->m_dFsBack, 1e-6);
      EXPECT_GT(info.totalL, 0);
      EXPECT_GT(info.totalA, 0);
      EXPECT_GT(info.totalN, 0);
      EXPECT_GT(info.totalU, 0);  // the water level cuts the slope
      // The arc's own back-calculated values, not the case's line.
      EXPECT_EQ(info.c0, p->m_dC0);
      EXPECT_EQ(info.phi0, p->m_dPhi0);
      EXPECT_EQ(info.tanPhi0, p->m_dTanPhi0);
    }
    CCase c = s.Prepared(*d);
    EXPECT_NEAR(qv::ComputeArcReverseInfo(&c, &s.list, s.arc, *d, {1, 0}).fs, 1.2, 1e-6);
  }
}

TEST(ArcReverseInfo, WithoutTheMarksTheLayersKeepTheirOwnStrength) {
  BackAnalysedSite s(0, false);
  const CRepMeshPoint* d = s.Deciding();
  ASSERT_NE(d, nullptr);
  CCase c = s.Prepared(*d);
  const qv::ArcReverseInfo info = qv::ComputeArcReverseInfo(&c, &s.list, s.arc, *d, {});
  ASSERT_GT(info.totalT, 0);
  EXPECT_GT(std::fabs(info.totalS / info.totalT - d->m_dFsBack), 1e-3);
}

TEST(ArcReverseInfo, AnArcWithoutResultHasNoTotals) {
  BackAnalysedSite s(0, false);
  const CRepMeshPoint* invalid = nullptr;
  for (const CRepMeshPoint& p : s.arc.GetResultMesh()->m_points)
    if (!p.IsValid()) invalid = &p;
  ASSERT_NE(invalid, nullptr);
  CCase c = s.Prepared(*invalid);
  const qv::ArcReverseInfo info = qv::ComputeArcReverseInfo(&c, &s.list, s.arc, *invalid, {1, 0});
  EXPECT_FALSE(qv::isvalids(info.fs));
  EXPECT_FALSE(qv::isvalids(info.totalT));
  EXPECT_FALSE(qv::isvalids(info.totalL));
}

TEST(ArcReverseInfo, RowsShowDashesUnitsAndRoundedValues) {
  qv::ArcReverseInfo v;
  v.assumedFs = 1.2, v.detC = 12.3456, v.detPhi = 25, v.detTanPhi = 0.466;
  v.totalL = 30, v.totalA = 100, v.totalT = 500, v.totalS = 600, v.totalN = 900, v.totalU = 80;
  v.c0 = 20, v.phi0 = 30, v.tanPhi0 = 0.577;
  // Without the arc's safety factor every slice total is dashed as well.
  auto rows = qv::ArcReverseInfoRows(v, true);
  for (int r = 1; r <= 14; ++r) {
    SCOPED_TRACE(r);
    const bool dashed = r >= 2 && r <= 11 && r != 3 && r != 4 && r != 5;
    EXPECT_EQ(rows[r - 1].dashes, dashed);
    EXPECT_EQ(rows[r - 1].value == "---", dashed);
  }
  EXPECT_EQ(rows[2].value, CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(12.3456, 3), 3));
  v.fs = 1.25;
  v.tanPhi0 = qv::kNoValue;
  rows = qv::ArcReverseInfoRows(v, true);
  EXPECT_EQ(rows[1].value, CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(1.25, 13), 13));
  EXPECT_EQ(rows[7].value, CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(500, 29), 29));
  EXPECT_EQ(rows[13].value, "---");
  struct Unit {
    int row;
    const char* si;
    const char* old;
  };
  for (const Unit u : {Unit{3, "kN/m2", "tf/m2"}, Unit{12, "kN/m2", "tf/m2"}, Unit{8, "kN/m", "tf/m"},
                       Unit{11, "kN/m", "tf/m"}, Unit{6, "m", "m"}, Unit{4, "°", "°"}}) {
    EXPECT_EQ(qv::ArcReverseInfoRows(v, true)[u.row - 1].unit, u.si) << u.row;
    EXPECT_EQ(qv::ArcReverseInfoRows(v, false)[u.row - 1].unit, u.old) << u.row;
  }
}

TEST(ArcReverseLayerMarks, MarkFollowsTheArcCaseAndClearEmpties) {
  BackAnalysedSite s(0, false);
  const auto* topo = static_cast<const CSpTopograph*>(s.list.GetShape(kKindTopograph, 0));
  qv::ArcReverseLayerMarks::Mark(s.arc, topo->GetPolyArray());
  EXPECT_EQ(qv::ArcReverseLayerMarks::Get(), (std::vector<int>{1, 0}));
  EXPECT_TRUE(qv::ArcReverseLayerMarks::IsMarked(0));
  EXPECT_FALSE(qv::ArcReverseLayerMarks::IsMarked(1));
  EXPECT_FALSE(qv::ArcReverseLayerMarks::IsMarked(5));
  {
    qv::ScopedArcReverseLayerMarks none(CArcCase{}, topo->GetPolyArray());
    EXPECT_EQ(qv::ArcReverseLayerMarks::Get(), (std::vector<int>{0, 0}));
  }
  EXPECT_TRUE(qv::ArcReverseLayerMarks::Get().empty());
}

TEST(ArcReversePrintItems, SavedFlagsAndTheirBounds) {
  qv::ArcReversePrintItems::Reset();
  struct Probe {
    int index, expected;
  };
  for (const Probe p : {Probe{-1, 0}, Probe{0, 1}, Probe{3, 1}, Probe{4, 0}, Probe{9, 0}, Probe{10, 0},
                        Probe{11, 0}, Probe{12, 0}})
    EXPECT_EQ(qv::ArcReversePrintItems::Get(p.index), p.expected) << p.index;
  // Item 10 cannot be set; the other flags are stored as given.
  std::array<int, 12> all{};
  all.fill(1);
  EXPECT_TRUE(qv::ArcReversePrintItems::Store(all));
  EXPECT_EQ(qv::ArcReversePrintItems::Get(10), 0);
  EXPECT_EQ(qv::ArcReversePrintItems::Get(11), 1);
  // Only item 10 chosen is no choice: refused, but stored.
  std::array<int, 12> only10{};
  only10[10] = 1;
  EXPECT_FALSE(qv::ArcReversePrintItems::Store(only10));
  EXPECT_EQ(qv::ArcReversePrintItems::Current(), (std::array<int, 12>{}));
  std::array<int, 12> caseName{};
  caseName[11] = 1;
  EXPECT_TRUE(qv::ArcReversePrintItems::Store(caseName));
  qv::ArcReversePrintItems::Reset();
  EXPECT_EQ(qv::ArcReversePrintItems::Get(0), 1);
}

TEST(ArcReversePrintItems, TextsOfTheSelectedArc) {
  CRepMeshPoint p;
  p.m_dX = 30.12345, p.m_dY = 32.5, p.m_dR = 26.0004;
  const CRepResultArray a{&p};
  const auto texts = qv::ArcReversePrintTexts(&a, 0);
  EXPECT_EQ(texts[0], CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(26.0004, 33), 33));
  EXPECT_EQ(texts[1], CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(30.12345, 33), 33));
  EXPECT_EQ(texts[2], CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(32.5, 34), 34));
  EXPECT_EQ(qv::ArcReversePrintTexts(&a, 1), (std::array<std::string, 3>{}));
  EXPECT_EQ(qv::ArcReversePrintTexts(nullptr, 0), (std::array<std::string, 3>{}));
}

}  // namespace
