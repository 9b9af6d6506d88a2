// The sections of a slip surface: see slip_sections.h.
#include "lib/base/slip_sections.h"

namespace qv {

std::vector<SlipSection> SlipSections(std::span<const Pt> pts, std::span<const int> styles) {
  std::vector<SlipSection> secs;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    // The section after a built three-point arc is the arc's second half.
    if (!secs.empty() && secs.back().arc && secs.back().style == 1 && secs.back().point + 1 == i) continue;
    SlipSection s;
    s.point = i;
    s.a = pts[i];
    s.b = pts[i + 1];
    const int style = i < styles.size() ? styles[i] : 0;
    if (style != 0) {
      if (auto arc = SectionArc(pts, i, style)) {
        s.arc = *arc;
        s.style = style;
        s.a = ArcStart(*arc);
        s.b = ArcEnd(*arc);
      }
    }
    secs.push_back(s);
  }
  for (std::size_t k = 0; k < secs.size(); ++k) {
    if (!secs[k].arc) continue;
    if (secs[k].style == 4 && k + 1 < secs.size()) secs[k + 1].a = secs[k].b;
    if (secs[k].style == 5 && k > 0) secs[k - 1].b = secs[k].a;
  }
  return secs;
}

std::vector<Pt> SlipSectionPolyline(std::span<const SlipSection> sections, double maxStep) {
  std::vector<Pt> out;
  for (const SlipSection& s : sections) {
    if (out.empty() || !NearlyEqual(out.back(), s.a)) out.push_back(s.a);
    if (s.arc) DiscretizeArc(*s.arc, maxStep, out, false);
    else out.push_back(s.b);
  }
  return out;
}

}  // namespace qv
