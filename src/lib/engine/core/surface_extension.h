#pragma once
// Carries a slip surface whose end lies under the ground up to the ground,
// by the site's extension rule for its toe (tail) and its head: along the
// end section (its line or its circle), straight along the end's tangent,
// or straight at a given angle.  The extension is the sliding mass's own
// boundary there, with the strength the rule gives it.  Formulas:
// docs/engine-methods.md ("Extension of a slip surface to the ground").

#include <vector>

#include "lib/engine/core/surface.h"

namespace qv::engine {

// How one end is carried up.  Kinds: 0 along the end section (its line or
// its circle), 1 straight along the end's tangent, 2 straight rising at
// angleDeg above the horizontal, 3 (toe only) straight rising at the end's
// own inclination plus angleDeg.
struct EndExtensionRule {
  int kind = 0;
  double angleDeg = 0.0;
  int strengthType = -1;  // -1: the end section's own strength
};

struct ExtensionRule {
  EndExtensionRule tail, head;
};

// What was added at one end of the surface.
struct EndExtension {
  bool extended = false;
  // The extension is a section of its own (its shape or its strength
  // differs from the end section's); otherwise it lengthens the end section.
  bool ownSection = false;
  bool ownStrength = false;  // the rule gave it a strength of its own
  bool isTail = false;
  SurfacePiece piece;  // the part added, from the old end to the ground
  Pt from, to;         // the old end and the point on the ground
};

struct SurfaceExtension {
  EndExtension left, right;
  bool Any() const { return left.extended || right.extended; }
  // Sections added in front of the surface's own (0 or 1): the user's
  // section k is section k + this of the extended surface.
  int SectionShift() const { return left.extended && left.ownSection ? 1 : 0; }
};

// The added part as a polyline from the old end to the ground (an arc in
// short chords), for drawing; empty when the end was not extended.
std::vector<Pt> ExtensionPolyline(const EndExtension& x);

// An end counts as under the ground when it lies more than this below it.
inline constexpr double kExtendBelow = 1e-3;

// Extends surf (a chain of pieces, not a circle) at each end that lies
// under the ground (terrain: points with x ascending) by the rule; the toe
// is the left end when slidesLeft.  A vertical end section (a crack)
// already bounds the mass up to the ground and is left as it is, and so
// is an end whose extension would run vertically.  An extension that finds
// no ground before the terrain's end runs past it (the slicing then says
// the mass leaves the section).  Returns what was added.
SurfaceExtension ExtendToGround(SlipSurface& surf, const std::vector<Pt>& terrain, const ExtensionRule& rule,
                                bool slidesLeft);

}  // namespace qv::engine
