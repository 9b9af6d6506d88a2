// The input-data report: every shape's points, then the loads, borings and
// stratum properties of the site.
#include "report/stable/prn_all_input.h"

#include <string>

#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"
#include "report/base/report_view.h"
#include "report/stable/prn_input_rows.h"

namespace {
// Prints the site's input data as a run of tables that share the page through m_dLineCount.
// PlaceTable decides where a table starts, the print methods then fill slots and lay a block per
// row, and BreakTable closes and reopens a table that reaches the row limit. Shapes with points go
// through PrintPointTable, which arranges the points in columns and leaves the cell contents to a
// callback. Loads, borings and strata take their row contents from the helpers in qv::report.
// Slots keep their text between blocks, so captions and units set once serve the repeated heads as
// well.
constexpr int kRowLimit = 35;
constexpr int kStrataRowLimit = 34;  // the unit weight of water takes a line
constexpr const char* kPointTable = "IdvZahyo.hfm";
constexpr const char* kSlipTable = "IdvSuberi.hfm";
constexpr const char* kLoads = "InpKajyu.hfm";
constexpr const char* kBorings = "InpBoring.hfm";
constexpr const char* kStrata = "InpTisou.hfm";

// Null without a view, a condition list or an array of that kind; the callers take null as nothing
// to print.
const CShapeArray* ShapesOf(CReportView* view, int kind) {
  const CConditionList* list = view ? view->GetConditionList() : nullptr;
  return list ? list->GetShapeArrayPtr(kind) : nullptr;
}
}  // namespace

void CPrnAllInput::Print() {
  PrintCaseMemo(false);
  m_strTitle = "入力全データ";
  PrintChapterTitle(false);
  PrintShapesOfKind(kKindTopograph);
  PrintShapesOfKind(kKindStratumLine);
  PrintSlideFaces();
  PrintShapesOfKind(kKindWaterLevel);
  PrintLoads();
  PrintBorings();
  PrintStrata();
}

void CPrnAllInput::PrintShapesOfKind(int kind) {
  const CShapeArray* shapes = ShapesOf(m_pView, kind);
  if (!shapes) return;
  for (int i = 0; i < shapes->GetSize(); ++i) PrintShapeCoords(kind, i);
}

// The 2 stands for the table's head lines. With 20 lines used and a limit of 35, 13 rows still fit
// (20 + 2 + 13 = 35) but 14 start a new page. At count 0 a new page would gain nothing, so a
// longer table starts at once.
void CPrnAllInput::PlaceTable(int rows, int limit) {
  if (m_dLineCount > 0 && m_dLineCount + 2 + rows > limit) NewPage(false);
  else if (m_dLineCount > 0) PrintLineGap(2);
}

// The heads argument may name several blocks separated by commas, as in "0,7" for the caption and
// the three-column head. The counter rises by 2 from whatever NewPage leaves in it.
void CPrnAllInput::BreakTable(const std::string& file, const std::string& end, const std::string& heads) {
  LayBlock(file, 1, end);
  NewPage(false);
  LayBlock(file, 1, heads);
  m_dLineCount += 2;
}

void CPrnAllInput::PrintPointTable(const std::string& file, const CShape& shape, int maxColumns,
                                   int slotsPerColumn, const std::function<void(int, int)>& fill) {
  const int n = shape.GetSize();
  if (n == 0) return;
  const int columns = n <= 5 ? 1 : n <= 10 || maxColumns < 3 ? 2 : 3;
  // Rounds up so that the last column may be short: 11 points in 3 columns give 4 rows, filled 4,
  // 4 and 3.
  const int rows = (n + columns - 1) / columns;
  // The file holds head, row and end blocks in threes by column count: 1 to 3 for one column, 4 to
  // 6 for two, 7 to 9 for three.
  const std::string head = std::to_string((columns - 1) * 3 + 1);
  const std::string row = std::to_string((columns - 1) * 3 + 2);
  const std::string end = std::to_string((columns - 1) * 3 + 3);

  PlaceTable(rows, kRowLimit);
  SetItem(0, shape.GetName());
  LayBlock(file, 1, "0");
  LayBlock(file, 1, head);
  m_dLineCount += 2;
  for (int r = 0; r < rows; ++r) {
    // Clears the cells of the previous row, since a short last column leaves its cells unfilled.
    // Slot 0 is left alone because the caption is laid again after a page break.
    for (int s = 1; s <= slotsPerColumn * maxColumns; ++s) SetItem(s, "");
    for (int c = 0; c < columns; ++c) {
      // Points run down a column before moving to the next. With 11 points in 4 rows, row 0 shows
      // indexes 0, 4 and 8, and row 3 shows 3 and 7, as index 11 is past the end.
      const int j = c * rows + r;
      if (j < n) fill(c * slotsPerColumn + 1, j);
    }
    // Tested before the row is laid, so a row still goes down at count 35 and the next one breaks
    // the page. This also keeps a table that ends exactly at the limit from opening a page with no
    // rows.
    if (m_dLineCount > kRowLimit) BreakTable(file, end, "0," + head);
    LayBlock(file, 1, row);
    m_dLineCount += 1;
  }
  LayBlock(file, 1, end);
}

