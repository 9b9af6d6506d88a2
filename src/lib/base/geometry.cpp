/*
 * Plane geometry on points, polylines, polygons, circles and arcs, working with a distance
 * tolerance. Points that fail IsValidPt act as gaps in polylines: segments touching them are
 * skipped. Intersections are found segment by segment, then near-duplicates at shared vertices are
 * merged, which relies on the records being in order along the first line. Arcs are held as
 * centre, radius, start angle and signed sweep, positive for counter-clockwise, and the tangent
 * constructions share two basic solvers by reversing the direction of travel. Constructions
 * without a usable result return an empty optional.
 */
#include "lib/base/geometry.h"

#include <algorithm>
#include <cmath>

#include "lib/base/sentinel.h"

namespace qv {
namespace {

constexpr double kTwoPi = 2.0 * kPi;

bool ValidSeg(Pt a, Pt b) { return IsValidPt(a) && IsValidPt(b); }

// Parameter of the projection of p on a->b, clamped to [0, 1].
double ProjectParam(Pt p, Pt a, Pt b) {
  Pt d = b - a;
  double l2 = Dot(d, d);
  // A segment without length has no direction to project on; its first point stands for it.
  if (l2 <= 0.0) return 0.0;
  return std::clamp(Dot(p - a, d) / l2, 0.0, 1.0);
}

// A polygon's point count without a closing repetition of its first point.
std::size_t OpenCount(std::span<const Pt> poly) {
  std::size_t n = poly.size();
  // Only an exact repetition is dropped, and only one. The size check keeps poly[n - 1] within
  // range for an empty polygon.
  if (n >= 2 && poly[0] == poly[n - 1]) --n;
  return n;
}

// Keeps one of each run of crossings that lie within tol of each other on
// the same or neighbouring segments (the same crossing seen from both
// segments at a shared vertex).
void MergeCrossings(std::vector<PolyCrossing>& v, double tol) {
  std::vector<PolyCrossing> out;
  out.reserve(v.size());
  for (const PolyCrossing& c : v) {
    if (!out.empty()) {
      const PolyCrossing& last = out.back();
      // The indices are unsigned, so the smaller is taken from the larger to keep the difference
      // from wrapping.
      std::size_t gap = c.segA > last.segA ? c.segA - last.segA : last.segA - c.segA;
      // The comparison is with the last kept crossing only, so the input must already be ordered
      // along line a. The index on the second line plays no part.
      if (gap <= 1 && Distance(c.p, last.p) <= tol) continue;
    }
    out.push_back(c);
  }
  v.swap(out);
}

bool ValidUnit(Pt d, double tol, Pt& u) {
  double l = Length(d);
  // Written as !(l > tol) so that a NaN length is refused as well. On failure u is left untouched.
  if (!(l > tol) || !std::isfinite(l)) return false;
  u = d * (1.0 / l);
  return true;
}

Pt LeftNormal(Pt u) { return {-u.y, u.x}; }

// Same curve walked the other way: the old end becomes the start and the sweep changes sign. Start
// 0 with sweep π/2 becomes start π/2 with sweep -π/2.
Arc Reversed(const Arc& a) { return {a.c, a.r, NormalizeAngle(a.start + a.sweep), -a.sweep}; }

bool ValidArc(const Arc& a) {
  return IsValidPt(a.c) && std::isfinite(a.r) && a.r > 0.0 && isvalids(a.r) && std::isfinite(a.start) &&
         std::isfinite(a.sweep);
}

std::optional<Arc> Checked(const Arc& a) {
  if (!ValidArc(a)) return std::nullopt;
  return a;
}

}  // namespace

// Coordinates stay below 9e32, so the squares cannot overflow; sqrt is much
// cheaper than hypot.
double Length(Pt v) { return std::sqrt(v.x * v.x + v.y * v.y); }
double Distance(Pt a, Pt b) { return Length(b - a); }
bool NearlyEqual(Pt a, Pt b, double tol) { return Distance(a, b) <= tol; }
bool IsValidPt(Pt p) { return isvalids(p.x) && isvalids(p.y); }

// Brings an angle into [0, 2π); an infinite or NaN angle gives 0.
double NormalizeAngle(double a) {
  if (!std::isfinite(a)) return 0.0;
  double r = std::fmod(a, kTwoPi);
  if (r < 0.0) r += kTwoPi;
  // Adding 2π to a tiny negative remainder can round to exactly 2π, which would fall outside the
  // half-open range.
  if (r >= kTwoPi) r = 0.0;
  return r;
}

double AngleOf(Pt from, Pt to) {
  Pt d = to - from;
  // Coinciding points have no direction; 0 is the agreed answer.
  if (d.x == 0.0 && d.y == 0.0) return 0.0;
  return NormalizeAngle(std::atan2(d.y, d.x));
}

double DistanceToSegment(Pt p, Pt a, Pt b) {
  double t = ProjectParam(p, a, b);
  if (t <= 0.0) return Distance(p, a);
  if (t >= 1.0) return Distance(p, b);
  return Distance(p, a + (b - a) * t);
}

// ---- Polylines -------------------------------------------------------------

std::optional<double> YAtX(std::span<const Pt> line, double x, double tol) {
  if (!isvalids(x)) return std::nullopt;
  if (line.size() == 1) {
    if (IsValidPt(line[0]) && std::abs(line[0].x - x) <= tol) return line[0].y;
    return std::nullopt;
  }
  // The first segment that reaches x decides, even when the line passes x again later.
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    Pt a = line[i], b = line[i + 1];
    if (!ValidSeg(a, b)) continue;
    if (x < std::min(a.x, b.x) - tol || x > std::max(a.x, b.x) + tol) continue;
    double dx = b.x - a.x;
    // A segment this steep cannot be interpolated reliably, so its first end gives the height.
    if (std::abs(dx) <= tol) return a.y;
    double t = (x - a.x) / dx;
    // The range test lets x lie up to tol beyond an end; the height is then held at that end
    // instead of being extrapolated.
    if (t <= 0.0) return a.y;
    if (t >= 1.0) return b.y;
    return a.y + t * (b.y - a.y);
  }
  return std::nullopt;
}

