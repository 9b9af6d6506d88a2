#pragma once
// Steps of cutting a mass into slices that both the slicer (slice records)
// and the search's circle columns take, so that both find the same breaks
// and the same runs by the same operations.  Inline: a search asks them for
// every trial arc.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lib/engine/core/section.h"
#include "lib/engine/core/surface.h"

namespace qv::engine::slicing {

constexpr double kCoverTol = 1e-9;  // ground above the surface by more than this covers it
constexpr double kMergeX = 1e-7;    // breaks closer than this are one
// Gaps between stratum polygons thinner than this are rounding slivers.
constexpr double kVoidTol = 1e-3;

// The crossings of the arc p with the line y = ln(x − xa) strictly inside
// (lo, hi), into out (room for two); returns how many.
inline int ArcLineCrossings(const SurfacePiece& p, LinearY ln, double xa, double lo, double hi, double* out) {
  const double m = ln.s, k = ln.a - ln.s * xa - p.cy;
  const double A = 1.0 + m * m;
  const double B = 2.0 * (m * k - p.cx);
  const double C = p.cx * p.cx + k * k - p.r * p.r;
  const double disc = B * B - 4.0 * A * C;
  if (disc <= 0) return 0;  // no crossing (a touching line changes nothing)
  const double sq = std::sqrt(disc);
  int n = 0;
  for (double x : {(-B - sq) / (2.0 * A), (-B + sq) / (2.0 * A)}) {
    if (x <= lo + kMergeX || x >= hi - kMergeX) continue;
    const double dy = m * x + k;  // y − cy
    if (p.side * dy >= -1e-9) out[n++] = x;
  }
  return n;
}

// Sorts the breaks ascending: the same order as std::sort, whose sort of
// up to 16 values is this stable insertion (equal values keep their order).
inline void SortBreaks(double* b, std::size_t n) {
  if (n > 16) {
    std::sort(b, b + n);
    return;
  }
  for (std::size_t i = 1; i < n; ++i) {
    const double v = b[i];
    std::size_t j = i;
    for (; j > 0 && v < b[j - 1]; --j) b[j] = b[j - 1];
    b[j] = v;
  }
}

// The runs where the ground covers the surface between consecutive breaks
// br[0..n): how many, the start of the first and of the last, the end of the
// last.  iv0: the interval of br[0]; surfaceAt(x) the surface's height.
struct CoverRuns {
  int count = 0;
  double firstStart = kNoValue, lastStart = kNoValue, end = kNoValue;
};

template <class SurfaceAt>
inline CoverRuns FindCoverRuns(const std::vector<Interval>& ivs, const double* br, std::size_t n, int iv0,
                               SurfaceAt surfaceAt) {
  CoverRuns runs;
  bool open = false;
  int ivk = iv0;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const double a = br[i], b = br[i + 1];
    if (b - a <= kMergeX) continue;
    const double xm = 0.5 * (a + b);
    while (ivk + 1 < static_cast<int>(ivs.size()) && ivs[ivk].xb <= xm) ++ivk;
    const Interval& iv = ivs[ivk];
    if (iv.terrain.At(xm - iv.xa) - surfaceAt(xm) > kCoverTol) {
      if (!open) {
        ++runs.count;
        open = true;
        runs.lastStart = a;
        if (runs.firstStart == kNoValue) runs.firstStart = a;
      }
      runs.end = b;
    } else {
      open = false;
    }
  }
  return runs;
}

// Calls gap(g0, g1) for every gap between the sorted breaks br[0..n) from
// `from` on, breaks closer than kMergeX taken as one (the last one kept);
// stops at the first gap for which it returns false.  Returns false then.
template <class Gap>
inline bool ForEachGap(const double* br, std::size_t n, double from, Gap gap) {
  double prev = from;
  for (std::size_t i = 1; i < n; ++i) {
    const double g1 = br[i];
    if (g1 - prev <= kMergeX && i + 1 < n) continue;
    const double g0 = prev;
    prev = g1;
    if (g1 - g0 <= kMergeX) continue;
    if (!gap(g0, g1)) return false;
  }
  return true;
}

