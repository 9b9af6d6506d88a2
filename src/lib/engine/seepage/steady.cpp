// Steady seepage solver (see steady.h): linear triangles, Picard iterations
// on the unsaturated conductivity, and the seepage-face conditions switched
// node by node until they agree with the solution.

#include "lib/engine/seepage/steady.h"

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace qv::engine::seepage {

double SoilHydraulics::RelativeK(double psi) const {
  if (psi >= 0.0 || gardnerAlpha <= 0.0) return 1.0;
  return std::max(std::exp(gardnerAlpha * psi), 1e-12);
}

namespace {

using SpMat = Eigen::SparseMatrix<double>;

// What holds a boundary node.
enum class NodeKind { kInner, kFixedHead, kCandidate };

struct Boundary {
  std::vector<NodeKind> kind;
  std::vector<double> fixedHead;  // kFixedHead
  std::vector<double> supply;     // inflow available at a candidate (rain share)
  std::vector<char> active;       // candidate held at ψ = 0
};

Boundary MakeBoundary(const SeepMesh& m, const SteadyProblem& p) {
  Boundary b;
  const std::size_t n = m.nodes.size();
  b.kind.assign(n, NodeKind::kInner);
  b.fixedHead.assign(n, 0.0);
  b.supply.assign(n, 0.0);
  b.active.assign(n, 0);
  // The ground: a seepage face, with the rain shared by horizontal length.
  for (std::size_t i = 0; i < m.ground.size(); ++i) {
    const int id = m.ground[i];
    const double xl = i > 0 ? m.nodes[m.ground[i - 1]].x : m.nodes[id].x;
    const double xr = i + 1 < m.ground.size() ? m.nodes[m.ground[i + 1]].x : m.nodes[id].x;
    b.supply[id] = p.rain * 0.5 * (xr - xl);
    if (p.groundSeepageFace) b.kind[id] = NodeKind::kCandidate;
  }
  auto face = [&](const std::vector<int>& ids, double h) {
    if (std::isnan(h)) return;
    for (int id : ids) {
      if (m.nodes[id].y <= h) {
        b.kind[id] = NodeKind::kFixedHead;
        b.fixedHead[id] = h;
      } else if (b.kind[id] != NodeKind::kFixedHead) {
        b.kind[id] = NodeKind::kCandidate;
      }
    }
  };
  face(m.left, p.leftHead);
  face(m.right, p.rightHead);
  return b;
}

// Element conductivity matrix entries (before k_r): (kx b_i b_j + ky c_i c_j)/(4A).
struct ElementGeom {
  double b[3], c[3], area;
};

std::vector<ElementGeom> Geometry(const SeepMesh& m) {
  std::vector<ElementGeom> g(m.tris.size());
  for (std::size_t e = 0; e < m.tris.size(); ++e) {
    const auto& t = m.tris[e];
    const Pt p[3] = {m.nodes[t[0]], m.nodes[t[1]], m.nodes[t[2]]};
    for (int i = 0; i < 3; ++i) {
      const Pt& pj = p[(i + 1) % 3];
      const Pt& pk = p[(i + 2) % 3];
      g[e].b[i] = pj.y - pk.y;
      g[e].c[i] = pk.x - pj.x;
    }
    g[e].area = 0.5 * ((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y));
  }
  return g;
}

}  // namespace

SteadyResult SolveSteady(const SeepMesh& m, const SteadyProblem& p) {
  SteadyResult r;
  const std::size_t n = m.nodes.size();
  if (n == 0 || m.tris.empty()) {
    r.message = "the mesh is empty";
    return r;
  }
  for (int mat : m.material)
    if (mat < 0 || mat >= static_cast<int>(p.soils.size()) || !(p.soils[mat].kx > 0.0) ||
        !(p.soils[mat].ky > 0.0)) {
      r.message = "material " + std::to_string(mat + 1) + " has no positive conductivity";
      return r;
    }
  Boundary bc = MakeBoundary(m, p);
  const auto geom = Geometry(m);

  // Starting heads: the straight line between the end levels (or the mean
  // of the fixed heads), never above the ground.
  const double hl = std::isnan(p.leftHead) ? p.rightHead : p.leftHead;
  const double hr = std::isnan(p.rightHead) ? p.leftHead : p.rightHead;
  r.head.assign(n, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = m.xMax > m.xMin ? (m.nodes[i].x - m.xMin) / (m.xMax - m.xMin) : 0.0;
    r.head[i] = std::isnan(hl) ? m.nodes[i].y : hl + (hr - hl) * t;
    if (bc.kind[i] == NodeKind::kFixedHead) r.head[i] = bc.fixedHead[i];
  }

  // The pattern is the mesh's: build it once and keep the symbolic analysis.
  std::vector<Eigen::Triplet<double>> trip;
  trip.reserve(m.tris.size() * 9);
  for (const auto& t : m.tris)
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) trip.emplace_back(t[i], t[j], 0.0);
  SpMat K(static_cast<Eigen::Index>(n), static_cast<Eigen::Index>(n));
  K.setFromTriplets(trip.begin(), trip.end());
  K.makeCompressed();
  // Where each element's nine entries sit in K's value array.
  std::vector<std::array<int, 9>> slot(m.tris.size());
  for (std::size_t e = 0; e < m.tris.size(); ++e)
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        slot[e][3 * i + j] = static_cast<int>(&K.coeffRef(m.tris[e][i], m.tris[e][j]) - K.valuePtr());
  SpMat A = K;
  Eigen::SimplicialLDLT<SpMat> solver;
  solver.analyzePattern(A);

  std::vector<double> kr(m.tris.size(), 1.0);
  Eigen::VectorXd rhs(static_cast<Eigen::Index>(n)), x(static_cast<Eigen::Index>(n));
  auto fixedValue = [&](std::size_t i, double& v) {
    if (bc.kind[i] == NodeKind::kFixedHead) return v = bc.fixedHead[i], true;
    if (bc.kind[i] == NodeKind::kCandidate && bc.active[i]) return v = m.nodes[i].y, true;
    return false;
  };

  std::vector<int> releases(n, 0);
  double relax = 1.0, lastChange = std::numeric_limits<double>::infinity();
  for (int it = 1; it <= p.maxIterations; ++it) {
    r.iterations = it;
    // Element relative conductivity: the mean of its nodes' values, which
    // varies smoothly as the water table crosses the element (the value at
    // the mean pressure head jumps by orders of magnitude on a steep curve).
    // Later iterations move it geometrically part of the way (Picard on a
    // steep curve otherwise swings between two states).
    for (std::size_t e = 0; e < m.tris.size(); ++e) {
      const auto& t = m.tris[e];
      const auto& soil = p.soils[m.material[e]];
      const double target =
          (soil.RelativeK(r.Psi(m, t[0])) + soil.RelativeK(r.Psi(m, t[1])) + soil.RelativeK(r.Psi(m, t[2]))) / 3.0;
      kr[e] = it == 1 ? target : std::exp((1.0 - relax) * std::log(kr[e]) + relax * std::log(target));
    }
    // Assemble K into its fixed pattern.
    double* kv = K.valuePtr();
    std::fill(kv, kv + K.nonZeros(), 0.0);
    for (std::size_t e = 0; e < m.tris.size(); ++e) {
      const auto& g = geom[e];
      const auto& s = p.soils[m.material[e]];
      const double f = kr[e] / (4.0 * g.area);
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) kv[slot[e][3 * i + j]] += f * (s.kx * g.b[i] * g.b[j] + s.ky * g.c[i] * g.c[j]);
    }
    // Fixed nodes by symmetric elimination: the pattern stays the same.
    std::vector<double> fixedV(n);
    std::vector<char> isFixed(n, 0);
    for (std::size_t i = 0; i < n; ++i) isFixed[i] = fixedValue(i, fixedV[i]);
    for (std::size_t i = 0; i < n; ++i)
      rhs[i] = (bc.kind[i] == NodeKind::kCandidate && !bc.active[i]) || bc.kind[i] == NodeKind::kInner ? bc.supply[i] : 0.0;
    A = K;
    for (int k = 0; k < A.outerSize(); ++k)
      for (SpMat::InnerIterator itA(A, k); itA; ++itA) {
        const auto row = itA.row(), col = itA.col();
        if (isFixed[col] && !isFixed[row]) rhs[row] -= itA.value() * fixedV[col];
        if (isFixed[row] || isFixed[col]) itA.valueRef() = row == col ? 1.0 : 0.0;
      }
    for (std::size_t i = 0; i < n; ++i)
      if (isFixed[i]) rhs[i] = fixedV[i];
    solver.factorize(A);
    if (solver.info() != Eigen::Success) {
      r.message = "the flow equations could not be solved";
      return r;
    }
    x = solver.solve(rhs);
    double change = 0.0;
    for (std::size_t i = 0; i < n; ++i) change = std::max(change, std::abs(x[i] - r.head[i]));
    // When the change grows, the conductivities move by shorter steps.
    if (it > 1 && change > 0.9 * lastChange) relax = std::max(0.05, relax * 0.5);
    else if (change < 0.5 * lastChange) relax = std::min(1.0, relax * 1.25);
    lastChange = change;
    for (std::size_t i = 0; i < n; ++i) r.head[i] = x[i];

    // Seepage-face conditions: a free candidate above its ground saturates;
    // a held one that would draw in more than its rain is let go.
    bool switched = false;
    Eigen::VectorXd q = K * x;  // net inflow each node needs
    for (std::size_t i = 0; i < n; ++i) {
      if (bc.kind[i] != NodeKind::kCandidate) continue;
      // A node let go three times stays free: at the exit point the two
      // conditions can take turns forever, with one node's worth of flow.
      if (!bc.active[i] && r.Psi(m, i) > 1e-12 && releases[i] < 3) {
        bc.active[i] = 1;
        switched = true;
      } else if (bc.active[i] && q[i] > bc.supply[i] + 1e-15) {
        bc.active[i] = 0;
        ++releases[i];
        switched = true;
      }
    }
    if (switched) lastChange = std::numeric_limits<double>::infinity();
    if (!switched && change <= p.headTolerance) {
      r.converged = true;
      // Boundary flows: q_i > 0 enters the domain at node i.
      for (std::size_t i = 0; i < n; ++i) {
        if (q[i] > 0) r.inflow += q[i];
        else r.outflow -= q[i];
      }
      for (int id : m.right) r.rightOutflow -= q[id];
      for (int id : m.left) r.leftOutflow -= q[id];
      return r;
    }
  }
  r.message = "the seepage iterations did not converge in " + std::to_string(p.maxIterations) + " steps";
  return r;
}

}  // namespace qv::engine::seepage