namespace {

// Calls f(y) for every meeting point of the polyline with the vertical line.
template <typename F>
void ForEachCrossingAtX(std::span<const Pt> line, double x, double tol, F&& f) {
  if (!isvalids(x)) return;
  if (line.size() == 1) {
    if (IsValidPt(line[0]) && std::abs(line[0].x - x) <= tol) f(line[0].y);
    return;
  }
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    Pt a = line[i], b = line[i + 1];
    if (!ValidSeg(a, b)) continue;
    if (x < std::min(a.x, b.x) - tol || x > std::max(a.x, b.x) + tol) continue;
    double dx = b.x - a.x;
    // A vertical piece meets the line along its whole height and is reported by its two ends.
    if (std::abs(dx) <= tol) {
      f(a.y);
      f(b.y);
      continue;
    }
    double t = (x - a.x) / dx;
    f(t <= 0.0 ? a.y : t >= 1.0 ? b.y : a.y + t * (b.y - a.y));
  }
}

}  // namespace

// Writes the distinct heights in ascending order into the caller's buffer without allocating. When
// they do not fit, the smallest ones are kept and the result is the capacity plus one, a signal
// and not a count of valid entries. With room for two, the heights 5, 3, 4 leave 3 and 4 and
// return 3.
std::size_t CrossingsAtX(std::span<const Pt> line, double x, std::span<double> out, double tol) {
  std::size_t count = 0;
  bool overflow = false;
  const std::size_t cap = out.size();
  ForEachCrossingAtX(line, x, tol, [&](double y) {
    // Insertion into the sorted, merged prefix out[0..count).
    std::size_t pos = static_cast<std::size_t>(
        std::lower_bound(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(count), y) - out.begin());
    // lower_bound puts y at or below out[pos] and above out[pos - 1], so both differences are
    // non-negative and need no absolute value. A height near either neighbour is taken as already
    // present.
    if (pos < count && out[pos] - y <= tol) return;
    if (pos > 0 && y - out[pos - 1] <= tol) return;
    if (count == cap) {
      overflow = true;
      if (pos == count) return;  // larger than every kept value: dropped
      --count;                   // drop the largest to make room
    }
    // Shifting runs from the top down so that no value is overwritten before it has been moved.
    for (std::size_t k = count; k > pos; --k) out[k] = out[k - 1];
    out[pos] = y;
    ++count;
  });
  return overflow ? cap + 1 : count;
}

std::vector<double> CrossingsAtX(std::span<const Pt> line, double x, double tol) {
  std::vector<double> ys;
  ForEachCrossingAtX(line, x, tol, [&](double y) { ys.push_back(y); });
  std::sort(ys.begin(), ys.end());
  std::vector<double> out;
  for (double y : ys) {
    // Heights are compared with the last one kept, not with the last one seen, so a chain of close
    // values is not swallowed whole: 0, 0.6 and 1.2 with tol 1 give 0 and 1.2.
    if (out.empty() || y - out.back() > tol) out.push_back(y);
  }
  return out;
}

