// The features of an SXF file as the reader takes them: which feature a name
// is, its arguments as numbers, strings and lists whichever way they are
// written, and the tables of layers, colours, line types, widths and text
// fonts that the other features refer to by reference or by code.
#include "lib/cad/sxf_features.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "lib/cad/cad_drawing.h"
#include "lib/cad/sxf_common.h"
#include "lib/cad/text_fields.h"

namespace qv::cad::sxf {
namespace {

using step::Instance;
using step::Kind;
using step::Value;

struct FeatureDef {
  const char* name;
  F kind;
  // The fewest arguments Tables accepts; extra ones are let through.
  std::uint32_t minArgs;
};

// Different names may share a kind, as the two sheet names and the four hatch features do, so code
// that must tell them apart has to look at the instance's name.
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

// The comparison is exact, which works because instance names are kept in lower case; entries
// added to the table must be lower case too.
const FeatureDef* DefOf(const std::string& name) {
  for (const FeatureDef& f : kFeatures) {
    if (name == f.name) return &f;
  }
  return nullptr;
}

}  // namespace

bool IsCurve(F k) {
  return k == F::Line || k == F::Polyline || k == F::Circle || k == F::Arc || k == F::Ellipse ||
         k == F::EllipseArc || k == F::Spline || k == F::Clothoid;
}

Features::Features(const step::File& f) : f_(f) {}

F Features::KindOf(const Instance& in) const {
  const FeatureDef* def = DefOf(in.name);
  return def ? def->kind : F::Unknown;
}

// Never returns. Argument indexes count from 0 in the code but from 1 in the message, so index 2
// is reported as 3; a negative `arg` leaves the argument out and blames the instance as a whole.
void Features::Throw(const Instance& in, std::string reason, int arg) const {
  std::string field = "#" + std::to_string(in.id) + " " + in.name;
  if (arg >= 0) field += " 引数 " + std::to_string(arg + 1);
  throw Fault{in.line, field, std::move(reason)};
}

// The bounds check that the other accessors rely on. Count gives 0 for anything but a list, and a
// negative index turns into a huge unsigned one, so both end in the throw and never reach Item.
const Value& Features::Arg(const Instance& in, int k) const {
  const Value& list = f_.At(in.args);
  if (static_cast<std::uint32_t>(k) >= f_.Count(list)) Throw(in, "引数が足りません", k);
  return f_.Item(list, static_cast<std::uint32_t>(k));
}
std::uint32_t Features::ArgCount(const Instance& in) const { return f_.Count(f_.At(in.args)); }

// A number, written as a number or (feature comments) as a quoted one.
bool Features::NumberOf(const Value& v, double& out) const {
  if (v.kind == Kind::Integer || v.kind == Kind::Real) {
    out = v.number;
    return true;
  }
  // The raw span is enough here, since a number needs no escape decoding.
  if (v.kind == Kind::String || v.kind == Kind::SfcString) return ParseDouble(f_.Raw(v), out);
  // A typed parameter is stored as a list, so a list of exactly one item is unwrapped by
  // recursion, however deeply it is nested. Longer or empty lists are not numbers.
  if (v.kind == Kind::List && f_.Count(v) == 1) return NumberOf(f_.Item(v, 0), out);  // a typed number
  return false;
}
double Features::Num(const Instance& in, int k) const {
  double v = 0;
  if (!NumberOf(Arg(in, k), v)) Throw(in, "数値ではありません", k);
  return v;
}
long Features::Int(const Instance& in, int k) const {
  const double v = Num(in, k);
  // Accepts 3.0 but not 3.5. A NaN fails the first test because it never equals itself, and the
  // 2e9 limit keeps the cast below within range even where long has 32 bits.
  if (v != std::floor(v) || std::fabs(v) > 2e9) Throw(in, "整数ではありません", k);
  return static_cast<long>(v);
}
std::string Features::Str(const Instance& in, int k) const {
  const Value& v = Arg(in, k);
  // An omitted string ("$") reads as empty rather than as an error, unlike a number, where Num
  // throws.
  if (v.kind == Kind::Null) return {};
  if (v.kind != Kind::String && v.kind != Kind::SfcString) Throw(in, "文字列ではありません", k);
  return f_.Text(v);
}
// A list of numbers: a list, or (feature comments) a quoted "(1,2,3)".
void Features::Nums(const Instance& in, int k, std::vector<double>& out) const {
  // Cleared first, so a caller can reuse one vector for many features.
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
  // Any other kind becomes an empty view, which the size test below turns into the same error as a
  // string without parentheses.
  std::string_view s =
      v.kind == Kind::String || v.kind == Kind::SfcString ? Trim(f_.Raw(v)) : std::string_view();
  // The size test guards front() and back() and also keeps a lone character from serving as both
  // parentheses. "()" passes and gives an empty list.
  if (s.size() < 2 || s.front() != '(' || s.back() != ')') Throw(in, "数値の並び ( ... ) ではありません", k);
  s = Trim(s.substr(1, s.size() - 2));
  // Takes one number per turn: "1,2,3" yields 1 and leaves "2,3", then 2 and "3". With no comma
  // left, substr(0, npos) takes the whole rest and the loop breaks after storing it.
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
const Instance* Features::RefOf(const Instance& in, int k) const {
  // Null means the argument is not a reference, and callers then go on to read it as "$" or a
  // code. A reference's id is held in span.first; Find is not tested for -1 because the parser has
  // already resolved every "#N".
  const Value& v = Arg(in, k);
  if (v.kind != Kind::Ref) return nullptr;
  return &f_.Instances()[static_cast<std::size_t>(f_.Find(v.span.first))];
}

void Features::CheckHeader() const {
  for (const std::string& d : f_.Descriptions()) {
    std::string lower = d;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.find("ap202_mode") != std::string::npos) {
      throw Fault{0, "FILE_DESCRIPTION",
                  "AP202 の実体で書かれた SXF (AP202 モード) には対応していません。"
                  "フィーチャ形式 (.sfc など) で保存し直したファイルを開いてください"};
    }
  }
  // One matching schema among several is enough, and the name may be only part of the string, in
  // either letter case.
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

// Must run before StyleOf, the lookups by layer, colour, line type or width, and CheckTextFont,
// which all read what is gathered here. The walk follows the order of the file because that order
// gives user-defined entries their codes. References are served by maps keyed with the instance
// index `i`, codes by the vectors.
void Features::Tables() {
  const auto& all = f_.Instances();
  for (std::uint32_t i = 0; i < all.size(); ++i) {
    const Instance& in = all[i];
    const FeatureDef* def = DefOf(in.name);
    // Features with unknown names are passed over without an error, whatever their arguments.
    if (def == nullptr) continue;
    // Done for every known feature, not just the table entries handled below, so later code can
    // read the first minArgs arguments without running off the list.
    if (ArgCount(in) < def->minArgs) {
      Throw(in, "引数が " + std::to_string(ArgCount(in)) + " 個しかありません (" +
                    std::to_string(def->minArgs) + " 個必要です)");
    }
    switch (def->kind) {
      case F::Layer:
        // Taken before the push, so the first layer gets ordinal 0; LayerCode adds the 1 that
        // makes it a code.
        ordinal_[i] = static_cast<long>(layerNames_.size());
        layerNames_.push_back(Str(in, 0));
        break;
      case F::PreColour: {
        const std::string name = Str(in, 0);
        const sxf::PredefinedColour* p = sxf::PredefinedColourNamed(name);
        if (p == nullptr) Warn("既定義色「" + name + "」は SXF にないため黒にしました");
        // A name SXF does not define costs a warning, not the file; 0 is black in COLORREF layout.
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
        // Only user-defined colours are appended, because their position gives the code: the first
        // becomes 17, the second 18.
        userColours_.push_back(colourOf_[i]);
        break;
      }
      case F::PreFont: {
        const std::string name = Str(in, 0);
        int t = sxf::LineTypeOfFont(name);
        if (t < 0) Warn("既定義線種「" + name + "」は SXF にないため実線にしました");
        // LineTypeOfFont's -1 for an unknown name becomes 0, the solid line the warning speaks of.
        fontOf_[i] = std::max(t, 0);
        break;
      }
      case F::UserFont: {
        // Dash and gap lengths in pairs: one pair is a dashed line, two a
        // dash-dot, three or more a dash-dot-dot.
        const long segments = Int(in, 1);
        // `segments` counts single lengths, not pairs: 2 gives dashed (1), 4 dash-dot (3), 6
        // dash-dot-dot (4). With 1 or fewer there is no gap, so the line is solid.
        fontOf_[i] = segments <= 1 ? 0 : segments == 2 ? 1 : segments <= 4 ? 3 : 4;
        userFonts_.push_back(fontOf_[i]);
        break;
      }
      case F::Width: {
        const double w = Num(in, 0);
        // Written as a negated test so that a NaN is refused too.
        if (!(w >= 0) || w > 100) Throw(in, "線幅が正しくありません", 0);
        widthOf_[i] = w;
        // A predefined value keeps its fixed code and must not use up a user code. With widths
        // 0.25, 0.6 and 0.8, 0.6 becomes code 10 and 0.8 code 11, while 0.25 stays 3. The map
        // above holds all three for references.
        if (sxf::PredefinedWidthCode(w) == 0) userWidths_.push_back(w);
        break;
      }
      // Only the number of fonts is kept, which is all CheckTextFont needs for its range test.
      case F::TextFont: ++textFonts_; break;
      default: break;
    }
  }
}

// A negative position says the feature has no such argument, and that part of the style keeps its
// default. An argument that is there but is "$" or 0 gives layer 0, no colour, or -1 for line type
// and width.
Style Features::StyleOf(const Instance& in, int layerArg, int colourArg, int fontArg, int widthArg) const {
  Style s;
  if (layerArg >= 0) s.layer = LayerCode(in, layerArg);
  if (colourArg >= 0) s.hasColour = Colour(in, colourArg, s.colour);
  if (fontArg >= 0) s.lineType = Font(in, fontArg);
  if (widthArg >= 0) s.width = WidthOf(in, widthArg);
  return s;
}

// The layer as a code from 1 (0 none), by number or by reference.
long Features::LayerCode(const Instance& in, int k) const {
  if (const Instance* r = RefOf(in, k)) {
    if (KindOf(*r) != F::Layer)
      Throw(in, "#" + std::to_string(r->id) + " は画層 (layer_feature) ではありません", k);
    // The pointer's distance from the first instance is the index Tables used as its key. at()
    // finds it because Tables recorded an ordinal for every layer.
    return ordinal_.at(static_cast<std::uint32_t>(r - f_.Instances().data())) + 1;
  }
  if (Arg(in, k).kind == Kind::Null) return 0;
  const long code = Int(in, k);
  // The count itself is a valid code, since codes start at 1: with three layers, 0 to 3 pass.
  if (code < 0 || code > static_cast<long>(layerNames_.size()))
    Throw(in, "画層 " + std::to_string(code) + " は定義されていません", k);
  return code;
}
// Returns false and leaves `rgb` alone when the argument names no colour, that is for "$" or code
// 0. A code or reference that leads nowhere throws instead.
bool Features::Colour(const Instance& in, int k, std::uint32_t& rgb) const {
  if (const Instance* r = RefOf(in, k)) {
    // Looked up in the map rather than by kind, because predefined and user-defined colours both
    // fill it.
    const auto it = colourOf_.find(static_cast<std::uint32_t>(r - f_.Instances().data()));
    if (it == colourOf_.end()) Throw(in, "#" + std::to_string(r->id) + " は色のフィーチャではありません", k);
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
  // User codes follow the 16 predefined ones: 18 - 16 - 1 = 1, the second user colour. A negative
  // code gives a negative index and is refused below.
  const long user = code - sxf::kPredefinedColourCount - 1;
  if (user < 0 || user >= static_cast<long>(userColours_.size()))
    Throw(in, "色 " + std::to_string(code) + " は定義されていません", k);
  rgb = userColours_[static_cast<std::size_t>(user)];
  return true;
}
int Features::Font(const Instance& in, int k) const {
  if (const Instance* r = RefOf(in, k)) {
    const auto it = fontOf_.find(static_cast<std::uint32_t>(r - f_.Instances().data()));
    if (it == fontOf_.end()) Throw(in, "#" + std::to_string(r->id) + " は線種のフィーチャではありません", k);
    return it->second;
  }
  // -1 stands for "no line type given" and differs from 0, which is a solid line.
  if (Arg(in, k).kind == Kind::Null) return -1;
  const long code = Int(in, k);
  if (code == 0) return -1;
  // Code 16 is reserved and has no name, so it is taken as solid before the name lookup, which
  // would get a null pointer. The others go through their name: 8 is "chain", which gives 3.
  if (code >= 1 && code <= 16)
    return code == 16 ? 0 : sxf::LineTypeOfFont(sxf::PredefinedFontName(static_cast<int>(code)));
  const long user = code - 17;
  if (user < 0 || user >= static_cast<long>(userFonts_.size()))
    Throw(in, "線種 " + std::to_string(code) + " は定義されていません", k);
  return userFonts_[static_cast<std::size_t>(user)];
}
double Features::WidthOf(const Instance& in, int k) const {
  if (const Instance* r = RefOf(in, k)) {
    const auto it = widthOf_.find(static_cast<std::uint32_t>(r - f_.Instances().data()));
    if (it == widthOf_.end())
      Throw(in, "#" + std::to_string(r->id) + " は線幅 (width_feature) ではありません", k);
    return it->second;
  }
  if (Arg(in, k).kind == Kind::Null) return -1;
  const long code = Int(in, k);
  if (code == 0) return -1;
  // Codes 1 to 9 come from the fixed table; from 10 on they count through userWidths_, so 10 - 9 -
  // 1 = 0 is the first width outside that table.
  if (code >= 1 && code <= sxf::kPredefinedWidthCount) return sxf::PredefinedWidth(static_cast<int>(code));
  const long user = code - sxf::kPredefinedWidthCount - 1;
  if (user < 0 || user >= static_cast<long>(userWidths_.size()))
    Throw(in, "線幅 " + std::to_string(code) + " は定義されていません", k);
  return userWidths_[static_cast<std::size_t>(user)];
}
// Only validates: it returns normally for a usable font and throws otherwise. "$" and code 0 both
// pass as no font, and the highest code allowed equals the number of fonts counted by Tables.
void Features::CheckTextFont(const Instance& in, int k) const {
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

void Features::Warn(const std::string& text) {
  // The same text is kept once, in order of first appearance, so a hundred features with one
  // unknown colour name give a single warning. The search is linear, which suits a short list.
  if (std::find(warnings_.begin(), warnings_.end(), text) == warnings_.end()) warnings_.push_back(text);
}

}  // namespace qv::cad::sxf
