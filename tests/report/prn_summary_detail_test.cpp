// The slice detail table and the summary table of the stability report on a
// recording engine: one group of rows per slice with its parts and sum row,
// the 40-row pages, crack merging, the case without slices; the summary's
// blocks by method and seismic option, its safety factors against the
// engine's, the method name's slot by its CP932 length, the interval pages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "lib/base/cp932.h"
#include "calc/case_sums.h"
#include "lib/engine/slice_list.h"
#include "stable_fixture.h"

namespace {

using stabletest::EngineRun;
using stabletest::Printed;
using stabletest::StableView;

using Row = stabletest::LaidRow;
using stabletest::Laid;

std::vector<std::string> Ids(const std::vector<Row>& rows) {
  std::vector<std::string> out;
  for (const Row& r : rows) out.push_back(r.id);
  return out;
}

double Num(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// The crack-range sums of a slice list of the view's case.
qv::CrackRangeSum CrackOf(const StableView& view, const CSliceList& slices) {
  return qv::SumSlices(slices, view.site.kase.m_nCalcType, view.site.kase.m_nJanbuType).crack;
}

// ---- slice detail table -------------------------------------------------------------------

TEST(SliceDetailTable, OneGroupPerSliceWithItsPartsAndTheSliceWeight) {
  StableView view;
  Printed p(view);
  CSliceList slices;
  ASSERT_EQ(slices.SetSliceArray(&view.site.list, &view.site.kase), 0);
  const std::size_t from = p.Mark();
  p.report.LaySliceDetailRows(slices, CrackOf(view, slices));
  const std::vector<Row> rows = Laid(p, "SliceDetail.hfm", from);
  int slice = 0, parts = 0;
  std::vector<std::string> numbers;
  for (const Row& r : rows) {
    if (r.id != "2") continue;
    if (!r.slot.at(0).empty()) numbers.push_back(r.slot.at(0));
    if (r.slot.at(1) == "荷重") continue;
    if (r.slot.at(1) != "集計") {
      ++parts;
      continue;
    }
    const CSlice& s = *slices.GetSlicePtr(slice);
    EXPECT_EQ(parts, s.GetPartCount()) << slice;
    EXPECT_NEAR(Num(r.slot.at(7)), s.GetWeight(-1), 0.006) << slice;
    EXPECT_NEAR(Num(r.slot.at(5)), s.GetWidth(), 0.0006) << slice;
    parts = 0;
    ++slice;
  }
  EXPECT_EQ(slice, slices.GetSize());
  // The number of a slice of odd row count stands on its middle row; of an
  // even count, block "3" shows it between the two middle rows.
  int shownBy3 = 0;
  for (const Row& r : rows) shownBy3 += r.id == "3" && !r.slot.at(0).empty();
  EXPECT_EQ(static_cast<int>(numbers.size()) + shownBy3, slices.GetSize());
  EXPECT_EQ(Ids(rows).front(), "1");
  EXPECT_EQ(Ids(rows).back(), "6");  // no load, no load note
}

TEST(SliceDetailTable, PagesHoldAtMost40RowsAndRepeatTheHeader) {
  StableView view;
  Printed p(view);
  CSliceList slices;
  {
    const double width = CSliceList::m_regDist;
    const int on = CSliceList::m_bEnRegDist;
    CSliceList::m_regDist = 0.5;
    CSliceList::m_bEnRegDist = 1;
    ASSERT_EQ(slices.SetSliceArray(&view.site.list, &view.site.kase), 0);
    CSliceList::m_regDist = width;
    CSliceList::m_bEnRegDist = on;
  }
  const std::size_t from = p.Mark();
  p.report.LaySliceDetailRows(slices, CrackOf(view, slices));
  const std::vector<Row> laid = Laid(p, "SliceDetail.hfm", from);
  int rows = 0, pages = 0, sums = 0, notes = 0;
  for (std::size_t i = 0; i < laid.size(); ++i) {
    const Row& r = laid[i];
    if (r.id == "1") rows = 0, ++pages;
    if (r.id == "2") {
      EXPECT_LE(rows, 40) << "a row after more than 40";
    }
    if (r.id == "2" || r.id == "4") ++rows;
    sums += r.id == "4";
    // A page break closes the table (with the load note after a load row)
    // and opens it again with its header.
    if (r.id == "|") {
      const bool note = laid[i - 1].id == "7";
      EXPECT_EQ(laid[i - (note ? 2 : 1)].id, "6");
      EXPECT_EQ(laid[i + 1].id, "1");
      notes += note;
    }
  }
  EXPECT_GT(pages, 3);
  EXPECT_GT(notes, 0);  // the ponded toe's slices carry a load row
  EXPECT_EQ(sums, slices.GetSize());
}

TEST(SliceDetailTable, CrackRangeSharesOneNumberAndOneSumRow) {
  StableView view;
  view.site.kase.m_nCalcType = 6;
  Printed p(view);
  CSliceList slices;
  ASSERT_EQ(slices.SetSliceArray(&view.site.list, &view.site.kase), 0);
  const int n = slices.GetSize();
  slices.m_bCrack = true;
  slices.m_nCrackFirst = 2;
  slices.m_nCrackLast = 4;
  const std::size_t from = p.Mark();
  p.report.LaySliceDetailRows(slices, CrackOf(view, slices));
  std::vector<std::string> numbers;
  std::vector<double> sums;
  for (const Row& r : Laid(p, "SliceDetail.hfm", from)) {
    if (r.id != "2" && r.id != "3") continue;
    if (!r.slot.at(0).empty()) numbers.push_back(std::to_string(static_cast<int>(Num(r.slot.at(0)))));
    if (r.id == "2" && r.slot.at(1) == "集計") sums.push_back(Num(r.slot.at(7)));
  }
  std::vector<std::string> expected = {"1", "2", "3"};
  for (int i = 5; i < n; ++i) expected.push_back(std::to_string(i + 1 - 2));
  EXPECT_EQ(numbers, expected);
  ASSERT_EQ(sums.size(), static_cast<std::size_t>(n - 2));
  double range = 0;
  for (int i = 2; i <= 4; ++i) range += slices.GetSlicePtr(i)->GetWeight(-1);
  EXPECT_NEAR(sums[2], range, 0.01);
}

TEST(SliceDetailTable, CaseWithoutSlicesPrintsTheHeaderAndAnEmptyTable) {
  StableView view;
  view.site.SetCircle(30, 80, 5);
  Printed p(view);
  const std::size_t from = p.Mark();
  p.report.PrintSliceDetailTable();
  EXPECT_EQ(Ids(Laid(p, "SliceDetail.hfm", from)), (std::vector<std::string>{"1", "6"}));
}

// ---- summary table -----------------------------------------------------------------------

std::vector<std::string> SummaryBlocks(const Printed& p, std::size_t from) {
  std::vector<std::string> out;
  for (const Row& r : Laid(p, "", from))
    if (r.id.rfind("KaniReport", 0) == 0 || r.id.rfind("Picture", 0) == 0) out.push_back(r.id);
  return out;
}

TEST(SummaryTable, BlocksByMethodAndSeismicOption) {
  struct Case {
    int type, quake;
    std::vector<std::string> first;  // the first page's blocks after the title
    std::string sums;                // head of the interval sums
  };
  const Case cases[] = {
      {0, 0, {"Picture.hfm:14", "KaniReport.hfm:10", "KaniReport.hfm:4"}, "KaniReport2.hfm:0"},
      {0, 1, {"Picture.hfm:14", "KaniReport.hfm:11", "KaniReport.hfm:5"}, "KaniReport2.hfm:3"},
      {4, 1, {"Picture.hfm:14", "KaniReport.hfm:11", "KaniReport2.hfm:13"}, "KaniReport2.hfm:9"},
      {5, 0, {"Picture.hfm:14", "KaniReport.hfm:6", "KaniReport.hfm:12"}, "KaniReport2.hfm:6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " quake " << c.quake);
    StableView view;
    view.site.kase.m_nCalcType = c.type;
    view.site.kase.m_bQuake = c.quake;
    view.site.kase.m_dKh = 0.15;
    Printed p(view);
    p.report.PrintSummaryTable();
    const std::vector<std::string> b = SummaryBlocks(p, 0);
    ASSERT_GE(b.size(), 8u);
    EXPECT_EQ(b[0], "KaniReport.hfm:0");
    EXPECT_EQ(std::vector<std::string>(b.begin() + 1, b.begin() + 4), c.first);
    const auto head = std::find(b.begin(), b.end(), c.sums);
    ASSERT_NE(head, b.end());
    // One row per interval and the total, then the closing block.
    const std::string t = c.sums.substr(0, c.sums.find(':') + 1);
    const int n = std::stoi(c.sums.substr(c.sums.find(':') + 1));
    EXPECT_EQ(b.back(), t + std::to_string(n + 2));
    EXPECT_EQ(*(b.end() - 2), t + std::to_string(n + 1));
  }
}

TEST(SummaryTable, SafetyFactorsAreTheEnginesAndPlannedOnesBlankWhenUnset) {
  StableView view;
  view.site.kase.m_bQuake = 1;
  view.site.kase.m_dKh = 0.15;
  EngineRun run(view);
  Printed p(view);
  p.report.PrintSummaryTable();
  const std::vector<Row> rows = Laid(p, "KaniReport.hfm");
  const auto result = std::find_if(rows.begin(), rows.end(), [](const Row& r) { return r.id == "5"; });
  ASSERT_NE(result, rows.end());
  const int d = stabletest::Digits(13);
  EXPECT_NEAR(Num(result->slot.at(22)), run.fsN, 0.51 * std::pow(10.0, -d));
  EXPECT_NEAR(Num(result->slot.at(33)), run.fsE, 0.51 * std::pow(10.0, -d));
  EXPECT_EQ(result->slot.at(23), "");
  EXPECT_EQ(result->slot.at(34), "");
  // The interval sums' total row: "合計" and the slip surface's weight.
  const std::vector<Row> sums = Laid(p, "KaniReport2.hfm");
  const auto total = std::find_if(sums.begin(), sums.end(), [](const Row& r) {
    return r.slot.count(4) && r.slot.at(4).find("合計") != std::string::npos;
  });
  ASSERT_NE(total, sums.end());
  double w = 0;
  for (int i = 0; i < run.slices.GetSize(); ++i) w += run.slices.GetSlicePtr(i)->GetResult().W;
  EXPECT_NEAR(Num(total->slot.at(7)), w, 0.01 * std::max(1.0, w / 1000));
}

TEST(SummaryTable, MethodNameGoesToTheSlotItsCp932LengthFits) {
  for (int type = 0; type <= 9; ++type) {
    for (int tansui : {0, 5}) {
      StableView view;
      view.site.kase.m_nCalcType = type;
      view.site.kase.m_nTansuiType = tansui;
      Printed p(view);
      p.report.PrintSummaryResult();
      const std::string name = CPrnStable::GetMethodName(type, tansui, view.site.kase.m_nJanbuType);
      const std::size_t bytes = qv::Cp932Length(name);
      const int slot = bytes <= 32 ? 20 : bytes <= 40 ? 120 : 121;
      SCOPED_TRACE(name);
      for (int s : {20, 120, 121}) EXPECT_EQ(view.items[static_cast<std::size_t>(s)], s == slot ? name : "");
    }
  }
}

TEST(SummaryTable, ImpoundedWaterCaseShowsTheLevelChange) {
  StableView view;
  CCase& k = view.site.kase;
  k.m_nCalcType = 1;
  k.m_nTansuiType = 0;
  k.m_nWaterState = 2;
  k.m_dWaterLevel1 = 16.0;
  k.m_dWaterLevel2 = 12.0;
  Printed p(view);
  p.report.PrintSummaryResult();
  const std::vector<Row> rows = Laid(p, "KaniReport3.hfm");
  ASSERT_EQ(Ids(rows), std::vector<std::string>{"8"});
  EXPECT_NEAR(Num(rows[0].slot.at(43)), 16.0, 1e-9);
  EXPECT_NEAR(Num(rows[0].slot.at(52)), 12.0, 1e-9);
  EXPECT_EQ(rows[0].slot.at(53), "→");
  // A changed case is a new case for the report: set it again.
  k.m_dWaterLevel2 = 16.0;
  p.report.SetCase(&k);
  const std::size_t from = p.Mark();
  p.report.PrintSummaryResult();
  EXPECT_EQ(Laid(p, "KaniReport3.hfm", from).at(0).slot.at(52), "下降時");
}

TEST(SummaryTable, NothingWithoutSlipSurfacePoints) {
  StableView view;
  view.site.face->RemoveAll();
  Printed p(view);
  p.report.PrintSummaryTable();
  EXPECT_TRUE(p.Blocks().empty());
}

}  // namespace
