// The factor-only methods over circle columns: the sums of methods.cpp,
// term for term, so that each factor is the same number as there.

#include <algorithm>
#include <cassert>
#include <cmath>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "lib/engine/core/circle_columns.h"
#include "lib/engine/core/fs_iteration.h"

namespace qv::engine {
namespace {

// The slices of a circle are all of section 0.
double SectionFactor(const MethodParams& p) { return p.sectionFactor.empty() ? 1.0 : p.sectionFactor[0]; }

// The force kh·W acts at the height Gy, so its moment arm about the centre is c.y − Gy, and
// dividing by r turns the moment into a force along the arc. With kh = 0.2, wk = 100, an arm of 8
// and r = 10 the drive is 16.
double SeismicDrive(const CircleColumns& k, std::size_t i, double kh) {
  return kh * k.wk[i] * (k.circle.c.y - k.Gy(i)) / k.circle.r;
}

// Walks from the head end towards the toe and stops at the first base midpoint below the crown
// less z, so a base further on that rises above that level again stays outside. A z that is zero,
// negative or NaN gives the empty zone.
CrackZone ZoneOf(const CircleColumns& k, double z) {
  CrackZone zone;
  const std::size_t n = k.size();
  if (!(z > 0) || n == 0) return zone;
  const bool headRight = k.slidesLeft;
  const double bottom = (headRight ? k.yR : k.yL) - z;
  std::size_t m = 0;
  while (m < n) {
    if (k.ybm[headRight ? n - 1 - m : m] < bottom) break;
    ++m;
  }
  // The walk counts slices from the head, but the zone is in column indices: with n = 10 and m = 3
  // a head on the right gives [7, 10), one on the left [0, 3).
  if (headRight) zone = {n - m, n};
  else zone = {0, m};
  return zone;
}

// Janbu's f0 from the chord and the deepest point of the arc below it.
double F0(const CircleColumns& k, double zoneDepth) {
  // One slice with friction, or one with cohesion outside the crack zone, clears its flag. Where
  // both stay set, the φ = 0 value 0.69 wins, because it is tested first.
  bool allPhi0 = true, allC0 = true;
  const CrackZone zone = ZoneOf(k, zoneDepth);
  for (std::size_t i = 0; i < k.size(); ++i) {
    if (k.tanPhi[i] != 0.0) allPhi0 = false;
    if ((zone.Has(i) ? 0.0 : k.c[i]) != 0.0) allC0 = false;
  }
  const double b1 = allPhi0 ? 0.69 : (allC0 ? 0.31 : 0.50);
  const Pt a{k.xL, k.yL}, b{k.xR, k.yR};
  const double L = std::hypot(b.x - a.x, b.y - a.y);
  if (!(L > 0)) return 1.0;
  // Twice the area of the triangle on the chord, that is L times the distance from it. The
  // division by L waits until the maximum is known.
  auto cross = [&](double x, double y) {
    return std::fabs((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x));
  };
  double d = 0;
  // Index i + 1 runs up to n, so px and py must hold n + 1 points.
  for (std::size_t i = 0; i < k.size(); ++i) d = std::max(d, cross(k.px[i + 1], k.py[i + 1]));
  // The unit normal of the chord, pointing down since xR > xL. The point at r along it from the
  // centre is where the arc lies furthest from the chord, which the slice boundaries alone can
  // miss.
  const double nx = (b.y - a.y) / L, ny = -(b.x - a.x) / L;
  const double px = k.circle.c.x + k.circle.r * nx, py = k.circle.c.y + k.circle.r * ny;
  if (px > k.xL && px < k.xR) d = std::max(d, cross(px, py));
  d /= L;
  // With d = 2 and L = 10, r is 0.2 and the bracket 0.2 − 0.056 = 0.144, so b1 = 0.50 gives f0 =
  // 1.072.
  const double r = d / L;
  return 1.0 + b1 * (r - 1.4 * r * r);
}

// scratch: two columns of n: a, sin α·tan φ; the cos α and the divisor
// factor (Janbu: cos α) are the cosA column itself.
Prepared Prepare(CircleColumns& k, const MethodParams& p, State st) {
  const bool janbu = p.method == Method::kJanbu;
  const bool seis = st == State::kSeismic;
  assert(!k.bishopOnly);
  const std::size_t n = k.size();
  auto& sc = k.scratch;
  // The buffer only grows, so the second column starts at n and not at half the size; ResistAt
  // finds it by the same n.
  if (sc.size() < 2 * n) sc.resize(2 * n);
  // The kept Bishop sums go with the terms in scratch, which are overwritten below. Left set, the
  // flag would pair those sums with another method's or state's terms.
  k.bishopReady = false;
  double *sa = sc.data(), *sst = sa + n;
  double sumT = 0, sumS0 = 0;
  const CrackZone zone = janbu ? ZoneOf(k, p.crackZoneDepth) : CrackZone{};
  const double *cwq = k.wq.data(), *csin = k.sinA.data(), *ccos = k.cosA.data(), *ctan = k.tanPhi.data();
  const double *cc = k.c.data(), *cb = k.b.data(), *cu = k.u.data(), *cwk = k.wk.data();
  // Compiled apart per method and state; Bishop's divisor factors are 1
  // and never read.
  auto terms = [&](auto janbuT, auto seisT) {
    constexpr bool jb = decltype(janbuT)::value, se = decltype(seisT)::value;
    std::size_t i = 0;
#if defined(__SSE2__)
    // In the normal state with every slice's cohesion: two slices at a time,
    // SliceIterativeTerms's operations on each, the sums in slice order.
    if (!se && zone.lo == zone.hi) {
      const __m128d zero = _mm_setzero_pd();
      for (; i + 2 <= n; i += 2) {
        const __m128d wq = _mm_loadu_pd(cwq + i), sinA = _mm_loadu_pd(csin + i),
                      cosA = _mm_loadu_pd(ccos + i);
        const __m128d tanPhi = _mm_loadu_pd(ctan + i), b = _mm_loadu_pd(cb + i);
        const __m128d cb0 = _mm_mul_pd(_mm_loadu_pd(cc + i), b);
        const __m128d a =
            _mm_add_pd(cb0, _mm_mul_pd(_mm_sub_pd(wq, _mm_mul_pd(_mm_loadu_pd(cu + i), b)), tanPhi));
        const __m128d drive = jb ? _mm_div_pd(_mm_mul_pd(wq, sinA), cosA) : _mm_mul_pd(wq, sinA);
        // Stands for the scalar form's + seismicTerm with 0.0, which turns a −0.0 into +0.0.
        const __m128d t = _mm_add_pd(drive, zero);
        const __m128d start = _mm_div_pd(a, jb ? _mm_mul_pd(cosA, cosA) : cosA);  // cos α·1 is cos α
        _mm_storeu_pd(sa + i, a);
        _mm_storeu_pd(sst + i, _mm_mul_pd(sinA, tanPhi));
        // Low half first, then high: adding the pair together before the sum would round
        // differently from the slice-by-slice loop.
        sumT += _mm_cvtsd_f64(t);
        sumT += _mm_cvtsd_f64(_mm_unpackhi_pd(t, t));
        sumS0 += _mm_cvtsd_f64(start);
        sumS0 += _mm_cvtsd_f64(_mm_unpackhi_pd(start, start));
      }
    }
#endif
    // Takes the odd last slice after the pairs, or all slices where the paired loop did not run.
    for (; i < n; ++i) {
      const double c = zone.Has(i) ? 0.0 : cc[i];
      // Janbu's sums are horizontal, so the inertia force enters whole; Bishop takes its moment
      // about the centre over the radius.
      const double seismicTerm = se ? (jb ? p.kh * cwk[i] : SeismicDrive(k, i, p.kh)) : 0.0;
      const IterativeTerms it =
          SliceIterativeTerms<jb>(cwq[i], csin[i], ccos[i], ctan[i], c, cb[i], cu[i], seismicTerm);
      sa[i] = it.a;
      sst[i] = it.sinTan;
      sumT += it.t;
      sumS0 += it.start;
    }
  };
  using Yes = std::true_type;
  using No = std::false_type;
  if (janbu) seis ? terms(Yes{}, Yes{}) : terms(Yes{}, No{});
  else seis ? terms(No{}, Yes{}) : terms(No{}, No{});
  // Tells ResistAt which divisor belongs to the terms just written, so it has to change together
  // with scratch.
  k.unitDivisor = !janbu;
  return FinishPrepared(sumT, sumS0, p, seis);
}

// ResistScratch over the columns of Prepare (a, st) and cos α (co, and
// the divisor factor dv): the divisions two at a time where the machine
// can, the sum slice by slice in order (the same number).
template <bool unit>
double ResistColumns(const double* a, const double* st, const double* co, const double* dv, std::size_t n,
                     double F, bool* limited) {
  const double inv = 1.0 / F;
  double sum = 0;
  bool lim = false;
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128d vinv = _mm_set1_pd(inv), vmin = _mm_set1_pd(kMinMAlpha);
  int below = 0;
  for (; i + 2 <= n; i += 2) {
    __m128d m = _mm_add_pd(_mm_loadu_pd(co + i), _mm_mul_pd(_mm_loadu_pd(st + i), vinv));
    // The comparison must come before the maximum, after which no value would be below the floor.
    below |= _mm_movemask_pd(_mm_cmplt_pd(m, vmin));
    m = _mm_max_pd(vmin, m);  // vmin > m ? vmin : m, a NaN kept
    if (!unit) m = _mm_mul_pd(m, _mm_loadu_pd(dv + i));
    const __m128d q = _mm_div_pd(_mm_loadu_pd(a + i), m);
    sum += _mm_cvtsd_f64(q);
    sum += _mm_cvtsd_f64(_mm_unpackhi_pd(q, q));
  }
  lim = below != 0;
#endif
  for (; i < n; ++i) {
    double m = co[i] + st[i] * inv;
    // With co = −0.2, st = 0.5 and F = 2, m is 0.05 and is held at 0.2, so a = 10 resists with 50
    // and not 200 in Bishop's form.
    if (m < kMinMAlpha) {
      m = kMinMAlpha;
      lim = true;
    }
    sum += unit ? a[i] / m : a[i] / (m * dv[i]);
  }
  if (limited) *limited = lim;
  return sum;
}

// Valid only while scratch holds the terms of these n slices and unitDivisor matches them. F may
// change freely between calls, as the terms do not depend on it.
double ResistAt(const CircleColumns& k, double F, bool* limited) {
  const std::size_t n = k.size();
  const double *a = k.scratch.data(), *st = a + n, *co = k.cosA.data();
  return k.unitDivisor ? ResistColumns<true>(a, st, co, co, n, F, limited)
                       : ResistColumns<false>(a, st, co, co, n, F, limited);
}

// The Fellenius family's ΣS and ΣT.
void LinearSums(const CircleColumns& k, const MethodParams& p, State st, double* sumS, double* sumT) {
  const bool modified = p.method == Method::kModifiedFellenius;
  const bool seis = st == State::kSeismic;
  // The one multiplier scales both sums, so it cancels in the factor but not in a required force.
  const double f = SectionFactor(p);
  double sS = 0, sT = 0;
  for (std::size_t i = 0; i < k.size(); ++i) {
    const double wq = k.wq[i], sinA = k.sinA[i], cosA = k.cosA[i];
    const double n = wq * cosA;
    const double uForce = modified ? k.u[i] * k.b[i] * cosA : k.u[i] * k.l[i];
    const double t = f * wq * sinA;
    if (seis) {
      const double ne = p.kh * k.wk[i] * sinA;
      const double te = f * SeismicDrive(k, i, p.kh);
      // The clip acts on the normal force after both deductions: n = 50, ne = 10 and uForce = 45
      // leave −5, which counts as 0 with clipNU and otherwise reduces the resistance.
      sS += f * (k.c[i] * k.l[i] + EffectiveNormal(n - ne - uForce, p.clipNU) * k.tanPhi[i]);
      sT += t + te;
    } else {
      sS += f * (k.c[i] * k.l[i] + EffectiveNormal(n - uForce, p.clipNU) * k.tanPhi[i]);
      sT += t;
    }
  }
  *sumS = sS;
  *sumT = sT;
}

}  // namespace

FsResult ColumnsFsOnly(CircleColumns& k, const MethodParams& p, State st) {
  assert(st != State::kSeismic || k.seismicTerms);
  // Columns marked bishopOnly cannot go through Prepare, so they serve just the normal Bishop
  // state with its sums ready.
  assert(!k.bishopOnly || (p.method == Method::kBishop && st == State::kNormal && k.bishopReady));
  FsResult r;
  if (k.size() == 0) {
    r.converged = false;
    return r;
  }
  if (IsFelleniusFamily(p.method)) {
    double sumS, sumT;
    LinearSums(k, p, st, &sumS, &sumT);
    return LinearFs(sumS, sumT);
  }
  Prepared pr;
  if (p.method == Method::kBishop && st == State::kNormal && k.bishopReady) {
    // Prepare is skipped here, so a setting left by an earlier Janbu run has to be replaced.
    k.unitDivisor = true;
    pr = FinishPrepared(k.bishopSumT, k.bishopStart, p, false);
  } else {
    pr = Prepare(k, p, st);
  }
  r = IterateFactor(pr.sumT, pr.start, [&](double f, bool* lim) { return ResistAt(k, f, lim); });
  if (p.method == Method::kJanbu) {
    // The iteration solves for the factor without f0, which is applied once afterwards. Without a
    // solution fs stays kNoValue, though f0 is still reported.
    r.f0 = F0(k, p.crackZoneDepth);
    if (isvalids(r.fs)) r.fs *= r.f0;
  }
  return r;
}

double ColumnsRequiredForce(CircleColumns& k, const MethodParams& p, State st, double pFs, bool denominator) {
  assert(st != State::kSeismic || k.seismicTerms);
  assert(!k.bishopOnly);
  if (!isvalids(pFs) || !(pFs > 0) || k.size() == 0) return kNoValue;
  // The planned factor includes f0, while Janbu's sums are taken at the factor without it.
  const double F = pFs / (p.method == Method::kJanbu ? F0(k, p.crackZoneDepth) : 1.0);
  double sumS = 0, sumT = 0;
  if (IsFelleniusFamily(p.method)) {
    // SumsAt's grouping of the terms, which RequiredForce takes.
    const bool modified = p.method == Method::kModifiedFellenius;
    const bool seis = st == State::kSeismic;
    const double f = SectionFactor(p);
    for (std::size_t i = 0; i < k.size(); ++i) {
      const double wq = k.wq[i], sinA = k.sinA[i], cosA = k.cosA[i];
      const double n = wq * cosA, u = modified ? k.u[i] * k.b[i] * cosA : k.u[i] * k.l[i];
      const double ne = seis ? p.kh * k.wk[i] * sinA : 0.0;
      const double eff = EffectiveNormal(n - ne - u, p.clipNU);
      sumS += f * (k.c[i] * k.l[i] + eff * k.tanPhi[i]);
      sumT += f * (wq * sinA + (seis ? SeismicDrive(k, i, p.kh) : 0.0));
    }
  } else {
    // Prepare has to run first, since ResistAt reads the scratch terms it writes.
    sumT = Prepare(k, p, st).sumT;
    sumS = ResistAt(k, F, nullptr);
  }
  // With sumS = 80, sumT = 100 and F = 1.2 the numerator form gives 120 − 80 = 40 and the
  // denominator form 100 − 66.7 = 33.3. A negative result means the resistance already exceeds the
  // demand.
  return denominator ? sumT - sumS / F : F * sumT - sumS;
}

}  // namespace qv::engine
