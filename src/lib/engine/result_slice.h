#pragma once
// RESULTSLICE: the result record of one slice, and of sums of slices.

class RESULTSLICE {
 public:
  // In this order: φ (degrees), c, A (area), W (weight), α (base inclination,
  // radians), l (base length), T (sliding force), N (normal force), U
  // (pore-water force), S (resisting force), Se (seismic resisting force),
  // fN and fE (the method's divisors m_α, 1 for the Fellenius family), Ne and
  // Te (normal and sliding components of the seismic inertia force).  The
  // seismic normal force is N − Ne, the seismic sliding force T + Te.
  double phi = 0, c = 0, A = 0, W = 0, alpha = 0, l = 0, T = 0, N = 0, U = 0, S = 0, Se = 0, fN = 1, fE = 1,
         Ne = 0, Te = 0;

  void CopyData(const RESULTSLICE& o) { *this = o; }
  // Adds another record.  Mode -1 adds every additive value; mode 1 the
  // geometry, the weight and the resisting side (A, W, l, N, U, S, Se, Ne);
  // mode 2 the sliding side (T, Te).  Modes 1 and 2 together equal -1.
  void PlusData(const RESULTSLICE& o, int mode);
  void SetCFai(double cohesion, double phiDeg) {
    c = cohesion;
    phi = phiDeg;
  }
};
