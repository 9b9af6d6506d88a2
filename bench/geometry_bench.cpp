// Hot geometry helpers of the base layer, as the slicer and the arc search
// call them: y on a terrain at x, circle against terrain segments, point in a
// stratum polygon.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "lib/base/geometry.h"

namespace {

std::vector<qv::Pt> Terrain(int n) {
  std::vector<qv::Pt> t;
  for (int i = 0; i < n; ++i) t.push_back({i * 1.0, 20.0 + 5.0 * std::sin(i * 0.1)});
  return t;
}

void BM_YAtX(benchmark::State& state) {
  const auto terrain = Terrain(static_cast<int>(state.range(0)));
  double x = 0.0;
  for (auto _ : state) {
    x += 0.37;
    if (x > terrain.back().x) x = 0.0;
    benchmark::DoNotOptimize(qv::YAtX(terrain, x));
  }
}
BENCHMARK(BM_YAtX)->Arg(50)->Arg(400);

void BM_CircleAgainstTerrain(benchmark::State& state) {
  const auto terrain = Terrain(400);
  const qv::Circle c{{200.0, 60.0}, 45.0};
  for (auto _ : state) {
    int hits = 0;
    qv::Pt out[2];
    for (size_t i = 0; i + 1 < terrain.size(); ++i) {
      hits += qv::IntersectCircleSegment(c, terrain[i], terrain[i + 1], out);
    }
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * 399);
}
BENCHMARK(BM_CircleAgainstTerrain);

void BM_PointInPolygon(benchmark::State& state) {
  auto poly = Terrain(200);
  poly.push_back({199.0, 0.0});
  poly.push_back({0.0, 0.0});
  double x = 0.0;
  for (auto _ : state) {
    x += 0.91;
    if (x > 199.0) x = 0.0;
    benchmark::DoNotOptimize(qv::PointInPolygon({x, 12.0}, poly));
  }
}
BENCHMARK(BM_PointInPolygon);

}  // namespace
