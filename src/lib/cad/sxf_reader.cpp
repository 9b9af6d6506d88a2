// SXF reader: the features of a .p21 or .sfc file as the drawing's layers,
// pens and entities in sheet millimetres from the sheet centre.  See
// docs/cad-sxf.md for what each feature becomes and what is left out.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "lib/base/cp932.h"
#include "lib/cad/cad_file.h"
#include "lib/cad/step_file.h"
#include "lib/cad/sxf_common.h"
#include "lib/cad/sxf_geometry.h"
#include "lib/cad/text_fields.h"

namespace qv::cad {
namespace {

using step::Instance;
using step::Kind;
using step::Value;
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

enum class F {
  Unknown,
  Sheet,
  Layer,
  PreColour,
  UserColour,
  PreFont,
  UserFont,
  Width,
  TextFont,
  Marker,
  Line,
  Polyline,
  Circle,
  Arc,
  Ellipse,
  EllipseArc,
  Text,
  Spline,
  Clothoid,
  SfigOrg,
  Locate,
  Symbol,
  LinearDim,
  AngularDim,
  RadiusDim,
  DiameterDim,
  Label,
  Balloon,
  Hatch,
  Composite,
};

struct FeatureDef {
  const char* name;
  F kind;
  std::uint32_t minArgs;
};

constexpr FeatureDef kFeatures[] = {
    {"drawing_sheet_feature", F::Sheet, 5},
    {"sheet_feature", F::Sheet, 5},  // the name files of earlier versions of this program use
    {"layer_feature", F::Layer, 1},
    {"pre_defined_colour_feature", F::PreColour, 1},
    {"user_defined_colour_feature", F::UserColour, 3},
    {"pre_defined_font_feature", F::PreFont, 1},
    {"user_defined_font_feature", F::UserFont, 2},
    {"width_feature", F::Width, 1},
    {"text_font_feature", F::TextFont, 1},
    {"point_marker_feature", F::Marker, 4},
    {"line_feature", F::Line, 8},
    {"polyline_feature", F::Polyline, 7},
    {"circle_feature", F::Circle, 7},
    {"arc_feature", F::Arc, 10},
    {"ellipse_feature", F::Ellipse, 9},
    {"ellipse_arc_feature", F::EllipseArc, 12},
    {"text_string_feature", F::Text, 12},
    {"spline_feature", F::Spline, 8},
    {"clothoid_feature", F::Clothoid, 11},
    {"sfig_org_feature", F::SfigOrg, 2},
    {"sfig_locate_feature", F::Locate, 7},
    {"externally_defined_symbol_feature", F::Symbol, 1},
    {"linear_dim_feature", F::LinearDim, 33},
    {"curve_dim_feature", F::AngularDim, 34},
    {"angular_dim_feature", F::AngularDim, 34},
    {"radius_dim_feature", F::RadiusDim, 14},
    {"diameter_dim_feature", F::DiameterDim, 19},
    {"label_feature", F::Label, 10},
    {"balloon_feature", F::Balloon, 13},
    {"externally_defined_hatch_feature", F::Hatch, 4},
    {"fill_area_style_colour_feature", F::Hatch, 4},
    {"fill_area_style_hatching_feature", F::Hatch, 4},
    {"fill_area_style_tiles_feature", F::Hatch, 4},
    {"composite_curve_org_feature", F::Composite, 4},
};

const FeatureDef* DefOf(const std::string& name) {
  for (const FeatureDef& f : kFeatures) {
    if (name == f.name) return &f;
  }
  return nullptr;
}

bool IsCurve(F k) {
  return k == F::Line || k == F::Polyline || k == F::Circle || k == F::Arc || k == F::Ellipse ||
         k == F::EllipseArc || k == F::Spline || k == F::Clothoid;
}

// A fault in what the features say: thrown from deep inside the unfolding
// of composite figures and turned into the result at the top.
struct Fault {
  long line;
  std::string field;
  std::string reason;
};

// An item of a group: an instance, or (with the flag) a composite curve.
struct Item {
  std::uint32_t index;
  bool composite;
};

struct Figure {
  std::vector<Item> items;
  int flag = 3;
  long line = 0;
  double measured = -1;  // entities it unfolds into, once measured
};

struct CompositeCurve {
  std::uint32_t instance = 0;
  std::vector<std::uint32_t> members;
  long layerCode = 0;  // from the hatch that bounds with it
};

// Attributes as a feature gives them; codes of 0 take the context's.
struct Style {
  long layer = 0;
  bool hasColour = false;
  std::uint32_t colour = 0;
  int lineType = -1;
  double width = -1;
};

// What surrounds a feature while composite figures are unfolded.
struct Context {
  Transform t;
  long layer = 0;  // the layer code of the placement, 0 none
  const Style* composite = nullptr;
};

class SxfReader {
 public:
  SxfReader(const step::File& f, const std::string& file, Drawing& d) : f_(f), file_(file), d_(d) {}

