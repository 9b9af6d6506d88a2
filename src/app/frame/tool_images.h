#pragma once
// Button images of the toolbars, drawn in code: a coloured tile with the
// button's glyph.

#include <string>

#include <wx/bitmap.h>
#include <wx/colour.h>

namespace qv {

// Normal buttons are 16 pixels square; large buttons double them.
inline constexpr int kToolImageSize = 16;

wxBitmap MakeToolBitmap(const std::string& glyph, const wxColour& colour, int size);
// The tile colour of a toolbar's buttons.
wxColour ToolBarColour(int toolBarId);

}  // namespace qv
