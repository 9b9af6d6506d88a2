#pragma once
// Sizes of the check-sheet windows given in dialog units, as their layout
// was drawn: converted at the proportions of the 9-point dialog font they
// were drawn for (a unit is 1.5 pixels across and 1.625 down), so the
// window keeps its size whatever font this desktop uses.

#include <wx/gdicmn.h>

namespace qv::checksheet {

inline wxSize DluToPixels(wxSize dlu) { return {dlu.x * 3 / 2, dlu.y * 13 / 8}; }

}  // namespace qv::checksheet
