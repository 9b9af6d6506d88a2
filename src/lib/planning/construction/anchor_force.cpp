// Anchor forces on a sliding mass (see anchor_force.h).

#include "lib/planning/construction/anchor_force.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv::anchor {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kFsLo = 1e-4, kFsHi = 1e4;

}  // namespace

AnchorSums RowSums(const std::vector<RowGeometry>& rows, int effectKind, double td) {
  AnchorSums s;
  const double kc = RestrainFactor(effectKind), ks = TightenFactor(effectKind);
  for (const auto& r : rows) {
    const double t = td / r.spacing, b = r.betaDeg * kDeg;
    s.restrain += kc * t * std::cos(b);
    s.tighten += ks * t * std::sin(b) * r.tanPhi;
  }
  return s;
}

double AnchorsPerMetre(const std::vector<RowGeometry>& rows) {
  double n = 0;
  for (const auto& r : rows) n += 1.0 / r.spacing;
  return n;
}

double AnchorFs(engine::SliceSet& set, const engine::MethodParams& p, engine::State st,
                const AnchorSums& sums, int form) {
  if (set.slices.empty()) return kNoValue;
  const bool den = form == kDenominator;
  const double extra = sums.tighten + (den ? 0.0 : sums.restrain);
  double sumS = 0, sumT = 0;
  engine::SumsAt(set, p, st, 1.0, &sumS, &sumT);
  const double drive = sumT - (den ? sums.restrain : 0.0);
  if (!(drive > 0)) return kNoValue;
  if (engine::IsFelleniusFamily(p.method)) return (sumS + extra) / drive;
  // F·drive − ΣS(F) − extra = 0: negative at small F, positive at large.
  auto h = [&](double f) {
    double s = 0;
    engine::SumsAt(set, p, st, f, &s, nullptr);
    return f * drive - s - extra;
  };
  double lo = kFsLo, hi = kFsHi;
  if (h(lo) > 0 || h(hi) < 0) return kNoValue;
  for (int k = 0; k < 200 && hi - lo > 1e-14 * hi; ++k) {
    const double mid = 0.5 * (lo + hi);
    (h(mid) < 0 ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi) * engine::F0Of(set, p);
}

double RequiredAnchorForce(engine::SliceSet& set, const engine::MethodParams& p, engine::State st,
                           const std::vector<RowGeometry>& rows, int effectKind, int form, double plannedFs) {
  if (!isvalids(plannedFs) || !(plannedFs > 0) || rows.empty() || set.slices.empty()) return kNoValue;
  // The sums of one unit of force per anchor.
  const AnchorSums unit = RowSums(rows, effectKind, 1.0);
  const double F = plannedFs / engine::F0Of(set, p);
  double sumS = 0, sumT = 0;
  engine::SumsAt(set, p, st, F, &sumS, &sumT);
  const double per = form == kDenominator ? F * unit.restrain + unit.tighten : unit.restrain + unit.tighten;
  if (!(std::fabs(per) > 1e-12)) return kNoValue;
  const double td = (F * sumT - sumS) / per;
  auto fsAt = [&](double t) { return AnchorFs(set, p, st, RowSums(rows, effectKind, t), form); };
  const double got = fsAt(td);
  if (isvalids(got) && std::fabs(got - plannedFs) <= 1e-9 * plannedFs) return td;
  // The closed form missed (slices held at the m_α floor): the factor rises
  // with the force, so bisect between no force and one that is enough.
  double lo = 0, hi = std::max(1.0, std::fabs(td));
  const double f0 = fsAt(lo);
  if (!isvalids(f0)) return kNoValue;
  if (f0 >= plannedFs) return td;  // no anchors are needed; keep the signed value
  int k = 0;
  for (double f = fsAt(hi); !(isvalids(f) && f >= plannedFs); f = fsAt(hi)) {
    if (++k > 60) return kNoValue;
    // Past the force that leaves no sliding force (denominator form) the
    // factor has no value: that force is more than enough.
    if (!isvalids(f)) break;
    lo = hi;
    hi *= 2;
  }
  for (int i = 0; i < 200 && hi - lo > 1e-13 * hi; ++i) {
    const double mid = 0.5 * (lo + hi);
    const double f = fsAt(mid);
    (!isvalids(f) || f >= plannedFs ? hi : lo) = mid;
  }
  return 0.5 * (lo + hi);
}

EquivalentRow Equivalent(const std::vector<RowGeometry>& rows, double td) {
  EquivalentRow e;
  if (rows.empty() || !isvalids(td) || !(td > 0)) return e;
  double p = 0, c = 0, s = 0, t = 0, tanSum = 0;
  for (const auto& r : rows) {
    const double f = td / r.spacing, b = r.betaDeg * kDeg;
    p += f, c += f * std::cos(b), s += f * std::sin(b), t += f * std::sin(b) * r.tanPhi,
        tanSum += f * r.tanPhi;
  }
  if (!(p > 0)) return e;
  const double beta = std::acos(std::clamp(c / p, -1.0, 1.0)) * (s < 0 ? -1.0 : 1.0);
  const double sinB = std::sin(beta);
  e.force = p;
  e.betaDeg = beta / kDeg;
  // Rows along the surface (sin β = 0) add no tightening: the mean tan φ.
  e.tanPhi = std::fabs(sinB) > 1e-12 ? t / (p * sinB) : tanSum / p;
  return e;
}

void StageValues(engine::SliceSet& set, const engine::MethodParams& p, double fs, double plannedFs,
                 const std::vector<RowGeometry>& rows, double meanTheta, double td, double n[4]) {
  const double at = isvalids(fs) ? fs : plannedFs;
  n[0] = n[1] = kNoValue;
  if (isvalids(at) && at > 0 && !set.slices.empty())
    engine::SumsAt(set, p, engine::State::kNormal, at / engine::F0Of(set, p), &n[0], &n[1]);
  const EquivalentRow e = Equivalent(rows, td);
  n[2] = isvalids(e.betaDeg) && isvalids(meanTheta) ? e.betaDeg - meanTheta : kNoValue;
  n[3] = e.force;
}

}  // namespace qv::anchor
