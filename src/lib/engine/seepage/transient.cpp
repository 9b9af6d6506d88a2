// Transient seepage solver (see transient.h).

#include "lib/engine/seepage/transient.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "lib/engine/seepage/flow_system.h"
#include "lib/engine/seepage/steady.h"

namespace qv::engine::seepage {
namespace {

std::string Seconds(double t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6g s", t);
  return buf;
}

// The soils a node's lumped storage belongs to, with their area shares.
struct NodeStorage {
  std::vector<std::vector<std::pair<int, double>>> shares;

  explicit NodeStorage(const SeepMesh& m) : shares(m.nodes.size()) {
    for (std::size_t e = 0; e < m.tris.size(); ++e) {
      const auto& t = m.tris[e];
      const Pt a = m.nodes[t[0]], b = m.nodes[t[1]], c = m.nodes[t[2]];
      const double third = 0.5 * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 3.0;
      for (int i = 0; i < 3; ++i) {
        auto& v = shares[t[i]];
        auto it = std::find_if(v.begin(), v.end(), [&](const auto& p) { return p.first == m.material[e]; });
        if (it == v.end()) v.push_back({m.material[e], third});
        else it->second += third;
      }
    }
  }
  double Water(const std::vector<SoilHydraulics>& soils, std::size_t i, double psi) const {
    double w = 0.0;
    for (const auto& [mat, area] : shares[i]) w += area * soils[mat].Water(psi);
    return w;
  }
  double Capacity(const std::vector<SoilHydraulics>& soils, std::size_t i, double psi) const {
    double c = 0.0;
    for (const auto& [mat, area] : shares[i]) c += area * soils[mat].Capacity(psi);
    return c;
  }
};

}  // namespace

std::string CheckStages(const std::vector<Stage>& stages) {
  if (stages.empty()) return "the stage table is empty";
  for (std::size_t i = 0; i < stages.size(); ++i) {
    const Stage& s = stages[i];
    const std::string row = "stage " + std::to_string(i + 1) + ": ";
    if (!(s.dt > 0.0)) return row + "the time step must be positive";
    if (!(s.end > s.start)) return row + "the end must come after the start";
    if (i > 0 && std::abs(s.start - stages[i - 1].end) > 1e-9 * std::max(1.0, std::abs(s.start)))
      return row + "it must start where stage " + std::to_string(i) + " ends";
    if (!(s.rainMmPerHour >= 0.0)) return row + "the rain must not be negative";
  }
  return {};
}

TransientResult SolveTransient(const SeepMesh& m, const TransientProblem& p, const TransientProgress& progress) {
  TransientResult r;
  const std::size_t n = m.nodes.size();
  if (n == 0 || m.tris.empty()) {
    r.message = "the mesh is empty";
    return r;
  }
  if (r.message = CheckSoils(m, p.soils); !r.message.empty()) return r;
  if (r.message = CheckStages(p.stages); !r.message.empty()) return r;
  if (!p.initialHead.empty() && p.initialHead.size() != n) {
    r.message = "the starting heads do not match the mesh";
    return r;
  }

  FlowSystem sys(m);
  const NodeStorage store(m);
  std::vector<double> head = p.initialHead;
  if (head.empty()) {
    const Stage& s0 = p.stages.front();
    double level = p.initialLevel;
    if (std::isnan(level)) level = std::isnan(s0.leftLevel) ? s0.rightLevel : std::isnan(s0.rightLevel) ? s0.leftLevel
                                                                                                    : std::min(s0.leftLevel, s0.rightLevel);
    if (std::isnan(level)) level = m.base;
    head.assign(n, level);
  }
  auto waterOf = [&](const std::vector<double>& h, std::vector<double>& w) {
    w.resize(n);
    for (std::size_t i = 0; i < n; ++i) w[i] = store.Water(p.soils, i, h[i] - m.nodes[i].y);
  };
  std::vector<double> wOld, wNow, kr, d(n), rhs(n), next;
  waterOf(head, wOld);
  double storage = 0.0;
  for (double w : wOld) storage += w;
  r.initialStorage = storage;
  double netIn = 0.0, inRate = 0.0, outRate = 0.0;

  Boundary bc;
  bool haveBc = false;
  double t = p.stages.front().start;
  for (const Stage& stage : p.stages) {
    const double rain = stage.rainMmPerHour / 1000.0 / 3600.0;
    bc = Boundary::Make(m, stage.leftLevel, stage.rightLevel, rain, p.groundSeepageFace, haveBc ? &bc : nullptr);
    haveBc = true;
    double hNext = stage.dt;
    const int outputs = std::max(1, static_cast<int>(std::llround((stage.end - stage.start) / stage.dt)));
    for (int k = 1; k <= outputs; ++k) {
      const double tOut = k == outputs ? stage.end : stage.start + k * stage.dt;
      // The step carries over from the last one (a step that had to be
      // halved is not tried at full length again at once).
      double h = std::min(hNext, tOut - t);
      while (t < tOut - 1e-12 * std::max(1.0, std::abs(tOut))) {
        h = std::min(h, tOut - t);
        // One backward-Euler step of length h by Picard iterations.
        std::vector<double> hm = head;
        Boundary trial = bc;
        bool ok = false;
        Eigen::VectorXd q;
        double best = std::numeric_limits<double>::infinity();
        int bestAt = 0;
        for (int it = 0; it < p.maxPicard; ++it) {
          ++r.iterations;
          sys.RelativeK(p.soils, hm, kr);
          sys.Assemble(p.soils, kr);
          waterOf(hm, wNow);
          for (std::size_t i = 0; i < n; ++i) {
            const double psi = hm[i] - m.nodes[i].y;
            d[i] = store.Capacity(p.soils, i, psi) / h;
            rhs[i] = trial.supply[i] + d[i] * hm[i] - (wNow[i] - wOld[i]) / h;
          }
          if (!sys.Solve(trial, d, rhs, next)) break;
          double change = 0.0;
          for (std::size_t i = 0; i < n; ++i) change = std::max(change, std::abs(next[i] - hm[i]));
          hm.swap(next);
          // The water each node needs: conduction plus what its storage took.
          waterOf(hm, wNow);
          q = sys.Reactions(hm);
          for (std::size_t i = 0; i < n; ++i) q[i] += (wNow[i] - wOld[i]) / h;
          const bool switched = trial.UpdateCandidates(m, hm, q);
          if (!switched && change <= p.headTolerance) {
            ok = true;
            break;
          }
          // Six iterations without a new least change: this step will not
          // converge, so it is halved at once.
          if (change < best) best = change, bestAt = it;
          if (it - bestAt >= 6 || !std::isfinite(change)) break;
        }
        if (!ok) {
          ++r.failedSteps;
          h *= 0.5;
          if (h < p.minStep) {
            r.message = "the seepage step at " + Seconds(t) + " did not converge (step below " + Seconds(p.minStep) +
                        "); results up to " + Seconds(r.steps.empty() ? p.stages.front().start : r.steps.back().time) +
                        " are kept";
            return r;
          }
          continue;
        }
        // Accept: what entered is the fixed nodes' reactions and the free nodes' supply.
        inRate = outRate = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
          double v;
          const double flow = trial.Fixed(m, i, v) ? q[i] : trial.supply[i];
          if (flow > 0) inRate += flow;
          else outRate -= flow;
        }
        netIn += (inRate - outRate) * h;
        ++r.substeps;
        head.swap(hm);
        wOld = wNow;
        bc = trial;
        t += h;
        hNext = std::min(2.0 * h, stage.dt);  // try a longer step next
        h = hNext;
      }
      t = tOut;
      TransientStep st;
      st.time = tOut;
      st.head = head;
      st.inflow = inRate;
      st.outflow = outRate;
      st.netInflow = netIn;
      st.storage = 0.0;
      for (double w : wOld) st.storage += w;
      r.steps.push_back(std::move(st));
      if (progress && !progress(tOut, p.stages.back().end)) {
        r.cancelled = true;
        r.message = "cancelled at " + Seconds(tOut);
        return r;
      }
    }
  }
  r.completed = true;
  return r;
}

}  // namespace qv::engine::seepage
