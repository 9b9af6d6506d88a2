// The slice tables of the stability report on a recording engine: the
// boundary rows of the slice coordinate table, its page breaks at 36 rows,
// crack merging and the case without slices.
#include <gtest/gtest.h>

#include <map>

#include "calc/case_calculation.h"
#include "lib/engine/slice_list.h"
#include "stable_fixture.h"

namespace {

using stabletest::Printed;
using stabletest::StableView;

using Row = stabletest::LaidRow;
using stabletest::Laid;

std::string Trim(std::string s) {
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The row numbers shown by the first rows of the boundaries ("" on the last).
std::vector<std::string> Numbers(const std::vector<Row>& rows) {
  std::vector<std::string> out;
  for (const Row& r : rows)
    if (r.id == "1") out.push_back(Trim(r.slot.at(0)));
  return out;
}

// Regular slice width of the site settings, restored after the test.
struct SliceWidth {
  // A width of 0 switches the regular width off.
  explicit SliceWidth(double w) : width(CSliceList::m_regDist), on(CSliceList::m_bEnRegDist) {
    if (w > 0) CSliceList::m_regDist = w;
    CSliceList::m_bEnRegDist = w > 0 ? 1 : 0;
  }
  ~SliceWidth() {
    CSliceList::m_regDist = width;
    CSliceList::m_bEnRegDist = on;
  }
  double width;
  int on;
};

TEST(SliceCoordTable, OneGroupPerBoundaryWithTheSlicesOwnValues) {
  StableView view;
  Printed p(view);
  const std::size_t from = p.Mark();
  p.report.PrintSliceCoordList();
  stabletest::EngineRun run(view);
  const int n = run.slices.GetSize();
  ASSERT_GT(n, 3);
  const auto rows = Laid(p, "SliceZahyo.hfm", from);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().id, "0");
  EXPECT_EQ(rows.back().id, "3");
  // The header names the case's active terrain, water level and slip surface.
  const CShape* water = view.site.kase.GetActiveShape(kKindWaterLevel, &view.site.list);
  ASSERT_NE(water, nullptr);
  EXPECT_EQ(rows.front().slot.at(13), water->GetName());
  EXPECT_EQ(rows.front().slot.at(14), view.site.face->GetName());

  std::vector<std::string> expected;
  for (int i = 1; i <= n; ++i) expected.push_back(std::to_string(i));
  expected.push_back("");
  EXPECT_EQ(Numbers(rows), expected);

  // Every boundary row begins with the stratum column (block "4") and
  // shows the x of its side; the last one is the right side of the last slice.
  std::vector<const Row*> firsts;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].id == "1") {
      EXPECT_EQ(rows[i - 1].id, "4") << i;
      firsts.push_back(&rows[i]);
    }
  const CSlice* first = run.slices.GetSlicePtr(0);
  const CSlice* last = run.slices.GetSlicePtr(n - 1);
  EXPECT_NEAR(std::stod(firsts.front()->slot.at(1)), first->GetLeftX(), 1e-3);
  EXPECT_NEAR(std::stod(firsts.back()->slot.at(1)), last->GetRightX(), 1e-3);
  EXPECT_NEAR(std::stod(firsts.front()->slot.at(4)), first->GetLeftBottomY(), 1e-3);
  // One arc section: the shape and strength on the first slice, dittos after.
  EXPECT_EQ(firsts[0]->slot.at(5), "円弧");
  EXPECT_EQ(firsts[0]->slot.at(6), "地層値");
  EXPECT_EQ(firsts[1]->slot.at(5), " 〃 ");
  EXPECT_EQ(firsts[1]->slot.at(6), "  〃   ");
  EXPECT_EQ(firsts.back()->slot.at(5), "");
  EXPECT_EQ(firsts.back()->slot.at(10), "");
  const CDPoint g = first->TotalJuushin(&view.site.kase, 0);
  EXPECT_NEAR(std::stod(firsts[0]->slot.at(10)), g.x, 1e-3);
  EXPECT_NEAR(std::stod(firsts[0]->slot.at(11)), g.y, 1e-3);
  // A side crossing the stratum boundary shows its elevation on the
  // boundary's first row (block "4").
  std::vector<const Row*> columns;
  for (const Row& r : rows)
    if (r.id == "4") columns.push_back(&r);
  ASSERT_EQ(columns.size(), firsts.size());
  int crossing = 0;
  for (int i = 1; i < n; ++i) {
    const CSlice* s = run.slices.GetSlicePtr(i);
    const std::string shown = Trim(columns[static_cast<std::size_t>(i)]->slot.at(7));
    if (s->GetPointCountLeft() < 2 || run.slices.GetSlicePtr(i - 1)->GetPointCountRight() < 2) continue;
    ++crossing;
    EXPECT_NEAR(std::stod(shown), s->GetPointLeft(1).y, 1e-3) << i;
  }
  EXPECT_GT(crossing, 0);
}

