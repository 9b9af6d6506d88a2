#pragma once
// The calculation commands of the section view, bound on the view.

class CKLVwinView;

namespace qv {

void BindViewCalcCommands(CKLVwinView* view);

}  // namespace qv
