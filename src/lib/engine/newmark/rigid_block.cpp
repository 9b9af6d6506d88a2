// Exact integration of one-directional rigid-block sliding over a record
// that is linear between samples (see rigid_block.h).

#include "lib/engine/newmark/rigid_block.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qv::engine::newmark {
namespace {

// The first instant in (0, h] at which the velocity c2·u² + c1·u + c0
// (c0 ≥ 0, the velocity at u = 0) comes back to zero, or nothing when it
// stays positive over the interval.  From rest (c0 = 0) the velocity must
// be growing, otherwise the mass stops at once (0).
std::optional<double> FirstStop(double c2, double c1, double c0, double h) {
  auto inside = [&](double u) { return u > 0.0 && u <= h; };
  if (c0 <= 0.0) {
    const bool growing = c1 > 0.0 || (c1 == 0.0 && c2 > 0.0);
    if (!growing) return 0.0;
    if (c2 >= 0.0) return std::nullopt;
    const double u = -c1 / c2;
    return inside(u) ? std::optional<double>(u) : std::nullopt;
  }
  if (c2 == 0.0) {
    if (c1 >= 0.0) return std::nullopt;
    const double u = -c0 / c1;
    return inside(u) ? std::optional<double>(u) : std::nullopt;
  }
  const double disc = c1 * c1 - 4.0 * c2 * c0;
  if (disc < 0.0) return std::nullopt;
  // Roots without cancellation: q = −(c1 + sign(c1)·√disc)/2, roots q/c2 and
  // c0/q (q ≠ 0 because c0 > 0).
  const double sq = std::sqrt(disc);
  const double q = -0.5 * (c1 + (c1 >= 0.0 ? sq : -sq));
  double r1 = q / c2;
  double r2 = c0 / q;
  if (r1 > r2) std::swap(r1, r2);
  if (r1 > 0.0) return inside(r1) ? std::optional<double>(r1) : std::nullopt;
  return inside(r2) ? std::optional<double>(r2) : std::nullopt;
}

// The motion over an interval of length u from (θ0, θ̇0) with θ̈ = g·(d + s·u).
struct Motion {
  double gain, d, s;
  double Vel(double v0, double u) const { return v0 + gain * (d * u + 0.5 * s * u * u); }
  double Rot(double r0, double v0, double u) const {
    return r0 + v0 * u + gain * (0.5 * d * u * u + s * u * u * u / 6.0);
  }
};

// One step of the record (kh = k0 + slope·u, u in [0, h]) from (θ, θ̇):
// the mass starts (`begin`, which may change `state`) when kh passes ky and
// stops when θ̇ returns to zero.  `piece` (when set) receives every piece
// of the step: its start u, length, the motion and the rotation and
// velocity at its start; pieces at rest have no motion.
using PieceSink = std::function<void(double u, double len, const Motion* m, double rot, double vel)>;

void AdvanceStep(BlockState& state, bool& sliding, double& rot, double& vel, double k0, double slope,
                 double h, const std::function<void()>& begin, const PieceSink& piece) {
  double u = 0.0;  // time into the step
  // With kh linear in the step there is at most one start and one stop
  // after the step's beginning, so the passes are bounded.
  for (int pass = 0; pass < 6 && u < h; ++pass) {
    const double kA = k0 + slope * u;
    const double rest = h - u;
    if (!sliding) {
      if (!std::isfinite(state.ky) || state.Gain() <= 0.0) break;
      if (kA > state.ky) {
        begin();
        continue;
      }
      if (slope <= 0.0) break;
      const double uStart = (state.ky - kA) / slope;
      if (!(uStart < rest)) break;
      if (piece) piece(u, uStart, nullptr, rot, vel);
      u += uStart;
      begin();
      continue;
    }
    const Motion m{state.Gain(), kA - state.ky, slope};
    if (auto stop = FirstStop(0.5 * m.gain * m.s, m.gain * m.d, vel, rest)) {
      if (piece) piece(u, *stop, &m, rot, vel);
      rot = m.Rot(rot, vel, *stop);
      vel = 0.0;
      sliding = false;
      // Stopped at once with kh not rising: nothing more in this step.
      if (*stop == 0.0 && slope <= 0.0) break;
      u += *stop;
      continue;
    }
    if (piece) piece(u, rest, &m, rot, vel);
    rot = m.Rot(rot, vel, rest);
    vel = std::max(0.0, m.Vel(vel, rest));
    u = h;
  }
  if (piece && u < h) piece(u, h - u, nullptr, rot, vel);
}

}  // namespace

