#pragma once
// Limit-equilibrium methods over a slice set: safety factor, required
// restraint force and the sums the reports print.  docs/engine-methods.md
// gives every formula with its derivation.

#include <span>
#include <vector>

#include "lib/engine/core/slicer.h"

namespace qv::engine {

enum class Method {
  kFellenius,          // Σ[c·l + (W cos α − u·l) tan φ] / Σ W sin α
  kModifiedFellenius,  // Σ[c·l + (W − u·b) cos α tan φ] / Σ W sin α
  kBishop,             // simplified Bishop (circles)
  kJanbu,              // simplified Janbu with its correction factor f0
};

struct MethodParams {
  Method method = Method::kFellenius;
  double kh = 0.0;  // horizontal seismic coefficient of the seismic state
  // Per-section multipliers of S and T (the R/a correction); empty for none.
  std::span<const double> sectionFactor;
  // A force at the head of the mass acting in the sliding direction (the
  // water thrust in a head crack): added to the sliding sum of Janbu, whose
  // sums are horizontal; the Fellenius family and Bishop ignore it.
  double endForce = 0.0;
  // Its increase in the seismic state (the seismic earth pressure of a
  // collapse zone), added to endForce there.
  double endForceSeismic = 0.0;
  // SHIN-Janbu crown crack: the bases within this depth below the crown
  // (CrackZone) carry no cohesion.  Janbu only; 0 for none.
  double crackZoneDepth = 0.0;
  // The Fellenius family: an effective normal force N − U (seismic:
  // N − Ne − U) below 0 is taken as 0, so that no slice's friction term
  // pulls the resistance down.  Off: it enters as it is.
  bool clipNU = false;
};

// The effective normal force of the Fellenius family as the friction term
// takes it: as it is, or 0 where it is negative and p.clipNU is on.
inline double EffectiveNormal(double eff, bool clip) { return clip && eff < 0.0 ? 0.0 : eff; }

// The slices [lo, hi) whose base midpoints lie within depth z below the
// crown (where the slip surface leaves the ground at the head), counted
// from the head end down to the first base below that depth.
struct CrackZone {
  std::size_t lo = 0, hi = 0;
  bool Has(std::size_t i) const { return i >= lo && i < hi; }
};
CrackZone CrackZoneOf(const SliceSet& set, double z);

enum class State { kNormal, kSeismic };

// The smallest m_α that Bishop and Janbu divide by.  Slices whose m_α falls
// below it (steep toe slices with high friction) would otherwise give an
// unbounded or negative resisting force; they are held at this floor.
inline constexpr double kMinMAlpha = 0.2;

struct FsResult {
  double fs = kNoValue;  // the safety factor (for Janbu: f0 · F0)
  double f0 = 1.0;       // Janbu's correction factor (1 for the others)
  int iterations = 0;
  bool converged = true;
  bool mAlphaLimited = false;  // some slice's m_α was held at kMinMAlpha
  bool noDrive = false;        // the sliding force ΣT was 0 or less: no factor
};

// Janbu's correction factor f0 = 1 + b1·(d/L − 1.4·(d/L)²) for the slice set.
double JanbuF0(const SliceSet& set, double crackZoneDepth = 0.0);

// The methods whose sums do not depend on the trial factor.
inline bool IsFelleniusFamily(Method m) { return m == Method::kFellenius || m == Method::kModifiedFellenius; }

// The factor the method's result is multiplied by: Janbu's f0 (with the
// crack zone of p), 1 for the others.
double F0Of(const SliceSet& set, const MethodParams& p);

// Safety factor of the state.  Leaves every slice's force terms (n, uForce,
// t, s, ne, te, se, fN, fE) as the method computed them at that factor.
// kNoValue when the sliding force vanishes or the iteration finds no factor.
FsResult ComputeFs(SliceSet& set, const MethodParams& p, State st);

// The same safety factor as ComputeFs, without writing the slices' force
// terms: for the many trial surfaces of a search, of which only the factor
// is kept (the surfaces shown or printed are calculated again in full).
FsResult ComputeFsOnly(SliceSet& set, const MethodParams& p, State st);

// Required restraint force for the planned factor pFs: numerator form
// pFs = (ΣS + Pr)/ΣT, denominator form pFs = ΣS/(ΣT − Pr).  For Bishop and
// Janbu ΣS is taken at the planned factor, so Pr is 0 exactly at Fs.
// kNoValue for a missing or non-positive planned factor.
double RequiredForce(SliceSet& set, const MethodParams& p, State st, double plannedFs, bool denominator);

// The resisting sum ΣS at the trial factor F and the sliding sum ΣT of the
// state, as RequiredForce takes them (F is not used by the Fellenius
// family; Janbu's sums are horizontal and F is without f0).  Leaves the
// slices' force terms as they were.
void SumsAt(SliceSet& set, const MethodParams& p, State st, double F, double* sumS, double* sumT);

// Totals of the slice terms as the last ComputeFs left them.
SliceSums Sum(const SliceSet& set);

// Back-analysis of the strength of the back-analysed slices (strength
// types 0 and 1) for an assumed safety factor fa, in the normal state.
// cAtZero: c when tan φ = 0; tAtZero: tan φ when c = 0 (kNoValue when the
// line never reaches that axis).
struct BackLine {
  double cAtZero = kNoValue, tAtZero = kNoValue;
  double sumL = 0;      // Σl of the back-analysed slices (c = 0 slices excluded)
  double sumN = 0;      // Σ(N − U) of the back-analysed slices
  double required = 0;  // fa·ΣT − ΣS of the known slices
  double knownS = 0;    // ΣS of the slices of known strength
  bool ok = false;
};
BackLine BackAnalyse(SliceSet& set, const MethodParams& p, double fa);
// tan φ on the back-analysis line for a given c, and c for a given tan φ.
// kNoValue when no value solves it.
double TanPhiFromC(SliceSet& set, const MethodParams& p, double fa, double c);
double CFromTanPhi(SliceSet& set, const MethodParams& p, double fa, double tanPhi);

}  // namespace qv::engine
