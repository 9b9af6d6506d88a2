// The Newmark report's result summary: the site, the record, the final
// displacement and rotation, the yield coefficients, gravity, the moments
// of the first or last step and, for the R/a kind, the three calculation
// bases with the displacement of each part.
#include <cmath>

#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "report/base/cell_format.h"
#include "report/base/report_view.h"
#include "report/newmark/prn_newmark.h"

namespace {

using qv::report::RB;

// Strips spaces only, at both ends: "  12.5 " gives "12.5". The test for a blank string is needed
// because substr would throw on a start of npos.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

void CPrnNewmark::SetBaseItems(int first, int width) {
  for (int k : {0, 2}) {
    const NewmarkPrintBase& b = m_in.bases[static_cast<std::size_t>(k)];
    if (!b.valid) continue;
    const int s = k == 0 ? first : first + 10;
    SetItem(s, RB(b.v1, width, 38));
    SetItem(s + 1, RB(b.momentJ, width, 38));
    SetItem(s + 2, RB(b.v5, width, 38));
    SetItem(s + 3, RB(b.v4, width, 38));
    SetItem(s + 4, RB(b.v2, width, 38));
  }
  const NewmarkPrintBase& line = m_in.bases[1];
  SetItem(first + 6, RB(line.mass, width, 38));
  SetItem(first + 7, RB(line.v5, width, 38));
  SetItem(first + 8, RB(line.v4, width, 38));
}

// Built on first use and kept in m_own, which owns the result. It does not notice a changed case
// by itself: whoever changes a field the slices depend on must call ForgetCalculations, and
// pointers returned earlier are then dead.
qv::CaseCalculation* CPrnNewmark::OwnSurface() {
  const CConditionList* list = m_pView ? m_pView->GetConditionList() : nullptr;
  if (!m_pCase || !list) return nullptr;
  // Bound only: the yield coefficients read the slices as sliced.
  if (!m_own)
    m_own = std::make_unique<qv::CaseCalculation>(list, *m_pCase, qv::CaseCalculation::OwnSurface{}, true);
  return m_own.get();
}

double CPrnNewmark::CaseKy(int strength) {
  qv::CaseCalculation* own = OwnSurface();
  return own ? own->Ky(strength) : qv::kNoValue;
}

void CPrnNewmark::PrintResultSummary() {
  const CConditionList* list = m_pView ? m_pView->GetConditionList() : nullptr;
  SetItem(0, list ? list->m_strSiteName : std::string());
  SetItem(1, list ? list->m_strLineName : std::string());
  SetItem(2, list ? list->m_strRemarks : std::string());
  LayBlock("NewmarkResult1.hfm", 1, "0");

  // Slots 1 and 2 held the line name and remarks for block "0" and are reused here, so that block
  // has to be laid first.
  SetItem(1, m_in.residual ? "(ピーク/残留)" : "(ピーク)");
  SetItem(2, GetMethodName());
  SetItem(3, m_in.recordName);
  const DatNewmark* fin = m_in.final;
  const double disp = fin ? m_in.Displacement(*fin) : qv::kNoValue;
  if (fin) {
    SetItem(4, RB(disp, 12, 33));
    SetItem(5, RB(fin->GetRot(), 15, 46));
  }
  // Slot 12 is written again only with residual strength; clearing it keeps an earlier section's
  // text out of the cell otherwise.
  SetItemPair(6, 12, "", "");

  const NewmarkPrintArc* sel = m_in.Selected();
  double peak = qv::kNoValue, residual = 100.0;
  if (m_in.repeatKind) {
    if (sel) peak = sel->kyPeak;
  } else {
    peak = CaseKy(0);
    if (m_in.residual) residual = CaseKy(1);
  }
  // No yield coefficient (stored as 100) prints as a dash, not as a number.
  SetItem(6, peak == 100.0 ? "           -" : RB(peak, 12, 43));
  if (m_in.residual) {
    double ky = residual;
    // With the after-displacement word set, the final step's own coefficient takes precedence over
    // that of the selected arc or the case. Both 100 and -100 then print as a dash.
    if (m_in.words[11] == 1 && fin) ky = fin->GetNowKy();
    else if (m_in.repeatKind) ky = sel ? sel->kyResidual : qv::kNoValue;
    SetItem(12, std::fabs(ky) == 100.0 ? "/    -" : "/ " + Trim(RB(ky, 12, 43)));
  }
  // Slots 4, 5 and 7 must be filled before this point, because the trimmed copies are read back
  // from them.
  if (m_in.repeatKind && sel) SetItem(7, RB(sel->r, 14, 33));
  // D = R・θ on one line: the three values without their columns' padding.
  SetItem(94, Trim(GetItem(7)));
  SetItem(95, Trim(GetItem(5)));
  SetItem(96, Trim(GetItem(4)));
  // A gal is 1 cm/s², so dividing by 100 gives m/s²: 980 gal would print as 9.8.
  SetItem(8, RB(CCase::GetGalUnit() / 100.0, 14, 45));
  if (m_in.HasSteps()) {
    const DatNewmark* step = m_in.words[11] == 1 ? m_in.series->GetLast() : m_in.series->GetFirst();
    SetItem(9, RB(step->GetNowJ(true), 14, 38));
    SetItem(10, RB(step->GetNowMdk(), 14, 38));
    SetItem(11, RB(step->GetNowMrk(), 14, 38));
  }

  if (!m_in.repeatKind) {
    const std::string zero = std::string(9, ' ') + "0.000";
    const std::string dash = std::string(10, ' ') + "-";
    // Zeros go in first, the bases overwrite what they have, and the dashes at 20 and 24 come
    // last; another order would wipe values or dashes.
    for (int s = 15; s <= 32; ++s) SetItem(s, zero);
    SetBaseItems(15, 14);
    for (int k : {0, 2}) {
      const NewmarkPrintBase& b = m_in.bases[static_cast<std::size_t>(k)];
      // An arc's displacement is the line's divided by a and multiplied by R: 0.30 with a = 10 and
      // R = 12 gives 0.36. Slot 31 takes the line's displacement unchanged.
      if (b.valid && fin && isvalids(disp) && b.v2 > 0.0)
        SetItem(k == 0 ? 30 : 32, RB(disp / b.v2 * b.v1, 14, 38));
    }
    SetItem(20, dash);
    SetItem(24, dash);
    if (fin) SetItem(31, RB(disp, 14, 38));
  }

  SetItem(13, "");
  const char* block = "1";
  if (m_in.moved) {
    SetItem(13, m_in.lifted ? "浮き上がったスライスを除去" : "スライス切り直し");
    block = "2";
  }
  LayBlock(m_in.repeatKind ? "NewmarkResult1.hfm" : "NewmarkResult1Ra.hfm", 1, block);
}
