// SXF reader: the features of a .p21 or .sfc file as the drawing's layers,
// pens and entities in sheet millimetres from the sheet centre.  See
// docs/cad-sxf.md for what each feature becomes and what is left out.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "lib/base/cp932.h"
#include "lib/cad/cad_file.h"
#include "lib/cad/step_file.h"
#include "lib/cad/sxf_features.h"
#include "lib/cad/sxf_geometry.h"
#include "lib/cad/text_fields.h"

namespace qv::cad {
namespace {

using step::Instance;
using step::Kind;
using step::Value;
using sxf::F;
using sxf::Fault;
using sxf::Style;
using sxf::Transform;

constexpr double kDegToRad = 0.017453292519943295;
constexpr double kTwoPi = 6.283185307179586;
// Curves the drawing cannot hold are replaced by chords within this many
// millimetres of the sheet.
constexpr double kChordTolMm = 0.01;
// What one file may unfold into: composite figures placed within each other
// multiply their contents.
constexpr std::size_t kMaxEntities = 4'000'000;
constexpr std::size_t kMaxPoints = 40'000'000;
constexpr int kMaxNesting = 16;
constexpr double kMaxSheetMm = 100000.0;

// An item of a group: an instance, or (with the flag) a composite curve.
struct Item {
  // Indexes f_.Instances() for a plain item but composites_ for a composite curve, so the flag
  // must be tested before it is used.
  std::uint32_t index;
  bool composite;
};

struct Figure {
  std::vector<Item> items;
  // Only the value 2 changes anything: Locate then swaps the figure's axes.
  int flag = 3;
  long line = 0;
  double measured = -1;  // entities it unfolds into, once measured
};

// The curves are taken out of the open list and kept here by instance index, so they are drawn
// once, through the composite, and not again as items of their own.
struct CompositeCurve {
  std::uint32_t instance = 0;
  std::vector<std::uint32_t> members;
  long layerCode = 0;  // from the hatch that bounds with it
};

// What surrounds a feature while composite figures are unfolded.
struct Context {
  Transform t;
  long layer = 0;  // the layer code of the placement, 0 none
  // Points at a Style on the stack of Composite, so a Context carrying it must not outlive that
  // call. Null means the features stand on their own attributes.
  const Style* composite = nullptr;
};

// Works in passes over the parsed file. Structure sorts the instances into figures, composite
// curves and sheet items; Sheet fixes the size that centres the drawing; Measure estimates the
// output; Emit then walks the same items again, through Locate and Composite where they nest, and
// appends entities and pens to the drawing. The order matters: each pass uses what the one before
// it filled in.
class SxfReader : sxf::Features {
 public:
  // The file, its name and the drawing are held by reference and must outlive the reader.
  SxfReader(const step::File& f, const std::string& file, Drawing& d) : Features(f), file_(file), d_(d) {}

  FileResult Read() {
    try {
      CheckHeader();
      Tables();
      Structure();
      Sheet();
      // Measured first: a file that unfolds into too much, or places its
      // figures in a circle, is refused before anything is built.
      const double entities = Measure(sheetItems_);
      if (entities > static_cast<double>(kMaxEntities)) {
        throw Fault{
            0, "",
            "図形が多すぎます (複合図形を展開すると " + std::to_string(kMaxEntities) + " 個を超えます)"};
      }
      // The limit was checked just above, so the cast is in range. The figure is an estimate and
      // the vector may still grow.
      d_.entities.reserve(static_cast<std::size_t>(entities));
      Context top;
      // SXF coordinates start at the lower left of the sheet. On a sheet of 400 by 300 the point
      // (0, 0) lands at (-200, -150). Every other transform is applied inside this one.
      top.t = Transform::Translation(-sheetW_ / 2, -sheetH_ / 2);
      Emit(sheetItems_, top);
      for (std::size_t i = 0; i < LayerNames().size() && i < static_cast<std::size_t>(kLayerCount); ++i) {
        d_.layers[i].name = LayerNames()[i];
      }
    } catch (const Fault& fault) {
      return FileResult::Fail(file_, fault.line, fault.field, fault.reason);
    }
    FileResult r;
    r.file = file_;
    r.note = Note();
    return r;
  }

