// The moved arc of the Newmark analysis (see moved_arc.h).
#include "lib/engine/newmark/moved_arc.h"

#include <cmath>

#include "lib/engine/newmark/yield.h"

namespace qv::engine::newmark {

double WaterAt(const Section& sec, double x) {
  // The small tolerance admits points that rounding put just outside the section's ends.
  if (sec.Intervals().empty() || x < sec.XMin() - 1e-9 || x > sec.XMax() + 1e-9) return kNoValue;
  const Interval& iv = sec.Intervals()[static_cast<std::size_t>(sec.IntervalAt(x))];
  return iv.hasWater ? iv.water.At(x - iv.xa) : kNoValue;
}

// Rebuilds out from the mass at rest on each call, so theta is the total rotation and not an
// increment. m.rest must be set and must not point to out, whose slices are cleared before the
// rest slices are read.
void MoveMass(const MovedArc& m, double theta, SliceSet& out) {
  const SliceSet& rest = *m.rest;
  out.isCircle = rest.isCircle;
  out.circle = rest.circle;
  out.slidesLeft = rest.slidesLeft;
  out.xL = rest.xL, out.yL = rest.yL, out.xR = rest.xR, out.yR = rest.yR;
  out.chordLength = rest.chordLength;
  out.chordDepth = rest.chordDepth;
  out.sectionCount = rest.sectionCount;
  out.slices.clear();
  // Downslope: clockwise when the mass slides to the left.
  const double a = rest.slidesLeft ? -theta : theta;
  const double ca = std::cos(a), sa = std::sin(a);
  const double cx = rest.circle.c.x, cy = rest.circle.c.y;
  auto turn = [&](double& x, double& y) {
    const double dx = x - cx, dy = y - cy;
    x = cx + dx * ca - dy * sa;
    y = cy + dx * sa + dy * ca;
  };
  // Makes sinA positive where the base rises against the sliding: to the right for a mass sliding
  // left, to the left otherwise.
  const double dir = rest.slidesLeft ? 1.0 : -1.0;
  for (const Slice& s0 : rest.slices) {
    Slice s = s0;
    turn(s.x0, s.yb0);
    turn(s.x1, s.yb1);
    // The top corners turn with copies of the rest abscissas, because s.x0 and s.x1 already hold
    // the turned base ends. Only the turned heights of the top are kept.
    double tx0 = s0.x0, tx1 = s0.x1;
    turn(tx0, s.yt0);
    turn(tx1, s.yt1);
    turn(s.gx, s.gy);
    // A rotation keeps the chord length, so the rest value of l still divides correctly.
    if (s.l > 0.0) {
      s.sinA = dir * (s.yb1 - s.yb0) / s.l;
      s.cosA = (s.x1 - s.x0) / s.l;
    }
    const double xm0 = 0.5 * (s0.x0 + s0.x1), ym0 = 0.5 * (s0.yb0 + s0.yb1);
    const double xm = 0.5 * (s.x0 + s.x1), ym = 0.5 * (s.yb0 + s.yb1);
    if (m.section) {
      if (m.dropLifted) {
        const double ground = m.section->TerrainAt(xm);
        if (isvalids(ground) && ym > ground) continue;
      }
      // The water stays: the head at the base changes by the water's
      // change over the base's move.
      const double w0 = WaterAt(*m.section, xm0), w1 = WaterAt(*m.section, xm);
      // With level water at 10 and the base midpoint rising from 4 to 5, head is 5 - 6 = -1 and u
      // drops by gammaW, but not below zero. If either place has no water line, u and hw stay as
      // at rest.
      if (isvalids(w0) && isvalids(w1)) {
        const double head = (w1 - ym) - (w0 - ym0);
        s.u = std::max(0.0, s0.u + m.gammaW * head);
        s.hw = std::max(0.0, w1 - ym);
      }
    }
    out.slices.push_back(s);
  }
}

BlockState MovedBlockState(const MovedArc& m, double theta, SliceSet& scratch) {
  MoveMass(m, theta, scratch);
  return CircleBlockState(scratch, m.params, m.g);
}

}  // namespace qv::engine::newmark
