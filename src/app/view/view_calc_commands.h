#pragma once
// The calculation commands of the section view, bound on the view.

class CKLVwinView;

namespace qv {

void BindViewCalcCommands(CKLVwinView* view);

struct RepeatedArcUi;
// The repeated-arc commands take the same description of the view's case;
// false without a document.
bool FillArcUi(CKLVwinView* view, RepeatedArcUi& ui);

}  // namespace qv