// ---- Segments --------------------------------------------------------------

SegIntersection IntersectSegments(Pt a0, Pt a1, Pt b0, Pt b1, double tol) {
  SegIntersection r;
  if (!ValidSeg(a0, a1) || !ValidSeg(b0, b1)) return r;
  auto point = [&](Pt p, double ta, double tb) {
    r.kind = SegHit::Point;
    r.p = r.q = p;
    r.ta = ta;
    r.tb = tb;
    return r;
  };
  Pt da = a1 - a0, db = b1 - b0;
  double la = Length(da), lb = Length(db);

  // Zero-length segments act as points.
  if (la <= tol && lb <= tol) {
    return Distance(a0, b0) <= tol ? point(a0, 0.0, 0.0) : r;
  }
  if (la <= tol) {
    // The point reported is the short segment's first end, with parameter 0 on that segment and
    // its projection on the other.
    return DistanceToSegment(a0, b0, b1) <= tol ? point(a0, 0.0, ProjectParam(a0, b0, b1)) : r;
  }
  if (lb <= tol) {
    return DistanceToSegment(b0, a0, a1) <= tol ? point(b0, ProjectParam(b0, a0, a1), 0.0) : r;
  }

  // Signed distances of each segment's ends from the other's line.
  double sb0 = Cross(da, b0 - a0) / la, sb1 = Cross(da, b1 - a0) / la;
  // The cross product divided by the length of the line's segment is a distance, so it can be
  // compared with tol directly.
  double sa0 = Cross(db, a0 - b0) / lb, sa1 = Cross(db, a1 - b0) / lb;

  // One segment lying within tol of the other's line is enough; a short segment may pass this test
  // where the long one does not.
  if ((std::abs(sb0) <= tol && std::abs(sb1) <= tol) || (std::abs(sa0) <= tol && std::abs(sa1) <= tol)) {
    // Collinear: the common part of the two parameter ranges along a.
    double s0 = Dot(b0 - a0, da) / (la * la);
    // Projections of b's ends as fractions of a, not clamped. For a from (0,0) to (10,0) and b
    // from (4,0) to (14,0) they are 0.4 and 1.4, so the common part runs from 0.4 to 1, that is
    // from (4,0) to (10,0).
    double s1 = Dot(b1 - a0, da) / (la * la);
    double ptol = tol / la;
    double lo = std::max(0.0, std::min(s0, s1));
    double hi = std::min(1.0, std::max(s0, s1));
    if (lo > hi + ptol) return r;
    lo = std::min(lo, 1.0);
    // Segments separated by a gap within tol get here with lo above hi; both are brought to one
    // parameter in [0, 1], which then counts as a touching point.
    hi = std::max(hi, lo);
    auto at = [&](double t) { return t <= 0.0 ? a0 : t >= 1.0 ? a1 : a0 + da * t; };
    // Snap the ends of the common part to the exact end points they stand for.
    auto snapB = [&](Pt p) {
      if (Distance(p, b0) <= tol) return b0;
      if (Distance(p, b1) <= tol) return b1;
      return p;
    };
    Pt p = lo <= 0.0 ? a0 : snapB(at(lo));
    Pt q = hi >= 1.0 ? a1 : snapB(at(hi));
    // A common part no longer than tol is a touch end to end, not an overlap.
    if ((hi - lo) * la <= tol) return point(p, lo, ProjectParam(p, b0, b1));
    r.kind = SegHit::Overlap;
    r.p = p;
    r.q = q;
    r.ta = lo;
    r.tb = ProjectParam(p, b0, b1);
    return r;
  }

  // An end lying on the other segment: a touching point, reported exactly.
  if (DistanceToSegment(a0, b0, b1) <= tol) return point(a0, 0.0, ProjectParam(a0, b0, b1));
  if (DistanceToSegment(a1, b0, b1) <= tol) return point(a1, 1.0, ProjectParam(a1, b0, b1));
  if (DistanceToSegment(b0, a0, a1) <= tol) return point(b0, ProjectParam(b0, a0, a1), 0.0);
  if (DistanceToSegment(b1, a0, a1) <= tol) return point(b1, ProjectParam(b1, a0, a1), 1.0);

  // A proper crossing needs each segment's ends on opposite sides of the
  // other's line.
  if ((sa0 > 0.0) == (sa1 > 0.0) || (sb0 > 0.0) == (sb1 > 0.0)) return r;
  // The distance from b's line varies linearly along a, so the zero lies at this fraction:
  // distances 2 and -6 give 0.25.
  double ta = sa0 / (sa0 - sa1);
  double tb = sb0 / (sb0 - sb1);
  return point(a0 + da * ta, ta, tb);
}

