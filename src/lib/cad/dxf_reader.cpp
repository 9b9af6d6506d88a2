// DXF reader for R12 and later ASCII files: layers, LINE, POLYLINE (bulges
// flattened), LWPOLYLINE, ARC, CIRCLE, TEXT and MTEXT; every other entity is
// kept as an "other" entity of its layer.  See docs/cad-dxf.md.
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lib/cad/cad_file.h"
#include "lib/cad/dxf_common.h"
#include "lib/cad/text_fields.h"

namespace qv::cad {
namespace {

// Turns the pairs of code line and value line of a DXF text into a drawing. Next delivers one pair
// at a time, Read hands each section to its method, and Entities hands each entity to a method
// that gathers its groups through Body and stores the result through Add. Layers and pens are
// created when first named. The entity methods return just true or false; the cause of a failure
// is kept in error_, and Truncated turns it into the result.
constexpr double kDegToRad = 0.017453292519943295;
// Bulge arcs are replaced by chords that stay within this part of the radius.
constexpr double kBulgeTol = 1e-4;

// value is a view into the text being read, so it is valid only as long as that text. line is the
// line of the value, not of the code.
struct Group {
  int code = 0;
  std::string_view value;
  long line = 0;
};

// bulge belongs to the segment from this vertex to the next: the tangent of a quarter of the arc's
// angle, 0 for a straight line, 1 for a half circle, positive for counter-clockwise.
struct Vertex {
  double x = 0, y = 0, bulge = 0;
};

// For one Read per object: the encoding flags, the layer and pen maps and the counters are not
// reset between calls.
class DxfReader {
 public:
  DxfReader(std::string_view bytes, const std::string& file) : cur_(bytes), file_(file) {}

  FileResult Read(Drawing& d) {
    d = Drawing{};
    d_ = &d;
    Group g;
    while (Next(g)) {
      if (g.code == 999) continue;
      if (g.code != 0) return Fail(g, "グループコード 0 (SECTION) を待っていました");
      if (g.value == "EOF") return Finish();
      if (g.value != "SECTION") return Fail(g, "SECTION ではありません");
      if (!Next(g) || g.code != 2) return error_ ? *error_ : Fail(g, "セクション名 (2) がありません");
      // Sections are taken in file order, so the encoding found in HEADER applies only to names
      // and texts that come after it.
      FileResult r;
      if (g.value == "HEADER") r = Header();
      else if (g.value == "TABLES") r = Tables();
      else if (g.value == "ENTITIES") r = Entities();
      else r = SkipSection();
      if (!r.ok) return r;
    }
    if (error_) return *error_;
    return FileResult::Fail(file_, cur_.LineNumber(), "",
                            "ファイルが途中で終わっています (EOF がありません)");
  }

 private:
  FileResult Fail(const Group& g, std::string reason) const {
    return FileResult::Fail(file_, g.line, "グループコード " + std::to_string(g.code), std::move(reason));
  }

  // The next group; false at the end of the text or on a malformed code
  // (then error_ is set).
  bool Next(Group& g) {
    if (pushed_) {
      g = *pushed_;
      pushed_.reset();
      return true;
    }
    std::string_view codeLine, value;
    if (!cur_.Next(codeLine)) return false;
    long code = 0;
    if (!ParseLong(codeLine, code) || code < -5 || code > 1071) {
      if (cur_.LineNumber() == 1 && codeLine.substr(0, 22) == "AutoCAD Binary DXF") {
        error_ = FileResult::Fail(file_, 1, "", "バイナリ DXF には対応していません");
      } else {
        error_ = FileResult::Fail(file_, cur_.LineNumber(), "グループコード",
                                  "整数のグループコードではありません");
      }
      return false;
    }
    g.code = static_cast<int>(code);
    g.line = cur_.LineNumber() + 1;
    if (!cur_.Next(value)) {
      error_ =
          FileResult::Fail(file_, g.line, "グループコード " + std::to_string(code), "値の行がありません");
      return false;
    }
    // Values keep inner spaces; leading and trailing blanks are padding.
    g.value = Trim(value);
    return true;
  }
  // There is one slot: a group pushed back must be taken by Next before another is pushed.
  void Push(const Group& g) { pushed_ = g; }

