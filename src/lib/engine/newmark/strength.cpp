// Peak and residual strengths of the Newmark analysis (see strength.h).
#include "lib/engine/newmark/strength.h"

#include <cmath>

#include "lib/engine/site_binding.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"

namespace qv::engine::newmark {

NewmarkStrength StratumStrength(const CStratumProp& p, bool residual) {
  const double c = p.GetValue(residual ? kPropResidualC : kPropPeakC);
  const double phi = p.GetValue(residual ? kPropResidualPhi : kPropPeakPhi);
  return {ValueOr(c, ValueOr(p.GetValue(CStratumProp::kC), 0.0)),
          ValueOr(phi, ValueOr(p.GetValue(CStratumProp::kPhi), 0.0))};
}

std::vector<const CStratumProp*> MaterialProps(const CConditionList* list, const CCase* c,
                                               const BoundCase& bound) {
  // One entry per bound material, null until a record is found, so an index here is the material
  // index a slice carries; the early returns keep that size.
  std::vector<const CStratumProp*> out(bound.materialStrata.size(), nullptr);
  if (!list || !c) return out;
  auto* terrain = dynamic_cast<const CSpTopograph*>(c->GetActiveShape(kKindTopograph, list));
  const CShapeArray* polys = terrain ? terrain->GetPolyArray() : nullptr;
  if (!polys) return out;
  for (std::size_t m = 0; m < out.size(); ++m) {
    auto* st = dynamic_cast<const CSpStratum*>(polys->GetAt(bound.materialStrata[m]));
    if (!st) continue;
    // A record attached to the polygon wins over the one the list finds by property ID. The
    // pointers are borrowed, not owned by the result.
    out[m] = st->GetPropPtr() ? st->GetPropPtr() : list->GetStratumProp(st->GetPropID());
  }
  return out;
}

// Writes over the slices in place, so a second call on the same set starts from what the first
// left: after a peak call, a residual call without a residual c keeps the peak c.
void ApplyStrength(SliceSet& set, const std::vector<const CStratumProp*>& props, bool residual) {
  for (Slice& s : set.slices) {
    if (s.strengthType != kStrengthStratum && s.strengthType != kStrengthStratumC0) continue;
    if (s.material < 0 || s.material >= static_cast<int>(props.size()) ||
        !props[static_cast<std::size_t>(s.material)])
      continue;
    const CStratumProp& p = *props[static_cast<std::size_t>(s.material)];
    const double c = p.GetValue(residual ? kPropResidualC : kPropPeakC);
    const double phi = p.GetValue(residual ? kPropResidualPhi : kPropPeakPhi);
    // A slice of type kStrengthStratumC0 takes only the new φ and keeps its c.
    if (isvalids(c) && s.strengthType == kStrengthStratum) s.c = c;
    if (isvalids(phi)) {
      // Degrees and tangent change together so that they agree: φ = 30 gives tanPhi ≈ 0.577.
      s.phiDeg = phi;
      s.tanPhi = std::tan(phi * (3.14159265358979323846 / 180.0));
    }
  }
}

}  // namespace qv::engine::newmark
