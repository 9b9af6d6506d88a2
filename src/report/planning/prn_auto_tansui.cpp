/*
 * Lays the impounded-water report of one slip surface as a condition page, result tables and a
 * graph page. PrintAll looks up the data, copies its case, seismic flag and method into members,
 * and then calls the sections, which pick their blocks and slots from those members. Each section
 * fetches the data again and lays nothing when it is missing. The tables themselves come from the
 * functions shared with the repeated-arc report.
 */
#include "report/planning/prn_auto_tansui.h"

#include "lib/planning/taisakukou.h"
#include "lib/planning/impounded_water/tansui_data.h"
#include "lib/sitemodel/case.h"
#include "lib/planning/impounded_water/impounded_water_state.h"
#include "report/base/report_view.h"
#include "report/planning/prn_tansui_parts.h"

namespace tansui = qv::report::tansui;

CPrnAutoTansui::CPrnAutoTansui() { InitUnit(); }
CPrnAutoTansui::~CPrnAutoTansui() = default;

const CTansuiData* CPrnAutoTansui::Data() const {
  CTaisakukou* t = m_pView ? m_pView->GetTaisakukou() : nullptr;
  return t ? ImpoundedWater(*t).m_pTansuiData : nullptr;
}

void CPrnAutoTansui::PrintAll() {
  const CTansuiData* d = Data();
  // Without impounded-water data there is nothing to print.
  if (!d) return;
  // The case, seismic flag and method must be set before the title and the sections, which choose
  // by them. A null case counts as non-seismic.
  m_pCase = const_cast<CCase*>(d->m_pCase);
  m_nSeismic = m_pCase && m_pCase->m_bQuake ? 1 : 0;
  m_nMethod = d->m_nMethod;
  m_strTitle = tansui::Title(IsStandardWaterMethod());
  PrintChapterTitle(tansui::kPortrait);
  PrintCondition();
  NewPage(tansui::kPortrait);
  PrintResult();
  tansui::LayGraphPage(*this);
}

void CPrnAutoTansui::SetBaseConditionItems() {
  const CTansuiData* d = Data();
  if (!d) return;
  tansui::SetBaseSlots(*this, *d);
  const CTansuiData::Base& b = d->GetTansuiBase();
  // Even methods 0, 2 and 4 print the reference values and odd ones 1, 3 and 5 print dashes.
  // Outside 0 to 5 both slots stay as they were.
  if (IsStandardWaterMethod()) {
    SetItem(4, FormatRoundedBlank(b.refFs, 8, 13, qv::kNoValue, true));
    SetItem(5, FormatRoundedBlank(b.refLevel, 8, 34, qv::kNoValue, true));
  } else if (IsFillDamMethod()) {
    SetItem(4, "   -");
    SetItem(5, "-");
  }
}

void CPrnAutoTansui::PrintCondition() {
  const CTansuiData* d = Data();
  if (!d) return;
  PrintConditionHeading();
  SetBaseConditionItems();
  LayBlock(tansui::kMain, 1, m_nSeismic ? "1" : "0");
  PrintLineGap(2);
  if (IsStandardWaterMethod()) SetItem(22, "基準水面法");
  else SetItem(23, "フィルダム法");
  SetItem(15, m_strUnit);
  tansui::LayLevelTable(*this, *d);
  tansui::LayStrataPart(*this, *d);
  // Only residual mode 1 has a residual line to list; in other modes the conditions end with the
  // strata.
  if (d->m_nResidualMode != 1) return;
  PrintLineGap(2);
  tansui::SetRatioSlots(*this, *d);
  LayBlock(tansui::kTiso, 1, "12");
  const CTansuiData::ResidualLine& line = d->m_residual[0];
  SetItem(96, line.name);
  LayBlock(tansui::kTiso, 1, "9");
  for (std::size_t i = 0; i < line.points.size(); ++i) {
    // The table is closed with "11" before the page break and reopened with "9" after it, which
    // leaves a complete frame on both pages.
    if (NeedNewPage(900)) {
      LayBlock(tansui::kTiso, 1, "11");
      NewPage(tansui::kPortrait);
      LayBlock(tansui::kTiso, 1, "9");
    }
    SetItem(97, tansui::RowNumber(static_cast<int>(i + 1)));
    SetItem(98, FormatValueBlank(line.points[i].x, 8, 33, qv::kNoValue, true));
    SetItem(99, FormatValueBlank(line.points[i].y, 8, 34, qv::kNoValue, true));
    LayBlock(tansui::kTiso, 1, "10");
  }
  LayBlock(tansui::kTiso, 1, "11");
}

void CPrnAutoTansui::PrintResult() {
  if (const CTansuiData* d = Data()) tansui::LayResultPart(*this, *d, m_nSeismic != 0);
}

void CPrnAutoTansui::PrintLevelResults(int direction) {
  if (const CTansuiData* d = Data()) tansui::LayLevelResults(*this, *d, direction, m_nSeismic != 0);
}
