// Mesh generation for the seepage analysis (see seep_mesh.h).

#include "lib/engine/seepage/seep_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv::engine::seepage {
namespace {

// Builds a triangle mesh of a section in node columns that all have the same number of rows.
// BuildMesh places the columns, spaces each one evenly from base to ground, lets SnapToStrata
// shift interior nodes onto stratum boundaries, then splits each cell into two triangles.
// Materials come from MaterialAt at the centroids and the least angle from Angle, so both need the
// final node positions. Nodes are numbered column by column, bottom up, and the cell corners and
// boundary lists depend on that order.
double Angle(Pt a, Pt b, Pt c) {  // interior angle at a
  const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - a.x, vy = c.y - a.y;
  const double d = std::hypot(ux, uy) * std::hypot(vx, vy);
  if (d <= 0.0) return 0.0;
  // Rounding can push the cosine slightly past 1 for nearly collinear points, and acos would then
  // return NaN.
  return std::acos(std::clamp((ux * vx + uy * vy) / d, -1.0, 1.0)) * 180.0 / std::numbers::pi;
}

// Moves the interior node nearest to each stratum boundary of the column
// onto it, so that element edges follow the boundaries (each boundary takes
// a node of its own; the ground and the base stay).
void SnapToStrata(const Section& sec, double x, std::vector<double>& ys, std::vector<char>& taken) {
  const int i = sec.IntervalAt(x);
  taken.assign(ys.size(), 0);
  if (i < 0 || ys.size() < 3) return;
  const Interval& iv = sec.Intervals()[i];
  const double dx = x - iv.xa;
  const double spacing = (ys.back() - ys.front()) / static_cast<double>(ys.size() - 1);
  // Starts at 1 because only the tops of later bands are boundaries between strata; the first
  // band's top is not a candidate.
  for (std::uint32_t k = 1; k < iv.bandCount; ++k) {
    const double yb = sec.Bands()[iv.firstBand + k].top.At(dx);
    if (!(yb > ys.front() + 1e-9 && yb < ys.back() - 1e-9)) continue;
    // Picks the row by the original even spacing: with base 0, ground 10 and five nodes the
    // spacing is 2.5, so a boundary at 3.4 gives 1.36 and moves row 1.
    std::size_t r = static_cast<std::size_t>(std::llround((yb - ys.front()) / spacing));
    r = std::clamp<std::size_t>(r, 1, ys.size() - 2);
    // The earlier band keeps the node; a second boundary nearest to the same row stays unsnapped.
    if (taken[r]) continue;
    // Keep the column in order: never past a neighbour already placed.
    if (yb <= ys[r - 1] || yb >= ys[r + 1]) continue;
    ys[r] = yb;
    taken[r] = 1;
  }
}

}  // namespace

// Both band edges count as inside, so on a shared edge the first band listed wins. A y inside no
// band takes the material of the band with the nearest edge; -1 is returned if no interval holds x
// or the interval has no bands.
int MaterialAt(const Section& sec, double x, double y) {
  const int i = sec.IntervalAt(x);
  if (i < 0) return -1;
  const Interval& iv = sec.Intervals()[i];
  const double dx = x - iv.xa;
  int nearest = -1;
  double best = 1e300;
  for (std::uint32_t k = 0; k < iv.bandCount; ++k) {
    const Band& b = sec.Bands()[iv.firstBand + k];
    const double top = b.top.At(dx), bot = b.bottom.At(dx);
    if (y <= top && y >= bot) return b.material;
    const double d = std::min(std::abs(y - top), std::abs(y - bot));
    if (d < best) best = d, nearest = b.material;
  }
  return nearest;
}

