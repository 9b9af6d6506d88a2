/*
 * Computes points, sweep and segment crossings of a site-model arc by turning the CArc into a
 * qv::Arc with ToGeom on each call and converting the results back to CDPoint.
 */
#include "lib/sitemodel/arc.h"

#include <cmath>

#include "lib/base/geometry.h"

namespace {
// ArcFromAngles is given the counter-clockwise order, so a clockwise arc goes in with its ends
// swapped and is then turned round: from π/2 down to 0 it ends with start π/2 and sweep -π/2.
qv::Arc ToGeom(const CArc& a) {
  qv::Arc g = qv::ArcFromAngles(a.m_center.ToPt(), a.m_dR, a.m_bCcw ? a.m_dStart : a.m_dEnd,
                                a.m_bCcw ? a.m_dEnd : a.m_dStart);
  if (!a.m_bCcw) {
    // The same circle part, run from the start angle clockwise.
    g.start = qv::NormalizeAngle(a.m_dStart);
    g.sweep = -g.sweep;
  }
  return g;
}
CDPoint FromPt(qv::Pt p) { return CDPoint(p.x, p.y); }
}  // namespace

CArc::CArc(const CDPoint& centre, double r, double startAngle, double endAngle, bool ccw)
    : m_center(centre), m_dR(r), m_dStart(startAngle), m_dEnd(endAngle), m_bCcw(ccw) {}

double CArc::GetSweep() const { return ToGeom(*this).sweep; }

CDPoint CArc::GetStart() const { return FromPt(qv::ArcStart(ToGeom(*this))); }
CDPoint CArc::GetEnd() const { return FromPt(qv::ArcEnd(ToGeom(*this))); }
CDPoint CArc::GetMid(double t) const { return FromPt(qv::ArcPointAt(ToGeom(*this), t)); }

int CArc::CrossAL(const CDPoint& a, const CDPoint& b, CDPoint* out1, CDPoint* out2) const {
  // Written as !(m_dR > 0) so that a NaN radius is rejected too; the outputs then stay untouched.
  if (!a.IsValidPoint() || !b.IsValidPoint() || !m_center.IsValidPoint() || !(m_dR > 0)) return 0;
  qv::Pt hits[2];
  const int n = qv::IntersectArcSegment(ToGeom(*this), a.ToPt(), b.ToPt(), hits, 1e-9);
  if (n >= 1 && out1) *out1 = FromPt(hits[0]);
  if (n >= 2 && out2) *out2 = FromPt(hits[1]);
  return n;
}

double MyAtan(const CDPoint& a, const CDPoint& b) { return qv::AngleOf(a.ToPt(), b.ToPt()); }
