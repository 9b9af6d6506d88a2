// The Newmark report of a sample analysis, printed through the print
// driver (kind 17): the repeated-arc kind on the engine tests' slope with a
// pulse above the least ky, the arc turned after each step.  Written to
// build/reports as PDF, page PNGs and .docx; the displacement the dialog
// shows is found in the PDF and in the document.  The R/a kind on the same
// slope's arc-line-arc surface is written there too, and both kinds count
// the slicings of one print: one per distinct calculation.
#include <gtest/gtest.h>

#include <regex>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/core/view_draw.h"
#include "lib/base/cairo/cairo_dc.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/repeat_fixture.h"
#include "lib/engine/slice_list.h"
#include "lib/pagelayout/docx_output.h"
#include "lib/pagelayout/ins_all3.h"
#include "lib/planning/newmark/newmark_analysis.h"
#include "lib/planning/newmark/newmark_form.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/view_inf.h"
#include "lib/planning/newmark/newmark_state.h"
#include "laid_blocks.h"
#include "report/driver/print_driver.h"
#include "report/driver/report_render.h"
#include "report_view_fixture.h"

namespace {

using qv::engine::testing::RepeatSite;

class NewmarkView : public CReportView {
 public:
  // ra: the R/a kind's case, its own arc-line-arc slip surface, Fellenius
  // with the R/a correction.
  explicit NewmarkView(bool ra = false) {
    reporttest::UseSourceTemplates();
    r.kase.m_nCalcType = 2;
    r.upper->SetValue(11, 9);
    r.upper->SetValue(12, 26);
    r.upper->SetValue(13, 6);
    r.upper->SetValue(14, 22);
    if (!ra) return;
    r.SetArcLineArc();
    r.kase.SetActive(kKindSlideFace, 0, true);
  }
  CCase* GetCase() override { return &r.kase; }
  CArcCase* GetArcCase() override { return &r.arc; }
  CTansuiArc* GetTansuiArc() override { return nullptr; }
  std::vector<std::string>& GetPageItems() override { return items; }
  CConditionList* GetConditionList() override { return &r.list; }
  CRepeatList* GetRepeatList() override { return &r.repeats; }
  CTaisakukou* GetTaisakukou() override { return &plan; }
  SHOWINFO& ShowInfo() override { return show; }
  void DrawSectionInRect(qv::DC* dc, qv::Rect rect) override { DrawSectionWithOverlay(dc, rect, {}); }
  void DrawSectionWithOverlay(qv::DC* dc, qv::Rect rect, const SectionOverlay& overlay) override {
    const qv::SectionScene scene = reporttest::SiteScene(&r.list, &r.kase, &show, overlay);
    overlays += overlay ? 1 : 0;
    qv::DrawSectionInRect(dc, rect, vi, scene, picture);
  }
  int GetPrintKindValue() override { return picture.printKind; }
  void SetPrintKindValue(int k) override { picture.printKind = k; }
  int GetPrintKind() override { return 17; }
  CCase* GetPrintCase() override { return printCase; }
  void SetPrintCase(CCase* c) override {
    printCase = c;
    picture.printCase = c;
  }
  bool GetSpecialDraw() override { return picture.tansuiPrintFlag; }
  void SetSpecialDraw(bool on) override { picture.tansuiPrintFlag = on; }
  std::vector<qv::Pt>& TansuiLevels() override { return picture.pointBuffer; }

  RepeatSite r;
  CTaisakukou plan;
  std::vector<std::string> items;
  SHOWINFO show;
  ViewInf vi;
  qv::PrintPictureState picture;
  CCase* printCase = nullptr;
  int overlays = 0;
};

// A rectangular pulse of amplitude kh for 1 s (0.01 s samples), then rest.
qv::engine::newmark::Accelerogram Pulse(double kh) {
  qv::engine::newmark::Accelerogram a;
  a.name = "矩形パルス";
  for (int i = 0; i <= 300; ++i) {
    a.t.push_back(0.01 * i);
    a.a.push_back(i <= 100 ? kh * CCase::GetGalUnit() : 0.0);
  }
  return a;
}

// The analysis as the dialog leaves it after Calculate.
std::string Analyse(NewmarkView& v) {
  CNewmarkCommon& nm = Newmark(v.plan).m_newmark;
  nm.SetData(nullptr, &v.r.list, &v.r.kase, &v.r.repeats, &v.r.arc);
  nm.m_bResidual = 1;
  nm.m_bMovedArc = 1;
  EXPECT_EQ(CalcNewmarkArcList(nm), "");
  const auto* sel = v.r.arc.m_newmarkArcs.Selected();
  if (!sel) return {};
  nm.AddRecord(Pulse(sel->kyPeak + 0.1));
  EXPECT_EQ(CalcNewmarkRecord(nm), "");
  nm.SetResultCase(v.r.kase.GetCaseName());
  nm.m_print.words = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1};
  return NewmarkForm(nm, &v.r.list).ResultText();
}