  FileResult Read() {
    try {
      CheckHeader();
      Tables();
      Structure();
      Sheet();
      // Measured first: a file that unfolds into too much, or places its
      // figures in a circle, is refused before anything is built.
      if (Measure(sheetItems_) > static_cast<double>(kMaxEntities)) {
        throw Fault{
            0, "",
            "図形が多すぎます (複合図形を展開すると " + std::to_string(kMaxEntities) + " 個を超えます)"};
      }
      Context top;
      top.t = Transform::Translation(-sheetW_ / 2, -sheetH_ / 2);
      Emit(sheetItems_, top);
      for (std::size_t i = 0; i < layerNames_.size() && i < static_cast<std::size_t>(kLayerCount); ++i) {
        d_.layers[i].name = layerNames_[i];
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
  [[noreturn]] void Throw(const Instance& in, std::string reason, int arg = -1) const {
    std::string field = "#" + std::to_string(in.id) + " " + in.name;
    if (arg >= 0) field += " 引数 " + std::to_string(arg + 1);
    throw Fault{in.line, field, std::move(reason)};
  }

  // ---- arguments ------------------------------------------------------------

  const Value& Arg(const Instance& in, int k) const {
    const Value& list = f_.At(in.args);
    if (static_cast<std::uint32_t>(k) >= f_.Count(list)) Throw(in, "引数が足りません", k);
    return f_.Item(list, static_cast<std::uint32_t>(k));
  }
  std::uint32_t ArgCount(const Instance& in) const { return f_.Count(f_.At(in.args)); }

  // A number, written as a number or (feature comments) as a quoted one.
  bool NumberOf(const Value& v, double& out) const {
    if (v.kind == Kind::Integer || v.kind == Kind::Real) {
      out = v.number;
      return true;
    }
    if (v.kind == Kind::String || v.kind == Kind::SfcString) return ParseDouble(f_.Raw(v), out);
    if (v.kind == Kind::List && f_.Count(v) == 1) return NumberOf(f_.Item(v, 0), out);  // a typed number
    return false;
  }
  double Num(const Instance& in, int k) const {
    double v = 0;
    if (!NumberOf(Arg(in, k), v)) Throw(in, "数値ではありません", k);
    return v;
  }
  long Int(const Instance& in, int k) const {
    const double v = Num(in, k);
    if (v != std::floor(v) || std::fabs(v) > 2e9) Throw(in, "整数ではありません", k);
    return static_cast<long>(v);
  }
  std::string Str(const Instance& in, int k) const {
    const Value& v = Arg(in, k);
    if (v.kind == Kind::Null) return {};
    if (v.kind != Kind::String && v.kind != Kind::SfcString) Throw(in, "文字列ではありません", k);
    return f_.Text(v);
  }
  // A list of numbers: a list, or (feature comments) a quoted "(1,2,3)".
  void Nums(const Instance& in, int k, std::vector<double>& out) const {
    out.clear();
    const Value& v = Arg(in, k);
    if (v.kind == Kind::List) {
      out.reserve(f_.Count(v));
      for (std::uint32_t i = 0; i < f_.Count(v); ++i) {
        double x = 0;
        if (!NumberOf(f_.Item(v, i), x)) Throw(in, "数値の並びに数値でない項目があります", k);
        out.push_back(x);
      }
      return;
    }
    std::string_view s =
        v.kind == Kind::String || v.kind == Kind::SfcString ? Trim(f_.Raw(v)) : std::string_view();
    if (s.size() < 2 || s.front() != '(' || s.back() != ')')
      Throw(in, "数値の並び ( ... ) ではありません", k);
    s = Trim(s.substr(1, s.size() - 2));
    while (!s.empty()) {
      const auto comma = s.find(',');
      double x = 0;
      if (!ParseDouble(s.substr(0, comma), x)) Throw(in, "数値の並びに数値でない項目があります", k);
      out.push_back(x);
      if (comma == std::string_view::npos) break;
      s = s.substr(comma + 1);
    }
  }
  // The instance a reference argument names.
  const Instance* RefOf(const Instance& in, int k) const {
    const Value& v = Arg(in, k);
    if (v.kind != Kind::Ref) return nullptr;
    return &f_.Instances()[static_cast<std::size_t>(f_.Find(v.span.first))];
  }
  F KindOf(const Instance& in) const {
    const FeatureDef* def = DefOf(in.name);
    return def ? def->kind : F::Unknown;
  }

  // ---- header and tables ----------------------------------------------------

  void CheckHeader() {
    for (const std::string& d : f_.Descriptions()) {
      std::string lower = d;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (lower.find("ap202_mode") != std::string::npos) {
        throw Fault{0, "FILE_DESCRIPTION",
                    "AP202 の実体で書かれた SXF (AP202 モード) には対応していません。"
                    "フィーチャ形式 (.sfc など) で保存し直したファイルを開いてください"};
      }
    }
    bool draughting = false;
    for (const std::string& s : f_.Schemas()) {
      std::string upper = s;
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      draughting = draughting || upper.find("ASSOCIATIVE_DRAUGHTING") != std::string::npos;
    }
    if (!draughting) {
      throw Fault{0, "FILE_SCHEMA",
                  f_.Schemas().empty() ? "ヘッダーにスキーマ (FILE_SCHEMA) がありません"
                                       : "スキーマ「" + f_.Schemas()[0] +
                                             "」は SXF のスキーマ (ASSOCIATIVE_DRAUGHTING) ではありません"};
    }
  }

  void Tables() {
    const auto& all = f_.Instances();
    for (std::uint32_t i = 0; i < all.size(); ++i) {
      const Instance& in = all[i];
      const FeatureDef* def = DefOf(in.name);
      if (def == nullptr) continue;
      if (ArgCount(in) < def->minArgs) {
        Throw(in, "引数が " + std::to_string(ArgCount(in)) + " 個しかありません (" +
                      std::to_string(def->minArgs) + " 個必要です)");
      }
      switch (def->kind) {
        case F::Layer:
          ordinal_[i] = static_cast<long>(layerNames_.size());
          layerNames_.push_back(Str(in, 0));
          break;
        case F::PreColour: {
          const std::string name = Str(in, 0);
          const sxf::PredefinedColour* p = sxf::PredefinedColourNamed(name);
          if (p == nullptr) Warn("既定義色「" + name + "」は SXF にないため黒にしました");
          colourOf_[i] = p ? p->colourRef : 0;
          break;
        }
        case F::UserColour: {
          long rgb[3];
          for (int k = 0; k < 3; ++k) {
            rgb[k] = Int(in, k);
            if (rgb[k] < 0 || rgb[k] > 255) Throw(in, "色の値は 0 から 255 です", k);
          }
          colourOf_[i] =
              ColourRef(static_cast<int>(rgb[0]), static_cast<int>(rgb[1]), static_cast<int>(rgb[2]));
          userColours_.push_back(colourOf_[i]);
          break;
        }
        case F::PreFont: {
          const std::string name = Str(in, 0);
          int t = sxf::LineTypeOfFont(name);
          if (t < 0) Warn("既定義線種「" + name + "」は SXF にないため実線にしました");
          fontOf_[i] = std::max(t, 0);
          break;
        }
        case F::UserFont: {
          // Dash and gap lengths in pairs: one pair is a dashed line, two a
          // dash-dot, three or more a dash-dot-dot.
          const long segments = Int(in, 1);
          fontOf_[i] = segments <= 1 ? 0 : segments == 2 ? 1 : segments <= 4 ? 3 : 4;
          userFonts_.push_back(fontOf_[i]);
          break;
        }
        case F::Width: {
          const double w = Num(in, 0);
          if (!(w >= 0) || w > 100) Throw(in, "線幅が正しくありません", 0);
          widthOf_[i] = w;
          if (sxf::PredefinedWidthCode(w) == 0) userWidths_.push_back(w);
          break;
        }
        case F::TextFont: ++textFonts_; break;
        default: break;
      }
    }
  }

  // Each org feature closes the features written since the one before it:
  // a composite curve its curves, a composite figure (sfig_org) and the
  // sheet everything else.  Features after the last of them belong to the
  // sheet, as in files that write the sheet first.
  void Structure() {
    const auto& all = f_.Instances();
    std::vector<Item> open;
    std::size_t sinceComposite = 0;
    for (std::uint32_t i = 0; i < all.size(); ++i) {
      const Instance& in = all[i];
      const F kind = KindOf(in);
      switch (kind) {
        case F::Unknown: ++unknown_[in.name]; break;
        case F::Sheet:
          if (sheet_ == nullptr) sheet_ = &in;
          else ++skipped_["2 枚目以降の用紙 (drawing_sheet_feature)"];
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
          if (!figures_.emplace(name, std::move(fig)).second)
            Throw(in, "複合図形「" + name + "」が二度定義されています", 0);
          open.clear();
          sinceComposite = 0;
          break;
        }
        case F::Composite: {
          CompositeCurve cc;
          cc.instance = i;
          std::vector<Item> rest(open.begin(), open.begin() + static_cast<long>(sinceComposite));
          for (std::size_t k = sinceComposite; k < open.size(); ++k) {
            const Item& it = open[k];
            if (!it.composite && IsCurve(KindOf(all[it.index]))) cc.members.push_back(it.index);
            else rest.push_back(it);
          }
          rest.push_back({static_cast<std::uint32_t>(composites_.size()), true});
          composites_.push_back(std::move(cc));
          open = std::move(rest);
          sinceComposite = open.size();
          break;
        }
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
      std::vector<double> ids{static_cast<double>(Int(in, n - 3))};
      std::vector<double> holes;
      Nums(in, n - 1, holes);
      ids.insert(ids.end(), holes.begin(), holes.end());
      for (double id : ids) {
        if (id < 1 || id > static_cast<double>(composites_.size()) || id != std::floor(id)) {
          Throw(in, "複合曲線 " + Number(id) + " は定義されていません (参照先がありません)", n - 3);
        }
        long& target = composites_[static_cast<std::size_t>(id) - 1].layerCode;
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
    if (!(sheetW_ > 0 && sheetH_ > 0 && sheetW_ <= kMaxSheetMm && sheetH_ <= kMaxSheetMm)) {
      Throw(in, "自由用紙の大きさが正しくありません", sheetW_ > 0 && sheetW_ <= kMaxSheetMm ? 4 : 3);
    }
    // The paper of that size, else the smallest that holds it.
    const double lo = std::min(sheetW_, sheetH_), hi = std::max(sheetW_, sheetH_);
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

  // ---- attributes -----------------------------------------------------------

  Style StyleOf(const Instance& in, int layerArg, int colourArg, int fontArg, int widthArg) const {
    Style s;
    if (layerArg >= 0) s.layer = LayerCode(in, layerArg);
    if (colourArg >= 0) s.hasColour = Colour(in, colourArg, s.colour);
    if (fontArg >= 0) s.lineType = Font(in, fontArg);
    if (widthArg >= 0) s.width = WidthOf(in, widthArg);
    return s;
  }

  // The layer as a code from 1 (0 none), by number or by reference.
  long LayerCode(const Instance& in, int k) const {
    if (const Instance* r = RefOf(in, k)) {
      if (KindOf(*r) != F::Layer)
        Throw(in, "#" + std::to_string(r->id) + " は画層 (layer_feature) ではありません", k);
      return ordinal_.at(static_cast<std::uint32_t>(r - f_.Instances().data())) + 1;
    }
    if (Arg(in, k).kind == Kind::Null) return 0;
    const long code = Int(in, k);
    if (code < 0 || code > static_cast<long>(layerNames_.size()))
      Throw(in, "画層 " + std::to_string(code) + " は定義されていません", k);
    return code;
  }
  bool Colour(const Instance& in, int k, std::uint32_t& rgb) const {
    if (const Instance* r = RefOf(in, k)) {
      const auto it = colourOf_.find(static_cast<std::uint32_t>(r - f_.Instances().data()));
      if (it == colourOf_.end())
        Throw(in, "#" + std::to_string(r->id) + " は色のフィーチャではありません", k);
      rgb = it->second;
      return true;
    }
    if (Arg(in, k).kind == Kind::Null) return false;
    const long code = Int(in, k);
    if (code == 0) return false;
    if (code >= 1 && code <= sxf::kPredefinedColourCount) {
      rgb = sxf::PredefinedColours()[code - 1].colourRef;
      return true;
    }
    const long user = code - sxf::kPredefinedColourCount - 1;
    if (user < 0 || user >= static_cast<long>(userColours_.size()))
      Throw(in, "色 " + std::to_string(code) + " は定義されていません", k);
    rgb = userColours_[static_cast<std::size_t>(user)];
    return true;
  }
  int Font(const Instance& in, int k) const {
    if (const Instance* r = RefOf(in, k)) {
      const auto it = fontOf_.find(static_cast<std::uint32_t>(r - f_.Instances().data()));
      if (it == fontOf_.end())
        Throw(in, "#" + std::to_string(r->id) + " は線種のフィーチャではありません", k);
      return it->second;
    }
    if (Arg(in, k).kind == Kind::Null) return -1;
    const long code = Int(in, k);
    if (code == 0) return -1;
    if (code >= 1 && code <= 16)
      return code == 16 ? 0 : sxf::LineTypeOfFont(sxf::PredefinedFontName(static_cast<int>(code)));
    const long user = code - 17;
    if (user < 0 || user >= static_cast<long>(userFonts_.size()))
      Throw(in, "線種 " + std::to_string(code) + " は定義されていません", k);
    return userFonts_[static_cast<std::size_t>(user)];
  }
  double WidthOf(const Instance& in, int k) const {
    if (const Instance* r = RefOf(in, k)) {
      const auto it = widthOf_.find(static_cast<std::uint32_t>(r - f_.Instances().data()));
      if (it == widthOf_.end())
        Throw(in, "#" + std::to_string(r->id) + " は線幅 (width_feature) ではありません", k);
      return it->second;
    }
    if (Arg(in, k).kind == Kind::Null) return -1;
    const long code = Int(in, k);
    if (code == 0) return -1;
    if (code >= 1 && code <= sxf::kPredefinedWidthCount) return sxf::PredefinedWidth(static_cast<int>(code));
    const long user = code - sxf::kPredefinedWidthCount - 1;
    if (user < 0 || user >= static_cast<long>(userWidths_.size()))
      Throw(in, "線幅 " + std::to_string(code) + " は定義されていません", k);
    return userWidths_[static_cast<std::size_t>(user)];
  }
  void CheckTextFont(const Instance& in, int k) const {
    if (const Instance* r = RefOf(in, k)) {
      if (KindOf(*r) != F::TextFont)
        Throw(in, "#" + std::to_string(r->id) + " は文字フォント (text_font_feature) ではありません", k);
      return;
    }
    if (Arg(in, k).kind == Kind::Null) return;
    const long code = Int(in, k);
    if (code < 0 || code > textFonts_)
      Throw(in, "文字フォント " + std::to_string(code) + " は定義されていません", k);
  }

  // The drawing layer (0-255) and pen of a style in its context; false when
  // the entity has no layer to go on (then it is counted, not drawn).
  bool Place(const Style& own, const Context& ctx, Entity& e) {
    Style s = own;
    if (ctx.composite != nullptr) {
      if (!s.hasColour) s.hasColour = ctx.composite->hasColour, s.colour = ctx.composite->colour;
      if (s.lineType < 0) s.lineType = ctx.composite->lineType;
      if (s.width < 0) s.width = ctx.composite->width;
    }
    long layer = s.layer != 0 ? s.layer : ctx.layer;
    if (layer == 0) {
      ++skipped_["画層のない図形"];
      return false;
    }
    if (layer > kLayerCount) {
      ++entitiesLeftOut_;
      return false;
    }
    if (entityCount_ >= kMaxEntities) {
      throw Fault{
          0, "", "図形が多すぎます (複合図形を展開すると " + std::to_string(kMaxEntities) + " 個を超えます)"};
    }
    ++entityCount_;
    e.layer = static_cast<int>(layer - 1);
    e.pen = PenFor(s.hasColour ? s.colour : 0, s.lineType < 0 ? 0 : s.lineType, s.width < 0 ? 0.13 : s.width);
    return true;
  }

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
    if (!Place(s, ctx, e)) return;
    AddPoints(e, ctx, xs, ys);
    d_.entities.push_back(std::move(e));
  }

  double Tol(const Context& ctx) const { return kChordTolMm / std::max(ctx.t.Scale(), 1e-12); }

  // An arc counter-clockwise from a0 to a1 (radians); it stays an arc where
  // the placement keeps circles round.
  void Arc(const Style& s, const Context& ctx, double cx, double cy, double r, double a0, double a1) {
    const int similar = ctx.t.Similarity();
    if (similar == 0) {
      double sweep = a1 - a0;
      if (sweep <= 0) sweep += kTwoPi * std::ceil(-sweep / kTwoPi + 1e-15);
      if (sweep == 0) sweep = kTwoPi;
      Ellipse(s, ctx, cx, cy, r, r, 0.0, a0, a0 + sweep);
      return;
    }
    Entity e;
    if (!Place(s, ctx, e)) return;
    e.type = EntityType::Arc;
    ctx.t.Apply(cx, cy, e.cx, e.cy);
    e.radius = r * ctx.t.Scale();
    const double phi = ctx.t.Rotation();
    if (similar > 0) {
      e.start = a0 + phi;
      e.end = a1 + phi;
    } else {  // mirrored: the arc runs the other way round
      e.start = phi - a1;
      e.end = phi - a0;
    }
    ++points_;
    d_.entities.push_back(std::move(e));
  }

  void Ellipse(const Style& s, const Context& ctx, double cx, double cy, double rx, double ry, double rot,
               double t0, double t1) {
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
    width = width > 0 ? width / chars : height;
    ctx.t.Apply(x, y, e.tx, e.ty);
    const int similar = ctx.t.Similarity();
    if (similar == 0) {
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
    if (n < 1 || static_cast<std::size_t>(n) != xs.size() || xs.size() != ys.size()) {
      Throw(in,
            "点の数 " + std::to_string(n) + " と座標の数 (x " + std::to_string(xs.size()) + ", y " +
                std::to_string(ys.size()) + ") が一致しません",
            countArg);
    }
  }

  // An extension line of a dimension: flag, base point, start, end.
  void Extension(const Instance& in, const Style& s, const Context& ctx, int at) {
    if (Int(in, at) != 1) return;
    Line(s, ctx, Num(in, at + 3), Num(in, at + 4), Num(in, at + 5), Num(in, at + 6));
  }
  void DimensionText(const Instance& in, const Style& s, const Context& ctx, int flagAt) {
    if (Int(in, flagAt) != 1) return;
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
        Polyline(StyleOf(in, 0, 1, -1, -1), ctx, {x}, {y});
        break;
      }
      case F::Circle:
        Arc(StyleOf(in, 0, 1, 2, 3), ctx, Num(in, 4), Num(in, 5), Radius(in, 6), 0.0, kTwoPi);
        break;
      case F::Arc: {
        const double a = Num(in, 8) * kDegToRad, b = Num(in, 9) * kDegToRad;
        const bool ccw = Int(in, 7) != 0;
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
        if (!(a > 0) || std::fabs(l0) > 1e9 || std::fabs(l1) > 1e9)
          Throw(in, "クロソイドのパラメータが正しくありません", 6);
        sxf::FlattenClothoid(a, l0, l1, Int(in, 7) != 0, Tol(ctx), xs, ys);
        Context local = ctx;
        local.t = ctx.t.Then(Transform::Placement(Num(in, 4), Num(in, 5), Num(in, 8) * kDegToRad, 1, 1));
        Polyline(StyleOf(in, 0, 1, 2, 3), local, xs, ys);
        break;
      }
      case F::Locate: Locate(in, ctx); break;
      case F::LinearDim: {
        const Style s = StyleOf(in, 0, 1, 2, 3);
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
    if (!(std::fabs(sx) > 1e-12 && std::fabs(sy) > 1e-12 && std::fabs(sx) < 1e12 && std::fabs(sy) < 1e12)) {
      Throw(in, "配置の倍率が正しくありません", std::fabs(sx) > 1e-12 && std::fabs(sx) < 1e12 ? 6 : 5);
    }
    Transform place = Transform::Placement(Num(in, 2), Num(in, 3), Num(in, 4) * kDegToRad, sx, sy);
    if (fig.flag == 2) {
      // Surveying coordinates: x points north (up), y east (right).
      Transform swap;
      swap.a = 0, swap.b = 1, swap.c = 1, swap.d = 0;
      place = place.Then(swap);
    }
    Context inner = ctx;
    inner.t = ctx.t.Then(place);
    const long layer = LayerCode(in, 0);
    if (layer != 0) inner.layer = layer;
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

  void Warn(const std::string& text) {
    if (std::find(warnings_.begin(), warnings_.end(), text) == warnings_.end()) warnings_.push_back(text);
  }

  std::string Note() const {
    std::string note;
    auto line = [&note](const std::string& s) {
      if (!note.empty()) note += "\n";
      note += s;
    };
    if (layerNames_.size() > static_cast<std::size_t>(kLayerCount)) {
      line(std::to_string(layerNames_.size() - kLayerCount) + " 個の画層 (図形 " +
           std::to_string(entitiesLeftOut_) + " 個) は 256 を超えるため一覧にありません");
    }
    if (!unknown_.empty()) {
      std::string s = "読み込めないフィーチャ: ";
      bool first = true;
      for (const auto& [name, n] : unknown_) {
        s += (first ? "" : ", ") + name + " " + std::to_string(n) + " 個";
        first = false;
      }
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
    for (const std::string& w : warnings_) line(w);
    return note;
  }

  const step::File& f_;
  const std::string& file_;
  Drawing& d_;
  // Tables: per instance of each kind what it defines.
  std::unordered_map<std::uint32_t, long> ordinal_;
  std::unordered_map<std::uint32_t, std::uint32_t> colourOf_;
  std::unordered_map<std::uint32_t, int> fontOf_;
  std::unordered_map<std::uint32_t, double> widthOf_;
  std::vector<std::string> layerNames_;
  std::vector<std::uint32_t> userColours_;
  std::vector<int> userFonts_;
  std::vector<double> userWidths_;
  long textFonts_ = 0;
  // Structure.
  const Instance* sheet_ = nullptr;
  double sheetW_ = 0, sheetH_ = 0;
  std::vector<Item> sheetItems_;
  std::map<std::string, Figure> figures_;
  std::vector<CompositeCurve> composites_;
  std::vector<std::string> placing_;
  // Output.
  std::map<std::tuple<std::uint32_t, int, double>, int> pens_;
  std::size_t entityCount_ = 0, points_ = 0;
  long entitiesLeftOut_ = 0;
  std::map<std::string, long> unknown_;
  std::map<std::string, long> skipped_;
  std::vector<std::string> warnings_;
};

}  // namespace

FileResult ReadSxf(std::string_view bytes, const std::string& fileName, Drawing& out) {
  step::File file;
  step::Error error;
  if (!file.Parse(bytes, error)) return FileResult::Fail(fileName, error.line, "", error.reason);
  Drawing d;
  FileResult r = SxfReader(file, fileName, d).Read();
  if (r.ok) out = std::move(d);
  return r;
}

}  // namespace qv::cad
