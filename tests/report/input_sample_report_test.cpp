// A sample of the stability report's input items and comparison list
// (items "計算結果比較一覧", "入力座標･ボーリング", "荷重･地質･指定強度") of a
// site with a load, borings, stratum lines and stored results, written to
// build/reports/stability-input-sections.pdf and read back.
#include <gtest/gtest.h>

#include "calc/calc_results.h"
#include "lib/sitemodel/shape_kinds.h"
#include "report/driver/report_render.h"
#include "report_view_fixture.h"
#include "stable_fixture.h"

namespace {

using stabletest::StableView;

// Shapes are created through the site's condition list and not freed here. Each cast relies on
// CreateShape returning the class of the kind passed, so change the two together.
void FurnishSite(StableView& v) {
  CConditionList& list = v.site.list;
  CCase& c = v.site.kase;
  auto* load = static_cast<CSpOverLoad*>(list.CreateShape(kKindOverLoad));
  load->SetName("盛土荷重");
  load->m_dXStart = 45;
  load->m_dXEnd = 60;
  load->m_dLoad = 12.5;
  auto* boring = static_cast<CSpBoring*>(list.CreateShape(kKindBoring));
  boring->SetName("No.1");
  boring->m_dX = 30;
  boring->m_dDepth = 15;
  boring->m_dValues[0] = 15;
  boring->m_dValues[1] = 3.2;
  boring->m_dValues[3] = 6.5;
  for (int kind : {kKindOverLoad, kKindBoring}) {
    c.Add(kind);
    c.SetActive(kind, 0, false);
  }
  for (const char* name : {"地層線A", "地層線B"}) {
    CShape* line = list.CreateShape(kKindStratumLine);
    line->SetName(name);
    // Five points from (0, 8) to (60, 6); both lines get the same ones, so only the names differ.
    for (int i = 0; i < 5; ++i) line->Add(CDPoint(i * 15.0, 8 - i * 0.5));
  }
  list.m_dSpecC1 = 12;
  list.m_dSpecPhi1 = 28;
  c.m_dFs = 1.234;
  c.m_dPlanFsN = 1.2;
  c.m_dPr = 56.7;
  // The result store lies outside the view, so results left by an earlier test are dropped before
  // this case's one is added and committed.
  ClearAllCalcResults();
  AddPendingCalcResult(&c, &list);
  CommitPendingCalcResults(&list, 1);
}

TEST(InputSampleReport, ComparisonListAndInputItemsRenderToPdf) {
  StableView view;
  FurnishSite(view);
  CInsAll3& e = reporttest::BeginPlan(view, false);
  CPrnStable r;
  // The engine is started, and the report given its view and case, before a section is laid;
  // SetEnd comes before the trace and the PDF are read.
  e.SetSpace(1200, 0);
  e.SetStart(&view.GetPageItems(), r.GetTemplatePath(""));
  r.SetView(&view);
  r.SetCase(&view.site.kase);
  r.PrintCaseMemo(false);
  r.PrintResultComparison();
  r.NewPage(false);
  r.PrintInputCoordBoring();
  r.NewPage(false);
  r.PrintLoadGeologyStrength();
  e.SetEnd();
  // Only block entries must be found in their template, but no entry of whatever kind may
  // overflow.
  for (const auto& t : e.Trace()) {
    EXPECT_TRUE(t.kind != qv::layout::TraceEntry::Kind::Block || t.found) << t.file << ":" << t.block;
    EXPECT_FALSE(t.overflow) << t.file << ":" << t.block;
  }
  const std::string pdf = reporttest::ReportsFolder() + "/stability-input-sections.pdf";
  ASSERT_TRUE(qv::report::RenderPlanToPdf(view, pdf));
  ClearAllCalcResults();

  // GTEST_SKIP leaves the test, so the results are cleared before it and the layout is checked
  // even without pdftotext.
  if (!reporttest::HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const std::string text = reporttest::PageText(pdf, 0);
  for (const char* want : {"計算結果", "ケース1", "1.234", "地形:", "地層線A", "地層線B", "No.1", "水位",
                           "地層1", "盛土荷重", "12.5000", "上層", "指定1", "12.00"})
    EXPECT_NE(text.find(reporttest::Squeeze(want)), std::string::npos) << want << " in " << text;
}

}  // namespace
