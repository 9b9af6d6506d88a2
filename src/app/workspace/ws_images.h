#pragma once
// The workspace trees' pictures, drawn at run time: folder, page and shape
// kind images (20 x 20), the check boxes of the state images, the overlay
// that marks the active element and the two tab icons (16 x 16).

#include <vector>

#include <wx/bitmap.h>

namespace qv {

inline constexpr int kWsImageSize = 20;

// The components tree's images in the order of ComposImage: closed folder,
// open folder, page, spare, then terrain, stratum line, water level, slip
// surface, load, boring.
std::vector<wxBitmap> MakeComposImages();
// State images by number: 0 none (transparent), 1 empty box, 2 ticked box.
std::vector<wxBitmap> MakeStateImages();
// Overlay 1: the mark of the active (set) element.
wxBitmap MakeActiveOverlay();
// Tab icons: 0 components, 1 repeated arcs.
wxBitmap MakeTabIcon(int tab);

}  // namespace qv