TEST(SliceCoordTable, PagesHoldAtMost36RowsAndRepeatTheHeader) {
  SliceWidth narrow(0.4);
  StableView view;
  view.site.kase.m_nCalcType = 1;  // impounded-water mode names its level on every page
  Printed p(view, nullptr, 1);
  const std::size_t from = p.Mark();
  p.report.PrintSliceCoordList();
  const auto rows = Laid(p, "SliceZahyo.hfm", from);
  int pages = 1, onPage = 0, fullest = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    if (r.id == "|") {
      ++pages;
      fullest = std::max(fullest, onPage);
      onPage = 0;
      // The page ended with "5" before a boundary's first row, "3" inside one.
      ASSERT_LT(i + 2, rows.size());
      EXPECT_EQ(rows[i + 1].id, "0");
      EXPECT_EQ(rows[i - 1].id, rows[i + 2].id == "4" ? "5" : "3");
      continue;
    }
    if (r.id == "0") {
      EXPECT_EQ(r.slot.at(13), "湛水標高");
    }
    if (r.id == "1" || r.id == "2") ++onPage;
    EXPECT_LE(onPage, 36);
  }
  EXPECT_GE(pages, 3);
  // Pages are filled up to the limit, not broken early.
  EXPECT_GE(fullest, 34);
  for (const auto& t : p.engine->Trace()) EXPECT_FALSE(t.overflow) << t.file << ":" << t.block;
}

TEST(SliceCoordTable, CrackRangeIsOneSliceAndLaterRowsCloseUp) {
  StableView view;
  view.site.kase.m_nCalcType = 6;
  Printed p(view);
  CSliceList slices;
  slices.SetSliceArray(&view.site.list, &view.site.kase);
  const int n = slices.GetSize();
  ASSERT_GT(n, 7);
  slices.m_bCrack = true;
  slices.m_nCrackFirst = 2;
  slices.m_nCrackLast = 4;
  std::vector<unsigned> heads(static_cast<std::size_t>(n), 0u);
  heads[0] = 1;
  const std::size_t from = p.Mark();
  p.report.LaySliceCoordRows(slices, heads, "face");
  // Slices 3 to 5 (indices 2 to 4) are one: boundaries 3 and 4 drop out.
  std::vector<std::string> expected = {"1", "2", "3"};
  for (int i = 5; i < n; ++i) expected.push_back(std::to_string(i + 1 - 2));
  expected.push_back("");
  EXPECT_EQ(Numbers(Laid(p, "SliceZahyo.hfm", from)), expected);

  // The same list under a method without crack merging keeps every boundary.
  p.report.m_nCalcType = 0;
  const std::size_t again = p.Mark();
  p.report.LaySliceCoordRows(slices, heads, "face");
  EXPECT_EQ(Numbers(Laid(p, "SliceZahyo.hfm", again)).size(), static_cast<std::size_t>(n + 1));
}

TEST(SliceCoordTable, CaseWithoutSlicesPrintsTheHeaderAndAnEmptyTable) {
  StableView view;
  // A slip surface with points that lies wholly above the ground.
  view.site.SetCircle(30, 80, 5);
  CSliceList probe;
  probe.SetSliceArray(&view.site.list, &view.site.kase);
  ASSERT_EQ(probe.GetSize(), 0);
  Printed p(view);
  const std::size_t from = p.Mark();
  p.report.PrintSliceCoordList();
  std::vector<std::string> ids;
  for (const Row& r : Laid(p, "SliceZahyo.hfm", from)) ids.push_back(r.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"0", "3"}));
}

}  // namespace

