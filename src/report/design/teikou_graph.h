#pragma once
// The three pile-range graphs of the effective-resistance study: the slice
// division, the effective resistance Ru with the required restraint force
// and the pile range marked, and their legend.  Drawn at print time from the
// countermeasure object's record of mode 7 (its case is recalculated; the
// range is the record's).

#include "lib/base/dc_types.h"

class CReportView;
namespace qv {
class DC;
}

namespace qv::report {

// The slice division in divisionRect and Ru with the range in rangeRect
// (one figure over both when they differ), the legend in legendRect.
// Returns false when the record has no case or nothing could be drawn.
bool DrawTeikouGraph(CReportView& view, DC* divisionDC, Rect divisionRect, DC* rangeDC, Rect rangeRect,
                     DC* legendDC, Rect legendRect);

}  // namespace qv::report
