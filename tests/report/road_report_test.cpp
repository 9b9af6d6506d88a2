// The road cut-and-fill report (kind 3): its page plan from the road
// record: the side blocks with their segment records, the treatment texts,
// the road-centre slots by method, the table's blocks by the seismic flag
// and its page break after 36 rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "lib/pagelayout/docx_output.h"
#include "lib/pagelayout/ins_all3.h"
#include "lib/planning/branch_surface.h"
#include "lib/planning/profile.h"
#include "lib/planning/step_runner.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/road/road_state.h"
#include "report/driver/report_render.h"
#include "report/base/prn_klv.h"
#include "report/driver/print_driver.h"
#include "report_view_fixture.h"

namespace {

// Marks a figure that has no value; a row whose m_dFsN holds it prints blanks in that slot.
constexpr double kNo = qv::kNoValue;

// One block copied out of the engine's trace: its name as "file:block" and its texts by slot
// number.
struct Laid {
  std::string name;
  std::map<int, std::string> slots;
};

// A slot's text in a laid block ("<none>" when the block has no such field).
std::string S(const Laid& l, int slot) {
  const auto it = l.slots.find(slot);
  return it == l.slots.end() ? "<none>" : it->second;
}

// Each test edits the road record through D(), calls Plan() to lay the report, and compares the
// blocks by name and slot. The view is a member, so every test loads its own site and changes do
// not carry over.
class RoadReport : public ::testing::Test {
 protected:
  void SetUp() override {
    // D() dereferences this object, so it is checked first. A fatal failure here keeps the test
    // body from running.
    ASSERT_TRUE(view.GetTaisakukou());
    kase = view.SlipCase();
    ASSERT_TRUE(kase);
    kase->m_bQuake = 0;
    D().m_pCase = kase;
  }
  // Plan() leaves its print job open, so the job is ended here while the view still exists.
  void TearDown() override { qv::report::EndPrinting(view); }
  CKiriMoriData& D() { return Road(*view.GetTaisakukou()).m_kiriMori; }
  std::vector<Laid> Plan() {
    // Ending the previous job first lets one test call Plan() repeatedly with changed data. The
    // new job stays open after the return, for tests that render it.
    qv::report::EndPrinting(view);
    view.modeKind = 3;
    qv::report::PrintJobInfo info;
    qv::report::BeginPrinting(view, info);
    std::vector<Laid> out;
    for (const auto& t : view.Engine()->Trace()) {
      if (t.kind != qv::layout::TraceEntry::Kind::Block) continue;
      // The texts are copied, so a returned plan stays usable after the job ends and its engine is
      // gone.
      Laid l{t.file + ":" + t.block, {}};
      for (const auto& [slot, text] : t.fields) l.slots[slot] = text;
      out.push_back(std::move(l));
    }
    return out;
  }
  // Block names in order, page headers after the first shown as "page".
  static std::vector<std::string> Names(const std::vector<Laid>& plan, bool pages = true) {
    std::vector<std::string> out;
    bool first = true;
    for (const Laid& l : plan) {
      // Headers act as page marks: header, A, header, B gives A, "page", B. With pages false the
      // later headers are dropped too.
      if (l.name == "CaseMemoT.hfm:0") {
        if (!first && pages) out.push_back("page");
        first = false;
        continue;
      }
      out.push_back(l.name);
    }
    return out;
  }
  // The pointers refer into the given plan, so the plan must be kept in a variable for as long as
  // they are used.
  static std::vector<const Laid*> All(const std::vector<Laid>& plan, const std::string& name) {
    std::vector<const Laid*> out;
    for (const Laid& l : plan)
      if (l.name == name) out.push_back(&l);
    return out;
  }
  // The ends follow the centre: x = 20 gives 12 and 29. The elevations and results are the same
  // for all rows.
  static std::unique_ptr<CKiriMoriRow> Row(double x) {
    auto r = std::make_unique<CKiriMoriRow>();
    r->m_dCentreX = x, r->m_dCentreY = 12, r->m_dX1 = x - 8, r->m_dY1 = 10, r->m_dX2 = x + 9, r->m_dY2 = 14;
    r->m_dFsN = 1.234, r->m_dPrN = 56.7, r->m_dCut = 12.5, r->m_dFill = 3.25;
    return r;
  }

