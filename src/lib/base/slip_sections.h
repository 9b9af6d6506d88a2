#pragma once
// The sections of a slip surface as one reading shared by the calculation
// and the drawing, so that the picture shows exactly the surface the safety
// factor is computed on: which sections are arcs, which section a
// three-point arc swallows, and where a tangent–tangent arc moves the end of
// its straight neighbour.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "lib/base/geometry.h"

namespace qv {

struct SlipSection {
  // The point that starts the section: its style and strength type hold.
  std::size_t point = 0;
  // The ends, in the order of the points (an arc's are its start and end).
  Pt a, b;
  // The arc, or none for a straight section (style 0, or an arc style whose
  // geometry cannot be built, which stays the straight chord).
  std::optional<Arc> arc;
  int style = 0;  // the style in force (0 for a straight section)
};

// The sections of the polyline pts whose point i carries styles[i] (a missing
// style counts as 0).  An arc through three points (style 1) ends at the
// point after next: the section it runs over is part of it and yields no
// section of its own, whatever style its point still carries.  A tangent–
// tangent arc (style 4 or 5) moves the near end of its neighbour to where it
// touches it.  Consecutive sections share their ends.
std::vector<SlipSection> SlipSections(std::span<const Pt> pts, std::span<const int> styles);

// The section that runs over the polyline's section i (from point i to
// i + 1): its own, or the built three-point arc of point i - 1 that covers
// it; none past the last section.
const SlipSection* SectionOver(std::span<const SlipSection> sections, std::size_t i);

// A straight section without width: the calculation takes it as a crack,
// which bounds the sliding mass and has no base, so no strength of its own.
bool IsCrackSection(const SlipSection& s);

// Whether every section is an arc on one and the same circle.
bool OnOneCircle(std::span<const SlipSection> sections);

// The section whose strength a surface calculated as one circle takes: the
// first arc (a vertical lead-in from the ground down to the arc's end has
// no base), or the first section when none is an arc.
std::size_t CircleStrengthSection(std::span<const SlipSection> sections);

// The points whose section strength the calculation takes: the circle's one
// section (singleCircle), else every section that is no crack.
std::vector<std::size_t> StrengthPoints(std::span<const SlipSection> sections, bool singleCircle);

// The sections as one polyline, each arc divided into steps of at most
// maxStep radians.
std::vector<Pt> SlipSectionPolyline(std::span<const SlipSection> sections, double maxStep);

}  // namespace qv
