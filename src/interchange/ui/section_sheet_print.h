#pragma once
// The section sheet printed on one A3 landscape page through the toolkit's
// print dialog and printer: a document named "Quenvale" whose single page
// the builder draws on the printer's device context.
#include <string>

class wxWindow;
class CCase;
class CConditionList;
class CSaftyDanmen;

namespace qv {

// false with the reason when the print failed; a cancelled print dialog
// is not a failure.
bool PrintSectionSheetA3(wxWindow* parent, CConditionList* list, CCase* caseOrNone, CSaftyDanmen* flow,
                         std::string* error);

}  // namespace qv