std::vector<PolyCrossing> IntersectPolylines(std::span<const Pt> a, std::span<const Pt> b, double tol) {
  std::vector<PolyCrossing> out;
  for (std::size_t i = 0; i + 1 < a.size(); ++i) {
    Pt a0 = a[i], a1 = a[i + 1];
    if (!ValidSeg(a0, a1)) continue;
    // The box of a's segment is widened by tol so that the cheap rejection below cannot lose a
    // touch that the exact test would accept.
    double axlo = std::min(a0.x, a1.x) - tol, axhi = std::max(a0.x, a1.x) + tol;
    double aylo = std::min(a0.y, a1.y) - tol, ayhi = std::max(a0.y, a1.y) + tol;
    for (std::size_t j = 0; j + 1 < b.size(); ++j) {
      Pt b0 = b[j], b1 = b[j + 1];
      if (std::max(b0.x, b1.x) < axlo || std::min(b0.x, b1.x) > axhi || std::max(b0.y, b1.y) < aylo ||
          std::min(b0.y, b1.y) > ayhi) {
        continue;
      }
      SegIntersection s = IntersectSegments(a0, a1, b0, b1, tol);
      if (s.kind == SegHit::None) continue;
      out.push_back({s.p, i, s.ta, j, s.tb});
      if (s.kind == SegHit::Overlap) {
        // An overlap yields two records, one for each end of the common part. The parameters for q
        // are computed here because the result carries only those of p.
        out.push_back({s.q, i, ProjectParam(s.q, a0, a1), j, ProjectParam(s.q, b0, b1)});
      }
    }
  }
  // Segments of b are visited in b's order, so hits on one segment of a come out unsorted.
  // MergeCrossings needs them in order along a.
  std::stable_sort(out.begin(), out.end(), [](const PolyCrossing& l, const PolyCrossing& r) {
    return l.segA != r.segA ? l.segA < r.segA : l.ta < r.ta;
  });
  MergeCrossings(out, tol);
  return out;
}

// ---- Polygons --------------------------------------------------------------

Containment PointInPolygon(Pt p, std::span<const Pt> poly, double tol) {
  std::size_t n = OpenCount(poly);
  if (n == 0 || !IsValidPt(p)) return Containment::Outside;
  bool inside = false;
  // j trails i by one and starts at the last point, which supplies the closing edge without a
  // repeated first point.
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    Pt a = poly[j], b = poly[i];
    if (!ValidSeg(a, b)) continue;
    if (p.x >= std::min(a.x, b.x) - tol && p.x <= std::max(a.x, b.x) + tol &&
        p.y >= std::min(a.y, b.y) - tol && p.y <= std::max(a.y, b.y) + tol &&
        DistanceToSegment(p, a, b) <= tol) {
      return Containment::OnEdge;
    }
    // An end exactly at p.y counts as below, so a vertex shared by two edges is not counted twice
    // when the ray passes through it. The test also skips horizontal edges, which keeps the
    // division below from dividing by zero.
    if ((a.y > p.y) != (b.y > p.y)) {
      double xc = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      // Counts crossings to the right of p; an odd number means inside.
      if (p.x < xc) inside = !inside;
    }
  }
  // Checked after the loop, so a single point or a two-point line can still answer OnEdge.
  if (n < 3) return Containment::Outside;
  return inside ? Containment::Inside : Containment::Outside;
}

bool IsInPolygon(Pt p, std::span<const Pt> poly, bool edgeCounts, double tol) {
  Containment c = PointInPolygon(p, poly, tol);
  return c == Containment::Inside || (edgeCounts && c == Containment::OnEdge);
}

double SignedArea(std::span<const Pt> poly) {
  std::size_t n = OpenCount(poly);
  if (n < 3) return 0.0;
  // Relative to the first point, which keeps the sum accurate far from the
  // origin.
  Pt o = poly[0];
  double s = 0.0;
  // Sums a fan of triangles from the first point, each cross product being twice a signed area.
  // The unit square taken counter-clockwise gives 1 + 1, halved to 1; the opposite order gives -1.
  for (std::size_t i = 1; i + 1 < n; ++i) s += Cross(poly[i] - o, poly[i + 1] - o);
  return std::isfinite(s) ? 0.5 * s : 0.0;
}

