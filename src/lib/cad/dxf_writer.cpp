// DXF R12 (AC1009) writer: every entity flattened to sheet millimetres,
// text in CP932 ($DWGCODEPAGE ANSI_932); see docs/cad-dxf.md.
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "lib/cad/cad_file.h"
#include "lib/cad/dxf_common.h"
#include "lib/cad/text_fields.h"

namespace qv::cad {
namespace {

constexpr double kRadToDeg = 57.29577951308232;

class DxfOut {
 public:
  void Group(int code, std::string_view value) {
    Code(code);
    out_ += value;
    out_ += '\n';
  }
  void Group(int code, double value) {
    Code(code);
    AppendNumber(out_, value);
    out_ += '\n';
  }
  void Int(int code, long value) {
    Code(code);
    AppendNumber(out_, value);
    out_ += '\n';
  }
  std::string Take() { return std::move(out_); }

 private:
  // Right-aligned in three columns, as R12 writers do.
  void Code(int code) {
    char buf[12];
    const auto n = static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, code).ptr - buf);
    if (n < 3) out_.append(3 - n, ' ');
    out_.append(buf, n);
    out_ += '\n';
  }
  std::string out_;
};

// The units of one dash pattern element, in mm on the sheet.
constexpr double kDashUnit = 1.0;

void WriteLineTypes(DxfOut& o) {
  static const double kPatterns[kLineTypeCount][6] = {{0}, {5, 1}, {1, 1}, {5, 1, 1, 1}, {5, 1, 1, 1, 1, 1}};
  static const int kCounts[kLineTypeCount] = {0, 2, 2, 4, 6};
  static const char* kDescriptions[kLineTypeCount] = {"Solid line", "Dashed __ __ __", "Dotted . . .",
                                                      "Dash dot __ . __ .", "Divide __ . . __"};
  o.Group(0, "TABLE");
  o.Group(2, "LTYPE");
  o.Int(70, kLineTypeCount);
  for (int t = 0; t < kLineTypeCount; ++t) {
    double total = 0;
    for (int i = 0; i < kCounts[t]; ++i) total += kPatterns[t][i] * kDashUnit;
    o.Group(0, "LTYPE");
    o.Group(2, dxf::LineTypeName(t));
    o.Int(70, 0);
    o.Group(3, kDescriptions[t]);
    o.Int(72, 65);
    o.Int(73, kCounts[t]);
    o.Group(40, total);
    // Even elements are dashes (drawn), odd ones gaps (negative).
    for (int i = 0; i < kCounts[t]; ++i) o.Group(49, kPatterns[t][i] * kDashUnit * (i % 2 ? -1 : 1));
  }
  o.Group(0, "ENDTAB");
}

struct LayerOut {
  std::string name;  // CP932
  int aci = 7;
  int lineType = 0;
};

// One DXF layer per drawing layer that is defined or used; names made unique.
std::map<int, LayerOut> LayersOf(const Drawing& d) {
  std::map<int, LayerOut> layers;
  const auto counts = d.CountPerLayer();
  std::set<std::string> used;
  for (int i = 0; i < kLayerCount; ++i) {
    const Layer& l = d.layers[i];
    if (l == Layer{} && counts[i] == 0) continue;
    LayerOut lo;
    lo.name = dxf::LayerNameFor(l.name, i);
    for (int k = 2; used.count(lo.name); ++k)
      lo.name = dxf::LayerNameFor(l.name, i) + "_" + std::to_string(k);
    used.insert(lo.name);
    if (l.pen >= 0 && static_cast<std::size_t>(l.pen) < d.pens.size()) {
      lo.aci = dxf::NearestAci(d.pens[l.pen].colourA);
      lo.lineType = d.pens[l.pen].lineType;
    }
    layers[i] = lo;
  }
  return layers;
}

void WriteTables(DxfOut& o, const std::map<int, LayerOut>& layers) {
  o.Group(0, "SECTION");
  o.Group(2, "TABLES");
  WriteLineTypes(o);
  o.Group(0, "TABLE");
  o.Group(2, "LAYER");
  o.Int(70, static_cast<long>(layers.size()));
  for (const auto& [number, l] : layers) {
    o.Group(0, "LAYER");
    o.Group(2, l.name);
    o.Int(70, 0);
    o.Int(62, l.aci);
    o.Group(6, dxf::LineTypeName(l.lineType));
  }
  o.Group(0, "ENDTAB");
  o.Group(0, "TABLE");
  o.Group(2, "STYLE");
  o.Int(70, 1);
  o.Group(0, "STYLE");
  o.Group(2, "STANDARD");
  o.Int(70, 0);
  o.Group(40, 0.0);
  o.Group(41, 1.0);
  o.Group(50, 0.0);
  o.Int(71, 0);
  o.Group(42, 2.5);
  o.Group(3, "txt");
  o.Group(4, "bigfont.shx");
  o.Group(0, "ENDTAB");
  o.Group(0, "ENDSEC");
}