// The R/a kind's analysis with a pulse above the surface's ky; moved and
// residual as given (off, the time history prints the recomputed ky).
std::string AnalyseRa(NewmarkView& v, bool movedResidual) {
  CNewmarkCommon& nm = Newmark(v.plan).m_newmark;
  nm.SetData(nullptr, &v.r.list, &v.r.kase, nullptr, nullptr);
  EXPECT_EQ(nm.WhatNM(), 18);
  nm.m_bResidual = movedResidual ? 1 : 0;
  nm.m_bMovedArc = movedResidual ? 1 : 0;
  CCalcDriver d;
  d.SetDataPtr(&v.r.kase, &v.r.list);
  d.CreateCalc(&v.r.kase);
  const double ky = d.KeisanKhReverse(nullptr, 1.0, 0);
  EXPECT_TRUE(isvalids(ky));
  nm.AddRecord(Pulse(ky + 0.1));
  EXPECT_EQ(CalcNewmarkRecord(nm), "");
  nm.SetResultCase(v.r.kase.GetCaseName());
  nm.m_print.words = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, movedResidual ? 1 : 0};
  return NewmarkForm(nm, &v.r.list).ResultText();
}

// The R/a kind's slicing spacing, as the analysis tests use it.
struct SliceSpacing {
  SliceSpacing() : on(CSliceList::m_bEnRegDist), dist(CSliceList::m_regDist) {
    CSliceList::m_bEnRegDist = 1;
    CSliceList::m_regDist = 0.5;
  }
  ~SliceSpacing() {
    CSliceList::m_bEnRegDist = on;
    CSliceList::m_regDist = dist;
  }
  int on;
  double dist;
};

// The slicings the print driver's layout of the report starts.
long SlicingsOfPrint(NewmarkView& v) {
  const long before = CSliceList::SlicingCount();
  qv::report::PrintJobInfo info;
  qv::report::BeginPrinting(v, info);
  const long slicings = CSliceList::SlicingCount() - before;
  EXPECT_GE(info.maxPage, 5);
  qv::report::EndPrinting(v);
  return slicings;
}

// The displacement of the dialog's text rounded to the report's three
// decimals ("0.123").
std::string DisplacementText(const std::string& dialog) {
  const std::size_t at = dialog.find("D = ");
  if (at == std::string::npos) return {};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", std::atof(dialog.c_str() + at + 4));
  return buf;
}

