// SXF writer: the drawing as ISO 10303-21 text in the SXF feature structure
// (sheet, layers, colours, line types, widths, text fonts, polylines, arcs,
// texts).  .p21 holds the features as instances; .sfc holds the same records
// in SXF's feature-comment form.  See docs/cad-sxf.md.
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "lib/base/cp932.h"
#include "lib/cad/cad_file.h"
#include "lib/cad/sxf_common.h"
#include "lib/cad/text_fields.h"

namespace qv::cad {
namespace {

// 180 divided by pi. The drawing's angles are in radians and the records take degrees, so pi/2 is
// written as about 90.
constexpr double kRadToDeg = 57.29577951308232;

// ISO 10303-21 string: quotes doubled, backslashes doubled; other characters
// either as CP932 bytes (.sfc) or as \X2\...\X0\ (.p21, plain ASCII).
std::string Quote(std::string_view utf8, bool cp932) {
  // The opening quote goes in here and both branches add the closing one as they return, so
  // callers place the result in an argument list as it is.
  std::string out = "'";
  if (cp932) {
    const std::string bytes = Utf8ToCp932(utf8);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const char c = bytes[i];
      const auto u = static_cast<unsigned char>(c);
      // Lead bytes of CP932 double-byte characters. 表 is 95 5C, and its second byte must not be
      // doubled as if it were a backslash. A lead byte at the very end has no partner and is
      // handled as a single byte.
      if (((u >= 0x81 && u <= 0x9F) || (u >= 0xE0 && u <= 0xFC)) && i + 1 < bytes.size()) {
        out += c;  // a double-byte character: its second byte may be a backslash
        out += bytes[++i];
      } else if (c == '\'') out += "''";
      else if (c == '\\') out += "\\\\";
      else if (static_cast<unsigned char>(c) < 0x20) out += ' ';
      else out += c;
    }
    return out + "'";
  }
  // Holds the hex digits of a run of non-ASCII characters, so that neighbours share one escape: 図面
  // becomes \X2\56F39762\X0\. It has to be flushed before any plain character is appended, or the
  // text would come out in the wrong order.
  std::string wide;
  auto flush = [&] {
    if (!wide.empty()) out += "\\X2\\" + wide + "\\X0\\";
    wide.clear();
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    unsigned cp = c;
    std::size_t n = 1;
    // The lead byte gives the sequence length and the top bits of the code point. 図 is E5 9B B3:
    // E5 leaves 5, then 1B and 33 are shifted in six bits at a time to give 56F3.
    if (c >= 0xF0) n = 4, cp = c & 7;
    else if (c >= 0xE0) n = 3, cp = c & 15;
    else if (c >= 0xC0) n = 2, cp = c & 31;
    // A sequence cut off by the end of the text is shortened to the bytes that are there, so the
    // loop below does not read past the end.
    if (i + n > utf8.size()) n = utf8.size() - i;
    for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 63);
    i += n;
    if (cp >= 0x20 && cp < 0x7F) {
      flush();
      if (cp == '\'') out += "''";
      else if (cp == '\\') out += "\\\\";
      else out += static_cast<char>(cp);
    } else if (cp < 0x20 || cp == 0x7F) {
      // Control characters become a space, which also ends any open hex run.
      flush();
      out += ' ';
    } else {
      if (cp > 0xFFFF) cp = 0xFFFD;  // outside the two-byte set
      char buf[8];
      std::snprintf(buf, sizeof buf, "%04X", cp);
      wide += buf;
    }
  }
  flush();
  return out + "'";
}

// Formats a number for an argument list. NaN and infinity are written as zero, 5 becomes "5." and
// 1e+20 becomes "1.e+20", while 148.5 already has its point and stays as it is.
std::string Real(double v) {
  std::string s;
  AppendNumber(s, std::isfinite(v) ? v : 0.0);
  // ISO 10303-21 reals carry a decimal point.
  if (s.find_first_of(".eE") == std::string::npos) s += ".";
  else if (s.find('.') == std::string::npos) s.insert(s.find_first_of("eE"), ".");
  return s;
}

