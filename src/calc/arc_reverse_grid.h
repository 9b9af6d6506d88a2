#pragma once
// The back-analysis over repeated arcs without its window: the further
// start checks (layers to back-analyse, crack strength, assumed safety
// factor), the layers text, the eleven-column result grid with its red
// deciding values, the sort key of each column and the display-condition
// text with the back-analysis filters.
#include <array>
#include <string>
#include <vector>

#include "lib/engine/repeat/rep_mesh.h"
class CArcCase;
class CConditionList;
class CRepeateKey;
class CShapeArray;

namespace qv {

// The first reason the back-analysis cannot start beyond the search's own
// run check, "" when it can.  strata are the stratum polygons of the active
// terrain (null: none).
std::string ArcReverseLayerCheck(const CArcCase& arc, const CShapeArray* strata);
// Cracks considered with specified crack strength 1 or 2 whose c or φ is
// undefined.
std::string ArcReverseCrackCheck(const CArcCase& arc, const CConditionList* site);
std::string ArcReverseAssumedFsCheck(const CRepeateKey& key);
// The three in order; the first failure.
std::string ArcReverseFullCheck(const CArcCase& arc, const CShapeArray* strata, const CConditionList* site);

// The names of the strata marked for back-analysis, joined by ", ".
std::string ArcReverseLayersText(const CArcCase& arc, const CShapeArray* strata);

// ---- the result grid ----
inline constexpr int kArcReverseCols = 11;
struct ArcReverseCell {
  std::string text;
  bool red = false;
  int decimals = 3;
  friend bool operator==(const ArcReverseCell&, const ArcReverseCell&) = default;
};
using ArcReverseRow = std::array<ArcReverseCell, kArcReverseCols>;
std::array<std::string, kArcReverseCols> ArcReverseGridHeaders(bool si);
// A row decides when its safety factor is the arc case's least; its c (its
// φ) is red when c (φ) is the determined parameter and equals the deciding
// arc's.
std::vector<ArcReverseRow> BuildArcReverseGrid(const CRepResultArray& results, const CArcCase& arc);
// Sort key of a grid column (1-11), -1 for any other.
int ArcReverseSortKey(int col);

// The active filters (the back-analysis ones included), a line break,
// then the counts when total >= 0.
std::string ArcReverseConditionText(const CRepeateKey& key, int shown, int total);
// The number of results with the filters used by this dialog switched off.
int ArcReverseCountAll(const CArcCase& arc);

// ---- the display filter of the back-analysis ----
struct ArcReverseFilterFields {
  int c0 = 0, phi0 = 0, depth = 0, overhang = 0;
  double c0Limit = -9e32, phi0Limit = -9e32, depthLimit = -9e32;
  friend bool operator==(const ArcReverseFilterFields&, const ArcReverseFilterFields&) = default;
};
ArcReverseFilterFields ReadArcReverseFilter(const CRepeateKey& key);
// Writes the switches, the overhang exclusion and the limits; the plain
// search's filters and the display mode stay.
void WriteArcReverseFilter(const ArcReverseFilterFields& f, CRepeateKey* key);

// The message for a case-data code that stops the command, "" for the codes
// under which the back-analysis may go on (0 and 6: strengths missing).
std::string ArcReverseCaseDataMessage(int code);
}  // namespace qv
