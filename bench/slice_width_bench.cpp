// The narrowest regular slice width the calculations take (0.01 m), on the
// sample site: every case with a slip surface computed as the specified-
// slip calculation computes it (slicing, normal and seismic Fs and Pr),
// against the sample's own 1 m.  The cost grows as 1 / width; at the
// narrowest width it must stay well under a second for the whole sample.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/core/data_file.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/core/slicer.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/shape_kinds.h"

namespace {

void BM_SampleAtSliceWidth(benchmark::State& state, double width) {
  qv::ReadOutcome r = qv::ReadDataFile(std::string(QV_SOURCE_DIR) + "/examples/sample-site.kw5");
  if (!r.site) {
    state.SkipWithError("sample not read");
    return;
  }
  const qv::FileStatics saved = qv::FileStatics::Capture();
  r.site->statics.Apply();
  CSliceList::m_bEnRegDist = 1;
  CSliceList::m_regDist = width;
  std::vector<CCase*> cases;
  for (qv::CaseRecord& rec : r.site->cases)
    if (rec.kase && !rec.kase->m_nInputScreen && rec.kase->GetActive(kKindSlideFace) >= 0)
      cases.push_back(rec.kase.get());
  long slices = 0;
  for (auto _ : state) {
    slices = 0;
    for (CCase* c : cases) {
      CCalcDriver driver;
      driver.CreateCalc(c);
      driver.SetDataPtr(c, r.site->list.get());
      CSliceList* list = driver.CreateSliceList();
      double fs = qv::kNoValue, fsE = qv::kNoValue, pr = qv::kNoValue, prE = qv::kNoValue;
      driver.KeisanFsPr(&fs, &fsE, &pr, &prE, c->m_dPlanFsN, c->m_dPlanFsE, list);
      if (!list || !isvalids(fs)) state.SkipWithError("a case gave no safety factor");
      slices += list ? list->GetSize() : 0;
      benchmark::DoNotOptimize(fs + fsE + pr + prE);
    }
  }
  state.counters["cases"] = static_cast<double>(cases.size());
  state.counters["slices"] = static_cast<double>(slices);
  saved.Apply();
}
BENCHMARK_CAPTURE(BM_SampleAtSliceWidth, width_1m, 1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SampleAtSliceWidth, narrowest, qv::engine::kMinSliceWidth)
    ->Unit(benchmark::kMillisecond);

}  // namespace
