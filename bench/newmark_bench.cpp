// Speed of the sliding-displacement analysis: one 20,000-step record with
// fixed geometry, and the peak and residual yield coefficients of every arc
// of a 21 × 21 × 20 search grid (arcs per second on one core).

#include <benchmark/benchmark.h>

#include <cmath>

#include "lib/engine/newmark/rigid_block.h"
#include "lib/engine/newmark/yield.h"

namespace {

using namespace qv;
using namespace qv::engine;
namespace nm = qv::engine::newmark;

void BM_NewmarkRecord20000(benchmark::State& state) {
  nm::Accelerogram r;
  for (int i = 0; i < 20000; ++i) {
    const double t = 0.01 * i;
    r.t.push_back(t);
    r.a.push_back(400.0 * std::sin(2.0 * t) * std::sin(7.3 * t) * std::exp(-0.02 * t));
  }
  const nm::BlockState b{0.12, 5000.0, 2000.0, 90000.0};
  for (auto _ : state) benchmark::DoNotOptimize(nm::Integrate(r, b, nullptr, {980.0, false}).back().rot);
}
BENCHMARK(BM_NewmarkRecord20000)->Unit(benchmark::kMillisecond);

Section Site(double scale) {
  SectionInput in;
  in.terrain = {{0, 20}, {20, 20}, {45, 35}, {80, 35}};
  in.base = 0;
  in.materials = {{10 * scale, 25 * scale, 18, 19}, {15 * scale, 20 * scale, 17, 18}, {25 * scale, 30 * scale, 19, 20}};
  in.layers = {{{}, 0}, {{{0, 17}, {30, 22}, {80, 27}}, 1}, {{{0, 12}, {40, 14}, {80, 18}}, 2}};
  in.water = {{0, 18}, {30, 21}, {80, 29}};
  return *Section::Build(in);
}

void BM_NewmarkSearchKy(benchmark::State& state) {
  const Section peak = Site(1.0), residual = Site(0.7);
  SliceOptions so;
  so.maxWidth = 1.0;
  MethodParams mp;
  mp.method = Method::kModifiedFellenius;
  SliceSet set;
  std::int64_t arcs = 0;
  for (auto _ : state) {
    double least = 1e30;
    for (int i = 0; i < 21; ++i)
      for (int j = 0; j < 21; ++j)
        for (int k = 0; k < 20; ++k) {
          const SlipSurface s = SlipSurface::MakeCircle(25 + i, 40 + j, 22 + 0.8 * k);
          for (const Section* sec : {&peak, &residual}) {
            if (MakeSlices(*sec, s, so, set) != SliceStatus::kOk) continue;
            const double ky = nm::KhReverse(set, mp, 1.0);
            if (!IsNoValue(ky) && ky < least) least = ky;
          }
          ++arcs;
        }
    benchmark::DoNotOptimize(least);
  }
  state.counters["arcs/s"] = benchmark::Counter(static_cast<double>(arcs), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NewmarkSearchKy)->Unit(benchmark::kMillisecond);

}  // namespace
