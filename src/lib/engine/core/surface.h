#pragma once
// Slip surfaces as the core slices them: one circle (its lower arc between
// the two points where it leaves the ground), or a chain of pieces, each a
// straight segment or a circular arc, with x ascending.  A vertical piece at
// either end is a crack: it bounds the sliding mass and carries no base.

#include <cmath>
#include <vector>

#include "lib/base/geometry.h"
#include "lib/engine/core/types.h"

namespace qv::engine {

struct SurfacePiece {
  double x0 = 0, x1 = 0;  // x0 < x1
  bool isArc = false;
  // Straight: y = y0 + slope·(x − x0).
  double y0 = 0, slope = 0;
  // Arc: y = cy + side·sqrt(r² − (x − cx)²), side −1 lower half, +1 upper.
  double cx = 0, cy = 0, r = 0, side = -1;
  int strengthType = kStrengthStratum;
  // The strength of a kStrengthGiven piece (c, φ in degrees); a value of
  // kNoValue takes the base stratum's.
  double givenC = kNoValue, givenPhiDeg = kNoValue;
  int section = 0;  // index of the section of the user's slip surface

  // Inline: the slicer asks it once a slice, millions of times in a search.
  double YAt(double x) const {
    if (!isArc) return y0 + slope * (x - x0);
    const double dx = x - cx;
    const double d = r * r - dx * dx;
    return cy + side * std::sqrt(d > 0 ? d : 0.0);
  }
};

struct SlipSurface {
  bool isCircle = false;
  Circle circle;  // when isCircle
  int circleStrengthType = kStrengthStratum;
  std::vector<SurfacePiece> pieces;  // when !isCircle, x ascending
  // Cracks at the ends (vertical first or last section): top and bottom y.
  bool crackLeft = false, crackRight = false;
  double crackLeftTop = 0, crackRightTop = 0;

  static SlipSurface MakeCircle(double xc, double yc, double r, int strengthType = kStrengthStratum);
  // A polyline of straight sections; strengthTypes (optional) per section.
  static SlipSurface MakePolyline(const std::vector<Pt>& pts, const std::vector<int>& strengthTypes = {});
  // Appends a straight section (vertical ones become cracks at the ends).
  void AddSegment(Pt a, Pt b, int strengthType, int section);
  // Appends an arc section from a to b on the given circle; the side is the
  // half of the circle holding the arc's midpoint.
  void AddArc(Pt a, Pt b, const Circle& c, Pt arcMid, int strengthType, int section);
};

}  // namespace qv::engine
