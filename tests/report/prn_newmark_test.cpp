// The Newmark report (print kind 17) on the recording engine: the section
// switches and the opening rule, the explanation pages of the R/a kind, the
// strata pages' unit-weight blocks, the page breaks of the arc list and the
// time history, the dash for a missing yield coefficient, the mends (no
// selected arc, no arc list in the R/a kind) and the case left as it was.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/core/data_file.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"
#include "lib/sitemodel/unit_filter.h"
#include "laid_blocks.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/newmark/newmark_state.h"
#include "report/driver/print_driver.h"
#include "report/newmark/prn_newmark.h"
#include "report_view_fixture.h"

namespace {

using reporttest::LaidBlocks;
using reporttest::Shape;
using Kind = qv::layout::TraceEntry::Kind;

// Builds n steps 0.01 apart in time. The velocity stays at 0.01 and drops to 0 on the last step,
// so Steps(3) gives 0.01, 0.01, 0. The rotation grows by 0.001 a step, which puts its largest
// value on the last one.
DatNewmarkArray Steps(int n, double ky = 0.1) {
  DatNewmarkArray a;
  for (int i = 0; i < n; ++i) {
    qv::engine::newmark::DatNewmark d;
    d.time = 0.01 * i;
    d.kh = 0.2;
    d.rot = 0.001 * i;
    d.vel = i + 1 < n ? 0.01 : 0.0;
    d.ky = ky;
    d.mdk = 1000.0;
    d.mrk = 500.0;
    d.j = 20000.0;
    a.steps.emplace_back(d);
  }
  return a;
}

class NewmarkReport : public ::testing::Test {
 protected:
  // The section words start at zero, so a test lays just the sections it switches on. The case
  // pointer is the view's own, not a copy, so whatever printing does to it shows up in the view.
  void SetUp() override {
    kase = view.SlipCase();
    ASSERT_TRUE(kase);
    in.kase = kase;
    in.list = view.GetConditionList();
    in.words.fill(0);
  }
  // A repeated-arc analysis on an arc of the slope with a selected arc.
  void RepeatKind(bool selected = true) {
    // With selected false the arc list is still filled, but selectedArc and selected keep the
    // values they had before; they are not cleared here.
    in.repeatKind = true;
    in.methodCode = 2;
    in.radius = 20.0;
    NewmarkPrintArc a;
    a.x = 30, a.y = 40, a.r = 20, a.fs = 1.2, a.depth = 4, a.kyPeak = 0.15, a.kyResidual = 0.1;
    in.arcs.assign(3, a);
    if (selected) {
      in.selectedArc = a;
      in.selected = 1;
    }
  }
  // Lays the whole report and returns the view's engine, not the local report object, so the trace
  // can still be read afterwards. Finish reading one result before calling this again, because the
  // next call lays a new plan on the engine.
  CInsAll3& Print() {
    CInsAll3& e = reporttest::BeginPlan(view, false);
    CPrnNewmark r;
    r.SetInput(in);
    // 1200 is the portrait space; the landscape sections change it to 600 and back, as the first
    // test checks.
    e.SetSpace(1200, 0);
    e.SetStart(&view.GetPageItems(), r.GetTemplatePath(""));
    r.SetView(&view);
    r.SetCase(in.kase);
    // The stability part gets its view and case separately from the report's own, and both are set
    // before PrintAll.
    r.Stable().SetView(&view);
    r.Stable().SetCase(in.kase);
    r.Stable().SetTansuiMode(2);
    r.PrintAll();
    return e;
  }
  // Space entries are left out of the count, so 0 means that no block was laid even if the page
  // space was set.
  static int Blocks(const CInsAll3& e) {
    return static_cast<int>(std::count_if(e.Trace().begin(), e.Trace().end(),
                                          [](const auto& t) { return t.kind == Kind::Block; }));
  }
  static std::vector<std::string> Files(const CInsAll3& e) {
    std::vector<std::string> out;
    for (const auto& t : e.Trace())
      if (t.kind == Kind::Block) out.push_back(t.file + ":" + t.block);
    return out;
  }
  // Stores the site into bytes so that two states can be compared. The snapshot borrows raw
  // pointers from the view, which keeps ownership.
  std::vector<std::uint8_t> SiteBytes() {
    qv::SiteSnapshot snap;
    snap.list = view.site->list.get();
    snap.repeat = view.site->repeat.get();
    snap.taisaku = view.site->taisaku.get();
    for (auto& rec : view.site->cases)
      snap.cases.push_back({rec.kase.get(), rec.arc.get(), rec.tansui.get()});
    return qv::WriteDataFileBytes(412, snap);
  }

