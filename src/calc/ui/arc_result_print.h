#pragma once
// The print items of the repeated-arc results a case keeps once its search
// dialog is closed: what the case window's print command offers for a
// repeated-arc case.
#include "calc/ui/repeat_arc_dlg.h"

namespace qv {
// The print-item dialog of the arc case's results (the back-analysis's
// for a back-analysis), printing a copy of the case whose repeated slip
// surface is the arc selected last, else the deciding arc; the dialog's
// modal result, 0 (nothing shown) when the arc case holds no such arc.
int ShowArcResultPrint(const RepeatedArcUi& ui);
}  // namespace qv