 private:
  // Each org feature closes the features written since the one before it:
  // a composite curve its curves, a composite figure (sfig_org) and the
  // sheet everything else.  Features after the last of them belong to the
  // sheet, as in files that write the sheet first.
  void Structure() {
    // The indexes stored in items and the pointer in sheet_ refer to this list, which must stay
    // unchanged while the reader works.
    const auto& all = f_.Instances();
    std::vector<Item> open;
    // Start of the features written since the last composite curve. Those before it have had their
    // turn, so a later composite must not claim them.
    std::size_t sinceComposite = 0;
    for (std::uint32_t i = 0; i < all.size(); ++i) {
      const Instance& in = all[i];
      const F kind = KindOf(in);
      switch (kind) {
        case F::Unknown: ++unknown_[in.name]; break;
        case F::Sheet:
          if (sheet_ == nullptr) sheet_ = &in;
          else ++skipped_["2 枚目以降の用紙 (drawing_sheet_feature)"];
          // Features before a second sheet are added to the same sheet items, so their contents
          // are kept although that sheet's own size is ignored.
          sheetItems_.insert(sheetItems_.end(), open.begin(), open.end());
          open.clear();
          sinceComposite = 0;
          break;
        case F::SfigOrg: {
          const std::string name = Str(in, 0);
          Figure fig;
          fig.items = std::move(open);
          fig.flag = static_cast<int>(Int(in, 1));
          fig.line = in.line;
          // Placements find a figure by name alone, so a second one of the same name is refused
          // rather than replacing or dropping the first.
          if (!figures_.emplace(name, std::move(fig)).second)
            Throw(in, "複合図形「" + name + "」が二度定義されています", 0);
          // The list was moved from; clearing it gives it a known state before the next features
          // are collected.
          open.clear();
          sinceComposite = 0;
          break;
        }
        case F::Composite: {
          CompositeCurve cc;
          cc.instance = i;
          // Splits the open list: everything older stays, and of the newer items only curves join
          // the composite. With [text, line, arc] open and sinceComposite at 0, the line and arc
          // become members and the list ends as the text plus the new composite.
          std::vector<Item> rest(open.begin(), open.begin() + static_cast<long>(sinceComposite));
          for (std::size_t k = sinceComposite; k < open.size(); ++k) {
            const Item& it = open[k];
            if (!it.composite && IsCurve(KindOf(all[it.index]))) cc.members.push_back(it.index);
            else rest.push_back(it);
          }
          // The index is taken before the push below, so it is the place the new composite will
          // have. Hatches refer to the same order, counted from 1.
          rest.push_back({static_cast<std::uint32_t>(composites_.size()), true});
          composites_.push_back(std::move(cc));
          open = std::move(rest);
          sinceComposite = open.size();
          break;
        }
        // Table features define attributes and not shapes, so they belong to no group; Tables has
        // read them already.
        case F::Layer:
        case F::PreColour:
        case F::UserColour:
        case F::PreFont:
        case F::UserFont:
        case F::Width:
        case F::TextFont: break;
        default: open.push_back({i, false}); break;
      }
    }
    sheetItems_.insert(sheetItems_.end(), open.begin(), open.end());
    // A hatch gives the layer to the composite curves that bound it (their
    // curves may carry none); the pattern or fill itself is not drawn.
    for (const Instance& in : all) {
      if (KindOf(in) != F::Hatch) continue;
      ++skipped_["ハッチングの塗り・模様 (" + in.name + ")"];
      const long layer = LayerCode(in, 0);
      const int n = static_cast<int>(ArgCount(in));
      // The third argument from the end names the outer boundary and the last one lists the holes.
      // Counting from the end lets hatches with different argument counts share this code.
      std::vector<double> ids{static_cast<double>(Int(in, n - 3))};
      std::vector<double> holes;
      Nums(in, n - 1, holes);
      ids.insert(ids.end(), holes.begin(), holes.end());
      for (double id : ids) {
        // Ids arrive as doubles and count from 1, so fractions, NaN and values outside the list
        // are refused before the cast to an index.
        if (id < 1 || id > static_cast<double>(composites_.size()) || id != std::floor(id)) {
          Throw(in, "複合曲線 " + Number(id) + " は定義されていません (参照先がありません)", n - 3);
        }
        long& target = composites_[static_cast<std::size_t>(id) - 1].layerCode;
        // The first hatch that gives a layer wins where several share a boundary.
        if (target == 0) target = layer;
      }
    }
  }