// Whether the gaps between the breaks (as ForEachGap walks them) take at
// most `cap` slices of at most maxWidth.  Counted in floating point before
// any slice is made, so a width small enough to overflow a count never
// reaches SlicesInGap.
inline bool SliceCountWithin(const double* br, std::size_t n, double from, double maxWidth, std::size_t cap) {
  if (!(maxWidth > 0)) return n <= cap + 1;
  // Each gap adds at most one slice to its share of the span: a width well
  // inside the cap needs no walk (a search asks for every trial arc).
  if (n > 0 && (br[n - 1] - from) / maxWidth + static_cast<double>(n) <= static_cast<double>(cap))
    return true;
  double count = 0;
  return ForEachGap(br, n, from, [&](double g0, double g1) {
    count += std::max(1.0, std::ceil((g1 - g0) / maxWidth - 1e-9));
    return count <= static_cast<double>(cap);
  });
}

// How many slices the gap [g0, g1] takes with slices of at most maxWidth
// (none: one).
inline int SlicesInGap(double g0, double g1, double maxWidth) {
  if (!(maxWidth > 0)) return 1;
  return std::max(1, static_cast<int>(std::ceil((g1 - g0) / maxWidth - 1e-9)));
}

// The soil column of a slice per unit width: its weight w (less the
// buoyancy below the reference level), the weight the seismic coefficient
// acts on wk, its height and the moment of wk about y = 0; the material of
// the base.
struct ColumnWeight {
  double w = 0, wk = 0, height = 0, my = 0;
  int material = -1;
};

// The water, reference level and unit weight of water a column is weighed
// with.
struct WeighWater {
  double wy = kNoValue;  // the water's height (wet columns)
  bool hasRef = false;
  double refLevel = kNoValue;
  double gw = 0;
};

// Weighs the column of the nb bands bds (top first) above the base
// mid-height ybm, at dx from the interval's start; false when it holds a
// gap in the strata or no soil.  soil: the materials by index, or with one,
// the single band's own material.  wet: saturated below wa.wy; seis: wk and
// my too.
template <bool one, bool wet, bool seis>
inline bool WeighColumn(const Band* bds, std::uint32_t nb, const Material* soil, double dx, double ybm,
                        const WeighWater& wa, ColumnWeight& out) {
  double w = 0, wk = 0, height = 0, my = 0;
  int mat = -1;
  bool found = false;
  for (std::uint32_t k = 0; k < (one ? 1u : nb); ++k) {
    const Band& bd = bds[k];
    const double top = bd.top.At(dx), bot0 = bd.bottom.At(dx);
    if (!found && (ybm >= bot0 - 1e-12 || k + 1 == (one ? 1u : nb))) {
      found = true;
      mat = bd.material;
    }
    if (top <= ybm) break;
    if (bd.material < 0) {
      // A gap in the strata inside the mass would silently lose weight.
      if (top - (bot0 > ybm ? bot0 : ybm) > kVoidTol) return false;
      continue;
    }
    const double bot = bot0 > ybm ? bot0 : ybm;
    const double h = top - bot;
    const Material& m = one ? soil[0] : soil[bd.material];
    double hs = wet ? wa.wy - bot : 0.0;
    hs = hs < 0 ? 0 : (hs > h ? h : hs);
    const double hd = h - hs;
    const double wd = m.gammaT * hd, ws = m.gammaSat * hs;
    w += wd + ws;
    if constexpr (seis) {
      wk += wd + ws;
      height += h;
      my += wd * (top - 0.5 * hd) + ws * (bot + 0.5 * hs);
    }
    if (wa.hasRef && wa.refLevel > bot) {  // buoyancy below the reference level
      const double hb = (wa.refLevel < top ? wa.refLevel : top) - bot;
      w -= wa.gw * hb;
    }
  }
  if (mat < 0) return false;
  out = {w, wk, height, my, mat};
  return true;
}

}  // namespace qv::engine::slicing
