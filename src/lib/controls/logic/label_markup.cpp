/*
 * Places the runs from left to right in one pass, adding up the width and letting raised or
 * lowered runs enlarge the line's ascent and descent.
 */
#include "lib/controls/logic/label_markup.h"

#include <algorithm>

namespace qv {

LabelLayout LayoutLabel(const std::vector<MarkupRun>& runs,
                        const std::function<TextMetrics(const std::string&, bool)>& measure) {
  LabelLayout out;
  // The normal font's ascent and descent set the line even without normal text.
  TextMetrics normal = measure("0", false);
  TextMetrics small = measure("0", true);
  out.ascent = normal.ascent;
  out.descent = normal.descent;
  int x = 0;
  for (const MarkupRun& r : runs) {
    PlacedRun p{r, x, 0, r.kind != RunKind::Normal};
    TextMetrics m = measure(r.text, p.small);
    if (r.kind == RunKind::Super) {
      p.shift = -(normal.ascent - small.ascent);
    } else if (r.kind == RunKind::Sub) {
      p.shift = normal.ascent / 4;
    }
    // With a normal ascent of 12 and a small one of 8, a superscript has shift -4 and reaches 8 +
    // 4 = 12, level with normal text. A subscript has shift 3, so its descent of 2 counts as 5.
    out.ascent = std::max(out.ascent, m.ascent - p.shift);
    out.descent = std::max(out.descent, m.descent + p.shift);
    x += m.width;
    out.runs.push_back(std::move(p));
  }
  out.width = x;
  return out;
}

}  // namespace qv
