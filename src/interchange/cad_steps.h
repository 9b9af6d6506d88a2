#pragma once
// The stepping rules of the section drawing and the section sheet, kept
// apart so that a bad model value can never loop the drawing: axis ticks
// and labels, load and reservoir ticks, centre grids and the C - tan φ
// grid all take their positions from here.

#include <vector>

namespace qv::cadx {

// Most positions one stepped run may give; a step giving more draws none.
inline constexpr int kMaxSteps = 10000;

// Positions from + k * step while below `to` (or up to it within 1e-9 when
// inclusive).  Empty when the step is 0 or below or not finite, when an end
// is not finite, or when the run would give more than kMaxSteps positions.
std::vector<double> SteppedPositions(double from, double to, double step, bool inclusive);

// Grid step of the C - tan φ diagram for a fifth of its range: the largest
// of 0.01, 0.02, 0.05, 0.1, ... 50 - extended down by decades (0.005,
// 0.002, 0.001, ...) - that is not above r5; 50 from r5 >= 50.  0 when r5
// is 0 or below or not finite (no grid).
double CTanPhiStep(double r5);

// Pen of a contour line of level v: the largest of three weights picks red
// (5), green (9) or blue (7); key 0 weighs around 1 (safety factors),
// other keys around 0.  A tie keeps `current`.
int ContourPen(int key, double v, int current);

}  // namespace qv::cadx
