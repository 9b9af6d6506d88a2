/*
 * Recalculates one case and presents the outcome as case information, a twelve-row grid of normal
 * and seismic values, and a tab-separated slice table. The grid and the table both start from a
 * temporary calculation object that owns the slices, sliced by the caller's function, and they
 * read totals or single slices from it while it lives. Value cells share one formatter that
 * decides between a rounded number, dashes and the out-of-range mark.
 */
#include "calc/safety_details.h"

#include <cmath>
#include <cstdio>

#include "calc/case_calculation.h"
#include "lib/base/sentinel.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/unit_filter.h"

namespace qv {

namespace {

constexpr double kPiDetails = 3.1415926536;

std::string NameOr(const CShape* s, const char* none) { return s ? s->GetName() : std::string(none); }

// The case's calculation with its own method and planned factors (a
// repeated-arc case along the arc its dialog chose, no layer marked); the
// case is not touched.  A restraint force needs a safety factor of the
// same state, as the calculation command shows them.
struct Calculated {
  // Members are initialised in declaration order, so calc is complete before slices binds to the
  // list inside it. The reference is valid as long as this object lives, which is why callers keep
  // it in a local variable while they read the slices.
  Calculated(CCase* c, CConditionList* list, const DetailSlicer& slice)
      : calc(list, *c, CaseCalculation::SlicedBy{slice}), slices(calc.Slices()) {
    fsN = calc.fsN, fsE = calc.fsE;
    prN = calc.PairedPr(false);
    prE = calc.PairedPr(true);
  }
  CaseCalculation calc;
  const CSliceList& slices;
  double fsN, fsE, prN, prE;
};

DetailCell Dashes() { return {"---", true}; }

}  // namespace

// The load is tested by index: 0 is already an active load and -1 means none. A case without
// terrain gives an empty text, unlike the slip surface and water level.
std::array<std::string, 5> CaseInfoTexts(const CCase& c, const CConditionList* list) {
  return {c.GetCaseName(), NameOr(c.GetActiveShape(kKindTopograph, list), ""),
          NameOr(c.GetActiveShape(kKindSlideFace, list), "なし"),
          NameOr(c.GetActiveShape(kKindWaterLevel, list), "なし"),
          c.GetActive(kKindOverLoad) > -1 ? "あり" : "なし"};
}

// Missing values are handled first, so the range tests see real numbers. They work on the
// unrounded value: a safety factor of 0 or 100000 is refused, as is a restraint force of -100000
// or 100000, while a negative force within the limits is shown.
DetailCell DetailValueCell(double v, int q) {
  if (!isvalids(v)) {
    const bool strength = q == quantity::kCohesion || q == quantity::kFrictionAngle || q == quantity::kTanPhi;
    return {strength ? "---" : "########", true};
  }
  if (q == quantity::kSafetyFactor && (v <= 0 || v >= 100000)) return {"########", false};
  if (q == quantity::kRestraintForce && (v <= -100000 || v >= 100000)) return {"########", false};
  return {CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(v, q), q), false};
}

