#pragma once
// The page plan of a print job: pages with their laid elements (texts,
// filled fields, rules, boxes, graph frames), the page geometry of the two
// orientations, and the trace of every block a report asked for.
//
// Page coordinates are twips from the top-left corner of the sheet, y down.
// On a device context the page is drawn in the twips mapping (y up), so a
// page point (x, y) is the logical point (x, -y).

#include <string>
#include <utility>
#include <vector>

#include "lib/base/dc_types.h"
#include "lib/pagelayout/hfm_template.h"

namespace qv::layout {

enum class Orientation { Portrait, Landscape };

// A4 sheets: 11906 x 16838 twips.  The writing area begins 1134 twips from
// the left and 850 from the top.
struct PageGeometry {
  int pageW = 0, pageH = 0;
  int left = 0, top = 0;
  int contentW = 0, contentH = 0;
};
PageGeometry GeometryOf(Orientation o);

// Element kinds as the callers test them (9 = graph frame).
enum ElementKind : int { kElemText = 1, kElemField = 2, kElemRule = 3, kElemBox = 4, kElemGraphFrame = 9 };

struct PageElement {
  int kind = kElemText;
  // Texts and fields: the text drawn; graph frames: the title.
  std::string name;
  Rect rect;  // page twips (left, top, right, bottom), y down; rules: the two ends
  TextStyle style;
  int lineWidth = 0;
};

// A graph frame as OnPrint sees it: its title and its rectangle in the
// logical units of the graph DC (twips, y up: top > bottom).
struct GraphFrame {
  std::string title;
  Rect rect;
};

struct Page {
  Orientation orientation = Orientation::Portrait;
  std::vector<PageElement> elements;
  int blockCount = 0;  // blocks laid on the page (some draw nothing)

  int GetGraphFrameCount() const;
  std::vector<GraphFrame> GetGraphFrames() const;
  // Texts and fields in laying order (what a reader of the page finds).
  std::vector<std::string> Texts() const;
};

// One request of a report, in order.
struct TraceEntry {
  enum class Kind { Block, Return, Space, Start, End };
  Kind kind = Kind::Block;
  std::string file;       // Block: template file
  std::string block;      // Block: block id
  int advance = 1;        // Block
  int page = 0;           // Block: 1-based page it landed on (0: nothing laid)
  bool found = false;     // Block: template and block exist
  bool overflow = false;  // Block: did not fit and started a new page itself
  int height = 0;         // Block: its height in twips
  int space = 0;          // Space: the first value
  // Block: the slot texts of its fields, in field order.
  std::vector<std::pair<int, std::string>> fields;
};

}  // namespace qv::layout
