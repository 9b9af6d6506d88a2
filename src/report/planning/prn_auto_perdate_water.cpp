/*
 * Prints the groundwater-by-date report by filling numbered slots with SetItem and then laying a
 * template block that shows them. PrintAll fixes the order: it takes the case and the earthquake
 * option from the data first, since the result steps read that option to choose their passes and
 * blocks. The gauge table is laid with or without results, the summary and the result rows only
 * with them. Each step fetches the data again through Data(), so no pointer is handed along. Slots
 * keep their text between blocks, which is why the loops blank them before refilling.
 */
#include "report/planning/prn_auto_perdate_water.h"

#include <algorithm>

#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"
#include "lib/planning/observation_dates/observation_dates_state.h"
#include "report/base/cell_format.h"
#include "report/base/report_view.h"
#include "report/stable/prn_input_rows.h"

namespace {

using qv::report::RB;
using qv::report::RQ;
using qv::report::VB;

constexpr char kTemplate[] = "PerDateWater.hfm";
// The page calls take a landscape flag, true for the wide anchor table of the sibling report, so
// portrait is the false value.
constexpr bool kPortrait = false;

}  // namespace

CPrnAutoPerDateWater::CPrnAutoPerDateWater() { InitUnit(); }
CPrnAutoPerDateWater::~CPrnAutoPerDateWater() = default;

const CPerDateGroundWaterData* CPrnAutoPerDateWater::Data() const {
  CTaisakukou* t = m_pView ? m_pView->GetTaisakukou() : nullptr;
  if (!t) return nullptr;
  // The first set is returned even when it has no results either, so a caller that prints results
  // must test IsExistCalcResult itself, as PrintAll does.
  return ObservationDates(*t).m_perDate[1].IsExistCalcResult() ? &ObservationDates(*t).m_perDate[1]
                                                               : &ObservationDates(*t).m_perDate[0];
}

void CPrnAutoPerDateWater::PrintAll() {
  const CPerDateGroundWaterData* d = Data();
  if (!d) return;
  m_pCase = d->m_pCase;
  m_nOption = m_pCase ? m_pCase->m_bQuake : 0;
  PrintCaseMemo(kPortrait);
  m_strTitle = "観測日時別地下水位安定計算";
  PrintChapterTitle(kPortrait);
  PrintConditions();
  PrintLineGap(1);
  PrintGaugeTable();
  if (!d->IsExistCalcResult()) return;
  NewPage(kPortrait);
  PrintResultSummary();
  PrintResult();
}

void CPrnAutoPerDateWater::PrintConditions() {
  PrintConditionHeading();
  PrintAutoCaseHeader();
}

// With no gauge the first group is still laid: the surveys' end levels
// would otherwise not be printed at all.
void CPrnAutoPerDateWater::PrintGaugeTable() {
  const CPerDateGroundWaterData* d = Data();
  if (!d) return;
  const long G = d->GetGaugeCount(), S = d->GetSurveyCount();
  LayBlock(kTemplate, 1, "0");
  // The step is taken at the end of the body because the groups differ in size: 4 gauges beside
  // the two end levels, then 6 a page. With 11 gauges the groups are 0-3, 4-9 and 10.
  for (long g = 0; g == 0 || g < G;) {
    const bool first = g == 0;
    if (!first) NewPage(kPortrait);
    // Column headers.
    for (int s = 2; s <= 19; ++s) SetItem(s, "");
    // Six columns of three slots each start at 2, 5, 8 and so on; a column that gets no gauge
    // keeps this dash as its heading.
    for (int c = 0; c < 6; ++c) SetItem(2 + 3 * c, "-");
    const long from = g, to = std::min(first ? g + 4 : g + 6, G);
    const int col0 = first ? 2 : 0;
    if (first) {
      SetItem(2, "左端水位"), SetItem(3, "標高"), SetItem(4, "(m)");
      SetItem(5, "右端水位"), SetItem(6, "標高"), SetItem(7, "(m)");
    }
    for (long k = from; k < to; ++k) {
      const int c = col0 + static_cast<int>(k - from);
      std::string a, b;
      CPerDateGroundWaterData::StringDivision(d->GetGaugeName(k), a, b, 10);
      SetItem(2 + 3 * c, a), SetItem(3 + 3 * c, b), SetItem(4 + 3 * c, "(m)");
    }
    LayBlock(kTemplate, 1, "1");
    // Gauge data.
    for (int s = 28; s <= 45; ++s) SetItem(s, "");
    if (first) {
      // The section ends have no gauge head or pipe length, only a position, which is read from
      // the first survey for the whole table.
      for (int s : {28, 29, 31, 32}) SetItem(s, "-");
      if (const CPerDateGroundWater* s0 = d->GetSurveyDataPointer(0)) {
        SetItem(30, RB(s0->m_left.x, 10, 33));
        SetItem(33, RB(s0->m_right.x, 10, 33));
      }
    }
    for (long k = from; k < to; ++k) {
      const int c = col0 + static_cast<int>(k - from);
      const CPerDateGroundWaterGauge* gp = d->GetGaugePointer(k);
      SetItem(28 + 3 * c, RB(gp->GetHeadHigh(), 10, 33));
      SetItem(29 + 3 * c, RB(gp->GetPipeLength(), 10, 33));
      SetItem(30 + 3 * c, RB(gp->GetPositionX(), 10, 33));
    }
    LayBlock(kTemplate, 1, "10");
    // 27 survey rows on the group's first page (38 when it is not the
    // first group), 42 on the further ones.
    qv::report::CountedTable table{kTemplate, "1", "8", "9", 41, 41 - ((first ? 27 : 38) - 1)};
    for (long i = 0; i < S; ++i) {
      // Only the row's slots are blanked. Slots 2 to 19 must keep the group's headings, because
      // the table repeats header block 1 when it goes on to a new page.
      for (int s = 20; s <= 27; ++s) SetItem(s, "");
      const CPerDateGroundWater* sv = d->GetSurveyDataPointer(i);
      SetItem(20, std::to_string(i + 1));
      SetItem(21, d->GetSurveyTimeText(i));
      if (sv) {
        if (first) {
          SetItem(22, RB(sv->m_left.y, 10, 33));
          SetItem(23, RB(sv->m_right.y, 10, 33));
        }
        for (long k = from; k < to; ++k)
          SetItem(22 + col0 + static_cast<int>(k - from), RB(d->GetWaterLevel(i, k), 10, 34));
      }
      table.LayRow(*this);
    }
    LayBlock(kTemplate, 1, "9");
    g = first ? g + 4 : g + 6;
  }
}

