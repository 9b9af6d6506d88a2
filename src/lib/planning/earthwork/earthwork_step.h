#pragma once
// One step of an earthwork study: the bodies laid on a copy of the case's
// input (in order), the slip surface carried to the new ground, then the
// step runner's factors in the case's own sliding direction.

#include <string>
#include <vector>

#include "lib/planning/earthwork/body.h"
#include "lib/planning/earthwork/carry_surface.h"
#include "lib/planning/step_picture.h"
#include "lib/planning/step_runner.h"

namespace qv::earthwork {

struct EarthworkStep {
  std::vector<EarthBody> bodies;
  EndTreatment toe, head;
  // The case's method takes one circular arc only (simplified Bishop): a
  // step whose carried surface is no longer a circle is refused.
  bool circleOnly = false;
};

// What a step laid: the grounds, the areas (cut and fill summed over the
// bodies), the outlines and the surface used (empty pieces when refused).
struct EarthworkOutcome {
  Line oldGround, newGround;
  Areas areas;
  std::vector<Line> cutRegions, fillRegions;
  qv::engine::SlipSurface surface;
};

// Lays the step's bodies and carries the surface on an input; false with
// the message (naming the field) when a body or the surface is refused.
bool ApplyEarthwork(qv::engine::CaseInput& in, const BranchBase& base, const EarthworkStep& step,
                    EarthworkOutcome* outcome, std::string* message);

// The step's factors; a refused step keeps −9e32 with its reason.
StepValues RunEarthworkStep(const CStepRunner& runner, const BranchBase& base, const EarthworkStep& step,
                            EarthworkOutcome* outcome = nullptr, double plannedN = qv::kNoValue,
                            double plannedE = qv::kNoValue);

}  // namespace qv::earthwork

namespace qv {

// The picture of a laid earthwork step: its outlines and carried surface.
StepPicture PictureOf(const earthwork::EarthworkOutcome& outcome);

}  // namespace qv