  // On failure the first error is kept and false travels up through Body to the section method,
  // which returns error_.
  bool Number(const Group& g, double& v) {
    if (ParseDouble(g.value, v)) return true;
    if (!error_) error_ = Fail(g, "数値ではありません");
    return false;
  }
  // Whole numbers written as reals are accepted, so 7.0 gives 7 while 1.5 is an error. The bound
  // of 2e9 keeps the cast within a 32-bit long.
  bool Integer(const Group& g, long& v) {
    double dv = 0;
    if (ParseLong(g.value, v)) return true;
    if (ParseDouble(g.value, dv) && std::fabs(dv) < 2e9 && dv == std::floor(dv)) {
      v = static_cast<long>(dv);
      return true;
    }
    if (!error_) error_ = Fail(g, "整数ではありません");
    return false;
  }

  FileResult SkipSection() {
    Group g;
    while (Next(g)) {
      if (g.code == 0 && g.value == "ENDSEC") return {};
      if (g.code == 0 && g.value == "EOF") return Fail(g, "ENDSEC の前に EOF があります");
    }
    return Truncated();
  }
  FileResult Truncated() const {
    if (error_) return *error_;
    return FileResult::Fail(file_, cur_.LineNumber(), "", "ファイルが途中で終わっています");
  }

  // A variable's name comes as code 9 and its values follow, so var remembers the name. Versions
  // are compared as text: AC1015 sorts below AC1021, AC1032 above. Without either variable both
  // flags stay false and text is read as Windows-1252.
  FileResult Header() {
    Group g;
    std::string var;
    while (Next(g)) {
      if (g.code == 0) {
        if (g.value == "ENDSEC") return {};
        return Fail(g, "ヘッダーの中に予期しない項目があります");
      }
      if (g.code == 9) {
        var = std::string(g.value);
      } else if (var == "$ACADVER" && g.code == 1) {
        // AC1021 (2007) and later store text as UTF-8.
        utf8_ = g.value.size() >= 6 && g.value.substr(0, 2) == "AC" && g.value.substr(2) >= "1021";
      } else if (var == "$DWGCODEPAGE" && g.code == 3) {
        std::string cp(g.value);
        for (char& c : cp) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        cp932_ = cp == "ANSI_932" || cp == "DOS932";
      }
    }
    return Truncated();
  }

  std::string Text(std::string_view v) const { return dxf::DecodeText(v, utf8_, cp932_); }

  // Layer number of a name; -1 when the 256 numbers are used up.
  int LayerOf(std::string_view rawName) {
    // The first map is keyed by the undecoded bytes, which saves decoding the name again for each
    // entity. The second is keyed by the decoded name, because two spellings, such as a character
    // and its \U+ escape, can mean the same layer.
    auto raw = rawLayers_.find(rawName);
    if (raw != rawLayers_.end()) return raw->second;
    const std::string name = Text(rawName);
    int number = -1;
    auto it = layerNumbers_.find(name);
    if (it != layerNumbers_.end()) {
      number = it->second;
    } else if (assigned_ < kLayerCount) {
      // Numbers are given out from 0 in the order names are first met. The pen set here is a
      // default that Tables replaces for layers it describes.
      number = assigned_++;
      d_->layers[number].name = name;
      d_->layers[number].pen = PenFor(7, 0);
      layerNumbers_[name] = number;
    } else {
      // The -1 is remembered like a number, so a layer left out is counted once however many
      // entities use it.
      ++layersLeftOut_;
      layerNumbers_[name] = -1;
    }
    rawLayers_.emplace(std::string(rawName), number);
    return number;
  }

