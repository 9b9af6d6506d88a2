#pragma once
// The iteration of Bishop and Janbu over prepared per-slice terms, shared by
// the slice records (methods.cpp) and the search's circle columns, so that
// both reach the same factor by the same steps.

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "lib/engine/core/methods.h"

namespace qv::engine {

// The Fellenius family's factor from its sums.
inline FsResult LinearFs(double sumS, double sumT) {
  FsResult r;
  if (sumT > 0) {
    r.fs = sumS / sumT;
  } else {
    r.converged = false;
    r.noDrive = true;
  }
  return r;
}

// One slice's terms of Bishop (janbu false) or Janbu: a = c·b + (W + Q −
// u·b)·tan φ, sin α·tan φ, the driving term t (seismicTerm: the seismic
// state's part, 0 in the normal state) and the start's term, a over the
// divisor at F → ∞ (Bishop: cos α·1, Janbu: cos α·cos α).
struct IterativeTerms {
  double a, sinTan, t, start;
};

template <bool janbu>
inline IterativeTerms SliceIterativeTerms(double wq, double sinA, double cosA, double tanPhi, double c,
                                          double b, double u, double seismicTerm) {
  const double a = c * b + (wq - u * b) * tanPhi;
  const double t = janbu ? wq * sinA / cosA + seismicTerm : wq * sinA + seismicTerm;
  return {a, sinA * tanPhi, t, a / (cosA * (janbu ? cosA : 1.0))};
}

// ΣT of the state and the start of the iteration, from the sums of the
// slices' driving terms and start terms (Janbu adds the end forces to ΣT).
struct Prepared {
  double sumT = 0;
  double start = 1.0;
};

inline Prepared FinishPrepared(double sumT, double sumS0, const MethodParams& p, bool seismic) {
  if (p.method == Method::kJanbu) sumT += p.endForce + (seismic ? p.endForceSeismic : 0.0);
  Prepared pr;
  pr.sumT = sumT;
  // A start from m_α = cos α (F large); the fixed point moves down from it.
  pr.start = sumT > 0 ? std::clamp(sumS0 / sumT, 0.05, 100.0) : 1.0;
  return pr;
}

// ΣS at factor F over the terms (a, sin α·tan φ, cos α, divisor factor) of
// n slices.  unit: every divisor factor is 1 (Bishop), and a / (m·1) is a / m.
template <bool unit = false>
double ResistScratch(const double* sc, std::size_t n, double F, bool* limited) {
  const double inv = 1.0 / F;
  double sum = 0;
  bool lim = false;
  for (std::size_t i = 0; i < n; ++i, sc += 4) {
    double m = sc[2] + sc[1] * inv;
    if (m < kMinMAlpha) {
      m = kMinMAlpha;
      lim = true;
    }
    sum += unit ? sc[0] / m : sc[0] / (m * sc[3]);
  }
  if (limited) *limited = lim;
  return sum;
}

// The factor F = ΣS(F)/ΣT from the start, with resist(F, &limited) = ΣS(F).
template <class Resist>
FsResult IterateFactor(double sumT, double start, Resist resist) {
  constexpr double kFsLo = 1e-4, kFsHi = 1e4;
  FsResult r;
  if (!(sumT > 0)) {
    r.converged = false;
    r.noDrive = true;
    return r;
  }
  // Secant steps on h(F) = ΣS(F)/ΣT − F, started by one fixed-point step;
  // a step that leaves F > 0 falls back to the fixed-point step.
  bool lim = false;
  auto g = [&](double f) { return resist(f, &lim) / sumT; };
  double fa = start, ga = g(fa), ha = ga - fa;
  double fb = ga, gb = g(fb), hb = gb - fb;
  r.iterations = 2;
  for (int k = 0; k < 100 && fb > 0 && std::isfinite(hb); ++k) {
    if (std::fabs(hb) <= 1e-11 * std::max(1.0, fb)) {
      r.fs = gb;
      r.mAlphaLimited = lim;
      return r;
    }
    const double den = hb - ha;
    double fn = den != 0 ? fb - hb * (fb - fa) / den : gb;
    if (!(fn > 0) || !std::isfinite(fn)) fn = gb;
    fa = fb;
    ha = hb;
    fb = fn;
    gb = g(fb);
    hb = gb - fb;
    ++r.iterations;
  }
  // The fixed point did not settle: bisect F·ΣT − ΣS(F) instead.
  auto h = [&](double f) { return f * sumT - resist(f, &lim); };
  double lo = kFsLo, hi = kFsHi;
  double hlo = h(lo), hhi = h(hi);
  if (hlo > 0 || hhi < 0) {
    r.converged = false;
    return r;
  }
  for (int k = 0; k < 200 && hi - lo > 1e-12 * hi; ++k) {
    const double mid = 0.5 * (lo + hi);
    (h(mid) < 0 ? lo : hi) = mid;
    ++r.iterations;
  }
  r.fs = 0.5 * (lo + hi);
  resist(r.fs, &lim);
  r.mAlphaLimited = lim;
  return r;
}

}  // namespace qv::engine
