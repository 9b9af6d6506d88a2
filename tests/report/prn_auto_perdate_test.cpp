// The groundwater-by-observation-date report (print kind 16) on the
// recording engine: the gauge table's groups (no gauge: the first group
// with the end columns; five gauges: a second group), the summary blocks
// per seismic state and the result table, then a PDF read back.
#include <gtest/gtest.h>

#include <algorithm>

#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"
#include "lib/planning/observation_dates/observation_dates_state.h"
#include "report/driver/print_driver.h"
#include "report/driver/report_render.h"
#include "report_view_fixture.h"

namespace {

using reporttest::BlockTrace;
using Trace = std::vector<std::string>;

// gtest builds a new fixture for each test, so surveys, flags and the plan in the view never carry
// over from one test to the next.
class PerDateReport : public ::testing::Test {
 protected:
  void SetUp() override {
    view.modeKind = 16;
    // The data points at the view's own case object, so a test that later changes m_bQuake there
    // changes what the report reads, with no need to refill.
    data().m_pCase = view.SlipCase();
    view.SlipCase()->m_bQuake = 0;
  }
  CPerDateGroundWaterData& data() { return ObservationDates(*view.GetTaisakukou()).m_perDate[0]; }
  // Appends to the lists without clearing them, so call it once per test.
  void Fill(int gauges, int surveys, bool results) {
    for (int g = 0; g < gauges; ++g)
      data().m_gauges.push_back({"観測孔No." + std::to_string(g + 1), 20.0 + g, 10, 5.0 * g});
    for (int i = 0; i < surveys; ++i) {
      auto s = std::make_unique<CPerDateGroundWater>();
      s->m_strTime = "2024/04/" + std::to_string(i + 1);
      s->m_left = {0, 8 + 0.1 * i};
      s->m_right = {70, 16};
      // One depth per gauge, in gauge order; with no gauge the list is empty.
      s->m_dDepth.assign(static_cast<std::size_t>(gauges), 3.0);
      // Normal Fs falls and Pr rises with each survey, which makes the last survey the governing
      // one; the seismic values are equal for all surveys.
      if (results) s->m_dFsN = 1.5 - 0.01 * i, s->m_dPrN = 10 + i, s->m_dFsE = 1.1, s->m_dPrE = 20;
      data().m_surveys.push_back(std::move(s));
    }
    data().m_bCalc = results ? 1 : 0;
  }
  Trace Plan() {
    qv::report::PrintJobInfo info;
    qv::report::BeginPrinting(view, info);
    Trace out;
    for (const auto& b : BlockTrace(*view.Engine()))
      if (b.rfind("PerDateWater.hfm", 0) == 0 || b.rfind("CaseMemoT.hfm", 0) == 0) out.push_back(b);
    return out;
  }
  // Cuts each entry at its first '[', leaving template and block number; an entry without '['
  // stays whole.
  static std::vector<std::string> Ids(const Trace& t) {
    std::vector<std::string> out;
    for (const auto& b : t) out.push_back(b.substr(0, b.find('[')));
    return out;
  }
  // Compares whole ids, so counting block 1 does not also pick up block 11.
  static int Count(const Trace& t, const std::string& id) {
    const auto ids = Ids(t);
    return static_cast<int>(std::count(ids.begin(), ids.end(), id));
  }
  reporttest::TestView view;
};

TEST_F(PerDateReport, NoGaugeStillPrintsTheEndColumnsAndNoResultEndsTheReport) {
  Fill(0, 2, false);
  const Trace t = Plan();
  EXPECT_EQ(Count(t, "PerDateWater.hfm:1"), 1);
  EXPECT_EQ(Count(t, "PerDateWater.hfm:8"), 2);
  const auto row =
      std::find_if(t.begin(), t.end(), [](const auto& b) { return b.rfind("PerDateWater.hfm:8", 0) == 0; });
  // The first survey's left level is 8 + 0.1 * 0.
  EXPECT_NE(row->find("22=    8.0000"), std::string::npos) << *row;                // left-end level
  EXPECT_EQ(Count(t, "PerDateWater.hfm:11") + Count(t, "PerDateWater.hfm:2"), 0);  // no results
}

TEST_F(PerDateReport, FiveGaugesMakeASecondGroupAndSummariesFollowTheSeismicState) {
  Fill(5, 30, true);
  // Both passes plan the same 30 surveys; the equal head counts expected below rely on a trace
  // that holds only the latest plan.
  for (int quake : {0, 1}) {
    view.SlipCase()->m_bQuake = quake;
    const Trace t = Plan();
    SCOPED_TRACE(quake);
    EXPECT_EQ(Count(t, "PerDateWater.hfm:1"),
              3);  // two groups; only the first breaks (27 rows, 38 in the second)
    // The second group: gauge 5 in column 0, "-" in the other columns' first slots.
    std::vector<std::string> heads;
    for (const auto& b : t)
      if (b.rfind("PerDateWater.hfm:1[", 0) == 0) heads.push_back(b);
    // Stops the test here if heads are short, since indexes 0 and 2 are read next.
    ASSERT_GE(heads.size(), 3u);
    EXPECT_NE(heads[0].find("2=左端水位"), std::string::npos) << heads[0];
    EXPECT_NE(heads[0].find("17=観測孔No.4"), std::string::npos) << heads[0];
    // Indexes 0 and 1 are the two pages of the first group (27 rows, then 3), so the second
    // group's head is index 2.
    const std::string& second = heads[2];
    EXPECT_NE(second.find("2=観測孔No.5"), std::string::npos) << second;
    EXPECT_NE(second.find("5=-"), std::string::npos) << second;
    EXPECT_NE(second.find("17=-"), std::string::npos) << second;
    EXPECT_EQ(Count(t, "PerDateWater.hfm:11"), quake ? 2 : 1);
    const auto sum = std::find_if(t.begin(), t.end(),
                                  [](const auto& b) { return b.rfind("PerDateWater.hfm:11", 0) == 0; });
    EXPECT_NE(sum->find("54=30"), std::string::npos) << *sum;  // least Fs: the last survey, counted from 1
    // Matches the start of the value only: the least Fs is 1.5 - 0.01 * 29 = 1.21.
    EXPECT_NE(sum->find("55=1"), std::string::npos) << *sum;
    // Result table: 25 rows on its first page, then 5.
    const std::string row = quake ? "PerDateWater.hfm:6" : "PerDateWater.hfm:3";
    EXPECT_EQ(Count(t, row), 30);
    // The head is laid again on the second page, hence two for 30 rows.
    EXPECT_EQ(Count(t, quake ? "PerDateWater.hfm:5" : "PerDateWater.hfm:2"), 2);
  }
}

TEST_F(PerDateReport, RendersToPdfWithItsRows) {
  Fill(2, 3, true);
  // Lays the plan that the rendering below draws; the returned trace is not needed.
  Plan();
  const std::string pdf = reporttest::ReportsFolder() + "/groundwater-by-date.pdf";
  ASSERT_TRUE(qv::report::RenderPlanToPdf(view, pdf));
  // Skipped only after the PDF has been written, so rendering is still tested without the tool.
  if (!reporttest::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
  std::string text;
  for (int p = 1; p <= view.Engine()->GetPageCount(); ++p) text += reporttest::PageText(pdf, p);
  // 1.480 is the third survey's Fs, 1.5 - 0.01 * 2.
  for (const char* want : {"観測日時別地下水位安定計算", "2024/04/3", "1.480", "左端水位"})
    EXPECT_NE(text.find(want), std::string::npos) << want << " in " << text;
}

}  // namespace
