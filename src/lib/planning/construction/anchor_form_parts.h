#pragma once
// What the forms of the two anchor checks share (the anchor works of mode
// 12 and the cut with anchors of mode 13): the anchor data's fields, the
// columns and rows of the stage list.  Internal to the planning library.

#include <string>
#include <vector>

#include "lib/planning/construction/anchor_data.h"
#include "lib/planning/construction/construction_project.h"
#include "lib/planning/study_forms.h"

class CTaisakukou;

namespace qv {

constexpr int kAnchorFormSteps = 3;  // the installation steps a form shows

// Appends the anchor data's fields (planned Fs first, the installation
// steps last); withOrder adds the installation order (mode 13 always
// installs from the top down).  Gives the data the steps the form shows.
void AddAnchorFields(std::vector<StudyField>& fields, CAnchorData& d, bool withOrder);
// The stage list of the check; elevation adds each stage's elevation.
std::vector<std::string> AnchorStageColumns(bool elevation);
std::vector<std::vector<std::string>> AnchorStageRows(const CAnchorData& d, bool elevation);
// Makes stage `row` of the list the current anchor stage (the view draws
// the anchors installed up to it, the anchor-force pages print it) and,
// with a project, its stage ground the current stage; the drawing flag on.
// false for a row that does not exist.
bool ChooseAnchorStage(CTaisakukou& t, CAnchorData& d, CProjectLineBase* project, int row);
// The row of the current anchor stage (0 when none).
int ShownAnchorStage(const CAnchorData& d);

}  // namespace qv