  // A pen of that colour index and line type, made on first use.
  int PenFor(long aci, int lineType) {
    if (aci < 1 || aci > 255) aci = 7;
    // Line types are 0-4, so eight places per colour keep the keys apart: colour 3 with line type
    // 2 gives 26.
    const long key = aci * 8 + lineType;
    auto it = pens_.find(key);
    if (it != pens_.end()) return it->second;
    Pen p;
    p.label = "ACI " + std::to_string(aci);
    p.lineType = lineType;
    p.colourA = p.colourB = dxf::AciColour(static_cast<int>(aci));
    d_->pens.push_back(p);
    return pens_[key] = static_cast<int>(d_->pens.size()) - 1;
  }
  // The comparison is exact, and a name not in the table counts as solid.
  static int LineTypeOf(std::string_view name) {
    for (int t = 0; t < kLineTypeCount; ++t) {
      if (name == dxf::LineTypeName(t)) return t;
    }
    return 0;
  }

  FileResult Tables() {
    Group g;
    bool inLayer = false;
    std::optional<std::string> name;
    long aci = 7;
    int lineType = 0;
    // A layer row has no end mark of its own; the next code 0 closes it. flush then stores the row
    // and restores the defaults, so that nothing carries over to the next one. A row without a
    // name stores nothing.
    auto flush = [&] {
      if (name) {
        const int n = LayerOf(*name);
        // DXF marks a layer that is switched off by a negative colour; -3 gives the pen of colour
        // 3.
        if (n >= 0) d_->layers[n].pen = PenFor(std::labs(aci), lineType);
      }
      name.reset();
      aci = 7;
      lineType = 0;
    };
    while (Next(g)) {
      if (g.code == 0) {
        if (inLayer) flush();
        if (g.value == "ENDSEC") return {};
        // The table's own heading has the value TABLE here, so its name is not taken for a layer.
        inLayer = g.value == "LAYER";
        continue;
      }
      if (!inLayer) continue;
      if (g.code == 2) name = std::string(g.value);
      else if (g.code == 62 && !Integer(g, aci)) return *error_;
      else if (g.code == 6) lineType = LineTypeOf(g.value);
    }
    return Truncated();
  }

  // Reads the groups of one entity up to the next code 0, which is pushed
  // back.  `each` sees every group; false stops on an error.
  template <typename F>
  bool Body(F&& each) {
    // False means either an error or the end of the text inside the entity; Truncated tells them
    // apart by error_. The callers then return without adding the entity.
    Group g;
    while (Next(g)) {
      if (g.code == 0) {
        Push(g);
        return true;
      }
      if (!each(g)) return false;
    }
    return false;
  }

  // What an entity has before its groups are read. Colour 256 is DXF's by layer, -1 means no line
  // type was given, and kNoLayerGroup means no layer was named.
  struct Common {
    int layer = kNoLayerGroup;
    long aci = 256;
    int lineType = -1;
  };
  // Codes not handled here are accepted and ignored, so the entity methods can pass on whatever
  // they do not use.
  bool CommonGroup(const Group& g, Common& c) {
    if (g.code == 8) c.layer = LayerOf(g.value);
    else if (g.code == 62) return Integer(g, c.aci);
    else if (g.code == 6) c.lineType = LineTypeOf(g.value);
    return true;
  }
  void Add(Entity e, Common c) {
    if (c.layer == kNoLayerGroup) c.layer = LayerOf("0");
    if (c.layer < 0) {
      ++entitiesLeftOut_;
      return;
    }
    e.layer = c.layer;
    // Colours outside 1-255, by layer among them, leave the entity's pen at its default.
    if (c.aci >= 1 && c.aci <= 255) e.pen = PenFor(c.aci, c.lineType < 0 ? 0 : c.lineType);
    d_->entities.push_back(std::move(e));
  }