  reporttest::TestView view;
  CCase* kase = nullptr;
};

TEST_F(RoadReport, ConditionPartShowsEachSidesRecordsAndTheTreatments) {
  CKiriMoriData& d = D();
  for (int i = 0; i < CKiriMoriData::kSlopes; ++i) {
    // Gradient, count and direction all derive from the index, so a record laid in the wrong
    // column shows up. Record 7 gets 0.8, count 7 and direction 1.
    d.m_slopes[i].m_dN = 0.1 * (i + 1);  // record i shows as 1:0.(i+1)
    d.m_slopes[i].m_nCount = i;
    d.m_slopes[i].m_nDirection = i % 2;
  }
  d.m_nToe = 3, d.m_nHead = 1;
  d.m_dToeC = 5, d.m_dToePhi = 30;  // head strength unset: blanks
  d.m_centre[0].m_dLength[0] = 3.5, d.m_centre[0].m_dFixed = 12;
  const auto plan = Plan();
  const auto sides = All(plan, "RoadCut.hfm:0");
  ASSERT_EQ(sides.size(), 2u);
  // The record behind each of a side's six columns; the sides take turns in groups of three. A
  // column owns six slots: for j = 3 on the right, record 9 puts its gradient 1.0 in slot 19, its
  // count 9 in slot 23 and its odd direction in slot 24.
  const int left[6] = {0, 1, 2, 6, 7, 8}, right[6] = {3, 4, 5, 9, 10, 11};
  for (int j = 0; j < 6; ++j) {
    EXPECT_EQ(S(*sides[0], 6 * j + 1), "1:" + CPrnKLV::FormatValue(0.1 * (left[j] + 1), 6, 4, false));
    EXPECT_EQ(S(*sides[1], 6 * j + 1), "1:" + CPrnKLV::FormatValue(0.1 * (right[j] + 1), 6, 4, false));
    EXPECT_EQ(S(*sides[1], 6 * j + 5), CPrnKLV::FormatValue(right[j], 4, 0, false));
    EXPECT_EQ(S(*sides[1], 6 * j + 6), right[j] % 2 ? "下方向" : "上方向");
  }
  EXPECT_EQ(S(*sides[0], 0), "左側");
  EXPECT_EQ(S(*sides[1], 0), "右側");
  EXPECT_EQ(S(*sides[0], 2), std::string(8, ' '));  // an unset height prints blank
  // Toe treatment 3 reads differently in the side blocks and block 8.
  ASSERT_EQ(All(plan, "RoadCut.hfm:8").size(), 1u);
  const Laid& slip = *All(plan, "RoadCut.hfm:8")[0];
  EXPECT_EQ(S(slip, 59), "すべり面からの角度");
  EXPECT_EQ(S(slip, 60), "水平からの角度指定");
  EXPECT_NE(S(slip, 61).find("30.0"), std::string::npos) << S(slip, 61);
  // The tangent of 30 degrees is 0.5774, so its leading digits are looked for.
  EXPECT_NE(S(slip, 62).find("0.57"), std::string::npos) << S(slip, 62);
  EXPECT_EQ(S(slip, 64), std::string(8, ' '));
  EXPECT_EQ(S(slip, 56), "kN");
  // The road centre of method 0.
  const Laid& centre = *All(plan, "RoadCut.hfm:1").at(0);
  EXPECT_EQ(S(centre, 46), "道路センター位置変化");
  EXPECT_EQ(S(centre, 45), "標高");
  EXPECT_NE(S(centre, 37).find("3.5"), std::string::npos);
  // The order of the condition part.
  const auto names = Names(plan);
  // Covers the blocks up to the slip treatment block; the table after them has its own test. The
  // first page header is not in the list because Names drops it.
  const std::vector<std::string> head(names.begin(), names.begin() + 13);
  EXPECT_EQ(head, (std::vector<std::string>{"CaseMemoT.hfm:1", "Gyokan.hfm:0", "Midasi.hfm:10",
                                            "Gyokan.hfm:3", "AutoCase.hfm:2", "Gyokan.hfm:2", "RoadCut.hfm:9",
                                            "RoadCut.hfm:0", "RoadCut.hfm:0", "Gyokan.hfm:2", "RoadCut.hfm:1",
                                            "Gyokan.hfm:2", "RoadCut.hfm:8"}));
  // Both sides see the side-block texts of the treatments.
  EXPECT_EQ(S(*sides[0], 59), "すべり面末端からの角度");
}

TEST_F(RoadReport, TableBlocksByTheSeismicFlagAndBreakAfter36Rows) {
  struct Case {
    int quake, method, rows;
    std::vector<std::string> table;  // after the result heading
  };
  // Takes the list by value and returns it with n copies of s appended, so the caller can go on
  // extending the result.
  auto repeat = [](std::vector<std::string> v, const std::string& s, int n) {
    v.insert(v.end(), static_cast<std::size_t>(n), s);
    return v;
  };
  const std::string f = "RoadCut.hfm:";
  // For 37 rows: the head, 36 row blocks and the closing block, then a new page with the head
  // again, the one remaining row and the closing block.
  auto full = repeat({f + "2"}, f + "3", 36);
  full.insert(full.end(), {f + "4", "page", f + "2", f + "3", f + "4"});
  auto seismic = repeat({f + "5"}, f + "6", 36);
  seismic.insert(seismic.end(), {f + "7", "page", f + "5", f + "6", f + "7"});
  const Case cases[] = {
      {0, 0, 0, {}},        // an empty list: the heading only
      {0, 0, 37, full},     // the 37th row on a new page
      {1, 1, 37, seismic},  // seismic blocks, method 1's list
      {0, 2, 5, {}},        // an unknown method: no table
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.quake << "/" << c.method << "/" << c.rows);
    kase->m_bQuake = c.quake;
    D().m_nMethod = c.method;
    // The record is shared by all the cases of this loop, so rows of the previous case must go
    // before the next plan is laid.
    for (auto& rows : D().m_rows) rows.clear();
    // Method 2 also fills list 0, so its empty table comes from the method and not from a lack of
    // rows.
    auto& rows = D().m_rows[c.method == 1 ? 1 : 0];
    for (int i = 0; i < c.rows; ++i) rows.push_back(Row(i));
    const auto names = Names(Plan());
    const auto at = std::find(names.begin(), names.end(), "Midasi.hfm:11");
    ASSERT_NE(at, names.end());
    // Makes sure a block follows the heading, so that at + 1 can be read and at + 2 is at most the
    // end.
    ASSERT_NE(at + 1, names.end());
    EXPECT_EQ(*(at + 1), "Gyokan.hfm:3");
    std::vector<std::string> table;
    for (auto it = at + 2; it != names.end(); ++it) table.push_back(*it);
    EXPECT_EQ(table, c.table);
  }
}

