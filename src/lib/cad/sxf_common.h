#pragma once
// What the SXF writer and reader share: the predefined colours, line types
// and widths of SXF with the codes features refer to them by, and how they
// map onto the drawing's colours and five line types.

#include <cstdint>
#include <string_view>

namespace qv::cad::sxf {

// The 16 predefined colours; code = index + 1.  User-defined colours take
// the codes from 17 in the order they are defined.
struct PredefinedColour {
  const char* name;
  std::uint32_t colourRef;  // COLORREF layout
};
inline constexpr int kPredefinedColourCount = 16;
const PredefinedColour* PredefinedColours();
// The entry of that name (any letter case), or null.
const PredefinedColour* PredefinedColourNamed(std::string_view name);

// The 15 predefined line types (code = index + 1; 16 is reserved).  User-
// defined line types take the codes from 17.
inline constexpr int kPredefinedFontCount = 15;
const char* PredefinedFontName(int code);
// The drawing's line type (0-4) of a predefined line type name; -1 for a
// name SXF does not define.
int LineTypeOfFont(std::string_view name);
// The name the writer gives each of the drawing's line types 0-4.
const char* FontNameOfLineType(int lineType);

// The 9 predefined widths in mm (code = index + 1); widths defined by
// width_feature with another value take the codes from 10.
inline constexpr int kPredefinedWidthCount = 9;
double PredefinedWidth(int code);
// The code (1-9) of a predefined width within 1e-9 mm, 0 for none.
int PredefinedWidthCode(double mm);

}  // namespace qv::cad::sxf
