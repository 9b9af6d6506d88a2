// The input sections of the stability report on a recording engine: the
// coordinate table's merge and sort by X and its page break, the load,
// boring, strata and stratum-line tables with their page breaks and space
// test, and the specified strengths.
#include <gtest/gtest.h>

#include <map>

#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"
#include "laid_blocks.h"
#include "stable_fixture.h"

namespace {

using stabletest::Printed;
using stabletest::StableView;

using reporttest::Laid;
using reporttest::Shape;
using reporttest::Trim;

// Keeps only the blocks of one template file, so indices into the result ignore headings and gaps
// from other files. Page breaks stay in the list as entries with the id "|" and take an index of
// their own.
std::vector<Laid> Blocks(const Printed& p, const std::string& file) {
  return reporttest::LaidBlocks(*p.engine, file);
}

// A new shape of the kind, active in the view's case.
template <class T>
T* AddActive(StableView& v, int kind) {
  // The cast is unchecked, so T must be the class that CreateShape makes for this kind. The new
  // shape is taken to be the last of its array, which is why SetActive gets size - 1.
  auto* s = static_cast<T*>(v.site.list.CreateShape(kind));
  v.site.kase.Add(kind);
  v.site.kase.SetActive(kind, v.site.list.GetShapeArrayPtr(kind)->GetSize() - 1, false);
  return s;
}

// Replaces the points the fixture's shape came with, so the expected rows depend only on the list
// passed in.
void SetPoints(CShape* s, const std::vector<CDPoint>& pts) {
  s->RemoveAll();
  for (const CDPoint& p : pts) s->Add(p);
}

// Three shapes share X values in different ways: one X common to all, one doubled within the water
// level, one differing only in the seventh decimal, and some found in a single shape.
TEST(InputCoordTable, MergesTheShapesByExactXAndSortsStably) {
  StableView view;
  SetPoints(view.site.list.GetShape(kKindTopograph, 0), {{0, 10}, {10, 11}, {20, 12}});
  // The first water point at 10 joins the terrain row. The second finds that row's water column
  // taken and gets a row of its own, and 10.0000001 is not equal to 10, so it gets one too.
  SetPoints(view.site.list.GetShape(kKindWaterLevel, 0), {{10, 9}, {10, 8}, {5, 7}, {10.0000001, 6}});
  CSpSlideFace* face = view.site.face;
  // The slip points are inserted out of X order on purpose: the row must keep the point's index in
  // the face (0 at X 20, 1 at X 10, 2 at X 15), not its position after sorting.
  face->RemoveAll();
  face->InsertPoint(0, {20, 2}, 0, 4, 0);  // fills the terrain row at 20
  face->InsertPoint(1, {10, 3}, 1, 1, 0);  // the terrain row at 10 still has no slip point
  face->InsertPoint(2, {15, 4}, 0, 9, 0);  // a strength type without a text
  Printed p(view);
  p.report.PrintInputCoordTable();

  struct Want {
    double x, terrain, water, slip;
    int point;
  };
  const double no = qv::kNoValue;
  // Sorted by X, with kNoValue for a column without a point and -1 where no slip point belongs to
  // the row. Of the two rows at X 10 the terrain row stays first, which is what the stable sort
  // has to ensure.
  const std::vector<Want> want = {{0, 10, no, no, -1}, {5, no, 7, no, -1},          {10, 11, 9, 3, 1},
                                  {10, no, 8, no, -1}, {10.0000001, no, 6, no, -1}, {15, no, no, 4, 2},
                                  {20, 12, no, 2, 0}};
  // The merged rows remain in the report after printing, so they are compared as exact doubles
  // before any formatting can hide a difference.
  const CPrnInpZahyo& rows = p.report.m_InpZahyo;
  ASSERT_EQ(rows.GetSize(), static_cast<int>(want.size()));
  for (int i = 0; i < rows.GetSize(); ++i) {
    const CPrnInpZahyoPoint* r = rows.GetAt(i);
    const Want& w = want[static_cast<std::size_t>(i)];
    EXPECT_EQ(r->m_dX, w.x) << i;
    EXPECT_EQ(r->m_dTopographY, w.terrain) << i;
    EXPECT_EQ(r->m_dWaterLevelY, w.water) << i;
    EXPECT_EQ(r->m_dSlideFaceY, w.slip) << i;
    EXPECT_EQ(r->m_nSlideFacePoint, w.point) << i;
  }

  const auto laid = Blocks(p, "InpZahyo.hfm");
  EXPECT_EQ(Shape(laid), "0 1*7 2");
  EXPECT_EQ(laid[0][0], view.site.list.GetShape(kKindTopograph, 0)->GetName());
  EXPECT_EQ(laid[0][2], face->GetName());
  // Row 3 (X 10): terrain, water and slip surface with its style and
  // strength; the water-only row after it leaves the slip columns empty.
  EXPECT_EQ(laid[3][3], "3");
  EXPECT_EQ(laid[3][6], Trim(CPrnKLV::FormatRoundedBlank(9, 12, 34, no, true)));
  EXPECT_EQ(laid[3][8], face->GetStyleString(1));
  EXPECT_EQ(laid[3][9], "逆算C=0");
  EXPECT_EQ(laid[4][7], "");
  EXPECT_EQ(laid[4][8], "");
  EXPECT_EQ(laid[4][9], "");
  EXPECT_EQ(laid[6][9], "");  // code 9
  EXPECT_EQ(laid[7][9], "指定1");
  EXPECT_EQ(laid[2][5], "");  // blank terrain of a water-only row
}

TEST(InputCoordTable, ThirtySixRowsAPageThenTheHeadAgain) {
  // 36 is the last count that fits on one page and 37 the first that does not. At 36 there must be
  // no second page with an empty table.
  for (int n : {36, 37}) {
    StableView view;
    std::vector<CDPoint> pts;
    for (int i = 0; i < n; ++i) pts.push_back({static_cast<double>(i), 10});
    SetPoints(view.site.list.GetShape(kKindTopograph, 0), pts);
    // The other two shapes are emptied so that the number of merged rows is exactly n.
    view.site.list.GetShape(kKindWaterLevel, 0)->RemoveAll();
    view.site.face->RemoveAll();
    Printed p(view);
    p.report.PrintInputCoordTable();
    const auto laid = Blocks(p, "InpZahyo.hfm");
    EXPECT_EQ(Shape(laid), n == 36 ? "0 1*36 2" : "0 1*36 2 | 0 1 2") << n;
    EXPECT_EQ(reporttest::FirstOverflow(*p.engine), "");
    if (n == 37) {
      // Index 39 is the second head: head 0, rows 1 to 36, closing 37, page break 38. The only row
      // of the second page follows at 40.
      EXPECT_EQ(laid[39][0], laid[0][0]);  // the repeated head keeps the names
      EXPECT_EQ(laid[40][3], "37");
    }
  }
}

TEST(LoadTable, ThirtySixLoadsAPageWithTheUnitOnTheRepeatedHead) {
  StableView view;
  // One load more than a page holds, each with its own name and X range, so the row after the
  // break can be identified as load 37.
  for (int i = 0; i < 37; ++i) {
    auto* load = AddActive<CSpOverLoad>(view, kKindOverLoad);
    load->SetName("荷重" + std::to_string(i + 1));
    load->m_dXStart = i;
    load->m_dXEnd = i + 2.5;
    load->m_dLoad = 12.3456;
  }
  Printed p(view);
  p.report.PrintLoadGeologyStrength();
  const auto laid = Blocks(p, "InpKajyu.hfm");
  EXPECT_EQ(Shape(laid), "0 1*36 2 | 0 1 2");
  EXPECT_EQ(reporttest::FirstOverflow(*p.engine), "");
  EXPECT_EQ(laid[39][4], p.report.m_strUnit);
  EXPECT_EQ(laid[40][0], "荷重37");
  EXPECT_EQ(laid[1][3], Trim(CPrnKLV::FormatRoundedBlank(12.3456, 8, 33, qv::kNoValue, true)));
  // No specified strength is set: no block 3.
  for (const Laid& l : laid) EXPECT_NE(l.id, "3");
}

TEST(SpecifiedStrengths, OneSetValuePrintsTheBlockWithTheOthersBlank) {
  StableView view;
  // A single value is enough to bring up the block; the strengths left unset must show as blanks
  // and not as numbers.
  view.site.list.m_dSpecPhi2 = 30;
  Printed p(view);
  p.report.PrintLoadGeologyStrength();
  const auto laid = Blocks(p, "InpKajyu.hfm");
  ASSERT_EQ(Shape(laid), "3");
  EXPECT_EQ(laid[0][0], p.report.m_strUnit);
  EXPECT_EQ(laid[0][1], "");
  EXPECT_EQ(laid[0][3], "");
  EXPECT_EQ(laid[0][4], Trim(CPrnKLV::FormatRoundedBlank(30, 8, 10, qv::kNoValue, true)));
}

// The keys of depths are indices into m_dValues. Entry 0 is set for every boring and gets no row
// of its own: B-2 has three further entries and three rows.
CSpBoring* AddBoring(StableView& v, const std::string& name, const std::map<int, double>& depths) {
  auto* b = AddActive<CSpBoring>(v, kKindBoring);
  b->SetName(name);
  b->m_dX = 12;
  b->m_dDepth = 20;
  b->m_dValues[0] = 25;
  for (auto [i, d] : depths) b->m_dValues[static_cast<std::size_t>(i)] = d;
  return b;
}

TEST(BoringTable, OneRowPerDepthEntryAndABreakInsideABoringGoesOnWithFurtherRows) {
  StableView view;
  // Without any depth entry the boring still takes one row, with its depth columns blank.
  AddBoring(view, "B-1", {});
  AddBoring(view, "B-2", {{1, 2.5}, {3, 4}, {5, 6}});
  std::map<int, double> all;
  for (int i = 1; i <= 12; ++i) all[i] = i;
  for (const char* name : {"B-3", "B-4", "B-5"}) AddBoring(view, name, all);
  Printed p(view);
  p.report.PrintBoringTable();
  const auto laid = Blocks(p, "InpBoring.hfm");
  // 1 + 3 + 12 + 12 + 8 rows fill the page; B-5's ninth entry starts the next.
  EXPECT_EQ(Shape(laid), "0 1*2 2*2 1 2*11 1 2*11 1 2*7 3 | 0 2*4 3");
  EXPECT_EQ(reporttest::FirstOverflow(*p.engine), "");
  EXPECT_EQ(laid[1][0], "B-1");
  EXPECT_EQ(laid[1][4], "");
  EXPECT_EQ(laid[1][5], "");
  EXPECT_EQ(laid[2][0], "B-2");
  EXPECT_EQ(laid[2][5], "水位");
  // Entry 3 is the first stratum, so entry i from 3 on is labelled i - 2: B-2's entry 5 gives 地層3
  // and entry 12 gives 地層10. Entries 1 and 2 are the water level and the slip surface.
  EXPECT_EQ(laid[3][5], "地層1");
  EXPECT_EQ(laid[4][5], "地層3");
  EXPECT_EQ(laid[6][5], "すべり面");
  EXPECT_EQ(laid.back().id, "3");
  // The last block is the closing, so the last row is the one before it.
  EXPECT_EQ(laid[laid.size() - 2][5], "地層10");
}

TEST(StrataTable, OneRowPerPolygonNumberedByIndexThenTheUnitWeightOfWater) {
  StableView view;
  // Both polygons on one property record: still two rows.
  auto* terrain = static_cast<CSpTopograph*>(view.site.list.GetShape(kKindTopograph, 0));
  // The property id is changed before BindStrata is called, so the binding already works with the
  // shared record.
  static_cast<CSpStratum*>(terrain->GetPolyArray()->GetAt(1))->SetPropID(0);
  view.site.list.BindStrata();
  Printed p(view);
  p.report.PrintLoadGeologyStrength();
  const auto laid = Blocks(p, "InpTisou.hfm");
  ASSERT_EQ(Shape(laid), "0 1*2 2 7");
  EXPECT_EQ(laid[0][8], p.report.m_strUnit);
  EXPECT_EQ(laid[1][0], "1");
  EXPECT_EQ(laid[2][0], "2");
  EXPECT_EQ(laid[2][1], "上層");
  EXPECT_EQ(laid[2][5], Trim(CPrnKLV::FormatValueBlank(8, 7, 3, qv::kNoValue, true)));
  EXPECT_EQ(laid[2][7], Trim(CPrnKLV::FormatValueBlank(CPrnKLV::TanDeg(25), 8, 11, qv::kNoValue, true)));
  // Index 4 is the unit weight of water: head 0, two rows, closing 3, then block 7.
  EXPECT_EQ(laid[4][9], Trim(CPrnKLV::FormatValueBlank(CCase::GetGanmaW(), 6, 38, qv::kNoValue, true)));
}

// Point i lies at X = i, so a printed X tells which point it came from. With points = 0 the line
// exists but has no points.
CShape* AddStratumLine(StableView& v, const std::string& name, int points) {
  CShape* s = v.site.list.CreateShape(kKindStratumLine);
  s->SetName(name);
  for (int i = 0; i < points; ++i) s->Add(CDPoint(i, 5 - 0.1 * i));
  return s;
}

// A group is as long as its longest line: L1 with 4 points gives four rows of block 7, and L4 with
// 3 points gives three rows of block 4. Head, row and closing are blocks 6, 7, 8 for three columns
// and 3, 4, 5 for two.
TEST(StratumLineTable, GroupsOfThreeColumnsAndAnEmptyLineTakesNoColumn) {
  StableView view;
  AddStratumLine(view, "L1", 4);
  AddStratumLine(view, "空", 0);
  AddStratumLine(view, "L2", 2);
  AddStratumLine(view, "L3", 3);
  AddStratumLine(view, "L4", 3);
  AddStratumLine(view, "L5", 1);
  Printed p(view);
  p.report.PrintStratumLineTable();
  const auto laid = Blocks(p, "InpTisLine.hfm");
  EXPECT_EQ(Shape(laid), "9 6 7*4 8 3 4*3 5");
  EXPECT_EQ(laid[1][1], "L1");
  EXPECT_EQ(laid[1][4], "L2");
  EXPECT_EQ(laid[1][7], "L3");
  // Row 3 of the first group: L2 has no point 3.
  EXPECT_EQ(laid[4][0], "3");
  EXPECT_EQ(laid[4][5], "");
  EXPECT_EQ(laid[4][6], "");
  EXPECT_EQ(laid[4][8], Trim(CPrnKLV::FormatValue(2, 8, 33, true)));
  EXPECT_EQ(laid[7][1], "L4");
  EXPECT_EQ(laid[7][4], "L5");
  // A line gap of two lines before the second group.
  const auto gaps = Blocks(p, "Gyokan.hfm");
  ASSERT_EQ(gaps.size(), 1u);
  EXPECT_EQ(gaps[0].id, "2");
}

TEST(StratumLineTable, TheSpaceTestBreaksTheRowsAndRepeatsTheHeadWithTheNames) {
  StableView view;
  AddStratumLine(view, "長い地層線", 60);
  Printed p(view);
  // This prints the other input sections as well, so page breaks can occur before the stratum line
  // table. The search below therefore looks for the caption, block 9, before it looks for a break.
  p.report.PrintInputCoordBoring();
  const auto laid = Blocks(p, "InpTisLine.hfm");
  ASSERT_FALSE(laid.empty());
  // The first page break after the table's caption.
  std::size_t br = 0;
  while (br < laid.size() && laid[br].id != "9") ++br;
  while (br < laid.size() && laid[br].id != "|") ++br;
  ASSERT_LT(br, laid.size()) << Shape(laid);
  // The table must be closed before the break and opened again after it, with the line's name in
  // the new head. A single column uses blocks 0, 1 and 2.
  EXPECT_EQ(laid[br - 1].id, "2");
  EXPECT_EQ(laid[br + 1].id, "0");
  EXPECT_EQ(laid[br + 1][1], "長い地層線");
  int rows = 0;
  // Counts the rows over all pages: 60 means the break neither dropped nor repeated a point.
  for (const Laid& l : laid) rows += l.id == "1";
  EXPECT_EQ(rows, 60);
  EXPECT_EQ(laid.back().id, "2");
  for (const auto& t : p.engine->Trace()) EXPECT_FALSE(t.overflow) << t.file << ":" << t.block;
}

}  // namespace
