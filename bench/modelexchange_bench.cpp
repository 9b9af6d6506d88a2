// One redraw of the CAD insert preview (what each paint costs) on a DXF of
// 100,000 vertices over the four chosen layers (goal: under 50 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "lib/base/recording_dc.h"
#include "lib/cad/h_zv5gen2.h"
#include "modelexchange/cad_insert.h"
#include "modelexchange/exchange_state.h"

namespace {

std::string BigDxf() {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "qv_mx_bench.dxf";
  CH_Zv5Gen2 c;
  c.ResetDrawing();
  c.SetBlockPlacement(0, 0, 0, 0, 0);
  const char* names[] = {"T", "G", "W", "S"};
  for (short l = 0; l < 4; ++l) c.DefineLayer(l, "", names[l]);
  // 25,000 vertices per layer: terrain and water one polyline each, 20
  // stratum lines of 1,250 and 50 slip pieces of 500.
  auto line = [&](short layer, int n, double x0, double dx, double y0, double amp) {
    c.SelectLayer(layer);
    c.BeginPolyline();
    for (int i = 0; i < n; ++i) c.AddVertex(x0 + i * dx, y0 + amp * std::sin(i * 0.01));
    c.EndEntity();
  };
  line(0, 25000, 0, 0.01, 50, 5);
  line(2, 25000, 0, 0.01, 40, 2);
  for (int k = 0; k < 20; ++k) line(1, 1250, 0, 0.2, 30 - k, 1);
  for (int k = 0; k < 50; ++k) line(3, 500, k * 5.0, 0.01, 20 + k * 0.1, 0.5);
  c.SaveFile(path.string());
  return path.string();
}

void BM_CadInsertPreviewRedraw(benchmark::State& state) {
  CH_Zv5Gen2 control;
  qv::mx::CadInsertLogic logic(control, {});
  if (!logic.OpenDrawing(BigDxf()).empty()) state.SkipWithError("the drawing did not open");
  const char* names[] = {"T", "G", "W", "S"};
  for (int r = 0; r < qv::mx::kRoleCount; ++r) logic.layer[r] = names[r];
  qv::RecordingDC dc;
  for (auto _ : state) {
    dc.Clear();
    logic.DrawPreview(dc, {0, 0, 600, 400});
    benchmark::DoNotOptimize(dc.Records().size());
  }
}
BENCHMARK(BM_CadInsertPreviewRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Shapes of many points through the library: a terrain and a stratum line
// of N points each added, the stratum polygons built and their points read
// back.  Building the polygons asked, for each of the ~2N pieces of line,
// whether it lies inside the terrain outline by looking at all of its N
// edges (one core of a busy machine, before / after the indexed outline,
// the vertex blocks and the early-stopping interior point): N = 30,000:
// 8.3 s / 0.2 s; N = 300,000: about 14 min (n²) / 1.8 s; N = 3,000,000:
// about a day / 19 s, all of it now work in proportion to N.  Then (median
// of 3, load 7 to 12 on 8 cores): N = 3,000,000 18.3 s / 6.9 s, N = 300,000
// 1.65 s / 0.53 s, once nearly every piece stopped being "cut" at its own
// ends, the joined pairs were linked per vertex instead of kept in a tree,
// the lists by vertex were put in one block and the interior point's
// distances skipped far runs of edges.  What is left is the sort of the
// pieces by their left ends, one vertex lookup per point, one crossing
// test per pair of neighbouring pieces and one containment question per
// piece of a stratum line.
void BM_ExchangeShapesToPolygons(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<double> x(static_cast<std::size_t>(n)), ground(x.size()), layer(x.size());
  for (int i = 0; i < n; ++i) {
    // A point every millimetre: closer points would be merged as one.
    x[i] = i * 0.001;
    ground[i] = 50 + 5 * std::sin(i * 1e-4);
    layer[i] = 30 + std::sin(i * 3e-4);
  }
  for (auto _ : state) {
    qv::mx::ExchangeState s;
    s.Init();
    s.AddShape(0, n, x.data(), ground.data());
    s.AddShape(1, n, x.data(), layer.data());
    const int polygons = s.CreatePolygon(0.0);
    if (polygons != 2) state.SkipWithError("not two polygons");
    std::vector<double> px(2 * x.size() + 8), py(px.size());
    long points = 0;
    for (int k = 0; k < polygons; ++k)
      points += s.GetCoordinats(qv::mx::kKindPolygon, k, px.data(), py.data(), nullptr, nullptr);
    benchmark::DoNotOptimize(points);
  }
}
BENCHMARK(BM_ExchangeShapesToPolygons)
    ->Arg(30000)
    ->Arg(300000)
    ->Arg(3000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
