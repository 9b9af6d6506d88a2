#pragma once
// The impounded-water calculation on the specified slip surface
// (countermeasure mode 5): every rising and falling row of the data is
// calculated on a copy of the data's case under the row's level and water
// (CTansuiData::ApplyLevel), by the engine's impounded-water formulas of
// the method code, with the planned safety factors of the base settings.

#include <string>

class CConditionList;
class CTansuiData;
namespace qv {
struct StepPicture;
}

// Fills every row's normal and seismic safety factor and required
// restraint force (m_dMinFs, m_dMinFsE, m_dMaxPr, m_dMaxPrE: a single
// surface is its own least and largest) and, for the reference-water-
// surface methods, the least normal factor and its level.  false with the
// message for the user when the data cannot be calculated; a row the
// engine refuses keeps -9e32.
bool RunTansuiSlip(CTansuiData& data, const CConditionList* list, std::string* message);

namespace qv {

// The picture of a water level of the impounded-water data: the slip
// surface of the data's case, the reservoir at the level and the level's
// water in the slope.  false with the message when the row or its case is
// missing.
bool TansuiRowPicture(const CTansuiData& data, bool falling, int row, const CConditionList* list,
                      StepPicture* out, std::string* message);

}  // namespace qv
