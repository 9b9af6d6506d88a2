// Speed of the sliding-displacement analysis: one 20,000-step record with
// fixed geometry and with the moved arc re-cut after every step, and the peak and residual yield coefficients of every arc
// of a 21 × 21 × 20 search grid (arcs per second on one core).

#include <benchmark/benchmark.h>

#include <cmath>

#include "lib/engine/newmark/moved_arc.h"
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
  in.materials = {
      {10 * scale, 25 * scale, 18, 19}, {15 * scale, 20 * scale, 17, 18}, {25 * scale, 30 * scale, 19, 20}};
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

// A record strong enough that the mass moves in almost every step, each
// moving step re-cutting the turned mass (slices about 1 m wide).
void BM_NewmarkRecord20000MovedArc(benchmark::State& state) {
  const Section sec = Site(1.0);
  SliceOptions so;
  so.maxWidth = 1.0;
  SliceSet rest;
  MakeSlices(sec, SlipSurface::MakeCircle(35, 50, 30), so, rest);
  MethodParams mp;
  mp.method = Method::kModifiedFellenius;
  const nm::MovedArc moved{&rest, &sec, mp, 9.8, 9.81, false};
  SliceSet scratch;
  const nm::BlockState b = nm::CircleBlockState(rest, mp, 9.8);
  nm::Accelerogram r;
  for (int i = 0; i < 20000; ++i) {
    r.t.push_back(0.01 * i);
    r.a.push_back(980.0 * (b.ky + 0.05) * (1.0 + 0.5 * std::sin(0.7 * i)));
  }
  std::int64_t recuts = 0;
  // The geometry is re-cut at a thousandth of the rotation, so that the
  // mass keeps moving (and re-cutting) through the whole record.
  const nm::Regeometry regeo = [&](double theta, bool) {
    ++recuts;
    return nm::MovedBlockState(moved, theta * 1e-3, scratch);
  };
  for (auto _ : state)
    benchmark::DoNotOptimize(nm::Integrate(r, b, nullptr, {980.0, false}, regeo).back().rot);
  state.counters["recuts/record"] =
      benchmark::Counter(static_cast<double>(recuts), benchmark::Counter::kAvgIterations);
  state.counters["slices"] = static_cast<double>(rest.slices.size());
}
BENCHMARK(BM_NewmarkRecord20000MovedArc)->Unit(benchmark::kMillisecond);

}  // namespace
