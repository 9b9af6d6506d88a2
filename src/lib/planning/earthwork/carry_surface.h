#pragma once
// Carries a case's slip surface to the new ground of an earth body: where a
// fill buries an end of the sliding mass, the surface leaves that end for
// the new ground by the end's treatment, and the new section takes the
// end's strength (the strata's values where it is unset).  An end the body
// does not bury keeps the surface as it is.
//
// Toe treatments: 0 the end section extended (a circle stays a circle),
// 1 a given angle from the horizontal, 2 45° − φ/2 of the toe strength's φ,
// 3 a given angle added to the end section's inclination.  Head: 0 and 1.

#include <optional>
#include <string>

#include "lib/engine/site_binding.h"
#include "lib/planning/branch_surface.h"
#include "lib/planning/earthwork/body.h"

namespace qv::earthwork {

struct EndTreatment {
  enum Kind : int { kExtend = 0, kFromHorizontal = 1, kPassive = 2, kFromSection = 3 };
  int kind = kExtend;
  double angleDeg = qv::kNoValue;                  // kinds 1 and 3
  double c = qv::kNoValue, phiDeg = qv::kNoValue;  // the new section's strength
};

// The captions of the treatments (the report's and the dialog's words);
// "" outside the range.
std::string ToeTreatmentText(int kind);
std::string HeadTreatmentText(int kind);

// Checks a treatment: the kind in range (toe 0-3, head 0-1), the angle
// given where the kind needs it and within (−90°, 90°), the strength in
// range.  The message names the field.
std::string CheckTreatment(const EndTreatment& t, bool toe);

// The surface carried to newGround.  fallbackPhi: φ for treatment 2 when
// the toe strength has none (the fill material's).  nullopt with a message
// when an end cannot reach the new ground.
std::optional<qv::engine::SlipSurface> CarrySurface(const qv::engine::SlipSurface& surface,
                                                    const BranchBase& base, const Line& newGround,
                                                    const EndTreatment& toe, const EndTreatment& head,
                                                    double fallbackPhi, std::string* message);

}  // namespace qv::earthwork
