#pragma once
// The forces of ground anchors on a sliding mass: each anchor row adds, per
// metre of slope, a restraining force along the slip surface and a
// tightening force through the friction of the normal force it adds.  The
// safety factor with the anchors in place, and the anchor force that
// brings the mass to a planned factor, in the numerator or the denominator
// form.  docs/construction-stages.md gives the formulas.

#include <vector>

#include "lib/base/sentinel.h"
#include "lib/engine/core/methods.h"

namespace qv::anchor {

// How an anchor works on the slip surface: 0 restraining only (T cos β),
// 1 tightening only (T sin β tan φ), 2 both.
inline double RestrainFactor(int effectKind) { return effectKind == 0 || effectKind == 2 ? 1.0 : 0.0; }
inline double TightenFactor(int effectKind) { return effectKind == 1 || effectKind == 2 ? 1.0 : 0.0; }

// One anchor row where it crosses the slip surface.
struct RowGeometry {
  double betaDeg = 0;  // β = α + θ
  double tanPhi = 0;   // tan φ of the slip surface at the crossing
  double spacing = 1;  // horizontal spacing of the anchors of the row (m)
};

// The two sums the anchors add, per metre of slope.
struct AnchorSums {
  double restrain = 0;  // Σ k_c · T_j cos β_j
  double tighten = 0;   // Σ k_s · T_j sin β_j tan φ_j
};

// The sums of the rows with every anchor carrying the force td (kN each):
// T_j = td / spacing_j.
AnchorSums RowSums(const std::vector<RowGeometry>& rows, int effectKind, double td);

enum Form : int { kNumerator = 0, kDenominator = 1 };

// The safety factor with the anchor sums: numerator form
// Fs = (ΣS + restrain + tighten) / ΣT, denominator form
// Fs = (ΣS + tighten) / (ΣT − restrain).  Bishop and Janbu take ΣS at the
// trial factor and solve for it (Janbu's result times f0).  kNoValue when
// the mass has no slices, no sliding force is left, or no factor solves it.
double AnchorFs(engine::SliceSet& set, const engine::MethodParams& p, engine::State st,
                const AnchorSums& sums, int form);

// The force per anchor that brings the mass with the rows to the planned
// factor: the closed form with ΣS at the planned factor (exact for every
// method, since that is the factor the anchors must give), checked, and
// found by bisection on the force (the factor rises with it) where the
// check fails.  May be 0 or less when the mass needs no anchors.  kNoValue
// for a planned factor not above 0, no rows, rows that add nothing
// (β = 90° restraining only, φ = 0 tightening only) or no solution.
double RequiredAnchorForce(engine::SliceSet& set, const engine::MethodParams& p, engine::State st,
                           const std::vector<RowGeometry>& rows, int effectKind, int form, double plannedFs);

// Anchors per metre of slope: Σ 1 / spacing_j.
double AnchorsPerMetre(const std::vector<RowGeometry>& rows);

// The one row that acts like the rows together when each anchor carries td:
// force P = Σ td / a_j (kN/m), β with P·cos β = Σ T_j cos β_j and tan φ with
// P·sin β·tan φ = Σ T_j sin β_j tan φ_j.  The report prints the safety
// factor's formula with one P, β and tan φ; with these it gives the factor
// of the rows (rows crossing the surface at different α or φ have no
// common angle).  kNoValue fields without rows or force.
struct EquivalentRow {
  double force = kNoValue;
  double betaDeg = kNoValue;
  double tanPhi = kNoValue;
};
EquivalentRow Equivalent(const std::vector<RowGeometry>& rows, double td);

// The four stage values N1–N4 the report prints: ΣS and ΣT at the stage's
// own factor fs (the planned factor when fs has no value), so that the
// printed formula closes for Bishop too; the equivalent α (β − mean θ);
// the total force per metre P.
void StageValues(engine::SliceSet& set, const engine::MethodParams& p, double fs, double plannedFs,
                 const std::vector<RowGeometry>& rows, double meanTheta, double td, double n[4]);

}  // namespace qv::anchor
