/*
 * Holds the layout steps that two impounded-water reports have in common, as free functions that
 * keep no state of their own. Each one reads the data, fills numbered slots of the printer it is
 * given and then lays a block that shows them. What passes between calls lives in the printer: its
 * slots and the line counter, which LayResultPart clears before the two result tables add to it.
 */
#include "report/planning/prn_tansui_parts.h"

#include <cstdio>

#include "lib/planning/impounded_water/tansui_data.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/stratum.h"
#include "report/base/cell_format.h"
#include "report/base/prn_klv.h"
#include "report/base/report_view.h"

namespace qv::report::tansui {

// Padded on the left to four places, so 7 becomes "   7"; a longer number is printed in full.
std::string RowNumber(int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%4d", n);
  return buf;
}

std::string Title(bool standardWater) {
  return standardWater ? "湛水計算(基準水面法)" : "湛水計算(フィルダム法)";
}

void SetBaseSlots(CPrnKLV& r, const CTansuiData& d) {
  const CTansuiData::Base& b = d.GetTansuiBase();
  r.SetItem(0, RB(b.plannedFsN, 8, 14));
  r.SetItem(1, RB(b.plannedFsE, 8, 14));
  r.SetItem(2, RB(b.khUp, 8, 21));
  r.SetItem(3, RB(b.khDown, 8, 21));
}

std::string StratumTemplate(const CTansuiData& d) { return d.GetTansuiBase().perStratum ? kTiso : kMain; }
// The residual-line mode takes precedence over the per-stratum flag.
std::string WaterLevelTemplate(const CTansuiData& d) {
  return d.m_nResidualMode == 1 ? std::string(kNewWater) : StratumTemplate(d);
}

void LayLevelTable(CPrnKLV& r, const CTansuiData& d) {
  const std::string tpl = WaterLevelTemplate(d);
  const std::string dash = "   －";
  auto mark = [](int m) { return std::string(m ? "選択" : ""); };
  r.LayBlock(tpl, 1, "2");
  for (int i = 0; i < CTansuiData::kLevelCount; ++i) {
    const CTansuiData::LevelRecord& l = d.m_levels[i];
    // The levels are stored from highest to lowest. The highest gets a dash for the columns that
    // refer to a level above it, the lowest for the step and ratio towards the next one.
    const bool highest = i == 0, lowest = i == CTansuiData::kLevelCount - 1;
    r.SetItem(6, CTansuiData::kLevelNames[i]);
    r.SetItem(7, VB(l.elevation, 8, 34));
    r.SetItem(8, mark(l.rise));
    r.SetItem(9, highest ? dash : VB(l.from, 8, 34));
    r.SetItem(10, mark(l.fall));
    r.SetItem(11, lowest ? dash : VB(l.step, 8, 34));
    r.SetItem(12, lowest ? dash : CPrnKLV::FormatValueBlank(l.ratio, 8, 3, qv::kNoValue, false));
    r.SetItem(13, highest ? dash : mark(l.between));
    r.LayBlock(tpl, 1, "3");
  }
  r.LayBlock(tpl, 1, "4");
}

int LayStrataPart(CPrnKLV& r, const CTansuiData& d) {
  if (!d.GetTansuiBase().perStratum) return 0;
  // Without a view or a condition list the part is still laid, as a head and a foot with no rows
  // between.
  const CConditionList* list = r.m_pView ? r.m_pView->GetConditionList() : nullptr;
  r.PrintLineGap(2);
  r.LayBlock(kTiso, 1, "5");
  const int n = list ? list->GetStratumPropSize() : 0;
  for (int i = 0; i < n; ++i) {
    const CStratumProp* p = list->GetStratumProp(i);
    // A null entry gets no row but still counts in the returned number, which is the size of the
    // list.
    if (!p) continue;
    r.SetItem(98, p->m_strName);
    // The stratum's residual ratio (%), one decimal.
    r.SetItem(99, CPrnKLV::FormatValueBlank(p->GetValue(CStratumProp::kResidual), 8, 1, qv::kNoValue, false));
    r.LayBlock(kTiso, 1, "6");
  }
  r.LayBlock(kTiso, 1, "7");
  return n;
}

void SetRatioSlots(CPrnKLV& r, const CTansuiData& d) {
  for (int i = 0; i < 2; ++i) {
    const double v = d.m_dRatio[i];
    // The ratio is a fraction: 0.35 is formatted as 35 and 1.0 as 100. An unset value prints the
    // same dash as one above 1.
    r.SetItem(105 + i, isvalids(v) && v <= 1.0 ? RB(v * 100.0, 6, 40) + " %" : "   -  ");
  }
}

void LayLevelResults(CPrnKLV& r, const CTansuiData& d, int direction, bool seismic) {
  const int s = seismic ? 1 : 0;
  // Head, row and foot are blocks "5", "6", "7" without the seismic case and "8", "9", "10" with
  // it.
  const std::string head = std::to_string(3 * s + 5), row = std::to_string(3 * s + 6),
                    foot = std::to_string(3 * s + 7);
  const auto& list = d.GetArray(direction);
  if (list.empty()) return;
  // The falling table moves to a new page when the rising one took too much. With 20 rising rows
  // the counter is 5 + 20 = 25 and it stays; with 21 it breaks.
  if (direction == 1 && r.m_dLineCount > 25.0) r.NewPage(kPortrait);
  r.SetItem(21, direction == 0 ? "上昇時" : "下降時");
  r.SetItem(17, r.m_strUnit);
  r.LayBlock(kMain, 1, head);
  r.m_dLineCount += 5.0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    r.SetItem(18, CPrnKLV::FormatValue(static_cast<double>(i + 1), 4, 0, false));
    const CTansui& t = list[i];
    r.SetItem(14, VB(t.m_dLevel, 8, 34));
    r.SetItem(15, VB(t.m_dMinFs, 8, 13));
    r.SetItem(16, RQ(t.m_dMaxPr, 9, 25));
    r.SetItem(19, VB(t.m_dMinFsE, 8, 13));
    r.SetItem(20, RQ(t.m_dMaxPrE, 9, 25));
    // The head counts as 5 lines. Starting from 0, row 37 finds the counter at 41, so 36 rows fit
    // before the first break. The slots of the waiting row are already filled, and only the unit
    // is set again before the head.
    if (r.m_dLineCount > 40.0) {
      r.LayBlock(kMain, 1, foot);
      r.NewPage(kPortrait);
      r.SetItem(17, r.m_strUnit);
      r.LayBlock(kMain, 1, head);
      r.m_dLineCount += 5.0;
    }
    r.LayBlock(kMain, 1, row);
    r.m_dLineCount += 1.0;
  }
  r.LayBlock(kMain, 1, foot);
}

void LayResultPart(CPrnKLV& r, const CTansuiData& d, bool seismic) {
  r.PrintResultHeading();
  // Must be cleared before the rising table, since both page rules in LayLevelResults count from
  // here.
  r.m_dLineCount = 0.0;
  LayLevelResults(r, d, 0, seismic);
  r.PrintLineGap(2);
  LayLevelResults(r, d, 1, seismic);
  // This page and its block are laid even when both result lists are empty.
  r.NewPage(kPortrait);
  r.LayBlock(kMain, 1, "11");
}

void LayGraphPage(CPrnKLV& r) {
  r.NewPage(kPortrait);
  r.LayBlock(kMain, 1, "14");
}

}  // namespace qv::report::tansui
