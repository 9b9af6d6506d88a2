#include "lib/engine/core/circle_columns.h"

#include <algorithm>
#include <cassert>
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

// Width, base length and base midpoint height of the n slices between the
// points (x, y); sin α and cos α are worked out with their weights.
void ChordTerms(const double* x, const double* y, std::size_t n, CircleColumns& out) {
  double *b = out.b.data(), *l = out.l.data(), *ybm = out.ybm.data();
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128d half = _mm_set1_pd(0.5);
  for (; i + 2 <= n; i += 2) {
    const __m128d x0 = _mm_loadu_pd(x + i), x1 = _mm_loadu_pd(x + i + 1);
    const __m128d y0 = _mm_loadu_pd(y + i), y1 = _mm_loadu_pd(y + i + 1);
    const __m128d vb = _mm_sub_pd(x1, x0), dy = _mm_sub_pd(y1, y0);
    const __m128d vl = _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(vb, vb), _mm_mul_pd(dy, dy)));
    _mm_storeu_pd(b + i, vb);
    _mm_storeu_pd(l + i, vl);
    _mm_storeu_pd(ybm + i, _mm_mul_pd(half, _mm_add_pd(y0, y1)));
  }
#endif
  for (; i < n; ++i) {
    const double vb = x[i + 1] - x[i], dy = y[i + 1] - y[i];
    const double vl = std::sqrt(vb * vb + dy * dy);
    b[i] = vb;
    l[i] = vl;
    ybm[i] = 0.5 * (y[i] + y[i + 1]);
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
SliceStatus FindRun(const Section& sec, const SurfacePiece& arc, double lo, double hi,
                    std::vector<double>& br, double* xL, double* xR) {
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
  if (runStart <= lo + kMergeX)
    return runStart <= arc.x0 + kMergeX ? SliceStatus::kOpenArc : SliceStatus::kOutsideSection;
  if (runEnd >= hi - kMergeX)
    return runEnd >= arc.x1 - kMergeX ? SliceStatus::kOpenArc : SliceStatus::kOutsideSection;
  *xL = runStart;
  *xR = runEnd;
  return SliceStatus::kOk;
}

// The lower half of the circle as a slip-surface piece.
SurfacePiece LowerArc(const Circle& circle, int strengthType) {
  SurfacePiece arc;
  arc.isArc = true;
  arc.cx = circle.c.x;
  arc.cy = circle.c.y;
  arc.r = circle.r;
  arc.side = -1;
  arc.x0 = arc.cx - circle.r;
  arc.x1 = arc.cx + circle.r;
  arc.strengthType = strengthType;
  return arc;
}

// Which way the mass slides before its driving sum is known: the given
// direction, else towards the lower ground end (the higher arc end where
// the ground is level).
bool SlidesLeft(const Section& sec, const SliceOptions& opt, const CircleColumns& out) {
  if (opt.direction != 0) return opt.direction < 0;
  const double tl = sec.TerrainAt(out.xL), tr = sec.TerrainAt(out.xR);
  return tr > tl + 1e-12 || (std::fabs(tr - tl) <= 1e-12 && out.yR >= out.yL);
}

// The breaks of the mass between xL and xR into br: the ends, the interval
// ends and where the arc crosses a band's lines or the water; sorted.
// Returns their count.
std::size_t MassBreaks(const Section& sec, const SurfacePiece& arc, double xL, double xR, int iv0,
                       std::vector<double>& br) {
  const auto& ivs = sec.Intervals();
  const auto& bands = sec.Bands();
  double* bb = BreakRoom(br, 0, 2);
  std::size_t nb = 0;
  bb[nb++] = xL;
  bb[nb++] = xR;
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
  return nb;
}

// The slice ends, run by run, between the breaks; the first point is the
// left end.  Returns the number of slices.
std::size_t LaySliceEnds(const Section& sec, const double* bb, std::size_t nb, double xL, double maxWidth,
                         int iv0, CircleColumns& out) {
  const auto& ivs = sec.Intervals();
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
  return count;
}

// The strength of the arc's base that does not depend on the stratum (a
// back-analysed or given one); not fixed: each slice takes its stratum's.
struct BaseStrength {
  double c = 0, tan = 0;
  bool fixed = false;
};

BaseStrength FixedStrength(const StrengthSet& ss, int strengthType) {
  switch (strengthType) {
    case kStrengthBack: return {ss.backC, TanDeg(ss.backPhiDeg), true};
    case kStrengthBackC0: return {0.0, TanDeg(ss.backPhiDeg), true};
    case kStrengthSpec1: return {ss.spec1C, TanDeg(ss.spec1PhiDeg), true};
    case kStrengthSpec2: return {ss.spec2C, TanDeg(ss.spec2PhiDeg), true};
    default: return {};
  }
}

// What every run's columns read and write.
struct ColumnContext {
  const Section* sec;
  const Material* mats;
  const double* tans;
  double base, refLevel;
  bool hasRef, c0;
  BaseStrength strength;
  double dir;
  const double *px, *py, *b, *l, *ybm;
  double *sinA, *cosA, *wq, *wk, *wkUnit, *my, *u, *c, *tanPhi;
  int* material;
  double *bishopA, *bishopSinTan;  // Bishop's normal-state terms, when laid
  bool bishopOnly;                 // nothing else will be read
};

// What a run adds to the mass: its depth, its driving sum and Bishop's
// start sum.
struct MassSums {
  double depth = 0, drive = 0, start = 0;
};

// The columns of the run's slices [first, last) in one interval, compiled
// apart for a run under one band, a wet run and a seismic search (the same
// operations on the values each takes).  Everything the loop reads is held
// in locals: a store to a column may, for all the compiler knows, change a
// double held by reference, and the sums would go through memory slice by
// slice.
template <bool one, bool wet, bool seis>
[[gnu::always_inline]] inline SliceStatus LayRun(const ColumnContext& k, const Interval& iv,
                                                 std::size_t first, std::size_t last, MassSums& mass) {
  const double *px = k.px, *py = k.py, *cb = k.b, *cl = k.l, *cybm = k.ybm;
  double *csin = k.sinA, *ccos = k.cosA;
  const double dir = k.dir;
  double *ba = k.bishopA, *bst = k.bishopSinTan;
  double *cwq = k.wq, *cwk = k.wk, *cwku = k.wkUnit, *cmy = k.my, *cu = k.u, *cc = k.c, *ctan = k.tanPhi;
  int* cmat = k.material;
  const Material* mats = k.mats;
  const double* tans = k.tans;
  const bool hasRef = k.hasRef, c0 = k.c0, fixed = k.strength.fixed, bishopOnly = k.bishopOnly;
  const Band* bds = k.sec->Bands().data() + iv.firstBand;
  const std::uint32_t nb = one ? 1 : iv.bandCount;
  // Under one band: its lines and soil held apart from the columns.
  const Band band0 = bds[0];
  const Material soil0 = band0.material >= 0 ? mats[band0.material] : Material{};
  const double tan0 = band0.material >= 0 ? tans[band0.material] : 0.0;
  const double xa = iv.xa, gw = k.sec->GammaW(), refLevel = k.refLevel, belowBase = k.base - 1e-9;
  const double fixedC = k.strength.c, fixedTan = k.strength.tan;
  const LinearY terrain = iv.terrain, load = iv.load, water = iv.water;
  double depth = mass.depth, drive = mass.drive, start = mass.start;
  auto done = [&](SliceStatus st) {
    mass = {depth, drive, start};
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
    if (!slicing::WeighColumn<one, wet, seis>(one ? &band0 : bds, nb, one ? &soil0 : mats, dx, ybm,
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
    if (!bishopOnly) cwq[i] = wq;
    // sin α and cos α here rather than with the other chord terms: their
    // divisions run beside the weighing.
    const double l = cl[i], sinA = dir * (py[i + 1] - py[i]) / l, cosA = b / l;
    if (!bishopOnly) csin[i] = sinA;
    ccos[i] = cosA;
    drive += wq * sinA;
    if constexpr (seis) {
      cwk[i] = wk * b;
      cwku[i] = wk;
      cmy[i] = my;
    }
    cmat[i] = mat;
    // A given strength without values of its own is the stratum's.
    const double c = fixed ? fixedC : (c0 ? 0.0 : (one ? soil0 : mats[mat]).CohesionAt(ybm));
    const double tanPhi = fixed ? fixedTan : (one ? tan0 : tans[mat]);
    if (!bishopOnly) {
      cu[i] = u;
      cc[i] = c;
      ctan[i] = tanPhi;
    }
    if (ba) {
      // SliceIterativeTerms<false> of the normal state; its driving term
      // is the slice's part of `drive`.
      const double a = c * b + (wq - u * b) * tanPhi;
      ba[i] = a;
      bst[i] = sinA * tanPhi;
      start += a / cosA;
    }
  }
  return done(SliceStatus::kOk);
}

SliceStatus LayRunOf(const ColumnContext& k, const Interval& iv, std::size_t first, std::size_t last,
                     bool seismic, MassSums& mass) {
  const bool one = iv.bandCount == 1;
  if (iv.hasWater) {
    if (one)
      return seismic ? LayRun<true, true, true>(k, iv, first, last, mass)
                     : LayRun<true, true, false>(k, iv, first, last, mass);
    return seismic ? LayRun<false, true, true>(k, iv, first, last, mass)
                   : LayRun<false, true, false>(k, iv, first, last, mass);
  }
  if (one)
    return seismic ? LayRun<true, false, true>(k, iv, first, last, mass)
                   : LayRun<true, false, false>(k, iv, first, last, mass);
  return seismic ? LayRun<false, false, true>(k, iv, first, last, mass)
                 : LayRun<false, false, false>(k, iv, first, last, mass);
}

// Weight, loads, pore pressure and strength of every slice, run by run,
// with the mass's depth and driving sum.
SliceStatus LayColumns(const Section& sec, const SliceOptions& opt, int strengthType, double dir,
                       std::size_t count, CircleColumns& out, MassSums& mass) {
  const auto& ivs = sec.Intervals();
  const ColumnContext k{&sec,
                        sec.Materials().data(),
                        sec.TanPhis().data(),
                        sec.Base(),
                        opt.referenceLevel,
                        isvalids(opt.referenceLevel),
                        strengthType == kStrengthStratumC0,
                        FixedStrength(opt.strengths, strengthType),
                        dir,
                        out.px.data(),
                        out.py.data(),
                        out.b.data(),
                        out.l.data(),
                        out.ybm.data(),
                        out.sinA.data(),
                        out.cosA.data(),
                        out.wq.data(),
                        out.wk.data(),
                        out.wkUnit.data(),
                        out.my.data(),
                        out.u.data(),
                        out.c.data(),
                        out.tanPhi.data(),
                        out.material.data(),
                        out.bishopReady ? out.scratch.data() : nullptr,
                        out.bishopReady ? out.scratch.data() + count : nullptr,
                        out.bishopOnly};
  for (std::size_t r = 0; r < out.runs.size(); ++r) {
    const Interval& iv = ivs[out.runs[r].interval];
    const std::size_t first = out.runs[r].first;
    const std::size_t last = r + 1 < out.runs.size() ? out.runs[r + 1].first : count;
    mass.depth = std::max(mass.depth, iv.terrain.At(k.px[first] - iv.xa) - k.py[first]);
    const SliceStatus st = LayRunOf(k, iv, first, last, out.seismicTerms, mass);
    if (st != SliceStatus::kOk) return st;
  }
  return SliceStatus::kOk;
}

}  // namespace

SliceStatus SliceCircleColumns(const Section& sec, const Circle& circle, int strengthType,
                               const SliceOptions& opt, ColumnTerms terms, CircleColumns& out) {
  out.n = 0;
  out.depth = 0;
  out.seismicTerms = terms.seismic;
  assert(!terms.bishopOnly || (terms.bishopNormal && !terms.seismic));
  out.bishopReady = terms.bishopNormal;
  out.bishopOnly = terms.bishopOnly;
  out.circle = circle;
  if (sec.Intervals().empty()) return SliceStatus::kBadSurface;
  if (!(circle.r > 0) || !isvalids(circle.c.x) || !isvalids(circle.c.y)) return SliceStatus::kBadSurface;
  const SurfacePiece arc = LowerArc(circle, strengthType);
  const double lo = std::max(arc.x0, sec.XMin()), hi = std::min(arc.x1, sec.XMax());
  if (hi - lo <= kMergeX) return SliceStatus::kNoMass;
  // A circle whose lowest point is clear above the highest ground covers
  // nothing: the same answer as looking for its run, without the crossings.
  const double clear = 1e-6 + 1e-12 * (std::fabs(arc.cy) + arc.r + std::fabs(sec.GroundTop()));
  if (arc.cy - arc.r > sec.GroundTop() + clear) return SliceStatus::kNoMass;
  double xL = 0, xR = 0;
  if (const SliceStatus st = FindRun(sec, arc, lo, hi, out.breaks, &xL, &xR); st != SliceStatus::kOk)
    return st;
  out.xL = xL;
  out.xR = xR;
  out.yL = arc.YAt(xL);
  out.yR = arc.YAt(xR);
  const double low = (arc.cx > xL && arc.cx < xR) ? arc.cy - arc.r : std::min(out.yL, out.yR);
  if (low < sec.Base() - 1e-9) return SliceStatus::kBelowBase;
  out.slidesLeft = SlidesLeft(sec, opt, out);
  const double dir = out.slidesLeft ? 1.0 : -1.0;

  const int iv0 = sec.IntervalAt(xL);
  const std::size_t nb = MassBreaks(sec, arc, xL, xR, iv0, out.breaks);
  double maxWidth = opt.maxWidth;
  if (!(maxWidth > 0) && opt.divisions > 0) maxWidth = (xR - xL) / opt.divisions;
  if (!slicing::SliceCountWithin(out.breaks.data(), nb, xL, maxWidth, kMaxSlices))
    return SliceStatus::kTooManySlices;
  const std::size_t count = LaySliceEnds(sec, out.breaks.data(), nb, xL, maxWidth, iv0, out);
  if (count == 0) return SliceStatus::kNoMass;
  // The square roots of every slice's geometry in tight loops of their own,
  // two at a time; the divisions come with the weights (LayRun).
  ArcHeights(arc, out.px.data(), count + 1, out.py.data());
  ChordTerms(out.px.data(), out.py.data(), count, out);
  if (out.bishopReady && out.scratch.size() < 2 * count) out.scratch.resize(2 * count);
  MassSums mass{out.depth, 0.0, 0.0};
  if (const SliceStatus st = LayColumns(sec, opt, strengthType, dir, count, out, mass);
      st != SliceStatus::kOk)
    return st;
  out.depth = mass.depth;
  out.n = count;
  out.yL = out.py[0];
  out.yR = out.py[count];
  // The driving sum decides the direction where none is given.  The other
  // way, every sin α changes sign, and with it each driving term: the sum
  // is the same number negated.
  double drive = mass.drive;
  if (opt.direction == 0 && drive < 0) {
    out.slidesLeft = !out.slidesLeft;
    if (!out.bishopOnly)
      for (std::size_t i = 0; i < count; ++i) out.sinA[i] = -out.sinA[i];
    if (out.bishopReady)
      for (double *st = out.scratch.data() + count, *end = st + count; st != end; ++st) *st = -*st;
    drive = -drive;
  }
  out.bishopSumT = drive;
  out.bishopStart = mass.start;
  return SliceStatus::kOk;
}

}  // namespace qv::engine
