#include "report/stable/prn_all_input.h"

#include <string>

#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape.h"
#include "report/base/report_view.h"

namespace {
constexpr int kRowLimit = 35;
constexpr const char* kPointTable = "IdvZahyo.hfm";
}  // namespace

void CPrnAllInput::Print() {
  PrintCaseMemo(false);
  m_strTitle = "入力全データ";
  PrintChapterTitle(false);
  PrintShapesOfKind(0);  // terrain lines
  PrintShapesOfKind(1);  // stratum lines
  PrintShapesOfKind(2);  // water levels
}

void CPrnAllInput::PrintShapesOfKind(int kind) {
  CConditionList* list = m_pView ? m_pView->GetConditionList() : nullptr;
  const CShapeArray* shapes = list ? list->GetShapeArrayPtr(kind) : nullptr;
  if (!shapes) return;
  for (int i = 0; i < shapes->GetSize(); ++i) PrintShapeCoords(kind, i);
}

void CPrnAllInput::PlaceTable(int rows, int limit) {
  if (m_dLineCount > 0 && m_dLineCount + 2 + rows > limit)
    NewPage(false);
  else if (m_dLineCount > 0)
    PrintLineGap(2);
}

void CPrnAllInput::PrintShapeCoords(int kind, int index) {
  CConditionList* list = m_pView ? m_pView->GetConditionList() : nullptr;
  const CShape* shape = list ? list->GetShape(kind, index) : nullptr;
  const int n = shape ? shape->GetSize() : 0;
  if (n == 0) return;
  const int columns = n <= 5 ? 1 : n <= 10 ? 2 : 3;
  const int rows = (n + columns - 1) / columns;
  const std::string head = std::to_string((columns - 1) * 3 + 1);
  const std::string row = std::to_string((columns - 1) * 3 + 2);
  const std::string end = std::to_string((columns - 1) * 3 + 3);

  PlaceTable(rows, kRowLimit);
  SetItem(0, shape->GetName());
  LayBlock(kPointTable, 1, "0");
  LayBlock(kPointTable, 1, head);
  m_dLineCount += 2;
  for (int r = 0; r < rows; ++r) {
    for (int s = 1; s <= 9; ++s) SetItem(s, "");
    for (int c = 0; c < columns; ++c) {
      const int j = c * rows + r;
      if (j >= n) continue;
      const CDPoint* p = shape->GetAt(j);
      SetItem(3 * c + 1, FormatRounded(j + 1, 4, 0, false));
      SetItem(3 * c + 2, FormatRounded(p->x, 8, 33, true));
      SetItem(3 * c + 3, FormatRounded(p->y, 8, 34, true));
    }
    if (m_dLineCount > kRowLimit) {
      LayBlock(kPointTable, 1, end);
      NewPage(false);
      LayBlock(kPointTable, 1, "0");
      LayBlock(kPointTable, 1, head);
      m_dLineCount += 2;
    }
    LayBlock(kPointTable, 1, row);
    m_dLineCount += 1;
  }
  LayBlock(kPointTable, 1, end);
}
