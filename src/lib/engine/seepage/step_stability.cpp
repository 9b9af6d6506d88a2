// Safety factors along a seepage run (see step_stability.h).

#include "lib/engine/seepage/step_stability.h"

#include "lib/engine/seepage/phreatic.h"

namespace qv::engine::seepage {

// Computes the safety factors of one slip surface for each step of a seepage run, by turning the
// step's heads into a pore-pressure field, slicing with it and evaluating the slices. A step that
// fails keeps its default factors and gets a message, so rows still match steps in order.
std::vector<StepFs> StabilityPerStep(const Section& sec, const SeepMesh& mesh, const TransientResult& run,
                                     const SlipSurface& surface, SliceOptions options,
                                     const MethodParams& method) {
  std::vector<StepFs> out;
  out.reserve(run.steps.size());
  SliceSet set;
  for (const TransientStep& step : run.steps) {
    StepFs row;
    row.time = step.time;
    std::string error;
    const auto field = MeshPoreField::Make(mesh, step.head, &error);
    if (!field) {
      row.message = error;
      out.push_back(row);
      continue;
    }
    // The field lives only for this pass, so the pointer must be set anew before each slicing.
    options.pore = &*field;
    if (MakeSlices(sec, surface, options, set) != SliceStatus::kOk) {
      row.message = "the slip surface cannot be sliced";
      out.push_back(row);
      continue;
    }
    row.fsNormal = ComputeFs(set, method, State::kNormal).fs;
    if (method.kh > 0.0) row.fsSeismic = ComputeFs(set, method, State::kSeismic).fs;
    out.push_back(row);
  }
  return out;
}

}  // namespace qv::engine::seepage