double Area(std::span<const Pt> poly) { return std::abs(SignedArea(poly)); }

std::optional<Pt> Centroid(std::span<const Pt> poly) {
  std::size_t n = OpenCount(poly);
  if (n < 3) return std::nullopt;
  for (std::size_t i = 0; i < n; ++i) {
    // A centroid over only some of the points would be misleading, so one invalid point refuses
    // the whole polygon.
    if (!IsValidPt(poly[i])) return std::nullopt;
  }
  Pt o = poly[0];
  double a2 = 0.0, cx = 0.0, cy = 0.0;
  double xmin = o.x, xmax = o.x, ymin = o.y, ymax = o.y;
  for (std::size_t i = 1; i < n; ++i) {
    xmin = std::min(xmin, poly[i].x);
    xmax = std::max(xmax, poly[i].x);
    ymin = std::min(ymin, poly[i].y);
    ymax = std::max(ymax, poly[i].y);
  }
  for (std::size_t i = 1; i + 1 < n; ++i) {
    Pt p = poly[i] - o, q = poly[i + 1] - o;
    double c = Cross(p, q);
    a2 += c;
    // A triangle's centroid relative to o is (p + q) / 3; it is weighted by the doubled area here
    // and the division by 3 waits until the end. For a square of side 2 at the origin, cx is 24
    // and a2 is 8, giving x = 1.
    cx += (p.x + q.x) * c;
    cy += (p.y + q.y) * c;
  }
  double diag = std::hypot(xmax - xmin, ymax - ymin);
  // A sliver thinner than the geometric tolerance has no meaningful centroid.
  if (!(std::abs(0.5 * a2) > kGeomTol * diag)) return std::nullopt;
  Pt c{o.x + cx / (3.0 * a2), o.y + cy / (3.0 * a2)};
  if (!IsValidPt(c)) return std::nullopt;
  return c;
}

// ---- Circles and arcs ------------------------------------------------------

std::optional<Circle> CircleThrough3(Pt a, Pt b, Pt c, double tol) {
  if (!IsValidPt(a) || !IsValidPt(b) || !IsValidPt(c)) return std::nullopt;
  Pt ab = b - a, ac = c - a;
  double longest = std::max({Length(ab), Length(ac), Distance(b, c)});
  // Twice the triangle's signed area; divided by the longest side it gives the height over that
  // side.
  double cr = Cross(ab, ac);
  // The smallest height of the triangle: below tol the points are collinear
  // (or two of them coincide).
  if (!(longest > tol) || !(std::abs(cr) / longest > tol)) return std::nullopt;
  double d = 2.0 * cr;
  // The centre is solved relative to a, so its distance from a is the radius. Points (0,0), (2,0),
  // (0,2) give d = 8 and a centre offset of (1,1).
  double ab2 = Dot(ab, ab), ac2 = Dot(ac, ac);
  Pt u{(ac.y * ab2 - ab.y * ac2) / d, (ab.x * ac2 - ac.x * ab2) / d};
  Circle circle{a + u, Length(u)};
  if (!IsValidPt(circle.c) || !isvalids(circle.r)) return std::nullopt;
  return circle;
}

