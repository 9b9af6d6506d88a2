#pragma once
// A section drawing built through the control's calls as the section-sheet
// builder makes it: 17 named layers, a sheet frame in sheet mm, and the
// section in model metres placed at 1:250, with polylines, arcs (one running
// through 0 degrees) and Japanese texts.

#include <cmath>
#include <string>

#include "lib/cad/h_zv5gen2.h"

namespace cadtest {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kDeg = kPi / 180.0;

struct SampleDrawing {
  static constexpr int kLayers = 17;
  // Model point (10, 20) lands on sheet point (-100, -50).
  static constexpr double kSheetX = -100, kSheetY = -50, kModelX = 10, kModelY = 20;
  static constexpr int kScale = 250;

  static std::string LayerName(int i) { return "画層" + std::to_string(i); }

  static void Build(CH_Zv5Gen2& c) {
    c.SetDrawingMode(1);
    c.ResetDrawing();
    c.SetSheet(3, 1, 10.0, 0.0, 0.0);
    c.SetBlockPlacement(0, 0, 0, 0, 0);
    c.SetBlockScale(1);
    c.ClearDrawing();
    const double dashes[4] = {5, 1, 1, 1};
    c.DefinePen("0.25黒", 0, 3, 0.25, 0x000000, 0xffffff, 0, nullptr);
    c.DefinePen("0.18赤", 3, 2, 0.18, 0x0000ff, 0x0000ff, 4, dashes);
    for (int i = 0; i < kLayers; ++i) {
      c.DefineLayer(static_cast<short>(i), "caption " + std::to_string(i), LayerName(i));
      c.SetLayerPen(static_cast<short>(i), static_cast<short>(i % 2));
    }
    // Sheet frame, sheet mm.
    c.SelectLayer(0);
    c.SelectPen(-1);
    c.BeginPolyline();
    for (auto [x, y] : {std::pair{-200.0, -140.0}, {200.0, -140.0}, {200.0, 140.0}, {-200.0, 140.0}}) {
      c.AddVertex(x, y);
    }
    c.EndEntity();
    c.AddText("安定計算断面図", 0, 130, 5, 5, 0.0, 0.0, 6 /*centre*/);
    c.EndEntity();
    // The section: model metres at 1:250.
    c.SetBlockPlacement(1, kSheetX, kSheetY, kModelX, kModelY);
    c.SetBlockScale(kScale);
    c.SelectLayer(1);
    c.BeginPolyline();
    c.AddVertex(10, 20);
    c.AddVertex(30.5, 25.25);
    c.AddVertex(60.125, 40);
    c.EndEntity();
    c.SelectLayer(2);
    c.SelectPen(1);
    c.AddArc(40, 60, 25, 350 * kDeg, 10 * kDeg);
    c.EndEntity();
    c.AddArc(40, 60, 30, 200 * kDeg, 300 * kDeg);
    c.EndEntity();
    c.AddText("Ｆｓ＝1.234", 40, 60, 3.5, 3.5, 0.0, 1.5707963268, 24 /*baseline*/);
    c.EndEntity();
    for (int i = 3; i < kLayers; ++i) {
      c.SelectLayer(static_cast<short>(i));
      c.SelectPen(-1);
      for (int k = 0; k <= i % 3; ++k) {
        c.BeginPolyline();
        c.AddVertex(i, k);
        c.AddVertex(i + 1.5, k + 0.25);
        c.EndEntity();
      }
    }
  }
  // Sheet mm of a model point of the section.
  static double SheetX(double x) { return kSheetX + (x - kModelX) * 1000.0 / kScale; }
  static double SheetY(double y) { return kSheetY + (y - kModelY) * 1000.0 / kScale; }
  // Entities per layer.
  static long Count(int layer) {
    if (layer == 0) return 2;
    if (layer == 1) return 1;
    if (layer == 2) return 3;
    return layer % 3 + 1;
  }
};

}  // namespace cadtest
