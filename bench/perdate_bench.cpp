// Speed of the groundwater-by-observation-date study: ten years of daily
// surveys (3,650) over the engine's test site, simplified Bishop, normal
// and seismic state, on one core.  Goal: under 1 s per study.

#include <benchmark/benchmark.h>

#include <string>

#include "lib/engine/site_fixture.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/observation_dates/perdate_data.h"
#include "lib/sitemodel/case.h"

namespace {

void BM_PerDateStudy3650Surveys(benchmark::State& state) {
  CSliceList::m_bEnRegDist = 1;
  CSliceList::m_regDist = 0.5;
  CCase::SetGanmaW(9.81);
  qv::engine::testing::Site s;
  s.kase.m_nCalcType = 4;  // simplified Bishop
  s.kase.m_bQuake = 1;
  s.kase.m_dKh = 0.15;
  s.kase.m_dPlanFsN = 1.2;
  s.kase.m_dPlanFsE = 1.0;
  CPerDateGroundWaterData d;
  d.m_pCase = &s.kase;
  d.m_gauges = {{"B-1", 20, 12, 20}, {"B-2", 22, 12, 35}, {"B-3", 25, 12, 50}};
  std::string csv;
  for (int day = 0; day < 3650; ++day) {
    const double rise = 2.0 * ((day % 365) / 365.0);
    csv += "day " + std::to_string(day) + ",0," + std::to_string(7 + rise) + ",70,16," +
           std::to_string(9 - rise) + "," + std::to_string(8 - rise) + "," + std::to_string(9.5 - rise) +
           "\n";
  }
  std::string message;
  if (!d.ReadSurveysCsv(csv, &message)) {
    state.SkipWithError(message.c_str());
    return;
  }
  for (auto _ : state) {
    if (!d.Run(&s.list, &message)) {
      state.SkipWithError(message.c_str());
      break;
    }
    if (!isvalids(d.m_surveys.back()->m_dFsE)) {
      state.SkipWithError(d.m_surveys.back()->m_strReason.c_str());
      break;
    }
  }
  state.counters["surveys"] = 3650;
}
BENCHMARK(BM_PerDateStudy3650Surveys)->Unit(benchmark::kMillisecond);

}  // namespace
