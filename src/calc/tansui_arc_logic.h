#pragma once
// The impounded-water dialog over repeated arcs and the embankment-crack
// dialog without their windows: the questions their commands ask before
// other results are cleared, the start checks, the condition texts, and
// the contents of the level grid and of one level's arc list.

#include <array>
#include <string>
#include <vector>

#include "lib/base/dc_types.h"
#include "lib/engine/repeat/rep_mesh.h"

class CArcCase;
class CConditionList;
class CShapeArray;
class CTansui;
class CTansuiData;

namespace qv {

// ---- questions of the commands ----
// Before the impounded-water search: asked whenever the arc case holds
// results, naming their kind; "" without results.
std::string TansuiChangeQuestion(const CArcCase& arc);
// Before the embankment-crack search: "" for a crack case or without
// results.
bool IsCrackCase(const CArcCase& arc);
std::string WeakSoilChangeQuestion(const CArcCase& arc);
// The impounded-water results found by another arc command.
std::string TansuiResultQuestion(const std::string& commandName);

// ---- start checks ----
// Specified slip-surface strength 1 or 2 with an undefined c or φ.
std::string TansuiStrengthCheck(const CArcCase& arc, const CConditionList* site);

// ---- texts ----
// The method, "（地震時考慮）" with the seismic state, and the falling
// reservoir's way of giving its residual pore pressure.
std::string TansuiMethodText(const CTansuiData& data, int fallMethod);

// ---- the level grid ----
inline constexpr int kTansuiLevelCols = 5;
struct TansuiCell {
  std::string text;
  Colour colour = Rgb(0, 0, 0);
  int decimals = 3;
  friend bool operator==(const TansuiCell&, const TansuiCell&) = default;
};
using TansuiLevelRow = std::array<TansuiCell, kTansuiLevelCols>;
std::array<std::string, kTansuiLevelCols> TansuiLevelHeaders(bool si);
// One row per level of the direction (0 rising, 1 falling): elevation,
// least normal Fs (red below the planned factor, else blue), largest
// normal Pr, and with the seismic state its two counterparts (else empty).
std::vector<TansuiLevelRow> BuildTansuiLevelRows(const CTansuiData& data, int direction);
// The level of the grid's active row (1-based), -1 outside the rows.
int TansuiSelectedLevel(int activeRow, int rows);

// ---- one level's arc list ----
inline constexpr int kTansuiArcCols = 8;
using TansuiArcRow = std::array<TansuiCell, kTansuiArcCols>;
std::array<std::string, kTansuiArcCols> TansuiArcHeaders(bool si);
// One row per result, the level's deciding values red.
std::vector<TansuiArcRow> BuildTansuiArcRows(const CRepResultArray& results, const CTansui& level,
                                             bool seismic);

// ---- embankment crack on soft ground ----
// The crack settings of the soft-ground case: the switch (the arc case's
// crack kind) and the depth of the deepest crack (m, -9e32 not given),
// which the engine's embankment-stratum dialog keeps.
// The embankment strata and the crack depth, "(未設定)" without an
// embankment stratum.  An index beyond the strata reads none of them.
std::string WeakSoilText(const CArcCase& arc, const CShapeArray* strata, double crackDepth);
// The message of the last failing check of the soft-ground settings, ""
// when they are complete.  An embankment stratum beyond the strata is
// refused.
std::string WeakSoilCheck(const CArcCase& arc, const CShapeArray* strata, double crackDepth);

}  // namespace qv