  // Members are destroyed in reverse order: the input, which points to the view's case and to the
  // series, goes before both of them.
  reporttest::TestView view;
  CCase* kase = nullptr;
  DatNewmarkArray series;
  NewmarkPrintInput in;
};

TEST_F(NewmarkReport, SectionWordsDecideWhatIsLaidAndHowItOpens) {
  {
    SCOPED_TRACE("all words 0: nothing, not even a page header");
    EXPECT_EQ(Blocks(Print()), 0);
  }
  {
    SCOPED_TRACE("only word 7: the landscape header after the landscape space");
    in.words[7] = 1;
    const CInsAll3& e = Print();
    const auto& t = e.Trace();
    auto first = std::find_if(t.begin(), t.end(), [](const auto& x) { return x.kind == Kind::Block; });
    ASSERT_NE(first, t.end());
    EXPECT_EQ(first->file + ":" + first->block, "CaseMemoY.hfm:0");
    // The reversed iterator starts at the entry just before the first block, so this finds the
    // nearest space setting ahead of the header.
    auto space = std::find_if(std::make_reverse_iterator(first), t.rend(),
                              [](const auto& x) { return x.kind == Kind::Space; });
    ASSERT_NE(space, t.rend());
    EXPECT_EQ(space->space, 600);
    EXPECT_EQ(t.back().kind == Kind::Space ? t.back().space : 0, 1200)
        << "portrait again after the slice sums";
  }
  {
    SCOPED_TRACE("word 11 with the moved-arc switch off: no input or slice sections");
    // Word 7 laid blocks on its own in the case above. Here it is on again, but together with word
    // 11 and moved at 0 it lays nothing.
    in.words = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 1};
    in.moved = 0;
    EXPECT_EQ(Blocks(Print()), 0);
  }
}

TEST_F(NewmarkReport, RaExplanationLaysSevenBlocksOnSixPages) {
  in.words[0] = 1;
  const CInsAll3& e = Print();
  // In the shape text a bar is a page break and "9*3" means block 9 three times in a row. Blocks 0
  // and 1 share the first page, so seven blocks fill six pages.
  EXPECT_EQ(Shape(LaidBlocks(e, "NewmarkSetumeiRa.hfm")), "0 1 | 2 | 3 | 4 | 5 | 6");
  EXPECT_EQ(e.GetPageCount(), 6);
  EXPECT_EQ(reporttest::FirstOverflow(e), "");
}

TEST_F(NewmarkReport, OneStratumUnitWeightAgainstTheReference) {
  // One stratum left under the terrain, in SI units (reference 18.0).
  auto* terrain = dynamic_cast<CSpTopograph*>(kase->GetActiveShape(kKindTopograph, view.GetConditionList()));
  ASSERT_TRUE(terrain && terrain->GetPolyArray());
  // Strata are detached from the end, which leaves the one at index 0 for the lines below.
  CShapeArray* polys = terrain->GetPolyArray();
  while (polys->GetSize() > 1) polys->Detach(polys->GetSize() - 1);
  auto* stratum = dynamic_cast<CSpStratum*>(polys->GetAt(0));
  ASSERT_TRUE(stratum);
  // The unit switch is static and shared with other tests, so its value is kept here and put back
  // after the loop.
  const int si = CUnitFilter::IsEnableSIUnit();
  CUnitFilter::EnableSIUnit(1);
  in.words[2] = 1;
  // Equal, above and below the reference pick blocks 1, 2 and 3. The value 18.000001 would print
  // as 18.0 yet must still count as above.
  for (auto [gamma, block] : {std::pair{18.0, "1"}, {18.000001, "2"}, {17.5, "3"}}) {
    SCOPED_TRACE(gamma);
    ASSERT_TRUE(stratum->GetPropPtr());
    stratum->GetPropPtr()->SetValue(CStratumProp::kGammaT, gamma);
    const auto laid = LaidBlocks(Print(), "NewmarkResult3.hfm");
    ASSERT_GE(laid.size(), 2u);
    EXPECT_EQ(laid[1].id, block);
    // The slot shows the reference and not the stratum's value: it reads 18.0 for 17.5 too.
    EXPECT_EQ(laid[1][3], "18.0");
  }
  CUnitFilter::EnableSIUnit(si);
}

