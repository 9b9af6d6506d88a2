// Speed of the seepage analysis on a levee of about 20,000 nodes: meshing,
// one steady run (high water on the river side), and one factorisation of the
// conductivity matrix.

#include <benchmark/benchmark.h>

#include "lib/engine/seepage/steady.h"
#include "lib/engine/seepage/step_stability.h"
#include "lib/engine/seepage/transient.h"

namespace {

using namespace qv;
using namespace qv::engine;
namespace sp = qv::engine::seepage;

// A levee 6 m high with 1:2 slopes on a two-layer foundation, 120 m wide.
Section Levee() {
  SectionInput in;
  in.terrain = {{0, 10}, {40, 10}, {52, 16}, {58, 16}, {70, 10}, {120, 10}};
  in.base = 0;
  in.materials = {{10, 30, 18, 20}, {0, 35, 19, 20}};
  in.layers = {{{}, 0}, {{{0, 6}, {120, 6}}, 1}};
  return *Section::Build(in);
}

constexpr double kSize = 0.3;  // about 21,600 nodes

void BM_SeepageMeshLevee(benchmark::State& state) {
  const Section sec = Levee();
  std::size_t nodes = 0;
  for (auto _ : state) nodes = sp::BuildMesh(sec, kSize).nodes.size();
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_SeepageMeshLevee)->Unit(benchmark::kMillisecond);

void BM_SeepageSteadyLevee(benchmark::State& state) {
  const Section sec = Levee();
  const sp::SeepMesh mesh = sp::BuildMesh(sec, kSize);
  sp::SteadyProblem p;
  p.soils = {{1e-5, 1e-5, 20.0}, {1e-4, 1e-4, 20.0}};
  p.leftHead = 14.5;
  p.rightHead = 9.0;
  p.maxIterations = 2000;
  int iterations = 0;
  for (auto _ : state) iterations = sp::SolveSteady(mesh, p).iterations;
  state.counters["nodes"] = static_cast<double>(mesh.nodes.size());
  state.counters["iterations"] = iterations;
}
BENCHMARK(BM_SeepageSteadyLevee)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// 100 steps: a day of rain at 10 mm/h, then a two-day flood rising the river
// side to 15 m.  Soils with tabulated curves as engineers enter them.
void BM_SeepageTransientLevee(benchmark::State& state) {
  const Section sec = Levee();
  const sp::SeepMesh mesh = sp::BuildMesh(sec, kSize);
  sp::TransientProblem p;
  sp::SoilHydraulics fill, sand;
  fill.kx = fill.ky = 1e-6;
  sand.kx = sand.ky = 1e-4;
  for (auto* s : {&fill, &sand}) {
    s->thetaS = 0.4;
    s->thetaR = 0.1;
    s->ss = 1e-4;
    s->seTable = {{0, 1}, {0.5, 0.8}, {1, 0.5}, {2, 0.3}, {5, 0.15}, {20, 0.05}};
    s->krTable = {{0, 1}, {0.5, 0.3}, {1, 0.05}, {2, 0.005}, {5, 1e-4}, {20, 1e-6}};
  }
  p.soils = {fill, sand};
  p.initialLevel = 9.0;
  p.stages = {{0, 86400, 1728, 10, 9, 9}, {86400, 259200, 3456, 0, 15, 9}};
  sp::TransientResult r;
  SliceOptions so;
  so.maxWidth = 0.5;
  MethodParams mp;
  mp.method = Method::kModifiedFellenius;
  mp.kh = 0.15;
  std::vector<sp::StepFs> fs;
  for (auto _ : state) {
    r = sp::SolveTransient(mesh, p);
    // The specified slip through the land-side slope at every step.
    fs = sp::StabilityPerStep(sec, mesh, r, SlipSurface::MakeCircle(60, 24, 15), so, mp);
  }
  state.counters["fs_last"] = fs.empty() ? 0.0 : fs.back().fsNormal;
  state.counters["nodes"] = static_cast<double>(mesh.nodes.size());
  state.counters["steps"] = static_cast<double>(r.steps.size());
  state.counters["substeps"] = r.substeps;
  state.counters["picard"] = r.iterations;
  state.counters["halved"] = r.failedSteps;
}
BENCHMARK(BM_SeepageTransientLevee)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
