#pragma once
// Drawing of a planned page onto a device context: the same calls for the
// printer, the preview, PDF, PNG and the word-processor pictures.

#include <string_view>

#include "lib/base/dc_types.h"
#include "lib/pagelayout/page_plan.h"

namespace qv {
class DC;
}

namespace qv::layout {

// The twips mapping of a page: logical (x, -y) for the page point (x, y),
// the sheet's top-left corner at the device origin.
void SetPageMapping(DC& dc);

// Draws the page (white sheet, then its elements).  pageNumber > 0 with
// withNumber prints it at the top left; markup applies the sub- and
// superscript mark-up.
void DrawPlanPage(DC& dc, const Page& page, int pageNumber, bool withNumber, bool markup);

// Draws a text with mark-up in a box of page twips (left, top, width)
// aligned as the style says.
void DrawStyledText(DC& dc, std::string_view text, const Rect& box, const TextStyle& style, bool markup);

}  // namespace qv::layout
