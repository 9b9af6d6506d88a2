// The seepage-flow report: shared pieces and the result page (see
// prn_sause_op.h).

#include "report/seepage/prn_sause_op.h"

#include <cmath>
#include <cstdio>

#include "lib/engine/arc_case.h"
#include "lib/engine/calc_driver.h"
#include "lib/planning/seepage/sause_data.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"
#include "report/base/report_view.h"

namespace {

// Fills the numbered slots of the seepage result page and lays them out as one block. PrintResult
// takes the selected step from the driver's run, while GetStabilitySet supplies the method and
// planned factors from the seepage case, with the arc case overriding the method and seismic flag
// in a repeated-arc run. SetPowerOfTen rounds through RoundExpValue before GetExpValue splits the
// number. The stratum lookups pass through the view's condition list and the case's active
// terrain, and a missing link there counts as no strata.
std::string Printf(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

const char* const kResult = "ShintouryuResult.hfm";

}  // namespace

// Scales the value so that the wanted digits stand before the decimal point, rounds and scales
// back: 123456 with 4 digits has e = 5 and unit = 100, so 1234.56 rounds to 1235 and gives 123500.
// Zero and non-finite values return unchanged because log10 yields no usable exponent for them.
double RoundExpValue(double value, int digits) {
  if (value == 0.0 || !std::isfinite(value)) return value;
  const int e = static_cast<int>(std::floor(std::log10(std::abs(value))));
  const double unit = std::pow(10.0, e - (digits - 1));
  return std::round(value / unit) * unit;
}

void GetExpValue(double value, double& significand, int& exponent) {
  significand = value;
  exponent = 0;
  if (value == 0.0 || !std::isfinite(value)) return;
  exponent = static_cast<int>(std::floor(std::log10(std::abs(value))));
  significand = value / std::pow(10.0, exponent);
  // log10 and the division may land a hair beside a power of ten (1e-4
  // gives 0.99999...): judged at the printed precision.
  const double shown = std::round(std::abs(significand) * 1000.0) / 1000.0;
  // 9.9996 shows as 10.000, so it becomes 0.99996 with the exponent one higher and prints as
  // 1.000. The variable shown is not computed again, so the next line does not undo this step.
  if (shown >= 10.0) significand /= 10.0, ++exponent;
  if (shown < 1.0) significand *= 10.0, --exponent;
}

CPrnSauseOp::CPrnSauseOp() { InitUnit(); }
CPrnSauseOp::~CPrnSauseOp() = default;

std::string CPrnSauseOp::Fixed(double value, int decimals) {
  if (!qv::isvalids(value) || !std::isfinite(value)) return "";
  // A count of 1 picks one decimal; another count prints three.
  return Printf(decimals == 1 ? "%.1f" : "%.3f", value);
}

void CPrnSauseOp::SetPowerOfTen(int slotS, int slotX, int slotE, double value) {
  if (!qv::isvalids(value) || !std::isfinite(value)) {
    SetItem(slotS, "");
    SetItemPair(slotX, slotE, "", "");
    return;
  }
  double s = 0;
  int e = 0;
  // Rounding first settles a carry before the split: 99996 becomes 100000, printed as 1.000, ×10
  // and 5.
  GetExpValue(RoundExpValue(value, 4), s, e);
  SetItem(slotS, Printf("%.3f", s));
  if (e != 0) SetItemPair(slotX, slotE, "×10", std::to_string(e));
  else SetItemPair(slotX, slotE, "", "");
}

int CPrnSauseOp::GetStratumCount() const {
  const CReportView* v = GetView();
  CConditionList* list = v ? const_cast<CReportView*>(v)->GetConditionList() : nullptr;
  const CSpTopograph* terrain =
      m_pCase && list ? dynamic_cast<const CSpTopograph*>(m_pCase->GetActiveShape(0, list)) : nullptr;
  const CShapeArray* polys = terrain ? terrain->GetPolyArray() : nullptr;
  return polys ? polys->GetSize() : 0;
}

const CSpStratum* CPrnSauseOp::GetStratum(int i) const {
  // A count above 0 proves that the view, case, terrain and polygon array exist, so the lines
  // below use them unchecked. The result is still null when the polygon is not a CSpStratum.
  if (i < 0 || i >= GetStratumCount()) return nullptr;
  CConditionList* list = const_cast<CReportView*>(GetView())->GetConditionList();
  const auto* terrain = dynamic_cast<const CSpTopograph*>(m_pCase->GetActiveShape(0, list));
  return dynamic_cast<const CSpStratum*>(terrain->GetPolyArray()->GetAt(i));
}

bool CPrnSauseOp::IsRepeated() const { return m_pCase && m_pCase->IsRepeatCaseSetting(); }

CPrnSauseOp::StabilitySet CPrnSauseOp::GetStabilitySet() const {
  StabilitySet s;
  if (!m_pCase) return s;
  s.method = m_pCase->m_nCalcType;
  s.seismicFlag = m_pCase->m_bQuake;
  s.kh = m_pCase->m_dKh;
  s.planFsN = m_pCase->m_dPlanFsN;
  s.planFsE = m_pCase->m_dPlanFsE;
  // The repeated-arc search keeps its own formula and whether it computed
  // the seismic case; factors and coefficient are the case's.
  const CArcCase* arc = m_pDriver ? m_pDriver->m_pArcCase : nullptr;
  if (IsRepeated() && arc) {
    // A negative formula in the arc key leaves the case's own method in place.
    if (arc->m_key.m_nFormula >= 0) s.method = arc->m_key.m_nFormula;
    s.seismicFlag = arc->m_key.m_bSeismic || m_pCase->m_bQuake;
  }
  return s;
}

void CPrnSauseOp::PrintResult() {
  if (!m_pDriver) return;
  std::vector<std::string>& items = GetView()->GetPageItems();
  // Empties the 200 slots first, so fields skipped below print blank instead of keeping text from
  // an earlier block.
  items.assign(200, "");
  const CSauseDriver& d = *m_pDriver;
  const bool repeated = IsRepeated();
  // The run's flag, not the one in StabilitySet, picks both the planned factor in slot 4 and the
  // computed one in slot 5, so the two describe the same condition.
  const bool seismic = d.m_nSeismic != 0;
  const StabilitySet set = GetStabilitySet();
  SetItem(0, d.m_nKind == 1 ? "定常流解析" : "非定常流解析");
  SetItem(1, d.m_strCaption);
  SetItem(2, CCalcDriver::CalcNameFromID(set.method, -1, -1));
  SetItem(3, repeated ? "繰り返し円弧すべり" : "指定すべり");
  SetItem(4, FormatRoundedBlank(seismic ? set.planFsE : set.planFsN, 6, 13, qv::kNoValue, true));
  // A selected step outside the rows or the results, or (repeated) without
  // an accepted arc, leaves the step's fields blank.
  const int s = d.m_nSelected;
  const bool inRows = s >= 0 && s < static_cast<int>(d.m_rows.size());
  const CSauseResultSuii* step =
      inRows && s < static_cast<int>(d.m_results.size()) ? d.m_results[s].get() : nullptr;
  // Stays at the no-value unless a result is found, which leaves slot 5 blank.
  double fs = qv::kNoValue;
  if (step && repeated) {
    if (const CRepMeshPoint* arc = step->GetAcceptData()) fs = seismic ? arc->m_dFsE : arc->m_dFs;
  } else if (step) {
    fs = seismic ? step->m_dFsE : step->m_dFsN;
  }
  SetItem(5, FormatRoundedBlank(fs, 6, 13, qv::kNoValue, true));
  // Time and flows need just the row, so they print even when no result is stored for the step.
  if (inRows) {
    const CSauseRow& row = d.m_rows[static_cast<std::size_t>(s)];
    SetItem(6, qv::isvalids(row.m_dTime) ? Printf("%.2f", row.m_dTime) : "");
    SetItem(7, Fixed(row.m_dFlow1, 3));
    SetItem(8, Fixed(row.m_dFlow2, 3));
  }
  static const char* const kUnits[] = {"(m^3)", "(m^3/min)", "(m^3/h)", "(m^3/day)"};
  // Codes 1 to 3 pick a rate per minute, hour or day; another code, such as 0 or 4, falls back to
  // the plain volume.
  SetItem(9, kUnits[d.m_nFlowUnit >= 1 && d.m_nFlowUnit <= 3 ? d.m_nFlowUnit : 0]);
  LayBlock(kResult, 1, "0");
}
