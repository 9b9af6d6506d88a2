#pragma once
// The graph frame "ニューマーク円弧" of the Newmark report: the section with
// the slip mass of the analysed circle turned about its centre by the final
// rotation (drawn in red over the section).  The R/a kind, whose mass does
// not turn as one body, shows the plain section.

#include <vector>

#include "lib/base/geometry.h"
#include "report/base/report_view.h"

class CNewmarkCommon;
class CShape;

namespace qv::report {

// The outline of the mass above the circle (xc, yc, r) between its ground
// points L and R, turned by theta downslope about the centre: clockwise
// when the mass slides to the left (the ground rises to the right).  The
// arc first (L to R through the bottom), then the ground back to L.
std::vector<qv::Pt> TurnedMass(const CShape* terrain, qv::Pt centre, double r, qv::Pt left, qv::Pt right,
                               double theta);

void DrawNewmarkFrame(CReportView& view, qv::DC* g, const qv::Rect& rect);

}  // namespace qv::report
