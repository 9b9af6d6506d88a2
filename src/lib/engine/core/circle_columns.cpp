#include "lib/engine/core/circle_columns.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "lib/engine/core/slice_steps.h"

namespace qv::engine {

void CircleColumns::Reserve(std::size_t count) {
  if (count <= b.size()) return;
  const std::size_t cap = std::max(count, 2 * b.size());
  for (auto* v : {&b, &l, &sinA, &cosA, &wq, &wk, &wkUnit, &my, &u, &c, &tanPhi, &ybm}) v->resize(cap);
  px.resize(cap + 1);
  py.resize(cap + 1);
  material.resize(cap);
}

namespace {

using slicing::kMergeX;

// Makes room for `more` breaks after the first n; returns the buffer.
double* BreakRoom(std::vector<double>& br, std::size_t n, std::size_t more) {
  if (br.size() < n + more) br.resize(std::max(n + more, 2 * br.size()));
  return br.data();
}

// The crossings of the arc with y = ln(x − xa) strictly inside (lo, hi),
// appended at b[n]; returns the new count.
[[gnu::always_inline]] inline std::size_t CrossArc(const SurfacePiece& arc, LinearY ln, double xa, double lo,
                                                   double hi, double* b, std::size_t n) {
  if (hi - lo <= kMergeX) return n;
  return n + static_cast<std::size_t>(slicing::ArcLineCrossings(arc, ln, xa, lo, hi, b + n));
}

// y[i] = arc.YAt(x[i]), two at a time where the machine can (the same
// operations, so the same numbers).
void ArcHeights(const SurfacePiece& arc, const double* x, std::size_t n, double* y) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128d cx = _mm_set1_pd(arc.cx), cy = _mm_set1_pd(arc.cy), side = _mm_set1_pd(arc.side);
  const __m128d r2 = _mm_set1_pd(arc.r * arc.r), zero = _mm_setzero_pd();
  for (; i + 2 <= n; i += 2) {
    const __m128d dx = _mm_sub_pd(_mm_loadu_pd(x + i), cx);
    const __m128d d = _mm_sub_pd(r2, _mm_mul_pd(dx, dx));
    // max(d, 0) is d > 0 ? d : 0, a NaN included.
    _mm_storeu_pd(y + i, _mm_add_pd(cy, _mm_mul_pd(side, _mm_sqrt_pd(_mm_max_pd(d, zero)))));
  }
#endif
  for (; i < n; ++i) y[i] = arc.YAt(x[i]);
}

// Width, base length, base midpoint height and base angle of the n slices
// between the points (x, y).
void ChordTerms(const double* x, const double* y, std::size_t n, double dir, CircleColumns& out) {
  double *b = out.b.data(), *l = out.l.data(), *ybm = out.ybm.data();
  double *sinA = out.sinA.data(), *cosA = out.cosA.data();
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128d half = _mm_set1_pd(0.5), vdir = _mm_set1_pd(dir);
  for (; i + 2 <= n; i += 2) {
    const __m128d x0 = _mm_loadu_pd(x + i), x1 = _mm_loadu_pd(x + i + 1);
    const __m128d y0 = _mm_loadu_pd(y + i), y1 = _mm_loadu_pd(y + i + 1);
    const __m128d vb = _mm_sub_pd(x1, x0), dy = _mm_sub_pd(y1, y0);
    const __m128d vl = _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(vb, vb), _mm_mul_pd(dy, dy)));
    _mm_storeu_pd(b + i, vb);
    _mm_storeu_pd(l + i, vl);
    _mm_storeu_pd(ybm + i, _mm_mul_pd(half, _mm_add_pd(y0, y1)));
    _mm_storeu_pd(sinA + i, _mm_div_pd(_mm_mul_pd(vdir, dy), vl));
    _mm_storeu_pd(cosA + i, _mm_div_pd(vb, vl));
  }
#endif
  for (; i < n; ++i) {
    const double vb = x[i + 1] - x[i], dy = y[i + 1] - y[i];
    const double vl = std::sqrt(vb * vb + dy * dy);
    b[i] = vb;
    l[i] = vl;
    ybm[i] = 0.5 * (y[i] + y[i + 1]);
    sinA[i] = dir * dy / vl;
    cosA[i] = vb / vl;
  }
}

