// One step of an earthwork study (see earthwork_step.h).

#include "lib/planning/earthwork/earthwork_step.h"

namespace qv::earthwork {

bool ApplyEarthwork(qv::engine::CaseInput& in, const BranchBase& base, const EarthworkStep& step,
                    EarthworkOutcome* outcome, std::string* message) {
  // All changes go to a copy, and in is replaced only at the very end, so a refused step leaves
  // the caller's input untouched.
  qv::engine::CaseInput work = in;
  EarthworkOutcome r;
  r.oldGround = in.section.terrain;
  double fillPhi = qv::kNoValue;
  for (const EarthBody& b : step.bodies) {
    AppliedBody applied;
    // Each body is laid on the ground left by the one before, so the order of the bodies matters.
    if (!ApplyBody(work, b, &applied, message)) return false;
    auto& regions = b.kind == EarthBody::kCut ? r.cutRegions : r.fillRegions;
    regions.insert(regions.end(), applied.regions.begin(), applied.regions.end());
    // The first fill decides the fallback φ, with 0 standing in when its own is unset. That 0
    // counts as given, so a later fill is not consulted.
    if (b.kind == EarthBody::kFill && !isvalids(fillPhi)) fillPhi = ValueOr(b.material.phiDeg, 0.0);
  }
  r.newGround = work.section.terrain;
  // Compares the first ground with the last, not body by body.
  r.areas = CutFillAreas(r.oldGround, r.newGround);
  for (int end = 0; end < 2; ++end)
    if (std::string why = CheckTreatment(end == 0 ? step.toe : step.head, end == 0); !why.empty()) {
      if (message) *message = why;
      return false;
    }
  // Without a fill the fallback is φ at the base of the toe.
  if (!isvalids(fillPhi)) fillPhi = base.PhiAt(base.ToeX());
  // The body's geometry stands even when the surface cannot be carried.
  if (outcome) *outcome = r;
  auto surface = CarrySurface(work.surface, base, r.newGround, step.toe, step.head, fillPhi, message);
  if (!surface) return false;
  // Checked after carrying, since only the result shows whether a treatment has broken the circle.
  // The outcome then has its grounds and areas but an empty surface.
  if (step.circleOnly && !surface->isCircle) {
    if (message)
      *message = "簡便ビショップ法は円弧でないすべり面を計算できません。末端・頭部の処理を見直してください。";
    return false;
  }
  // Can only be cleared here: a case that was not a single arc does not become one.
  work.singleArc = work.singleArc && surface->isCircle;
  work.surface = *surface;
  // Fixes the direction from the original base, so the new ground cannot turn the sliding round.
  work.slicing.direction = base.slidesLeft ? -1 : 1;
  if (outcome) outcome->surface = *surface;
  in = std::move(work);
  return true;
}

// Hands the step to the runner as a change to its input; a refusal reaches the runner through why.
StepValues RunEarthworkStep(const CStepRunner& runner, const BranchBase& base, const EarthworkStep& step,
                            EarthworkOutcome* outcome, double plannedN, double plannedE) {
  return runner.Run([&](qv::engine::CaseInput& in,
                        std::string* why) { return ApplyEarthwork(in, base, step, outcome, why); },
                    plannedN, plannedE);
}

}  // namespace qv::earthwork

namespace qv {

StepPicture PictureOf(const earthwork::EarthworkOutcome& o) {
  StepPicture p;
  p.cuts = o.cutRegions;
  p.fills = o.fillRegions;
  p.slip = SlipLines(o.surface, o.newGround);
  return p;
}

}  // namespace qv
