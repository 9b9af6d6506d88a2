#pragma once
// The correlation chart of the impounded-water calculation: the least
// safety factor of every calculated water level against the level, one
// line for the rising and one for the falling reservoir (the seismic
// state dashed when it was calculated), and the planned safety factors as
// vertical lines.  Drawn through qv::DC into a rectangle of device units.

#include <string>
#include <vector>

#include "lib/base/dc_types.h"

class CTansuiData;
namespace qv {
class DC;
}

namespace qv {

// One line of the chart: (Fs, water elevation) per calculated level, in
// the order of the levels sorted by elevation.
struct TansuiChartLine {
  int direction = 0;  // 0 rising, 1 falling
  bool seismic = false;
  std::vector<double> fs, level;
};
// `pr`: the required restraint force in place of the safety factor (the
// `fs` member then holds the force).
std::vector<TansuiChartLine> TansuiChartLines(const CTansuiData& data, bool pr = false);

// Axis ranges (a margin around the values, whole steps); false when no
// level has a safety factor.
struct TansuiChartRange {
  double fsMin = 0, fsMax = 0, fsStep = 0;
  double levelMin = 0, levelMax = 0, levelStep = 0;
};
bool TansuiChartRangeOf(const CTansuiData& data, TansuiChartRange* range);
// An axis over lo..hi in whole "nice" steps, about n of them.
void TansuiAxis(double lo, double hi, int n, double* from, double* to, double* step);
// A tick's label, with the decimals the step needs.
std::string TansuiAxisLabel(double v, double step);

// Draws the chart into the rectangle; without a level with a safety factor
// it writes "計算結果がありません。" in the middle.
void DrawTansuiChart(DC* dc, const Rect& area, const CTansuiData& data);

// The printed impounded-water graphs: elevation against the safety factor
// (first slot), against the required restraint force (second slot) and
// their legend (third slot); a slot with a null DC is skipped.  The
// rectangles are in the page's units, y upwards when top > bottom.
// `word` is 1 for the word-processor output (thicker lines).
void DrawTansuiGraph(const CTansuiData& data, DC* fsDC, Rect fsRect, DC* prDC, Rect prRect, DC* legendDC,
                     Rect legendRect, int word);

}  // namespace qv
