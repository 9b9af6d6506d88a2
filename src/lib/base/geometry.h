#pragma once
// Plane geometry shared by the site model, the editors and the calculation
// engine.  Coordinates are model units (metres); the y axis points up.
//
// Tolerance policy: every test that can be "nearly" true takes an absolute
// distance tolerance `tol` in model units (default kGeomTol).  Points closer
// than tol to a line, edge or circle count as lying on it; crossings closer
// than tol to each other are merged.  No function returns NaN or infinity:
// degenerate input yields std::nullopt, 0 hits or an empty result.  Points
// with a non-finite or no-value (|v| >= 9e32) coordinate never take part:
// segments touching them are skipped.
//
// The hot helpers (YAtX, CrossingsAtX into a caller buffer,
// IntersectSegments, IntersectCircleSegment, PointInPolygon) do not allocate.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace qv {

inline constexpr double kGeomTol = 1e-9;
inline constexpr double kPi = 3.14159265358979323846;

struct Pt {
  double x = 0.0;
  double y = 0.0;
  friend bool operator==(const Pt&, const Pt&) = default;
};

inline Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
inline Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
inline Pt operator*(Pt a, double s) { return {a.x * s, a.y * s}; }
inline double Dot(Pt a, Pt b) { return a.x * b.x + a.y * b.y; }
inline double Cross(Pt a, Pt b) { return a.x * b.y - a.y * b.x; }
double Length(Pt v);
double Distance(Pt a, Pt b);
bool NearlyEqual(Pt a, Pt b, double tol = kGeomTol);
// Both coordinates finite and not the no-value sentinel.
bool IsValidPt(Pt p);

// Angle of the direction from `from` to `to`, normalised to [0, 2π);
// 0 when the points coincide.
double AngleOf(Pt from, Pt to);
// Angle normalised to [0, 2π).
double NormalizeAngle(double a);

// Distance from p to the segment a-b (to a when a == b).
double DistanceToSegment(Pt p, Pt a, Pt b);

// ---- Polylines -------------------------------------------------------------

// y where the polyline, followed from its first point, first reaches x
// (a vertical segment at x gives its first point).  x may lie up to tol
// outside the polyline's x range.  nullopt when the polyline never reaches x.
std::optional<double> YAtX(std::span<const Pt> line, double x, double tol = kGeomTol);

// Every y at which the vertical line through x meets the polyline, ascending,
// merged within tol (a shared vertex counts once; a vertical segment on the
// line contributes both of its ends).  Writes at most out.size() values and
// returns their number; when more meeting points exist than fit, out holds
// the lowest ones and the result is out.size() + 1.
std::size_t CrossingsAtX(std::span<const Pt> line, double x, std::span<double> out, double tol = kGeomTol);
std::vector<double> CrossingsAtX(std::span<const Pt> line, double x, double tol = kGeomTol);

// ---- Segments --------------------------------------------------------------

enum class SegHit {
  None,
  Point,    // one common point p (crossing or touching)
  Overlap,  // collinear with a common part from p to q (ordered along a)
};

struct SegIntersection {
  SegHit kind = SegHit::None;
  Pt p;           // the common point, or the start of the common part
  Pt q;           // the end of the common part (== p for SegHit::Point)
  double ta = 0;  // parameter of p along a0->a1 in [0, 1]
  double tb = 0;  // parameter of p along b0->b1 in [0, 1]
};

// Intersection of the segments a0-a1 and b0-b1.  Ends within tol of the other
// segment count as touching; degenerate (zero-length) segments act as points.
SegIntersection IntersectSegments(Pt a0, Pt a1, Pt b0, Pt b1, double tol = kGeomTol);

struct PolyCrossing {
  Pt p;
  std::size_t segA = 0;  // segment index in the first polyline (point segA to segA+1)
  double ta = 0;         // parameter along that segment
  std::size_t segB = 0;
  double tb = 0;
};

// All common points of two polylines, ordered along the first, merged within
// tol (a crossing at a shared vertex counts once).  A collinear overlap
// contributes its two ends.
std::vector<PolyCrossing> IntersectPolylines(std::span<const Pt> a, std::span<const Pt> b,
                                             double tol = kGeomTol);

// ---- Polygons (implicitly closed; a repeated first point is allowed) -------

enum class Containment { Outside, Inside, OnEdge };

// Where p lies.  OnEdge when p is within tol of any edge (vertices included);
// otherwise Inside/Outside by the even-odd rule.
Containment PointInPolygon(Pt p, std::span<const Pt> poly, double tol = kGeomTol);
// Inside, or OnEdge when edgeCounts.
bool IsInPolygon(Pt p, std::span<const Pt> poly, bool edgeCounts, double tol = kGeomTol);

