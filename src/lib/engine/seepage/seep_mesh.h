#pragma once
// The seepage mesh: linear triangles below the ground of a section.  Nodes
// stand in vertical columns at every x where the section has a vertex (and
// between, no further apart than the mesh size), spread evenly from the
// model bottom to the ground, so the top row follows the ground exactly;
// in each column the node nearest to a stratum boundary is moved onto it,
// so element edges follow the strata.  Each element takes the material of
// the soil at its centroid.

#include <array>
#include <string>
#include <vector>

#include "lib/base/geometry.h"
#include "lib/engine/core/section.h"

namespace qv::engine::seepage {

struct SeepMesh {
  std::vector<Pt> nodes;
  std::vector<std::array<int, 3>> tris;  // counter-clockwise
  std::vector<int> material;             // per element (index into the section's materials)
  // Boundary nodes: the end faces bottom up, the ground left to right.
  std::vector<int> left, right, ground;
  int columns = 0, rows = 0;  // node columns and node rows
  double minAngleDeg = 0.0;   // least interior angle of any element
  double xMin = 0, xMax = 0, base = 0;
};

// Meshes the section with elements about `size` metres wide.  Refuses (an
// empty mesh and *error) a section without ground above its base, a size
// that is not positive, or more than `maxNodes` nodes.
SeepMesh BuildMesh(const Section& sec, double size, std::string* error = nullptr,
                   std::size_t maxNodes = 2'000'000);

// The material of the soil at (x, y) of the section (-1 above the ground or
// outside).
int MaterialAt(const Section& sec, double x, double y);

}  // namespace qv::engine::seepage
