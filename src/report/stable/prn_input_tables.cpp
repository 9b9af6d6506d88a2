// The input tables of the stability report besides the coordinate table:
// the case's active loads and borings, the strata of its active terrain,
// every stratum line of the site and the site's specified strengths.  Each
// lays blocks of one template and counts its own rows; the print items set
// the title before them.
#include <algorithm>

#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"
#include "report/stable/prn_input_rows.h"
#include "report/stable/prn_stable.h"

namespace {
constexpr int kRowLimit = 35;  // rows 0 to 35: 36 a page
constexpr const char* kLoads = "InpKajyu.hfm";
constexpr const char* kBorings = "InpBoring.hfm";
constexpr const char* kStrata = "InpTisou.hfm";
constexpr const char* kStratumLines = "InpTisLine.hfm";
}  // namespace

// Lays the heading block, the rows and the closing block. The heading and the closing block are
// laid even when the list of loads is empty, so PrintLoadGeologyStrength calls this only after it
// has found an active load.
void CPrnStable::PrintLoadTable() {
  CConditionList* list = Site();
  if (!list || !m_pCase) return;
  std::vector<CShape*> loads;
  m_pCase->GetShapeActiveList(kKindOverLoad, list, loads);
  SetItem(4, m_strUnit);
  LayBlock(kLoads, 1, "0");
  qv::report::CountedTable table{kLoads, "0", "1", "2", kRowLimit};
  for (CShape* s : loads) {
    const auto* load = dynamic_cast<const CSpOverLoad*>(s);
    if (!load) continue;
    qv::report::SetLoadRow(*this, *load, false);
    table.LayRow(*this);
  }
  LayBlock(kLoads, 1, "2");
}

// The strengths have no template of their own: they are block "3" of the load template. The caller
// prints them when at least one of the four is valid, so the others may still hold qv::kNoValue
// here.
void CPrnStable::PrintSpecifiedStrengths() {
  const CConditionList* list = Site();
  if (!list) return;
  SetItem(0, m_strUnit);
  SetItem(1, FormatRoundedBlank(list->m_dSpecC1, 8, 3, qv::kNoValue, true));
  SetItem(2, FormatRoundedBlank(list->m_dSpecPhi1, 8, 10, qv::kNoValue, true));
  SetItem(3, FormatRoundedBlank(list->m_dSpecC2, 8, 3, qv::kNoValue, true));
  SetItem(4, FormatRoundedBlank(list->m_dSpecPhi2, 8, 10, qv::kNoValue, true));
  LayBlock(kLoads, 1, "3");
}

void CPrnStable::PrintBoringTable() {
  CConditionList* list = Site();
  if (!list || !m_pCase) return;
  std::vector<CShape*> borings;
  // Returning before the first block keeps a case without active borings from leaving a heading
  // with no rows.
  if (m_pCase->GetShapeActiveList(kKindBoring, list, borings) < 1) return;
  LayBlock(kBorings, 1, "0");
  int count = 0;
  // count holds the rows since the last heading and is shared with the counting lambda passed
  // below. At 35 there is still room for one row; at 36 the table is closed, the heading is
  // repeated on a new page and the count starts again at 0.
  auto breakIfFull = [&] {
    if (count <= kRowLimit) return;
    LayBlock(kBorings, 1, "3");
    NewPage(false);
    LayBlock(kBorings, 1, "0");
    count = 0;
  };
  for (CShape* s : borings) {
    const auto* boring = dynamic_cast<const CSpBoring*>(s);
    if (!boring) continue;
    const int k = qv::report::LayBoringDepthRows(*this, *boring, breakIfFull, [&] { ++count; });
    breakIfFull();
    // A boring that gave no depth rows still takes one row. It is laid outside LayBoringDepthRows,
    // so the page check just before and the count here have to be done by hand.
    if (k == 0) {
      LayBlock(kBorings, 1, "1");
      ++count;
    }
  }
  LayBlock(kBorings, 1, "3");
}

