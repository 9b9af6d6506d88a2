// Speed of the repeated circular-arc search loop (the one CArcSetRadius
// runs): (a) the ACADS 1(a) slope over 41 × 51 centres × 71 radii with
// simplified Bishop and slices of at most 0.5 m, in trial arcs per second;
// (b) a three-stratum site with a water level and kh over 21 × 21 centres ×
// 20 radii, Fs and Pr in the normal and the seismic state.  Each on one
// thread and on every core.

#include <benchmark/benchmark.h>

#include <string>
#include <thread>

#include "lib/engine/repeat/repeat_search.h"
#include "verify/benchmark_file.h"

namespace {

using namespace qv;
using namespace qv::engine;

std::vector<TrialArc> Grid(GridAxis xc, GridAxis yc, GridAxis r) {
  std::vector<TrialArc> t;
  int node = 0;
  for (int j = 0; j < yc.count; ++j)
    for (int i = 0; i < xc.count; ++i, ++node)
      for (int k = 0; k < r.count; ++k) t.push_back({xc.At(i), yc.At(j), r.At(k), node, true});
  return t;
}

int Threads(const benchmark::State& state) {
  return state.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency()) : 1;
}

void Run(benchmark::State& state, const RepeatSearchInput& in, const std::vector<TrialArc>& trials) {
  RepeatSearchControl control;
  control.threads = Threads(state);
  std::vector<CRepMeshPoint> out;
  long arcs = 0;
  for (auto _ : state) {
    RunRepeatSearch(in, trials, out, control);
    arcs += static_cast<long>(trials.size());
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["threads"] = control.threads;
  state.counters["arcs"] = static_cast<double>(trials.size());
  state.counters["arcs_per_s"] = benchmark::Counter(static_cast<double>(arcs), benchmark::Counter::kIsRate);
}

void BM_RepeatAcads1a(benchmark::State& state) {
  std::string err;
  auto pb = verify::LoadProblem(std::string(QV_SHARED_DIR) + "/benchmarks/b01-acads-1a.json", &err);
  if (!pb) {
    state.SkipWithError(err.c_str());
    return;
  }
  RepeatSearchInput in;
  in.section = &pb->section;
  in.slicing.maxWidth = 0.5;
  in.method.method = Method::kBishop;
  const auto trials = Grid({25, 45, 41}, {35, 60, 51}, {10, 45, 71});
  Run(state, in, trials);
}
BENCHMARK(BM_RepeatAcads1a)->Arg(1)->Arg(0)->ArgName("one_thread")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RepeatLayeredBothStates(benchmark::State& state) {
  SectionInput si;
  si.terrain = {{0, 20}, {20, 20}, {45, 35}, {80, 35}};
  si.base = 0;
  si.materials = {{10, 25, 18, 19}, {15, 20, 17, 18}, {25, 30, 19, 20}};
  si.layers = {{{}, 0}, {{{0, 17}, {30, 22}, {80, 27}}, 1}, {{{0, 12}, {40, 14}, {80, 18}}, 2}};
  si.water = {{0, 18}, {30, 21}, {80, 29}};
  const Section sec = *Section::Build(si);
  RepeatSearchInput in;
  in.section = &sec;
  in.slicing.maxWidth = 1.0;
  in.method.method = Method::kFellenius;
  in.method.kh = 0.15;
  in.seismic = true;
  in.plannedFsN = 1.2;
  in.plannedFsE = 1.0;
  const auto trials = Grid({25, 45, 21}, {40, 60, 21}, {15, 40, 20});
  Run(state, in, trials);
}
BENCHMARK(BM_RepeatLayeredBothStates)->Arg(1)->Arg(0)->ArgName("one_thread")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
