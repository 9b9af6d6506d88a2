// Shared assembly and boundary handling of the seepage solvers (see flow_system.h).

#include "lib/engine/seepage/flow_system.h"

#include <algorithm>
#include <cmath>

namespace qv::engine::seepage {

// The ends may come in either order, and the 1e-9 margin keeps a node lying on an end inside
// despite rounding.
bool GroundFaces::In(const std::vector<std::pair<double, double>>& ranges, double x) {
  for (const auto& [a, b] : ranges)
    if (x >= std::min(a, b) - 1e-9 && x <= std::max(a, b) + 1e-9) return true;
  return false;
}

// Later steps override earlier ones: ground nodes first, then the end faces, then ground under
// standing water. State from prev is taken over last, when the kinds are final.
Boundary Boundary::Make(const SeepMesh& m, double leftHead, double rightHead, double rain, bool groundFace,
                        const Boundary* prev, const GroundFaces* faces) {
  Boundary b;
  const std::size_t n = m.nodes.size();
  b.kind.assign(n, NodeKind::kInner);
  b.fixedHead.assign(n, 0.0);
  b.supply.assign(n, 0.0);
  b.active.assign(n, 0);
  b.releases.assign(n, 0);
  for (std::size_t i = 0; i < m.ground.size(); ++i) {
    const int id = m.ground[i];
    const double xl = i > 0 ? m.nodes[m.ground[i - 1]].x : m.nodes[id].x;
    const double xr = i + 1 < m.ground.size() ? m.nodes[m.ground[i + 1]].x : m.nodes[id].x;
    const double x = m.nodes[id].x;
    // Each node takes half the distance to both neighbours. For ground nodes at x = 0, 2 and 6 the
    // shares are 1, 3 and 2 times the rain, together the full length of 6. An end node uses its
    // own x for the missing neighbour.
    if (!faces || !GroundFaces::In(faces->noInfiltration, x)) b.supply[id] = rain * 0.5 * (xr - xl);
    if (groundFace && (!faces || !GroundFaces::In(faces->noSeepage, x))) b.kind[id] = NodeKind::kCandidate;
  }
  auto face = [&](const std::vector<int>& ids, double h) {
    // A NaN level leaves the face's nodes as they are, which makes the face impermeable.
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
  face(m.left, leftHead);
  face(m.right, rightHead);
  // The water standing at an end face stands on the ground too, from that
  // end inwards as far as the ground stays under its level (the river bed
  // and the slope below the river): that ground is held at the water level.
  // Left a seepage face, it would let the river out again a metre from the
  // end, short-circuiting the flow through the section.  Only a ground that
  // lets water through floods, and a part marked as letting no water out
  // stays shut under the water (a lined bank).  Ground lower than both
  // levels all across is shared: each end's water reaches the middle node.
  if (groundFace) {
    const std::size_t count = m.ground.size();
    auto under = [&](double h, bool fromLeft) {
      // Counts nodes from one end until the first one above the level, so a hollow behind a ridge
      // is not flooded. A NaN level counts none.
      std::size_t k = 0;
      while (!std::isnan(h) && k < count && m.nodes[m.ground[fromLeft ? k : count - 1 - k]].y <= h) ++k;
      return k;
    };
    std::size_t left = under(leftHead, true), right = under(rightHead, false);
    // Where the two stretches overlap they are split at the middle: five nodes under both levels
    // give three to the left and two to the right, so no node is set twice.
    if (left + right > count) left = (count + 1) / 2, right = count - left;
    auto flood = [&](std::size_t k, double h) {
      const int id = m.ground[k];
      if (faces && GroundFaces::In(faces->noSeepage, m.nodes[id].x)) return;
      b.kind[id] = NodeKind::kFixedHead;
      b.fixedHead[id] = h;
    };
    for (std::size_t k = 0; k < left; ++k) flood(k, leftHead);
    for (std::size_t k = 0; k < right; ++k) flood(count - 1 - k, rightHead);
  }
  // Only nodes that are candidates in both states keep their flag. The release counts are not
  // taken over, so each new boundary starts them at zero.
  if (prev && prev->active.size() == n)
    for (std::size_t i = 0; i < n; ++i)
      if (b.kind[i] == NodeKind::kCandidate && prev->kind[i] == NodeKind::kCandidate)
        b.active[i] = prev->active[i];
  return b;
}

// An active candidate is held at its own elevation, which means zero pressure head. When the node
// is free, value is left unchanged.
bool Boundary::Fixed(const SeepMesh& m, std::size_t i, double& value) const {
  if (kind[i] == NodeKind::kFixedHead) return value = fixedHead[i], true;
  if (kind[i] == NodeKind::kCandidate && active[i]) return value = m.nodes[i].y, true;
  return false;
}

bool Boundary::UpdateCandidates(const SeepMesh& m, const std::vector<double>& head,
                                const Eigen::VectorXd& q) {
  bool switched = false;
  for (std::size_t i = 0; i < kind.size(); ++i) {
    if (kind[i] != NodeKind::kCandidate) continue;
    // A free candidate whose head has risen above its elevation is held from now on, unless it was
    // already let go three times.
    if (!active[i] && head[i] - m.nodes[i].y > 1e-12 && releases[i] < 3) {
      active[i] = 1;
      // A held candidate that needs more water than its supply is drawing in water that is not
      // there, so it is let go. One that needs less stays held: the surplus seeps out or ponds.
      switched = true;
    } else if (active[i] && q[static_cast<Eigen::Index>(i)] > supply[i] + 1e-15) {
      active[i] = 0;
      ++releases[i];
      switched = true;
    }
  }
  return switched;
}

// Prepares all that depends on the mesh alone, so that later solves only refill values. The mesh
// is kept by reference and must outlive this object.
FlowSystem::FlowSystem(const SeepMesh& m) : mesh_(m) {
  const std::size_t n = m.nodes.size();
  geom_.resize(m.tris.size());
  lumped_.assign(n, 0.0);
  for (std::size_t e = 0; e < m.tris.size(); ++e) {
    const auto& t = m.tris[e];
    const Pt p[3] = {m.nodes[t[0]], m.nodes[t[1]], m.nodes[t[2]]};
    for (int i = 0; i < 3; ++i) {
      const Pt& pj = p[(i + 1) % 3];
      const Pt& pk = p[(i + 2) % 3];
      // Shape function gradients times twice the area. The triangle (0,0), (1,0), (0,1) gives b =
      // -1, 1, 0 and c = -1, 0, 1 with area 0.5. The area is positive for counterclockwise nodes.
      geom_[e].b[i] = pj.y - pk.y;
      geom_[e].c[i] = pk.x - pj.x;
    }
    geom_[e].area = 0.5 * ((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y));
    for (int i = 0; i < 3; ++i) lumped_[t[i]] += geom_[e].area / 3.0;
  }
  std::vector<Eigen::Triplet<double>> trip;
  trip.reserve(m.tris.size() * 9);
  for (const auto& t : m.tris)
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) trip.emplace_back(t[i], t[j], 0.0);
  k_.resize(static_cast<Eigen::Index>(n), static_cast<Eigen::Index>(n));
  k_.setFromTriplets(trip.begin(), trip.end());
  k_.makeCompressed();
  // Remembers where each element entry lies in the value array, so Assemble needs no search. This
  // must follow makeCompressed, which fixes the positions.
  slot_.resize(m.tris.size());
  for (std::size_t e = 0; e < m.tris.size(); ++e)
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        slot_[e][3 * i + j] = static_cast<int>(&k_.coeffRef(m.tris[e][i], m.tris[e][j]) - k_.valuePtr());
  // a_ takes over the pattern, so its values can be copied from k_ by position, and the symbolic
  // analysis is done once.
  a_ = k_;
  solver_.analyzePattern(a_);
}

void FlowSystem::Assemble(const std::vector<SoilHydraulics>& soils, const std::vector<double>& kr) {
  double* kv = k_.valuePtr();
  std::fill(kv, kv + k_.nonZeros(), 0.0);
  for (std::size_t e = 0; e < mesh_.tris.size(); ++e) {
    const Geom& g = geom_[e];
    const SoilHydraulics& s = soils[mesh_.material[e]];
    // With kx = ky = kr = 1, the triangle above has f = 0.5 and its first diagonal entry is 0.5 ·
    // (1 + 1) = 1.
    const double f = kr[e] / (4.0 * g.area);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        kv[slot_[e][3 * i + j]] += f * (s.kx * g.b[i] * g.b[j] + s.ky * g.c[i] * g.c[j]);
  }
}

// Uses the matrix of the last Assemble and leaves k_ untouched, so Reactions can still use it.
// head is written only on success.
bool FlowSystem::Solve(const Boundary& bc, const std::vector<double>& d, const std::vector<double>& rhsIn,
                       std::vector<double>& head) {
  const std::size_t n = mesh_.nodes.size();
  std::vector<double> fixedV(n, 0.0);
  std::vector<char> isFixed(n, 0);
  for (std::size_t i = 0; i < n; ++i) isFixed[i] = bc.Fixed(mesh_, i, fixedV[i]);
  Eigen::VectorXd rhs(static_cast<Eigen::Index>(n));
  for (std::size_t i = 0; i < n; ++i) rhs[i] = rhsIn[i];
  // Same pattern as K: copy the values, add the diagonal, eliminate.
  std::copy(k_.valuePtr(), k_.valuePtr() + k_.nonZeros(), a_.valuePtr());
  for (int k = 0; k < a_.outerSize(); ++k)
    for (SpMat::InnerIterator it(a_, k); it; ++it) {
      const auto row = it.row(), col = it.col();
      if (row == col && !d.empty()) it.valueRef() += d[row];
      // The known head's share moves to the right side before the next line clears the entry; in
      // the other order it would be lost.
      if (isFixed[col] && !isFixed[row]) rhs[row] -= it.value() * fixedV[col];
      if (isFixed[row] || isFixed[col]) it.valueRef() = row == col ? 1.0 : 0.0;
    }
  for (std::size_t i = 0; i < n; ++i)
    if (isFixed[i]) rhs[i] = fixedV[i];
  solver_.factorize(a_);
  if (solver_.info() != Eigen::Success) return false;
  const Eigen::VectorXd x = solver_.solve(rhs);
  head.assign(x.data(), x.data() + n);
  return true;
}

// k_ still has the rows of the fixed nodes, so their products give the flow needed to hold them.
Eigen::VectorXd FlowSystem::Reactions(const std::vector<double>& head) const {
  const Eigen::Map<const Eigen::VectorXd> h(head.data(), static_cast<Eigen::Index>(head.size()));
  return k_ * h;
}

void FlowSystem::RelativeK(const std::vector<SoilHydraulics>& soils, const std::vector<double>& head,
                           std::vector<double>& kr) const {
  kr.resize(mesh_.tris.size());
  for (std::size_t e = 0; e < mesh_.tris.size(); ++e) {
    const auto& t = mesh_.tris[e];
    const SoilHydraulics& s = soils[mesh_.material[e]];
    double sum = 0.0;
    // Head minus elevation is the pressure head at each corner; the conductivities are averaged,
    // not the pressures.
    for (int i = 0; i < 3; ++i) sum += s.RelativeK(head[t[i]] - mesh_.nodes[t[i]].y);
    kr[e] = sum / 3.0;
  }
}

}  // namespace qv::engine::seepage
