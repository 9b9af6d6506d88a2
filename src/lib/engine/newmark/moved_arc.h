#pragma once
// The slip mass of a circle after it turned by θ about the centre (the
// moved arc of the Newmark analysis): every slice turns with the mass as a
// rigid column, so its base stays on the circle; its weight, width, base
// length and strength go with it, its centroid and base inclination are
// those of the new place, and its pore pressure is read from the water
// line, which stays where it was.  Re-cutting keeps every slice of the
// turned mass; with dropLifted the slices whose base midpoint rose above
// the ground (past the toe) leave the sums.  The coefficients (ky, Mdk,
// Mrk, J) are then those of CircleBlockState for the moved slices.
// Formulas: docs/engine-methods.md ("Moved arc").

#include "lib/engine/core/methods.h"
#include "lib/engine/core/section.h"
#include "lib/engine/newmark/rigid_block.h"

namespace qv::engine::newmark {

struct MovedArc {
  const SliceSet* rest = nullptr;    // the circle's mass at rest (isCircle)
  const Section* section = nullptr;  // ground and water; null: no water, nothing lifted
  MethodParams params;
  double g = 9.8;
  double gammaW = 9.81;
  bool dropLifted = false;
};

// The moved mass at rotation θ (rad, downslope), into out (its buffers
// are reused: no allocation once out has held the mass).
void MoveMass(const MovedArc& m, double theta, SliceSet& out);

// The coefficients of the moved mass; scratch holds the moved slices.
BlockState MovedBlockState(const MovedArc& m, double theta, SliceSet& scratch);

// The water elevation of the section at x (kNoValue where it has none).
double WaterAt(const Section& sec, double x);

}  // namespace qv::engine::newmark
