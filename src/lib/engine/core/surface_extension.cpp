#include "lib/engine/core/surface_extension.h"

#include <cmath>

#include "lib/base/geometry.h"
#include "lib/base/sentinel.h"

namespace qv::engine {
namespace {

constexpr double kDegToRad = kPi / 180.0;
// Slopes steeper than this run vertically: the end already bounds the mass.
constexpr double kVertical = 1e9;
// How far past the terrain's end an extension that finds no ground runs.
constexpr double kPastTerrain = 1.0;

double GroundAt(const std::vector<Pt>& t, double x) {
  if (t.size() < 2 || x < t.front().x || x > t.back().x) return kNoValue;
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    const Pt a = t[i], b = t[i + 1];
    if (x > b.x) continue;
    return b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : std::max(a.y, b.y);
  }
  return t.back().y;
}

// dy/dx of the piece at x (an arc's vertical point gives ±kVertical·2).
double TangentSlope(const SurfacePiece& p, double x) {
  if (!p.isArc) return p.slope;
  const double dx = x - p.cx, d = p.r * p.r - dx * dx;
  if (!(d > 0)) return (dx * -p.side > 0 ? 1.0 : -1.0) * 2.0 * kVertical;
  return -p.side * dx / std::sqrt(d);
}

// The terrain's vertices strictly outward of x (ox = +1 rightwards, −1
// leftwards), in the outward order.
std::vector<Pt> OutwardVertices(const std::vector<Pt>& t, double x, double ox) {
  std::vector<Pt> v;
  if (ox > 0) {
    for (const Pt& p : t)
      if (p.x > x) v.push_back(p);
  } else {
    for (auto it = t.rbegin(); it != t.rend(); ++it)
      if (it->x < x) v.push_back(*it);
  }
  return v;
}

// Where the line y = e.y + m·(x − e.x) leaving e outward first meets the
// ground (e under it); past the terrain's end when it never does.
Pt LineToGround(const std::vector<Pt>& t, Pt e, double m, double ox) {
  auto line = [&](double x) { return e.y + m * (x - e.x); };
  double xa = e.x, fa = GroundAt(t, e.x) - e.y;
  for (const Pt& v : OutwardVertices(t, e.x, ox)) {
    const double fb = v.y - line(v.x);
    if (fb <= 0) {
      const double x = xa + (v.x - xa) * fa / (fa - fb);
      return {x, line(x)};
    }
    xa = v.x;
    fa = fb;
  }
  const double x = (ox > 0 ? t.back().x : t.front().x) + ox * kPastTerrain;
  return {x, line(x)};
}

// Where the piece's circle, followed from e outward on the piece's half,
// first meets the ground; its end on that half (the vertical point) when
// it does not.
Pt ArcToGround(const std::vector<Pt>& t, Pt e, const SurfacePiece& p, double ox) {
  const Circle c{{p.cx, p.cy}, p.r};
  const double xEnd = p.cx + ox * p.r;
  Pt a{e.x, GroundAt(t, e.x)};
  std::vector<Pt> verts = OutwardVertices(t, e.x, ox);
  for (const Pt& b : verts) {
    Pt hit[2];
    const int n = IntersectCircleSegment(c, a, b, hit);
    for (int k = 0; k < n; ++k) {  // ordered from a to b: outward
      const double out = ox * (hit[k].x - e.x);
      if (out > 1e-9 && ox * (xEnd - hit[k].x) >= -1e-9 && (hit[k].y - p.cy) * p.side >= -1e-9) return hit[k];
    }
    if (ox * (b.x - xEnd) >= 0) break;
    a = b;
  }
  return {xEnd, p.cy};
}

// The extension of one end: the end piece, its end point e (x at the
// mass's edge), the outward sense ox.
EndExtension ExtendEnd(const SurfacePiece& end, Pt e, double ox, const EndExtensionRule& r, bool tail,
                       const std::vector<Pt>& t) {
  EndExtension x;
  x.isTail = tail;
  const double slope = TangentSlope(end, e.x);
  const int kind = tail ? r.kind : std::min(r.kind, 2);
  Pt g;
  bool onOwnShape = false;  // the extension follows the end section's own line or circle
  if (kind == 0 && end.isArc) {
    g = ArcToGround(t, e, end, ox);
    onOwnShape = true;
  } else {
    double m = slope;  // kinds 0 and 1: the tangent (a line's own slope)
    if (kind == 2 || kind == 3) {
      // Rising outward at the angle: the end's own inclination added for 3.
      const double base = kind == 3 ? std::atan(ox * slope) / kDegToRad : 0.0;
      const double deg = base + r.angleDeg;
      if (std::fabs(std::cos(deg * kDegToRad)) < 1e-12) return x;
      m = ox * std::tan(deg * kDegToRad);
    }
    if (!(std::fabs(m) < kVertical)) return x;
    g = LineToGround(t, e, m, ox);
    onOwnShape = !end.isArc && (kind == 0 || kind == 1);
    x.piece.isArc = false;
    x.piece.slope = m;
  }
  if (!(std::fabs(g.x - e.x) > 1e-9)) return x;
  x.extended = true;
  x.from = e;
  x.to = g;
  x.ownStrength = r.strengthType >= 0;
  const int strength = x.ownStrength ? r.strengthType : end.strengthType;
  x.ownSection = !onOwnShape || strength != end.strengthType;
  SurfacePiece& p = x.piece;
  if (onOwnShape) p = end;
  p.strengthType = strength;
  p.givenC = end.givenC;
  p.givenPhiDeg = end.givenPhiDeg;
  p.x0 = std::min(e.x, g.x);
  p.x1 = std::max(e.x, g.x);
  if (!p.isArc) p.y0 = ox > 0 ? e.y : g.y;
  return x;
}

}  // namespace