TEST_F(NewmarkReport, ArcListBreaksByTheConditionsEstimate) {
  RepeatKind();
  NewmarkPrintArc a = in.arcs[0];
  in.arcs.assign(100, a);
  in.arcs[5].fs = 99999.999;
  in.arcs[6].fs = 0.0;
  in.arcs[7].kyPeak = 100.0;
  // Both shapes add up to the 100 arcs: 6 + 43 + 43 + 8 and 39 + 43 + 18. In the second the breaks
  // fall before rows 40 and 83.
  struct Case {
    int lines;
    const char* shape;
  } cases[] = {
      // 33 lines: a line gap and 6 rows; then 43 a page: breaks before 7, 50, 93.
      {33, "8 9 10*6 11 | 9 10*43 11 | 9 10*43 11 | 9 10*8 11"},
      // 34 lines: a new page with 39 rows.
      {34, "| 8 9 10*39 11 | 9 10*43 11 | 9 10*18 11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    CInsAll3& e = reporttest::BeginPlan(view, false);
    CPrnNewmark r;
    r.SetInput(in);
    e.SetStart(&view.GetPageItems(), r.GetTemplatePath(""));
    r.SetView(&view);
    r.SetCase(kase);
    r.PrintCaseMemo(false);
    // Calling the list directly lets the test choose the line estimate instead of taking it from
    // printed conditions.
    r.LayArcList(c.lines);
    const auto laid = LaidBlocks(e, "NewmarkResult1.hfm");
    EXPECT_EQ(Shape(laid), c.shape);
    // Dropping the head and end blocks makes a row's index equal its arc's index, so rows 5 to 7
    // are the altered arcs.
    std::vector<reporttest::Laid> rows;
    std::copy_if(laid.begin(), laid.end(), std::back_inserter(rows),
                 [](const auto& l) { return l.id == "10"; });
    ASSERT_EQ(rows.size(), 100u);
    EXPECT_NE(rows[5][48], "#########");
    EXPECT_EQ(rows[6][48], "#########");
    EXPECT_EQ(rows[7][45], "-");
    EXPECT_EQ(rows[99][41], "100");
    EXPECT_EQ(reporttest::FirstOverflow(e), "");
  }
}

TEST_F(NewmarkReport, TimeHistoryBreaksAfterTheFirstPageRows) {
  struct Case {
    bool repeat;
    int steps;
    const char* file;
  } cases[] = {{true, 36, "NewmarkResult2.hfm"}, {false, 31, "NewmarkResult2Ra.hfm"}};
  in.words[4] = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (c.repeat) RepeatKind();
    in.repeatKind = c.repeat;
    // The input holds a pointer to the series, so the series is a fixture member that lives
    // through the printing.
    series = Steps(c.steps);
    in.series = &series;
    in.final = series.GetLast();
    const CInsAll3& e = Print();
    // One step more than the first page holds: 35 of 36 rows, or 30 of 31, stay there and the last
    // goes alone to the second page.
    const std::string rows = std::to_string(c.steps - 1);
    EXPECT_EQ(Shape(LaidBlocks(e, c.file)), "7 8 9*" + rows + " 10 11 | 8 9 10 11");
    EXPECT_EQ(reporttest::FirstOverflow(e), "");
  }
}