// The n slice ends g0 + step·(j + 1) of a gap, the last one g1, two at a
// time where the machine can (j + 1 counted as a double: exact, the same
// number as the integer's).
void GapPoints(double g0, double g1, double step, int n, double* px) {
  int j = 0;
#if defined(__SSE2__)
  const __m128d vg0 = _mm_set1_pd(g0), vstep = _mm_set1_pd(step), two = _mm_set1_pd(2.0);
  __m128d k = _mm_set_pd(2.0, 1.0);
  for (; j + 2 < n; j += 2) {
    _mm_storeu_pd(px + j, _mm_add_pd(vg0, _mm_mul_pd(vstep, k)));
    k = _mm_add_pd(k, two);
  }
#endif
  for (; j + 1 < n; ++j) px[j] = g0 + step * (j + 1);
  px[n - 1] = g1;
}

double TanDeg(double deg) { return std::tan(deg * (kPi / 180.0)); }

// The run of the arc below the ground: its ends, or the reason there is none.
SliceStatus FindRun(const Section& sec, const SurfacePiece& arc, double lo, double hi, std::vector<double>& br,
                    double* xL, double* xR) {
  const auto& ivs = sec.Intervals();
  double* b = BreakRoom(br, 0, 2);
  std::size_t n = 0;
  b[n++] = lo;
  b[n++] = hi;
  const int iv0 = sec.IntervalAt(lo);
  for (int k = iv0; k < static_cast<int>(ivs.size()) && ivs[k].xa < hi; ++k) {
    const Interval& iv = ivs[k];
    b = BreakRoom(br, n, 3);
    if (iv.xa > lo) b[n++] = iv.xa;
    n = CrossArc(arc, iv.terrain, iv.xa, std::max(iv.xa, lo), std::min(iv.xb, hi), b, n);
  }
  slicing::SortBreaks(b, n);
  const slicing::CoverRuns runs =
      slicing::FindCoverRuns(ivs, b, n, iv0, [&](double x) { return arc.YAt(x); });
  if (runs.count == 0) return SliceStatus::kNoMass;
  if (runs.count > 1) return SliceStatus::kSeveralRuns;
  const double runStart = runs.lastStart, runEnd = runs.end;
  if (runStart <= lo + kMergeX) return runStart <= arc.x0 + kMergeX ? SliceStatus::kOpenArc : SliceStatus::kOutsideSection;
  if (runEnd >= hi - kMergeX) return runEnd >= arc.x1 - kMergeX ? SliceStatus::kOpenArc : SliceStatus::kOutsideSection;
  *xL = runStart;
  *xR = runEnd;
  return SliceStatus::kOk;
}

}  // namespace

