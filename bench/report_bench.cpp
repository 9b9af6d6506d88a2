// Printing a whole site: a 200-page report (page headers, point tables of
// three columns, a picture frame on every tenth page) planned and written
// to PDF with embedded fonts.  Goal: under 2 s on one core.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/core/data_file.h"
#include "calc/result_list.h"
#include "lib/base/dc.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/site_fixture.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/newmark/newmark_analysis.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"
#include "lib/pagelayout/ins_all3.h"
#include "lib/planning/newmark/newmark_state.h"
#include "report/base/prn_klv.h"
#include "report/base/report_view.h"
#include "report/driver/print_driver.h"
#include "report/driver/report_render.h"

namespace {

// A view without a site: the picture frames get a few lines.
class BenchView : public CReportView {
 public:
  CCase* GetCase() override { return nullptr; }
  CArcCase* GetArcCase() override { return nullptr; }
  CTansuiArc* GetTansuiArc() override { return nullptr; }
  std::vector<std::string>& GetPageItems() override { return items; }
  CConditionList* GetConditionList() override { return nullptr; }
  CRepeatList* GetRepeatList() override { return nullptr; }
  CTaisakukou* GetTaisakukou() override { return nullptr; }
  SHOWINFO& ShowInfo() override { return show; }
  void DrawSectionInRect(qv::DC* dc, qv::Rect r) override {
    dc->SelectPen(qv::SolidPen(20, qv::kBlack));
    for (int i = 0; i < 50; ++i) {
      dc->MoveTo(r.left + i * 100, r.bottom);
      dc->LineTo(r.left + i * 120, r.top);
    }
  }
  int GetPrintKindValue() override { return 0; }
  void SetPrintKindValue(int) override {}
  int GetPrintKind() override { return 0; }
  CCase* GetPrintCase() override { return nullptr; }
  void SetPrintCase(CCase*) override {}
  bool GetSpecialDraw() override { return false; }
  void SetSpecialDraw(bool) override {}
  std::vector<qv::Pt>& TansuiLevels() override { return levels; }

