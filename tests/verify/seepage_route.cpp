// Seepage problems of the verification runner (see seepage_route.h).

#include "verify/seepage_route.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "lib/engine/seepage/steady.h"
#include "lib/engine/seepage/transient.h"
#include "verify/report_line.h"

namespace qv::verify {
namespace {

namespace sp = engine::seepage;

// Total head at a point by the linear interpolation of its element.
double HeadAt(const sp::SeepMesh& m, const std::vector<double>& h, Pt p) {
  // Tries the triangles in turn and weights the corner heads by barycentric coordinates. d is
  // twice the signed area, and its sign cancels in the weights, so the node order does not matter.
  // For corners (0,0), (1,0), (0,1) and the point (0.25, 0.25), d is 1 and the weights are 0.5,
  // 0.25 and 0.25.
  for (const auto& t : m.tris) {
    const Pt a = m.nodes[t[0]], b = m.nodes[t[1]], c = m.nodes[t[2]];
    const double d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    const double l1 = ((b.y - c.y) * (p.x - c.x) + (c.x - b.x) * (p.y - c.y)) / d;
    const double l2 = ((c.y - a.y) * (p.x - c.x) + (a.x - c.x) * (p.y - c.y)) / d;
    const double l3 = 1.0 - l1 - l2;
    // The small negative allowance keeps a point on an edge from being lost to rounding. On a
    // shared edge the first triangle found is used, and its neighbour would give the same head.
    if (l1 >= -1e-9 && l2 >= -1e-9 && l3 >= -1e-9) return l1 * h[t[0]] + l2 * h[t[1]] + l3 * h[t[2]];
  }
  // A point outside the mesh gives NaN, which ends as a FAIL line.
  return std::nan("");
}

// The head quantities of a solution at a point.
double PointValue(const Quantity& q, const sp::SeepMesh& m, const std::vector<double>& h) {
  const double head = HeadAt(m, h, q.at);
  // Pressure head is total head less elevation: a head of 12 at y = 9 gives 3. NaN from HeadAt
  // passes through unchanged.
  return q.what == "pressure_head" ? head - q.at.y : head;
}

int RunSteady(const std::string& file, const Problem& pb, const sp::SeepMesh& mesh,
              const std::vector<sp::SoilHydraulics>& soils) {
  const SeepageSetup& setup = *pb.seepage;
  sp::SteadyProblem problem;
  problem.soils = soils;
  problem.leftHead = setup.leftHead;
  problem.rightHead = setup.rightHead;
  // Converts millimetres per hour to metres per second: 3.6 mm/h becomes 1e-6 m/s.
  problem.rain = setup.rainMmPerHour / 1000.0 / 3600.0;
  problem.maxIterations = 2000;
  const sp::SteadyResult r = sp::SolveSteady(mesh, problem);
  if (!r.converged) return ReportUncomputable(file, "seepage", r.message);
  int failures = 0;
  for (const auto& q : setup.expect) {
    double value = std::nan("");
    if (q.what == "discharge") {
      // Leaving by the face of the lower head.
      const bool right =
          std::isnan(setup.leftHead) || (!std::isnan(setup.rightHead) && setup.rightHead <= setup.leftHead);
      // A side without a head is NaN and the other side is taken. With heads of 10 on the left and
      // 4 on the right the right outflow is reported, as it is when both are equal.
      value = right ? r.rightOutflow : r.leftOutflow;
    } else if (q.what == "total_discharge") {
      value = r.outflow;
    } else {
      value = PointValue(q, mesh, r.head);
    }
    failures += ReportLine(file, q.label, value, q.value, q.tol, "点が断面の外です");
  }
  return failures;
}

int RunTransient(const std::string& file, const Problem& pb, const sp::SeepMesh& mesh,
                 const std::vector<sp::SoilHydraulics>& soils) {
  const SeepageSetup& setup = *pb.seepage;
  sp::TransientProblem problem;
  problem.soils = soils;
  for (const auto& s : setup.stages)
    problem.stages.push_back({s.start, s.end, s.dt, s.rain, s.left, s.right});
  // A fault in the stages is an error of the file and throws, whereas a run that stops part-way is
  // reported below as a failed line.
  const std::string stageFault = sp::CheckStages(problem.stages);
  if (!stageFault.empty()) throw FieldError("項目 \"seepage.stages\": " + stageFault);
  if (!std::isnan(setup.initialRain)) {
    // Steady vertical flow under the rain q over a water table at the
    // model bottom: k_r = q/Ks + (1 − q/Ks)·exp(−α z), z above the bottom.
    if (!(setup.gardnerAlpha > 0) || setup.k.size() != 1)
      throw FieldError("項目 \"seepage.initial.steady_rain\" は gardner の一層だけの断面で使えます");
    // q is the rain divided by the conductivity, without dimension. Rain of 1.8 mm/h is 5e-7 m/s,
    // which over a conductivity of 1e-6 m/s gives 0.5.
    const double q = setup.initialRain / 1000.0 / 3600.0 / setup.k[0];
    const double a = setup.gardnerAlpha, base = pb.section.Base();
    // The logarithm of k_r over α is the pressure head, and adding the elevation makes it total
    // head. At the base k_r is 1, so the pressure head is zero as the water table requires. The
    // heads are appended in node order, one for each node.
    for (const Pt& n : mesh.nodes)
      problem.initialHead.push_back(std::log(q + (1 - q) * std::exp(-a * (n.y - base))) / a + n.y);
  } else {
    problem.initialLevel = setup.initialLevel;
  }
  problem.headTolerance = 1e-7;
  const sp::TransientResult r = sp::SolveTransient(mesh, problem);
  int failures = 0;
  for (const auto& q : setup.expect) {
    // An expectation without a time refers to the end of the last stage.
    const double t = std::isnan(q.time) ? setup.stages.back().end : q.time;
    const sp::TransientStep* step = nullptr;
    // Times are matched with a tolerance, relative above one second, since computed step times may
    // differ by rounding. No value is interpolated between steps.
    for (const auto& s : r.steps)
      if (std::fabs(s.time - t) <= 1e-9 * std::max(1.0, std::fabs(t))) step = &s;
    double value = std::nan("");
    std::string why = r.completed ? "時刻 " + std::to_string(t) + " s の出力がありません" : r.message;
    if (step) {
      // Storage and total discharge belong to the whole section and need no point. Only the point
      // values can fall outside it, so the reason is changed for them alone.
      if (q.what == "storage") value = step->storage;
      else if (q.what == "total_discharge") value = step->outflow;
      else value = PointValue(q, mesh, step->head), why = "点が断面の外です";
    }
    failures += ReportLine(file, q.label, value, q.value, q.tol, why);
  }
  // An incomplete run adds a failure of its own, so it cannot pass even if every expected time was
  // reached before it stopped.
  if (!r.completed) failures += ReportUncomputable(file, "seepage", r.message);
  return failures;
}

}  // namespace

int RunSeepageProblem(const std::string& file, const Problem& pb) {
  const SeepageSetup& setup = *pb.seepage;
  // Each material needs its own conductivity, because the soils built below are matched to the
  // mesh by position.
  if (setup.k.size() != pb.input.materials.size())
    throw FieldError("項目 \"seepage.k\" の数 (" + std::to_string(setup.k.size()) + ") が層と区域の数 (" +
                     std::to_string(pb.input.materials.size()) + ") と違います");
  // Without a mesh size: about forty elements across the smaller extent.
  double size = setup.meshSize;
  // The negated test also catches NaN. For a section 80 wide and 20 high, the smaller extent gives
  // 20 / 40 = 0.5.
  if (!(size > 0)) {
    const double width = pb.section.XMax() - pb.section.XMin();
    double top = pb.section.Base();
    for (const Pt& p : pb.input.terrain) top = std::max(top, p.y);
    size = std::min(width, top - pb.section.Base()) / 40.0;
  }
  std::string error;
  const sp::SeepMesh mesh = sp::BuildMesh(pb.section, size, &error);
  if (mesh.nodes.empty()) return ReportUncomputable(file, "seepage", error);
  std::vector<sp::SoilHydraulics> soils;
  for (double k : setup.k) {
    sp::SoilHydraulics s;
    // Conductivity is the same in both directions and differs by soil, while the Gardner exponent
    // and the water contents are shared by all soils.
    s.kx = s.ky = k;
    s.gardnerAlpha = setup.gardnerAlpha;
    s.thetaS = setup.thetaS;
    s.thetaR = setup.thetaR;
    soils.push_back(s);
  }
  const std::string soilFault = sp::CheckSoils(mesh, soils);
  if (!soilFault.empty()) throw FieldError("項目 \"seepage.k\": " + soilFault);
  // Any analysis other than "transient" is run as steady.
  return setup.analysis == "transient" ? RunTransient(file, pb, mesh, soils)
                                       : RunSteady(file, pb, mesh, soils);
}

}  // namespace qv::verify
