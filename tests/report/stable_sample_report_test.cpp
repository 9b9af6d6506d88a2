// Sample stability reports (summary table, calculation conditions, safety factor and
// required restraint force, effective resistance, slice detail table) of a modified-Fellenius
// case, a Fellenius case and a simplified-Bishop case with a seismic coefficient, written
// to build/reports/ as PDF and as a word-processor document; the safety
// factors read back from both are the engine's to the printed digits.
#include <gtest/gtest.h>

#include <filesystem>

#include "calc/result_list.h"
#include "lib/base/recording_dc.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/pagelayout/docx_output.h"
#include "lib/sitemodel/case.h"
#include "report/driver/print_driver.h"
#include "report/driver/report_render.h"
#include "report_view_fixture.h"
#include "stable_fixture.h"

namespace {

using stabletest::StableView;

struct Sample {
  const char* file;
  int type;
  bool quake;
};

const Sample kSamples[] = {{"stability-modified-fellenius", 2, false},
                           {"stability-fellenius-seismic", 0, true},
                           {"stability-bishop-seismic", 4, true}};

void Prepare(StableView& v, const Sample& s) {
  CCase& c = v.site.kase;
  c.m_nCalcType = s.type;
  c.m_dPlanFsN = 1.2;
  if (s.quake) {
    c.m_bQuake = 1;
    c.m_dKh = 0.15;
    c.m_dPlanFsE = 1.0;
  }
  v.SetPrintCase(&c);
}

// Items 0, 1, 3, 4 and 9 of the report, as the print driver starts them.
void Plan(StableView& v, bool word) {
  CInsAll3& e = reporttest::BeginPlan(v, word);
  ASSERT_TRUE(e.IsContinue());
  CPrnStable r;
  e.SetSpace(1200, 0);
  e.SetStart(&v.GetPageItems(), r.GetTemplatePath(""));
  r.SetView(&v);
  r.SetCase(&v.site.kase);
  r.SetTansuiMode(0);
  r.SetPrintCaseName(1);
  r.PrintCaseMemo(false);
  r.PrintSummaryTable();
  r.NewPage(false);
  r.PrintCalcCondition();
  r.NewPage(false);
  r.PrintFsPr();
  r.NewPage(false);
  r.PrintEffectiveResistance();
  r.NewPage(false);
  r.PrintSliceDetailTable();
  e.SetEnd();
}

// The engine's safety factors as the report prints them.
std::vector<std::string> EngineFs(StableView& v) {
  stabletest::EngineRun run(v);
  std::vector<std::string> out;
  for (double fs : {run.fsN, run.fsE}) {
    if (!qv::isvalids(fs)) continue;
    std::string t = CPrnKLV::FormatRounded(fs, 0, 13, true);
    out.push_back(t.substr(t.find_first_not_of(' ')));
  }
  return out;
}

TEST(StableSampleReport, RendersToPdfWithTheEnginesSafetyFactors) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.file);
    StableView view;
    Prepare(view, s);
    Plan(view, false);
    const std::string pdf = reporttest::ReportsFolder() + "/" + s.file + ".pdf";
    ASSERT_TRUE(qv::report::RenderPlanToPdf(view, pdf));
    for (const auto& t : view.Engine()->Trace()) {
      if (t.kind != qv::layout::TraceEntry::Kind::Block) continue;
      EXPECT_TRUE(t.found) << t.file << ":" << t.block;
    }
    const auto fs = EngineFs(view);
    ASSERT_EQ(fs.size(), s.quake ? 2u : 1u);
    if (!reporttest::HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const std::string text = reporttest::PageText(pdf, 0);
    for (const std::string& f : fs) EXPECT_NE(text.find("=" + f), std::string::npos) << f << " in\n" << text;
    EXPECT_NE(text.find(CPrnStable::GetMethodName(s.type, -1, -1)), std::string::npos);
    EXPECT_NE(text.find("安全率計算"), std::string::npos);
    EXPECT_NE(text.find("スライス詳細"), std::string::npos);
    // Every formula line gives its printed result from its printed terms
    // (ΣS / ΣT, the seismic sums, Pr, the group table's ΣS).
    const auto check = reporttest::CheckFormulas(pdf);
    EXPECT_TRUE(check.closed) << check.output;
    EXPECT_GE(check.checked, s.quake ? 2 : 3) << check.output;
    // The conditions name each stratum with its soil, γt and γsat, and list
    // the strength of every stratum the circle crosses (the lower one too).
    // A unit's caption reads as one word: "(力の単位: kN/m)".
    const std::string raw = reporttest::RunCommand("pdftotext -layout '" + pdf + "' -");
    EXPECT_NE(raw.find("kN/m)"), std::string::npos);
    EXPECT_EQ(raw.find("kN /m"), std::string::npos);
    const std::string laid = reporttest::Squeeze(reporttest::RunCommand("pdftotext -layout '" + pdf + "' -"));
    for (const char* row :
         {"上層砂質土18.0019.00", "下層粘性土17.0018.50", "上層8.0025.000.4660", "下層15.0018.000.3250"})
      EXPECT_NE(laid.find(row), std::string::npos) << row;
    view.PrintState().m_pInsAll.reset();
  }
}

