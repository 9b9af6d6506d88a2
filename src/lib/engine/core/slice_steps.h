#pragma once
// Steps of cutting a mass into slices that both the slicer (slice records)
// and the search's circle columns take, so that both find the same breaks
// and the same runs by the same operations.  Inline: a search asks them for
// every trial arc.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "lib/engine/core/section.h"
#include "lib/engine/core/surface.h"

namespace qv::engine::slicing {

constexpr double kCoverTol = 1e-9;  // ground above the surface by more than this covers it
constexpr double kMergeX = 1e-7;    // breaks closer than this are one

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

// How many slices the gap [g0, g1] takes with slices of at most maxWidth
// (none: one).
inline int SlicesInGap(double g0, double g1, double maxWidth) {
  if (!(maxWidth > 0)) return 1;
  return std::max(1, static_cast<int>(std::ceil((g1 - g0) / maxWidth - 1e-9)));
}

}  // namespace qv::engine::slicing
