// Reading SXF drawings of 100,000 features (goal: under 1 s each on one
// core): the .p21 and .sfc this program writes (polylines, arcs and texts
// with references to their attributes), and an .sfc in the other writers'
// conventions (codes and numbers in quotes).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "lib/cad/cad_file.h"
#include "lib/cad/h_zv5gen2.h"

namespace {

// Every generator below must yield exactly this many entities, because Read rejects any other
// count. The three runs differ only in how the text is made, and that happens before timing
// starts.
constexpr int kFeatures = 100000;

qv::cad::Drawing Features() {
  CH_Zv5Gen2 c;
  c.ResetDrawing();
  c.SetSheet(1, 1, 10.0, 0.0, 0.0);
  // Pens take numbers 0 to 3, and the layers share them by l % 4, so layer 5 draws with pen 1.
  for (int p = 0; p < 4; ++p)
    c.DefinePen("p", static_cast<short>(p), 1, 0.13 + 0.1 * p, 0x102030 * p, 0, 0, nullptr);
  for (short l = 0; l < 20; ++l) {
    c.DefineLayer(l, "", "画層" + std::to_string(l));
    c.SetLayerPen(l, static_cast<short>(l % 4));
  }
  c.SetBlockPlacement(0, 0, 0, 0, 0);
  for (int i = 0; i < kFeatures; ++i) {
    c.SelectLayer(static_cast<short>(i % 20));
    // Places the features on a grid of 800 columns: i / 800 is an integer division, so y steps by
    // 4.5 once a row is full. For i = 801 this gives x = -399 and y = -275.5; the last row, 124,
    // lies at y = 278.
    const double x = -400 + (i % 800), y = -280 + (i / 800) * 4.5;
    // Of every twenty features twelve are polylines, five arcs and three texts: 60,000, 25,000 and
    // 15,000 in all. The layer is also i % 20, so each layer holds one kind only.
    if (i % 20 < 12) {
      c.BeginPolyline();
      for (int k = 0; k < 4; ++k) c.AddVertex(x + k * 0.25, y + std::sin(i + k) * 1.5);
    } else if (i % 20 < 17) {
      c.AddArc(x, y, 2.5 + (i % 7), 0.25 * (i % 25), 0.25 * (i % 25) + 2);
    } else {
      c.AddText("No." + std::to_string(i) + " 地層", x, y, 2.5, 2.5, 0.0, 0.1 * (i % 10), 24);
    }
    c.EndEntity();
  }
  return c.Drawing();
}

void Read(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    // A new Drawing for each pass keeps entities of the pass before out of the count checked
    // below.
    qv::cad::Drawing d;
    const auto r = qv::cad::ReadSxf(text, "bench", d);
    if (!r.ok || d.entities.size() != static_cast<std::size_t>(kFeatures)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(d);
  }
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

void BM_SxfRead100kP21(benchmark::State& state) {
  Read(state, qv::cad::WriteSxf(Features(), "bench.p21", false));
}
BENCHMARK(BM_SxfRead100kP21)->Unit(benchmark::kMillisecond);

void BM_SxfRead100kSfc(benchmark::State& state) {
  Read(state, qv::cad::WriteSxf(Features(), "bench.sfc", true));
}
BENCHMARK(BM_SxfRead100kSfc)->Unit(benchmark::kMillisecond);

void BM_SxfRead100kQuotedSfc(benchmark::State& state) {
  std::string text =
      "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');\n"
      "FILE_NAME('b','',(''),(''),'','','');\nFILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\nENDSEC;\nDATA;\n"
      "/*SXF\n#1 = layer_feature(\\'L\\','1')\nSXF*/\n";
  // Numbers start at 10 and so stay clear of #1, the layer, and #9, the sheet. Odd i gives a line,
  // even i a two-point polyline.
  for (int i = 0; i < kFeatures; ++i) {
    const std::string x = std::to_string(i % 800) + ".125000", y = std::to_string(i / 800) + ".500000";
    text += "/*SXF\n#" + std::to_string(10 + i) + " = " +
            (i % 2 ? "line_feature('1','2','1','3','" + x + "','" + y + "','" + y + "','" + x + "')"
                   : "polyline_feature('1','4','2','1','3','(" + x + "," + y + ",1.5)','(" + y + "," + x +
                         ",2.5)')") +
            "\nSXF*/\n";
  }
  // The sheet record follows all the features although its number is lower than theirs, so the
  // reader meets them before it knows the sheet.
  text += "/*SXF\n#9 = drawing_sheet_feature(\\'S\\','1','1','0','0')\nSXF*/\nENDSEC;\nEND-ISO-10303-21;\n";
  Read(state, text);
}
BENCHMARK(BM_SxfRead100kQuotedSfc)->Unit(benchmark::kMillisecond);

}  // namespace