std::vector<Pt> ExtensionPolyline(const EndExtension& x) {
  if (!x.extended) return {};
  if (!x.piece.isArc) return {x.from, x.to};
  constexpr int kChords = 24;
  std::vector<Pt> pts;
  for (int i = 0; i <= kChords; ++i) {
    const double px = x.from.x + (x.to.x - x.from.x) * i / kChords;
    pts.push_back({px, i == kChords ? x.to.y : x.piece.YAt(px)});
  }
  return pts;
}

SurfaceExtension ExtendToGround(SlipSurface& surf, const std::vector<Pt>& terrain, const ExtensionRule& rule,
                                bool slidesLeft) {
  SurfaceExtension out;
  if (surf.isCircle || surf.pieces.empty() || terrain.size() < 2) return out;
  auto under = [&](Pt e) {
    const double g = GroundAt(terrain, e.x);
    return isvalids(g) && g - e.y > kExtendBelow;
  };
  // The toe is downhill: the left end when the mass slides to the left.
  const EndExtensionRule& leftRule = slidesLeft ? rule.tail : rule.head;
  const EndExtensionRule& rightRule = slidesLeft ? rule.head : rule.tail;
  const SurfacePiece first = surf.pieces.front(), last = surf.pieces.back();
  const Pt eL{first.x0, first.YAt(first.x0)}, eR{last.x1, last.YAt(last.x1)};
  if (!surf.crackLeft && under(eL)) out.left = ExtendEnd(first, eL, -1.0, leftRule, slidesLeft, terrain);
  if (!surf.crackRight && under(eR)) out.right = ExtendEnd(last, eR, 1.0, rightRule, !slidesLeft, terrain);
  if (const EndExtension& x = out.left; x.extended) {
    if (x.ownSection) {
      for (SurfacePiece& p : surf.pieces) ++p.section;
      SurfacePiece p = x.piece;
      p.section = 0;
      surf.pieces.insert(surf.pieces.begin(), p);
    } else {
      surf.pieces.front().x0 = x.piece.x0;
      surf.pieces.front().y0 = x.piece.y0;
    }
  }
  if (const EndExtension& x = out.right; x.extended) {
    if (x.ownSection) {
      SurfacePiece p = x.piece;
      p.section = surf.pieces.back().section + 1;
      surf.pieces.push_back(p);
    } else {
      surf.pieces.back().x1 = x.piece.x1;
    }
  }
  return out;
}

}  // namespace qv::engine