TEST(NewmarkSample, PrintsToPdfPngsAndDocxWithTheDisplacement) {
  NewmarkView v;
  const std::string dialog = Analyse(v);
  ASSERT_FALSE(dialog.empty());
  const std::string d = DisplacementText(dialog);
  ASSERT_NE(d, "0.000") << dialog;

  qv::report::PrintJobInfo info;
  qv::report::BeginPrinting(v, info);
  CInsAll3& e = *v.PrintState().m_pInsAll;
  ASSERT_GE(info.maxPage, 5);
  EXPECT_EQ(reporttest::FirstOverflow(e), "");
  for (const auto& t : e.Trace())
    if (t.kind == qv::layout::TraceEntry::Kind::Block) {
      EXPECT_TRUE(t.found) << t.file << ":" << t.block;
    }
  // After the displacement the slice sections print the moved arc.
  bool moved = false;
  for (const auto& t : e.Trace())
    for (const auto& [slot, text] : t.fields) moved = moved || text == "変化後円弧";
  EXPECT_TRUE(moved) << [&] {
    std::string out;
    for (const auto& b : reporttest::BlockTrace(e)) out += b.substr(0, 60) + "\n";
    return out;
  }();
  const std::string stem = reporttest::ReportsFolder() + "/newmark-report";
  ASSERT_TRUE(qv::report::RenderPlanToPdf(v, stem + ".pdf"));
  const auto pngs = qv::report::RenderPlanToPngs(v, stem, 60.0);
  EXPECT_EQ(static_cast<int>(pngs.size()), e.GetPageCount());
  EXPECT_GT(v.overlays, 0) << "the moved mass was not drawn over the section";
  // The moved mass (red) spans a good part of its frame, whatever the
  // site range set for the screen (here the fixture's 100 m square).
  for (int n = 1; n <= e.GetPageCount(); ++n)
    for (const auto& f : e.GetPage(n)->GetGraphFrames()) {
      if (f.title != "ニューマーク円弧") continue;
      qv::PngPage page(11906, 16838, 50.0);
      qv::report::PrintJobInfo one;
      one.curPage = n;
      qv::report::PrintPage(v, &page.Dc(), one);
      const int x0 = f.rect.left * 50 / 1440, x1 = f.rect.right * 50 / 1440;
      const int y0 = -f.rect.top * 50 / 1440, y1 = -f.rect.bottom * 50 / 1440;
      int left = x1, right = x0, top = y1, bottom = y0;
      for (int y = y0 + 2; y < y1 - 2; ++y)
        for (int x = x0 + 2; x < x1 - 2; ++x) {
          const qv::Colour c = page.PixelAt(x, y);
          if (c.r > 180 && c.g < 80 && c.b < 80)
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
            bottom = std::max(bottom, y);
        }
      EXPECT_GT(right - left, (x1 - x0) / 4) << "the moved mass is drawn small in its frame";
      EXPECT_GT(bottom - top, (y1 - y0) / 3) << "the moved mass is drawn small in its frame";
    }
  qv::report::EndPrinting(v);
  EXPECT_EQ(v.r.kase.GetRepSlideFace(), nullptr);

  if (reporttest::HavePdfToText()) {
    const std::string text = reporttest::PageText(stem + ".pdf", 0);
    EXPECT_NE(text.find(d), std::string::npos) << d;
    EXPECT_NE(text.find("ニューマーク法"), std::string::npos);
    // D = R・θ on the summary and in every row of the time history; the
    // moment columns stand apart with their units.
    const auto check = reporttest::CheckFormulas(stem + ".pdf");
    EXPECT_TRUE(check.closed) << check.output;
    EXPECT_GT(check.checked, 100) << check.output;
    for (const char* unit : {"(kN・m/m)", "(kN・m・s2/m)"})
      EXPECT_NE(text.find(unit), std::string::npos) << unit;
    EXPECT_EQ(text.find("274112.870274112.870"), std::string::npos);
    // Both unit weights named beside their units; a peak or residual
    // strength not given says the stratum's is used, not a blank cell.
    EXPECT_NE(text.find("(γt:kN/m3、γsat:kN/m3)"), std::string::npos) << text;
    EXPECT_NE(text.find("地層値"), std::string::npos) << text;
    // The summary's D = R・θ reads as a formula: numbers, "×", "=" in order.
    const std::string plain = reporttest::RunCommand("pdftotext -layout '" + stem + ".pdf' -");
    EXPECT_TRUE(std::regex_search(plain, std::regex(R"(D = R・θ = +[0-9.]+ +× +[0-9.]+ += +[0-9.]+ +m)")))
        << plain;
  }

  const std::string docx = reporttest::ReportsFolder() + "/newmark-report.docx";
  CInsAll3::SetWordOutputFactory(qv::layout::DocxOutput::Factory());
  qv::layout::DocxOutput::SetPathChooser([&] { return docx; });
  EXPECT_GT(qv::report::OutputToWord(v), 0);
  qv::layout::DocxOutput::SetPathChooser({});
  CInsAll3::SetWordOutputFactory({});
  if (reporttest::HavePythonDocx()) {
    EXPECT_NE(reporttest::Squeeze(reporttest::DocxText(docx)).find(d), std::string::npos);
  }
}

TEST(NewmarkSample, RaKindPrintsToPdfAndPngs) {
  SliceSpacing spacing;
  for (bool movedResidual : {true, false}) {
    SCOPED_TRACE(movedResidual);
    NewmarkView v(true);
    ASSERT_FALSE(AnalyseRa(v, movedResidual).empty());
    qv::report::PrintJobInfo info;
    qv::report::BeginPrinting(v, info);
    CInsAll3& e = *v.PrintState().m_pInsAll;
    ASSERT_GE(info.maxPage, 5);
    EXPECT_EQ(reporttest::FirstOverflow(e), "");
    const std::string stem =
        reporttest::ReportsFolder() + (movedResidual ? "/newmark-ra-report" : "/newmark-ra-plain");
    ASSERT_TRUE(qv::report::RenderPlanToPdf(v, stem + ".pdf"));
    EXPECT_EQ(static_cast<int>(qv::report::RenderPlanToPngs(v, stem, 60.0).size()), e.GetPageCount());
    qv::report::EndPrinting(v);
  }
}

// One print of every section slices each distinct calculation once (the
// sections used to slice again each: 4, 7 and 6 slicings).
TEST(NewmarkSample, FullReportSlicesEachCalculationOnce) {
  {
    // The case along the selected arc with the arc's pore-water switch (the
    // C-φ formula) and the mass after the rotation at rest (the three
    // slice sections, the seismic state unchanged).
    SCOPED_TRACE("repeated-arc kind, moved arc after the displacement");
    NewmarkView v;
    ASSERT_FALSE(Analyse(v).empty());
    ASSERT_EQ(v.r.kase.m_bQuake, 0);
    EXPECT_EQ(SlicingsOfPrint(v), 2);
  }
  SliceSpacing spacing;
  for (bool movedResidual : {true, false}) {
    // The case's own surface as sliced (the peak and residual ky of the
    // summary and the time history, the strength of the strata pages) and
    // the case's calculation (the C-φ formula and the slice sections: the
    // moved mass of the R/a kind is the case's own surface).
    SCOPED_TRACE(movedResidual ? "R/a kind, moved, residual" : "R/a kind");
    NewmarkView v(true);
    ASSERT_FALSE(AnalyseRa(v, movedResidual).empty());
    EXPECT_EQ(SlicingsOfPrint(v), 2);
  }
}

}  // namespace