TEST_F(RoadReport, RowSlotsAndAMissingRowCountsInTheNumbering) {
  D().m_nMethod = 1;
  D().m_rows[1].push_back(Row(20));
  // An empty entry lays no block but keeps its place: three entries give two row blocks, numbered
  // 1 and 3.
  D().m_rows[1].push_back(nullptr);
  auto r = Row(30);
  r->m_dFsN = kNo;  // a refused position prints blanks
  D().m_rows[1].push_back(std::move(r));
  const auto plan = Plan();
  const auto rows = All(plan, "RoadCut.hfm:3");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(S(*rows[0], 47), "   1");
  EXPECT_EQ(S(*rows[1], 47), "   3");
  // The row has centre x 20 and elevation 12, so 12.0 here shows which of the two was printed.
  EXPECT_NE(S(*rows[0], 48).find("12.0"), std::string::npos) << "method 1 prints the elevation";
  EXPECT_NE(S(*rows[0], 49).find("12.0"), std::string::npos) << S(*rows[0], 49);
  EXPECT_NE(S(*rows[0], 81).find("12.5"), std::string::npos);
  EXPECT_NE(S(*rows[0], 82).find("3.25"), std::string::npos);
  EXPECT_EQ(S(*rows[1], 53), std::string(8, ' '));
  const Laid& head = *All(plan, "RoadCut.hfm:2").at(0);
  EXPECT_EQ(S(head, 55), "センター標高");
}

TEST_F(RoadReport, NoCountermeasureObjectLaysNothing) {
  // With the object moved out, GetTaisakukou returns null. It is put back before the check, so
  // TearDown works on a complete view.
  auto kept = std::move(view.site->taisaku);
  const auto plan = Plan();
  view.site->taisaku = std::move(kept);
  // Names leaves out the first page header, so this would still hold if a single header had been
  // laid.
  EXPECT_TRUE(Names(plan).empty());
}

