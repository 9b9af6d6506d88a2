// The sections of a slip surface: see slip_sections.h.
#include "lib/base/slip_sections.h"

#include <algorithm>
#include <cmath>

namespace qv {

std::vector<SlipSection> SlipSections(std::span<const Pt> pts, std::span<const int> styles) {
  std::vector<SlipSection> secs;
  // Fewer than two points give no section: the test i + 1 < size also avoids the wrap-around that
  // size - 1 would have on an empty span.
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    // The section after a built three-point arc is the arc's second half.
    if (!secs.empty() && secs.back().arc && secs.back().style == 1 && secs.back().point + 1 == i) continue;
    SlipSection s;
    s.point = i;
    s.a = pts[i];
    s.b = pts[i + 1];
    const int style = i < styles.size() ? styles[i] : 0;
    if (style != 0) {
      // When no arc can be built, the section keeps style 0 and its straight chord. The skip at
      // the top of the loop then does not apply, so the next section stays in the list.
      if (auto arc = SectionArc(pts, i, style)) {
        s.arc = *arc;
        s.style = style;
        s.a = ArcStart(*arc);
        s.b = ArcEnd(*arc);
      }
    }
    secs.push_back(s);
  }
  // This needs a second pass because style 4 changes the section after the arc, which does not
  // exist yet while the arc is being built.
  for (std::size_t k = 0; k < secs.size(); ++k) {
    if (!secs[k].arc) continue;
    if (secs[k].style == 4 && k + 1 < secs.size()) secs[k + 1].a = secs[k].b;
    if (secs[k].style == 5 && k > 0) secs[k - 1].b = secs[k].a;
  }
  return secs;
}

// The result points into the caller's sections and lives no longer than they do. With a built
// style 1 arc at point 0, both i = 0 and i = 1 return that arc.
const SlipSection* SectionOver(std::span<const SlipSection> sections, std::size_t i) {
  for (const SlipSection& s : sections) {
    if (s.point == i) return &s;
    if (s.point + 1 == i && s.arc && s.style == 1) return &s;
  }
  return nullptr;
}

bool IsCrackSection(const SlipSection& s) { return !s.arc && std::fabs(s.b.x - s.a.x) <= 1e-9; }

bool OnOneCircle(std::span<const SlipSection> sections) {
  if (sections.empty() || !sections[0].arc) return false;
  const Arc& first = *sections[0].arc;
  // Comparing with the first arc alone is enough. One straight section, a crack included, makes
  // the answer false.
  return std::all_of(sections.begin(), sections.end(), [&](const SlipSection& s) {
    return s.arc && std::fabs(s.arc->c.x - first.c.x) < 1e-6 && std::fabs(s.arc->c.y - first.c.y) < 1e-6 &&
           std::fabs(s.arc->r - first.r) < 1e-6;
  });
}

std::size_t CircleStrengthSection(std::span<const SlipSection> sections) {
  for (std::size_t k = 0; k < sections.size(); ++k)
    if (sections[k].arc) return k;
  return 0;
}

std::vector<std::size_t> StrengthPoints(std::span<const SlipSection> sections, bool singleCircle) {
  std::vector<std::size_t> out;
  if (sections.empty()) return out;
  if (singleCircle) return {sections[CircleStrengthSection(sections)].point};
  for (const SlipSection& s : sections)
    if (!IsCrackSection(s)) out.push_back(s.point);
  return out;
}

std::vector<Pt> SlipSectionPolyline(std::span<const SlipSection> sections, double maxStep) {
  std::vector<Pt> out;
  for (const SlipSection& s : sections) {
    // Neighbours share their ends, so a joint is added once. A start that differs from the last
    // point is kept as a point of its own.
    if (out.empty() || !NearlyEqual(out.back(), s.a)) out.push_back(s.a);
    if (s.arc) DiscretizeArc(*s.arc, maxStep, out, false);
    else out.push_back(s.b);
  }
  return out;
}

}  // namespace qv
