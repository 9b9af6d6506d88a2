#pragma once
// Plain data of the calculation engine core: materials, slices and the
// per-slice results that the reports print.  No wx, no site-model classes:
// the classes the program calls (CSliceList, CCalcDriver) are thin layers on top.

#include <cstdint>
#include <vector>

#include "lib/base/sentinel.h"

namespace qv::engine {

// Soil of a stratum: cohesion, friction angle in degrees and the unit weights
// above (gammaT) and below (gammaSat) the water level.
struct Material {
  double c = 0.0;
  double phiDeg = 0.0;
  double gammaT = 0.0;
  double gammaSat = 0.0;
  // Cohesion growing with depth: c = c + incK · (incH − y) below the
  // reference elevation incH (incK 0: constant cohesion).
  double incK = 0.0;
  double incH = 0.0;
  double TanPhi() const;
  double CohesionAt(double y) const { return incK != 0.0 && y < incH ? c + incK * (incH - y) : c; }
};

// How a slice's base strength is obtained (the slip-surface section's
// strength type).
enum StrengthType : int {
  kStrengthBack = 0,       // back-analysed value of the case
  kStrengthBackC0 = 1,     // back-analysed, c = 0
  kStrengthStratum = 2,    // the base stratum's own values
  kStrengthStratumC0 = 3,  // the base stratum's φ with c = 0
  kStrengthSpec1 = 4,      // specified pair 1
  kStrengthSpec2 = 5,      // specified pair 2
  kStrengthGiven = 6,      // the slip-surface piece's own c and φ (a study's branch)
};

// The strength values a case supplies for the non-stratum strength types.
struct StrengthSet {
  double backC = 0.0, backPhiDeg = 0.0;
  double spec1C = 0.0, spec1PhiDeg = 0.0;
  double spec2C = 0.0, spec2PhiDeg = 0.0;
};

// One slice.  Geometry and loads are filled by the slicer; the force terms
// (n, u, t, s, ne, te, se) by the last method run on the slice set.
struct Slice {
  // Every member has its initial value below.  The constructor is the
  // class's own so that a new record (emplace_back, millions of times in a
  // search) gets just those values, not a zeroing of the whole record first.
  Slice() {}

  // Geometry.  x0 < x1; base ends (x0, yb0) and (x1, yb1); top ends on the
  // ground surface.  alpha is the base inclination in the sliding sense:
  // positive where the base rises against the direction of sliding.
  double x0 = 0, x1 = 0;
  double yb0 = 0, yb1 = 0;
  double yt0 = 0, yt1 = 0;
  double b = 0;      // width
  double l = 0;      // base length (chord)
  double alpha = 0;  // radians; filled on request (Angle), not by the slicer
  double sinA = 0, cosA = 1;
  double area = 0;        // soil area A
  double w = 0;           // soil weight W
  double wk = 0;          // weight the seismic coefficient acts on (W, or the
                          // saturated weight below an impounded-water level)
  double q = 0;           // surcharge on the slice (loads and ponded water)
  double gx = 0, gy = 0;  // centroid of the soil weight
  double u = 0;           // pore pressure at the base midpoint
  double hw = -1.0;       // water depth above the base midpoint, -1 without water
  // Strength at the base.
  double c = 0, phiDeg = 0, tanPhi = 0;
  int material = -1;  // base material index
  int strengthType = kStrengthStratum;
  int piece = 0;  // index of the slip-surface section (interval)
  // Results: normal (total) force N, pore-water force U, sliding force T,
  // resisting force S, and the seismic terms Ne (normal component of the
  // inertia force), Te (sliding component) and Se (seismic resisting force).
  // fN and fE are the method's per-slice divisors (m_α of Bishop/Janbu;
  // 1 for the Fellenius family).
  double n = 0, uForce = 0, t = 0, s = 0, se = 0, ne = 0, te = 0;
  double fN = 1, fE = 1;

  // Base inclination in radians (the slicer keeps only its sine and cosine).
  double Angle() const;
  bool IsBackAnalysed() const { return strengthType == kStrengthBack || strengthType == kStrengthBackC0; }
};

// Totals over the slices, for one calculation.
struct SliceSums {
  double l = 0, a = 0, w = 0;
  double n = 0, u = 0, t = 0, s = 0;
  double se = 0, tte = 0, nne = 0;
};

}  // namespace qv::engine
