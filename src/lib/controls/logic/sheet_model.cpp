/*
 * Keeps the grid's cells in sparse rows and works out the text, format and size they show. Writers
 * reach a cell through At, which allocates its row on first use; readers go through Find, which
 * gives null for a cell that has no storage yet, and fall back to a default. Formats resolve from
 * the cell, then its column, then a fixed default. Program texts pass through Normalize, while
 * AcceptUserText judges typed text without storing it. Since Text returns the stored string as it
 * is, a change of type or decimals has to rewrite the cells it touches.
 */
#include "lib/controls/logic/sheet_model.h"

#include <algorithm>
#include <cmath>

#include "lib/controls/logic/number_text.h"

namespace qv {

namespace {

// Lets List return a reference even for a cell that has no storage.
const std::vector<std::string> kNoList;

// Default column header: A..Z, AA..ZZ, ...
std::string ColumnLetters(int col) {
  // Base 26 without a zero digit, hence the col - 1 in both steps. Column 28 gives d = 1 ('B') and
  // leaves col = 1, which gives 'A' in front: "AB".
  std::string s;
  while (col > 0) {
    int d = (col - 1) % 26;
    s.insert(s.begin(), static_cast<char>('A' + d));
    col = (col - 1) / 26;
  }
  return s;
}

}  // namespace

SheetModel::SheetModel(int maxCols, int maxRows) : maxCols_(0), maxRows_(0) {
  // Index 0 (the header row and header column) must exist before the setters run, since SetMaxCols
  // walks the rows.
  rows_.resize(1);
  cols_.resize(1);
  rowHeights_.assign(1, -1);
  SetMaxCols(maxCols);
  SetMaxRows(maxRows);
}

void SheetModel::SetMaxRows(int rows) {
  rows = std::max(0, rows);
  maxRows_ = rows;
  // One more than the row count, because index 0 is the header row. Added rows start as empty
  // vectors and take no cell storage until written.
  rows_.resize(rows + 1);
  rowHeights_.resize(rows + 1, -1);
  Notify(true);
}

void SheetModel::SetMaxCols(int cols) {
  cols = std::max(0, cols);
  maxCols_ = cols;
  cols_.resize(cols + 1);
  // Rows are cut but not widened here; At widens a short row when it is next written. Without the
  // cut, dropped texts would come back if the grid grew again.
  for (Row& r : rows_)
    if (r.size() > static_cast<std::size_t>(cols + 1)) r.resize(cols + 1);
  Notify(true);
}

const SheetModel::Cell* SheetModel::Find(int col, int row) const {
  if (col < 0 || row < 0 || col > maxCols_ || row > maxRows_) return nullptr;
  const Row& r = rows_[row];
  // A row may be empty, or shorter than the grid after columns were added; both mean the cell was
  // not written.
  if (static_cast<std::size_t>(col) >= r.size()) return nullptr;
  return &r[col];
}

SheetModel::Cell& SheetModel::At(int col, int row) {
  // No range check: the caller must have checked col and row. Widening the row can move its cells,
  // so pointers from an earlier Find on that row may no longer hold.
  Row& r = rows_[row];
  if (r.size() < static_cast<std::size_t>(maxCols_ + 1)) r.resize(maxCols_ + 1);
  return r[col];
}

std::string SheetModel::Text(int col, int row) const {
  const Cell* c = Find(col, row);
  // A data cell gives its stored text whether set or not, but a header needs textSet. That way a
  // header set to "" shows blank instead of returning to its letter or number.
  if (c && (c->textSet || (row > 0 && col > 0))) return c->text;
  if (row == 0 && col >= 1 && col <= maxCols_) return ColumnLetters(col);
  if (col == 0 && row >= 1 && row <= maxRows_) return std::to_string(row);
  return {};
}

std::string SheetModel::Normalize(int col, int row, const std::string& text) const {
  if (row == 0 || col == 0) return text;
  switch (TypeAt(col, row)) {
    case CellType::Number:
      // Text that doesn't parse is kept, so a program may put a word in a number cell; typed text
      // of that kind is refused in AcceptUserText.
      if (auto v = ParseNumber(text)) return FormatDecimals(*v, DecimalsAt(col, row));
      return text;
    case CellType::CheckBox: {
      auto v = ParseNumber(text);
      return v && *v != 0.0 ? "1" : "0";
    }
    default: return text;
  }
}

bool SheetModel::SetText(int col, int row, const std::string& text) {
  if (col < 0 || row < 0 || col > maxCols_ || row > maxRows_) return false;
  Cell& c = At(col, row);
  c.text = Normalize(col, row, text);
  c.textSet = true;
  if (TypeAt(col, row) == CellType::ComboBox) {
    // With duplicate entries the first match is selected. A text outside the list is still stored,
    // with index -1.
    auto it = std::find(c.list.begin(), c.list.end(), c.text);
    c.listIndex = it == c.list.end() ? -1 : static_cast<int>(it - c.list.begin());
  }
  Notify(false);
  return true;
}

std::optional<std::string> SheetModel::AcceptUserText(int col, int row, const std::string& text) const {
  // An empty result (nullopt) means refused; an empty string means accepted and clears the cell.
  // Callers must tell the two apart.
  if (!IsCell(col, row) || !IsEditable(col, row)) return std::nullopt;
  switch (TypeAt(col, row)) {
    case CellType::Button:
    case CellType::StaticText: return std::nullopt;
    case CellType::Number:
      // Blank input is how a user empties a number cell, so it is taken before the parse and
      // stored as "".
      if (text.find_first_not_of(" \t") == std::string::npos) return std::string();
      if (auto v = ParseNumber(text)) return FormatDecimals(*v, DecimalsAt(col, row));
      return std::nullopt;
    case CellType::CheckBox: {
      auto v = ParseNumber(text);
      if (!v) return std::nullopt;
      return std::string(*v != 0.0 ? "1" : "0");
    }
    case CellType::ComboBox: {
      if (text.empty() || ComboEditable(col, row)) return text;
      const auto& l = List(col, row);
      if (std::find(l.begin(), l.end(), text) != l.end()) return text;
      return std::nullopt;
    }
    case CellType::Edit: return text;
  }
  return std::nullopt;
}

void SheetModel::ClearRange(int col, int row, int col2, int row2, bool dataOnly) {
  int c1 = col < 0 ? 1 : col, c2 = col < 0 ? maxCols_ : std::min(col2, maxCols_);
  int r1 = row < 0 ? 1 : row, r2 = row < 0 ? maxRows_ : std::min(row2, maxRows_);
  if (c1 > c2) std::swap(c1, c2);
  if (r1 > r2) std::swap(r1, r2);
  c1 = std::max(c1, 1);
  r1 = std::max(r1, 1);
  for (int r = r1; r <= r2; ++r) {
    // An unwritten row has nothing to clear, and skipping it keeps At from allocating it.
    if (rows_[r].empty()) continue;
    for (int c = c1; c <= c2; ++c) {
      Cell& cell = At(c, r);
      if (dataOnly) {
        cell.text.clear();
        cell.listIndex = -1;
      } else {
        // Dropping the cell's own format makes it follow its column again; the column's format is
        // left alone.
        cell = Cell{};
      }
    }
  }
  Notify(false);
}

void SheetModel::InsertRows(int row, int count) {
  if (count <= 0 || row < 1 || row > maxRows_) return;
  // Limits the count to the rows from here to the end: row 8 of 10 with count 5 inserts 3. The
  // resize below then cuts the same number off the bottom, so the row count holds.
  count = std::min(count, maxRows_ - row + 1);
  rows_.insert(rows_.begin() + row, count, Row{});
  rows_.resize(maxRows_ + 1);
  rowHeights_.insert(rowHeights_.begin() + row, count, -1);
  rowHeights_.resize(maxRows_ + 1);
  Notify(true);
}

void SheetModel::DeleteRows(int row, int count) {
  if (count <= 0 || row < 1 || row > maxRows_) return;
  // Keeps the erase inside the vector: row 9 of 10 with count 5 removes rows 9 and 10. The resize
  // then adds empty rows at the end, with default heights.
  count = std::min(count, maxRows_ - row + 1);
  rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
  rows_.resize(maxRows_ + 1);
  rowHeights_.erase(rowHeights_.begin() + row, rowHeights_.begin() + row + count);
  rowHeights_.resize(maxRows_ + 1, -1);
  Notify(true);
}

// ---- formats ---------------------------------------------------------------

template <class T>
void SheetModel::SetFormat(int col, int row, std::optional<T> CellFormat::*field, T value) {
  // The member pointer picks which format field to set, so one routine serves them all. A value of
  // -1 is a wildcard; other values outside the grid are ignored.
  if (col > maxCols_ || row > maxRows_ || col < -1 || row < -1) return;
  if (row == -1) {
    // Whole columns: the column's format, and the cells follow it.
    int c1 = col == -1 ? 1 : col, c2 = col == -1 ? maxCols_ : col;
    for (int c = c1; c <= c2; ++c) {
      // Just this field's cell overrides are reset, so a cell keeps, say, its own colour when the
      // column's type changes. Cells without storage are skipped, as they already resolve to the
      // column.
      cols_[c].fmt.*field = value;
      for (int r = 1; r <= maxRows_; ++r)
        if (Find(c, r)) At(c, r).fmt.*field = std::nullopt;
    }
    // Must follow the reset above, because Renormalize reads the resolved type and decimals.
    for (int c = c1; c <= c2; ++c)
      for (int r = 1; r <= maxRows_; ++r)
        if (Find(c, r)) Renormalize(c, r);
    Notify(false);
    return;
  }
  // There is no row-level format: a whole row is written as an override in each of its cells, so a
  // row inserted later doesn't inherit it.
  int c1 = col == -1 ? 1 : col, c2 = col == -1 ? maxCols_ : col;
  for (int c = c1; c <= c2; ++c) {
    At(c, row).fmt.*field = value;
    Renormalize(c, row);
  }
  Notify(false);
}

template <class T>
std::optional<T> SheetModel::Resolve(int col, int row, std::optional<T> CellFormat::*field) const {
  // Tests whether a value is present, not what it is: a cell explicitly set to unlocked stays
  // unlocked in a locked column.
  if (const Cell* c = Find(col, row); c && (c->fmt.*field)) return c->fmt.*field;
  if (col >= 0 && col <= maxCols_ && (cols_[col].fmt.*field)) return cols_[col].fmt.*field;
  return std::nullopt;
}

void SheetModel::Renormalize(int col, int row) {
  if (row < 1 || col < 1) return;
  const Cell* c = Find(col, row);
  // Empty cells stay empty; otherwise a blank cell turned into a check box would gain a "0".
  if (!c || c->text.empty()) return;
  CellType t = TypeAt(col, row);
  // Rounding is permanent: "1.236" at two decimals is stored as "1.24", and raising the decimals
  // later can't bring the 6 back.
  if (t == CellType::Number || t == CellType::CheckBox) At(col, row).text = Normalize(col, row, c->text);
}

void SheetModel::SetCellType(int col, int row, CellType type) {
  SetFormat(col, row, &CellFormat::type, type);
}
void SheetModel::SetLock(int col, int row, bool locked) { SetFormat(col, row, &CellFormat::locked, locked); }
void SheetModel::SetBackColor(int col, int row, Colour c) { SetFormat(col, row, &CellFormat::back, c); }
void SheetModel::SetForeColor(int col, int row, Colour c) { SetFormat(col, row, &CellFormat::fore, c); }
void SheetModel::SetDecimals(int col, int row, int d) {
  SetFormat(col, row, &CellFormat::decimals, std::clamp(d, 0, 15));
}
void SheetModel::SetHAlign(int col, int row, HAlign a) { SetFormat(col, row, &CellFormat::align, a); }

CellType SheetModel::TypeAt(int col, int row) const {
  // Headers are static whatever format their cell or column carries.
  if (row == 0 || col == 0) return CellType::StaticText;
  return Resolve(col, row, &CellFormat::type).value_or(CellType::Edit);
}
bool SheetModel::LockedAt(int col, int row) const {
  return Resolve(col, row, &CellFormat::locked).value_or(false);
}
Colour SheetModel::BackAt(int col, int row) const {
  return Resolve(col, row, &CellFormat::back).value_or(kDefaultBack);
}
Colour SheetModel::ForeAt(int col, int row) const {
  return Resolve(col, row, &CellFormat::fore).value_or(kDefaultFore);
}
int SheetModel::DecimalsAt(int col, int row) const {
  return Resolve(col, row, &CellFormat::decimals).value_or(kDefaultDecimals);
}
HAlign SheetModel::AlignAt(int col, int row) const {
  HAlign a = Resolve(col, row, &CellFormat::align).value_or(HAlign::Default);
  // Default on a cell still hides the column's alignment, as Resolve finds it first; the choice
  // then falls to the cell type.
  if (a != HAlign::Default) return a;
  switch (TypeAt(col, row)) {
    case CellType::Number: return HAlign::Right;
    case CellType::CheckBox:
    case CellType::Button: return HAlign::Center;
    default: return row == 0 || col == 0 ? HAlign::Center : HAlign::Left;
  }
}
bool SheetModel::IsEditable(int col, int row) const {
  if (!IsCell(col, row) || LockedAt(col, row)) return false;
  // Buttons pass this test, so AcceptUserText has to refuse text for them itself.
  return TypeAt(col, row) != CellType::StaticText;
}

// ---- lists -----------------------------------------------------------------

void SheetModel::SetList(int col, int row, const std::vector<std::string>& items) {
  if (!IsCell(col, row)) return;
  Cell& c = At(col, row);
  c.list = items;
  // The old index and text belonged to the old entries, so both are reset with the list.
  c.listIndex = -1;
  c.text.clear();
  Notify(false);
}
void SheetModel::AddListItem(int col, int row, const std::string& item) {
  if (IsCell(col, row)) At(col, row).list.push_back(item);
}
const std::vector<std::string>& SheetModel::List(int col, int row) const {
  const Cell* c = Find(col, row);
  return c ? c->list : kNoList;
}
int SheetModel::ListIndex(int col, int row) const {
  const Cell* c = Find(col, row);
  return c ? c->listIndex : -1;
}
void SheetModel::SetListIndex(int col, int row, int index) {
  if (!IsCell(col, row)) return;
  Cell& c = At(col, row);
  if (index < 0 || index >= static_cast<int>(c.list.size())) {
    c.listIndex = -1;
    c.text.clear();
  } else {
    c.listIndex = index;
    c.text = c.list[index];
  }
  Notify(false);
}
void SheetModel::SetComboEditable(int col, int row, bool editable) {
  if (IsCell(col, row)) At(col, row).comboEditable = editable;
}
bool SheetModel::ComboEditable(int col, int row) const {
  const Cell* c = Find(col, row);
  return c && c->comboEditable;
}

// ---- sizes -----------------------------------------------------------------

int SheetModel::UnitsToPx(double v, bool width) const {
  if (v < 0) v = 0;
  // At 96 pixels per inch a twip is 1/15 pixel and a point 96/72. With 7-pixel characters, a width
  // of 10 gives 10 * 7 + 4 = 74; a height of 12 points gives 16.
  double px = units_ == SheetUnits::Twips ? v / 15.0 : width ? v * charPx_ + 4.0 : v * 96.0 / 72.0;
  return static_cast<int>(std::lround(px));
}
double SheetModel::PxToUnits(int px, bool width) const {
  if (units_ == SheetUnits::Twips) return px * 15.0;
  // Inverse of UnitsToPx: 74 pixels give (74 - 4) / 7 = 10 characters. Widths under the 4-pixel
  // margin read as 0, not negative.
  return width ? std::max(0.0, (px - 4.0) / charPx_) : px * 72.0 / 96.0;
}

void SheetModel::SetColWidth(int col, double width) {
  if (col == -1) {
    for (int c = 1; c <= maxCols_; ++c) SetColWidth(c, width);
    return;
  }
  // Stored in pixels, so a later change of unit or character width leaves a set column as wide as
  // it was.
  if (col >= 0 && col <= maxCols_) cols_[col].widthPx = UnitsToPx(width, true);
  Notify(true);
}
void SheetModel::SetColWidthPx(int col, int px) {
  if (col < 0 || col > maxCols_) return;
  cols_[col].widthPx = std::max(0, px);
  Notify(true);
}
int SheetModel::ColWidthPx(int col) const {
  if (col < 0 || col > maxCols_) return 0;
  if (cols_[col].widthPx >= 0) return cols_[col].widthPx;
  // Unset widths are worked out on each call and follow the current character width: at 7 pixels,
  // 39 for the row headers (40 in twips) and 66 for a data column.
  return col == 0 ? UnitsToPx(units_ == SheetUnits::Twips ? 600 : 5, true)
                  : static_cast<int>(std::lround(8.9 * charPx_ + 4.0));
}
double SheetModel::ColWidth(int col) const { return PxToUnits(ColWidthPx(col), true); }

void SheetModel::SetRowHeight(int row, double height) {
  if (row == -1) {
    for (int r = 1; r <= maxRows_; ++r) SetRowHeight(r, height);
    return;
  }
  // Unlike a column, a row can't be set to zero height; the least is one pixel.
  if (row >= 0 && row <= maxRows_) rowHeights_[row] = std::max(1, UnitsToPx(height, false));
  Notify(true);
}
int SheetModel::RowHeightPx(int row) const {
  if (row < 0 || row > maxRows_) return 0;
  return rowHeights_[row] >= 0 ? rowHeights_[row] : defaultRowPx_;
}
double SheetModel::RowHeight(int row) const { return PxToUnits(RowHeightPx(row), false); }

void SheetModel::SetColHidden(int col, bool hidden) {
  if (col >= 1 && col <= maxCols_) cols_[col].hidden = hidden;
  Notify(true);
}
bool SheetModel::ColHidden(int col) const { return col >= 1 && col <= maxCols_ && cols_[col].hidden; }

void SheetModel::AddCellSpan(int col, int row, int numCols, int numRows) {
  if (col < 0 || row < 0 || numCols < 1 || numRows < 1) return;
  CellBlock b{col, row, col + numCols - 1, row + numRows - 1};
  // Removing every span that shares a cell with the new one keeps spans disjoint, so SpanAt may
  // return its first hit. A 1 x 1 span is not stored and so just removes what it overlaps.
  std::erase_if(spans_, [&](const CellBlock& s) {
    return s.col <= b.col2 && b.col <= s.col2 && s.row <= b.row2 && b.row <= s.row2;
  });
  if (numCols > 1 || numRows > 1) spans_.push_back(b);
  Notify(true);
}

void SheetModel::RemoveCellSpan(int col, int row) {
  // Matches the top-left cell alone; naming another cell inside the span removes nothing.
  std::erase_if(spans_, [&](const CellBlock& s) { return s.col == col && s.row == row; });
  Notify(true);
}

std::optional<CellBlock> SheetModel::SpanAt(int col, int row) const {
  for (const CellBlock& s : spans_)
    if (s.Contains(col, row)) return s;
  return std::nullopt;
}

ClipBlock SheetModel::CopyBlock(const CellBlock& b) const {
  ClipBlock out;
  // Clipped to the data cells, so headers are left out even if the block includes them.
  for (int r = std::max(1, b.row); r <= std::min(b.row2, maxRows_); ++r) {
    std::vector<std::string> line;
    for (int c = std::max(1, b.col); c <= std::min(b.col2, maxCols_); ++c)
      line.push_back(TypeAt(c, r) == CellType::Button ? std::string() : Text(c, r));
    out.push_back(std::move(line));
  }
  return out;
}

}  // namespace qv
