// Drawings this program wrote, met again in the CAD insert: the section
// drawing of the CAD save (layers TIKEI, SUBERIMEN, SUII, MEMORI ...) and
// the stability-analysis section sheet (layers C-TTL ... C-MTR-TXT).  Both
// are drawings for paper, not models: DXF and SXF hold them in sheet mm,
// the terrain layer holds the strata's closed outlines, the slip layer the
// radii of its arcs, and the sheet puts its whole section on one layer.
// The insert says so when such a drawing is opened, so that nobody takes
// a sheet in millimetres at 1:250 for a slope in metres.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "lib/cad/cad_drawing.h"
#include "modelexchange/cad_insert.h"

namespace qv::mx {

namespace {

bool HasLayer(const cad::Drawing& d, const char* name) {
  for (const cad::Layer& l : d.layers)
    if (l.name == name) return true;
  return false;
}

// The scale denominator of the sheet's "S=1:N" text, 0 when there is none.
int SheetScale(const cad::Drawing& d) {
  for (const cad::Entity& e : d.entities) {
    if (e.type != cad::EntityType::Text || e.text.compare(0, 4, "S=1:") != 0) continue;
    const int n = std::atoi(e.text.c_str() + 4);
    if (n > 0) return n;
  }
  return 0;
}

// Drawing units per model metre as the import hands the coordinates out:
// the length most of the scale's ticks share (each is 1 m long); 0 when the
// layer has fewer than two ticks of one length.
double UnitsPerMetre(const CadInsertLogic& logic, const char* scaleLayer) {
  std::map<long long, int> lengths;
  for (const CCadPolyline& p : logic.ReadLayer(scaleLayer, 1, 0, false)) {
    if (p.Type() != CCadPolyline::kPolyline || p.Count() != 2) continue;
    const double dx = std::fabs(p.X()[1] - p.X()[0]), dy = std::fabs(p.Y()[1] - p.Y()[0]);
    const double len = std::max(dx, dy);
    if (std::min(dx, dy) > 1e-9 * len || !(len > 0.0) || !std::isfinite(len)) continue;
    ++lengths[std::llround(len * 1e6)];
  }
  long long best = 0;
  int count = 0;
  for (const auto& [len, n] : lengths)
    if (n > count) best = len, count = n;
  return count >= 2 ? static_cast<double>(best) / 1e6 : 0.0;
}

// The first entity of the layer is a closed outline (a stratum polygon).
bool FirstIsClosed(const CadInsertLogic& logic, const char* layer) {
  const std::vector<CCadPolyline> first = logic.ReadLayer(layer, 1, 1, false);
  if (first.empty() || first[0].Count() < 4) return false;
  const CCadPolyline& p = first[0];
  return std::fabs(p.X().front() - p.X().back()) < 1e-9 && std::fabs(p.Y().front() - p.Y().back()) < 1e-9;
}

bool HasArcs(const CadInsertLogic& logic, const char* layer) {
  for (const CCadPolyline& p : logic.ReadLayer(layer, -1, 0, false))
    if (p.Type() == CCadPolyline::kArc) return true;
  return false;
}

std::string Number(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

// What the coordinates handed out are, and what the insert's fields need.
std::string Units(double unitsPerMetre) {
  if (!(unitsPerMetre > 0.0)) return "座標の単位は図面からはわかりません。\n";
  if (std::fabs(unitsPerMetre - 1.0) < 1e-6) return "断面の座標はモデルの座標（m）です（倍率 1）。\n";
  return "座標は用紙上の mm で、縮尺は 1:" + Number("%.0f", 1000.0 / unitsPerMetre) +
         " です。モデルの座標（m）にするには「倍率」に " + Number("%g", 1.0 / unitsPerMetre) +
         " を入れ、「地形座標の最小値を指定」で位置を合わせてください。\n";
}

constexpr const char* kOtherWay =
    "現場を受け渡すには、データファイル（.kw5）か Hemlo共通地形データ（XML形式）を使ってください。";

}  // namespace

std::string OwnDrawingNotice(const CadInsertLogic& logic, const cad::Drawing& drawing) {
  if (HasLayer(drawing, "C-TTL") && HasLayer(drawing, "C-BGD")) {
    const int n = SheetScale(drawing);
    return "この図面は Quenvale が出力した安定解析断面図" +
           (n > 0 ? "（S=1:" + std::to_string(n) + "）" : std::string()) +
           "で、モデルではなく用紙の図面です。\n" + Units(UnitsPerMetre(logic, "C-BGD-DIM")) +
           "断面の地形・地層・すべり面・水位はすべてレイヤー「C-BGD」にあり、分けて読み込むことはできません。\n" +
           kOtherWay;
  }
  if (!HasLayer(drawing, "TIKEI") || !HasLayer(drawing, "SUBERIMEN")) return {};
  std::string text = "この図面は Quenvale が出力した断面図（CADデータに保存）です。\n" +
                     Units(UnitsPerMetre(logic, "MEMORI")) +
                     "地形はレイヤー「TIKEI」、すべり面は「SUBERIMEN」、水位は「SUII」にあります。\n";
  bool unusable = false;
  if (FirstIsClosed(logic, "TIKEI")) {
    text += "「TIKEI」は地層ごとの閉じた輪郭で、地形線としては読み込めません。\n";
    unusable = true;
  }
  if (HasArcs(logic, "SUBERIMEN")) {
    text += "「SUBERIMEN」には円弧の中心から引いた半径の線もあり、すべり面は正しく組み立てられません。\n";
    unusable = true;
  }
  if (unusable) return text + kOtherWay;
  text.pop_back();
  return text;
}

}  // namespace qv::mx
