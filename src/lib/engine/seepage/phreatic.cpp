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
  if (mesh.columns < 2 || mesh.rows < 2 || mesh.nodes.size() != static_cast<std::size_t>(mesh.columns) * mesh.rows)
    return fail("the seepage mesh is empty");
  if (head.size() != mesh.nodes.size())
    return fail("the seepage result has " + std::to_string(head.size()) + " heads for " +
                std::to_string(mesh.nodes.size()) + " nodes");
  for (std::size_t i = 0; i < head.size(); ++i)
    if (!std::isfinite(head[i])) return fail("the head at node " + std::to_string(i + 1) + " is not a number");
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
  // The column strip holding x, then the cell row: rows divide every column
  // between the model bottom and the ground in the same proportions, so the
  // row follows from y's share of the ground's height above the bottom.
  // Outside the mesh the head of the nearest point inside continues.
  const double x = std::clamp(xIn, columnX_.front(), columnX_.back());
  const int rows = mesh_.rows - 1;
  auto it = std::upper_bound(columnX_.begin(), columnX_.end(), x);
  const int c = std::clamp(static_cast<int>(it - columnX_.begin()) - 1, 0, mesh_.columns - 2);
  auto id = [&](int cc, int r) { return cc * mesh_.rows + r; };
  const Pt g0 = mesh_.nodes[id(c, rows)], g1 = mesh_.nodes[id(c + 1, rows)];
  const double ground = g0.y + (g1.y - g0.y) * (x - g0.x) / (g1.x - g0.x);
  const double y = std::clamp(yIn, mesh_.base, ground);
  const double share = (y - mesh_.base) / (ground - mesh_.base) * rows;
  const int r = std::clamp(static_cast<int>(std::floor(share)), 0, rows - 1);
  const int a = id(c, r), b = id(c + 1, r), cc = id(c + 1, r + 1), d = id(c, r + 1);
  // The cell's two triangles, split as BuildMesh splits them.
  auto left = [&](int p, int q) {  // (x, y) strictly left of p → q
    const Pt P = mesh_.nodes[p], Q = mesh_.nodes[q];
    return (Q.x - P.x) * (y - P.y) - (Q.y - P.y) * (x - P.x) > 0;
  };
  int t0, t1, t2;
  if ((c + r) % 2 == 0) {
    if (!left(a, cc)) t0 = a, t1 = b, t2 = cc;
    else t0 = a, t1 = cc, t2 = d;
  } else {
    if (!left(b, d)) t0 = a, t1 = b, t2 = d;
    else t0 = b, t1 = cc, t2 = d;
  }
  const Pt p0 = mesh_.nodes[t0], p1 = mesh_.nodes[t1], p2 = mesh_.nodes[t2];
  const double det = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
  const double l1 = ((x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (y - p0.y)) / det;
  const double l2 = ((p1.x - p0.x) * (y - p0.y) - (x - p0.x) * (p1.y - p0.y)) / det;
  return head_[t0] + l1 * (head_[t1] - head_[t0]) + l2 * (head_[t2] - head_[t0]);
}

double MeshPoreField::PressureHead(double x, double y) const { return Head(x, y) - y; }

}  // namespace qv::engine::seepage