DatNewmarkArray Integrate(const Accelerogram& record, const BlockState& peak, const BlockState* residual,
                          const Options& options, const Regeometry& regeometry) {
  DatNewmarkArray out;
  const std::size_t n = std::min(record.t.size(), record.a.size());
  if (n < 2 || !(options.galUnit > 0.0)) return out;
  out.reserve(n);

  bool started = false;  // sliding has begun at least once
  bool sliding = false;
  double rot = 0.0, vel = 0.0;
  BlockState state = peak;
  auto useResidual = [&] { return started && options.residualAfterStart && residual != nullptr; };
  auto kh = [&](std::size_t i) { return record.a[i] / options.galUnit; };
  auto push = [&](std::size_t i) {
    const double k = kh(i);
    const double acc = sliding ? state.Gain() * (k - state.ky) : 0.0;
    out.push_back({record.t[i], k, acc, vel, rot, state.ky, state.mdk, state.mrk, state.j});
  };
  auto begin = [&] {
    sliding = true;
    if (!started) {
      started = true;
      if (useResidual()) state = *residual;
    }
  };

  // At rest at the first sample, the mass starts at once if kh exceeds ky.
  if (std::isfinite(state.ky) && kh(0) > state.ky && state.Gain() > 0.0) begin();
  push(0);

  for (std::size_t i = 0; i + 1 < n; ++i) {
    const double h = record.t[i + 1] - record.t[i];
    const double k0 = kh(i);
    const double slope = h > 0.0 ? (kh(i + 1) - k0) / h : 0.0;
    const double rotBefore = rot;
    AdvanceStep(state, sliding, rot, vel, k0, slope, h, begin, {});
    if (regeometry && rot > rotBefore) state = regeometry(rot, useResidual());
    push(i + 1);
  }
  return out;
}

std::vector<HistoryPoint> DenseHistory(const Accelerogram& record, const DatNewmarkArray& series,
                                       const Options& options, int perPiece) {
  std::vector<HistoryPoint> out;
  const std::size_t n = std::min({record.t.size(), record.a.size(), series.size()});
  if (n < 2 || !(options.galUnit > 0.0)) return out;
  perPiece = std::max(1, perPiece);
  auto kh = [&](std::size_t i) { return record.a[i] / options.galUnit; };
  auto stateOf = [](const DatNewmark& d) { return BlockState{d.ky, d.mdk, d.mrk, d.j}; };
  bool started = false;
  out.push_back({record.t[0], kh(0), series[0].rot});
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const double h = record.t[i + 1] - record.t[i];
    const double k0 = kh(i), slope = h > 0.0 ? (kh(i + 1) - k0) / h : 0.0;
    // Each step runs on the coefficients its first sample holds; the first
    // start with the residual strength takes the next sample's.
    BlockState state = stateOf(series[i]);
    bool sliding = series[i].vel > 0.0;
    started = started || sliding || series[i].rot > 0.0;
    double rot = series[i].rot, vel = series[i].vel;
    const auto begin = [&] {
      sliding = true;
      if (!started && options.residualAfterStart) state = stateOf(series[i + 1]);
      started = true;
    };
    AdvanceStep(state, sliding, rot, vel, k0, slope, h, begin,
                [&](double u, double len, const Motion* m, double r0, double v0) {
                  const int parts = m ? perPiece : 1;
                  for (int k = 1; k <= parts; ++k) {
                    const double du = len * k / parts;
                    out.push_back({record.t[i] + u + du, k0 + slope * (u + du), m ? m->Rot(r0, v0, du) : r0});
                  }
                });
    // The step ends on the series' own sample (the motion after a change of
    // geometry is the series' to say), in place of the replay's end.
    const HistoryPoint sample{record.t[i + 1], kh(i + 1), series[i + 1].rot};
    if (out.back().time >= sample.time) out.back() = sample;
    else out.push_back(sample);
  }
  return out;
}

}  // namespace qv::engine::newmark