  static std::string Number(double v) {
    std::string s;
    AppendNumber(s, v);
    return s;
  }

  void Sheet() {
    if (sheet_ == nullptr) {
      Warn("用紙 (drawing_sheet_feature) がないため A1 横の用紙とみなしました");
      d_.sheet.paper = 1;
      d_.sheet.orientation = 1;
      SheetSize(d_.sheet, sheetW_, sheetH_);
      return;
    }
    const Instance& in = *sheet_;
    const long type = Int(in, 1);
    const long orient = Int(in, 2);
    if (type >= 0 && type <= 4) {
      d_.sheet.paper = static_cast<int>(type);
      d_.sheet.orientation = orient == 0 ? 0 : 1;
      SheetSize(d_.sheet, sheetW_, sheetH_);
      return;
    }
    sheetW_ = Num(in, 3);
    sheetH_ = Num(in, 4);
    // Written as a negated test so that NaN is refused too. The fault names the width if that is
    // wrong, otherwise the height.
    if (!(sheetW_ > 0 && sheetH_ > 0 && sheetW_ <= kMaxSheetMm && sheetH_ <= kMaxSheetMm)) {
      Throw(in, "自由用紙の大きさが正しくありません", sheetW_ > 0 && sheetW_ <= kMaxSheetMm ? 4 : 3);
    }
    // The paper of that size, else the smallest that holds it.
    const double lo = std::min(sheetW_, sheetH_), hi = std::max(sheetW_, sheetH_);
    // Stays 0 when no paper is large enough. A match within half a millimetre on both sides ends
    // the search; otherwise the smallest area that holds the sheet wins. Long and short sides are
    // compared, so orientation plays no part here. The drawing is still centred on the size the
    // file gave.
    int best = 0;
    double bestArea = 1e300;
    for (int p = 0; p <= 12; ++p) {
      double l, s;
      PaperSize(p, l, s);
      if (std::fabs(l - hi) < 0.5 && std::fabs(s - lo) < 0.5) {
        best = p;
        break;
      }
      if (l >= hi && s >= lo && l * s < bestArea) best = p, bestArea = l * s;
    }
    d_.sheet.paper = best;
    d_.sheet.orientation = sheetW_ < sheetH_ ? 0 : 1;
  }

  // The drawing layer (0-255) and pen of a style in its context; false when
  // the entity has no layer to go on (then it is counted, not drawn).
  bool Place(const Style& own, const Context& ctx, Entity& e) {
    // Works on a copy, filling only what the feature leaves open from the composite curve around
    // it. What is still open after that becomes black, line type 0 and 0.13 mm.
    Style s = own;
    if (ctx.composite != nullptr) {
      if (!s.hasColour) s.hasColour = ctx.composite->hasColour, s.colour = ctx.composite->colour;
      if (s.lineType < 0) s.lineType = ctx.composite->lineType;
      if (s.width < 0) s.width = ctx.composite->width;
    }
    // The feature's own layer comes before that of its surroundings. Codes count from 1 and
    // drawing layers from 0, hence the subtraction further down.
    long layer = s.layer != 0 ? s.layer : ctx.layer;
    if (layer == 0) {
      ++skipped_["画層のない図形"];
      return false;
    }
    if (layer > kLayerCount) {
      ++entitiesLeftOut_;
      return false;
    }
    // Measure counts a dimension as one item although it can give four entities, so the true
    // number is checked again as each is placed.
    if (entityCount_ >= kMaxEntities) {
      throw Fault{
          0, "", "図形が多すぎます (複合図形を展開すると " + std::to_string(kMaxEntities) + " 個を超えます)"};
    }
    ++entityCount_;
    e.layer = static_cast<int>(layer - 1);
    e.pen = PenFor(s.hasColour ? s.colour : 0, s.lineType < 0 ? 0 : s.lineType, s.width < 0 ? 0.13 : s.width);
    return true;
  }

  // Equal styles share one pen. The width is compared exactly, so two widths that differ in the
  // last digit get a pen each.
  int PenFor(std::uint32_t colour, int lineType, double width) {
    const auto key = std::make_tuple(colour, lineType, width);
    const auto it = pens_.find(key);
    if (it != pens_.end()) return it->second;
    Pen p;
    p.label = "SXF";
    p.lineType = lineType;
    p.widthMm = width;
    p.colourA = p.colourB = colour;
    d_.pens.push_back(std::move(p));
    return pens_[key] = static_cast<int>(d_.pens.size()) - 1;
  }

