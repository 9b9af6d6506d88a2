// The input coordinate table of the stability report: the points of the
// case's active terrain, water level and slip surface merged into one list
// of rows ordered by X, 36 rows a page.
#include <utility>

#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape.h"
#include "lib/sitemodel/shape_kinds.h"
#include "report/stable/prn_input_rows.h"
#include "report/stable/prn_stable.h"

namespace {

constexpr int kRowLimit = 35;  // rows 0 to 35: 36 a page
constexpr const char* kTable = "InpZahyo.hfm";

// Puts the points of a water level (slip == false) or slip surface into
// the first row of the same X whose column of that shape is still empty
// (X compared exactly), else into a new row.
void MergePoints(CPrnInpZahyo& rows, const CShape& shape, bool slip) {
  for (int k = 0; k < shape.GetSize(); ++k) {
    const CDPoint& p = *shape.GetAt(k);
    CPrnInpZahyoPoint* target = nullptr;
    for (int i = 0; i < rows.GetSize() && !target; ++i) {
      CPrnInpZahyoPoint* r = rows.GetAt(i);
      if (r && r->m_dX == p.x && (slip ? r->m_dSlideFaceY : r->m_dWaterLevelY) == qv::kNoValue) target = r;
    }
    if (!target) {
      rows.AddPoint(p.x, qv::kNoValue, qv::kNoValue, qv::kNoValue, -1);
      target = rows.GetAt(rows.GetSize() - 1);
    }
    if (slip) {
      target->m_dSlideFaceY = p.y;
      target->m_nSlideFacePoint = k;
    } else {
      target->m_dWaterLevelY = p.y;
    }
  }
}

// Odd-even transposition sort by X: rows of equal X keep their order.
void SortByX(CPrnInpZahyo& rows) {
  const int n = rows.GetSize();
  for (int pass = 0; pass < n; ++pass) {
    for (int j = pass % 2; j < n - 1; j += 2) {
      CPrnInpZahyoPoint* a = rows.GetAt(j);
      CPrnInpZahyoPoint* b = rows.GetAt(j + 1);
      if (a && b && a->m_dX > b->m_dX) std::swap(*a, *b);
    }
  }
}

}  // namespace

void CPrnStable::BuildInputCoordTable() {
  // A second build replaces the rows rather than adding them twice.
  while (m_InpZahyo.GetSize() > 0) m_InpZahyo.RemoveAt(m_InpZahyo.GetSize() - 1);
  CConditionList* list = Site();
  if (!list || !m_pCase) return;
  CPrnInpZahyo work;
  if (const CShape* terrain = m_pCase->GetActiveShape(kKindTopograph, list))
    for (int i = 0; i < terrain->GetSize(); ++i)
      work.AddPoint(terrain->GetAt(i)->x, terrain->GetAt(i)->y, qv::kNoValue, qv::kNoValue, -1);
  if (const CShape* water = m_pCase->GetActiveShape(kKindWaterLevel, list)) MergePoints(work, *water, false);
  if (const CShape* slip = m_pCase->GetActiveShape(kKindSlideFace, list)) MergePoints(work, *slip, true);
  for (int i = 0; i < work.GetSize(); ++i) {
    const CPrnInpZahyoPoint* r = work.GetAt(i);
    m_InpZahyo.AddPoint(r->m_dX, r->m_dTopographY, r->m_dWaterLevelY, r->m_dSlideFaceY, r->m_nSlideFacePoint);
  }
  SortByX(m_InpZahyo);
}

void CPrnStable::PrintInputCoordTable() {
  CConditionList* list = Site();
  if (!list || !m_pCase) return;
  BuildInputCoordTable();
  auto name = [&](int kind) {
    const CShape* s = m_pCase->GetActiveShape(kind, list);
    return s ? s->GetName() : std::string();
  };
  SetItem(0, name(kKindTopograph));
  SetItem(1, name(kKindWaterLevel));
  SetItem(2, name(kKindSlideFace));
  LayBlock(kTable, 1, "0");
  const auto* slip = dynamic_cast<const CSpSlideFace*>(m_pCase->GetActiveShape(kKindSlideFace, list));
  qv::report::CountedTable table{kTable, "0", "1", "2", kRowLimit};
  for (int i = 0; i < m_InpZahyo.GetSize(); ++i) {
    const CPrnInpZahyoPoint* r = m_InpZahyo.GetAt(i);
    if (!r) continue;
    SetItem(3, FormatRounded(i + 1, 5, 0, false));
    SetItem(4, FormatRoundedBlank(r->m_dX, 8, 33, qv::kNoValue, true));
    SetItem(5, FormatRoundedBlank(r->m_dTopographY, 12, 34, qv::kNoValue, true));
    SetItem(6, FormatRoundedBlank(r->m_dWaterLevelY, 12, 34, qv::kNoValue, true));
    SetItem(7, FormatRoundedBlank(r->m_dSlideFaceY, 12, 34, qv::kNoValue, true));
    const bool slipPoint = slip && r->m_dSlideFaceY != qv::kNoValue && r->m_nSlideFacePoint != -1;
    SetItem(8, slipPoint ? slip->GetStyleString(r->m_nSlideFacePoint) : std::string());
    SetItem(9, slipPoint ? qv::report::StrengthTypeText(slip->GetStrengthType(r->m_nSlideFacePoint))
                         : std::string());
    table.LayRow(*this);
  }
  LayBlock(kTable, 1, "2");
}
