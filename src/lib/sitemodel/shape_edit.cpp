// Vertex moves, crossing points and polygon cutting of shapes.

#include <algorithm>
#include <cmath>

#include "lib/sitemodel/planar_arrangement.h"
#include "lib/sitemodel/shape.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"

namespace {

// Unlike operator== alone, two invalid points do not match here, so a move whose `from` has no
// value cannot pick up empty rows.
bool SamePosition(const CDPoint& a, const CDPoint& b) {
  return a.IsValidPoint() && b.IsValidPoint() && a == b;
}

// Returns the ring without its repeated closing point, so callers must supply the edge from last
// to first themselves. At most one closing point is dropped.
std::vector<qv::Pt> Outline(const CShape* s) {
  std::vector<qv::Pt> pts = s->ValidPts();
  if (pts.size() > 1 && qv::NearlyEqual(pts.front(), pts.back(), CShape::small_limit)) pts.pop_back();
  return pts;
}

}  // namespace

int CShape::MoveAtSamePoint(const CDPoint& from, const CDPoint& to) {
  const qv::PointMove m{from, to};
  return MoveAtSamePoint(std::span<const qv::PointMove>(&m, 1));
}

int CShape::MoveAtSamePoint(std::span<const qv::PointMove> moves) {
  // Decide every point's move from the positions before the edit, then
  // move: a point moved by one entry never matches a later one.
  std::vector<const qv::PointMove*> chosen(m_points.size(), nullptr);
  for (std::size_t i = 0; i < m_points.size(); ++i) {
    for (const qv::PointMove& m : moves) {
      // An entry without a target is passed over rather than chosen, so a later entry with the
      // same `from` can still apply.
      if (!m.to.IsValidPoint()) continue;
      if (SamePosition(m_points[i], m.from)) {
        chosen[i] = &m;
        break;
      }
    }
  }
  int moved = 0;
  for (std::size_t i = 0; i < m_points.size(); ++i) {
    if (!chosen[i]) continue;
    m_points[i].x = chosen[i]->to.x;
    m_points[i].y = chosen[i]->to.y;
    ++moved;
  }
  return moved;
}

int CShape::DelSamePoint(double tol) {
  int removed = 0;
  // Each point is compared with its direct predecessor, so closeness chains: with tol 0.01 and x =
  // 0, 0.008, 0.016 at one height, the third point goes, then the second, and only 0 is left.
  for (int i = GetSize() - 1; i > 0; --i) {
    const CDPoint& a = m_points[static_cast<std::size_t>(i)];
    const CDPoint& b = m_points[static_cast<std::size_t>(i - 1)];
    const bool same = a.IsValidPoint() && b.IsValidPoint()
                          ? std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol
                          : !a.IsValidPoint() && !b.IsValidPoint();
    if (same) {
      RemoveAt(i);
      ++removed;
    }
  }
  return removed;
}

int CShape::InsCrossPoint(const CShape* other, bool closed) {
  if (!other || other == this) return 0;
  std::vector<qv::Pt> theirs = other->WhatKind() == kKindStratum ? Outline(other) : other->ValidPts();
  // Outline dropped the closing point; repeating the first one turns the closing edge into an
  // ordinary segment for the loop below.
  if (other->WhatKind() == kKindStratum && theirs.size() >= 3) theirs.push_back(theirs.front());
  if (theirs.size() < 2) return 0;
  const double tol = std::max(small_limit, qv::kGeomTol);

  // Walk this shape's segments (with the closing one for a polygon) and
  // collect, per segment, the crossings strictly between its ends.
  struct Ins {
    int before;  // insert before this point index
    double t;
    qv::Pt p;
  };
  std::vector<Ins> ins;
  const int n = GetSize();
  // For a closed polygon segment n - 1 runs back to point 0 through the modulo. With no points the
  // count is 0 or -1 and the loop does not start.
  const int segs = closed ? n : n - 1;
  for (int i = 0; i < segs; ++i) {
    const CDPoint& a = m_points[static_cast<std::size_t>(i)];
    const CDPoint& b = m_points[static_cast<std::size_t>((i + 1) % n)];
    if (!a.IsValidPoint() || !b.IsValidPoint()) continue;
    for (std::size_t k = 1; k < theirs.size(); ++k) {
      qv::SegIntersection r = qv::IntersectSegments(a.ToPt(), b.ToPt(), theirs[k - 1], theirs[k], tol);
      if (r.kind == qv::SegHit::None) continue;
      const double len = qv::Distance(a.ToPt(), b.ToPt());
      auto add = [&](qv::Pt p) {
        // A crossing at an existing vertex needs no new point.
        if (qv::Distance(p, a.ToPt()) <= tol || qv::Distance(p, b.ToPt()) <= tol) return;
        const double t = len > 0 ? qv::Distance(a.ToPt(), p) / len : 0.0;
        // Two segments of the other outline that meet on this segment report the same crossing
        // twice; only the first is kept.
        for (const Ins& e : ins)
          if (e.before == i + 1 && qv::Distance(e.p, p) <= tol) return;
        // On the closing segment i + 1 equals n, so the point is appended at the end of the list.
        ins.push_back({i + 1, t, p});
      };
      add(r.p);
      // An overlap has two ends, and both become vertices.
      if (r.kind == qv::SegHit::Overlap) add(r.q);
    }
  }
  // Insert from the back so earlier indices stay valid; within a segment in
  // decreasing distance from its start.
  std::sort(ins.begin(), ins.end(), [](const Ins& x, const Ins& y) {
    // Crossings at t = 0.25 and 0.75 of segment 0 both have before = 1. The one at 0.75 goes in
    // first, and the one at 0.25 then pushes it to index 2, which gives the right order.
    return x.before != y.before ? x.before > y.before : x.t > y.t;
  });
  for (const Ins& e : ins) InsertAt(e.before, CDPoint(e.p.x, e.p.y));
  return static_cast<int>(ins.size());
}

std::unique_ptr<CShapeArray> CShape::CutPolyWithLine(const CShape* line) const {
  auto pieces = std::make_unique<CShapeArray>();
  std::vector<qv::Pt> ring = Outline(this);
  std::vector<std::vector<qv::Pt>> lines;
  if (line) lines.push_back(line->ValidPts());
  qv::ArrangementOptions opt;
  opt.snapTol = std::max(small_limit, qv::kGeomTol);
  opt.minArea = opt.snapTol * opt.snapTol;
  for (const qv::Region& r : qv::RegionsInside(ring, lines, opt)) {
    // The clone supplies type, name, style and kind data. Its points are then emptied and refilled
    // through Add, so per-point data and flags start from their defaults.
    std::unique_ptr<CShape> s = Clone();
    s->RemoveAll();
    for (const qv::Pt& p : r.pts) s->Add(CDPoint(p.x, p.y));
    pieces->Add(std::move(s));
  }
  return pieces;
}