void CPrnAutoPerDateWater::PrintResultSummary() {
  const CPerDateGroundWaterData* d = Data();
  if (!d) return;
  for (int state = 0; state < (m_nOption ? 2 : 1); ++state) {
    // Without this the earthquake pass could show the normal state's survey when it finds none of
    // its own.
    for (int s = 53; s <= 61; ++s) SetItem(s, "");
    SetItem(46, m_strUnit);
    SetItem(53, state == 0 ? "常時安全率 結果概略" : "地震時安全率 結果概略");
    long idx[2] = {-1, -1};
    double value = 0;
    // Kinds 0 and 1 are the two extremes of the normal state, 2 and 3 those of the earthquake
    // state. The value returned is not used; the factor printed below is read from the survey
    // found.
    d->GetMinMaxFsRating(2 * state, idx[0], value);
    d->GetMinMaxFsRating(2 * state + 1, idx[1], value);
    for (int m = 0; m < 2; ++m) {
      // An index still at -1 prints as 0.
      SetItem(54 + m, std::to_string(idx[m] + 1));
      if (const CPerDateGroundWater* s = d->GetSurveyDataPointer(idx[m])) {
        SetItem(56 + m, d->GetSurveyTimeText(idx[m]));
        SetItem(58 + m, VB(state == 0 ? s->m_dFsN : s->m_dFsE, 8, 13));
        SetItem(60 + m, RQ(state == 0 ? s->m_dPrN : s->m_dPrE, 9, 25));
      }
    }
    LayBlock(kTemplate, 1, "11");
  }
}

void CPrnAutoPerDateWater::PrintResult() {
  const CPerDateGroundWaterData* d = Data();
  PrintResultHeading();
  const int o = m_nOption ? 1 : 0;
  // Without earthquake the blocks are 2, 3 and 4, with it 5, 6 and 7.
  const std::string header = std::to_string(3 * o + 2), row = std::to_string(3 * o + 3),
                    closing = std::to_string(3 * o + 4);
  const long n = d ? d->GetSurveyCount() : 0;
  // 25 rows on the first page, 35 on the further ones.
  qv::report::CountedTable table{kTemplate, header, row, closing, 34, 34 - 24};
  SetItem(46, m_strUnit);
  LayBlock(kTemplate, 1, header);
  for (long i = 0; i < n; ++i) {
    SetItem(47, std::to_string(i + 1));
    const CPerDateGroundWater* s = d->GetSurveyDataPointer(i);
    // A missing survey lays no row, but the number comes from the index, so the following rows
    // keep their own numbers.
    if (!s) continue;
    SetItem(48, d->GetSurveyTimeText(i));
    SetItem(49, VB(s->m_dFsN, 8, 13));
    SetItem(50, RQ(s->m_dPrN, 9, 25));
    SetItem(51, VB(s->m_dFsE, 8, 13));
    SetItem(52, RQ(s->m_dPrE, 9, 25));
    table.LayRow(*this);
  }
  LayBlock(kTemplate, 1, closing);
}