  std::vector<std::string> items;
  SHOWINFO show;
  std::vector<qv::Pt> levels;
};

void PlanPages(BenchView& view, int pages) {
  view.PrintState().m_pInsAll = std::make_unique<CInsAll3>();
  CInsAll3& e = *view.PrintState().m_pInsAll;
  e.SetPrintPageNum(1);
  e.SetSoejiFlag(1);
  e.BeginPrinting();
  CPrnKLV r;
  e.SetSpace(1200, 0);
  e.SetStart(&view.items, r.GetTemplatePath(""));
  r.SetView(&view);
  for (int p = 0; p < pages; ++p) {
    if (p) r.NewPage(false);
    else r.PrintCaseMemo(false);
    r.SetItem(0, "地形線 " + std::to_string(p + 1));
    r.LayBlock("IdvZahyo.hfm", 1, "0,7");
    if (p % 10 == 0) {
      r.LayBlock("Picture.hfm", 1, "14");
      continue;
    }
    for (int row = 0; row < 34; ++row) {
      for (int c = 0; c < 3; ++c) {
        const int j = c * 34 + row;
        r.SetItem(3 * c + 1, CPrnKLV::FormatRounded(j + 1, 4, 0, false));
        r.SetItem(3 * c + 2, CPrnKLV::FormatRounded(j * 1.25, 8, 3, false));
        r.SetItem(3 * c + 3, CPrnKLV::FormatRounded(100.0 - j * 0.5, 8, 3, false));
      }
      r.LayBlock("IdvZahyo.hfm", 1, "8");
    }
    r.LayBlock("IdvZahyo.hfm", 1, "9");
  }
  e.SetEnd();
}

void BM_Report200PagesToPdf(benchmark::State& state) {
  CPrnKLV::SetTemplateFolderOverride(std::string(QV_SOURCE_DIR) + "/src/resources/PrnFiles");
  const std::string path = (std::filesystem::temp_directory_path() / "qv_bench_report.pdf").string();
  for (auto _ : state) {
    BenchView view;
    PlanPages(view, 200);
    if (view.PrintState().m_pInsAll->GetPageCount() != 200) state.SkipWithError("the plan is not 200 pages");
    if (!qv::report::RenderPlanToPdf(view, path)) state.SkipWithError("the PDF was not written");
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_Report200PagesToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

namespace {

// A template of 100,000 blocks, read and every block laid once: blocks used
// to be found by comparing the id with every block before it, in the
// reading (duplicate check) and again at every block laid (29 s before the
// look-up by id, 0.3 s after, on one core).
void BM_Template100kBlocksReadAndLaid(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qv_bench_templates_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    std::ofstream out(folder / "Big.hfm", std::ios::binary);
    for (int b = 0; b < 100000; ++b) {
      out << "block " << b << " height=240\n"
          << "text x=0 y=0 \"行 " << b << "\"\n"
          << "field x=2000 y=0 w=1500 slot=1 align=right\n"
          << "end\n";
    }
  }
  std::vector<std::string> slots(256, "12.345");
  for (auto _ : state) {
    CInsAll3 e;
    e.BeginPrinting();
    e.SetSpace(1200, 0);
    e.SetStart(&slots, folder.string());
    for (int b = 0; b < 100000; ++b) e.SetPage("Big.hfm", 1, std::to_string(b));
    e.SetEnd();
    std::size_t found = 0;
    for (const auto& t : e.Trace()) found += t.found ? 1 : 0;
    if (found != 100000) state.SkipWithError("a block was not found");
    benchmark::DoNotOptimize(e.GetPageCount());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Template100kBlocksReadAndLaid)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

namespace {

// The sample site's case in a view, as the print driver reads it: the
// section picture is left out (the plan is what is timed).
class SampleView : public BenchView {
 public:
  SampleView() {
    qv::ReadOutcome r = qv::ReadDataFile(std::string(QV_SOURCE_DIR) + "/examples/sample-site.kw5");
    site = std::move(r.site);
    saved = qv::FileStatics::Capture();
    if (site) site->statics.Apply();
    if (site)
      for (qv::CaseRecord& rec : site->cases)
        if (!kase && rec.kase && !rec.kase->m_nInputScreen && rec.kase->GetActive(3) >= 0)
          kase = rec.kase.get();
  }
  ~SampleView() override { saved.Apply(); }
  CCase* GetCase() override { return kase; }
  CConditionList* GetConditionList() override { return site ? site->list.get() : nullptr; }
  void DrawSectionInRect(qv::DC*, qv::Rect) override {}
  int GetPrintKindValue() override { return 0; }
  CCase* GetPrintCase() override { return printCase; }
  void SetPrintCase(CCase* c) override { printCase = c; }

  std::unique_ptr<qv::LoadedSite> site;
  CCase* kase = nullptr;
  CCase* printCase = nullptr;
  qv::FileStatics saved;
};

// Plans the view's report through the print driver: the slicings it
// started, and its pages in pages.
long PlanReport(CReportView& view, long& pages) {
  const long before = CSliceList::SlicingCount();
  qv::report::PrintJobInfo info;
  qv::report::BeginPrinting(view, info);
  const long slicings = CSliceList::SlicingCount() - before;
  pages = info.maxPage;
  qv::report::EndPrinting(view);
  return slicings;
}

// The full stability report of the sample (every item on, Bishop with the
// seismic state) planned through the print driver: the sections used to
// slice and calculate the case again each: 24 slicings and 6.5 ms per
// report before one calculation per case and run, 1 slicing and 2.4 ms
// after (one core).
void BM_StabilityReportOfSample(benchmark::State& state) {
  CPrnKLV::SetTemplateFolderOverride(std::string(QV_SOURCE_DIR) + "/src/resources/PrnFiles");
  qv::PrintSwitches on{};
  for (int i = 0; i <= 10; ++i) on[static_cast<std::size_t>(i)] = 1;
  qv::SetResultPrintSwitches(on);
  SampleView view;
  if (!view.kase) {
    state.SkipWithError("the sample has no case with a slip surface");
    return;
  }
  view.kase->m_nCalcType = 4;
  view.kase->m_bQuake = 1;
  view.kase->m_dKh = 0.15;
  view.kase->m_dPlanFsN = 1.2;
  view.kase->m_dPlanFsE = 1.0;
  long slicings = 0, pages = 0;
  for (auto _ : state) {
    // The driver lets go of the print case when a job ends.
    view.SetPrintCase(view.kase);
    slicings = PlanReport(view, pages);
  }
  qv::ResetResultPrintSwitches();
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["slicings"] = static_cast<double>(slicings);
}
BENCHMARK(BM_StabilityReportOfSample)->Unit(benchmark::kMillisecond)->Iterations(20);

// The Newmark report of an R/a analysis (the engine tests' slope, its
// arc-line-arc surface, a pulse above ky, residual strength and the moved
// surface on), every section on, planned through the print driver.
class NewmarkRaView : public BenchView {
 public:
  NewmarkRaView() {
    s.SetArcLineArc();
    s.upper->SetValue(11, 9);
    s.upper->SetValue(12, 26);
    s.upper->SetValue(13, 6);
    s.upper->SetValue(14, 22);
  }
  CCase* GetCase() override { return &s.kase; }
  CConditionList* GetConditionList() override { return &s.list; }
  CTaisakukou* GetTaisakukou() override { return &plan; }
  void DrawSectionInRect(qv::DC*, qv::Rect) override {}
  int GetPrintKind() override { return 17; }
  int GetPrintKindValue() override { return kind; }
  void SetPrintKindValue(int k) override { kind = k; }
  CCase* GetPrintCase() override { return printCase; }
  void SetPrintCase(CCase* c) override { printCase = c; }
  // "" when analysed.
  std::string Analyse() {
    CNewmarkCommon& nm = Newmark(plan).m_newmark;
    nm.SetData(nullptr, &s.list, &s.kase, nullptr, nullptr);
    nm.m_bResidual = 1;
    nm.m_bMovedArc = 1;
    CCalcDriver d;
    d.SetDataPtr(&s.kase, &s.list);
    d.CreateCalc(&s.kase);
    const double ky = d.KeisanKhReverse(nullptr, 1.0, 0);
    qv::engine::newmark::Accelerogram a;
    a.name = "pulse";
    for (int i = 0; i <= 300; ++i) {
      a.t.push_back(0.01 * i);
      a.a.push_back(i <= 100 ? (ky + 0.1) * CCase::GetGalUnit() : 0.0);
    }
    nm.AddRecord(a);
    const std::string m = CalcNewmarkRecord(nm);
    nm.SetResultCase(s.kase.GetCaseName());
    nm.m_print.words = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1};
    return m;
  }

  qv::engine::testing::Site s;
  CTaisakukou plan;
  CCase* printCase = nullptr;
  int kind = 0;
};

// The sections used to slice the case again each: 7 slicings and 4.6 ms
// per report before one calculation per case and run, 2 slicings and
// 4.3 ms after (medians, one core, machine load about 6).
void BM_NewmarkRaReportOfSample(benchmark::State& state) {
  CPrnKLV::SetTemplateFolderOverride(std::string(QV_SOURCE_DIR) + "/src/resources/PrnFiles");
  const int on = CSliceList::m_bEnRegDist;
  const double dist = CSliceList::m_regDist;
  CSliceList::m_bEnRegDist = 1;
  CSliceList::m_regDist = 0.5;
  NewmarkRaView view;
  if (const std::string m = view.Analyse(); !m.empty()) {
    state.SkipWithError(m.c_str());
    return;
  }
  long slicings = 0, pages = 0;
  for (auto _ : state) slicings = PlanReport(view, pages);
  CSliceList::m_bEnRegDist = on;
  CSliceList::m_regDist = dist;
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["slicings"] = static_cast<double>(slicings);
}
BENCHMARK(BM_NewmarkRaReportOfSample)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