  // ---- entities -------------------------------------------------------------

  void AddPoints(Entity& e, const Context& ctx, const std::vector<double>& xs,
                 const std::vector<double>& ys) {
    // Counted before the entity's own arrays are sized, so a file over the limit is stopped before
    // that memory is taken.
    points_ += xs.size();
    if (points_ > kMaxPoints) {
      throw Fault{0, "",
                  "点が多すぎます (複合図形を展開すると " + std::to_string(kMaxPoints) + " 点を超えます)"};
    }
    e.type = EntityType::Polyline;
    e.x.resize(xs.size());
    e.y.resize(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) ctx.t.Apply(xs[i], ys[i], e.x[i], e.y[i]);
  }

  void Polyline(const Style& s, const Context& ctx, const std::vector<double>& xs,
                const std::vector<double>& ys) {
    Entity e;
    // Place comes first, so a shape without a usable layer adds neither points nor an entity.
    if (!Place(s, ctx, e)) return;
    AddPoints(e, ctx, xs, ys);
    d_.entities.push_back(std::move(e));
  }

  // The tolerance is wanted in sheet millimetres, but flattening runs before the placement. At a
  // scale of 0.01 a deviation of 1 in the figure's units becomes 0.01 mm on the sheet.
  double Tol(const Context& ctx) const { return kChordTolMm / std::max(ctx.t.Scale(), 1e-12); }

  // An arc counter-clockwise from a0 to a1 (radians); it stays an arc where
  // the placement keeps circles round.
  void Arc(const Style& s, const Context& ctx, double cx, double cy, double r, double a0, double a1) {
    const int similar = ctx.t.Similarity();
    if (similar == 0) {
      double sweep = a1 - a0;
      // Brings the end after the start, since the ellipse needs a growing parameter. From 90 to 0
      // degrees the sweep of -90 becomes 270; equal angles give a full turn.
      if (sweep <= 0) sweep += kTwoPi * std::ceil(-sweep / kTwoPi + 1e-15);
      if (sweep == 0) sweep = kTwoPi;
      Ellipse(s, ctx, cx, cy, r, r, 0.0, a0, a0 + sweep);
      return;
    }
    Entity e;
    if (!Place(s, ctx, e)) return;
    e.type = EntityType::Arc;
    ctx.t.Apply(cx, cy, e.cx, e.cy);
    // Scale equals the stretch in every direction here, because uneven placements have left
    // through the branch above.
    e.radius = r * ctx.t.Scale();
    const double phi = ctx.t.Rotation();
    if (similar > 0) {
      e.start = a0 + phi;
      e.end = a1 + phi;
    } else {  // mirrored: the arc runs the other way round
      // A mirrored point at angle t lands at phi - t, so the ends trade places to keep the arc
      // counter-clockwise. With phi = 0, an arc from 0 to 90 degrees becomes -90 to 0.
      e.start = phi - a1;
      e.end = phi - a0;
    }
    ++points_;
    d_.entities.push_back(std::move(e));
  }

  void Ellipse(const Style& s, const Context& ctx, double cx, double cy, double rx, double ry, double rot,
               double t0, double t1) {
    // Equal radii go to Arc under a round placement, and Arc sends circles here only under an
    // uneven one, so the two cannot call each other forever. On a circle the turn of the axes
    // simply adds to both angles.
    if (rx == ry && ctx.t.Similarity() != 0) {
      Arc(s, ctx, cx, cy, rx, t0 + rot, t1 + rot);
      return;
    }
    std::vector<double> xs, ys;
    sxf::FlattenEllipse(cx, cy, rx, ry, rot, t0, t1, Tol(ctx), xs, ys);
    Polyline(s, ctx, xs, ys);
  }

