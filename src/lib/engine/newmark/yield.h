#pragma once
// The yield coefficient of a slip mass (the seismic coefficient at which its
// seismic safety factor falls to a given value) and the coefficients of a
// circle's rigid-block motion, from a sliced mass.  Formulas:
// docs/engine-methods.md ("Sliding displacement of a circle").

#include "lib/engine/core/methods.h"
#include "lib/engine/newmark/rigid_block.h"

namespace qv::engine::newmark {

// kh at which the seismic factor of the method equals `fs` (kNoValue when
// the factor is already below it without an earthquake, when the mass has no
// sliding force, or when no kh up to 100 brings it down).  The Fellenius
// family is linear in kh and solved in closed form; the other methods by
// bisection to 1e-12 (the factor falls as kh grows).
double KhReverse(SliceSet& set, MethodParams p, double fs);

// The rigid-block coefficients of a circle (ky at Fs = 1, Mdk, Mrk, J) by
// the Fellenius family's moment sums; `g` in m/s².  ky is kNoValue when
// the mass has none.  Not a circle, or no slices: all zero with ky kNoValue.
BlockState CircleBlockState(SliceSet& set, const MethodParams& p, double g);

}  // namespace qv::engine::newmark