// Shoelace area: positive for counter-clockwise order.
double SignedArea(std::span<const Pt> poly);
double Area(std::span<const Pt> poly);
// Area centroid; nullopt for fewer than 3 points or a (near) zero area.
std::optional<Pt> Centroid(std::span<const Pt> poly);
// A point strictly inside the polygon, away from its edges (for labels and
// for testing which region a polygon is); nullopt for degenerate polygons.
std::optional<Pt> InteriorPoint(std::span<const Pt> poly);

// ---- Circles and arcs ------------------------------------------------------

struct Circle {
  Pt c;
  double r = 0.0;
};

// An arc of a circle: from angle `start` (radians), sweeping `sweep` radians
// (positive counter-clockwise, negative clockwise; |sweep| <= 2π).
struct Arc {
  Pt c;
  double r = 0.0;
  double start = 0.0;
  double sweep = 0.0;
};

// The circle through three points; nullopt when they are (nearly) collinear
// or two coincide.
std::optional<Circle> CircleThrough3(Pt a, Pt b, Pt c, double tol = kGeomTol);

// Crossings of a circle with the segment a-b, ordered from a to b, written to
// out[0..1]; returns 0, 1 or 2.  A tangent (within tol) gives one point.
int IntersectCircleSegment(const Circle& c, Pt a, Pt b, Pt out[2], double tol = kGeomTol);

// Crossings of a circle with a polyline, ordered along the polyline, merged
// within tol (a crossing at a vertex counts once).
std::vector<PolyCrossing> IntersectCirclePolyline(const Circle& c, std::span<const Pt> line,
                                                  double tol = kGeomTol);

// The CCW arc from angle a0 to angle a1 (a1 taken modulo 2π above a0; equal
// angles give a full circle only when fullIfEqual).
Arc ArcFromAngles(Pt c, double r, double a0, double a1, bool fullIfEqual = false);
double ArcEndAngle(const Arc& a);
Pt ArcPointAt(const Arc& a, double t);  // t in [0, 1] along the sweep
Pt ArcStart(const Arc& a);
Pt ArcEnd(const Arc& a);
Pt ArcMid(const Arc& a);
// True when the direction `angle` from the centre lies on the arc (within
// tol measured along the circle).
bool ArcContainsAngle(const Arc& a, double angle, double tol = kGeomTol);

// Crossings of an arc with the segment a-b, ordered from a to b; 0 to 2.
int IntersectArcSegment(const Arc& arc, Pt a, Pt b, Pt out[2], double tol = kGeomTol);

// Appends points along the arc to out, from its start to its end, with at
// most maxStep radians between neighbours (at least one step).  The start
// point is appended only when includeStart.
void DiscretizeArc(const Arc& a, double maxStep, std::vector<Pt>& out, bool includeStart = true);
std::vector<Pt> DiscretizeArc(const Arc& a, double maxStep);

// ---- Arc sections of slip surfaces ----------------------------------------
// The section from point i to point i+1 of a slip surface drawn as an arc.
// Each returns nullopt for degenerate input (coincident or collinear points,
// zero directions, parallel tangents) instead of a straight "arc".

// Style 1: the arc from a through b to c (it covers sections i and i+1).
std::optional<Arc> ArcThrough3(Pt a, Pt b, Pt c, double tol = kGeomTol);
// Style 2 (point + tangent): the arc from `start` to `end` whose direction of
// travel at `end` is endDir (the following straight section).
std::optional<Arc> ArcPointTangent(Pt start, Pt end, Pt endDir, double tol = kGeomTol);
// Style 3 (tangent + point): the arc from `start`, leaving it in direction
// startDir (continuing the preceding straight section), to `end`.
std::optional<Arc> ArcTangentPoint(Pt start, Pt startDir, Pt end, double tol = kGeomTol);
// Style 4 (tangent + tangent, end point moving): the arc from `start` leaving
// it in direction startDir, ending where it touches the line through linePt
// with direction lineDir, travelling in lineDir there.
std::optional<Arc> ArcTangentTangentEnd(Pt start, Pt startDir, Pt linePt, Pt lineDir, double tol = kGeomTol);
// Style 5 (tangent + tangent, start point moving): the arc that starts where
// it touches the line through linePt with direction lineDir (travelling in
// lineDir) and ends at `end` travelling in endDir.
std::optional<Arc> ArcTangentTangentStart(Pt linePt, Pt lineDir, Pt end, Pt endDir, double tol = kGeomTol);

// The arc of section i (points i -> i+1) of a polyline with the given style
// (1 to 5), taking the neighbouring points the style needs:
//   1: i, i+1, i+2 (the arc spans to i+2)   2: i, i+1, direction i+1 -> i+2
//   3: direction i-1 -> i, i, i+1
//   4: i with direction i-1 -> i, line i+1 -> i+2
//   5: line i-1 -> i, i+1 with direction i+1 -> i+2
// nullopt for style 0, other styles, a missing neighbour or degenerate input.
std::optional<Arc> SectionArc(std::span<const Pt> pts, std::size_t i, int style, double tol = kGeomTol);

}  // namespace qv