// Returns how many points were written to out, at most two, ordered from a to b; entries beyond
// that count are not touched.
int IntersectCircleSegment(const Circle& c, Pt a, Pt b, Pt out[2], double tol) {
  if (!IsValidPt(c.c) || !(c.r >= 0.0) || !isvalids(c.r) || !ValidSeg(a, b)) return 0;
  // Quick rejection: the segment's box lies clear of the circle's box.
  const double reach = c.r + tol;
  if (std::max(a.x, b.x) < c.c.x - reach || std::min(a.x, b.x) > c.c.x + reach ||
      std::max(a.y, b.y) < c.c.y - reach || std::min(a.y, b.y) > c.c.y + reach) {
    return 0;
  }
  Pt d = b - a;
  double l = Length(d);
  if (l <= tol) {
    // A segment this short is treated as the point a, which counts when it lies on the circle
    // itself; lying inside the disc is not enough.
    if (std::abs(Distance(a, c.c) - c.r) <= tol) {
      out[0] = a;
      return 1;
    }
    return 0;
  }
  double tc = Dot(c.c - a, d) / (l * l);       // foot of the centre on the line
  double h = std::abs(Cross(d, c.c - a)) / l;  // distance of the centre from it
  if (h > c.r + tol) return 0;
  // Half the chord by Pythagoras, in factored form. The max guards the square root when h exceeds
  // r within tol. With r 5, h 3 and a segment of length 20 the half chord is 4, or 0.2 in
  // parameter units.
  double half = std::sqrt(std::max(0.0, (c.r - h) * (c.r + h))) / l;  // in parameter units
  double ptol = tol / l;
  auto at = [&](double t) { return t <= 0.0 ? a : t >= 1.0 ? b : a + d * t; };
  // Ends lying on the circle are reported exactly.
  auto snap = [&](double t) {
    // Near an end the parameter snaps only if that end really lies on the circle, so a distinct
    // hit close by keeps its own position.
    if (t < 0.0 || (t < ptol && std::abs(Distance(a, c.c) - c.r) <= tol)) return 0.0;
    if (t > 1.0 || (t > 1.0 - ptol && std::abs(Distance(b, c.c) - c.r) <= tol)) return 1.0;
    return t;
  };
  int k = 0;
  // The two hits would lie almost on top of each other, so the foot of the centre is reported
  // once.
  if (half * l <= tol) {  // tangent
    if (tc >= -ptol && tc <= 1.0 + ptol) out[k++] = at(snap(tc));
    return k;
  }
  for (double t : {tc - half, tc + half}) {
    if (t >= -ptol && t <= 1.0 + ptol) out[k++] = at(snap(t));
  }
  return k;
}

std::vector<PolyCrossing> IntersectCirclePolyline(const Circle& c, std::span<const Pt> line, double tol) {
  std::vector<PolyCrossing> out;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    Pt hits[2];
    int k = IntersectCircleSegment(c, line[i], line[i + 1], hits, tol);
    for (int m = 0; m < k; ++m) {
      // A circle has no segments, so the fields for the second line are filled with zeros.
      out.push_back({hits[m], i, ProjectParam(hits[m], line[i], line[i + 1]), 0, 0.0});
    }
  }
  // No sort is needed: segments are taken in order and the hits on a segment come in rising
  // parameter. A hit at a shared vertex is found from both sides and merged here.
  MergeCrossings(out, tol);
  return out;
}

// Builds a counter-clockwise arc from a0 to a1, so from 3π/2 to π/2 the sweep is π.
Arc ArcFromAngles(Pt c, double r, double a0, double a1, bool fullIfEqual) {
  double raw = a1 - a0;
  double sweep = NormalizeAngle(raw);
  // A difference that is a whole number of turns normalises to 0 but means a full circle. When the
  // angles are exactly equal, the caller decides between a full circle and an empty arc.
  if (sweep == 0.0 && std::isfinite(raw) && (raw != 0.0 || fullIfEqual)) sweep = kTwoPi;
  return {c, r, NormalizeAngle(a0), sweep};
}

// Not normalised: the result can exceed 2π or be negative, and its difference from the start keeps
// the sweep.
double ArcEndAngle(const Arc& a) { return a.start + a.sweep; }

Pt ArcPointAt(const Arc& a, double t) {
  double ang = a.start + a.sweep * t;
  return {a.c.x + a.r * std::cos(ang), a.c.y + a.r * std::sin(ang)};
}

Pt ArcStart(const Arc& a) { return ArcPointAt(a, 0.0); }
Pt ArcEnd(const Arc& a) { return ArcPointAt(a, 1.0); }
Pt ArcMid(const Arc& a) { return ArcPointAt(a, 0.5); }

bool ArcContainsAngle(const Arc& a, double angle, double tol) {
  double sweep = std::abs(a.sweep);
  if (sweep >= kTwoPi) return true;
  // Turns the distance tolerance into an angle at this radius.
  double atol = a.r > 0.0 ? tol / a.r : 0.0;
  // Measures from the start in the direction the arc runs, so one comparison serves both
  // directions.
  double d = a.sweep >= 0.0 ? NormalizeAngle(angle - a.start) : NormalizeAngle(a.start - angle);
  // An angle just before the start wraps to nearly 2π; the second test accepts it within the
  // tolerance.
  return d <= sweep + atol || d >= kTwoPi - atol;
}

int IntersectArcSegment(const Arc& arc, Pt a, Pt b, Pt out[2], double tol) {
  Pt hits[2];
  int k = IntersectCircleSegment(Circle{arc.c, arc.r}, a, b, hits, tol);
  int m = 0;
  for (int i = 0; i < k; ++i) {
    // The full circle is intersected first, then hits outside the arc's angles are dropped. The
    // order from a to b is kept.
    if (ArcContainsAngle(arc, AngleOf(arc.c, hits[i]), tol)) out[m++] = hits[i];
  }
  return m;
}