std::vector<DetailRow> BuildDetailRows(CCase* c, CConditionList* list, const DetailSlicer& slice) {
  const Calculated calc(c, list, slice);
  const CSliceList& s = calc.slices;
  // These stay without a value for a repeated-arc case, so its three strength rows show "---".
  double cv = kNoValue, phi = kNoValue, tanPhi = kNoValue;
  if (!c->IsRepeatCaseSetting()) {
    const int id = c->GetCFID(list);
    cv = list->GetC(id);
    phi = list->GetF(id);
  }
  // phi is in degrees: 30 becomes 0.5236 radians and gives a tanφ of 0.5774. A missing phi must
  // not reach tan, or the result would look like a real value.
  if (isvalids(phi)) tanPhi = std::tan(phi / 180.0 * kPiDetails);

  const bool si = CUnitFilter::IsEnableSIUnit() != 0;
  const std::string force = si ? "kN/m" : "tf/m";
  const bool janbu = c->m_nCalcType == 5 || c->m_nCalcType == 6;
  struct Def {
    const char* desc;
    const char* symbol;
    std::string unit;
    int q;
    double n, e;
  };
  // The loop below recognises rows by position: 1 and 2 as the planned pair, 10 as the normal
  // force or f0. Inserting or moving a row means changing those indices too. Rows without a
  // separate seismic value carry the same number twice.
  const Def defs[12] = {
      {"安全率", "Fs", "", quantity::kSafetyFactor, calc.fsN, calc.fsE},
      {"計画安全率", "p.Fs", "", quantity::kPlannedSafetyFactor, c->m_dPlanFsN, c->m_dPlanFsE},
      {"必要抑止力", "Pr", force, quantity::kRestraintForce, calc.prN, calc.prE},
      {"逆算値", "C", si ? "kN/㎡" : "tf/㎡", quantity::kCohesion, cv, cv},
      {"逆算値", "φ", "°", quantity::kFrictionAngle, phi, phi},
      {"逆算値", "tanφ", "", quantity::kTanPhi, tanPhi, tanPhi},
      {"すべり面長", "L", "ｍ", quantity::kLength, s.GetTotalL(), s.GetTotalL()},
      {"スライス面積", "A", "㎡", quantity::kArea, s.GetTotalA(), s.GetTotalA()},
      {"すべり力", "T", force, quantity::kSlidingForce, s.GetTotalT(), s.GetTotalTTe()},
      {"すべり抵抗力", "S", force, quantity::kResistingForce, s.GetTotalS(), s.GetTotalSe()},
      janbu ? Def{"修正係数", "f0", "", quantity::kCorrection, s.m_dF0, s.m_dF0}
            : Def{"法線力", "N", force, quantity::kNormalForce, s.GetTotalN(), s.GetTotalNNe()},
      {"間隙水圧", "U", force, quantity::kPorePressure, s.GetTotalU(), s.GetTotalU()},
  };
  std::vector<DetailRow> rows;
  for (int i = 0; i < 12; ++i) {
    const Def& d = defs[i];
    DetailRow r;
    r.desc = d.desc;
    r.symbol = d.symbol;
    r.unit = d.unit;
    r.quantity = d.q;
    // The f0 row keeps the decimals of the normal force it stands in for.
    r.decimals = CUnitFilter::ValidDigit(janbu && i == 10 ? quantity::kNormalForce : d.q);
    const bool plannedRow = i == 1 || i == 2;
    // Without a planned factor for the state, the planned factor and the restraint force show
    // dashes instead of the "########" that DetailValueCell gives a missing value.
    r.normal = plannedRow && !isvalids(c->m_dPlanFsN) ? Dashes() : DetailValueCell(d.n, d.q);
    if (!c->m_bQuake) r.seismic = Dashes();
    else r.seismic = plannedRow && !isvalids(c->m_dPlanFsE) ? Dashes() : DetailValueCell(d.e, d.q);
    rows.push_back(std::move(r));
  }
  return rows;
}

std::string SliceTableText(const CCase* c, const CSliceList& slices) {
  std::string out =
      "No. \t h1 \t h2 \t d \t l \t α \t hw \t y \t Gx \t Gy \t c \t φ \t A \t W \t N \t Ne \t U \t S \t Se \t T \t Te \n";
  char buf[512];
  for (int i = 0; i < slices.GetSize(); ++i) {
    const CSlice* s = slices.GetSlicePtr(i);
    const RESULTSLICE& r = s->GetResult();
    const CDPoint g = s->TotalJuushin(c, 0);
    const CDPoint* ref = s->GetRefPoint();
    // Height of the reference point above the slice's centroid: 50 and 42 give 8. A slice without
    // a reference point gets -1.
    const double y = ref ? ref->y - g.y : -1.0;
    // The 21 conversions follow the header's column order, so a new column has to be added to the
    // header, the format and the arguments together. alpha is converted from radians to degrees,
    // while phi is printed as stored.
    std::snprintf(buf, sizeof buf,
                  "%d\t%.3lf\t%.3lf\t%.3lf\t%.3lf\t%.3lf\t%.3lf\t%.3lf\t%.3lf\t%.3lf\t%.2lf\t%.4lf\t"
                  "%.2lf\t%.2lf\t%.2lf\t%.2lf\t%.2lf\t%.3lf\t%.3lf\t%.3lf\t%.3lf\n",
                  i + 1, s->GetDepthLeft(), s->GetDepthRight(), s->GetWidth(), r.l,
                  r.alpha * 180.0 / kPiDetails, s->GetDepthWtoS(), y, g.x, g.y, r.c, r.phi, r.A, r.W, r.N,
                  r.Ne, r.U, r.S, r.Se, r.T, r.Te);
    out += buf;
  }
  return out;
}

std::string SliceTableText(CCase* c, CConditionList* list, const DetailSlicer& slice) {
  const Calculated calc(c, list, slice);
  return SliceTableText(c, calc.slices);
}

}  // namespace qv
