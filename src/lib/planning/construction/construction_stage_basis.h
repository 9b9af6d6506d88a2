#pragma once
// What the construction-stage checks share (the cut and fill projects of
// modes 10 and 11, the cut with anchors of mode 13): the checks of a
// project's inputs, what its stages are built on, and the change of the
// base case's input that makes the ground of one stage.  Internal to the
// planning library.

#include <optional>
#include <string>

#include "lib/planning/branch_surface.h"
#include "lib/planning/construction/construction_project.h"
#include "lib/planning/earthwork/earthwork_step.h"
#include "lib/planning/profile.h"
#include "lib/planning/step_runner.h"

namespace qv::stages {

// The project's fields and cases; the message names the field at fault.
bool CheckProjectInput(const CProjectLineData& p, std::string* message);

// What the stages stand on: the old ground (the base case's terrain), the
// planned terrain, the base case's input (soil, method) and the input the
// slip surface and water come from (a cut: the planned-terrain case's, a
// fill: the base case's), and the surface's extension base.
struct ProjectBasis {
  bool fill = false;
  qv::earthwork::Line old, planned;
  CStepRunner runner, planRunner;
  std::optional<BranchBase> branch;
  const qv::engine::CaseInput& Shapes() const { return fill ? runner.Input() : planRunner.Input(); }
};
// false with the message (a case without a planned terrain, a case the
// calculation refuses).  Checks the inputs first.
bool TakeProjectBasis(const CProjectLineData& p, const CConditionList* list, ProjectBasis* out,
                      std::string* message);

// One stage at the check elevation e: its earthwork (none when nothing is
// cut or filled), its ground and the areas between it and the old ground.
struct StageGround {
  qv::earthwork::EarthworkStep step;
  qv::earthwork::Line ground;
  qv::earthwork::Areas areas;
};
StageGround MakeStageGround(const ProjectBasis& b, const CProjectLineBase& base, double e);

// The base case's input changed to the stage: the slip surface and water
// of the shapes' input (a cut), the stage's earthwork, the surface carried.
bool ApplyStage(qv::engine::CaseInput& in, const ProjectBasis& b, const StageGround& s, std::string* reason);

}  // namespace qv::stages