// Appends points to out and leaves what is there in place. With includeStart false the first point
// is left out, so an arc can follow a line already ending there without a duplicate.
void DiscretizeArc(const Arc& a, double maxStep, std::vector<Pt>& out, bool includeStart) {
  if (!ValidArc(a)) return;
  constexpr double kMaxSteps = 100000.0;
  double sweep = std::min(std::abs(a.sweep), kTwoPi);
  // Rounding up keeps the steps within maxStep: a sweep of π/2 with step 0.5 gives 4 steps and 5
  // points including the start. A step that is not positive and finite gives a single chord.
  double steps = (maxStep > 0.0 && std::isfinite(maxStep)) ? std::ceil(sweep / maxStep) : 1.0;
  // The clamp comes before the conversion to an integer, so a minute maxStep cannot produce an
  // unrepresentable count.
  std::size_t n = static_cast<std::size_t>(std::clamp(steps, 1.0, kMaxSteps));
  out.reserve(out.size() + n + 1);
  for (std::size_t i = includeStart ? 0 : 1; i <= n; ++i) {
    out.push_back(ArcPointAt(a, i == n ? 1.0 : static_cast<double>(i) / n));
  }
}

std::vector<Pt> DiscretizeArc(const Arc& a, double maxStep) {
  std::vector<Pt> out;
  DiscretizeArc(a, maxStep, out, true);
  return out;
}

// ---- Arc sections ----------------------------------------------------------

std::optional<Arc> ArcThrough3(Pt a, Pt b, Pt c, double tol) {
  auto circle = CircleThrough3(a, b, c, tol);
  if (!circle) return std::nullopt;
  double sa = AngleOf(circle->c, a), sc = AngleOf(circle->c, c);
  // a -> b -> c turning left means the arc runs counter-clockwise.
  bool ccw = Cross(b - a, c - b) > 0.0;
  // The clockwise sweep is measured the other way and negated. From (1,0) to (-1,0) by way of
  // (0,1) it is π, by way of (0,-1) it is -π.
  double sweep = ccw ? NormalizeAngle(sc - sa) : -NormalizeAngle(sa - sc);
  return Checked({circle->c, circle->r, sa, sweep});
}

// Finds the arc from start to end that arrives at end travelling along endDir.
std::optional<Arc> ArcPointTangent(Pt start, Pt end, Pt endDir, double tol) {
  Pt u;
  if (!IsValidPt(start) || !IsValidPt(end) || !ValidUnit(endDir, tol, u)) return std::nullopt;
  Pt n = LeftNormal(u);
  Pt v = start - end;
  double vn = Dot(v, n);
  // The start on the tangent line (or on the end) leaves no arc.
  if (!(Length(v) > tol) || !(std::abs(vn) > tol)) return std::nullopt;
  // Centre on the normal at the end, as far from the start as from the end.
  double s = Dot(v, v) / (2.0 * vn);
  // Setting |start - centre| equal to |s| gives s = v·v / (2 v·n). Its sign tells the side:
  // positive puts the centre left of the direction of travel, which means counter-clockwise. From
  // (0,0) to (2,2) arriving along (0,1), s is 2, the centre (0,2) and the sweep π/2.
  Pt centre = end + n * s;
  double as = AngleOf(centre, start), ae = AngleOf(centre, end);
  double sweep = s > 0.0 ? NormalizeAngle(ae - as) : -NormalizeAngle(as - ae);
  return Checked({centre, std::abs(s), as, sweep});
}

std::optional<Arc> ArcTangentPoint(Pt start, Pt startDir, Pt end, double tol) {
  // The same problem walked backwards: swapping the ends and negating the direction turns a known
  // start tangent into a known end tangent. Reversed then restores the direction.
  auto rev = ArcPointTangent(end, start, Pt{-startDir.x, -startDir.y}, tol);
  if (!rev) return std::nullopt;
  return Reversed(*rev);
}