  // Text at argument `at`: font, string, x, y, height, width, spacing,
  // angle, slant, base point (1-9 from the lower left).
  void TextAt(const Instance& in, const Style& s, const Context& ctx, int at) {
    CheckTextFont(in, at);
    Entity e;
    if (!Place(s, ctx, e)) return;
    e.type = EntityType::Text;
    e.text = Str(in, at + 1);
    const double x = Num(in, at + 2), y = Num(in, at + 3);
    double height = Num(in, at + 4), width = Num(in, at + 5);
    double angle = Num(in, at + 7) * kDegToRad;
    long base = Int(in, at + 9);
    if (base < 1 || base > 9) base = 1;
    // The width is the whole string's: half a character per CP932 byte.
    const double chars = static_cast<double>(std::max<std::size_t>(1, Cp932Length(e.text))) / 2;
    // A string of 8 bytes counts as 4 characters, so a total width of 20 gives 5 each. An empty
    // string counts as one byte to avoid dividing by zero; a width of zero or less falls back to
    // the height.
    width = width > 0 ? width / chars : height;
    ctx.t.Apply(x, y, e.tx, e.ty);
    const int similar = ctx.t.Similarity();
    if (similar == 0) {
      // Under uneven scales the text direction and the direction across it stretch differently.
      // Each is sent through the matrix: the first gives the width factor and the new angle, the
      // second the height factor. Any slant this would cause is not kept.
      const double ux = ctx.t.a * std::cos(angle) + ctx.t.c * std::sin(angle);
      const double uy = ctx.t.b * std::cos(angle) + ctx.t.d * std::sin(angle);
      width *= std::hypot(ux, uy);
      height *= std::hypot(-ctx.t.a * std::sin(angle) + ctx.t.c * std::cos(angle),
                           -ctx.t.b * std::sin(angle) + ctx.t.d * std::cos(angle));
      angle = std::atan2(uy, ux);
    } else {
      const double k = ctx.t.Scale();
      width *= k;
      height *= k;
      angle = similar > 0 ? angle + ctx.t.Rotation() : ctx.t.Rotation() - angle;
    }
    e.width = width;
    e.height = height;
    e.angle = angle;
    static const unsigned kColumn[3] = {0, 6, 2};  // left, centre, right
    static const unsigned kRow[3] = {8, 24, 0};    // bottom, middle (as baseline), top
    // Base points run left to right, then upwards: the remainder picks the column and the quotient
    // the row. Base 5 gives column 1 and row 1, so 6 | 24 = 30.
    e.align = kColumn[(base - 1) % 3] | kRow[(base - 1) / 3];
    ++points_;
    d_.entities.push_back(std::move(e));
  }

  void Line(const Style& s, const Context& ctx, double x0, double y0, double x1, double y1) {
    Polyline(s, ctx, {x0, x1}, {y0, y1});
  }

  void PointList(const Instance& in, int countArg, std::vector<double>& xs, std::vector<double>& ys) const {
    const long n = Int(in, countArg);
    Nums(in, countArg + 1, xs);
    Nums(in, countArg + 2, ys);
    // The count must agree with both lists, so callers can pair xs and ys by index and rely on at
    // least one point.
    if (n < 1 || static_cast<std::size_t>(n) != xs.size() || xs.size() != ys.size()) {
      Throw(in,
            "点の数 " + std::to_string(n) + " と座標の数 (x " + std::to_string(xs.size()) + ", y " +
                std::to_string(ys.size()) + ") が一致しません",
            countArg);
    }
  }

  // An extension line of a dimension: flag, base point, start, end.
  void Extension(const Instance& in, const Style& s, const Context& ctx, int at) {
    // The block takes seven arguments, which is why a second extension line starts seven after the
    // first. The base point at `at` + 1 and `at` + 2 is not drawn.
    if (Int(in, at) != 1) return;
    Line(s, ctx, Num(in, at + 3), Num(in, at + 4), Num(in, at + 5), Num(in, at + 6));
  }
  void DimensionText(const Instance& in, const Style& s, const Context& ctx, int flagAt) {
    if (Int(in, flagAt) != 1) return;
    // The flag and the ten arguments of the text make 11. They are checked only when the flag is
    // on, so a dimension without text may be shorter.
    if (ArgCount(in) < static_cast<std::uint32_t>(flagAt + 11))
      Throw(in, "寸法値の文字の引数が足りません", flagAt);
    TextAt(in, s, ctx, flagAt + 1);
  }

