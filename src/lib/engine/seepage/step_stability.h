#pragma once
// The safety factor of a specified slip surface at every step of a seepage
// run: each step's head field is the pore-pressure field of the slicing.

#include <string>
#include <vector>

#include "lib/engine/core/methods.h"
#include "lib/engine/seepage/transient.h"

namespace qv::engine::seepage {

struct StepFs {
  double time = 0.0;
  double fsNormal = kNoValue;
  double fsSeismic = kNoValue;  // kNoValue when the method's kh is 0
  std::string message;          // why the step has no factor
};

// One row per step of `run`.  `options.pore` is replaced per step.
std::vector<StepFs> StabilityPerStep(const Section& sec, const SeepMesh& mesh, const TransientResult& run,
                                     const SlipSurface& surface, SliceOptions options,
                                     const MethodParams& method);

}  // namespace qv::engine::seepage
