#pragma once
// What the forms of the two anchor checks share (the anchor works of mode
// 12 and the cut with anchors of mode 13): the anchor data's fields, the
// columns and rows of the stage list.  Internal to the planning library.

#include <string>
#include <vector>

#include "lib/planning/anchor_data.h"
#include "lib/planning/study_forms.h"

namespace qv {

constexpr int kAnchorFormSteps = 3;  // the installation steps a form shows

// Appends the anchor data's fields (planned Fs first, the installation
// steps last); withOrder adds the installation order (mode 13 always
// installs from the top down).  Gives the data the steps the form shows.
void AddAnchorFields(std::vector<StudyField>& fields, CAnchorData& d, bool withOrder);
// The stage list of the check; elevation adds each stage's elevation.
std::vector<std::string> AnchorStageColumns(bool elevation);
std::vector<std::vector<std::string>> AnchorStageRows(const CAnchorData& d, bool elevation);

}  // namespace qv
