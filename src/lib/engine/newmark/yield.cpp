// Yield coefficient and rigid-block coefficients of a sliced mass (see yield.h).

#include "lib/engine/newmark/yield.h"

#include <cmath>

namespace qv::engine::newmark {
namespace {

bool FelleniusFamily(Method m) { return m == Method::kFellenius || m == Method::kModifiedFellenius; }

// The seismic factor at kh, or NaN when the method gives none (the factor
// alone: the bisection reads nothing else of the slices).
double SeismicFs(SliceSet& set, MethodParams p, double kh) {
  p.kh = kh;
  const FsResult r = ComputeFsOnly(set, p, State::kSeismic);
  return IsNoValue(r.fs) ? std::nan("") : r.fs;
}

// Sums of the Fellenius family that are linear in kh:
//   ΣSe(kh) = s0 − kh·sk,   Σ(T + Te)(kh) = t0 + kh·tk
struct LinearSums {
  double s0 = 0, sk = 0, t0 = 0, tk = 0;
};
LinearSums LinearOf(SliceSet& set, const MethodParams& p) {
  LinearSums L;
  // At kh = 1 the slices hold the kh-free terms and the seismic ones per unit kh.
  MethodParams unit = p;
  unit.kh = 1.0;
  // The block's motion needs sums linear in kh: N − U enters as it is.
  unit.clipNU = false;
  ComputeFs(set, unit, State::kSeismic);
  for (const auto& s : set.slices) {
    L.s0 += s.s;
    L.sk += s.s - s.se;
    L.t0 += s.t;
    L.tk += s.te;
  }
  return L;
}

}  // namespace

double KhReverse(SliceSet& set, MethodParams p, double fs) {
  if (!(fs > 0.0) || set.slices.empty()) return kNoValue;
  // The yield coefficient belongs to the block's motion, whose sums are
  // linear in kh (LinearOf): N − U enters as it is there too.
  p.clipNU = false;
  constexpr double kMaxKh = 100.0;
  if (FelleniusFamily(p.method)) {
    const LinearSums L = LinearOf(set, p);
    if (!(L.t0 > 0.0)) return kNoValue;
    double num = L.s0 - fs * L.t0;
    const double den = fs * L.tk + L.sk;
    // A factor equal to the target up to rounding needs no earthquake.
    if (num < 0.0 && num > -1e-12 * std::abs(L.s0)) num = 0.0;
    if (num < 0.0 || !(den > 0.0)) return kNoValue;
    const double kh = num / den;
    return kh <= kMaxKh ? kh : kNoValue;
  }
  double lo = 0.0;
  const double f0 = SeismicFs(set, p, lo);
  if (!(f0 >= fs)) return kNoValue;
  double hi = 0.25;
  double fh = SeismicFs(set, p, hi);
  while (fh >= fs && hi < kMaxKh) {
    lo = hi;
    hi *= 2.0;
    fh = SeismicFs(set, p, hi);
  }
  if (!(fh < fs) && !std::isnan(fh)) return kNoValue;
  // Bisection: Fs(lo) ≥ fs > Fs(hi) (a missing factor at hi counts as below).
  for (int i = 0; i < 200 && hi - lo > 1e-12; ++i) {
    const double mid = 0.5 * (lo + hi);
    const double fm = SeismicFs(set, p, mid);
    if (fm >= fs) lo = mid;
    else hi = mid;
  }
  return 0.5 * (lo + hi);
}

BlockState CircleBlockState(SliceSet& set, const MethodParams& p, double g) {
  BlockState b;
  b.ky = kNoValue;
  if (!set.isCircle || set.slices.empty() || !(g > 0.0)) return b;
  const double r = set.circle.r;
  const LinearSums L = LinearOf(set, p);
  // Moments about the centre: M_R(kh) = R(s0 − kh·sk), M_D(kh) = R(t0 + kh·tk).
  b.mdk = r * L.tk;
  b.mrk = r * L.sk;
  for (const auto& s : set.slices) {
    const double dx = s.gx - set.circle.c.x, dy = s.gy - set.circle.c.y;
    const double h = s.b > 0.0 ? s.area / s.b : 0.0;
    b.j += (s.wk / g) * (dx * dx + dy * dy + (s.b * s.b + h * h) / 12.0);
  }
  if (b.mdk + b.mrk > 0.0) b.ky = r * (L.s0 - L.t0) / (b.mdk + b.mrk);
  return b;
}

}  // namespace qv::engine::newmark