// Leaves start along startDir and ends where the circle touches the line through linePt,
// travelling along lineDir. linePt only places the line; the arc need not end there.
std::optional<Arc> ArcTangentTangentEnd(Pt start, Pt startDir, Pt linePt, Pt lineDir, double tol) {
  Pt u1, u2;
  if (!IsValidPt(start) || !IsValidPt(linePt) || !ValidUnit(startDir, tol, u1) ||
      !ValidUnit(lineDir, tol, u2)) {
    return std::nullopt;
  }
  double dot = Dot(u1, u2);
  double cross = Cross(u1, u2);
  // Same direction: no turn, no circle (tangents closer than about 1e-6 rad
  // would give radii beyond any site).
  if (!(1.0 - dot > 1e-12)) return std::nullopt;
  // Signed radius s (positive: counter-clockwise): the centre start + s*n1
  // lies at signed distance s to the left of the line.
  double side = Cross(u2, start - linePt);
  if (!(std::abs(side) > tol)) return std::nullopt;  // start on the line
  // Moving from start to the centre changes the distance to the line by s times dot, and that
  // distance must equal s, so side + s·dot = s. From (0,0) along (1,0) to the upward line x = 5,
  // side is 5 and dot 0, giving radius 5 and centre (0,5).
  double s = side / (1.0 - dot);
  Pt centre = start + LeftNormal(u1) * s;
  double turn = std::atan2(cross, dot);  // (-π, π], nonzero here
  double sweep;
  if (s > 0.0) {
    // The turn between the directions is known only up to a full circle; the side of the centre
    // fixes the sign. A left-hand centre with a turn of -π/2 means a sweep of 3π/2.
    sweep = turn > 0.0 ? turn : turn + 2.0 * kPi;
  } else {
    sweep = turn < 0.0 ? turn : turn - 2.0 * kPi;
  }
  return Checked({centre, std::abs(s), AngleOf(centre, start), sweep});
}

// The mirror case: the arc leaves the given line tangentially, at a point found here, and reaches
// end along endDir. It is solved backwards with both directions negated, then reversed.
std::optional<Arc> ArcTangentTangentStart(Pt linePt, Pt lineDir, Pt end, Pt endDir, double tol) {
  auto rev = ArcTangentTangentEnd(end, Pt{-endDir.x, -endDir.y}, linePt, Pt{-lineDir.x, -lineDir.y}, tol);
  if (!rev) return std::nullopt;
  return Reversed(*rev);
}

// Builds the arc for the section from pts[i] to pts[i + 1], taking tangents from the neighbouring
// sections. A missing neighbour, an unknown style or a failed construction gives no arc.
std::optional<Arc> SectionArc(std::span<const Pt> pts, std::size_t i, int style, double tol) {
  const std::size_t n = pts.size();
  if (i + 1 >= n) return std::nullopt;
  // Every point the style reads must be a real point.
  const std::size_t first = (style >= 3 && style <= 5 && i >= 1) ? i - 1 : i;
  // Style 3 does not look past pts[i + 1], so an invalid point after it must not refuse the arc.
  const std::size_t last = (style == 3) ? i + 1 : std::min(i + 2, n - 1);
  for (std::size_t k = first; k <= last; ++k) {
    if (!IsValidPt(pts[k])) return std::nullopt;
  }
  const bool hasPrev = i >= 1;
  const bool hasNext2 = i + 2 < n;
  switch (style) {
    case 1:
      if (!hasNext2) return std::nullopt;
      // This arc runs on through pts[i + 1] to pts[i + 2], so it spans two sections.
      return ArcThrough3(pts[i], pts[i + 1], pts[i + 2], tol);
    case 2:
      if (!hasNext2) return std::nullopt;
      return ArcPointTangent(pts[i], pts[i + 1], pts[i + 2] - pts[i + 1], tol);
    case 3:
      if (!hasPrev) return std::nullopt;
      return ArcTangentPoint(pts[i], pts[i] - pts[i - 1], pts[i + 1], tol);
    case 4:
      if (!hasPrev || !hasNext2) return std::nullopt;
      // Starts at pts[i] in the direction of the previous section and ends on the line of the next
      // one, not necessarily at pts[i + 1].
      return ArcTangentTangentEnd(pts[i], pts[i] - pts[i - 1], pts[i + 1], pts[i + 2] - pts[i + 1], tol);
    case 5:
      if (!hasPrev || !hasNext2) return std::nullopt;
      // Starts somewhere on the line of the previous section, not necessarily at pts[i], and ends
      // at pts[i + 1] in the direction of the next.
      return ArcTangentTangentStart(pts[i - 1], pts[i] - pts[i - 1], pts[i + 1], pts[i + 2] - pts[i + 1],
                                    tol);
    default: return std::nullopt;
  }
}

}  // namespace qv
