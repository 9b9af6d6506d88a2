// SXF's predefined colours, line types and widths.
#include "lib/cad/sxf_common.h"

#include <cctype>
#include <cmath>

#include "lib/cad/cad_drawing.h"

namespace qv::cad::sxf {
namespace {

// Comparing the sizes first means a prefix never matches, so "dashed" is not taken for "dashed
// dotted". The cast to unsigned char is needed because tolower is undefined for negative values,
// which bytes above 127 would give where char is signed.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Each predefined line type with the nearest of the drawing's five: solid,
// dash, dot, dash-dot and dash-dot-dot (three dots count as two).
struct Font {
  const char* name;
  int lineType;
};
// The position fixes the code, so the order must stay: "chain" at index 7 is code 8.
constexpr Font kFonts[kPredefinedFontCount] = {
    {"continuous", 0},
    {"dashed", 1},
    {"dashed spaced", 1},
    {"long dashed dotted", 3},
    {"long dashed double-dotted", 4},
    {"long dashed triplicate-dotted", 4},
    {"dotted", 2},
    {"chain", 3},
    {"chain double dash", 4},
    {"dashed dotted", 3},
    {"double-dashed dotted", 3},
    {"dashed double-dotted", 4},
    {"double-dashed double-dotted", 4},
    {"dashed triplicate-dotted", 4},
    {"double-dashed triplicate-dotted", 4},
};

constexpr double kWidths[kPredefinedWidthCount] = {0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};

}  // namespace

const PredefinedColour* PredefinedColours() {
  // A function-local static, so the pointers handed out stay valid for the rest of the run. Order
  // matters here as well: "red" at index 1 is code 2.
  static const PredefinedColour kColours[kPredefinedColourCount] = {
      {"black", ColourRef(0, 0, 0)},           {"red", ColourRef(255, 0, 0)},
      {"green", ColourRef(0, 255, 0)},         {"blue", ColourRef(0, 0, 255)},
      {"yellow", ColourRef(255, 255, 0)},      {"magenta", ColourRef(255, 0, 255)},
      {"cyan", ColourRef(0, 255, 255)},        {"white", ColourRef(255, 255, 255)},
      {"deeppink", ColourRef(192, 0, 128)},    {"brown", ColourRef(192, 128, 64)},
      {"orange", ColourRef(255, 128, 0)},      {"lightgreen", ColourRef(128, 192, 128)},
      {"lightblue", ColourRef(0, 128, 255)},   {"lavender", ColourRef(128, 64, 255)},
      {"lightgray", ColourRef(192, 192, 192)}, {"darkgray", ColourRef(128, 128, 128)},
  };
  return kColours;
}

const PredefinedColour* PredefinedColourNamed(std::string_view name) {
  for (int i = 0; i < kPredefinedColourCount; ++i) {
    if (SameName(PredefinedColours()[i].name, name)) return &PredefinedColours()[i];
  }
  return nullptr;
}

const char* PredefinedFontName(int code) {
  // The range test comes before the subtraction, so code 0 and the reserved 16 give null instead
  // of reading outside the table.
  return code >= 1 && code <= kPredefinedFontCount ? kFonts[code - 1].name : nullptr;
}

int LineTypeOfFont(std::string_view name) {
  for (const Font& f : kFonts) {
    if (SameName(f.name, name)) return f.lineType;
  }
  return -1;
}

const char* FontNameOfLineType(int lineType) {
  // Several SXF names share one line type, so each type gets one representative here.
  // LineTypeOfFont maps each of them back to the same number, such as 3 to "chain" to 3.
  static const char* kNames[kLineTypeCount] = {"continuous", "dashed", "dotted", "chain",
                                               "chain double dash"};
  // A line type outside 0-4 is written as "continuous".
  return kNames[lineType >= 0 && lineType < kLineTypeCount ? lineType : 0];
}

double PredefinedWidth(int code) {
  return code >= 1 && code <= kPredefinedWidthCount ? kWidths[code - 1] : 0.0;
}

int PredefinedWidthCode(double mm) {
  for (int i = 0; i < kPredefinedWidthCount; ++i) {
    // Codes start at 1, which leaves 0 free for "none": 0.25 is found at index 2 and gives 3.
    if (std::fabs(kWidths[i] - mm) < 1e-9) return i + 1;
  }
  return 0;
}

}  // namespace qv::cad::sxf