SliceStatus SliceCircleColumns(const Section& sec, const Circle& circle, int strengthType,
                               const SliceOptions& opt, bool seismicTerms, CircleColumns& out) {
  out.n = 0;
  out.depth = 0;
  out.seismicTerms = seismicTerms;
  out.circle = circle;
  const auto& ivs = sec.Intervals();
  if (ivs.empty()) return SliceStatus::kBadSurface;
  const double r = circle.r;
  if (!(r > 0) || !isvalids(circle.c.x) || !isvalids(circle.c.y)) return SliceStatus::kBadSurface;
  SurfacePiece arc;
  arc.isArc = true;
  arc.cx = circle.c.x;
  arc.cy = circle.c.y;
  arc.r = r;
  arc.side = -1;
  arc.x0 = arc.cx - r;
  arc.x1 = arc.cx + r;
  arc.strengthType = strengthType;
  const double lo = std::max(arc.x0, sec.XMin()), hi = std::min(arc.x1, sec.XMax());
  if (hi - lo <= kMergeX) return SliceStatus::kNoMass;
  auto& br = out.breaks;
  double xL = 0, xR = 0;
  if (const SliceStatus st = FindRun(sec, arc, lo, hi, br, &xL, &xR); st != SliceStatus::kOk) return st;
  out.xL = xL;
  out.xR = xR;
  out.yL = arc.YAt(xL);
  out.yR = arc.YAt(xR);
  const double base = sec.Base();
  const double low = (arc.cx > xL && arc.cx < xR) ? arc.cy - arc.r : std::min(out.yL, out.yR);
  if (low < base - 1e-9) return SliceStatus::kBelowBase;

  bool left;
  if (opt.direction != 0) {
    left = opt.direction < 0;
  } else {
    const double tl = sec.TerrainAt(xL), tr = sec.TerrainAt(xR);
    left = tr > tl + 1e-12 || (std::fabs(tr - tl) <= 1e-12 && out.yR >= out.yL);
  }
  out.slidesLeft = left;
  const double dir = left ? 1.0 : -1.0;

  double* bb = BreakRoom(br, 0, 2);
  std::size_t nb = 0;
  bb[nb++] = xL;
  bb[nb++] = xR;
  const auto& bands = sec.Bands();
  const int iv0 = sec.IntervalAt(xL);
  for (int k = iv0; k < static_cast<int>(ivs.size()) && ivs[k].xa < xR; ++k) {
    const Interval& iv = ivs[k];
    bb = BreakRoom(br, nb, 5 + 2 * static_cast<std::size_t>(iv.bandCount));
    if (iv.xa > xL) bb[nb++] = iv.xa;
    const double a = std::max(iv.xa, xL), b = std::min(iv.xb, xR);
    for (std::uint32_t j = 0; j < iv.bandCount; ++j) {
      const Band& bd = bands[iv.firstBand + j];
      if (j == 0) nb = CrossArc(arc, bd.top, iv.xa, a, b, bb, nb);
      nb = CrossArc(arc, bd.bottom, iv.xa, a, b, bb, nb);
    }
    if (iv.hasWater) nb = CrossArc(arc, iv.water, iv.xa, a, b, bb, nb);
  }
  slicing::SortBreaks(bb, nb);

  double maxWidth = opt.maxWidth;
  if (!(maxWidth > 0) && opt.divisions > 0) maxWidth = (xR - xL) / opt.divisions;
  const StrengthSet& ss = opt.strengths;
  const bool hasRef = isvalids(opt.referenceLevel);
  const auto& mats = sec.Materials();
  const auto& tans = sec.TanPhis();
  // The strength of the arc's base that does not depend on the stratum.
  struct {
    double c = 0, tan = 0;
  } strength;
  bool fixed = true;
  switch (strengthType) {
    case kStrengthBack: strength = {ss.backC, TanDeg(ss.backPhiDeg)}; break;
    case kStrengthBackC0: strength = {0.0, TanDeg(ss.backPhiDeg)}; break;
    case kStrengthSpec1: strength = {ss.spec1C, TanDeg(ss.spec1PhiDeg)}; break;
    case kStrengthSpec2: strength = {ss.spec2C, TanDeg(ss.spec2PhiDeg)}; break;
    default: fixed = false; break;
  }
  const bool c0 = strengthType == kStrengthStratumC0;
  // The slice ends, run by run; the first point is the left end.
  out.runs.clear();
  out.Reserve(1);
  out.px[0] = xL;
  std::size_t count = 0;
  int ivk = iv0;
  slicing::ForEachGap(bb, nb, xL, [&](double g0, double g1) {
    const int n = slicing::SlicesInGap(g0, g1, maxWidth);
    const double xm0 = 0.5 * (g0 + g1);
    while (ivk + 1 < static_cast<int>(ivs.size()) && ivs[ivk].xb <= xm0) ++ivk;
    const double step = (g1 - g0) / n;
    out.Reserve(count + static_cast<std::size_t>(n));
    out.runs.push_back({count, ivk});
    GapPoints(g0, g1, step, n, out.px.data() + count + 1);
    count += static_cast<std::size_t>(n);
    return true;
  });
  if (count == 0) return SliceStatus::kNoMass;
  // The geometry of every slice in tight loops of their own: the square
  // roots and divisions of one slice do not wait on the last one's.
  ArcHeights(arc, out.px.data(), count + 1, out.py.data());
  ChordTerms(out.px.data(), out.py.data(), count, dir, out);
  // Raw columns: the stores of one slice do not make the next reload them.
  const double *px = out.px.data(), *py = out.py.data(), *cb = out.b.data(), *cybm = out.ybm.data();
  const double* csin = out.sinA.data();
  double *cwq = out.wq.data(), *cwk = out.wk.data(), *cwku = out.wkUnit.data(), *cmy = out.my.data();
  double *cu = out.u.data(), *cc = out.c.data(), *ctan = out.tanPhi.data();
  int* cmat = out.material.data();
  double massDepth = out.depth, massDrive = 0;
  for (std::size_t r = 0; r < out.runs.size(); ++r) {
    const Interval& iv = ivs[out.runs[r].interval];
    const std::size_t first = out.runs[r].first;
    const std::size_t last = r + 1 < out.runs.size() ? out.runs[r + 1].first : count;
    const Band* bds = bands.data() + iv.firstBand;
    massDepth = std::max(massDepth, iv.terrain.At(px[first] - iv.xa) - py[first]);
    // The run's slices, compiled apart for a run under one band and for a
    // dry run (the same operations on the values each takes).
    auto slices = [&](auto oneBand, auto wetRun, auto seismicRun) {
      constexpr bool wet = decltype(wetRun)::value;
      constexpr bool one = decltype(oneBand)::value;
      constexpr bool seis = decltype(seismicRun)::value;
      const std::uint32_t nb = one ? 1 : iv.bandCount;
      // Under one band: its lines and soil held apart from the columns (a
      // store to a column would make them be read again).
      const Band band0 = bds[0];
      const Material soil0 = band0.material >= 0 ? mats[band0.material] : Material{};
      const double tan0 = band0.material >= 0 ? tans[band0.material] : 0.0;
      // So are the run's lines, the constants and the two sums: a store to a
      // column may, for all the compiler knows, change a double held by
      // reference, and the sums would go through memory slice by slice.
      const double xa = iv.xa, gw = sec.GammaW(), refLevel = opt.referenceLevel, belowBase = base - 1e-9;
      const double fixedC = strength.c, fixedTan = strength.tan;
      const LinearY terrain = iv.terrain, load = iv.load, water = iv.water;
      double depth = massDepth, drive = massDrive;
      auto done = [&](SliceStatus st) {
        massDepth = depth;
        massDrive = drive;
        return st;
      };
      for (std::size_t i = first; i < last; ++i) {
        const double x0 = px[i], x1 = px[i + 1];
        const double b = cb[i], ybm = cybm[i];
        if (ybm < belowBase) return done(SliceStatus::kBelowBase);
        const double xm = 0.5 * (x0 + x1), dx = xm - xa;
        depth = std::max(depth, terrain.At(x1 - xa) - py[i + 1]);
        const double wy = wet ? water.At(dx) : kNoValue;
        slicing::ColumnWeight cw;
        if (!slicing::WeighColumn<one, wet, seis>(one ? &band0 : bds, nb, one ? &soil0 : mats.data(), dx, ybm,
                                                  {wy, hasRef, refLevel, gw}, cw))
          return done(SliceStatus::kNoSoil);
        const double w = cw.w, wk = cw.wk, my = cw.my;
        const int mat = cw.material;
        double q = load.At(dx) * b, u = 0;
        if (wet) {
          const double ground = terrain.At(dx);
          const double head = wy - (hasRef && refLevel > ybm ? refLevel : ybm);
          u = head > 0 ? gw * head : 0.0;
          const double from = hasRef && refLevel > ground ? refLevel : ground;
          if (wy > from) q += gw * (wy - from) * b;
        }
        const double wq = w * b + q;
        cwq[i] = wq;
        drive += wq * csin[i];
        if constexpr (seis) {
          cwk[i] = wk * b;
          cwku[i] = wk;
          cmy[i] = my;
        }
        cu[i] = u;
        cmat[i] = mat;
        if (fixed) {
          cc[i] = fixedC;
          ctan[i] = fixedTan;
        } else {
          // A given strength without values of its own is the stratum's.
          cc[i] = c0 ? 0.0 : (one ? soil0 : mats[mat]).CohesionAt(ybm);
          ctan[i] = one ? tan0 : tans[mat];
        }
      }
      return done(SliceStatus::kOk);
    };
    using One = std::true_type;
    using Many = std::false_type;
    const bool one = iv.bandCount == 1;
    auto bySeismic = [&](auto oneBand, auto wetRun) {
      return seismicTerms ? slices(oneBand, wetRun, One{}) : slices(oneBand, wetRun, Many{});
    };
    const SliceStatus st = iv.hasWater ? (one ? bySeismic(One{}, One{}) : bySeismic(Many{}, One{}))
                                       : (one ? bySeismic(One{}, Many{}) : bySeismic(Many{}, Many{}));
    if (st != SliceStatus::kOk) return st;
  }
  out.depth = massDepth;
  out.n = count;
  out.yL = py[0];
  out.yR = py[count];
  // The driving sum decides the direction where none is given.
  if (opt.direction == 0 && massDrive < 0) {
    out.slidesLeft = !out.slidesLeft;
    for (std::size_t i = 0; i < count; ++i) out.sinA[i] = -out.sinA[i];
  }
  return SliceStatus::kOk;
}

}  // namespace qv::engine
