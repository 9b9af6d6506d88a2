#pragma once
// An earth body laid on a copy of a case's input: a cut lowers the terrain
// to its profile; a fill raises it and the raised ground becomes a zone of
// the fill material, first in the zone list so that it wins over the
// strata.  The water line is clipped to the new ground.  The volume of the
// body (per metre of section) is the exact area between the two grounds.

#include <string>
#include <vector>

#include "lib/engine/site_binding.h"
#include "lib/planning/profile.h"

namespace qv::earthwork {

// The fill material: the stratum's two texts and its strength and weights.
struct FillMaterial {
  std::string name, soilName;
  double gammaT = qv::kNoValue, gammaSat = qv::kNoValue;  // γsat unset: γt
  double phiDeg = qv::kNoValue, c = qv::kNoValue;         // unset: 0
};

// Refuses a material without γt, or with values no soil has; the message
// names the field.  Empty when usable.
std::string CheckFillMaterial(const FillMaterial& m);

struct EarthBody {
  enum Kind : int { kCut = 0, kFill = 1 };
  Kind kind = kCut;
  Line profile;           // the cut or fill profile
  std::string field;      // the field the profile comes from, for messages
  FillMaterial material;  // a fill's
};

struct AppliedBody {
  Line oldGround, newGround;
  Areas areas;                                              // cut and fill
  std::vector<Line> regions;                                // the body's outline(s) between the grounds
  double Volume() const { return areas.cut + areas.fill; }  // × 1 m
};

// Lays the body on the input: the terrain, the zones and materials (a
// fill), the water line.  false with a message naming the field when the
// profile misses the ground or a fill's material is unusable; the input
// is then unchanged.
bool ApplyBody(qv::engine::CaseInput& in, const EarthBody& body, AppliedBody* out, std::string* message);

// Only the geometry: the new ground and areas of a profile on a ground
// (no checks).
AppliedBody BodyOnGround(const Line& ground, const EarthBody& body);

}  // namespace qv::earthwork