void CPrnAllInput::SetPointCells(int slot, int j, const CDPoint& p) {
  SetItem(slot, FormatRounded(j + 1, 4, 0, false));
  SetItem(slot + 1, FormatRounded(p.x, 8, 33, true));
  SetItem(slot + 2, FormatRounded(p.y, 8, 34, true));
}

void CPrnAllInput::PrintShapeCoords(int kind, int index) {
  CConditionList* list = m_pView ? m_pView->GetConditionList() : nullptr;
  const CShape* shape = list ? list->GetShape(kind, index) : nullptr;
  if (!shape) return;
  // The callback is run just for indexes below the shape's size, so GetAt(j) is in range.
  PrintPointTable(kPointTable, *shape, 3, 3,
                  [&](int slot, int j) { SetPointCells(slot, j, *shape->GetAt(j)); });
}

void CPrnAllInput::PrintSlideFaces() {
  const CShapeArray* faces = ShapesOf(m_pView, kKindSlideFace);
  if (!faces) return;
  for (int i = 0; i < faces->GetSize(); ++i) {
    const auto* face =
        dynamic_cast<const CSpSlideFace*>(m_pView->GetConditionList()->GetShape(kKindSlideFace, i));
    if (!face) continue;
    // Five slots a point (number, X, Y, style, strength type) leave room for two columns, the
    // second starting at slot 6. A face of 25 points therefore takes 13 rows.
    PrintPointTable(kSlipTable, *face, 2, 5, [&](int slot, int j) {
      SetPointCells(slot, j, *face->GetAt(j));
      SetItem(slot + 3, face->GetStyleString(j));
      SetItem(slot + 4, qv::report::StrengthTypeText(face->GetStrengthType(j)));
    });
  }
}

void CPrnAllInput::PrintLoads() {
  const CShapeArray* loads = ShapesOf(m_pView, kKindOverLoad);
  if (!loads || loads->GetSize() == 0) return;
  PlaceTable(loads->GetSize(), kRowLimit);
  // SetLoadRow writes slots 0 to 3, so the unit in slot 4 is not overwritten by the rows.
  SetItem(4, m_strUnit);
  LayBlock(kLoads, 1, "0");
  m_dLineCount += 2;
  for (int i = 0; i < loads->GetSize(); ++i) {
    const auto* load = dynamic_cast<const CSpOverLoad*>(loads->GetAt(i));
    if (!load) continue;
    qv::report::SetLoadRow(*this, *load, true);
    LayBlock(kLoads, 1, "1");
    m_dLineCount += 1;
  }
  LayBlock(kLoads, 1, "2");
}

void CPrnAllInput::PrintBorings() {
  const CShapeArray* borings = ShapesOf(m_pView, kKindBoring);
  if (!borings || borings->GetSize() == 0) return;
  // Reserves one row per boring. A boring with several depth entries takes more, and the callback
  // below breaks the page inside the table when needed.
  PlaceTable(borings->GetSize(), kRowLimit);
  LayBlock(kBorings, 1, "0");
  m_dLineCount += 2;
  for (int i = 0; i < borings->GetSize(); ++i) {
    const auto* boring = dynamic_cast<const CSpBoring*>(borings->GetAt(i));
    if (!boring) continue;
    const int k = qv::report::LayBoringDepthRows(
        *this, *boring,
        [&] {
          if (m_dLineCount > kRowLimit) BreakTable(kBorings, "3", "0");
        },
        [&] { m_dLineCount += 1; });
    // Without depth entries no row was laid, but the boring's columns are already in the slots and
    // the depth cells are empty, so one row still shows the boring.
    if (k == 0) {
      LayBlock(kBorings, 1, "1");
      m_dLineCount += 1;
    }
  }
  LayBlock(kBorings, 1, "3");
}

void CPrnAllInput::PrintStrata() {
  const CConditionList* list = m_pView ? m_pView->GetConditionList() : nullptr;
  const int n = list ? list->GetStratumPropSize() : 0;
  if (n == 0) return;
  PlaceTable(n, kStrataRowLimit);
  // The rows use slots 0 to 7 and the water line slot 9, so the unit stays in slot 8 for a head
  // repeated after a page break.
  SetItem(8, m_strUnit);
  LayBlock(kStrata, 1, "0");
  m_dLineCount += 2;
  for (int i = 0; i < n; ++i) {
    const CStratumProp* p = list->GetStratumProp(i);
    if (!p) continue;
    // The number is the position in the property list, so a skipped null entry leaves a gap in the
    // numbering.
    qv::report::SetStratumRow(*this, i + 1,
                              {p->m_strName, p->m_strSoilName, p->GetValue(CStratumProp::kGammaT),
                               p->GetValue(CStratumProp::kGammaSat), p->GetValue(CStratumProp::kC),
                               p->GetValue(CStratumProp::kPhi)});
    // A row is laid at count 34 at the latest, which brings the counter to 35 and leaves that line
    // for the unit weight of water.
    if (m_dLineCount > kStrataRowLimit) BreakTable(kStrata, "2", "0");
    LayBlock(kStrata, 1, "1");
    m_dLineCount += 1;
  }
  LayBlock(kStrata, 1, "2");
  qv::report::LayWaterUnitWeight(*this);
  m_dLineCount += 1;
}
