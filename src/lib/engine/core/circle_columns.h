#pragma once
// A circular trial arc cut into slices held as columns, for the search's
// factor-only evaluation: one array per term the methods read, no slice
// records.  The arithmetic is MakeSlices's and ComputeFsOnly's, term for
// term and in the same order, so every factor is the same number; the
// slices of an arc that is shown, printed or registered still come from
// MakeSlices.  Arcs with a pore-pressure field take MakeSlices.

#include <vector>

#include "lib/engine/core/methods.h"
#include "lib/engine/core/slicer.h"

namespace qv::engine {

struct CircleColumns {
  // Per slice: the first size() entries of each column (the columns only
  // grow, so slicing again allocates and clears nothing).
  std::vector<double> b, l, sinA, cosA;
  std::vector<double> wq;      // W + Q
  std::vector<double> wk;      // weight the seismic coefficient acts on
  std::vector<double> wkUnit;  // the same per unit width (0: no soil weight)
  std::vector<double> my;      // moment of that weight about y = 0, per unit width
  std::vector<double> u;       // pore pressure at the base midpoint
  std::vector<double> c, tanPhi;
  std::vector<double> ybm;     // base midpoint height
  std::vector<double> px, py;  // slice ends on the arc: size() + 1 points
  std::vector<int> material;
  std::vector<double> scratch;  // the iteration's per-slice terms
  bool unitDivisor = true;      // every divisor factor is 1 (else cos α)
  bool seismicTerms = true;     // wk, wkUnit and my were laid
  // Bishop's normal-state terms are in scratch (a, sin α·tan φ), laid with
  // the columns, with their sums ΣT and Σ a / cos α; the next preparation
  // of other terms overwrites them.
  bool bishopReady = false;
  double bishopSumT = 0, bishopStart = 0;
  // Only Bishop's normal-state factor is read: W + Q, u, c, tan φ and
  // sin α were not laid (the other methods and states would read them).
  bool bishopOnly = false;
  // Per arc.
  std::size_t n = 0;
  Circle circle;
  bool slidesLeft = true;
  double xL = 0, yL = 0, xR = 0, yR = 0;
  double depth = 0;            // the largest height of the ground above the base
  std::vector<double> breaks;  // scratch buffer of the slicer (its size is no count)
  // Runs of slices between two breaks: the first slice and the interval.
  struct Run {
    std::size_t first;
    int interval;
  };
  std::vector<Run> runs;

  std::size_t size() const { return n; }
  // Centroid height of the soil weight of slice i.
  double Gy(std::size_t i) const { return wkUnit[i] > 0 ? my[i] / wkUnit[i] : ybm[i]; }
  void Reserve(std::size_t count);
};

// The terms laid beyond what every method reads: those only the seismic
// state reads (wk, wkUnit, my), and Bishop's normal-state terms, which cost
// a division a slice that other methods would waste.
struct ColumnTerms {
  bool seismic = true;
  bool bishopNormal = false;
  // Only with bishopNormal and without seismic: nothing but Bishop's
  // normal-state factor (and the base materials) will be read.
  bool bishopOnly = false;
};

// MakeSlices of the circle (strength type of its base: strengthType) into
// columns; opt.pore must be null.
SliceStatus SliceCircleColumns(const Section& sec, const Circle& circle, int strengthType,
                               const SliceOptions& opt, ColumnTerms terms, CircleColumns& out);

// ComputeFsOnly of the same slices (the seismic state: of columns laid
// with their seismic terms).
FsResult ColumnsFsOnly(CircleColumns& cols, const MethodParams& p, State st);

// RequiredForce of the same slices.
double ColumnsRequiredForce(CircleColumns& cols, const MethodParams& p, State st, double plannedFs,
                            bool denominator);

}  // namespace qv::engine
