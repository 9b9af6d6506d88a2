// The repeated-arc dialog's logic: run check, grid contents with red
// extremes and "########", per-column sorting that keeps the selection,
// condition texts, filters and the saved print items.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calc/repeat_grid.h"
#include "calc_site.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/sitemodel/unit_filter.h"

namespace {
// The seismic values default to the undefined marker -9e32, so a point made with two or three
// arguments counts as having no earthquake result. Position and depth are the same for all points,
// which leaves the arguments to tell them apart.
CRepMeshPoint Pt(double fs, double pr, double r = 10, double kh = -9e32, double fsE = -9e32,
                 double prE = -9e32) {
  CRepMeshPoint p;
  p.m_nStatus = kRepArcOk;
  p.m_dX = 1, p.m_dY = 2, p.m_dR = r, p.m_dFs = fs, p.m_dPr = pr, p.m_dDepth = 3;
  p.m_dKh = kh, p.m_dFsE = fsE, p.m_dPrE = prE;
  return p;
}

// The array holds bare pointers into the vector, so the vector must outlive it and must not grow
// or be sorted itself.
CRepResultArray Ptrs(std::vector<CRepMeshPoint>& pts) {
  CRepResultArray a;
  for (auto& p : pts) a.push_back(&p);
  return a;
}

TEST(RepeatGrid, OutOfRangeValuesShowHashesAndEveryExtremeIsRed) {
  // Each point hits one limit. The smallest safety factor and the largest force are the extremes.
  // If the 0 counted, it would be the smallest factor and the two points at 1.2 would lose their
  // red.
  std::vector<CRepMeshPoint> pts{Pt(1.2, 5), Pt(0, -100000), Pt(100000, 7), Pt(1.2, 7), Pt(1.5, -9e32)};
  const auto rows = qv::BuildRepeatGrid(Ptrs(pts), false);
  struct Case {
    int row, col;
    std::string text;
    bool red;
  };
  const int dFs = CUnitFilter::ValidDigit(13);
  // The limits are exclusive: 100000 and -100000 themselves already show hashes. Cell 4 is the
  // safety factor and cell 5 the force, whose filter numbers are 13 and 25.
  const std::vector<Case> cases{
      {0, 4, CUnitFilter::ValidValStr(1.2, 13), true},  // two equal minima: both red, Fs 0 not counted
      {3, 4, CUnitFilter::ValidValStr(1.2, 13), true},
      {1, 4, "########", false},  // Fs 0
      {2, 4, "########", false},  // Fs 100000
      {1, 5, "########", false},  // Pr exactly -100000
      {2, 5, CUnitFilter::ValidValStr(7, 25), true},
      {4, 5, "########", false},  // an undefined Pr is out of range too
      {4, 4, CUnitFilter::ValidValStr(1.5, 13), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " col " << c.col);
    EXPECT_EQ(rows[static_cast<size_t>(c.row)][static_cast<size_t>(c.col)].text, c.text);
    EXPECT_EQ(rows[static_cast<size_t>(c.row)][static_cast<size_t>(c.col)].red, c.red);
  }
  EXPECT_EQ(rows[0][4].decimals, dFs);
  EXPECT_EQ(rows[0][0].text, "0");
  EXPECT_EQ(rows[0][7].text, "");  // no seismic columns without the flag
}

TEST(RepeatGrid, SeismicColumnsWithTheirOwnExtremes) {
  // The third point has no seismic values. Red goes to the smallest factor, 0.9 in row 0, the
  // largest force, 30 in row 1, and the smallest coefficient, 0.2 in row 1.
  std::vector<CRepMeshPoint> pts{Pt(1.2, 5, 10, 0.25, 0.9, 20), Pt(1.3, 4, 11, 0.2, 1.1, 30), Pt(1.4, 3, 12)};
  const auto rows = qv::BuildRepeatGrid(Ptrs(pts), true);
  EXPECT_TRUE(rows[0][7].red);
  EXPECT_TRUE(rows[1][8].red);
  EXPECT_TRUE(rows[1][9].red);
  EXPECT_EQ(rows[1][9].text, "0.2000");
  // The undefined coefficient shows hashes and is left out of the search for the minimum, where
  // -9e32 would otherwise win.
  EXPECT_EQ(rows[2][9].text, "########");
  // The flag of the headers chooses the unit system, not the seismic columns: the seismic header
  // is there with false as well, in tf.
  EXPECT_EQ(qv::RepeatGridHeaders(true)[5], "常時\n抑止力\n(kN/m)");
  EXPECT_EQ(qv::RepeatGridHeaders(false)[8], "地震時\n抑止力\n(tf/m)");
}

TEST(RepeatGrid, EachColumnAlternatesItsOwnDirectionAndTheSelectionFollows) {
  std::vector<CRepMeshPoint> pts{Pt(1.3, 5, 10), Pt(1.1, 6, 12), Pt(1.2, 4, 11)};
  CRepResultArray a = Ptrs(pts);
  qv::RepeatSortState state;
  // The selection is held as a pointer to the result and not as a row, so it stays valid while
  // sorting moves the pointers. The function returns the row where it ended up.
  const CRepMeshPoint* sel = &pts[0];
  // Column 5 (normal Fs): first click flag 1 (largest first), then flag 0.
  EXPECT_EQ(qv::SortResultsByColumn(&a, state, 5, sel), 0);
  EXPECT_TRUE(state.Flag(5));
  // The second click puts the smallest first, 1.1, 1.2, 1.3, so the selected 1.3 moves from row 0
  // to row 2.
  EXPECT_EQ(qv::SortResultsByColumn(&a, state, 5, sel), 2);
  EXPECT_EQ(a[0], &pts[1]);
  EXPECT_FALSE(state.Flag(5));
  // Column 4 keeps its own flag.
  EXPECT_EQ(qv::SortResultsByColumn(&a, state, 4, sel), 2);
  // Column 4 is the radius and this is its first click, so the largest comes first: 12, 11, 10.
  // Had it shared the flag of column 5, the direction would depend on the clicks made there.
  EXPECT_EQ(a[0], &pts[1]);
  EXPECT_EQ(qv::SortResultsByColumn(&a, state, 0, sel), -1);  // the row header does nothing
  // Sort columns count the row header as 0, so they are one higher than the cells of the grid: the
  // safety factor is cell 4 but column 5. The coefficient breaks the pattern, column 10 having key
  // 16, and a column without a key gives -1.
  const std::vector<std::pair<int, int>> keys{{1, 0}, {5, 4}, {9, 8}, {10, 16}, {0, -1}, {11, -1}};
  for (auto [col, key] : keys) EXPECT_EQ(qv::RepeatSortKey(col), key) << col;
}

TEST(RepeatGrid, AResultKeptThroughAReloadIsFoundOnlyWhileTheArrayHoldsIt) {
  std::vector<CRepMeshPoint> pts{Pt(1.3, 5, 10), Pt(1.1, 6, 12), Pt(1.2, 4, 11)};
  CRepResultArray a = Ptrs(pts);
  // The search compares addresses, not values, so two results with equal numbers would still be
  // told apart.
  EXPECT_EQ(qv::IndexOfResult(a, &pts[2]), 2);
  // A filter drops the middle result: the last moves up, the dropped one
  // is no longer selected.
  a.erase(a.begin() + 1);
  EXPECT_EQ(qv::IndexOfResult(a, &pts[2]), 1);
  EXPECT_EQ(qv::IndexOfResult(a, &pts[1]), -1);
  EXPECT_EQ(qv::IndexOfResult(a, nullptr), -1);
  EXPECT_EQ(qv::IndexOfResult(CRepResultArray{}, &pts[0]), -1);
}

TEST(RepeatGrid, ConditionTexts) {
  CRepeateKey key;
  key.m_bFsFilter = 1, key.m_dFsLimit = 1.2;
  key.m_bDepthFilter = 1, key.m_dDepthLimit = 2.5;
  key.m_bOverhang = 1;
  EXPECT_EQ(qv::DisplayConditionText(key, 3, 10),
            "Fs<" + CUnitFilter::ValidValStr(1.2, 13) +
                ", 2.500<深度 , ｵｰﾊﾞｰﾊﾝｸﾞ除外\n表示件数 3 / 全データ件数 10");
  // A total of -1 leaves out the count line, and a key without filters leaves the first line
  // empty, so just the line break remains.
  EXPECT_EQ(qv::DisplayConditionText(CRepeateKey{}, 0, -1), "\n");
  key.m_nFormula = 7, key.m_bPoreWater = 0;
  EXPECT_EQ(qv::FormulaText(key).find("間隙水圧"), std::string::npos);
  EXPECT_NE(qv::FormulaText(key).find("(港湾式)"), std::string::npos);
  key.m_nFormula = 0, key.m_bPoreWater = 1;
  EXPECT_EQ(qv::FormulaText(key).rfind("間隙水圧考慮-", 0), 0u);
  EXPECT_EQ(qv::CrackText(1), "亀裂を考慮する");
  EXPECT_EQ(qv::CrackText(0), "亀裂なし");
  // The list may be null for these kinds, as their texts need no numbers from it.
  EXPECT_EQ(qv::StrengthText(3, nullptr), "地層値 C = 0");
  EXPECT_EQ(qv::StrengthText(1, nullptr), "");
}

TEST(RepeatGrid, UndefinedSpecifiedStrengthFallsBackToStratumValues) {
  calctest::Sites site;
  CArcCase arc;
  arc.m_nStrengthKind = 4;
  // Kind 4 uses the first pair of specified values. One undefined half is enough to make the pair
  // unusable.
  site.list.m_dSpecC1 = 10, site.list.m_dSpecPhi1 = -9e32;
  // The return value tells whether the setting was changed, and it is the arc that is changed, not
  // the list.
  EXPECT_TRUE(qv::FixStrengthSetting(&arc, &site.list));
  EXPECT_EQ(arc.m_nStrengthKind, 2);
  EXPECT_EQ(qv::StrengthText(arc.m_nStrengthKind, &site.list), "地層値");
  arc.m_nStrengthKind = 5;
  // Kind 5 uses the second pair. It is complete here, so the undefined first pair does not matter
  // and the kind stays.
  site.list.m_dSpecC2 = 5, site.list.m_dSpecPhi2 = 20;
  EXPECT_FALSE(qv::FixStrengthSetting(&arc, &site.list));
  EXPECT_EQ(arc.m_nStrengthKind, 5);
}

TEST(RepeatGrid, WaterWeightWarningOnlyUnderSiBelowTwo) {
  // Under SI units a value above 0 and below 2 warns: 1.999 does, 0.0 does not. Outside SI units
  // 1.0 is accepted.
  const std::vector<std::tuple<bool, double, bool>> cases{
      {true, 1.0, true}, {true, 10.0, false}, {true, 0.0, false}, {false, 1.0, false}, {true, 1.999, true}};
  for (auto [si, w, warns] : cases)
    EXPECT_EQ(!qv::WaterWeightWarning(si, w).empty(), warns) << si << " " << w;
}

TEST(RepeatGrid, WaterWeightWarningIsWhole) {
  const std::string w = qv::WaterWeightWarning(true, 1.0);
  // The two pieces lie in different sentences, so a text cut off after the first one fails the
  // test.
  EXPECT_NE(w.find("γw=1.000(kN/m3) と設定されています。"), std::string::npos) << w;
  EXPECT_NE(w.find("「設定」-「計算条件」"), std::string::npos) << w;
}

TEST(RepeatGrid, RunCheckNamesTheFirstProblem) {
  calctest::Sites site;
  CRepeatList list;
  CArcCase arc;
  arc.Init(&list);
  // The steps build the setup up one by one, since the check returns a single message: with no
  // active range at all, this one comes first.
  EXPECT_EQ(qv::RepeatRunCheck(&site.kase, &site.list, &arc, &list),
            "円弧の中心範囲を入力し、「アクティブ」に設定してください。");
  list.AddArc(0);
  arc.Add(0);
  // The range is now active but its fields are unset, so the check gets past the first message and
  // stops at the incomplete setting.
  arc.SetActive(0, 0, true);
  EXPECT_NE(qv::RepeatRunCheck(&site.kase, &site.list, &arc, &list)
                .find("円弧中心範囲の設定が十分ではありません。"),
            std::string::npos);
  // The pointer leads to the set inside the list, so filling it in changes what the next check
  // sees without adding it again.
  CArcSetRadius* set = list.GetArcSet(0);
  set->m_dX1 = 25, set->m_dY1 = 30, set->m_dX2 = 35, set->m_dY2 = 40, set->m_nCountX = 3, set->m_nCountY = 3;
  set->m_dFrom = 20, set->m_dTo = 30, set->m_nCount = 3;
  EXPECT_EQ(qv::RepeatRunCheck(&site.kase, &site.list, &arc, &list), "");
  // The arc setup is complete by now, so the message can come only from this case, which has no
  // active terrain.
  CCase none;
  none.Init(&site.list);
  EXPECT_EQ(qv::RepeatRunCheck(&none, &site.list, &arc, &list), "地形を「アクティブ」に設定してください。");
}

TEST(RepeatGrid, ClearQuestionNamesTheKindOfTheResults) {
  CArcCase arc;
  CRepMeshPoint p;
  arc.m_results.push_back(&p);
  // Results alone raise no question. One of the two kind flags must be set as well, as the next
  // steps show.
  EXPECT_EQ(qv::ClearKindQuestion(arc), "");  // a plain case keeps its results
  arc.m_bBackAnalysis = 1;
  EXPECT_EQ(qv::ClearKindQuestion(arc).rfind("「繰り返し円弧によるCφ逆算」で計算されているケースです。\n", 0),
            0u);
  arc.m_bBackAnalysis = 0, arc.m_bSoftCrack = 1;
  EXPECT_EQ(qv::ClearKindQuestion(arc).rfind("「軟弱地盤の盛土亀裂計算」", 0), 0u);
  // The flag for the crack calculation is still set, so the empty text comes from the missing
  // results.
  arc.m_results.clear();
  EXPECT_EQ(qv::ClearKindQuestion(arc), "");
  // A back-analysis whose filter hides every arc still holds its results.
  arc.m_bSoftCrack = 0, arc.m_bBackAnalysis = 1;
  // The mesh has no points and the result array is empty, yet the question appears: holding a mesh
  // counts as holding results. The case takes ownership of the mesh.
  arc.SetResultMesh(std::make_unique<CRepMesh>(), CArcCase::kBackAnalysis);
  EXPECT_EQ(qv::ClearKindQuestion(arc).rfind("「繰り返し円弧によるCφ逆算」で計算されているケースです。\n", 0),
            0u);
}

TEST(RepeatGrid, FilterRoundTripAndABadModeFallsBackToAll) {
  CRepeateKey key;
  // The last number is the display mode. 9 is not a valid one and is stored as 0, while the other
  // fields are written unchanged.
  qv::RepeatFilterFields f{1, 0, 1, 1, 1.5, 0, 4.0, 9};
  qv::WriteFilter(f, &key);
  EXPECT_EQ(key.m_bFsFilter, 1);
  EXPECT_EQ(key.m_dDepthLimit, 4.0);
  EXPECT_EQ(key.m_nDispMode, 0);
  f.dispMode = 3;
  qv::WriteFilter(f, &key);
  EXPECT_EQ(qv::ReadFilter(key).dispMode, 3);
}

TEST(RepeatPrintItemsTest, TwoSetsAndAnEmptyChoiceIsRefusedButKept) {
  // The two sets of flags are static, so the test starts and ends with a reset to stay independent
  // of the other tests.
  qv::RepeatPrintItems::Reset();
  EXPECT_EQ(qv::RepeatPrintItems::Get(0), 1);
  EXPECT_EQ(qv::RepeatPrintItems::Get(10), 0);
  EXPECT_EQ(qv::RepeatPrintItems::Get(12), 0);
  EXPECT_EQ(qv::RepeatPrintItems::Get(-1), 0);
  std::array<int, 12> flags{};
  // Item 10 is stored as 1, but Get still answers 0 for it below, so the stored array and Get can
  // differ. Item 4 is the one that shows the store worked.
  flags[4] = flags[10] = 1;
  EXPECT_TRUE(qv::RepeatPrintItems::Store(flags));
  EXPECT_EQ(qv::RepeatPrintItems::Get(0), 0);
  EXPECT_EQ(qv::RepeatPrintItems::Get(10), 0);
  // The other set still has its initial values.
  qv::RepeatPrintItems::SetMode(1);
  EXPECT_EQ(qv::RepeatPrintItems::Get(0), 1);
  EXPECT_EQ(qv::RepeatPrintItems::Get(4), 0);
  // False tells the caller that nothing is chosen, but the empty choice has replaced the old one
  // all the same, as the next line shows.
  EXPECT_FALSE(qv::RepeatPrintItems::Store({}));
  EXPECT_EQ(qv::RepeatPrintItems::Current(), (std::array<int, 12>{}));
  qv::RepeatPrintItems::SetMode(0);
  // Storing in mode 1 has not touched the set of mode 0, where item 4 is still on.
  EXPECT_EQ(qv::RepeatPrintItems::Get(4), 1);
  qv::RepeatPrintItems::Reset();
}
}  // namespace
