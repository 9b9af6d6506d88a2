#pragma once
// One planned page as WordprocessingML: the page is cut into horizontal
// bands from top to bottom, each as high as on the printed page, so that a
// word processor breaks the document where the printer does.
//   - rows of several texts (or rows crossed by vertical rules) become the
//     rows of a table (w:tbl) with exact heights, the columns taken from
//     the texts' edges and the rules, and the rules on the cell edges as
//     cell borders;
//   - a row of one text becomes a paragraph of exact height;
//   - a graph frame becomes an inline picture;
//   - rules and box sides that fall on no cell edge are drawn as lines
//     anchored to the page at their printed place.

#include <string>

#include "lib/pagelayout/page_plan.h"

namespace qv::layout {

// Where the flow of a page starts above the writing area: the first
// paragraph of every page is this high and carries the page's lines.
constexpr int kDocxPageLead = 60;

struct DocxPageOptions {
  bool breakBefore = false;  // the page starts a new page of its section
  int firstPicture = 0;      // the page's frames take picture ids firstPicture+1.. in element order
  int* drawingId = nullptr;  // running id of the anchored lines (docPr ids above the pictures)
};

// The body XML of the page (paragraphs and tables; no section properties).
std::string DocxPageBody(const Page& page, const DocxPageOptions& options);

// The picture of one frame as an inline drawing run (EMU sizes).
std::string DocxInlinePicture(int id, long cx, long cy);

// The runs of a text with its style and mark-up; scale below 100 sets the
// characters that much narrower.
std::string DocxRunsOf(const PageElement& e, int scale = 100);

}  // namespace qv::layout
