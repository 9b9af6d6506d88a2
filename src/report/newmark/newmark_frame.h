#pragma once
// The graph frame "ニューマーク円弧" of the Newmark report: the section with
// the slip mass of the analysed circle turned about its centre by the final
// rotation, or in the R/a kind the arc–line–arc surface moved by the final
// displacement (drawn in red over the section).

#include <vector>

#include "lib/base/geometry.h"
#include "report/base/report_view.h"

class CNewmarkCommon;
struct NewmarkTurnedArc;
class CShape;

namespace qv::report {

// The outline of the analysed mass after its turn: the turned arc (L to
// R through the bottom of the circle), then the ground that lay between
// the unturned ends xl and xr, turned the same way, back to L.
std::vector<qv::Pt> TurnedMass(const CShape* terrain, const NewmarkTurnedArc& arc, double xl, double xr);

void DrawNewmarkFrame(CReportView& view, qv::DC* g, const qv::Rect& rect);

}  // namespace qv::report
