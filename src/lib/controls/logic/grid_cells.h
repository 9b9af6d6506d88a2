#pragma once
// The cell helpers that dialogs call on a grid: numbers with decimals and the
// no-value sentinel as an empty cell, texts, colours and locks.  These act on
// the cell store; CSpreadSheet7 has the same helpers over the grid window
// (lib/controls/grid_cells.h).

#include <string>

#include "lib/base/dc_types.h"
#include "lib/base/sentinel.h"
#include "lib/controls/logic/sheet_model.h"

namespace qv {

// Alignment codes of SetText's text form: -1 keeps the cell's alignment;
// otherwise 1 centres, 2 right-aligns and any other code (0, 4) left-aligns.
HAlign AlignFromCode(int code);

void SetText(SheetModel& g, int col, int row, const std::string& text, int align = -1);
void SetText(SheetModel& g, int col, int row, int value);
// A number with `decimals` decimals; the sentinel (any invalid value) empties
// the cell.  A number cell shows it with its own decimals.
void SetText(SheetModel& g, int col, int row, double value, int decimals);
// The cell as a number; `def` for an empty cell and for a text that is not
// a number.
double GetText(const SheetModel& g, int col, int row, double def = kNoValue);
std::string GetTextStr(const SheetModel& g, int col, int row);
void SetBackColor(SheetModel& g, int col, int row, Colour c);
void SetForeColor(SheetModel& g, int col, int row, Colour c);
void SetLock(SheetModel& g, int col, int row, bool locked);
void SetTextHAlign(SheetModel& g, int col, int row, HAlign align);
// Makes the cell a number cell with the decimals.
void SetCellDecPlaces(SheetModel& g, int col, int row, int decimals);
// Makes columns col..col2 number columns with the decimals.
void SetColsDecPlaces(SheetModel& g, int col, int col2, int decimals);

}  // namespace qv