// Collects the DATA section and hands out the instance numbers. A record can only name references
// already returned by Feature, so whatever it refers to stands earlier in the text.
class SxfOut {
 public:
  explicit SxfOut(bool comments) : comments_(comments) {}
  // Writes one feature and returns its reference.
  std::string Feature(const std::string& name, const std::string& args) {
    // References run #10, #20, #30 and so on, in the order of the calls.
    const std::string ref = "#" + std::to_string(next_);
    next_ += 10;
    if (comments_) {
      data_ += "/*SXF\n" + ref + " = " + name + "(" + args + ")\nSXF*/\n";
    } else {
      std::string upper = name;
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      data_ += ref + "=" + upper + "(" + args + ");\n";
    }
    return ref;
  }
  const std::string& Data() const { return data_; }

 private:
  bool comments_;
  int next_ = 10;
  std::string data_;
};

// Returns the argument list for a colour and sets feature to the record name that goes with it.
// Only an exact match with a predefined colour gives the quoted name; any other colour is written
// as its red, green and blue values.
std::string ColourArgs(std::uint32_t c, std::string& feature) {
  for (int i = 0; i < sxf::kPredefinedColourCount; ++i) {
    if (sxf::PredefinedColours()[i].colourRef == c) {
      feature = "pre_defined_colour_feature";
      return std::string("'") + sxf::PredefinedColours()[i].name + "'";
    }
  }
  feature = "user_defined_colour_feature";
  return std::to_string(RedOf(c)) + "," + std::to_string(GreenOf(c)) + "," + std::to_string(BlueOf(c));
}

}  // namespace

