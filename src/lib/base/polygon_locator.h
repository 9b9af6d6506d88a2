#pragma once
// Many containment questions against one large polygon.
//
// PointInPolygon looks at every edge, so asking it once per edge of a
// polygon of n points costs n² steps: a terrain of a few hundred thousand
// points would take hours.  PolygonLocator indexes the edges once (a grid of
// cells for the edge test, horizontal bands for the crossings of the ray)
// and then answers each question from the few edges near the point.  The
// answer is always the one PointInPolygon gives for the same polygon and
// tolerance: the same edges are tested with the same arithmetic, the index
// only leaves out edges that cannot pass the test.

#include <cstdint>
#include <span>
#include <vector>

#include "lib/base/geometry.h"

namespace qv {

class PolygonLocator {
 public:
  // Indexes the polygon (implicitly closed; a repeated first point is
  // allowed) for questions at tolerance `tol`.
  PolygonLocator(std::span<const Pt> poly, double tol = kGeomTol);

  // PointInPolygon(p, poly, tol).
  Containment Locate(Pt p) const;

 private:
  struct Edge {
    Pt a, b;  // as the polygon runs: a = the previous point, b = the next
  };
  // A lookup table in compressed rows: the edges of bucket k are
  // items[start[k] .. start[k + 1]).
  struct Buckets {
    std::vector<std::uint32_t> start;
    std::vector<std::uint32_t> items;
  };
  struct Axis {
    double lo = 0, inv = 0;  // bucket of v: floor((v - lo) * inv), clamped
    double step = 0;         // width of a bucket
    int count = 1;
    int Index(double v) const;
  };

  void BuildGrid(double margin);
  void BuildBands();

  std::vector<Edge> edges_;
  std::size_t pointCount_ = 0;
  double tol_ = 0;
  Axis gx_, gy_;      // the grid of the edge test
  Buckets cells_;     // by gy_.Index(y) * gx_.count + gx_.Index(x)
  Axis bands_;        // the bands of the crossing count
  Buckets crossers_;  // the edges that are not horizontal, by band
};

}  // namespace qv
