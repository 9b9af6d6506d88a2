#pragma once
// Button images of the toolbars.  The standard commands (new, open, save,
// print, zoom, cut, copy, paste, help) take the desktop theme's icons
// through wxArtProvider; every other command has a pictogram of what it
// does, drawn in code (tool_pictograms.cpp).

#include <string>

#include <wx/bitmap.h>
#include <wx/colour.h>

namespace qv {

// Normal buttons are 16 pixels square; large buttons double them.
inline constexpr int kToolImageSize = 16;

// The image of a command's button, size pixels square.
wxBitmap MakeToolBitmap(int commandId, int size);

// The theme's icon for a standard command (invalid when the command is not
// one or the theme has none).
wxBitmap ThemeToolBitmap(int commandId, int size);
// Whether a command is drawn as a pictogram of its own.
bool HasPictogram(int commandId);
// The pictogram of a command (a plain tile for a command without one).
wxBitmap DrawPictogram(int commandId, int size);

}  // namespace qv
