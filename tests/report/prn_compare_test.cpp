// The result comparison list on a recording engine: the normal and the
// seismic layout with their page breaks, and the C-φ records the results
// refer to, removed ones included.
#include <gtest/gtest.h>

#include "calc/calc_results.h"
#include "laid_blocks.h"
#include "lib/sitemodel/cfai.h"
#include "stable_fixture.h"

namespace {

using reporttest::Laid;
using reporttest::Shape;

class ComparisonList : public ::testing::Test {
 protected:
  void SetUp() override { ClearAllCalcResults(); }
  void TearDown() override { ClearAllCalcResults(); }

  // A stored result named "R<n>" with its safety factors and record.
  void AddResult(int n, bool quake, int record = -1) {
    CCase c(view.site.kase);
    c.SetCaseName("R" + std::to_string(n));
    c.m_bQuake = quake ? 1 : 0;
    c.m_dFs = 1.0 + n / 100.0;
    c.m_dPr = 100 + n;
    c.m_dPlanFsN = 1.2;
    c.SetCFID(record);
    AddPendingCalcResult(&c, &view.site.list);
    CommitPendingCalcResults(&view.site.list, 1);
  }
  // A record of the site (numbers run from 1).
  int AddRecord(double c, double phi) {
    SCF rec;
    rec.m_dC = c;
    rec.m_dPhi = phi;
    rec.m_nCalcType = 0;
    view.site.list.AddCF(&rec, 0, -1);
    return view.site.list.GetCFAt(view.site.list.GetCFSize() - 1)->m_nID;
  }
  // The list as the print driver starts it: after the page header.
  std::vector<Laid> Print() {
    stabletest::Printed p(view);
    p.report.PrintCaseMemo(false);
    p.report.PrintResultComparison();
    overflow = reporttest::FirstOverflow(*p.engine);
    return reporttest::LaidBlocks(*p.engine, "CaseItiran.hfm");
  }
  std::string overflow;

  stabletest::StableView view;
};

TEST_F(ComparisonList, NormalLayoutWithoutEarthquakeAndNoRecordPart) {
  for (int i = 0; i < 3; ++i) AddResult(i, false);
  const auto laid = Print();
  EXPECT_EQ(Shape(laid), "0 1*3 2");
  EXPECT_FALSE(laid[0][9].empty());  // the force unit
  EXPECT_EQ(laid[1][0], "R0");
  EXPECT_EQ(laid[1][1], "");  // no C-φ record
  EXPECT_EQ(laid[1][2],
            CPrnStable::GetMethodName(0, view.site.kase.m_nTansuiType, view.site.kase.m_nJanbuType));
  EXPECT_EQ(laid[3][3], reporttest::Trim(CPrnKLV::FormatValueBlank(1.02, 8, 13, qv::kNoValue, true)));
  EXPECT_EQ(laid[3][5], reporttest::Trim(CPrnKLV::FormatValueBlank(102, 8, 25, qv::kNoValue, true)));
  EXPECT_EQ(laid[3][6], "");
}

TEST_F(ComparisonList, PageBreaksOfBothLayouts) {
  struct Case {
    int results;
    bool quake;
    const char* shape;
  };
  // The seismic layout: 26 rows a page.  The normal layout breaks after 36
  // rows as well rather than running over the page.  The C-φ part follows
  // after a gap, or on a new page after more than 30 lines.
  const int record = AddRecord(10, 20);
  for (const Case& c : {Case{30, true, "3 4*26 5 | 3 4*4 5 6 7 8"},
                        Case{40, false, "0 1*36 2 | 0 1*4 2 6 7 8"}, Case{36, false, "0 1*36 2 | 6 7 8"},
                        Case{21, true, "3 4*21 5 | 6 7 8"}, Case{20, true, "3 4*20 5 6 7 8"}}) {
    ClearAllCalcResults();
    for (int i = 0; i < c.results; ++i) AddResult(i, c.quake && i == 7, record);
    EXPECT_EQ(Shape(Print()), c.shape) << c.results;
    EXPECT_EQ(overflow, "") << c.results;
  }
}

TEST_F(ComparisonList, SeismicLayoutPrintsEveryRowsStoredSeismicFields) {
  AddResult(0, false);
  AddResult(1, true);
  const auto laid = Print();
  ASSERT_EQ(Shape(laid), "3 4*2 5");
  EXPECT_EQ(laid[1][6], "");  // -9e32 blank
  EXPECT_EQ(laid[1][3], reporttest::Trim(CPrnKLV::FormatValueBlank(1.0, 8, 13, qv::kNoValue, true)));
}

TEST_F(ComparisonList, RecordsListedOnceInNumberOrderAndARemovedOneSaysSo) {
  const int two = AddRecord(10, 20);
  const int other = AddRecord(5, 30);
  ASSERT_NE(two, other);
  AddResult(0, false, other);
  AddResult(1, false, two);
  AddResult(2, false, two);
  view.site.list.RemoveCF(other);
  const auto laid = Print();
  EXPECT_EQ(Shape(laid), "0 1*3 2 6 7*2 8");
  EXPECT_EQ(laid[1][1], std::to_string(other));  // the row keeps the number
  EXPECT_EQ(laid[6][10], std::to_string(std::min(two, other)));
  const Laid& removed = laid[two < other ? 7 : 6];
  EXPECT_EQ(removed[11], "リストから削除されています");
  EXPECT_EQ(removed[12], "-");
  EXPECT_EQ(removed[13], "-");
  EXPECT_EQ(removed[14], "-");
  const Laid& kept = laid[two < other ? 6 : 7];
  EXPECT_EQ(kept[12], reporttest::Trim(CPrnKLV::FormatValueBlank(10, 8, 3, qv::kNoValue, true)));
  EXPECT_EQ(kept[14],
            reporttest::Trim(CPrnKLV::FormatValueBlank(CPrnKLV::TanDeg(20), 8, 11, qv::kNoValue, true)));
  // A two-line gap between the tables.
  stabletest::Printed p(view);
  p.report.PrintResultComparison();
  EXPECT_EQ(Shape(reporttest::LaidBlocks(*p.engine, "Gyokan.hfm")), "0 2");
}

TEST_F(ComparisonList, EmptyStoreLaysTheChapterTitleOnly) {
  stabletest::Printed p(view);
  p.report.PrintResultComparison();
  EXPECT_TRUE(reporttest::LaidBlocks(*p.engine, "CaseItiran.hfm").empty());
  EXPECT_EQ(Shape(reporttest::LaidBlocks(*p.engine, "CaseMemoT.hfm")), "1");
}

}  // namespace
