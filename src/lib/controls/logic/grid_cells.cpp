/*
 * Lets dialogs write and read grid cells as typed values. Numbers are kept as text in the model:
 * FormatDecimals writes them and ParseNumber reads them back, so a no-value number leaves an empty
 * cell and an empty cell reads as the caller's default.
 */
#include "lib/controls/logic/grid_cells.h"

#include <algorithm>

#include "lib/controls/logic/number_text.h"

namespace qv {

HAlign AlignFromCode(int code) {
  // The bits are tested in this order, so code 3 centres; code 4 has neither bit and falls through
  // to left.
  if (code & 1) return HAlign::Center;
  if (code & 2) return HAlign::Right;
  return HAlign::Left;
}

void SetText(SheetModel& g, int col, int row, const std::string& text, int align) {
  if (align >= 0) g.SetHAlign(col, row, AlignFromCode(align));
  g.SetText(col, row, text);
}

void SetText(SheetModel& g, int col, int row, int value) { g.SetText(col, row, std::to_string(value)); }

void SetText(SheetModel& g, int col, int row, double value, int decimals) {
  g.SetText(col, row, FormatDecimals(value, decimals));
}

double GetText(const SheetModel& g, int col, int row, double def) {
  if (auto v = ParseNumber(g.Text(col, row))) return *v;
  return def;
}

std::string GetTextStr(const SheetModel& g, int col, int row) { return g.Text(col, row); }

void SetBackColor(SheetModel& g, int col, int row, Colour c) { g.SetBackColor(col, row, c); }
void SetForeColor(SheetModel& g, int col, int row, Colour c) { g.SetForeColor(col, row, c); }
void SetLock(SheetModel& g, int col, int row, bool locked) { g.SetLock(col, row, locked); }
void SetTextHAlign(SheetModel& g, int col, int row, HAlign a) { g.SetHAlign(col, row, a); }

void SetCellDecPlaces(SheetModel& g, int col, int row, int decimals) {
  g.SetCellType(col, row, CellType::Number);
  g.SetDecimals(col, row, decimals);
}

void SetColsDecPlaces(SheetModel& g, int col, int col2, int decimals) {
  if (col > col2) std::swap(col, col2);
  // The range is cut to the columns that exist: 0 to 3 sets columns 1 to 3, and a range wholly
  // outside sets nothing. Row -1 stands for the whole column.
  for (int c = std::max(col, 1); c <= std::min(col2, g.MaxCols()); ++c) {
    g.SetCellType(c, -1, CellType::Number);
    g.SetDecimals(c, -1, decimals);
  }
}

}  // namespace qv
