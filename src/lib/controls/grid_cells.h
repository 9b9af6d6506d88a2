#pragma once
// The grid cell helpers over the grid window: numbers with decimals (the
// no-value sentinel shows as an empty cell), texts, colours and locks.  They
// act as qv::SetText and friends (lib/controls/logic/grid_cells.h) do on the
// cell store, and the window repaints.

#include <string>

#include "lib/base/dc_types.h"
#include "lib/base/sentinel.h"
#include "lib/controls/logic/sheet_types.h"

class CSpreadSheet7;

// Text form: align -1 keeps the cell's alignment, 1 centres, 2 right-aligns,
// any other code (0, 4) left-aligns.
void SetText(CSpreadSheet7& grid, int col, int row, const std::string& text, int align = -1);
void SetText(CSpreadSheet7& grid, int col, int row, const char* text, int align = -1);
void SetText(CSpreadSheet7& grid, int col, int row, int value);
void SetText(CSpreadSheet7& grid, int col, int row, double value, int decimals);
// The cell as a number; def for an empty or non-numeric cell.
double GetText(const CSpreadSheet7& grid, int col, int row, double def = NO_VALUE);
std::string GetTextStr(const CSpreadSheet7& grid, int col, int row);
void SetBackColor(CSpreadSheet7& grid, int col, int row, qv::Colour c);
void SetLock(CSpreadSheet7& grid, int col, int row, bool locked);
void SetTextHAlign(CSpreadSheet7& grid, int col, int row, qv::HAlign align);
void SetCellDecPlaces(CSpreadSheet7& grid, int col, int row, int decimals);
void SetColsDecPlaces(CSpreadSheet7& grid, int col, int col2, int decimals);
