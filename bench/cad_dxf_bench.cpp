// Writing a DXF of 500,000 vertices and reading it back (goal: under 1 s
// together on one core).
#include <benchmark/benchmark.h>

#include <cmath>

#include "lib/cad/cad_file.h"
#include "lib/cad/h_zv5gen2.h"

namespace {

qv::cad::Drawing BigDrawing() {
  CH_Zv5Gen2 c;
  c.ResetDrawing();
  c.DefinePen("p", 0, 1, 0.13, 0, 0, 0, nullptr);
  for (short l = 0; l < 10; ++l) {
    c.DefineLayer(l, "", "layer" + std::to_string(l));
    c.SetLayerPen(l, 0);
  }
  c.SetBlockPlacement(1, 0, 0, 0, 0);
  c.SetBlockScale(250);
  // 100 polylines of 5,000 vertices on 10 layers.
  for (int p = 0; p < 100; ++p) {
    c.SelectLayer(static_cast<short>(p % 10));
    c.BeginPolyline();
    for (int i = 0; i < 5000; ++i) c.AddVertex(i * 0.01, p + std::sin(i * 0.001) * 3.25);
    c.EndEntity();
  }
  return c.Drawing();
}

void BM_DxfWriteRead500kVertices(benchmark::State& state) {
  const qv::cad::Drawing d = BigDrawing();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = qv::cad::WriteDxf(d);
    qv::cad::Drawing back;
    const auto r = qv::cad::ReadDxf(text, "bench.dxf", back);
    if (!r.ok || back.entities.size() != 100) state.SkipWithError("read back failed");
    bytes = text.size();
    benchmark::DoNotOptimize(back);
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_DxfWriteRead500kVertices)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

void BM_DxfWrite500k(benchmark::State& state) {
  const qv::cad::Drawing d = BigDrawing();
  for (auto _ : state) benchmark::DoNotOptimize(qv::cad::WriteDxf(d));
}
BENCHMARK(BM_DxfWrite500k)->Unit(benchmark::kMillisecond);

void BM_DxfRead500k(benchmark::State& state) {
  const std::string text = qv::cad::WriteDxf(BigDrawing());
  for (auto _ : state) {
    qv::cad::Drawing back;
    benchmark::DoNotOptimize(qv::cad::ReadDxf(text, "bench.dxf", back));
  }
}
BENCHMARK(BM_DxfRead500k)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// One MTEXT of 3,000,000 characters with a paragraph break every four:
// the breaks used to be replaced one at a time, each moving the rest of the
// text (37 s before, 0.03 s after, on one core).
void BM_DxfReadMText3MCharacters(benchmark::State& state) {
  std::string text = "0\nSECTION\n2\nENTITIES\n0\nMTEXT\n8\nL\n10\n0\n20\n0\n40\n1\n1\n";
  for (int i = 0; i < 750000; ++i) text += "ab\\P";
  text += "\n0\nENDSEC\n0\nEOF\n";
  for (auto _ : state) {
    qv::cad::Drawing d;
    const auto r = qv::cad::ReadDxf(text, "bench.dxf", d);
    if (!r.ok || d.entities.size() != 1 || d.entities[0].text.size() != 2250000)
      state.SkipWithError("read failed");
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_DxfReadMText3MCharacters)->Unit(benchmark::kMillisecond);

}  // namespace
