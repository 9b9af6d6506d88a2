// Stratum recognition of a large site: a terrain of 200 points and 20
// wavy stratum lines of 200 points each that cross their neighbours, down
// to the model bottom, through the site model as the view's command does.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/stratum_recognition.h"

namespace {

std::unique_ptr<CConditionList> LargeSite(int lines, int points) {
  auto site = std::make_unique<CConditionList>();
  const double width = 400.0, dx = width / (points - 1);
  CShape* terrain = site->CreateShape(kKindTopograph);
  for (int i = 0; i < points; ++i) terrain->Add(CDPoint(i * dx, 120.0 + 30.0 * std::sin(i * 0.05)));
  for (int k = 0; k < lines; ++k) {
    CShape* line = site->CreateShape(kKindStratumLine);
    for (int i = 0; i < points; ++i)
      line->Add(CDPoint(i * dx, 100.0 - 4.0 * k + 3.0 * std::sin(i * 0.3 + k)));
  }
  site->m_dModelBottom = 0.0;
  return site;
}

void BM_RecognizeStrata(benchmark::State& state) {
  auto site = LargeSite(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  int polygons = 0;
  for (auto _ : state) {
    int t = 0;
    polygons = site->CreateTisoPoly(&t);
    benchmark::DoNotOptimize(polygons);
  }
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_RecognizeStrata)->Args({20, 200})->Args({5, 50})->Unit(benchmark::kMillisecond);

}  // namespace
