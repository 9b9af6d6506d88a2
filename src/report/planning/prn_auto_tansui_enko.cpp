/*
 * Lays the impounded-water report from the data of the arc object handed in through SetTansuiArc,
 * which must be called before PrintAll. The condition part returns an estimate of the rows it
 * used, and PrintAll weighs it against the number of result rows to decide whether the results
 * start on a new page. The tables and the graph page come from the functions shared with the
 * specified-slip report.
 */
#include "report/planning/prn_auto_tansui_enko.h"

#include <algorithm>

#include "lib/planning/impounded_water/tansui_arc.h"
#include "report/planning/prn_tansui_parts.h"

namespace tansui = qv::report::tansui;

CPrnAutoTansuiEnko::CPrnAutoTansuiEnko() { InitUnit(); }
CPrnAutoTansuiEnko::~CPrnAutoTansuiEnko() = default;

void CPrnAutoTansuiEnko::PrintAll() {
  if (!m_pTansuiArc) return;
  const CTansuiData& d = m_pTansuiArc->GetData();
  m_strTitle = tansui::Title(d.IsTansuiStandardWater());
  PrintChapterTitle(tansui::kPortrait);
  // With n = 5 there is room for 11 result rows: 11 stay on this page and 12 start a new one.
  const int n = PrintCondition();
  // IsResult() counts result rows, so the rows of the tables are compared
  // with what is left of the first page.
  if (m_pTansuiArc->IsResult() > 16 - n) NewPage(tansui::kPortrait);
  else PrintLineGap(0);
  PrintResult();
  tansui::LayGraphPage(*this);
}

void CPrnAutoTansuiEnko::SetBaseConditionItems() {
  if (!m_pTansuiArc) return;
  const CTansuiData& d = m_pTansuiArc->GetData();
  tansui::SetBaseSlots(*this, d);
  if (d.IsTansuiStandardWater()) {
    SetItem(4, FormatRoundedBlank(d.GetTansuiBase().refFs, 8, 14, qv::kNoValue, true));
    SetItem(5, "個々に計算");
  } else if (d.IsTansuiFilldam()) {
    SetItem(4, "   -");
    SetItem(5, "-");
  }
}

int CPrnAutoTansuiEnko::PrintCondition() {
  if (!m_pTansuiArc) return 0;
  const CTansuiData& d = m_pTansuiArc->GetData();
  int n = 0;
  PrintConditionHeading();
  SetBaseConditionItems();
  LayBlock(tansui::kMain, 1, d.IsQuake() ? "1" : "0");
  PrintLineGap(2);
  tansui::LayLevelTable(*this, d);
  // The strata count as their number plus 3, so 4 strata give n = 7. Without the per-stratum flag
  // n stays 0.
  if (d.GetTansuiBase().perStratum) n = tansui::LayStrataPart(*this, d) + 3;
  if (d.m_nResidualMode != 1) return n;
  PrintLineGap(2);
  tansui::SetRatioSlots(*this, d);
  LayBlock(tansui::kTiso, 1, "12");
  const auto& a = d.m_residual[0].points;
  const auto& b = d.m_residual[1].points;
  SetItem(96, d.m_residual[0].name);
  SetItem(101, d.m_residual[1].name);
  LayBlock(tansui::kTiso, 1, "13");
  // The longer line sets the number of rows; the shorter one leaves its cells blank once its
  // points run out.
  const std::size_t m = std::max(a.size(), b.size());
  n += 2;
  for (std::size_t i = 0; i < m; ++i) {
    if (NeedNewPage(900)) {
      LayBlock(tansui::kTiso, 1, "15");
      NewPage(tansui::kPortrait);
      // A break restarts the estimate below zero because the new page is nearly empty. Two rows
      // after it n is -12, and the limit in PrintAll becomes 16 + 12 = 28 rows.
      n = -14;
      LayBlock(tansui::kTiso, 1, "13");
    }
    // Slots keep their text from row to row, so without this the last point of the shorter line
    // would repeat down the table.
    for (int s : {97, 98, 99, 102, 103, 104}) SetItem(s, "");
    SetItem(97, tansui::RowNumber(static_cast<int>(i + 1)));
    if (i < a.size()) {
      SetItem(98, FormatValueBlank(a[i].x, 8, 33, qv::kNoValue, true));
      SetItem(99, FormatValueBlank(a[i].y, 8, 34, qv::kNoValue, true));
    }
    if (i < b.size()) {
      SetItem(103, FormatValueBlank(b[i].x, 8, 33, qv::kNoValue, true));
      SetItem(104, FormatValueBlank(b[i].y, 8, 34, qv::kNoValue, true));
    }
    LayBlock(tansui::kTiso, 1, "14");
    ++n;
  }
  LayBlock(tansui::kTiso, 1, "15");
  return n;
}

void CPrnAutoTansuiEnko::PrintResult() {
  if (m_pTansuiArc)
    tansui::LayResultPart(*this, m_pTansuiArc->GetData(), m_pTansuiArc->GetData().IsQuake() != 0);
}

void CPrnAutoTansuiEnko::PrintLevelResults(int direction) {
  if (m_pTansuiArc)
    tansui::LayLevelResults(*this, m_pTansuiArc->GetData(), direction,
                            m_pTansuiArc->GetData().IsQuake() != 0);
}