namespace {

// Rows of the slice sum table per page: slice rows between a column head
// and its closing rule, counted from the laid blocks of one interval.
std::vector<int> SliceRowsPerPage(const std::vector<Row>& laid, const std::string& head,
                                  const std::string& row) {
  std::vector<int> pages;
  for (const Row& r : laid) {
    if (r.id == head) pages.push_back(0);
    if (r.id == row && !pages.empty()) ++pages.back();
  }
  return pages;
}

TEST(SliceSumTable, OneIntervalBreaksAfter15RowsThen20AndSumsMatchTheEngine) {
  for (double width : {0.0, 0.4}) {
    SCOPED_TRACE(width);
    SliceWidth regular(width);
    StableView view;
    Printed p(view);
    const std::size_t from = p.Mark();
    p.report.PrintSliceSumTable();
    stabletest::EngineRun run(view);
    const int n = run.slices.GetSize();
    const std::string head = std::to_string(3 * p.report.m_nOption);
    const std::string row = std::to_string(3 * p.report.m_nOption + 1);
    // The arc's head, its strength row, then the slices.
    std::vector<std::string> top;
    for (const Row& r : Laid(p, "SliceTop.hfm", from))
      if (r.id != "|") top.push_back(r.id);
    EXPECT_EQ(top, (std::vector<std::string>{"0", "3", "4", "5"}));
    const auto laid = Laid(p, "SliceInfo.hfm", from);
    std::vector<int> expected;
    for (int left = n, limit = 15; left > 0; left -= limit, limit = 20)
      expected.push_back(std::min(left, limit));
    expected.back() += 1;  // the sub-total row
    EXPECT_EQ(SliceRowsPerPage(laid, head, row), expected) << n;
    // The sub-total (the last row laid) holds the engine's totals.
    const Row* subtotal = nullptr;
    for (const Row& r : laid)
      if (r.id == row) subtotal = &r;
    ASSERT_NE(subtotal, nullptr);
    EXPECT_EQ(subtotal->slot.at(0), "小計");
    EXPECT_NEAR(std::stod(subtotal->slot.at(11)), run.slices.GetTotalS(), 0.01);
    EXPECT_NEAR(std::stod(subtotal->slot.at(13)), run.slices.GetTotalT(), 0.01);
    // At the upslope end of the slip surface the effective resistance is 0:
    // left of the first slice when the slope rises to the right, else right
    // of the last one.
    std::vector<const Row*> sliceRows;
    for (const Row& r : laid)
      if (r.id == row && &r != subtotal) sliceRows.push_back(&r);
    ASSERT_EQ(sliceRows.size(), static_cast<std::size_t>(n));
    if (run.slices.IsRightUpper()) EXPECT_EQ(std::stod(sliceRows.front()->slot.at(15)), 0.0);
    else EXPECT_EQ(std::stod(sliceRows.back()->slot.at(16)), 0.0);
    EXPECT_NE(std::stod(sliceRows[static_cast<std::size_t>(n / 2)]->slot.at(15)), 0.0);
  }
}

}  // namespace

namespace {

// The fixture's slices (one arc interval) with a crack range set on them.
// The case's calculation with a crack range set by hand on its slices,
// then calculated.
struct CrackedList {
  CrackedList(StableView& v, int first, int last)
      : calc(&v.site.list, v.site.kase, qv::CaseCalculation::OwnSurface{}, true),
        slices(calc.MutableSlices()) {
    slices.m_bCrack = true;
    slices.m_nCrackFirst = first;
    slices.m_nCrackLast = last;
    calc.Recalculate();
  }
  qv::CaseCalculation calc;
  CSliceList& slices;
};

std::vector<std::string> Ids(const std::vector<Row>& rows) {
  std::vector<std::string> out;
  for (const Row& r : rows)
    if (r.id != "|") out.push_back(r.id);
  return out;
}

TEST(SliceSumTable, CrackRangeCountsAsOneSliceAndItsIntervalPrintsTheCrackTerms) {
  struct Case {
    int calcType, janbuType, first, last;
    std::vector<std::string> head;  // SliceTop.hfm blocks of the interval head
    std::string crackName;          // slot 7 of the crack head ("" : no crack head)
    std::string closing;            // last SliceInfo.hfm block
  };
  const std::vector<Case> cases = {
      // The range lies inside the interval: geometry head, slices numbered around it.
      {5, 0, 3, 5, {"0"}, "", "8"},
      // The interval begins at the crack slice: crack terms instead of geometry.
      {5, 0, 0, 2, {"6", "2"}, "冠頭部亀裂", "12"},
      {6, 2, 0, 2, {"6", "7", "2"}, "陥没帯下流壁", "13"},
      {6, 3, 0, 2, {"6", "2"}, "陥没帯下流壁", "12"},
      {6, 0, 0, 2, {"6", "2"}, "冠頭部亀裂", "8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.calcType) + "/" + std::to_string(c.janbuType) + "/" +
                 std::to_string(c.first));
    StableView view;
    view.site.kase.m_nCalcType = c.calcType;
    view.site.kase.m_nJanbuType = c.janbuType;
    view.site.kase.m_bQuake = 0;
    CrackedList cracked(view, c.first, c.last);
    const int n = cracked.slices.GetSize();
    ASSERT_GT(n, 8);
    Printed p(view);
    const std::size_t from = p.Mark();
    p.report.PrintKukanHeader(0, &cracked.calc);
    const auto top = Laid(p, "SliceTop.hfm", from);
    EXPECT_EQ(Ids(top), c.head);
    if (!c.crackName.empty()) {
      EXPECT_EQ(top.back().slot.at(7), c.crackName);
    }
    const std::size_t table = p.Mark();
    p.report.PrintKukanSliceTable(0, &cracked.calc);
    const auto laid = Laid(p, "SliceInfo.hfm", table);
    std::vector<std::string> numbers;
    for (const Row& r : laid)
      if (r.id == "7") numbers.push_back(Trim(r.slot.at(0)));
    std::vector<std::string> expected;
    for (int i = 0; i < n; ++i)
      expected.push_back(i > c.first && i <= c.last
                             ? "〃"
                             : std::to_string(i > c.last ? i + 1 - (c.last - c.first) : i + 1));
    expected.push_back("小計");
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(Ids(laid).back(), c.closing);
  }
}

}  // namespace
