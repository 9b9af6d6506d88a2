/*
 * Builds a slip surface as one circle or as a chain of pieces kept in call order, never sorted, so
 * sections must be appended left to right. That order also decides which end a vertical section
 * becomes a crack at: left while no piece is stored, right afterwards.
 */
#include "lib/engine/core/surface.h"

#include <algorithm>
#include <cmath>

namespace qv::engine {

SlipSurface SlipSurface::MakeCircle(double xc, double yc, double r, int strengthType) {
  SlipSurface s;
  s.isCircle = true;
  s.circle = Circle{{xc, yc}, r};
  s.circleStrengthType = strengthType;
  return s;
}

SlipSurface SlipSurface::MakePolyline(const std::vector<Pt>& pts, const std::vector<int>& types) {
  SlipSurface s;
  std::vector<Pt> p = pts;
  std::vector<int> t = types;
  if (p.size() >= 2 && p.back().x < p.front().x) {
    std::reverse(p.begin(), p.end());
    if (!t.empty()) {
      // Padding to one type per section before reversing keeps each type with its section: for
      // three points, {5} becomes {5, kStrengthStratum}, then {kStrengthStratum, 5}.
      t.resize(p.size() - 1, kStrengthStratum);
      std::reverse(t.begin(), t.end());
    }
  }
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    const int st = i < t.size() ? t[i] : kStrengthStratum;
    s.AddSegment(p[i], p[i + 1], st, static_cast<int>(i));
  }
  return s;
}

void SlipSurface::AddSegment(Pt a, Pt b, int strengthType, int section) {
  if (std::fabs(b.x - a.x) <= 1e-9) {
    // A vertical section: a crack at the end of the surface it stands at.
    if (pieces.empty()) {
      crackLeft = true;
      crackLeftTop = std::max(a.y, b.y);
    } else {
      crackRight = true;
      crackRightTop = std::max(a.y, b.y);
    }
    return;
  }
  // Keeps x0 < x1 and makes y0 the height at the left end, which YAt measures from.
  if (b.x < a.x) std::swap(a, b);
  SurfacePiece p;
  p.x0 = a.x;
  p.x1 = b.x;
  p.y0 = a.y;
  p.slope = (b.y - a.y) / (b.x - a.x);
  p.strengthType = strengthType;
  p.section = section;
  pieces.push_back(p);
}

void SlipSurface::AddArc(Pt a, Pt b, const Circle& c, Pt arcMid, int strengthType, int section) {
  if (b.x < a.x) std::swap(a, b);
  // Unlike in AddSegment, a section this narrow is dropped without recording a crack.
  if (b.x - a.x <= 1e-9) return;
  SurfacePiece p;
  p.isArc = true;
  p.x0 = a.x;
  p.x1 = b.x;
  p.cx = c.c.x;
  p.cy = c.c.y;
  p.r = c.r;
  p.side = arcMid.y >= c.c.y ? 1.0 : -1.0;
  p.strengthType = strengthType;
  p.section = section;
  pieces.push_back(p);
}

}  // namespace qv::engine
