// Phreatic line and pore-pressure field of a seepage result (see phreatic.h).

#include "lib/engine/seepage/phreatic.h"

#include <algorithm>
#include <cmath>

namespace qv::engine::seepage {
namespace {

// Points closer than this to the straight line through their neighbours are
// dropped from the line the slicer cuts at: a flat water table then cuts
// slices only where it meets the surface or a stratum.
constexpr double kStraight = 1e-9;

std::vector<Pt> Straighten(const std::vector<Pt>& run) {
  if (run.size() < 3) return run;
  std::vector<Pt> out{run.front()};
  for (std::size_t i = 1; i + 1 < run.size(); ++i) {
    const Pt a = out.back(), p = run[i], b = run[i + 1];
    const double y = a.y + (b.y - a.y) * (p.x - a.x) / (b.x - a.x);
    if (std::abs(p.y - y) > kStraight) out.push_back(p);
  }
  out.push_back(run.back());
  return out;
}

}  // namespace

std::vector<std::vector<Pt>> PhreaticLine(const SeepMesh& m, const std::vector<double>& head) {
  std::vector<std::vector<Pt>> runs;
  if (m.rows < 1 || head.size() != m.nodes.size()) return runs;
  std::vector<Pt> run;
  for (int c = 0; c < m.columns; ++c) {
    const int first = c * m.rows, top = first + m.rows - 1;
    auto psi = [&](int id) { return head[id] - m.nodes[id].y; };
    bool found = false;
    Pt p{m.nodes[top].x, 0.0};
    if (psi(top) >= 0.0) {
      p.y = head[top];
      found = true;
    }
    for (int id = top - 1; !found && id >= first; --id) {
      const double lo = psi(id);
      if (lo < 0.0) continue;
      const double hi = psi(id + 1);  // negative: the crossing lies between
      p.y = m.nodes[id].y + (m.nodes[id + 1].y - m.nodes[id].y) * lo / (lo - hi);
      found = true;
    }
    if (found) {
      run.push_back(p);
    } else if (!run.empty()) {
      runs.push_back(std::move(run));
      run.clear();
    }
  }
  if (!run.empty()) runs.push_back(std::move(run));
  return runs;
}

std::optional<MeshPoreField> MeshPoreField::Make(const SeepMesh& mesh, std::vector<double> head,
                                                 std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
  };
  if (mesh.columns < 2 || mesh.rows < 2 ||
      mesh.nodes.size() != static_cast<std::size_t>(mesh.columns) * mesh.rows)
    return fail("the seepage mesh is empty");
  if (head.size() != mesh.nodes.size())
    return fail("the seepage result has " + std::to_string(head.size()) + " heads for " +
                std::to_string(mesh.nodes.size()) + " nodes");
  for (std::size_t i = 0; i < head.size(); ++i)
    if (!std::isfinite(head[i]))
      return fail("the head at node " + std::to_string(i + 1) + " is not a number");
  MeshPoreField f;
  f.mesh_ = mesh;
  f.head_ = std::move(head);
  f.columnX_.reserve(mesh.columns);
  for (int c = 0; c < mesh.columns; ++c) f.columnX_.push_back(mesh.nodes[c * mesh.rows].x);
  f.line_ = PhreaticLine(f.mesh_, f.head_);
  for (const auto& run : f.line_) f.slicing_.push_back(Straighten(run));
  return f;
}

double MeshPoreField::Head(double xIn, double yIn) const {
  // The column strip holding x, then the cell row by bisection over the
  // strip's row lines (each column's nodes rise, so the lines between
  // neighbouring columns are ordered; rows need not divide the columns in
  // the same proportions once nodes sit on stratum boundaries).  Outside
  // the mesh the head of the nearest point inside continues.
  const double x = std::clamp(xIn, columnX_.front(), columnX_.back());
  const int rows = mesh_.rows - 1;  // cells per strip
  auto it = std::upper_bound(columnX_.begin(), columnX_.end(), x);
  const int c = std::clamp(static_cast<int>(it - columnX_.begin()) - 1, 0, mesh_.columns - 2);
  auto id = [&](int cc, int r) { return cc * mesh_.rows + r; };
  const double t = (x - columnX_[c]) / (columnX_[c + 1] - columnX_[c]);
  auto lineY = [&](int r) {
    return mesh_.nodes[id(c, r)].y + (mesh_.nodes[id(c + 1, r)].y - mesh_.nodes[id(c, r)].y) * t;
  };
  const double y = std::clamp(yIn, lineY(0), lineY(rows));
  int lo = 0, hi = rows;  // lineY(lo) <= y, the cell is the last such row
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    if (lineY(mid) <= y) lo = mid;
    else hi = mid;
  }
  const int r = std::clamp(lo, 0, rows - 1);
  // The cell's two triangles, as BuildMesh stored them (two per cell,
  // strip by strip, bottom up); the point lies in the first or the second.
  const std::size_t e0 = 2 * (static_cast<std::size_t>(c) * rows + r);
  auto bary = [&](std::size_t e, double& l1, double& l2) {
    const auto& tri = mesh_.tris[e];
    const Pt p0 = mesh_.nodes[tri[0]], p1 = mesh_.nodes[tri[1]], p2 = mesh_.nodes[tri[2]];
    const double det = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
    l1 = ((x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (y - p0.y)) / det;
    l2 = ((p1.x - p0.x) * (y - p0.y) - (x - p0.x) * (p1.y - p0.y)) / det;
    return l1 >= -1e-12 && l2 >= -1e-12 && l1 + l2 <= 1.0 + 1e-12;
  };
  double l1 = 0, l2 = 0;
  std::size_t e = e0;
  if (!bary(e0, l1, l2)) {
    e = e0 + 1;
    bary(e, l1, l2);
  }
  const auto& tri = mesh_.tris[e];
  return head_[tri[0]] + l1 * (head_[tri[1]] - head_[tri[0]]) + l2 * (head_[tri[2]] - head_[tri[0]]);
}

double MeshPoreField::PressureHead(double x, double y) const { return Head(x, y) - y; }

}  // namespace qv::engine::seepage
