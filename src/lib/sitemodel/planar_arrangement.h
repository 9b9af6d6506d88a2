#pragma once
// Regions of a set of polylines inside a closed boundary.
//
// The boundary and the lines are split at every crossing, touching point
// and overlap end; points closer than the snap tolerance become one vertex
// (the first point seen keeps its coordinates, boundary points first, so
// region vertices reproduce the input points exactly).  Pieces outside the
// boundary are dropped, as are dangling pieces that close no region.  A
// group of pieces that touches nothing else (a lens) is tied to the piece
// above it by a vertical slit, so the region around it comes out as one
// polygon that runs around the lens.
//
// Regions come out clockwise (y up), starting at their leftmost vertex (the
// topmost of equals), ordered top to bottom by interior point and then left
// to right.

#include <span>
#include <vector>

#include "lib/base/geometry.h"

namespace qv {

struct ArrangementOptions {
  // Points closer than this (model units) are one vertex; ends of a line
  // closer than this to another line meet it.
  double snapTol = 1e-3;
  // Regions of a smaller area are slivers of the snapping and are dropped.
  double minArea = 1e-6;
};

struct Region {
  std::vector<Pt> pts;  // clockwise, not closed (the first point is not repeated)
  Pt inner;             // a point strictly inside
  double area = 0.0;
};

// Regions of the lines inside the closed boundary polygon (not repeated
// first point needed; at least 3 points).  Lines of fewer than 2 points are
// ignored.  An empty result for a degenerate boundary.
std::vector<Region> RegionsInside(std::span<const Pt> boundary, std::span<const std::vector<Pt>> lines,
                                  const ArrangementOptions& opt = {});

// The ordering used for regions: top to bottom by interior point, then left
// to right, with ties within tol.
bool RegionBefore(const Region& a, const Region& b, double tol);

}  // namespace qv