  void Feature(const Instance& in, const Context& ctx) {
    const F kind = KindOf(in);
    std::vector<double> xs, ys;
    switch (kind) {
      case F::Line: {
        Line(StyleOf(in, 0, 1, 2, 3), ctx, Num(in, 4), Num(in, 5), Num(in, 6), Num(in, 7));
        break;
      }
      case F::Polyline: {
        PointList(in, 4, xs, ys);
        Polyline(StyleOf(in, 0, 1, 2, 3), ctx, xs, ys);
        break;
      }
      case F::Marker: {
        const double x = Num(in, 2), y = Num(in, 3);
        // A marker is kept as a polyline of a single point.
        Polyline(StyleOf(in, 0, 1, -1, -1), ctx, {x}, {y});
        break;
      }
      case F::Circle:
        Arc(StyleOf(in, 0, 1, 2, 3), ctx, Num(in, 4), Num(in, 5), Radius(in, 6), 0.0, kTwoPi);
        break;
      case F::Arc: {
        const double a = Num(in, 8) * kDegToRad, b = Num(in, 9) * kDegToRad;
        const bool ccw = Int(in, 7) != 0;
        // The drawing's arcs run counter-clockwise, so a clockwise one is stored with its ends
        // exchanged.
        Arc(StyleOf(in, 0, 1, 2, 3), ctx, Num(in, 4), Num(in, 5), Radius(in, 6), ccw ? a : b, ccw ? b : a);
        break;
      }
      case F::Ellipse:
        Ellipse(StyleOf(in, 0, 1, 2, 3), ctx, Num(in, 4), Num(in, 5), Radius(in, 6), Radius(in, 7),
                Num(in, 8) * kDegToRad, 0.0, kTwoPi);
        break;
      case F::EllipseArc: {
        const double a = Num(in, 10) * kDegToRad, b = Num(in, 11) * kDegToRad;
        const bool ccw = Int(in, 8) != 0;
        double t0 = ccw ? a : b, t1 = ccw ? b : a;
        // From 350 to 10 degrees the end becomes 370, so the arc crosses zero the short way. Equal
        // ends give a whole ellipse.
        if (t1 <= t0) t1 += kTwoPi * std::ceil((t0 - t1) / kTwoPi + 1e-15);
        Ellipse(StyleOf(in, 0, 1, 2, 3), ctx, Num(in, 4), Num(in, 5), Radius(in, 6), Radius(in, 7),
                Num(in, 9) * kDegToRad, t0, t1);
        break;
      }
      case F::Text: TextAt(in, StyleOf(in, 0, 1, -1, -1), ctx, 2); break;
      case F::Spline: {
        std::vector<double> px, py;
        PointList(in, 5, px, py);
        sxf::FlattenBezier(px, py, Tol(ctx), xs, ys);
        Polyline(StyleOf(in, 0, 1, 2, 3), ctx, xs, ys);
        break;
      }
      case F::Clothoid: {
        const double a = Num(in, 6), l0 = Num(in, 9), l1 = Num(in, 10);
        if (!(a > 1e-6 && a < 1e9) || std::fabs(l0) > 1e9 || std::fabs(l1) > 1e9)
          Throw(in, "クロソイドのパラメータが正しくありません", 6);
        sxf::FlattenClothoid(a, l0, l1, Int(in, 7) != 0, Tol(ctx), xs, ys);
        Context local = ctx;
        // The clothoid is built from the origin along +x; this turns and moves it into place
        // before the surrounding transform. Its scale is 1, so the tolerance taken from ctx still
        // holds.
        local.t = ctx.t.Then(Transform::Placement(Num(in, 4), Num(in, 5), Num(in, 8) * kDegToRad, 1, 1));
        Polyline(StyleOf(in, 0, 1, 2, 3), local, xs, ys);
        break;
      }
      case F::Locate: Locate(in, ctx); break;
      case F::LinearDim: {
        const Style s = StyleOf(in, 0, 1, 2, 3);
        // The dimension line is drawn first, then the two extension lines and the text, each only
        // if its flag is set. All share the dimension's style.
        Line(s, ctx, Num(in, 4), Num(in, 5), Num(in, 6), Num(in, 7));
        Extension(in, s, ctx, 8);
        Extension(in, s, ctx, 15);
        DimensionText(in, s, ctx, 32);
        break;
      }
      case F::AngularDim: {
        const Style s = StyleOf(in, 0, 1, 2, 3);
        Arc(s, ctx, Num(in, 4), Num(in, 5), Radius(in, 6), Num(in, 7) * kDegToRad, Num(in, 8) * kDegToRad);
        Extension(in, s, ctx, 9);
        Extension(in, s, ctx, 16);
        DimensionText(in, s, ctx, 33);
        break;
      }
      case F::RadiusDim:
      case F::DiameterDim: {
        const Style s = StyleOf(in, 0, 1, 2, 3);
        Line(s, ctx, Num(in, 4), Num(in, 5), Num(in, 6), Num(in, 7));
        DimensionText(in, s, ctx, kind == F::RadiusDim ? 13 : 18);
        break;
      }
      case F::Label:
      case F::Balloon: {
        const Style s = StyleOf(in, 0, 1, 2, 3);
        PointList(in, 4, xs, ys);
        Polyline(s, ctx, xs, ys);
        if (kind == F::Balloon) Arc(s, ctx, Num(in, 7), Num(in, 8), Radius(in, 9), 0.0, kTwoPi);
        DimensionText(in, s, ctx, kind == F::Label ? 9 : 12);
        break;
      }
      case F::Symbol: ++skipped_["既定義シンボル (externally_defined_symbol_feature)"]; break;
      default: break;  // hatches: their outlines are composite curves
    }
  }