// The sample site's stability report through the print driver (print kind
// 0, the summary, conditions, safety factor and restraint force and the
// effective resistance) by Fellenius and by Bishop, each with the seismic
// state: every formula line gives its printed result from its printed terms.
TEST(StableSampleReport, SampleSiteThroughThePrintDriverClosesEveryFormula) {
  qv::PrintSwitches on{};
  for (int i : {0, 1, 3, 4}) on[static_cast<std::size_t>(i)] = 1;
  qv::SetResultPrintSwitches(on);
  for (const auto& [file, type] :
       {std::pair{"stability-sample-site-fellenius", 0}, {"stability-sample-site-bishop", 4}}) {
    SCOPED_TRACE(file);
    reporttest::TestView view;
    ASSERT_TRUE(reporttest::PrepareSeismicPrint(view, type));
    qv::report::PrintJobInfo info;
    qv::report::BeginPrinting(view, info);
    ASSERT_TRUE(view.Engine());
    ASSERT_GE(info.maxPage, 3);
    const std::string pdf = reporttest::ReportsFolder() + "/" + file + ".pdf";
    ASSERT_TRUE(qv::report::RenderPlanToPdf(view, pdf));
    qv::report::RenderPlanToPngs(view, reporttest::ReportsFolder() + "/" + file, 60.0);
    qv::report::EndPrinting(view);
    if (!reporttest::HavePdfToText()) continue;
    const std::string text = reporttest::PageText(pdf, 0);
    EXPECT_NE(text.find("地震時"), std::string::npos);
    const auto check = reporttest::CheckFormulas(pdf);
    EXPECT_TRUE(check.closed) << check.output;
    EXPECT_GE(check.checked, 2) << check.output;
  }
  qv::ResetResultPrintSwitches();
}

TEST(StableSampleReport, WritesTheSameReportAsADocxDocument) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.file);
    const std::string path = reporttest::ReportsFolder() + "/" + s.file + ".docx";
    std::filesystem::remove(path);
    CInsAll3::SetWordOutputFactory(qv::layout::DocxOutput::Factory());
    qv::layout::DocxOutput::SetPathChooser([&] { return path; });
    StableView view;
    Prepare(view, s);
    Plan(view, true);
    CInsAll3& e = *view.Engine();
    qv::RecordingDC memory;
    for (int n = 1; n <= e.GetPageCount() && e.IsContinue(); ++n) {
      qv::report::PrintJobInfo info;
      info.curPage = n;
      qv::report::PrintPage(view, &memory, info);
      memory.Clear();
    }
    qv::report::EndPrinting(view);
    qv::layout::DocxOutput::SetPathChooser({});
    CInsAll3::SetWordOutputFactory({});
    ASSERT_TRUE(std::filesystem::exists(path));
    if (!reporttest::HavePythonDocx()) GTEST_SKIP() << "python3-docx is not installed";
    std::string text = reporttest::DocxText(path);
    std::erase_if(text, [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n'; });
    for (const std::string& f : EngineFs(view))
      EXPECT_NE(text.find("=" + f), std::string::npos) << f << " in\n" << text;
  }
}

}  // namespace
