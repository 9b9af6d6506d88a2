/*
 * Works out the values shown for one arc and lays them out as text rows, and keeps a program-wide
 * list of the strata being back-analysed. ComputeArcReverseInfo does not read that list: the
 * caller passes the marked strata in. Its result goes to ArcReverseInfoRows, where a value left
 * undefined on the way turns into "---".
 */
#include "calc/arc_reverse_info.h"

#include "calc/case_calculation.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/shape.h"
#include "lib/sitemodel/unit_filter.h"

namespace qv {
namespace {
// One list for the whole program, created on first use; each method of ArcReverseLayerMarks works
// on it.
std::vector<int>& Marks() {
  static std::vector<int> marks;
  return marks;
}
}  // namespace

// Replaces the earlier marks instead of adding to them: three strata with only the second marked
// give 0, 1, 0, and null strata give an empty list. Scoped marks therefore do not nest, as the end
// of the inner one clears the list for the outer one too.
void ArcReverseLayerMarks::Mark(const CArcCase& arc, const CShapeArray* strata) {
  std::vector<int>& m = Marks();
  m.assign(static_cast<size_t>(strata ? strata->GetSize() : 0), 0);
  for (size_t i = 0; i < m.size(); ++i) m[i] = arc.GetGyaku(static_cast<int>(i)) == 1 ? 1 : 0;
}

void ArcReverseLayerMarks::Clear() { Marks().clear(); }

// The reference is to the live list, so a caller that needs the marks after the next Mark or Clear
// must copy them.
const std::vector<int>& ArcReverseLayerMarks::Get() { return Marks(); }

// An index outside the list is unmarked, so asking is valid when nothing has been marked.
bool ArcReverseLayerMarks::IsMarked(int stratum) {
  const std::vector<int>& m = Marks();
  return stratum >= 0 && stratum < static_cast<int>(m.size()) && m[static_cast<size_t>(stratum)] != 0;
}

ArcReverseInfo ComputeArcReverseInfo(CCase* c, const CConditionList* site, const CArcCase& arc,
                                     const CRepMeshPoint& point, const std::vector<int>& backStrata) {
  ArcReverseInfo v;
  v.assumedFs = arc.AssumedFs(c);
  v.fs = Canonical(point.m_dFsBack);
  v.detC = Canonical(arc.m_dDetC);
  v.detPhi = Canonical(arc.m_dDetPhi);
  v.detTanPhi = Canonical(arc.m_dDetTanPhi);
  if (c) {
    // The arc's calculation under the determined strength, the marked
    // layers taking it: its totals are those of its safety factor.
    const CaseCalculation calc(site, *c, c->m_nCalcType, backStrata);
    // Without slices or a valid safety factor the totals keep kNoValue, as they do when c is null.
    if (calc.HasSlices() && isvalids(calc.fsN)) {
      const CSliceList& slices = calc.Slices();
      v.totalL = slices.GetTotalL();
      v.totalA = slices.GetTotalA();
      v.totalT = slices.GetTotalT();
      v.totalS = slices.GetTotalS();
      v.totalN = slices.GetTotalN();
      v.totalU = slices.GetTotalU();
    }
  }
  // The back-analysis's own two ends give way to the arc's values.
  v.c0 = Canonical(point.m_dC0);
  v.phi0 = Canonical(point.m_dPhi0);
  v.tanPhi0 = Canonical(point.m_dTanPhi0);
  return v;
}

std::array<ArcReverseInfoRow, kArcReverseInfoRows> ArcReverseInfoRows(const ArcReverseInfo& v, bool si) {
  namespace q = quantity;
  const std::string stress = si ? "kN/m2" : "tf/m2", force = si ? "kN/m" : "tf/m";
  struct Def {
    const char* item;
    const char* description;
    const char* symbol;
    std::string unit;
    int quantity;
    double value;
    bool total;
  };
  // All the entries must be filled: a gap would leave null text pointers, which the loop below
  // assigns to strings. An empty item continues the group named above it.
  const Def defs[kArcReverseInfoRows] = {
      {"設定値", "仮定安全率", "Fs", "", q::kPlannedSafetyFactor, v.assumedFs, false},
      {"計算値", "安全率", "Fs", "", q::kSafetyFactor, v.fs, false},
      {"決定値", "粘着力", "C", stress, q::kCohesion, v.detC, false},
      {"", "内部摩擦角", "φ", "°", q::kFrictionAngle, v.detPhi, false},
      {"", "", "tanφ", "", q::kTanPhi, v.detTanPhi, false},
      {"スライス集計", "すべり面長", "L", "m", q::kLength, v.totalL, true},
      {"", "面積", "A", "m2", q::kArea, v.totalA, true},
      {"", "すべり力", "T", force, q::kSlidingForce, v.totalT, true},
      {"", "すべり抵抗力", "S", force, q::kResistingForce, v.totalS, true},
      {"", "法線力", "N", force, q::kNormalForce, v.totalN, true},
      {"", "間隙水圧", "U", force, q::kPorePressure, v.totalU, true},
      {"円弧の逆算値", "φ=0 時の粘着力", "C", stress, q::kCohesion, v.c0, false},
      {"", "C=0 時の内部摩擦角", "φ", "°", q::kFrictionAngle, v.phi0, false},
      {"", "C=0 時の tanφ", "tanφ", "", q::kTanPhi, v.tanPhi0, false},
  };
  std::array<ArcReverseInfoRow, kArcReverseInfoRows> rows;
  for (int i = 0; i < kArcReverseInfoRows; ++i) {
    const Def& d = defs[i];
    ArcReverseInfoRow& r = rows[static_cast<size_t>(i)];
    r.item = d.item;
    r.description = d.description;
    r.symbol = d.symbol;
    r.unit = d.unit;
    // Totals depend on the arc's safety factor as well: a totalL of 12.5 still shows "---" when fs
    // is undefined.
    r.dashes = !isvalids(d.value) || (d.total && !isvalids(v.fs));
    // The same quantity number drives both rounding and formatting, so the text agrees with the
    // rounded value.
    r.value =
        r.dashes ? "---" : CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(d.value, d.quantity), d.quantity);
  }
  return rows;
}

}  // namespace qv
