/*
 * Turns a slip surface into a drawable chain of points and arcs, either clipped to the ends of a
 * slice set or whole from a slide face. Both builders add a start point per piece and then one
 * closing straight point, so a segment runs from each point to the next. A point's flag is its
 * link to the arc list, which YAt and CutAtX follow to tell a curve from a line.
 */
#include "lib/engine/slide_draw_obj.h"

#include <cmath>

#include "lib/engine/core/slicer.h"
#include "lib/engine/site_binding.h"
#include "lib/sitemodel/shape_kinds.h"

using namespace qv::engine;

namespace {

// A negative side means the lower half of the circle. The angles are in radians from the centre to
// a and b: with centre (0, 0), r 5, a (-3, -4) and b (3, -4) they run from about -2.21 up to
// -0.93, which is counter-clockwise.
CArc MakeArc(double cx, double cy, double r, CDPoint a, CDPoint b, double side) {
  // Running to larger x, the lower half of a circle turns counter-clockwise.
  return CArc(CDPoint(cx, cy), r, std::atan2(a.y - cy, a.x - cx), std::atan2(b.y - cy, b.x - cx), side < 0);
}

}  // namespace

void CSlideDrawObj::AddArcPoint(const CDPoint& p, const CArc& arc) {
  // The arc goes in first, so that the count less one is its index when the point is made.
  m_arcs.push_back(arc);
  Add(CDPoint(p.x, p.y, GetArcCount() - 1));
}

CSlideDrawObj::CSlideDrawObj(const SlipSurface& surf, const SliceSet& set) {
  if (set.slices.empty()) return;
  const double xL = set.xL, xR = set.xR;
  if (surf.isCircle) {
    const CDPoint a(xL, set.slices.front().yb0), b(xR, set.slices.back().yb1);
    AddArcPoint(a, MakeArc(surf.circle.c.x, surf.circle.c.y, surf.circle.r, a, b, -1));
    Add(CDPoint(b.x, b.y, kStraight));
    return;
  }
  for (const SurfacePiece& p : surf.pieces) {
    // Pieces that merely touch an end are dropped too, as clipping would leave them no width.
    if (p.x1 <= xL || p.x0 >= xR) continue;
    const double x0 = std::max(p.x0, xL), x1 = std::min(p.x1, xR);
    const CDPoint a(x0, p.YAt(x0)), b(x1, p.YAt(x1));
    if (p.isArc) AddArcPoint(a, MakeArc(p.cx, p.cy, p.r, a, b, p.side));
    else Add(CDPoint(a.x, a.y, kStraight));
  }
  // The closing point lies on the last listed piece that starts before xR, the same piece that
  // ended the loop above when pieces run left to right.
  const SurfacePiece* last = nullptr;
  for (const SurfacePiece& p : surf.pieces)
    if (p.x0 < xR) last = &p;
  if (last) Add(CDPoint(xR, last->YAt(xR), kStraight));
}

std::unique_ptr<CSlideDrawObj> CSlideDrawObj::CreateDrawObj(const CSpSlideFace& face) {
  const SlipSurface surf = SurfaceFromSlideFace(face);
  auto obj = std::make_unique<CSlideDrawObj>();
  if (surf.isCircle) {
    std::vector<qv::Pt> pts = face.ValidPts();
    if (pts.size() < 2) return nullptr;
    // Just the two end points are used, so swapping them is enough to make the arc run to larger
    // x.
    if (pts.front().x > pts.back().x) std::swap(pts.front(), pts.back());
    const CDPoint a(pts.front().x, pts.front().y), b(pts.back().x, pts.back().y);
    obj->AddArcPoint(a, MakeArc(surf.circle.c.x, surf.circle.c.y, surf.circle.r, a, b, -1));
    obj->Add(CDPoint(b.x, b.y, kStraight));
    return obj;
  }
  if (surf.pieces.empty()) return nullptr;
  for (const SurfacePiece& p : surf.pieces) {
    const CDPoint a(p.x0, p.YAt(p.x0)), b(p.x1, p.YAt(p.x1));
    if (p.isArc) obj->AddArcPoint(a, MakeArc(p.cx, p.cy, p.r, a, b, p.side));
    else obj->Add(CDPoint(a.x, a.y, kStraight));
  }
  const SurfacePiece& last = surf.pieces.back();
  obj->Add(CDPoint(last.x1, last.YAt(last.x1), kStraight));
  return obj;
}

const CArc* CSlideDrawObj::ArcOfPoint(int i) const {
  const CDPoint* p = GetAt(i);
  return p ? GetArc(p->flag) : nullptr;
}

double CSlideDrawObj::YAt(int k, double x) const {
  const CDPoint& a = m_points[k];
  const CDPoint& b = m_points[k + 1];
  if (const CArc* arc = GetArc(a.flag)) {
    // With centre (0, 0), r 5 and x 3, d is 25 - 9 = 16 and y is 4 or -4; the arc's midpoint
    // decides which half. A negative d, from an x beyond the circle, counts as 0 and gives the
    // centre's height.
    const double dx = x - arc->m_center.x, d = arc->m_dR * arc->m_dR - dx * dx;
    const double side = arc->GetMid().y >= arc->m_center.y ? 1.0 : -1.0;
    return arc->m_center.y + side * std::sqrt(d > 0 ? d : 0.0);
  }
  // A vertical segment has no single height, and returning a.y avoids dividing by zero.
  return b.x == a.x ? a.y : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

std::vector<std::unique_ptr<CSlideDrawObj>> CSlideDrawObj::CutAtX(double x) const {
  std::vector<std::unique_ptr<CSlideDrawObj>> out;
  const int n = GetSize();
  int k = -1;
  for (int i = 0; i + 1 < n; ++i)
    if (m_points[i].x < x && x < m_points[i + 1].x) k = i;
  if (k < 0) {
    out.push_back(std::make_unique<CSlideDrawObj>(*this));
    return out;
  }
  const CDPoint cut(x, YAt(k, x), kStraight);
  auto left = std::make_unique<CSlideDrawObj>(*this);
  auto right = std::make_unique<CSlideDrawObj>(*this);
  // With four points and k = 1, left gets points 0, 1 and the cut, and right gets the cut, 2 and
  // 3. Both copies keep the full arc list, so the flags of the copied points still index it
  // correctly.
  left->m_points.assign(m_points.begin(), m_points.begin() + k + 1);
  left->m_points.push_back(cut);
  right->m_points.assign(1, cut);
  right->m_points.insert(right->m_points.end(), m_points.begin() + k + 1, m_points.end());
  if (const CArc* arc = GetArc(m_points[k].flag)) {
    const double ang = std::atan2(cut.y - arc->m_center.y, cut.x - arc->m_center.x);
    left->m_arcs[m_points[k].flag].m_dEnd = ang;
    right->m_arcs[m_points[k].flag].m_dStart = ang;
    // The cut point was made straight; on the right it now starts the rest of the arc.
    right->m_points[0].flag = m_points[k].flag;
  }
  out.push_back(std::move(left));
  out.push_back(std::move(right));
  return out;
}
