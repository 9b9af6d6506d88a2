// The back-analysis and calculation-condition items of the stability report:
// their pages for one and several cases, the check of the decided strength,
// the line counts that break their pages, and that printing leaves the
// site's C-φ record and its cases as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "lib/base/recording_dc.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/cfai.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/unit_filter.h"
#include "report/driver/print_driver.h"
#include "stable_fixture.h"

namespace {

using stabletest::Printed;
using stabletest::StableView;
using Blocks = std::vector<std::string>;

// A back-analysis setting: every section back-analysed, assumed Fs 1.0.
void BackAnalysisCase(StableView& v) {
  v.BackAnalysedSurface();
  v.site.kase.m_dAssumedFs = 1.0;
  v.site.kase.m_nFsRelation = 0;
}

// tan φ on the case's back-analysis line for a cohesion.
double TanPhiFor(StableView& v, double c) {
  // Slices the case and lets the engine solve tan φ for the given cohesion at the case's assumed
  // factor. The tests compare the printed value with this instead of a fixed number, so it follows
  // the sample site.
  stabletest::EngineRun run(v);
  return run.driver.KeisanTFFromC(&run.slices, c, run.kase.m_dAssumedFs);
}

// The text a laid block showed in a slot ("" when it does not show it).
std::string Shown(const Printed& p, const std::string& block, int slot, int nth = 0) {
  // nth is counted down only on blocks that match, because the conditions before it end the test
  // early for others. With nth = 1 the first match lowers it to 0 and is passed over, and the
  // second is read.
  for (const auto& t : p.engine->Trace()) {
    if (t.kind != qv::layout::TraceEntry::Kind::Block || t.file + ":" + t.block != block || nth-- > 0)
      continue;
    for (const auto& [s, text] : t.fields)
      if (s == slot) return text;
    return {};
  }
  // Differs from the empty text of a blank slot, so a check for "" also fails when the block was
  // never printed.
  return "(not laid)";
}

// Text without a number gives 0 and no exception, so a blank slot fails a comparison with a
// nonzero value instead of ending the test.
double Number(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

TEST(StableBackCalc, OneCaseWithCAssumedPrintsTheFormulaPageAndAnUnlabelledCheck) {
  StableView view;
  BackAnalysisCase(view);
  view.AddRecord({&view.site.kase}, true, 5.0);
  Printed p(view);
  p.report.PrintBackCalc();
  // The "|" is the page break. The formulas stand before it; the page after it opens with its
  // header and holds the diagram, the decided strength and the check calculation.
  const Blocks expected = {"CaseMemoT.hfm:1",
                           "Gyokan.hfm:0",
                           "Gyokan.hfm:2",
                           "CFaiDec2.hfm:1",
                           "CFai0Felle.hfm:7",
                           "Gyokan.hfm:2",
                           "CFaiDec2.hfm:3",
                           "Gyokan.hfm:2",
                           "CFai0Felle.hfm:4",
                           "CFaiDec2.hfm:4",
                           "Gyokan.hfm:2",
                           "CFai0Felle.hfm:6",
                           "|",
                           "CaseMemoT.hfm:0",
                           "Picture.hfm:1",
                           "Gyokan.hfm:2",
                           "CFaiDec.hfm:11",
                           "CFaiDec.hfm:0",
                           "Gyokan.hfm:1",
                           "ChkFelleNo.hfm:0",
                           "Gyokan.hfm:2"};
  EXPECT_EQ(p.Blocks(), expected);
  // tan φ back-calculated from the assumed C is the engine's, and the case
  // checked with the decided pair gives back its assumed safety factor.
  const double t = TanPhiFor(view, 5.0);
  EXPECT_NEAR(Number(Shown(p, "CFaiDec2.hfm:4", 1)), t, 1e-4);
  // The decided φ is completed from tan φ as the C – tan φ diagram rounds it.
  EXPECT_NEAR(Number(Shown(p, "CFaiDec.hfm:0", 3)), t, 0.5 * std::pow(10.0, -CUnitFilter::ValidDigit(11)));
  // 1.0 is the assumed factor set by BackAnalysisCase; the small tolerance covers the rounding of
  // the decided pair.
  EXPECT_NEAR(Number(Shown(p, "ChkFelleNo.hfm:0", 2)), 1.0, 0.01);
  // Slot 79 carries the verdict, such as "...OK", when several cases are checked. With one case
  // the block is laid but this slot stays blank.
  EXPECT_EQ(Shown(p, "ChkFelleNo.hfm:0", 79), "");
}

TEST(StableBackCalc, SeveralCasesPrintTheTableTheDiagramAndALabelledCheckPerCase) {
  struct Row {
    const char* what;
    double secondFs;  // assumed Fs of the second case, which asks for Fs > it
    const char* closing;
  };
  // The decided strength gives a factor a little below 1. That is above 0.9 but not above 1.5, so
  // the second case alone decides which closing block is printed.
  for (const Row& r : {Row{"every case satisfied", 0.9, "FsPrRuBun.hfm:11"},
                       Row{"the second case is not", 1.5, "FsPrRuBun.hfm:12"}}) {
    SCOPED_TRACE(r.what);
    StableView view;
    BackAnalysisCase(view);
    CCase second(view.site.kase);
    second.SetCaseName("ケース2");
    second.m_dAssumedFs = r.secondFs;
    second.m_nFsRelation = 1;
    SCF* rec = view.AddRecord({&view.site.kase, &second}, false, 20.0);
    rec->m_dC = 5.0;
    // Slightly less than the line of the first case: its Fs stays below 1.
    rec->m_dPhi = std::atan(TanPhiFor(view, 5.0) * 0.98) * 180 / M_PI;
    // The second case's window is closed: only ケース1 is open.
    Printed p(view);
    p.report.PrintBackCalc();
    const Blocks expected = {"CaseMemoT.hfm:1", "Gyokan.hfm:0",     "CFaiCase.hfm:5",   "Gyokan.hfm:2",
                             "CFaiCase.hfm:0",  "CFaiCase.hfm:1",   "CFaiCase.hfm:1",   "CFaiCase.hfm:2",
                             "Gyokan.hfm:2",    "CFaiCase.hfm:6",   "Gyokan.hfm:2",     "Picture.hfm:1",
                             "Gyokan.hfm:1",    "CFaiDec.hfm:10",   "CFaiDec.hfm:0",    "|",
                             "CaseMemoT.hfm:0", "CFaiDec.hfm:2",    "ChkFelleNo.hfm:0", "Gyokan.hfm:2",
                             "CFaiDec.hfm:2",   "ChkFelleNo.hfm:0", "Gyokan.hfm:2",     r.closing};
    EXPECT_EQ(p.Blocks(), expected);
    EXPECT_EQ(Shown(p, "CFaiCase.hfm:1", 2, 0), view.site.list.GetShape(kKindTopograph, 0)->GetName());
    // The second case is not open in a window, so its row cannot name the shapes and shows the "no
    // information" text in these slots.
    for (int slot : {2, 3, 4}) EXPECT_EQ(Shown(p, "CFaiCase.hfm:1", slot, 1), "情報なし") << slot;
    EXPECT_EQ(Shown(p, "CFaiDec.hfm:2", 0, 1), "(2) ケース2");
    EXPECT_EQ(Shown(p, "ChkFelleNo.hfm:0", 79, 0), "...OK");
  }
}

TEST(StableBackCalc, CaseTableOfFifteenCasesEndsWithAPageBreak) {
  // The two counts stand on either side of the limit. With 14 rows the table ends with its spacing
  // block; with 15 a page break follows, and the new page's header is the last block laid.
  for (int n : {14, 15}) {
    SCOPED_TRACE(n);
    StableView view;
    BackAnalysisCase(view);
    // The same case is entered n times, since only the number of rows matters here.
    view.AddRecord(std::vector<CCase*>(static_cast<std::size_t>(n), &view.site.kase), false, 20.0);
    Printed p(view);
    p.report.PrintCFaiCaseTable();
    const Blocks b = p.Blocks();
    EXPECT_EQ(std::count(b.begin(), b.end(), "CFaiCase.hfm:1"), n);
    EXPECT_EQ(b.back(), n == 15 ? "CaseMemoT.hfm:0" : "Gyokan.hfm:2");
  }
}

TEST(StableBackCalc, RepeatedArcEntryBreaksWithoutAPageHeader) {
  struct Row {
    int type;
    bool sumTable;
  };
  // Type 0 prints the sum table and type 4 does not; the break after the relay block must be the
  // same for both.
  for (const Row& r : {Row{0, true}, Row{4, false}}) {
    SCOPED_TRACE(r.type);
    StableView view;
    view.site.kase.m_nCalcType = r.type;
    Printed p(view);
    p.report.PrintArcBackCalc(true);
    const Blocks b = p.Blocks();
    const auto relay = std::find(b.begin(), b.end(), "CFaiRelay.hfm:3");
    ASSERT_NE(relay, b.end());
    // Makes sure that the two blocks after the relay exist before they are read.
    ASSERT_GE(b.end() - relay, 3);
    EXPECT_EQ(*(relay + 1), "|");
    EXPECT_EQ(*(relay + 2), "FsPrRuBun.hfm:14");
    EXPECT_EQ(std::count(b.begin(), b.end(), "SlideSum.hfm:4") > 0, r.sumTable);
    EXPECT_EQ(std::count(b.begin(), b.end(), "CaseMemoT.hfm:0"), 0);
  }
}

TEST(StableBackCalc, PrintingLeavesTheRecordAndItsCasesAsStored) {
  StableView view;
  BackAnalysisCase(view);
  SCF* rec = view.AddRecord({&view.site.kase}, false, 20.0);  // φ assumed, C to find
  CCase* stored = rec->m_cases.GetCase(0);
  // The stored case gets a calculation type other than the site case's 0, so that writing one over
  // the other would show in the checks below.
  stored->m_nCalcType = 2;
  stored->m_bQuake = 1;
  view.site.kase.m_bQuake = 1;
  view.site.kase.m_dKh = 0.1;
  // A copy taken before printing, to compare the assumed φ with afterwards.
  const SCF before(*rec);
  Printed p(view);
  p.report.PrintCalcCondition();
  p.report.PrintBackCalc();
  p.report.PrintFsPr();
  p.report.PrintEffectiveResistance();
  // The C – tan φ diagram drawn at print time back-analyses too.
  view.SetPrintCase(&view.site.kase);
  qv::RecordingDC dc;
  qv::report::DrawGraphFrame(view, &dc, "粘着力と内部摩擦角関係図", qv::Rect{0, 0, 5000, -4000});
  EXPECT_FALSE(dc.Drawings().empty());
  // φ was given and C was to be found. The found C may appear on the page but must not be written
  // into the record.
  EXPECT_FALSE(qv::isvalids(rec->m_dC));
  EXPECT_EQ(rec->m_dPhi, before.m_dPhi);
  EXPECT_FALSE(qv::isvalids(stored->m_dRevC));
  EXPECT_FALSE(qv::isvalids(stored->m_dRevTanPhi));
  EXPECT_EQ(stored->m_nCalcType, 2);
  EXPECT_EQ(stored->m_bQuake, 1);
  EXPECT_EQ(view.site.kase.m_nCalcType, 0);
  EXPECT_FALSE(qv::isvalids(view.site.kase.m_dFs));
  // The back-calculated C was printed all the same.
  EXPECT_TRUE(qv::isvalids(Number(Shown(p, "CFaiDec.hfm:5", 11))));
}

// ---- calculation conditions ---------------------------------------------------------------

TEST(StableConditions, OneCaseCohesionFromTheThicknessOfTheMass) {
  StableView probe;
  CCase k(probe.site.kase);
  CSliceList s;
  s.SetSliceArray(&probe.site.list, &k);
  // The cohesions below are placed around this thickness, so the test does not depend on the
  // sample's dimensions: h + 0.4 lies within the limit of 0.5 and h + 0.6 outside it. In the older
  // units the comparison is with h / 10.
  const double h = s.GetH(probe.site.list.GetHMax());
  struct Row {
    const char* what;
    double c;
    bool si;
    Blocks blocks;
    double lines;
  };
  const Row rows[] = {
      {"C within 0.5 of h (SI)", h + 0.4, true, {"CFaiReport.hfm:5", "CFaiReport.hfm:7", "Gyokan.hfm:2"}, 15},
      {"C within 0.5 of h / 10 (older units)",
       h / 10 - 0.3,
       false,
       {"CFaiReport.hfm:5", "CFaiReport.hfm:6", "Gyokan.hfm:2"},
       15},
      {"C given otherwise", h + 0.6, true, {"CFaiReport.hfm:11", "Gyokan.hfm:2"}, 8},
  };
  // The unit switch is global. It is saved here and put back after the loop, which uses only
  // EXPECT so that a failed check still reaches that line.
  const int si = CUnitFilter::IsEnableSIUnit();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Set before the view is built, so that the site and the report both work in the units of this
    // row.
    CUnitFilter::EnableSIUnit(r.si ? 1 : 0);
    StableView view;
    BackAnalysisCase(view);
    view.AddRecord({&view.site.kase}, true, r.c);
    Printed p(view);
    p.report.PrintCFaiCondition();
    EXPECT_EQ(p.Blocks(), r.blocks);
    EXPECT_EQ(p.report.m_dLineCount, r.lines);
  }
  CUnitFilter::EnableSIUnit(si);
}

TEST(StableConditions, PagesBreakAtTheirLineCounts) {
  struct Row {
    const char* what;
    double counter;
    std::function<void(StableView&, CPrnStable&)> print;
    const char* firstBlockAfterBreak;  // null: no page break
  };
  auto unitWeights = [](StableView&, CPrnStable& r) { r.PrintUnitWeightCondition(); };
  auto caseList = [](int n) {
    return [n](StableView& v, CPrnStable& r) {
      std::vector<CCase*> cases(static_cast<std::size_t>(n), &v.site.kase);
      v.AddRecord(cases, true, 5.0);
      r.PrintCFaiCaseList(1);
    };
  };
  auto formula = [](StableView&, CPrnStable& r) { r.PrintCFaiFormula(); };
  // The counter stands for lines already used on the page. Unit weights: 22 + 8 + 2 + 2 = 34 still
  // fits, and starting at 23 gives 35 and breaks. Case list: 20 lines, 13 rows and 2 more make 35;
  // a fourteenth row makes 36 and breaks.
  const Row rows[] = {
      // Two strata: 22 + 8 lines of captions, +2 for the head and 2 rows = 34.
      {"unit weights fit at 34 lines", 22, unitWeights, nullptr},
      {"unit weights break past 34 lines", 23, unitWeights, "InpTisou.hfm:3"},
      {"case list fits at 35 lines", 20, caseList(13), nullptr},
      {"case list breaks past 35 lines", 20, caseList(14), "CFaiReportCase.hfm:3"},
      {"formula fits", 19, formula, nullptr},
      {"formula breaks", 20, formula, "CFaiReport.hfm:15"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    StableView view;
    Printed p(view);
    p.report.m_dLineCount = r.counter;
    r.print(view, p.report);
    const Blocks b = p.Blocks();
    const auto brk = std::find(b.begin(), b.end(), "|");
    if (!r.firstBlockAfterBreak) {
      EXPECT_EQ(brk, b.end());
      continue;
    }
    ASSERT_NE(brk, b.end());
    // The header and the first block of the new page are read next, so both must exist.
    ASSERT_GE(b.end() - brk, 3);
    EXPECT_EQ(*(brk + 1), "CaseMemoT.hfm:0");
    EXPECT_EQ(*(brk + 2), r.firstBlockAfterBreak);
  }
  // A long case list continues on the next page after 35 lines.
  StableView view;
  Printed p(view);
  // Starts on a fresh page, unlike the rows above. Of the 40 cases 35 go on the first page, which
  // is closed with block 5 before the break; the others follow after it.
  caseList(40)(view, p.report);
  const Blocks b = p.Blocks();
  const auto brk = std::find(b.begin(), b.end(), "|");
  ASSERT_NE(brk, b.end());
  EXPECT_EQ(std::count(b.begin(), brk, "CFaiReportCase.hfm:4"), 35);
  EXPECT_EQ(*(brk - 1), "CFaiReportCase.hfm:5");
}

TEST(StableConditions, SafetyFactorConditionsByPlannedFactorsAndStandards) {
  struct Row {
    const char* what;
    int quake;
    double planN, planE;
    int standard;
    Blocks blocks;
  };
  // The earthquake switch alone changes nothing: without a planned earthquake factor the blocks
  // equal the normal ones. With both factors block 7 is added, and the chosen standard brings a
  // block from its own file and ends with block 10 instead of 11.
  const Row rows[] = {
      {"no planned factor", 0, qv::kNoValue, qv::kNoValue, 0, {}},
      {"normal planned factor",
       0,
       1.2,
       qv::kNoValue,
       0,
       {"|", "CaseMemoT.hfm:0", "CFaiReport2.hfm:6", "CFaiReport2.hfm:11"}},
      {"same block with the earthquake on",
       1,
       1.2,
       qv::kNoValue,
       0,
       {"|", "CaseMemoT.hfm:0", "CFaiReport2.hfm:6", "CFaiReport2.hfm:11"}},
      {"both, with a standard",
       1,
       1.2,
       1.0,
       2,
       {"|", "CaseMemoT.hfm:0", "CFaiReport2.hfm:6", "CFaiReport2.hfm:7", "CFaiReport2_B.hfm:2",
        "CFaiReport2.hfm:10"}},
  };
  // The standard is a static setting shared by all cases, so it is saved here and put back after
  // the loop.
  const int saved = CCase::GetBunkenPFs();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    CCase::SetBunkenPFs(r.standard);
    StableView view;
    view.site.kase.m_bQuake = r.quake;
    view.site.kase.m_dPlanFsN = r.planN;
    view.site.kase.m_dPlanFsE = r.planE;
    Printed p(view);
    p.report.PrintSafetyFactorCondition();
    EXPECT_EQ(p.Blocks(), r.blocks);
  }
  CCase::SetBunkenPFs(saved);

  // A one-case record whose case window is closed: the assumed factor is left blank.
  StableView view;
  BackAnalysisCase(view);
  view.AddRecord({&view.site.kase}, true, 5.0);
  // Closes the window after the record was added, so the record still has its case but no open
  // case answers to it.
  view.open.clear();
  Printed p(view);
  p.report.PrintSafetyFactorCondition();
  // The block must be printed with the slot blank; a block not laid would give a different text
  // and fail.
  EXPECT_EQ(Shown(p, "CFaiReport2.hfm:3", 8), "");
}

}  // namespace