  double Radius(const Instance& in, int k) const {
    const double r = Num(in, k);
    if (r < 0) Throw(in, "半径が負です", k);
    return r;
  }

  // The figure a placement names; refused when it names none, when it
  // places a figure inside itself or when figures nest too deep.
  Figure& FigureOf(const Instance& in) {
    const std::string name = Str(in, 1);
    const auto it = figures_.find(name);
    if (it == figures_.end())
      Throw(in, "複合図形「" + name + "」は定義されていません (参照先がありません)", 1);
    // placing_ holds the names of the figures now being unfolded, outermost first. Placing the
    // same figure twice side by side is allowed; only a name still on this path is a circle.
    if (std::find(placing_.begin(), placing_.end(), name) != placing_.end()) {
      std::string path;
      for (const std::string& p : placing_) path += p + " → ";
      Throw(in, "複合図形の配置が循環しています (" + path + name + ")", 1);
    }
    if (placing_.size() >= static_cast<std::size_t>(kMaxNesting)) {
      Throw(in, "複合図形の入れ子が深すぎます (" + std::to_string(kMaxNesting) + " 段まで)", 1);
    }
    return it->second;
  }

  // About how many entities the items unfold into.
  double Measure(const std::vector<Item>& items) {
    // A double, since nested placements multiply: ten placements on each of 16 levels already make
    // 1e16. The early return below stops the sum long after the limit is passed.
    double n = 0;
    for (const Item& it : items) {
      if (it.composite) {
        n += static_cast<double>(composites_[it.index].members.size());
        continue;
      }
      const Instance& in = f_.Instances()[it.index];
      if (KindOf(in) != F::Locate) {
        n += 1;
        continue;
      }
      Figure& fig = FigureOf(in);
      // Each figure is walked once and its total reused, so figures that place each other many
      // times do not cost time in proportion to what they unfold into. FigureOf runs again for
      // each placement in Locate, where the nesting limit is checked along the path actually
      // taken.
      if (fig.measured < 0) {
        placing_.push_back(Str(in, 1));
        fig.measured = Measure(fig.items);
        placing_.pop_back();
      }
      n += fig.measured;
      if (n > 1e18) return n;
    }
    return n;
  }

  void Locate(const Instance& in, const Context& ctx) {
    const Figure& fig = FigureOf(in);
    const double sx = Num(in, 5), sy = Num(in, 6);
    // Negative factors are allowed and mirror the figure. Near zero it would collapse, and the
    // negated test refuses NaN as well.
    if (!(std::fabs(sx) > 1e-12 && std::fabs(sy) > 1e-12 && std::fabs(sx) < 1e12 && std::fabs(sy) < 1e12)) {
      Throw(in, "配置の倍率が正しくありません", std::fabs(sx) > 1e-12 && std::fabs(sx) < 1e12 ? 6 : 5);
    }
    Transform place = Transform::Placement(Num(in, 2), Num(in, 3), Num(in, 4) * kDegToRad, sx, sy);
    if (fig.flag == 2) {
      // Surveying coordinates: x points north (up), y east (right).
      Transform swap;
      swap.a = 0, swap.b = 1, swap.c = 1, swap.d = 0;
      // The swap acts on the figure's points before scale, turn and move: (10, 3) becomes (3, 10).
      // It mirrors, so with equal factors Similarity gives -1.
      place = place.Then(swap);
    }
    Context inner = ctx;
    inner.t = ctx.t.Then(place);
    const long layer = LayerCode(in, 0);
    // The innermost placement that gives a layer decides; one without keeps the layer of its
    // surroundings.
    if (layer != 0) inner.layer = layer;
    // Paired with the pop below, so the name is on the path just while its contents are drawn. A
    // thrown Fault skips the pop, but it also ends the whole read.
    placing_.push_back(Str(in, 1));
    Emit(fig.items, inner);
    placing_.pop_back();
  }

