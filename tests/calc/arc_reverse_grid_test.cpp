// The back-analysis dialog's logic: the further start checks in their
// order, the layers text, the grid's red deciding values, the column sort
// keys and the display-condition text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/arc_reverse_grid.h"
#include "calc_site.h"
#include "lib/engine/arc_case.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"
#include "lib/sitemodel/unit_filter.h"

namespace {
// The checks answer with the message itself, and an empty string means no objection. The
// comparison is exact, so spacing and punctuation in these constants count.
const std::string kNotSet = "逆算する層 が設定されていません。[不明層の設定] にて確認してください。";
const std::string kNoPass =
    "逆算する層 が 不通過層 になっているため計算できません。[不明層の設定] にて確認してください。";
const std::string kOtherMissing =
    "逆算する層 以外で C、φが設定されていない層があります。[不明層の設定] にて確認してください。";
const std::string kCrack = "亀裂部分の強度が正しく設定されていません。[亀裂の設定] にて確認してください。";
const std::string kAssumed =
    "仮定安全率が設定されていないため計算できません。[計算式の選択] にて確認してください。";
const std::string kWater =
    "チェボタリオフ法の湛水標高が入力されていません。[計算式の選択] にて確認してください。";

// Stratum indices in this array are the ones SetGyaku and kNotStratum use: 0 upper, 1 lower. The
// array belongs to the site, which must outlive it and have an active terrain, as the result is
// used unchecked.
CShapeArray* Strata(calctest::Sites& s) {
  return static_cast<CSpTopograph*>(s.kase.GetActiveShape(0, &s.list))->GetPolyArray();
}

TEST(ArcReverseCheck, LayerCheckTable) {
  // strata: 0 upper, 1 lower.  mark/noPass per stratum, lower's c undefined.
  struct Case {
    int mark0, mark1, noPass0, noPass1;
    bool lowerUndefined;
    std::string expected;
  };
  const std::vector<Case> cases{
      {0, 0, 0, 0, false, kNotSet},
      {1, 0, 0, 0, false, ""},
      {1, 0, 1, 0, false, kNoPass},
      {1, 0, 0, 0, true, kOtherMissing},
      {1, 0, 0, 1, true, ""},             // a no-pass stratum needs no strength
      {1, 1, 0, 0, true, ""},             // a back-analysed stratum neither
      {0, 0, 0, 0, true, kOtherMissing},  // the missing strength is found before "none marked"
  };
  // A fresh site per row is needed because the undefined strength is written into the stratum
  // itself.
  for (const Case& c : cases) {
    calctest::Sites site;
    // -9e32 is the undefined value. Only c is removed while φ stays as it was, so one absent value
    // is enough. In row four the lower layer is unmarked and can be passed, which gives the
    // message; marking it or making it no-pass clears it.
    if (c.lowerUndefined) site.lower->SetValue(CStratumProp::kC, -9e32);
    CArcCase arc;
    arc.SetGyaku(0, c.mark0);
    arc.SetGyaku(1, c.mark1);
    arc.SetActive(CArcCase::kNotStratum, 0, c.noPass0);
    arc.SetActive(CArcCase::kNotStratum, 1, c.noPass1);
    EXPECT_EQ(qv::ArcReverseLayerCheck(arc, Strata(site)), c.expected)
        << c.mark0 << c.mark1 << c.noPass0 << c.noPass1 << c.lowerUndefined;
  }
  CArcCase arc;
  // Null strata give the "not set" message instead of a crash.
  EXPECT_EQ(qv::ArcReverseLayerCheck(arc, nullptr), kNotSet);
}

TEST(ArcReverseCheck, CrackAndAssumedFactorInOrder) {
  struct Case {
    // The strength kind picks the record: 4 reads C1 and φ1, 5 reads C2 and φ2, and 2 needs
    // neither. With crack 0 the records are not looked at.
    int crack, kind;
    bool rec1, rec2;  // record defined
    std::string expected;
  };
  const std::vector<Case> cases{
      {0, 4, false, false, ""},    {1, 4, false, true, kCrack}, {1, 4, true, false, ""},
      {1, 5, true, false, kCrack}, {1, 5, false, true, ""},  // kind 5 is checked against record 2
      {1, 2, false, false, ""},
  };
  for (const Case& c : cases) {
    calctest::Sites site;
    // Record 1 is broken through C and record 2 through φ, so the table shows that either half
    // being undefined spoils a record.
    site.list.m_dSpecC1 = c.rec1 ? 5 : -9e32, site.list.m_dSpecPhi1 = 20;
    site.list.m_dSpecC2 = 6, site.list.m_dSpecPhi2 = c.rec2 ? 25 : -9e32;
    CArcCase arc;
    arc.m_nCrackKind = c.crack;
    arc.m_nCrackStrengthKind = c.kind;
    EXPECT_EQ(qv::ArcReverseCrackCheck(arc, &site.list), c.expected) << c.crack << " " << c.kind;
  }

  // One arc case is corrected step by step, each correction removing the objection just reported.
  // The messages therefore come out in the order of the checks: crack, assumed factor, water
  // level, then none.
  calctest::Sites site;
  CArcCase arc;
  arc.SetGyaku(0, 1);
  arc.m_nCrackKind = 1, arc.m_nCrackStrengthKind = 4;
  site.list.m_dSpecC1 = -9e32;
  EXPECT_EQ(qv::ArcReverseFullCheck(arc, Strata(site), &site.list), kCrack);  // before the assumed factor
  site.list.m_dSpecC1 = 5, site.list.m_dSpecPhi1 = 20;
  EXPECT_EQ(qv::ArcReverseFullCheck(arc, Strata(site), &site.list), kAssumed);
  arc.m_key.m_dAssumedFs = 1.05;
  // Formula 7 with the water flag on makes the water level compulsory; it is still undefined at
  // this point.
  arc.m_key.m_nFormula = 7, arc.m_key.m_bWaterLevel = 1;
  EXPECT_EQ(qv::ArcReverseFullCheck(arc, Strata(site), &site.list), kWater);
  arc.m_key.m_dWaterLevel = 12;
  EXPECT_EQ(qv::ArcReverseFullCheck(arc, Strata(site), &site.list), "");
  // Everything else is now in order, so the answer must come from the layer check, which the full
  // check includes.
  arc.SetGyaku(0, 0);
  EXPECT_EQ(qv::ArcReverseFullCheck(arc, Strata(site), &site.list), kNotSet);
}

TEST(ArcReverseGrid, LayersTextNamesTheMarkedStrata) {
  calctest::Sites site;
  CArcCase arc;
  EXPECT_EQ(qv::ArcReverseLayersText(arc, Strata(site)), "");
  arc.SetGyaku(1, 1);
  EXPECT_EQ(qv::ArcReverseLayersText(arc, Strata(site)), "下層");
  // Stratum 0 is marked after stratum 1 but named first: the text follows the layer order, not the
  // order of marking.
  arc.SetGyaku(0, 1);
  EXPECT_EQ(qv::ArcReverseLayersText(arc, Strata(site)), "上層, 下層");
}

// The status stays valid even for a point given undefined values, so in the grid test it is the
// values that keep such a row from being red.
CRepMeshPoint Pt(double fs, double c, double phi) {
  CRepMeshPoint p;
  p.m_nStatus = kRepArcOk;
  p.m_dX = 1, p.m_dY = 2, p.m_dR = 10, p.m_dDepth = 3;
  p.m_dC0 = 11, p.m_dPhi0 = 30, p.m_dTanPhi0 = 0.577;
  p.m_dFsBack = fs, p.m_dC = c, p.m_dPhi = phi;
  return p;
}

TEST(ArcReverseGrid, DecidingRowIsRedAndOnlyItsDeterminedParameter) {
  std::vector<CRepMeshPoint> pts{Pt(1.2, 10, 20), Pt(1.05, 12, 20), Pt(-9e32, -9e32, -9e32)};
  CRepResultArray results;
  // The results hold pointers into pts, which must not grow or be destroyed while they are used.
  for (auto& p : pts) results.push_back(&p);
  CArcCase arc;
  // The least factor 1.05 matches row 1 and makes it the deciding row. Columns 8, 9 and 10 are C,
  // φ and the safety factor.
  arc.m_dMinFsBack = 1.05, arc.m_dDecC = 12, arc.m_dDecPhi = 20;
  struct Case {
    int determined, row;
    bool cRed, phiRed, fsRed;
  };
  // Determined 1 reddens C, 0 reddens φ. Row 0 has φ = 20 as well, equal to the decided φ, yet
  // stays plain with determined 0: the factor 1.2 is not the least one.
  const std::vector<Case> cases{{1, 1, true, false, true},
                                {0, 1, false, true, true},
                                {1, 0, false, false, false},
                                {0, 0, false, false, false},
                                {1, 2, false, false, false}};
  for (const Case& c : cases) {
    arc.m_nDetermined = c.determined;
    const auto rows = qv::BuildArcReverseGrid(results, arc);
    ASSERT_EQ(rows.size(), 3u);
    const auto& r = rows[static_cast<size_t>(c.row)];
    EXPECT_EQ(r[8].red, c.cRed) << c.determined << " " << c.row;
    EXPECT_EQ(r[9].red, c.phiRed) << c.determined << " " << c.row;
    EXPECT_EQ(r[10].red, c.fsRed) << c.determined << " " << c.row;
  }
  // With an undefined least factor an undefined row must not decide.
  arc.m_dMinFsBack = -9e32;
  // Both sides are -9e32 here, so a bare comparison for equality would make row 2 the deciding
  // row.
  EXPECT_FALSE(qv::BuildArcReverseGrid(results, arc)[2][10].red);
  const auto rows = qv::BuildArcReverseGrid(results, arc);
  EXPECT_EQ(rows[2][8].text, "");
  EXPECT_EQ(rows[1][10].decimals, CUnitFilter::ValidDigit(13));
  EXPECT_EQ(rows[1][7].decimals, CUnitFilter::ValidDigit(11));
  EXPECT_EQ(qv::ArcReverseGridHeaders(true)[5], "φ=0 時\nC(kN/m2)");
  EXPECT_EQ(qv::ArcReverseGridHeaders(false)[8], "粘着力\nC(tf/m2)");
}

TEST(ArcReverseGrid, SortKeysAndTexts) {
  // Keys do not follow the column by a fixed offset (4 gives 3, 5 gives 6), and -1 marks a column
  // without a sort key.
  const std::vector<std::pair<int, int>> keys{{0, -1}, {1, 0},  {2, 1},  {4, 3},   {5, 6},   {6, 9},
                                              {7, 10}, {8, 11}, {9, 12}, {10, 13}, {11, 15}, {12, -1}};
  for (auto [col, key] : keys) EXPECT_EQ(qv::ArcReverseSortKey(col), key) << col;

  CRepeateKey key;
  // The line break between filters and count stays even when both are empty; a total of -1 leaves
  // the count out.
  EXPECT_EQ(qv::ArcReverseConditionText(key, 0, -1), "\n");
  key.m_bC0Filter = 1, key.m_dC0Limit = 5;
  key.m_bDepthFilter = 1, key.m_dDepthLimit = 2.5;
  key.m_bOverhang = 1;
  key.m_bFsFilter = 1, key.m_dFsLimit = 1;  // not a filter of this dialog
  // Filters appear in a fixed order joined by commas, and the depth limit 2.5 is written with
  // three decimals.
  EXPECT_EQ(
      qv::ArcReverseConditionText(key, 3, 9),
      "C0≧" + CUnitFilter::ValidValStr(5, 3) + ", 2.500<深度 , ｵｰﾊﾞｰﾊﾝｸﾞ除外\n表示件数 3 / 全データ件数 9");

  const std::vector<std::pair<int, std::string>> codes{{0, ""},
                                                       {6, ""},
                                                       {3, "[地層認識]を行ってから計算をはじめてください。"},
                                                       {1, "「繰り返し円弧によるCφ逆算」を開始できません。"}};
  for (const auto& [code, text] : codes) EXPECT_EQ(qv::ArcReverseCaseDataMessage(code), text) << code;
}
}  // namespace
