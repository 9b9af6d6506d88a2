// Seepage problems of the verification runner (see seepage_route.h).

#include "verify/seepage_route.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "lib/engine/seepage/steady.h"

namespace qv::verify {
namespace {

// Total head at a point by the linear interpolation of its element.
double HeadAt(const engine::seepage::SeepMesh& m, const std::vector<double>& h, Pt p) {
  for (const auto& t : m.tris) {
    const Pt a = m.nodes[t[0]], b = m.nodes[t[1]], c = m.nodes[t[2]];
    const double d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    const double l1 = ((b.y - c.y) * (p.x - c.x) + (c.x - b.x) * (p.y - c.y)) / d;
    const double l2 = ((c.y - a.y) * (p.x - c.x) + (a.x - c.x) * (p.y - c.y)) / d;
    const double l3 = 1.0 - l1 - l2;
    if (l1 >= -1e-9 && l2 >= -1e-9 && l3 >= -1e-9) return l1 * h[t[0]] + l2 * h[t[1]] + l3 * h[t[2]];
  }
  return std::nan("");
}

}  // namespace

int RunSeepageProblem(const std::string& file, const Problem& pb) {
  namespace sp = engine::seepage;
  const SeepageSetup& setup = *pb.seepage;
  if (setup.analysis != "steady" || setup.k.size() < pb.input.materials.size()) {
    std::printf("%s seepage - - - FAIL (analysis \"%s\" or conductivities not supported)\n", file.c_str(),
                setup.analysis.c_str());
    return 1;
  }
  // About forty elements across the smaller extent of the section.
  const double width = pb.section.XMax() - pb.section.XMin();
  double top = pb.section.Base();
  for (const Pt& p : pb.input.terrain) top = std::max(top, p.y);
  const double size = std::min(width, top - pb.section.Base()) / 40.0;
  std::string error;
  const sp::SeepMesh mesh = sp::BuildMesh(pb.section, size, &error);
  sp::SteadyProblem problem;
  for (double k : setup.k) problem.soils.push_back({k, k, setup.gardnerAlpha});
  problem.leftHead = setup.leftHead;
  problem.rightHead = setup.rightHead;
  problem.rain = setup.rainMmPerHour / 1000.0 / 3600.0;
  problem.maxIterations = 2000;
  const sp::SteadyResult r = mesh.nodes.empty() ? sp::SteadyResult{} : sp::SolveSteady(mesh, problem);
  if (!r.converged) {
    std::printf("%s seepage - - - FAIL (%s)\n", file.c_str(), mesh.nodes.empty() ? error.c_str() : r.message.c_str());
    return 1;
  }
  int failures = 0;
  for (const auto& q : setup.expect) {
    double value = std::nan("");
    if (q.what == "discharge") {
      // Leaving by the face of the lower head.
      const bool right = std::isnan(setup.leftHead) || (!std::isnan(setup.rightHead) && setup.rightHead <= setup.leftHead);
      value = right ? r.rightOutflow : r.leftOutflow;
    } else if (q.what == "head") {
      value = HeadAt(mesh, r.head, q.at);
    }
    const bool pass = std::isfinite(value) && std::fabs(value - q.value) <= q.tol;
    if (!pass) ++failures;
    std::printf("%s %s %.6g %.6g %.3g %s\n", file.c_str(), q.what.c_str(), value, q.value, q.tol,
                pass ? "PASS" : "FAIL");
  }
  return failures;
}

}  // namespace qv::verify