// Builds the records in order of dependence: sheet, layers, text font, then the entities, with
// each pen's colour, font and width written just before the first entity that needs them. The
// header is put in front at the end.
std::string WriteSxf(const Drawing& d, const std::string& fileName, bool commentForm) {
  SxfOut o(commentForm);
  double w, h;
  SheetSize(d.sheet, w, h);
  // Paper codes 0 to 4 pass through unchanged; any other is written as 9.
  const int type = d.sheet.paper >= 0 && d.sheet.paper <= 4 ? d.sheet.paper : 9;
  const char* orient = d.sheet.orientation == 0 ? ",0," : ",1,";
  o.Feature("sheet_feature", Quote("図面", commentForm) + "," + std::to_string(type) + orient +
                                 std::to_string(static_cast<int>(w)) + "," +
                                 std::to_string(static_cast<int>(h)));
  // References already written, by value, so that entities with equal pens share one record
  // instead of repeating it. Widths are shared only when the doubles are equal.
  std::map<std::uint32_t, std::string> colours;
  std::map<int, std::string> fonts;
  std::map<double, std::string> widths;
  struct PenRefs {
    std::string colour, font, width;
  };
  // Finds or writes the three records of a pen. Without a pen, colour 0, line type 0 and 0.13 mm
  // are used; a line type out of range also falls back to 0.
  auto refsOf = [&](const Pen* p) {
    const std::uint32_t c = p ? p->colourA : 0;
    const int t = p && p->lineType >= 0 && p->lineType < kLineTypeCount ? p->lineType : 0;
    const double wd = p ? p->widthMm : 0.13;
    PenRefs r;
    if (!colours.count(c)) {
      std::string feature;
      const std::string args = ColourArgs(c, feature);
      colours[c] = o.Feature(feature, args);
    }
    if (!fonts.count(t))
      fonts[t] = o.Feature("pre_defined_font_feature", std::string("'") + sxf::FontNameOfLineType(t) + "'");
    if (!widths.count(wd)) widths[wd] = o.Feature("width_feature", Real(wd));
    r.colour = colours[c];
    r.font = fonts[t];
    r.width = widths[wd];
    return r;
  };
  std::map<int, std::string> layers;
  const auto counts = d.CountPerLayer();
  for (int i = 0; i < kLayerCount; ++i) {
    // A layer with default settings and no entities is left out. One that is renamed or otherwise
    // changed is kept even when empty.
    if (d.layers[i] == Layer{} && counts[i] == 0) continue;
    const std::string& name = d.layers[i].name;
    layers[i] =
        o.Feature("layer_feature", Quote(name.empty() ? std::to_string(i) : name, commentForm) + ",1");
  }
  const std::string textFont = o.Feature("text_font_feature", Quote("ＭＳ 明朝", commentForm));
  // Sheet mm from the centre -> SXF's origin at the lower-left corner.
  const double ox = w / 2, oy = h / 2;
  for (const Entity& stored : d.entities) {
    const Entity e = d.ToSheet(stored);
    const PenRefs p = refsOf(d.PenOf(e));
    // The layer must have been written by the loop above, since the lookup gives an empty
    // reference for an index that was not.
    const std::string& layer = layers[e.layer];
    if (e.type == EntityType::Polyline && !e.x.empty()) {
      // Coordinates go out as two parallel lists, so y needs as many values as x. On a 420 x 297
      // sheet the points (0,0) and (10,5) give "210.,220." and "148.5,153.5".
      std::string xs, ys;
      for (std::size_t i = 0; i < e.x.size(); ++i) {
        xs += (i ? "," : "") + Real(e.x[i] + ox);
        ys += (i ? "," : "") + Real(e.y[i] + oy);
      }
      o.Feature("polyline_feature", layer + "," + p.colour + "," + p.font + "," + p.width + "," +
                                        std::to_string(e.x.size()) + ",(" + xs + "),(" + ys + ")");
    } else if (e.type == EntityType::Arc) {
      o.Feature("arc_feature", layer + "," + p.colour + "," + p.font + "," + p.width + "," + Real(e.cx + ox) +
                                   "," + Real(e.cy + oy) + "," + Real(e.radius) + ",1," +
                                   Real(e.start * kRadToDeg) + "," + Real(e.end * kRadToDeg));
    } else if (e.type == EntityType::Text) {
      // Base point: 1-9 from the lower left, as SXF numbers them.
      static const int kRow[3] = {7, 1, 1};  // top, baseline (as bottom), bottom
      // The row gives the first number and the horizontal alignment is added to it: an offset of 1
      // makes 8 in the top row and 2 in the bottom row.
      const int bPnt = kRow[VerticalAlign(e.align)] + HorizontalAlign(e.align);
      // The string's width: half the character width per CP932 byte, as a
      // full-width character takes two bytes and a half-width one one.
      const double width = e.width * static_cast<double>(std::max<std::size_t>(1, Cp932Length(e.text))) / 2;
      // Texts refer to the shared text font, not to the pen's line type or width. With a character
      // width of 4, "図1" is three bytes and gets a width of 6; an empty text counts as one byte.
      o.Feature("text_string_feature",
                layer + "," + p.colour + "," + textFont + "," + Quote(e.text, commentForm) + "," +
                    Real(e.tx + ox) + "," + Real(e.ty + oy) + "," + Real(e.height) + "," + Real(width) +
                    ",0.," + Real(e.angle * kRadToDeg) + ",0.," + std::to_string(bPnt) + ",1");
    }
  }
  // Only the name after the last slash or backslash goes into the header, so no folder path ends
  // up in the file.
  std::string base = fileName;
  const auto slash = base.find_last_of("/\\");
  if (slash != std::string::npos) base = base.substr(slash + 1);
  std::string out = "ISO-10303-21;\nHEADER;\n";
  out += commentForm ? "FILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');\n"
                     : "FILE_DESCRIPTION(('SCADEC level2 feature_mode AP202'),'2;1');\n";
  // The name is quoted in the plain ASCII form even for .sfc, unlike the strings in the data
  // records.
  out += "FILE_NAME(" + Quote(base, false) + ",'',(''),(''),'Quenvale PRO 5','Quenvale PRO 5','');\n";
  out += "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\nENDSEC;\nDATA;\n";
  out += o.Data();
  out += "ENDSEC;\nEND-ISO-10303-21;\n";
  return out;
}

}  // namespace qv::cad