  // Appends the segment from a to b; a itself is added only for the first segment, as later ones
  // start where the last ended. The centre lies off the chord's midpoint by k times the chord
  // turned left. For (0,0) to (2,0) with bulge 1, k = 0, the centre is (1,0), r = 1 and theta is
  // pi, so the arc starts at angle pi and passes through (1,-1).
  static void AddBulged(Entity& e, const Vertex& a, const Vertex& b) {
    if (e.x.empty()) {
      e.x.push_back(a.x);
      e.y.push_back(a.y);
    }
    if (a.bulge != 0.0 && std::isfinite(a.bulge)) {
      const double theta = 4.0 * std::atan(a.bulge);
      const double dx = b.x - a.x, dy = b.y - a.y;
      const double k = (1.0 - a.bulge * a.bulge) / (4.0 * a.bulge);
      const double cx = (a.x + b.x) / 2 - dy * k, cy = (a.y + b.y) / 2 + dx * k;
      const double r = std::hypot(a.x - cx, a.y - cy);
      const double a0 = std::atan2(a.y - cy, a.x - cx);
      // A chord over the angle s strays from the arc by r * (1 - cos(s / 2)); setting that to
      // kBulgeTol * r gives this step, about 0.0283. A half circle takes 112 chords and a full
      // turn would take 223, so the cap of 1024 matters only if kBulgeTol is made smaller.
      const double step = 2.0 * std::acos(1.0 - kBulgeTol);
      int n = static_cast<int>(std::ceil(std::fabs(theta) / step));
      n = n < 1 ? 1 : n > 1024 ? 1024 : n;
      // Without a usable radius, as when both ends coincide, the segment stays a straight line.
      if (r > 0 && std::isfinite(r)) {
        for (int i = 1; i < n; ++i) {
          e.x.push_back(cx + r * std::cos(a0 + theta * i / n));
          e.y.push_back(cy + r * std::sin(a0 + theta * i / n));
        }
      }
    }
    // The end point is copied, not computed, so adjoining segments meet exactly.
    e.x.push_back(b.x);
    e.y.push_back(b.y);
  }
  // A closed outline repeats its first point at the end, so a square of four vertices gives five
  // points; the closing segment uses the last vertex's bulge. One vertex gives a single point,
  // none an empty polyline.
  static Entity FromVertices(const std::vector<Vertex>& v, bool closed) {
    Entity e;
    e.type = EntityType::Polyline;
    if (v.size() == 1) {
      e.x.push_back(v[0].x);
      e.y.push_back(v[0].y);
    }
    for (std::size_t i = 0; i + 1 < v.size(); ++i) AddBulged(e, v[i], v[i + 1]);
    if (closed && v.size() > 1) AddBulged(e, v.back(), v.front());
    return e;
  }

  FileResult Entities() {
    Group g;
    while (Next(g)) {
      if (g.code != 0) return Fail(g, "図形の始まり (0) を待っていました");
      if (g.value == "ENDSEC") return {};
      if (g.value == "EOF") return Fail(g, "ENDSEC の前に EOF があります");
      const std::string type(g.value);
      bool ok = true;
      if (type == "LINE") ok = Line();
      else if (type == "POLYLINE") ok = Polyline();
      else if (type == "LWPOLYLINE") ok = LwPolyline();
      else if (type == "ARC" || type == "CIRCLE") ok = Arc(type == "CIRCLE");
      else if (type == "TEXT") ok = TextEntity();
      else if (type == "MTEXT") ok = MText();
      else ok = Other();
      if (!ok) return Truncated();
    }
    return Truncated();
  }

  bool Line() {
    Common c;
    double v[4] = {0, 0, 0, 0};
    if (!Body([&](const Group& g) {
          const int i = g.code == 10 ? 0 : g.code == 20 ? 1 : g.code == 11 ? 2 : g.code == 21 ? 3 : -1;
          return i >= 0 ? Number(g, v[i]) : CommonGroup(g, c);
        })) {
      return false;
    }
    Entity e;
    e.type = EntityType::Polyline;
    e.x = {v[0], v[2]};
    e.y = {v[1], v[3]};
    Add(std::move(e), c);
    return true;
  }

