// Speed of the seepage analysis on a levee of about 20,000 nodes: meshing,
// one steady run (high water on the river side), and one factorisation of the
// conductivity matrix.

#include <benchmark/benchmark.h>

#include "lib/engine/seepage/steady.h"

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
