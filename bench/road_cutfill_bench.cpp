// The road cut-and-fill study over 500 centre positions on a slope, the
// road in fill below it and in cut above it, both states at every position
// (goal: under 0.5 s on one core).
#include <benchmark/benchmark.h>

#include "lib/planning/earthwork/soil_site.h"
#include "lib/planning/road/road_cutfill.h"

namespace {

void BM_RoadStudy500Positions(benchmark::State& state) {
  // Toe flat at 10 to x 40, a 1:2 slope up to 30 at x 80, flat beyond;
  // the slip surface from the toe to the crest.
  qv::earthwork::testing::SoilSite site({{0, 10}, {40, 10}, {80, 30}, {200, 30}});
  site.SetPolyline({{36, 10}, {44, 5}, {70, 12}, {84, 22}, {90, 30}});
  site.kase.m_bQuake = 1;
  site.kase.m_dKh = 0.15;
  CKiriMoriData d;
  d.m_pCase = &site.kase;
  for (int r = 0; r < CKiriMoriData::kSlopes; ++r) d.m_slopes[r] = {r < 6 ? 1.0 : 1.8, 5, 1, 0.05, 2, 1};
  CKiriMoriCentre& c = d.m_centre[0];
  c.m_dLength[0] = c.m_dLength[1] = 4, c.m_dRatio[0] = c.m_dRatio[1] = 0.02;
  c.m_dFixed = 20;
  c.m_dRange[0] = 30, c.m_dRange[1] = 129.85, c.m_dRange[2] = 0.2;  // 500 positions
  d.m_dFillGammaT = 19, d.m_dFillC = 5, d.m_dFillPhi = 30;
  int computed = 0;
  for (auto _ : state) {
    std::string why;
    if (!RunRoadStudy(d, &site.list, &why)) state.SkipWithError(why.c_str());
    computed = 0;
    for (const auto& r : d.m_rows[0]) computed += r && qv::isvalids(r->m_dFsN) && qv::isvalids(r->m_dFsE);
  }
  if (d.m_rows[0].size() != 500) state.SkipWithError("not 500 positions");

  state.counters["rows"] = static_cast<double>(d.m_rows[0].size());
  state.counters["computed"] = computed;
}
BENCHMARK(BM_RoadStudy500Positions)->Unit(benchmark::kMillisecond);

}  // namespace
