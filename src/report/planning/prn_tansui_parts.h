#pragma once
// The parts the two impounded-water reports share (the specified slip
// surface's CPrnAutoTansui and the repeated arcs' CPrnAutoTansuiEnko): the
// base-condition slots, the water-level table, the strata part, the result
// tables and the graph page, all read from one CTansuiData.

#include <string>

class CPrnKLV;
class CTansuiData;

namespace qv::report::tansui {

inline constexpr char kMain[] = "AutoTansui.hfm";
inline constexpr char kTiso[] = "AutoTansuiTiso.hfm";
inline constexpr char kNewWater[] = "AutoTansuiNewWater.hfm";
inline constexpr bool kPortrait = false;

// A residual-line row number, "%4d".
std::string RowNumber(int n);
// "湛水計算(基準水面法)" or "湛水計算(フィルダム法)".
std::string Title(bool standardWater);
// Slots 0-3 from the base settings.
void SetBaseSlots(CPrnKLV& r, const CTansuiData& d);
// The stratum template ("AutoTansuiTiso.hfm" under the per-stratum flag)
// and the water-level template ("AutoTansuiNewWater.hfm" in the residual-
// line mode, else the stratum template).
std::string StratumTemplate(const CTansuiData& d);
std::string WaterLevelTemplate(const CTansuiData& d);
// Blocks "2", five times "3", "4" of the water-level template.
void LayLevelTable(CPrnKLV& r, const CTansuiData& d);
// Under the per-stratum flag: blocks "5", "6" per stratum property, "7";
// returns the number of stratum properties laid (0 without the flag).
int LayStrataPart(CPrnKLV& r, const CTansuiData& d);
// Slots 105 and 106: the two ratios as percentages, "   -  " above 1.
void SetRatioSlots(CPrnKLV& r, const CTansuiData& d);
// One result table (direction 0 rising, 1 falling), paged by the 40.0
// line counter; nothing for an empty list.
void LayLevelResults(CPrnKLV& r, const CTansuiData& d, int direction, bool seismic);
// The result part: heading, rising table, gap, falling table, new page and
// block "11".
void LayResultPart(CPrnKLV& r, const CTansuiData& d, bool seismic);
// The graph page (the three frames drawn at print time by their titles).
void LayGraphPage(CPrnKLV& r);

}  // namespace qv::report::tansui