// The study on the sample site's case, printed to PDF (and page images)
// and to a word-processor document in build/reports: the title and the
// first centre position are in both.
TEST_F(RoadReport, StudyOfTheSampleSiteAsPdfAndDocx) {
  kase->m_dPlanFsN = 1.5;
  CKiriMoriData& d = D();
  CStepRunner runner;
  std::string why;
  // The runner must have its case before Input() is used below for the base surface and the
  // terrain.
  ASSERT_TRUE(runner.SetCase(view.GetConditionList(), kase, &why)) << why;
  const auto base = MakeBranchBase(runner.Input(), &why);
  ASSERT_TRUE(base) << why;
  // The middle between the ends of the base surface, rounded so that the centre positions are
  // whole numbers.
  const double xm = std::round((base->xL + base->xR) / 2);
  // The first six records get gradient 1.0 and the rest 1.8, with the direction alternating.
  for (int r = 0; r < CKiriMoriData::kSlopes; ++r) d.m_slopes[r] = {r < 6 ? 1.0 : 1.8, 5, 1, 0.05, 2, r % 2};
  CKiriMoriCentre& c = d.m_centre[0];
  c.m_dLength[0] = c.m_dLength[1] = 3, c.m_dRatio[0] = c.m_dRatio[1] = 0.02;
  c.m_dFixed = std::round(qv::earthwork::LineY(runner.Input().section.terrain, xm));
  // From xm - 4 to xm + 4 in steps of 2 there are five positions, which is the row count asserted
  // after the study.
  c.m_dRange[0] = xm - 4, c.m_dRange[1] = xm + 4, c.m_dRange[2] = 2;
  d.m_dFillGammaT = 19, d.m_dFillC = 5, d.m_dFillPhi = 30;
  d.m_nToe = 2;
  // The study fills the record's rows, so it has to run before the plan is laid.
  ASSERT_TRUE(RunRoadStudy(d, view.GetConditionList(), &why)) << why;
  ASSERT_EQ(d.m_rows[0].size(), 5u);

  const std::string stem = reporttest::ReportsFolder() + "/road-kind3";
  // The returned list is not needed here; the call is made for the open job, which the two render
  // calls work from.
  Plan();
  ASSERT_TRUE(qv::report::RenderPlanToPdf(view, stem + ".pdf"));
  qv::report::RenderPlanToPngs(view, stem, 60.0);
  qv::report::EndPrinting(view);
  // The first centre position up to its decimal point, so the match does not depend on the
  // decimals printed: xm = 50 gives "46.".
  const std::string x = std::to_string(static_cast<int>(xm - 4)) + ".";
  if (reporttest::HavePdfToText()) {
    // Page 0 stands for the whole document, so the title may be on any page, while the position
    // must be on page 1.
    const std::string first = reporttest::PageText(stem + ".pdf", 0),
                      second = reporttest::PageText(stem + ".pdf", 1);
    EXPECT_NE(first.find(reporttest::Squeeze("道路切り盛り工計算")), std::string::npos) << first;
    EXPECT_NE(second.find(x), std::string::npos) << second;
  }
  const std::string path = stem + ".docx";
  // A file left by an earlier run would satisfy the existence check below, so it is removed first.
  std::filesystem::remove(path);
  CInsAll3::SetWordOutputFactory(qv::layout::DocxOutput::Factory());
  // The chooser holds the local path by reference and is stored outside this test. It must be
  // cleared before the test returns, as must the factory, so that later tests do not pick them up.
  qv::layout::DocxOutput::SetPathChooser([&] { return path; });
  view.SetPrintKindValue(0);
  view.modeKind = 3;
  EXPECT_GT(qv::report::OutputToWord(view), 0);
  qv::layout::DocxOutput::SetPathChooser({});
  CInsAll3::SetWordOutputFactory({});
  ASSERT_TRUE(std::filesystem::exists(path));
  // Where python-docx is not installed, the test stops at the existence of the file.
  if (reporttest::HavePythonDocx()) {
    const std::string text = reporttest::DocxText(path);
    EXPECT_NE(text.find("道路切り盛り工計算"), std::string::npos);
    EXPECT_NE(text.find(x), std::string::npos);
  }
}

}  // namespace
