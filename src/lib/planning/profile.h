#pragma once
// Earthwork profiles: polylines in x (x never decreasing; two points at one
// x make a vertical step).  A cut profile lowers the ground to it, a fill
// profile raises the ground to it, each only over its own x range.  The
// areas between two lines are exact: every span between the lines' corners
// is split where the lines cross, so each piece is a trapezoid.
//
// Shared by the studies that lay earth (earthwork, road, construction), the
// impounded-water picture and the step picture.

#include <string>
#include <vector>

#include "lib/base/geometry.h"

namespace qv::earthwork {

using Line = std::vector<qv::Pt>;

// y of a line at x: the line continues level beyond its ends; at a
// vertical step, the value reached from the left.
double LineY(const Line& line, double x);

// The new ground: min(old, cut) or max(old, fill) over the profile's x
// range, the old ground elsewhere (and over the old ground's x range only).
// Corners are added where the lines cross and vertical steps where the
// profile ends off the ground.
Line CutGround(const Line& ground, const Line& cut);
Line FillGround(const Line& ground, const Line& fill);
// min(a, b) over a's x range (b continues level beyond its ends): the
// water line clipped to the ground.
Line LowerOf(const Line& a, const Line& b);

// ∫ max(0, old − new) dx and ∫ max(0, new − old) dx over the old ground's
// range.  A volume per metre of section is the area × 1 m.
struct Areas {
  double cut = 0, fill = 0;
};
Areas CutFillAreas(const Line& oldGround, const Line& newGround);

// The closed regions where upper lies above lower (each a polygon: along
// upper left to right, back along lower), over lower's x range.
std::vector<Line> RegionsAbove(const Line& lower, const Line& upper);

// True when the profile has at least two points, valid numbers, x never
// decreasing and some width.
bool IsProfile(const Line& line);

// A profile that never reaches the ground (a cut wholly above it, a fill
// wholly below it, or lying beyond its ends) changes nothing: the message
// names the field ("“切土形状” が地表と交わりません。"); empty when it does.
std::string CheckMeetsGround(const Line& ground, const Line& profile, bool cut, const std::string& field);

}  // namespace qv::earthwork
