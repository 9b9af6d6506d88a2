// The input-data report on a recording engine: the point tables in one, two
// or three columns, their page break after line 35, the slip surfaces with
// their section styles and strengths, loads, borings and strata, and what a
// site without them prints.
#include <gtest/gtest.h>

#include "laid_blocks.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"
#include "report/stable/prn_all_input.h"
#include "stable_fixture.h"

namespace {

using reporttest::Laid;
using reporttest::Shape;

// The input-data report of the view's site laid on a recording engine.
struct AllInput {
  explicit AllInput(stabletest::StableView& v) {
    auto& st = v.PrintState();
    st.m_pInsAll = std::make_unique<CInsAll3>();
    engine = st.m_pInsAll.get();
    engine->BeginPrinting();
    engine->SetSpace(1200, 0);
    engine->SetStart(&v.GetPageItems(), report.GetTemplatePath(""));
    report.SetView(&v);
    report.SetPrintCaseName(0);
  }
  std::vector<Laid> Blocks(const std::string& file) const { return reporttest::LaidBlocks(*engine, file); }
  CInsAll3* engine;
  CPrnAllInput report;
};

void SetPoints(CShape* s, int n) {
  s->RemoveAll();
  for (int i = 0; i < n; ++i) s->Add(CDPoint(i, 100 + i));
}

TEST(AllInputPointTable, ColumnsByPointCountFilledOneAfterTheOther) {
  struct Case {
    int points;
    const char* shape;
    int lastRow;     // index of the last row block in the laid blocks
    int lastNumber;  // point number in the last column of the last row ("" when none)
  };
  for (const Case& c :
       {Case{5, "0 1 2*5 3", 6, 5}, Case{6, "0 4 5*3 6", 4, 6}, Case{11, "0 7 8*4 9", 5, 0}}) {
    stabletest::StableView view;
    CShape* terrain = view.site.list.GetShape(kKindTopograph, 0);
    SetPoints(terrain, c.points);
    AllInput p(view);
    p.report.PrintShapeCoords(kKindTopograph, 0);
    const auto laid = p.Blocks("IdvZahyo.hfm");
    EXPECT_EQ(Shape(laid), c.shape) << c.points;
    const Laid& last = laid[static_cast<std::size_t>(c.lastRow)];
    const int columns = c.points <= 5 ? 1 : c.points <= 10 ? 2 : 3;
    EXPECT_EQ(last[3 * (columns - 1) + 1], c.lastNumber ? std::to_string(c.lastNumber) : "") << c.points;
    if (c.points == 11) {
      // Four rows: the third column holds points 9 to 11.
      EXPECT_EQ(laid[2][7], "9");
      EXPECT_EQ(laid[4][7], "11");
      EXPECT_EQ(laid[2][4], "5");
      EXPECT_EQ(laid[2][6], reporttest::Trim(CPrnKLV::FormatRounded(104, 8, 34, true)));
    }
  }
}

TEST(AllInputPointTable, FortyRowsBreakAfterLineThirtyFiveWithCaptionAndHeadAgain) {
  stabletest::StableView view;
  SetPoints(view.site.list.GetShape(kKindTopograph, 0), 120);  // three columns of 40 rows
  AllInput p(view);
  p.report.PrintShapeCoords(kKindTopograph, 0);
  const auto laid = p.Blocks("IdvZahyo.hfm");
  // Head lines 0-1, rows at lines 2 to 35, the 35th row passes the limit.
  EXPECT_EQ(Shape(laid), "0 7 8*34 9 | 0 7 8*6 9");
  EXPECT_EQ(reporttest::FirstOverflow(*p.engine), "");
  EXPECT_EQ(laid[38][0], view.site.list.GetShape(kKindTopograph, 0)->GetName());
}

TEST(AllInputSlipSurfaces, TwoColumnsWithStylesAndStrengthsAndEmptySurfacesSkipped) {
  stabletest::StableView view;
  CSpSlideFace* face = view.site.face;
  face->RemoveAll();
  for (int i = 0; i < 7; ++i) face->InsertPoint(i, CDPoint(i, -i), i % 2, static_cast<std::uint16_t>(i), 0);
  view.site.list.CreateShape(kKindSlideFace)->SetName("空");
  auto* second = static_cast<CSpSlideFace*>(view.site.list.CreateShape(kKindSlideFace));
  second->SetName("第二");
  second->InsertPoint(0, CDPoint(1, 1), 0, 5, 0);
  AllInput p(view);
  p.report.PrintSlideFaces();
  const auto laid = p.Blocks("IdvSuberi.hfm");
  EXPECT_EQ(Shape(laid), "0 4 5*4 6 0 1 2 3");
  // Row 1: points 1 and 5; row 4: point 4 and an empty second column.
  EXPECT_EQ(laid[2][1], "1");
  EXPECT_EQ(laid[2][4], "直線");
  EXPECT_EQ(laid[2][5], "逆算");
  EXPECT_EQ(laid[2][6], "5");
  EXPECT_EQ(laid[2][9], "直線");
  EXPECT_EQ(laid[3][9], "円弧");
  EXPECT_EQ(laid[2][10], "指定1");
  EXPECT_EQ(laid[5][6], "");
  EXPECT_EQ(laid[5][10], "");
  EXPECT_EQ(laid[5][5], "地層値C=0");
  EXPECT_EQ(laid[7][0], "第二");
  EXPECT_EQ(laid[9][5], "指定2");
  // The second surface follows after a two-line gap.
  const auto gaps = p.Blocks("Gyokan.hfm");
  ASSERT_EQ(gaps.size(), 1u);
  EXPECT_EQ(gaps[0].id, "2");
}

TEST(AllInputTables, LoadsBoringsAndStrataOfTheWholeSite) {
  stabletest::StableView view;
  for (int i = 0; i < 3; ++i) {
    auto* load = static_cast<CSpOverLoad*>(view.site.list.CreateShape(kKindOverLoad));
    load->SetName("q" + std::to_string(i));
    load->m_dXStart = 1;
    load->m_dXEnd = 2;
    load->m_dLoad = 10.12345;
  }
  auto* boring = static_cast<CSpBoring*>(view.site.list.CreateShape(kKindBoring));
  boring->SetName("B-1");
  boring->m_dValues[1] = 3;
  boring->m_dValues[4] = 5;
  view.site.list.CreateShape(kKindBoring)->SetName("B-2");  // no depth entries
  AllInput p(view);
  p.report.PrintLoads();
  p.report.PrintBorings();
  p.report.PrintStrata();

  const auto loads = p.Blocks("InpKajyu.hfm");
  EXPECT_EQ(Shape(loads), "0 1*3 2");
  EXPECT_EQ(loads[1][3], "10.123");  // three decimals whatever the unit system
  const auto borings = p.Blocks("InpBoring.hfm");
  EXPECT_EQ(Shape(borings), "0 1 2 1 3");
  EXPECT_EQ(borings[2][5], "地層2");
  EXPECT_EQ(borings[3][0], "B-2");
  const auto strata = p.Blocks("InpTisou.hfm");
  EXPECT_EQ(Shape(strata), "0 1*2 2 7");
  EXPECT_EQ(strata[1][1], "上層");
  EXPECT_EQ(strata[2][1], "下層");
  EXPECT_EQ(strata[2][0], "2");
}

TEST(AllInputTables, StrataBreakAfterLineThirtyFour) {
  stabletest::StableView view;
  for (int i = 0; i < 40; ++i) {
    auto prop = std::make_unique<CStratumProp>();
    prop->m_strName = "層" + std::to_string(i);
    view.site.list.AddNewStratumProp(std::move(prop));
  }
  AllInput p(view);
  p.report.PrintStrata();
  // 42 records: head lines 0-1, rows at lines 2 to 34.
  EXPECT_EQ(Shape(p.Blocks("InpTisou.hfm")), "0 1*33 2 | 0 1*9 2 7");
  EXPECT_EQ(reporttest::FirstOverflow(*p.engine), "");
}

// A site of one terrain line and nothing else.
struct TerrainOnlyView : stabletest::StableView {
  TerrainOnlyView() { SetPoints(bare.CreateShape(kKindTopograph), 4); }
  CConditionList* GetConditionList() override { return &bare; }
  CConditionList bare;
};

TEST(AllInputReport, ASiteWithoutLoadsBoringsOrPropertiesPrintsNoneOfThoseTables) {
  TerrainOnlyView view;
  AllInput p(view);
  p.report.Print();
  for (const char* file : {"InpKajyu.hfm", "InpBoring.hfm", "InpTisou.hfm", "IdvSuberi.hfm"})
    EXPECT_TRUE(p.Blocks(file).empty()) << file;
  EXPECT_EQ(Shape(p.Blocks("IdvZahyo.hfm")), "0 1 2*4 3");
  for (const auto& t : p.engine->Trace()) EXPECT_FALSE(t.overflow) << t.file << ":" << t.block;
}

}  // namespace
