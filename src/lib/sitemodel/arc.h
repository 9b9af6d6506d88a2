#pragma once
// A circular arc of the site model: centre, radius, start and end angle.

#include "lib/sitemodel/shape.h"

class CArc {
 public:
  CArc() = default;
  // Angles in radians, counter-clockwise from start to end; ccw false
  // runs clockwise.
  CArc(const CDPoint& centre, double r, double startAngle, double endAngle, bool ccw = true);

  CDPoint m_center;
  double m_dR = 0.0;
  double m_dStart = 0.0;
  double m_dEnd = 0.0;
  bool m_bCcw = true;

  CDPoint GetStart() const;
  CDPoint GetEnd() const;
  // Point at fraction t (0..1) of the sweep; GetMid(0.5) is the middle.
  CDPoint GetMid(double t = 0.5) const;
  // Signed sweep in radians.
  double GetSweep() const;
  // Crossings with the segment a-b, ordered from a; returns 0 to 2.
  int CrossAL(const CDPoint& a, const CDPoint& b, CDPoint* out1, CDPoint* out2) const;
};

// Angle of the direction from a to b, in [0, 2π).
double MyAtan(const CDPoint& a, const CDPoint& b);