  bool Polyline() {
    Common c;
    long flags = 0;
    if (!Body([&](const Group& g) { return g.code == 70 ? Integer(g, flags) : CommonGroup(g, c); }))
      return false;
    std::vector<Vertex> vertices;
    Group g;
    while (Next(g)) {
      if (g.code != 0) return false;
      if (g.value == "SEQEND") {
        if (!Body([](const Group&) { return true; })) return false;
        break;
      }
      if (g.value != "VERTEX") {  // a POLYLINE without SEQEND
        Push(g);
        break;
      }
      Vertex v;
      if (!Body([&](const Group& s) {
            if (s.code == 10) return Number(s, v.x);
            if (s.code == 20) return Number(s, v.y);
            if (s.code == 42) return Number(s, v.bulge);
            return true;
          })) {
        return false;
      }
      vertices.push_back(v);
    }
    if (error_) return false;
    // Meshes and polyface meshes are not lines.
    if (flags & (16 | 64)) {
      // The vertices have been read by now, so the next group is the entity after the mesh, which
      // is itself kept without geometry.
      Add(Entity{}, c);
      return true;
    }
    Add(FromVertices(vertices, (flags & 1) != 0), c);
    return true;
  }

  bool LwPolyline() {
    Common c;
    long flags = 0;
    std::vector<Vertex> vertices;
    if (!Body([&](const Group& g) {
          if (g.code == 70) return Integer(g, flags);
          if (g.code == 10) {
            // Code 10 opens a vertex, and the 20 and 42 after it belong to that one. Before the
            // first vertex those two have nothing to fill and are ignored.
            vertices.emplace_back();
            return Number(g, vertices.back().x);
          }
          if (g.code == 20 && !vertices.empty()) return Number(g, vertices.back().y);
          if (g.code == 42 && !vertices.empty()) return Number(g, vertices.back().bulge);
          return CommonGroup(g, c);
        })) {
      return false;
    }
    Add(FromVertices(vertices, (flags & 1) != 0), c);
    return true;
  }

  // A circle is an arc from 0 to 360 degrees; codes 50 and 51 are passed over for it, so the
  // defaults stand.
  bool Arc(bool circle) {
    Common c;
    Entity e;
    e.type = EntityType::Arc;
    double startDeg = 0, endDeg = 360;
    if (!Body([&](const Group& g) {
          switch (g.code) {
            case 10: return Number(g, e.cx);
            case 20: return Number(g, e.cy);
            case 40: return Number(g, e.radius);
            case 50: return circle || Number(g, startDeg);
            case 51: return circle || Number(g, endDeg);
            default: return CommonGroup(g, c);
          }
        })) {
      return false;
    }
    e.start = startDeg * kDegToRad;
    e.end = endDeg * kDegToRad;
    Add(std::move(e), c);
    return true;
  }

  bool TextEntity() {
    Common c;
    Entity e;
    e.type = EntityType::Text;
    double x2 = 0, y2 = 0, angleDeg = 0, widthFactor = 1;
    long h = 0, v = 0;
    bool second = false;
    if (!Body([&](const Group& g) {
          switch (g.code) {
            case 1: e.text = Text(g.value); return true;
            case 10: return Number(g, e.tx);
            case 20: return Number(g, e.ty);
            case 11: second = true; return Number(g, x2);
            case 21: return Number(g, y2);
            case 40: return Number(g, e.height);
            case 41: return Number(g, widthFactor);
            case 50: return Number(g, angleDeg);
            case 72: return Integer(g, h);
            case 73: return Integer(g, v);
            default: return CommonGroup(g, c);
          }
        })) {
      return false;
    }
    // Aligned (3) and fit (5) texts run from the first to the second point.
    if (second && (h != 0 || v != 0) && h != 3 && h != 5) e.tx = x2, e.ty = y2;
    e.angle = angleDeg * kDegToRad;
    // Computed after all groups are in, since the factor may come before or after the height.
    e.width = e.height * widthFactor;
    static const unsigned kH[6] = {0, 6, 2, 0, 6, 0};
    static const unsigned kV[4] = {24, 8, 24, 0};
    // Values out of range fall back to entry 0. Centred (1) and bottom (1) give 6 | 8 = 14.
    e.align = kH[h >= 0 && h < 6 ? h : 0] | kV[v >= 0 && v < 4 ? v : 0];
    Add(std::move(e), c);
    return true;
  }