void CPrnStable::PrintStratumTable() {
  CConditionList* list = Site();
  if (!list || !m_pCase) return;
  const auto* terrain = dynamic_cast<const CSpTopograph*>(m_pCase->GetActiveShape(kKindTopograph, list));
  const CShapeArray* polys = terrain ? terrain->GetPolyArray() : nullptr;
  if (!polys) return;
  SetItem(8, m_strUnit);
  LayBlock(kStrata, 1, "0");
  for (int i = 0; i < polys->GetSize(); ++i) {
    const auto* s = dynamic_cast<const CSpStratum*>(polys->GetAt(i));
    if (!s) continue;
    // The row number is the place in the polygon array, not a running count: if the second of
    // three polygons is no CSpStratum, the rows are numbered 1 and 3.
    qv::report::SetStratumRow(
        *this, i + 1,
        {s->GetPropString(0), s->GetPropString(1), s->GetPropValue(CStratumProp::kGammaT),
         s->GetPropValue(CStratumProp::kGammaSat), s->GetPropValue(CStratumProp::kC),
         s->GetPropValue(CStratumProp::kPhi)});
    LayBlock(kStrata, 1, "1");
  }
  LayBlock(kStrata, 1, "2");
  qv::report::LayWaterUnitWeight(*this);
}

void CPrnStable::PrintStratumLineTable() {
  const CConditionList* list = Site();
  const CShapeArray* all = list ? list->GetShapeArrayPtr(kKindStratumLine) : nullptr;
  if (!all || all->GetSize() == 0) return;
  // The lines with points, copied so that the site may change meanwhile.
  std::vector<std::unique_ptr<CShape>> lines;
  // Lines without points take no column: of seven lines with one empty, six remain and fill two
  // groups of three.
  for (int i = 0; i < all->GetSize(); ++i) {
    const CShape* line = all->GetAt(i);
    if (line && line->GetSize() > 0) lines.push_back(line->Clone());
  }
  const int m = static_cast<int>(lines.size());
  for (int first = 0; first < m; first += 3) {
    const int k = std::min(3, m - first);
    // The template has a head, a row and an end block for each group width: 0 to 2 for one line, 3
    // to 5 for two, 6 to 8 for three. Seven lines make groups of 3, 3 and 1, so the last uses 0, 1
    // and 2.
    const std::string head = Num((k - 1) * 3), row = Num((k - 1) * 3 + 1), end = Num((k - 1) * 3 + 2);
    if (first > 0) {
      PrintLineGap(2);
      if (NeedNewPage(2500)) NewPage(false);
    }
    int n = 0;
    for (int c = 0; c < k; ++c) {
      SetItem(3 * c + 1, lines[static_cast<std::size_t>(first + c)]->GetName());
      n = std::max(n, lines[static_cast<std::size_t>(first + c)]->GetSize());
    }
    if (first == 0) LayBlock(kStratumLines, 1, "9");
    LayBlock(kStratumLines, 1, head);
    for (int r = 0; r < n; ++r) {
      // The break comes before the row's slots are filled. Rows write slot 0 and the coordinate
      // slots but not the name slots 1, 4 and 7, so the head can be laid again for the same lines.
      if (NeedNewPage(900)) {
        LayBlock(kStratumLines, 1, end);
        NewPage(false);
        LayBlock(kStratumLines, 1, head);
      }
      SetItem(0, FormatValue(r + 1, 5, 0, false));
      for (int c = 0; c < k; ++c) {
        const CShape* line = lines[static_cast<std::size_t>(first + c)].get();
        const CDPoint* p = r < line->GetSize() ? line->GetAt(r) : nullptr;
        // A line that has run out of points gets empty texts, or its last point would stand in the
        // rows below. With 5, 2 and 4 points the group has five rows, and the second line is blank
        // from the third on.
        SetItem(3 * c + 2, p ? FormatValue(p->x, 8, 33, true) : std::string());
        SetItem(3 * c + 3, p ? FormatValue(p->y, 8, 34, true) : std::string());
      }
      LayBlock(kStratumLines, 1, row);
    }
    LayBlock(kStratumLines, 1, end);
  }
}