SeepMesh BuildMesh(const Section& sec, double size, std::string* error, std::size_t maxNodes) {
  SeepMesh m;
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return SeepMesh{};
  };
  if (!(size > 0.0) || !std::isfinite(size)) return fail("the mesh size must be positive");
  if (sec.Intervals().empty()) return fail("the section has no ground");
  // Columns: the section's vertices, with further columns between them.
  std::vector<double> xs{sec.Intervals().front().xa};
  for (const Interval& iv : sec.Intervals()) {
    // Rounding up keeps columns no wider than size: a width of 2.5 with size 1 gives three
    // columns. The 1e-9 keeps a width of exactly 3 from becoming four through rounding.
    const int n = std::max(1, static_cast<int>(std::ceil((iv.xb - iv.xa) / size - 1e-9)));
    // The last column takes xb itself rather than a computed value, so it stands exactly on the
    // section vertex.
    for (int k = 1; k <= n; ++k) xs.push_back(k == n ? iv.xb : iv.xa + (iv.xb - iv.xa) * k / n);
  }
  const double base = sec.Base();
  double top = base;
  std::vector<double> ground(xs.size());
  for (std::size_t c = 0; c < xs.size(); ++c) {
    ground[c] = sec.TerrainAt(xs[c]);
    // Each column needs positive height for its nodes to rise; the negated test also refuses NaN.
    if (!(ground[c] > base)) return fail("the ground must stand above the model bottom everywhere");
    top = std::max(top, ground[c]);
  }
  // The tallest column sets the row count for all of them, so lower columns get flatter cells. A
  // height of 9.5 with size 2 gives five cells and six nodes per column.
  const int rows = std::max(1, static_cast<int>(std::ceil((top - base) / size - 1e-9)));
  const std::size_t count = xs.size() * static_cast<std::size_t>(rows + 1);
  // Checked before the node and triangle arrays are filled, so a tiny size is refused before they
  // take memory.
  if (count > maxNodes) return fail("the mesh would have more than " + std::to_string(maxNodes) + " nodes");
  m.columns = static_cast<int>(xs.size());
  m.rows = rows + 1;
  m.xMin = xs.front();
  m.xMax = xs.back();
  m.base = base;
  m.nodes.reserve(count);
  std::vector<double> ys;
  std::vector<char> taken, onBoundary;
  onBoundary.reserve(count);
  for (std::size_t c = 0; c < xs.size(); ++c) {
    ys.resize(rows + 1);
    for (int r = 0; r <= rows; ++r) ys[r] = base + (ground[c] - base) * r / rows;
    SnapToStrata(sec, xs[c], ys, taken);
    for (int r = 0; r <= rows; ++r) {
      m.nodes.push_back({xs[c], ys[r]});
      onBoundary.push_back(taken[r]);
    }
  }
  auto id = [&](std::size_t c, int r) { return static_cast<int>(c * (rows + 1) + r); };
  m.tris.reserve(2 * (xs.size() - 1) * rows);
  for (std::size_t c = 0; c + 1 < xs.size(); ++c)
    for (int r = 0; r < rows; ++r) {
      // The corners run counter-clockwise from the lower left, and both splits below keep that
      // orientation.
      const int a = id(c, r), b = id(c + 1, r), cc = id(c + 1, r + 1), d = id(c, r + 1);
      // A boundary crossing the cell corner to corner takes that diagonal;
      // otherwise the diagonal alternates, so that the mesh has no
      // preferred direction.
      const bool sa = onBoundary[a], sb = onBoundary[b], sc = onBoundary[cc], sd = onBoundary[d];
      bool rising = (c + r) % 2 == 0;
      if (sa && sc && !sb && !sd) rising = true;
      else if (sb && sd && !sa && !sc) rising = false;
      // Each cell adds exactly two triangles, in strip order and bottom up. MeshPoreField::Head
      // computes a cell's first triangle as 2 * (c * rows + r), so changing this order would make
      // it read the wrong elements.
      if (rising) {
        m.tris.push_back({a, b, cc});
        m.tris.push_back({a, cc, d});
      } else {
        m.tris.push_back({a, b, d});
        m.tris.push_back({b, cc, d});
      }
    }
  m.material.reserve(m.tris.size());
  m.minAngleDeg = 180.0;
  for (const auto& t : m.tris) {
    const Pt p0 = m.nodes[t[0]], p1 = m.nodes[t[1]], p2 = m.nodes[t[2]];
    // An element crossed by an unsnapped boundary still gets a single material, that at its
    // centroid.
    m.material.push_back(MaterialAt(sec, (p0.x + p1.x + p2.x) / 3.0, (p0.y + p1.y + p2.y) / 3.0));
    m.minAngleDeg = std::min({m.minAngleDeg, Angle(p0, p1, p2), Angle(p1, p2, p0), Angle(p2, p0, p1)});
  }
  for (int r = 0; r <= rows; ++r) {
    m.left.push_back(id(0, r));
    m.right.push_back(id(xs.size() - 1, r));
  }
  for (std::size_t c = 0; c < xs.size(); ++c) m.ground.push_back(id(c, rows));
  return m;
}

}  // namespace qv::engine::seepage
