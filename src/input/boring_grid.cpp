/*
 * Keeps a grid of borings in step with a parallel list of the records its rows came from. Loading
 * copies each record into the list and writes its valid values as text; adding or deleting a row
 * changes grid and list together, so grid row r always belongs to list entry r - 1. Storing
 * rebuilds the array from the rows and goes back to the copied record wherever the text still
 * looks as it did when loaded.
 */
#include "input/boring_grid.h"

#include <algorithm>

#include "lib/controls/logic/grid_cells.h"
#include "lib/controls/logic/sheet_core.h"
#include "lib/sitemodel/shape.h"

namespace qv {

namespace {
// Load writes cells with one of these and Format displays them with the other. Value must use the
// same pair, or untouched cells would no longer compare equal.
constexpr int kShownDecimals = 3;
constexpr int kWrittenDecimals = 4;
const char* const kHeaders[kBoringCols] = {
    "孔番号",           "掘削深度   　(m)",  "Ｘ座標   　(m)",   "坑口標高   　(m)",
    "水位深度   　(m)", "すべり面　深度(m)", "地層深度   　(m)", "地層深度   　(m)",
    "地層深度   　(m)", "地層深度   　(m)",  "地層深度   　(m)", "地層深度   　(m)",
    "地層深度   　(m)", "地層深度   　(m)",  "地層深度   　(m)", "地層深度   　(m)"};

// The record's value shown in a column 2 to 16.
double FieldOf(const CSpBoring& b, int col) {
  // Columns 2 and 3 are separate members; columns 4 to 16 map to m_dValues[0] to m_dValues[12].
  // Store uses the same mapping in reverse.
  if (col == 2) return b.m_dDepth;
  if (col == 3) return b.m_dX;
  return b.m_dValues[col - 4];
}
}  // namespace

BoringGrid::BoringGrid(SheetCore& core) : core_(core) {
  SheetModel& m = core_.Model();
  m.SetMaxCols(kBoringCols);
  m.SetMaxRows(0);
  for (int c = 1; c <= kBoringCols; ++c) m.SetText(c, 0, kHeaders[c - 1]);
}

void BoringGrid::Format() {
  SheetModel& m = core_.Model();
  for (int r = 1; r <= m.MaxRows(); ++r) {
    SetBackColor(m, 4, r, Rgb(128, 255, 128));
    SetBackColor(m, 5, r, Rgb(200, 200, 255));
    SetBackColor(m, 6, r, Rgb(255, 200, 200));
    for (int c = 7; c <= kBoringCols; ++c) SetBackColor(m, c, r, Rgb(255, 255, 200));
  }
  SetColsDecPlaces(m, 2, kBoringCols, kShownDecimals);
}

// An element that is not a CSpBoring still takes a row, left blank, so row order follows the
// array.
void BoringGrid::Load(const CShapeArray* borings) {
  SheetModel& m = core_.Model();
  loaded_.clear();
  const int n = borings ? borings->GetSize() : 0;
  for (int i = 0; i < n; ++i) {
    const auto* b = dynamic_cast<const CSpBoring*>(borings->GetAt(i));
    loaded_.push_back(b ? std::optional<CSpBoring>(*b) : std::nullopt);
  }
  if (loaded_.empty()) loaded_.emplace_back();
  m.SetMaxRows(Rows());
  m.ClearRange(1, 1, kBoringCols, Rows());
  Format();
  for (int r = 1; r <= Rows(); ++r) {
    const std::optional<CSpBoring>& b = loaded_[r - 1];
    if (!b) continue;
    SetText(m, 1, r, b->GetName());
    for (int c = 2; c <= kBoringCols; ++c) {
      const double v = FieldOf(*b, c);
      // An invalid value leaves its cell empty.
      if (isvalids(v)) SetText(m, c, r, v, kWrittenDecimals);
    }
  }
  core_.SetActiveCell(1, 1);
}

void BoringGrid::AddRow() {
  SheetModel& m = core_.Model();
  // Number of rows that stay above the new one. With 3 rows and row 2 active, at is 2: old row 3
  // moves to row 4, the empty entry goes to index 2, and row 3 becomes active.
  const int at = Rows() == 0 ? 0 : std::clamp(core_.ActiveRow(), 1, Rows());
  m.SetMaxRows(Rows() + 1);
  // Insert below the active row: shift the rows after it down by one.
  if (at < Rows()) core_.InsertRows(at + 1, 1);
  // Rows() counts loaded_, so it gives the old count above this line and the new one below.
  loaded_.insert(loaded_.begin() + at, std::nullopt);
  m.ClearRange(1, at + 1, kBoringCols, at + 1);
  Format();
  core_.SetActiveCell(1, at + 1);
}

void BoringGrid::DeleteRow() {
  if (Rows() == 0) return;
  const int r = std::clamp(core_.ActiveRow(), 1, Rows());
  core_.DeleteRows(r, 1);
  loaded_.erase(loaded_.begin() + (r - 1));
  core_.Model().SetMaxRows(Rows());
  // After the last row is deleted the new last row becomes active: deleting row 3 of 3 selects row
  // 2. With no rows left, no cell is selected.
  if (Rows() > 0) core_.SetActiveCell(1, std::min(r, Rows()));
}

// Picks the number to store for a cell. A stored 12.345678 comes back in full if the cell text is
// unchanged, even if it was retyped identically; different text yields the number read from the
// grid. Added rows and invalid numbers pass through as shown.
double BoringGrid::Value(int col, int row, double shown) const {
  const std::optional<CSpBoring>& b = loaded_[row - 1];
  if (!b || !isvalids(shown)) return shown;
  const double old = FieldOf(*b, col);
  if (!isvalids(old)) return shown;
  // Unchanged on screen: keep the stored value with all its digits.
  SheetModel probe(1, 1);
  SetColsDecPlaces(probe, 1, 1, kShownDecimals);
  SetText(probe, 1, 1, old, kWrittenDecimals);
  return probe.Text(1, 1) == core_.Model().Text(col, row) ? old : shown;
}

void BoringGrid::Store(CShapeArray* borings) const {
  if (!borings) return;
  const SheetModel& m = core_.Model();
  // The old records can go first because loaded_ holds copies, not pointers into the array.
  borings->DeleteAll();
  for (int r = 1; r <= Rows(); ++r) {
    auto b = std::make_unique<CSpBoring>();
    b->SetName(GetTextStr(m, 1, r));
    b->m_dX = Value(3, r, GetText(m, 3, r, 0.0));
    b->m_dDepth = Value(2, r, GetText(m, 2, r));
    for (int c = 4; c <= kBoringCols; ++c) b->m_dValues[c - 4] = Value(c, r, GetText(m, c, r));
    borings->Add(std::move(b));
  }
}

}  // namespace qv