  void Composite(const CompositeCurve& cc, const Context& ctx) {
    const Instance& in = f_.Instances()[cc.instance];
    // Shown or not (1 shown): an outline kept only for a hatch is not drawn.
    if (Int(in, 3) != 1) {
      ++skipped_["表示しない複合曲線 (ハッチングの境界)"];
      return;
    }
    const Style s = StyleOf(in, -1, 0, 1, 2);
    Context inner = ctx;
    inner.composite = &s;
    // The hatch's layer is a last resort: a layer on the curve itself or on the placement comes
    // first.
    if (cc.layerCode != 0 && inner.layer == 0) inner.layer = cc.layerCode;
    for (std::uint32_t m : cc.members) Feature(f_.Instances()[m], inner);
  }

  void Emit(const std::vector<Item>& items, const Context& ctx) {
    for (const Item& it : items) {
      if (it.composite) Composite(composites_[it.index], ctx);
      else Feature(f_.Instances()[it.index], ctx);
    }
  }

  // ---- the result -----------------------------------------------------------

  std::string Note() const {
    std::string note;
    auto line = [&note](const std::string& s) {
      if (!note.empty()) note += "\n";
      note += s;
    };
    if (LayerNames().size() > static_cast<std::size_t>(kLayerCount)) {
      line(std::to_string(LayerNames().size() - kLayerCount) + " 個の画層 (図形 " +
           std::to_string(entitiesLeftOut_) + " 個) は 256 を超えるため一覧にありません");
    }
    if (!unknown_.empty()) {
      // A file of another kind names hundreds: the first twelve tell what it is.
      constexpr std::size_t kNamed = 12;
      std::string s = "読み込めないフィーチャ: ";
      std::size_t named = 0;
      // Maps are walked in name order, so the same file gives the same note each time.
      for (const auto& [name, n] : unknown_) {
        if (named == kNamed) break;
        s += (named++ ? ", " : "") + name + " " + std::to_string(n) + " 個";
      }
      if (unknown_.size() > kNamed) s += " ほか " + std::to_string(unknown_.size() - kNamed) + " 種類";
      line(s);
    }
    if (!skipped_.empty()) {
      std::string s = "図形にならなかったもの: ";
      bool first = true;
      for (const auto& [what, n] : skipped_) {
        s += (first ? "" : ", ") + what + " " + std::to_string(n) + " 個";
        first = false;
      }
      line(s);
    }
    for (const std::string& w : Warnings()) line(w);
    return note;
  }

  const std::string& file_;
  Drawing& d_;
  // Structure.
  const Instance* sheet_ = nullptr;
  double sheetW_ = 0, sheetH_ = 0;
  std::vector<Item> sheetItems_;
  // Filled by Structure and not added to afterwards, so the references from FigureOf stay valid
  // while figures recurse.
  std::map<std::string, Figure> figures_;
  std::vector<CompositeCurve> composites_;
  std::vector<std::string> placing_;
  // Output.
  std::map<std::tuple<std::uint32_t, int, double>, int> pens_;
  std::size_t entityCount_ = 0, points_ = 0;
  long entitiesLeftOut_ = 0;
  std::map<std::string, long> unknown_;
  std::map<std::string, long> skipped_;
};

}  // namespace

FileResult ReadSxf(std::string_view bytes, const std::string& fileName, Drawing& out) {
  step::File file;
  step::Error error;
  if (!file.Parse(bytes, error)) return FileResult::Fail(fileName, error.line, "", error.reason);
  // Built apart from `out` and moved over only on success, so a caller's drawing is left as it was
  // when parsing or reading fails.
  Drawing d;
  FileResult r = SxfReader(file, fileName, d).Read();
  if (r.ok) out = std::move(d);
  return r;
}

}  // namespace qv::cad
