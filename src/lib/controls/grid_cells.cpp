/*
 * Lets callers work on cells through the grid window: each helper passes its arguments to the qv
 * function of the same name on the window's Model(), so formatting and parsing rules stay with the
 * cell store and nothing is kept here.
 */
#include "lib/controls/grid_cells.h"

#include "lib/controls/logic/grid_cells.h"
#include "lib/controls/spread_sheet.h"

void SetText(CSpreadSheet7& g, int col, int row, const std::string& text, int align) {
  qv::SetText(g.Model(), col, row, text, align);
}
// A null text is written as an empty string, because building a std::string from a null pointer is
// undefined.
void SetText(CSpreadSheet7& g, int col, int row, const char* text, int align) {
  qv::SetText(g.Model(), col, row, std::string(text ? text : ""), align);
}
// Whole numbers take the overload without a decimals argument.
void SetText(CSpreadSheet7& g, int col, int row, int value) { qv::SetText(g.Model(), col, row, value); }
void SetText(CSpreadSheet7& g, int col, int row, double value, int decimals) {
  qv::SetText(g.Model(), col, row, value, decimals);
}
// def is handed on, so the cell store decides when it applies.
double GetText(const CSpreadSheet7& g, int col, int row, double def) {
  return qv::GetText(g.Model(), col, row, def);
}
std::string GetTextStr(const CSpreadSheet7& g, int col, int row) {
  return qv::GetTextStr(g.Model(), col, row);
}
void SetBackColor(CSpreadSheet7& g, int col, int row, qv::Colour c) {
  qv::SetBackColor(g.Model(), col, row, c);
}
void SetLock(CSpreadSheet7& g, int col, int row, bool locked) { qv::SetLock(g.Model(), col, row, locked); }
void SetTextHAlign(CSpreadSheet7& g, int col, int row, qv::HAlign a) {
  qv::SetTextHAlign(g.Model(), col, row, a);
}
void SetCellDecPlaces(CSpreadSheet7& g, int col, int row, int decimals) {
  qv::SetCellDecPlaces(g.Model(), col, row, decimals);
}
void SetColsDecPlaces(CSpreadSheet7& g, int col, int col2, int decimals) {
  qv::SetColsDecPlaces(g.Model(), col, col2, decimals);
}
