// Planning the repeated-arc report's list of 100,000 shown results (about
// 2,800 pages of 36 rows).  Goal: under 1 s on one core; the rows are read
// from the arc case's result array, which is not copied per page.
#include <benchmark/benchmark.h>

#include <memory>

#include "lib/engine/arc_case.h"
#include "lib/engine/repeat/rep_mesh.h"
#include "lib/engine/repeat_list.h"
#include "lib/pagelayout/ins_all3.h"
#include "report/base/report_view.h"
#include "report/repeatarc/prn_repeat_arc.h"

namespace {

// The least view the report can be planned with: the arc case, repeat list, page items, show
// settings and levels are real members, while the getters for other cases and data return null.
// The print kind stays at 10 because its setter ignores the value.
class ArcView : public CReportView {
 public:
  CCase* GetCase() override { return nullptr; }
  CArcCase* GetArcCase() override { return &arc; }
  CTansuiArc* GetTansuiArc() override { return nullptr; }
  std::vector<std::string>& GetPageItems() override { return items; }
  CConditionList* GetConditionList() override { return nullptr; }
  CRepeatList* GetRepeatList() override { return &list; }
  CTaisakukou* GetTaisakukou() override { return nullptr; }
  SHOWINFO& ShowInfo() override { return show; }
  void DrawSectionInRect(qv::DC*, qv::Rect) override {}
  int GetPrintKindValue() override { return 10; }
  void SetPrintKindValue(int) override {}
  int GetPrintKind() override { return 10; }
  CCase* GetPrintCase() override { return nullptr; }
  void SetPrintCase(CCase*) override {}
  bool GetSpecialDraw() override { return false; }
  void SetSpecialDraw(bool) override {}
  std::vector<qv::Pt>& TansuiLevels() override { return levels; }

  // Declared before arc, which is given a pointer to it in Fill. Members are destroyed in reverse
  // order, so arc goes first and the list outlives it.
  CRepeatList list;
  CArcCase arc;
  std::vector<std::string> items;
  SHOWINFO show;
  std::vector<qv::Pt> levels;
};

void Fill(ArcView& v, int n) {
  v.arc.Init(&v.list);
  v.list.AddArc(0);
  v.arc.Add(CArcCase::kCentreRange);
  // Index 0 is the arc entry added to the list above, so that call has to come first.
  v.arc.SetActive(CArcCase::kCentreRange, 0, true);
  auto mesh = std::make_unique<CRepMesh>();
  mesh->m_points.resize(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    CRepMeshPoint& p = mesh->m_points[static_cast<std::size_t>(k)];
    p.m_nStatus = kRepArcOk;
    p.m_nSerial = k;
    p.m_dX = 10 + k % 50, p.m_dY = 40 + k % 30, p.m_dR = 10 + k % 20;
    // Fs and Pr repeat with different prime periods, so no pair of them occurs twice within
    // 100,000 rows, though single values do. For k = 1000, Fs is 1.003 and Pr is 13.5.
    p.m_dFs = 1.0 + (k % 997) * 0.001, p.m_dPr = (k % 991) * 1.5, p.m_dDepth = 3.0;
  }
  // Must run before the move below, which leaves mesh null.
  mesh->FindExtremes();
  v.arc.SetResultMesh(std::move(mesh), CArcCase::kPlainSearch);
  v.arc.SerialResult(&v.arc.m_results);
}

void BM_RepeatArcList100k(benchmark::State& state) {
  // Points the templates at the source tree, so the run does not depend on the working directory.
  // It has to be set before GetTemplatePath is called in the loop.
  CPrnKLV::SetTemplateFolderOverride(std::string(QV_SOURCE_DIR) + "/src/resources/PrnFiles");
  ArcView v;
  Fill(v, 100000);
  int pages = 0;
  for (auto _ : state) {
    // Each pass gets its own page collector, so pages do not pile up from one pass to the next.
    // The reference e is valid only until the next pass replaces the object.
    v.PrintState().m_pInsAll = std::make_unique<CInsAll3>();
    CInsAll3& e = *v.PrintState().m_pInsAll;
    e.BeginPrinting();
    e.SetSpace(1200, 0);
    CPrnRepeatArc r;
    e.SetStart(&v.items, r.GetTemplatePath(""));
    r.SetView(&v);
    r.PrintCaseMemo(false);
    r.PrintAll();
    e.SetEnd();
    pages = e.GetPageCount();
    benchmark::DoNotOptimize(pages);
  }
  state.counters["pages"] = pages;
}
BENCHMARK(BM_RepeatArcList100k)->Unit(benchmark::kMillisecond);

}  // namespace