  // The paragraph breaks "\\P" of an MTEXT as spaces, in one pass: a text of
  // millions of characters is read in time proportional to its length.
  static std::string ParagraphsAsSpaces(const std::string& raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'P') {
        out += ' ';
        ++i;
      } else {
        out += raw[i];
      }
    }
    return out;
  }

  bool MText() {
    Common c;
    Entity e;
    e.type = EntityType::Text;
    // The text is the chunks (3) before the last final chunk (1), then that
    // chunk; only where they end is noted while reading, so a text of many
    // chunks is never copied once per chunk.
    std::string head;
    std::size_t headUsed = 0;
    std::optional<std::string_view> last;
    double angleDeg = 0, dx = 0, dy = 0;
    long attach = 1;
    bool direction = false;
    if (!Body([&](const Group& g) {
          switch (g.code) {
            // headUsed marks how much of head came before this final chunk. After chunks "ab" and
            // "cd" it is 4, so a final "e" gives "abcde", and a chunk arriving later is cut off by
            // the resize below.
            case 1: last = g.value, headUsed = head.size(); return true;
            case 3: head += g.value; return true;
            case 10: return Number(g, e.tx);
            case 20: return Number(g, e.ty);
            case 11: direction = true; return Number(g, dx);
            case 21: return Number(g, dy);
            case 40: return Number(g, e.height);
            case 50: return Number(g, angleDeg);
            case 71: return Integer(g, attach);
            default: return CommonGroup(g, c);
          }
        })) {
      return false;
    }
    std::string raw;
    if (last) {
      head.resize(headUsed);
      raw = std::move(head);
      raw += *last;
    }
    e.text = Text(ParagraphsAsSpaces(raw));
    // A direction vector takes precedence over the angle; one of zero length has no direction, so
    // the angle is used.
    e.angle = direction && (dx != 0 || dy != 0) ? std::atan2(dy, dx) : angleDeg * kDegToRad;
    e.width = e.height;
    // The nine attachment points run row by row from the top left, and other values would index
    // outside the tables. For 6 the column is 2 and the row 1, which gives 2 | 24 = 26.
    if (attach < 1 || attach > 9) attach = 1;
    static const unsigned kH[3] = {0, 6, 2};
    static const unsigned kV[3] = {0, 24, 8};  // top, middle (as baseline), bottom
    e.align = kH[(attach - 1) % 3] | kV[(attach - 1) / 3];
    Add(std::move(e), c);
    return true;
  }

  bool Other() {
    Common c;
    if (!Body([&](const Group& g) { return CommonGroup(g, c); })) return false;
    Add(Entity{}, c);
    return true;
  }

  FileResult Finish() {
    FileResult r;
    if (layersLeftOut_ > 0) {
      r.note = std::to_string(layersLeftOut_) + " 個の画層 (図形 " + std::to_string(entitiesLeftOut_) +
               " 個) は 256 を超えるため一覧にありません";
    }
    return r;
  }

  LineCursor cur_;
  const std::string& file_;
  Drawing* d_ = nullptr;
  std::optional<Group> pushed_;
  std::optional<FileResult> error_;
  bool utf8_ = false;
  bool cp932_ = false;
  // Must differ from -1, with which LayerOf marks a layer that got no number: the one means layer
  // "0", the other that the entity is left out.
  static constexpr int kNoLayerGroup = -2;
  std::map<std::string, int> layerNumbers_;
  std::map<std::string, int, std::less<>> rawLayers_;
  int assigned_ = 0;
  std::map<long, int> pens_;
  long layersLeftOut_ = 0;
  long entitiesLeftOut_ = 0;
};

}  // namespace

// out is replaced only on success. The success result from Read carries no file name, so it is
// filled in here.
FileResult ReadDxf(std::string_view bytes, const std::string& fileName, Drawing& out) {
  Drawing d;
  FileResult r = DxfReader(bytes, fileName).Read(d);
  if (r.ok) {
    r.file = fileName;
    out = std::move(d);
  }
  return r;
}

}  // namespace qv::cad
