#pragma once
// The details of one arc of the back-analysis over repeated arcs without
// the window: the strata marked as the layers to back-analyse while the
// details or the print items are open, the values of the arc (its own
// calculation under the determined strength) and the fourteen rows the
// details grid shows.
#include <array>
#include <string>
#include <vector>

#include "lib/base/sentinel.h"

class CArcCase;
class CCase;
class CConditionList;
class CRepMeshPoint;
class CShapeArray;

namespace qv {

// The strata of the active terrain that are being back-analysed (index
// among its stratum polygons, 1 marked).  The back-analysis dialog marks
// them from its arc case while the details or the print items of an arc
// are open, so that the calculation of that arc and the printing treat
// them as the unknown layers; afterwards they are cleared.
class ArcReverseLayerMarks {
 public:
  static void Mark(const CArcCase& arc, const CShapeArray* strata);
  static void Clear();
  static const std::vector<int>& Get();
  static bool IsMarked(int stratum);
};

// Marks for the life of the object.
class ScopedArcReverseLayerMarks {
 public:
  ScopedArcReverseLayerMarks(const CArcCase& arc, const CShapeArray* strata) {
    ArcReverseLayerMarks::Mark(arc, strata);
  }
  ~ScopedArcReverseLayerMarks() { ArcReverseLayerMarks::Clear(); }
  ScopedArcReverseLayerMarks(const ScopedArcReverseLayerMarks&) = delete;
  ScopedArcReverseLayerMarks& operator=(const ScopedArcReverseLayerMarks&) = delete;
};

// What the details show of one arc; -9e32 where there is no value.
struct ArcReverseInfo {
  double assumedFs = kNoValue;
  double fs = kNoValue;  // the arc's safety factor under the determined pair
  double detC = kNoValue, detPhi = kNoValue, detTanPhi = kNoValue;
  // Slice totals of the arc: length, area, sliding, resisting, normal and
  // pore-water force.
  double totalL = kNoValue, totalA = kNoValue, totalT = kNoValue, totalS = kNoValue, totalN = kNoValue,
         totalU = kNoValue;
  // The arc's own back-calculated values: c at φ = 0, φ and tan φ at c = 0.
  double c0 = kNoValue, phi0 = kNoValue, tanPhi0 = kNoValue;
};

// The arc's values.  c is the case prepared for the arc (formula settings,
// its slip surface set to the arc, the determined c and φ as its
// back-analysed strength); backStrata the marked layers.  The totals are
// the forces of the arc's calculation (qv::CaseCalculation along the arc,
// the marked layers taking the determined strength).
ArcReverseInfo ComputeArcReverseInfo(CCase* c, const CConditionList* site, const CArcCase& arc,
                                     const CRepMeshPoint& point, const std::vector<int>& backStrata);

// One row of the details grid: item, description, symbol, unit and value
// (the value "---" where there is none).
struct ArcReverseInfoRow {
  std::string item, description, symbol, unit, value;
  bool dashes = false;  // the value is "---" (shown centred)
  friend bool operator==(const ArcReverseInfoRow&, const ArcReverseInfoRow&) = default;
};
inline constexpr int kArcReverseInfoRows = 14;
// Without the arc's safety factor the six slice totals show "---" too.
std::array<ArcReverseInfoRow, kArcReverseInfoRows> ArcReverseInfoRows(const ArcReverseInfo& info, bool si);

}  // namespace qv