TEST_F(NewmarkReport, MissingYieldCoefficientPrintsADash) {
  RepeatKind();
  in.words[4] = 1;
  // With moved at 1, word 4 lays head and row blocks 12 to 14 in place of 7 to 9.
  in.moved = 1;
  series = Steps(3);
  series.steps[1].m.ky = 100.0;
  in.series = &series;
  const auto laid = LaidBlocks(Print(), "NewmarkResult2.hfm");
  ASSERT_EQ(Shape(laid), "12 13 14*3 10 15");
  // Two head blocks come first, so laid[3] is step 1 with the coefficient of 100, and laid[2] is
  // step 0 with an ordinary 0.1.
  EXPECT_EQ(laid[3][87], "-");
  EXPECT_EQ(laid[2][87], "0.1000");
}

TEST_F(NewmarkReport, NoSelectedArcPrintsBlanksAndRaKindHasNoArcList) {
  {
    SCOPED_TRACE("repeated-arc kind without a selected arc");
    RepeatKind(false);
    in.words = {0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    series = Steps(5);
    in.series = &series;
    in.final = series.GetLast();
    const CInsAll3& e = Print();
    const auto sel = LaidBlocks(e, "NewmarkResult1.hfm");
    auto six = std::find_if(sel.begin(), sel.end(), [](const auto& l) { return l.id == "6"; });
    ASSERT_NE(six, sel.end());
    // These slots stay blank although the arc list holds three arcs; nothing is taken from the
    // list in place of a selection.
    EXPECT_EQ((*six)[31], "");
    EXPECT_EQ((*six)[35], "");
  }
  {
    SCOPED_TRACE("R/a kind, word 3: nothing of the arc list");
    in = NewmarkPrintInput{};
    in.kase = kase;
    in.words[3] = 1;
    const CInsAll3& e = Print();
    for (const std::string& b : Files(e)) {
      EXPECT_EQ(b.find("EnkoJouken"), std::string::npos) << b;
      EXPECT_EQ(b.find("NewmarkResult1.hfm"), std::string::npos) << b;
    }
  }
}

TEST_F(NewmarkReport, PrintingLeavesTheSiteAsItWas) {
  RepeatKind();
  in.poreWater = 1;
  in.words.fill(1);
  in.words[11] = 0;
  series = Steps(5);
  in.series = &series;
  in.final = series.GetLast();
  kase->m_bQuake = 1;
  // Taken after the quake flag is set, so a flag that printing cleared and did not put back would
  // show as a difference.
  const auto before = SiteBytes();
  const int enableU = kase->IsEnableU();
  Print();
  EXPECT_EQ(kase->m_bQuake, 1);
  EXPECT_EQ(kase->IsEnableU(), enableU);
  EXPECT_EQ(kase->GetRepSlideFace(), nullptr);
  // Compared inside EXPECT_TRUE so that a failure does not dump both byte arrays.
  EXPECT_TRUE(SiteBytes() == before);
}

}  // namespace

namespace {

// Kind 17 lays nothing without an analysis holding results, nor when every
// section word is off.
TEST(NewmarkDriver, NothingWithoutAnAnalysisOrASwitchedOnSection) {
  reporttest::TestView view;
  view.modeKind = 17;
  CNewmarkCommon& nm = Newmark(*view.GetTaisakukou()).m_newmark;
  // The first pass has no analysis data; the second has a result case but all section words at 0.
  // Both must give zero pages.
  for (bool result : {false, true}) {
    SCOPED_TRACE(result);
    if (result) {
      nm.SetData(nullptr, view.GetConditionList(), view.SlipCase(), nullptr, nullptr);
      nm.SetResultCase(view.SlipCase()->GetCaseName());
      nm.m_print.words.fill(0);
    }
    qv::report::PrintJobInfo info;
    qv::report::BeginPrinting(view, info);
    EXPECT_EQ(info.maxPage, 0);
    qv::report::EndPrinting(view);
  }
}

}  // namespace
