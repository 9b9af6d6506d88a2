// Speed of the calculation engine core: one specified slip surface through a
// layered site (ns per slice), and the repeated-arc search of ACADS 1(a)
// (trial arcs per second on one core).

#include <benchmark/benchmark.h>

#include <string>

#include "lib/engine/core/search.h"
#include "verify/benchmark_file.h"

namespace {

using namespace qv;
using namespace qv::engine;

// Three strata, a water table, a surcharge, kh = 0.15.
Section LayeredSite() {
  SectionInput in;
  in.terrain = {{0, 20}, {20, 20}, {45, 35}, {80, 35}};
  in.base = 0;
  in.materials = {{10, 25, 18, 19}, {15, 20, 17, 18}, {25, 30, 19, 20}};
  // Each entry pairs a boundary line with an index into materials. The first has an empty line and
  // material 0; the other two follow from the top down, at y = 17 and y = 12 where x = 0.
  in.layers = {{{}, 0}, {{{0, 17}, {30, 22}, {80, 27}}, 1}, {{{0, 12}, {40, 14}, {80, 18}}, 2}};
  in.water = {{0, 18}, {30, 21}, {80, 29}};
  in.loads = {{55, 65, 10, 10}};
  return *Section::Build(in);
}

void BM_SpecifiedSurfaceFsPr(benchmark::State& state, Method method) {
  const Section sec = LayeredSite();
  const SlipSurface surf = SlipSurface::MakeCircle(38, 48, 36);
  SliceOptions so;
  so.maxWidth = 1.0;
  SliceSet set;
  // This first cut supplies the size, xL and xR that the loop below starts from. The circle meets
  // the ground at about x = 15.4 and x = 71.6, so slices no wider than 1.0 already number more
  // than fifty.
  MakeSlices(sec, surf, so, set);
  // The widest regular width that gives fifty slices or more.
  for (int n = 5; set.size() < 50 && n < 200; ++n) {
    // Dividing the same span by a growing n narrows the slices step by step; the limit on n ends
    // the loop even if fifty is not reached.
    so.maxWidth = (set.xR - set.xL) / n;
    MakeSlices(sec, surf, so, set);
  }
  MethodParams mp;
  mp.method = method;
  mp.kh = 0.15;
  for (auto _ : state) {
    // The cutting is timed along with the calculations. All four calls below read this one set, so
    // it has to be filled first.
    MakeSlices(sec, surf, so, set);
    const double fn = ComputeFs(set, mp, State::kNormal).fs;
    const double fe = ComputeFs(set, mp, State::kSeismic).fs;
    const double pn = RequiredForce(set, mp, State::kNormal, 1.2, false);
    const double pe = RequiredForce(set, mp, State::kSeismic, 1.0, false);
    // Using the sum of all four results keeps the compiler from dropping any of the calls as
    // unused.
    benchmark::DoNotOptimize(fn + fe + pn + pe);
  }
  state.counters["slices"] = static_cast<double>(set.size());
  // kIsRate divides the slices handled by the elapsed time and kInvert turns that into seconds per
  // slice. For example, 60,000 slices in 6 ms give 1e-7, which the console prints as 100n.
  state.counters["ns_per_slice"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * set.size(),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(state.iterations() * set.size());
}
BENCHMARK_CAPTURE(BM_SpecifiedSurfaceFsPr, fellenius, Method::kFellenius);
BENCHMARK_CAPTURE(BM_SpecifiedSurfaceFsPr, bishop, Method::kBishop);
BENCHMARK_CAPTURE(BM_SpecifiedSurfaceFsPr, janbu, Method::kJanbu);

void BM_SearchAcads1a(benchmark::State& state, Method method) {
  std::string err;
  // The problem is loaded before the timed loop, so file reading is not in the figures. On failure
  // the return below keeps the empty result from being used.
  auto pb = verify::LoadProblem(std::string(QV_SHARED_DIR) + "/benchmarks/b01-acads-1a.json", &err);
  if (!pb) {
    state.SkipWithError(err.c_str());
    return;
  }
  MethodParams mp;
  mp.method = method;
  long trials = 0, valid = 0;
  for (auto _ : state) {
    const SearchResult r = SearchCircles(pb->section, pb->xc, pb->yc, pb->r, pb->slicing, mp);
    // Added up over all passes, because the rate counters divide by the time of the whole run; the
    // count of one pass would give too low a rate.
    trials += r.trials;
    valid += r.valid;
    benchmark::DoNotOptimize(r.fs);
  }
  state.counters["arcs_per_s"] = benchmark::Counter(static_cast<double>(trials), benchmark::Counter::kIsRate);
  state.counters["valid_arcs_per_s"] =
      benchmark::Counter(static_cast<double>(valid), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_SearchAcads1a, fellenius, Method::kFellenius)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchAcads1a, bishop, Method::kBishop)->Unit(benchmark::kMillisecond);

}  // namespace
