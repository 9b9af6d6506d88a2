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

// One backward-Euler step by modified Picard iterations, with the state it
// advances: heads, the water they hold, the boundary's candidate states and
// the nodes' reactions of the last accepted step.
class EulerStepper {
 public:
  EulerStepper(const SeepMesh& m, const TransientProblem& p, std::vector<double> head)
      : m_(m), p_(p), sys_(m), store_(m), head_(std::move(head)) {
    const std::size_t n = m.nodes.size();
    d_.resize(n);
    rhs_.resize(n);
    WaterOf(head_, water_);
  }
  const std::vector<double>& Head() const { return head_; }
  double Storage() const {
    double s = 0.0;
    for (double w : water_) s += w;
    return s;
  }
  // Tries a step of length h under `bc`; on success the state (and bc's
  // candidate states) move to its end.  Counts its iterations.
  bool Try(double h, Boundary& bc, int& iterations);
  // Inflow and outflow rates of the last accepted step: the fixed nodes'
  // reactions and the free nodes' supply.
  void Rates(const Boundary& bc, double& in, double& out) const {
    in = out = 0.0;
    for (std::size_t i = 0; i < m_.nodes.size(); ++i) {
      double v;
      const double flow = bc.Fixed(m_, i, v) ? q_[static_cast<Eigen::Index>(i)] : bc.supply[i];
      if (flow > 0) in += flow;
      else out -= flow;
    }
  }

 private:
  void WaterOf(const std::vector<double>& h, std::vector<double>& w) const {
    w.resize(h.size());
    for (std::size_t i = 0; i < h.size(); ++i) w[i] = store_.Water(p_.soils, i, h[i] - m_.nodes[i].y);
  }

  const SeepMesh& m_;
  const TransientProblem& p_;
  FlowSystem sys_;
  NodeStorage store_;
  std::vector<double> head_, water_;                   // the accepted state
  std::vector<double> hm_, wm_, kr_, d_, rhs_, next_;  // the iteration's
  Eigen::VectorXd q_, qm_;
};

bool EulerStepper::Try(double h, Boundary& bc, int& iterations) {
  const std::size_t n = m_.nodes.size();
  hm_ = head_;
  Boundary trial = bc;
  double best = std::numeric_limits<double>::infinity();
  int bestAt = 0;
  // wm_ holds the water at hm_: here, then from each iteration's end.
  wm_ = water_;
  for (int it = 0; it < p_.maxPicard; ++it) {
    ++iterations;
    sys_.RelativeK(p_.soils, hm_, kr_);
    sys_.Assemble(p_.soils, kr_);
    for (std::size_t i = 0; i < n; ++i) {
      d_[i] = store_.Capacity(p_.soils, i, hm_[i] - m_.nodes[i].y) / h;
      rhs_[i] = trial.supply[i] + d_[i] * hm_[i] - (wm_[i] - water_[i]) / h;
    }
    if (!sys_.Solve(trial, d_, rhs_, next_)) return false;
    double change = 0.0;
    for (std::size_t i = 0; i < n; ++i) change = std::max(change, std::abs(next_[i] - hm_[i]));
    hm_.swap(next_);
    // The water each node needs: conduction plus what its storage took.
    WaterOf(hm_, wm_);
    qm_ = sys_.Reactions(hm_);
    for (std::size_t i = 0; i < n; ++i) qm_[static_cast<Eigen::Index>(i)] += (wm_[i] - water_[i]) / h;
    const bool switched = trial.UpdateCandidates(m_, hm_, qm_);
    if (!switched && change <= p_.headTolerance) {
      head_.swap(hm_);
      water_.swap(wm_);
      q_ = qm_;
      bc = std::move(trial);
      return true;
    }
    // Six iterations without a new least change: this step will not
    // converge, so it is halved at once.
    if (change < best) best = change, bestAt = it;
    if (it - bestAt >= 6 || !std::isfinite(change)) return false;
  }
  return false;
}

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

TransientResult SolveTransient(const SeepMesh& m, const TransientProblem& p,
                               const TransientProgress& progress) {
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

  // Step 1: the start, given or hydrostatic under a flat level.
  std::vector<double> head = p.initialHead;
  if (head.empty()) {
    const Stage& s0 = p.stages.front();
    double level = p.initialLevel;
    if (std::isnan(level))
      level = std::isnan(s0.leftLevel)    ? s0.rightLevel
              : std::isnan(s0.rightLevel) ? s0.leftLevel
                                          : std::min(s0.leftLevel, s0.rightLevel);
    if (std::isnan(level)) level = m.base;
    head.assign(n, level);
  }
  EulerStepper stepper(m, p, std::move(head));
  r.initialStorage = stepper.Storage();
  double netIn = 0.0, inRate = 0.0, outRate = 0.0;

  // Step 2: the stages, each with its boundary, in output steps of its Δt.
  Boundary bc;
  bool haveBc = false;
  double t = p.stages.front().start;
  for (const Stage& stage : p.stages) {
    const double rain = stage.rainMmPerHour / 1000.0 / 3600.0;
    bc = Boundary::Make(m, stage.leftLevel, stage.rightLevel, rain, p.groundSeepageFace,
                        haveBc ? &bc : nullptr, &p.faces);
    haveBc = true;
    double hNext = stage.dt;
    const int outputs = std::max(1, static_cast<int>(std::llround((stage.end - stage.start) / stage.dt)));
    for (int k = 1; k <= outputs; ++k) {
      const double tOut = k == outputs ? stage.end : stage.start + k * stage.dt;
      // Step 3: time steps up to the output time.  The length carries over
      // from the last step (a step that had to be halved is not tried at
      // full length again at once).
      double h = std::min(hNext, tOut - t);
      while (t < tOut - 1e-12 * std::max(1.0, std::abs(tOut))) {
        h = std::min(h, tOut - t);
        if (!stepper.Try(h, bc, r.iterations)) {
          ++r.failedSteps;
          h *= 0.5;
          if (h < p.minStep) {
            r.message = "the seepage step at " + Seconds(t) + " did not converge (step below " +
                        Seconds(p.minStep) + "); results up to " +
                        Seconds(r.steps.empty() ? p.stages.front().start : r.steps.back().time) + " are kept";
            return r;
          }
          continue;
        }
        stepper.Rates(bc, inRate, outRate);
        netIn += (inRate - outRate) * h;
        ++r.substeps;
        t += h;
        hNext = std::min(2.0 * h, stage.dt);  // try a longer step next
        h = hNext;
      }
      // Step 4: the output step.
      t = tOut;
      TransientStep st;
      st.time = tOut;
      st.head = stepper.Head();
      st.inflow = inRate;
      st.outflow = outRate;
      st.netInflow = netIn;
      st.storage = stepper.Storage();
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
