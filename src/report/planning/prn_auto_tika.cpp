/*
 * Lays the groundwater-level report: case memo, title, conditions and one table of computed
 * levels. PrintAll takes the case, its seismic flag and the calculation mode from the study data
 * first, because the later sections choose their blocks, slots and row list by them. Mode 0 and
 * mode 1 each have their own parameter block and their own result rows.
 */
#include "report/planning/prn_auto_tika.h"

#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"
#include "lib/planning/groundwater/groundwater_state.h"
#include "report/base/cell_format.h"
#include "report/base/report_view.h"
#include "report/stable/prn_input_rows.h"

namespace {

using qv::report::RB;
using qv::report::RQ;
using qv::report::VB;

constexpr char kTemplate[] = "UnderWater.hfm";
constexpr bool kPortrait = false;

// The data stays in the countermeasure object's state and is looked up anew by each section. It is
// null without a view or a countermeasure object, and callers must check for that.
const CGroundWaterData* Data(const CPrnKLV& r) {
  CTaisakukou* t = r.m_pView ? r.m_pView->GetTaisakukou() : nullptr;
  return t ? &Groundwater(*t).m_groundWater : nullptr;
}

}  // namespace

CPrnAutoTika::CPrnAutoTika() { InitUnit(); }
CPrnAutoTika::~CPrnAutoTika() = default;

void CPrnAutoTika::PrintAll() {
  const CGroundWaterData* d = Data(*this);
  if (!d) return;
  // A null case is accepted and gives option 0, the non-seismic table.
  m_pCase = d->m_pCase;
  m_nOption = m_pCase ? m_pCase->m_bQuake : 0;
  m_nCalcMode = d->m_nCalcMode;
  PrintCaseMemo(kPortrait);
  m_strTitle = "地下水位変化計算";
  PrintChapterTitle(kPortrait);
  PrintConditions();
  PrintLineGap(2);
  PrintResult();
}

void CPrnAutoTika::PrintConditions() {
  PrintConditionHeading();
  PrintAutoCaseHeader();
  SetConditionItems();
  // Any mode other than 0 and 1 lays no parameter block.
  if (m_nCalcMode == 0) LayBlock(kTemplate, 1, "0");
  if (m_nCalcMode == 1) LayBlock(kTemplate, 1, "1");
}

void CPrnAutoTika::SetConditionItems() {
  const CGroundWaterData* d = Data(*this);
  if (!d) return;
  if (m_nCalcMode == 0) {
    for (int i = 0; i < 3; ++i) SetItem(i, FormatRoundedBlank(d->m_dLower[i], 8, 4, qv::kNoValue, false));
  } else if (m_nCalcMode == 1) {
    SetItem(3, RB(d->m_dX1, 8, 33));
    SetItem(4, RB(d->m_dY1, 8, 34));
    SetItem(5, RB(d->m_dX2, 8, 33));
    SetItem(6, RB(d->m_dY2, 8, 34));
    // The three levels go to slots 7, 8 and 9, after the two points in slots 3 to 6.
    for (int i = 0; i < 3; ++i) SetItem(7 + i, RB(d->m_dLevel[i], 8, 34));
    // Any other shift method leaves the slot as it was.
    if (d->m_nShift == CGroundWaterData::kParallel) SetItem(10, "平行");
    if (d->m_nShift == CGroundWaterData::kExtend) SetItem(10, "延長");
  }
}

void CPrnAutoTika::PrintResult() {
  PrintResultHeading();
  // The option picks one of two sets of three consecutive blocks: 0 gives "2", "3" and "4", and
  // any other value gives "5", "6" and "7".
  const int o = m_nOption ? 1 : 0;
  const std::string header = std::to_string(3 * o + 2), row = std::to_string(3 * o + 3),
                    closing = std::to_string(3 * o + 4);
  const CGroundWaterData* d = Data(*this);
  const std::vector<std::unique_ptr<CGroundWaterRow>>* rows = !d                 ? nullptr
                                                              : m_nCalcMode == 0 ? &d->m_rows0
                                                              : m_nCalcMode == 1 ? &d->m_rows1
                                                                                 : nullptr;
  // With no data or an unknown mode the count is 0, and the table is still laid as a header and a
  // closing block.
  const std::size_t n = rows ? rows->size() : 0;
  // 26 rows on the first page, 36 on the further ones.
  qv::report::CountedTable table{kTemplate, header, row, closing, 35, 35 - 25};
  SetItem(15, m_strUnit);
  LayBlock(kTemplate, 1, header);
  for (std::size_t i = 0; i < n; ++i) {
    // The number follows the position in the list, not the rows laid: with a null third entry the
    // table runs 1, 2, 4.
    SetItem(11, FormatValue(static_cast<double>(i + 1), 4, 0, false));
    const CGroundWaterRow* e = (*rows)[i].get();
    if (!e) continue;
    SetItem(12, RB(e->m_dLevel, 8, 34));
    SetItem(13, VB(e->m_dFsN, 8, 13));
    SetItem(14, RQ(e->m_dPrN, 9, 25));
    SetItem(16, VB(e->m_dFsE, 8, 13));
    SetItem(17, RQ(e->m_dPrE, 9, 25));
    table.LayRow(*this);
  }
  LayBlock(kTemplate, 1, closing);
}
