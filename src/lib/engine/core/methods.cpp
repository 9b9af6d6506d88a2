#include "lib/engine/core/methods.h"

#include "lib/engine/core/fs_iteration.h"

#include <algorithm>
#include <cmath>

namespace qv::engine {

CrackZone CrackZoneOf(const SliceSet& set, double z) {
  CrackZone zone;
  const std::size_t n = set.slices.size();
  if (!(z > 0) || n == 0) return zone;
  const bool headRight = set.slidesLeft;  // the head is uphill
  const double bottom = (headRight ? set.yR : set.yL) - z;
  std::size_t k = 0;
  while (k < n) {
    const Slice& s = set.slices[headRight ? n - 1 - k : k];
    if (0.5 * (s.yb0 + s.yb1) < bottom) break;
    ++k;
  }
  if (headRight) zone = {n - k, n};
  else zone = {0, k};
  return zone;
}

namespace {

double FactorOf(const MethodParams& p, const Slice& s) {
  if (p.sectionFactor.empty() || s.piece < 0 || s.piece >= static_cast<int>(p.sectionFactor.size()))
    return 1.0;
  return p.sectionFactor[s.piece];
}

// Sliding component of the seismic inertia force kh·W at the centroid:
// on a circle its moment about the centre over the radius, elsewhere its
// component along the base.
double SeismicDrive(const SliceSet& set, const Slice& s, double kh) {
  if (set.isCircle) return kh * s.wk * (set.circle.c.y - s.gy) / set.circle.r;
  return kh * s.wk * s.cosA;
}

// Bishop and Janbu share the slice terms a = c·b + (W − u·b)·tan φ and
// m_α = cos α + sin α·tan φ / F; Janbu divides by cos α·m_α and drives with
// the horizontal forces.  scratch holds (a, sin α·tan φ, cos α, divisor
// factor) per slice; returns ΣT of the state and the Fellenius-like start.

Prepared PrepareIterative(SliceSet& set, const MethodParams& p, State st) {
  const bool janbu = p.method == Method::kJanbu;
  const bool seis = st == State::kSeismic;
  const std::size_t n = set.slices.size();
  auto& sc = set.scratch;
  if (sc.size() < 4 * n) sc.resize(4 * n);
  double sumT = 0, sumS0 = 0;
  const CrackZone zone = janbu ? CrackZoneOf(set, p.crackZoneDepth) : CrackZone{};
  for (std::size_t i = 0; i < n; ++i) {
    const Slice& s = set.slices[i];
    const double c = zone.Has(i) ? 0.0 : s.c;
    const IterativeTerms it = janbu
                                  ? SliceIterativeTerms<true>(s.w + s.q, s.sinA, s.cosA, s.tanPhi, c, s.b,
                                                              s.u, seis ? p.kh * s.wk : 0.0)
                                  : SliceIterativeTerms<false>(s.w + s.q, s.sinA, s.cosA, s.tanPhi, c, s.b,
                                                               s.u, seis ? SeismicDrive(set, s, p.kh) : 0.0);
    sc[4 * i] = it.a;
    sc[4 * i + 1] = it.sinTan;
    sc[4 * i + 2] = s.cosA;
    sc[4 * i + 3] = janbu ? s.cosA : 1.0;
    sumT += it.t;
    sumS0 += it.start;  // m_α at F → ∞: cos α
  }
  return FinishPrepared(sumT, sumS0, p, seis);
}

double ResistAt(const SliceSet& set, double F, bool* limited) {
  return ResistScratch(set.scratch.data(), set.slices.size(), F, limited);
}

FsResult IterateFs(const SliceSet& set, const Prepared& pr) {
  return IterateFactor(pr.sumT, pr.start, [&](double f, bool* lim) { return ResistAt(set, f, lim); });
}

// Writes the slice terms of Bishop or Janbu at factor F.
void FillIterative(SliceSet& set, const MethodParams& p, State st, double F) {
  const bool janbu = p.method == Method::kJanbu;
  const bool seis = st == State::kSeismic;
  const double* sc = set.scratch.data();
  for (auto& s : set.slices) {
    const double wq = s.w + s.q;
    double m = sc[2] + sc[1] / F;
    if (m < kMinMAlpha) m = kMinMAlpha;
    const double S = sc[0] / (m * sc[3]);
    // Vertical equilibrium with the mobilised shear gives the base normal.
    const double shear = sc[0] / m / F;
    const double N = (wq - shear * s.sinA) / s.cosA;
    s.uForce = s.u * s.l;
    if (seis) {
      s.se = S;
      s.fE = m;
      s.te = janbu ? p.kh * s.wk : SeismicDrive(set, s, p.kh);
      s.ne = s.n - N;  // so that N − Ne is the seismic state's normal force
    } else {
      s.s = S;
      s.fN = m;
      s.t = janbu ? wq * s.sinA / s.cosA : wq * s.sinA;
      s.n = N;
    }
    sc += 4;
  }
}

FsResult FelleniusFs(SliceSet& set, const MethodParams& p, State st) {
  const bool modified = p.method == Method::kModifiedFellenius;
  const bool seis = st == State::kSeismic;
  double sumS = 0, sumT = 0;
  for (auto& s : set.slices) {
    const double f = FactorOf(p, s);
    const double wq = s.w + s.q;
    s.n = wq * s.cosA;
    s.uForce = modified ? s.u * s.b * s.cosA : s.u * s.l;
    s.t = f * wq * s.sinA;
    s.fN = s.fE = 1.0;
    // Unless the case clips it, the effective normal force enters as it
    // is: where the pore pressure exceeds the normal stress the friction
    // term turns negative, which lowers the factor (the conservative side).
    double eff = EffectiveNormal(s.n - s.uForce, p.clipNU);
    s.s = f * (s.c * s.l + eff * s.tanPhi);
    if (seis) {
      s.ne = p.kh * s.wk * s.sinA;
      s.te = f * SeismicDrive(set, s, p.kh);
      eff = EffectiveNormal(s.n - s.ne - s.uForce, p.clipNU);
      s.se = f * (s.c * s.l + eff * s.tanPhi);
      sumS += s.se;
      sumT += s.t + s.te;
    } else {
      sumS += s.s;
      sumT += s.t;
    }
  }
  return LinearFs(sumS, sumT);
}

}  // namespace

namespace {

// f0 with the back-analysed slices taking the trial strength (c, tan φ).
double JanbuF0With(const SliceSet& set, double zoneDepth, bool trial, double c, double t) {
  bool allPhi0 = true, allC0 = true;
  const CrackZone zone = CrackZoneOf(set, zoneDepth);
  for (std::size_t i = 0; i < set.slices.size(); ++i) {
    const Slice& s = set.slices[i];
    double sc = zone.Has(i) ? 0.0 : s.c, st = s.tanPhi;
    if (trial && s.IsBackAnalysed()) {
      sc = s.strengthType == kStrengthBackC0 || zone.Has(i) ? 0.0 : c;
      st = t;
    }
    if (st != 0.0) allPhi0 = false;
    if (sc != 0.0) allC0 = false;
  }
  const double b1 = allPhi0 ? 0.69 : (allC0 ? 0.31 : 0.50);
  if (!(set.chordLength > 0)) return 1.0;
  const double r = set.chordDepth / set.chordLength;
  return 1.0 + b1 * (r - 1.4 * r * r);
}

}  // namespace

namespace {

// Bishop or Janbu; fill: leave the slices' force terms at the factor.
FsResult IterativeFs(SliceSet& set, const MethodParams& p, State st, bool fill) {
  const Prepared pr = PrepareIterative(set, p, st);
  FsResult r = IterateFs(set, pr);
  if (fill && isvalids(r.fs)) FillIterative(set, p, st, r.fs);
  if (p.method == Method::kJanbu) {
    r.f0 = JanbuF0(set, p.crackZoneDepth);
    if (isvalids(r.fs)) r.fs *= r.f0;
  }
  return r;
}

}  // namespace

double JanbuF0(const SliceSet& set, double crackZoneDepth) {
  return JanbuF0With(set, crackZoneDepth, false, 0, 0);
}

double F0Of(const SliceSet& set, const MethodParams& p) {
  return p.method == Method::kJanbu ? JanbuF0(set, p.crackZoneDepth) : 1.0;
}

FsResult ComputeFs(SliceSet& set, const MethodParams& p, State st) {
  if (set.slices.empty()) {
    FsResult r;
    r.converged = false;
    return r;
  }
  if (IsFelleniusFamily(p.method)) return FelleniusFs(set, p, st);
  return IterativeFs(set, p, st, true);
}

FsResult ComputeFsOnly(SliceSet& set, const MethodParams& p, State st) {
  if (set.slices.empty()) {
    FsResult r;
    r.converged = false;
    return r;
  }
  if (IsFelleniusFamily(p.method)) {
    // FelleniusFs's sums, term for term, without storing the terms.
    const bool modified = p.method == Method::kModifiedFellenius;
    const bool seis = st == State::kSeismic;
    double sumS = 0, sumT = 0;
    for (const auto& s : set.slices) {
      const double f = FactorOf(p, s);
      const double wq = s.w + s.q;
      const double n = wq * s.cosA;
      const double uForce = modified ? s.u * s.b * s.cosA : s.u * s.l;
      const double t = f * wq * s.sinA;
      if (seis) {
        const double ne = p.kh * s.wk * s.sinA;
        const double te = f * SeismicDrive(set, s, p.kh);
        sumS += f * (s.c * s.l + EffectiveNormal(n - ne - uForce, p.clipNU) * s.tanPhi);
        sumT += t + te;
      } else {
        sumS += f * (s.c * s.l + EffectiveNormal(n - uForce, p.clipNU) * s.tanPhi);
        sumT += t;
      }
    }
    return LinearFs(sumS, sumT);
  }
  return IterativeFs(set, p, st, false);
}

void SumsAt(SliceSet& set, const MethodParams& p, State st, double F, double* sumS, double* sumT) {
  double sS = 0, sT = 0;
  if (IsFelleniusFamily(p.method)) {
    // The sums do not depend on F; recompute them without touching the
    // state the slices hold for the other state.
    const bool modified = p.method == Method::kModifiedFellenius;
    for (const auto& s : set.slices) {
      const double f = FactorOf(p, s), wq = s.w + s.q;
      const double n = wq * s.cosA, u = modified ? s.u * s.b * s.cosA : s.u * s.l;
      const double ne = st == State::kSeismic ? p.kh * s.wk * s.sinA : 0.0;
      const double eff = EffectiveNormal(n - ne - u, p.clipNU);
      sS += f * (s.c * s.l + eff * s.tanPhi);
      sT += f * (wq * s.sinA + (st == State::kSeismic ? SeismicDrive(set, s, p.kh) : 0.0));
    }
  } else if (!set.slices.empty()) {
    const Prepared pr = PrepareIterative(set, p, st);
    sT = pr.sumT;
    sS = ResistAt(set, F, nullptr);
  }
  if (sumS) *sumS = sS;
  if (sumT) *sumT = sT;
}

double RequiredForce(SliceSet& set, const MethodParams& p, State st, double pFs, bool denominator) {
  if (!isvalids(pFs) || !(pFs > 0) || set.slices.empty()) return kNoValue;
  const double F = pFs / F0Of(set, p);
  double sumS, sumT;
  SumsAt(set, p, st, F, &sumS, &sumT);
  return denominator ? sumT - sumS / F : F * sumT - sumS;
}

SliceSums Sum(const SliceSet& set) {
  SliceSums t;
  for (const auto& s : set.slices) {
    t.l += s.l;
    t.a += s.area;
    t.w += s.w;
    t.n += s.n;
    t.u += s.uForce;
    t.t += s.t;
    t.s += s.s;
    t.se += s.se;
    t.tte += s.t + s.te;
    t.nne += s.n - s.ne;
  }
  return t;
}

// ---- Back-analysis ---------------------------------------------------------
namespace {

// The back-analysed slices' resistance at the fixed factor F for given c
// and tan φ (Bishop and Janbu), with the known slices' resistance aside.
struct IterBack {
  double F = 1, sumT = 0, known = 0;
  CrackZone zone;  // back-analysed slices there take no cohesion
};

// cTrial and tTrial only decide Janbu's b1 (whether c or φ is zero).
IterBack PrepareIterBack(SliceSet& set, const MethodParams& p, double fa, double cTrial, double tTrial) {
  IterBack ib;
  const Prepared pr = PrepareIterative(set, p, State::kNormal);
  ib.F = p.method == Method::kJanbu ? fa / JanbuF0With(set, p.crackZoneDepth, true, cTrial, tTrial) : fa;
  if (p.method == Method::kJanbu) ib.zone = CrackZoneOf(set, p.crackZoneDepth);
  ib.sumT = pr.sumT;
  const double* sc = set.scratch.data();
  for (const auto& s : set.slices) {
    if (!s.IsBackAnalysed()) {
      double m = sc[2] + sc[1] / ib.F;
      if (m < kMinMAlpha) m = kMinMAlpha;
      ib.known += sc[0] / (m * sc[3]);
    }
    sc += 4;
  }
  return ib;
}

double BackResist(const SliceSet& set, const IterBack& ib, double c, double t) {
  double sum = 0;
  const double* sc = set.scratch.data();
  for (std::size_t i = 0; i < set.slices.size(); ++i) {
    const Slice& s = set.slices[i];
    if (s.IsBackAnalysed()) {
      const double cc = s.strengthType == kStrengthBackC0 || ib.zone.Has(i) ? 0.0 : c;
      double m = s.cosA + s.sinA * t / ib.F;
      if (m < kMinMAlpha) m = kMinMAlpha;
      sum += (cc * s.b + (s.w + s.q - s.u * s.b) * t) / (m * sc[3]);
    }
    sc += 4;
  }
  return sum;
}

struct LinBack {
  double sumL = 0, sumN = 0, known = 0, sumT = 0;
};

LinBack PrepareLinear(SliceSet& set, const MethodParams& p) {
  FelleniusFs(set, p, State::kNormal);
  LinBack lb;
  for (const auto& s : set.slices) {
    lb.sumT += s.t;
    const double f = FactorOf(p, s);
    if (s.IsBackAnalysed()) {
      const double eff = EffectiveNormal(s.n - s.uForce, p.clipNU);
      lb.sumN += f * eff;
      if (s.strengthType == kStrengthBack) lb.sumL += f * s.l;
    } else {
      lb.known += s.s;
    }
  }
  return lb;
}

}  // namespace

double TanPhiFromC(SliceSet& set, const MethodParams& p, double fa, double c) {
  if (!isvalids(fa) || !(fa > 0) || !isvalids(c) || set.slices.empty()) return kNoValue;
  if (IsFelleniusFamily(p.method)) {
    const LinBack lb = PrepareLinear(set, p);
    if (!(lb.sumN > 0)) return kNoValue;
    return (fa * lb.sumT - lb.known - c * lb.sumL) / lb.sumN;
  }
  const IterBack ib = PrepareIterBack(set, p, fa, c, 1.0);
  const double need = ib.F * ib.sumT - ib.known;
  auto h = [&](double t) { return BackResist(set, ib, c, t) - need; };
  // The resistance grows with tan φ; bracket the root, then bisect.
  double lo = 0, hi = 1;
  if (h(lo) > 0) {
    hi = 0;
    lo = -1;
    if (h(lo) > 0) return kNoValue;
  } else {
    while (h(hi) < 0) {
      lo = hi;
      hi *= 2;
      if (hi > 1e3) return kNoValue;
    }
  }
  for (int k = 0; k < 200 && hi - lo > 1e-13; ++k) {
    const double mid = 0.5 * (lo + hi);
    (h(mid) < 0 ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

double CFromTanPhi(SliceSet& set, const MethodParams& p, double fa, double t) {
  if (!isvalids(fa) || !(fa > 0) || !isvalids(t) || set.slices.empty()) return kNoValue;
  if (IsFelleniusFamily(p.method)) {
    const LinBack lb = PrepareLinear(set, p);
    if (!(lb.sumL > 0)) return kNoValue;
    return (fa * lb.sumT - lb.known - t * lb.sumN) / lb.sumL;
  }
  const IterBack ib = PrepareIterBack(set, p, fa, 1.0, t);
  // At a fixed factor the resistance is linear in c: c·A + B = need.
  const double B = BackResist(set, ib, 0.0, t);
  const double A = BackResist(set, ib, 1.0, t) - B;
  if (!(A > 0)) return kNoValue;
  return (ib.F * ib.sumT - ib.known - B) / A;
}

BackLine BackAnalyse(SliceSet& set, const MethodParams& p, double fa) {
  BackLine bl;
  if (!isvalids(fa) || !(fa > 0) || set.slices.empty()) return bl;
  if (IsFelleniusFamily(p.method)) {
    const LinBack lb = PrepareLinear(set, p);
    bl.sumL = lb.sumL;
    bl.sumN = lb.sumN;
    bl.knownS = lb.known;
    bl.required = fa * lb.sumT - lb.known;
  } else {
    const IterBack ib = PrepareIterBack(set, p, fa, 1.0, 1.0);
    bl.knownS = ib.known;
    bl.required = ib.F * ib.sumT - ib.known;
  }
  bl.cAtZero = CFromTanPhi(set, p, fa, 0.0);
  bl.tAtZero = TanPhiFromC(set, p, fa, 0.0);
  bl.ok = isvalids(bl.cAtZero) || isvalids(bl.tAtZero);
  return bl;
}

}  // namespace qv::engine
