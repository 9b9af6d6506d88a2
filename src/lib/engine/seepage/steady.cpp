// Steady seepage solver (see steady.h): linear triangles, Picard iterations
// on the unsaturated conductivity, and the seepage-face conditions switched
// node by node until they agree with the solution.

#include "lib/engine/seepage/steady.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lib/engine/seepage/flow_system.h"

namespace qv::engine::seepage {

std::string CheckSoils(const SeepMesh& m, const std::vector<SoilHydraulics>& soils) {
  for (int mat : m.material)
    if (mat < 0 || mat >= static_cast<int>(soils.size()) || !(soils[mat].kx > 0.0) || !(soils[mat].ky > 0.0))
      return "material " + std::to_string(mat + 1) + " has no positive conductivity";
  return {};
}

SteadyResult SolveSteady(const SeepMesh& m, const SteadyProblem& p) {
  SteadyResult r;
  const std::size_t n = m.nodes.size();
  if (n == 0 || m.tris.empty()) {
    r.message = "the mesh is empty";
    return r;
  }
  if (r.message = CheckSoils(m, p.soils); !r.message.empty()) return r;
  Boundary bc = Boundary::Make(m, p.leftHead, p.rightHead, p.rain, p.groundSeepageFace, nullptr, &p.faces);
  FlowSystem sys(m);

  // Starting heads: the straight line between the end levels (the one level
  // when only one face is open, the ground when none is).
  const double hl = std::isnan(p.leftHead) ? p.rightHead : p.leftHead;
  const double hr = std::isnan(p.rightHead) ? p.leftHead : p.rightHead;
  r.head.assign(n, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = m.xMax > m.xMin ? (m.nodes[i].x - m.xMin) / (m.xMax - m.xMin) : 0.0;
    r.head[i] = std::isnan(hl) ? m.nodes[i].y : hl + (hr - hl) * t;
    bc.Fixed(m, i, r.head[i]);
  }

  std::vector<double> kr, target, next;
  double relax = 1.0, lastChange = std::numeric_limits<double>::infinity();
  for (int it = 1; it <= p.maxIterations; ++it) {
    r.iterations = it;
    // The elements' relative conductivities move geometrically part of the
    // way to their new values: plain Picard on a steep curve can swing
    // between two states for ever.
    sys.RelativeK(p.soils, r.head, target);
    if (it == 1) kr = target;
    else
      for (std::size_t e = 0; e < kr.size(); ++e)
        kr[e] = std::exp((1.0 - relax) * std::log(kr[e]) + relax * std::log(target[e]));
    sys.Assemble(p.soils, kr);
    if (!sys.Solve(bc, {}, bc.supply, next)) {
      r.message = "the flow equations could not be solved";
      return r;
    }
    double change = 0.0;
    for (std::size_t i = 0; i < n; ++i) change = std::max(change, std::abs(next[i] - r.head[i]));
    // When the change grows, the conductivities move by shorter steps.  (A
    // change that merely falls slowly is no reason to shorten them: at the
    // least step the run would creep on for a hundred iterations.)
    if (it > 1 && change > lastChange) relax = std::max(0.05, relax * 0.5);
    else if (change < 0.5 * lastChange) relax = std::min(1.0, relax * 1.25);
    lastChange = change;
    r.head.swap(next);

    const Eigen::VectorXd q = sys.Reactions(r.head);
    const bool switched = bc.UpdateCandidates(m, r.head, q);
    if (switched) lastChange = std::numeric_limits<double>::infinity();
    if (!switched && change <= p.headTolerance) {
      r.converged = true;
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