// Layer, and the pen's colour and line type when the entity has a pen of its
// own that differs from its layer's.
void Common(DxfOut& o, const Drawing& d, const Entity& e, const LayerOut& l) {
  o.Group(8, l.name);
  const Pen* own = e.pen >= 0 && static_cast<std::size_t>(e.pen) < d.pens.size() ? &d.pens[e.pen] : nullptr;
  if (own != nullptr && e.pen != d.layers[e.layer].pen) {
    o.Group(6, dxf::LineTypeName(own->lineType));
    o.Int(62, dxf::NearestAci(own->colourA));
  }
}

void WriteEntity(DxfOut& o, const Drawing& d, const Entity& stored, const LayerOut& l) {
  const Entity e = d.ToSheet(stored);
  switch (e.type) {
    case EntityType::Polyline:
      if (e.x.empty()) return;  // nothing to draw
      o.Group(0, "POLYLINE");
      Common(o, d, e, l);
      o.Int(66, 1);
      o.Group(10, 0.0);
      o.Group(20, 0.0);
      o.Group(30, 0.0);
      o.Int(70, 0);
      for (std::size_t i = 0; i < e.x.size(); ++i) {
        o.Group(0, "VERTEX");
        o.Group(8, l.name);
        o.Group(10, e.x[i]);
        o.Group(20, e.y[i]);
        o.Group(30, 0.0);
      }
      o.Group(0, "SEQEND");
      o.Group(8, l.name);
      return;
    case EntityType::Arc:
      o.Group(0, "ARC");
      Common(o, d, e, l);
      o.Group(10, e.cx);
      o.Group(20, e.cy);
      o.Group(30, 0.0);
      o.Group(40, e.radius);
      o.Group(50, e.start * kRadToDeg);
      o.Group(51, e.end * kRadToDeg);
      return;
    case EntityType::Text: {
      o.Group(0, "TEXT");
      Common(o, d, e, l);
      o.Group(10, e.tx);
      o.Group(20, e.ty);
      o.Group(30, 0.0);
      o.Group(40, e.height);
      o.Group(1, dxf::EncodeText(e.text));
      if (e.angle != 0.0) o.Group(50, e.angle * kRadToDeg);
      if (e.height > 0 && e.width > 0 && e.width != e.height) o.Group(41, e.width / e.height);
      // Windows left/centre/right -> 72 = 0/1/2; top/baseline/bottom -> 73 = 3/0/1.
      static const int kV[3] = {3, 0, 1};
      const int h = HorizontalAlign(e.align), v = kV[VerticalAlign(e.align)];
      if (h != 0) o.Int(72, h);
      if (h != 0 || v != 0) {
        o.Group(11, e.tx);
        o.Group(21, e.ty);
        o.Group(31, 0.0);
      }
      if (v != 0) o.Int(73, v);
      return;
    }
    case EntityType::Other: return;
  }
}

}  // namespace

std::string WriteDxf(const Drawing& d) {
  DxfOut o;
  o.Group(0, "SECTION");
  o.Group(2, "HEADER");
  o.Group(9, "$ACADVER");
  o.Group(1, "AC1009");
  o.Group(9, "$DWGCODEPAGE");
  o.Group(3, "ANSI_932");
  o.Group(9, "$INSBASE");
  o.Group(10, 0.0);
  o.Group(20, 0.0);
  o.Group(30, 0.0);
  double w, h;
  SheetSize(d.sheet, w, h);
  o.Group(9, "$LIMMIN");
  o.Group(10, -w / 2);
  o.Group(20, -h / 2);
  o.Group(9, "$LIMMAX");
  o.Group(10, w / 2);
  o.Group(20, h / 2);
  o.Group(0, "ENDSEC");
  const auto layers = LayersOf(d);
  WriteTables(o, layers);
  o.Group(0, "SECTION");
  o.Group(2, "ENTITIES");
  for (const Entity& e : d.entities) {
    auto it = layers.find(e.layer);
    if (it != layers.end()) WriteEntity(o, d, e, it->second);
  }
  o.Group(0, "ENDSEC");
  o.Group(0, "EOF");
  return o.Take();
}

}  // namespace qv::cad
