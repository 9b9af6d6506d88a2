#pragma once
// The cell store of the spreadsheet grid: texts and formats of every cell,
// column and row attributes, header texts, drop-down lists.  No events and
// no selection here (see SheetCore); no wx.
//
// Cells are addressed (col, row), 1-based; row 0 holds the column headers
// and column 0 the row headers.  A format set on a whole column (row -1)
// applies to every cell of the column, rows inserted later included; a
// format set on one cell overrides its column until the column is set again.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lib/base/dc_types.h"
#include "lib/controls/logic/clip_text.h"
#include "lib/controls/logic/sheet_types.h"

namespace qv {

struct CellFormat {
  std::optional<CellType> type;
  std::optional<bool> locked;
  std::optional<Colour> back;
  std::optional<Colour> fore;
  std::optional<int> decimals;
  std::optional<HAlign> align;
};

// Units of column widths and row heights (the grid's unit type).
enum class SheetUnits {
  Normal,  // widths in average characters, heights in points
  Twips,   // both in twips (1/1440 inch)
};

class SheetModel {
 public:
  static constexpr int kDefaultDecimals = 2;
  static constexpr Colour kDefaultBack = Rgb(255, 255, 255);
  static constexpr Colour kDefaultFore = Rgb(0, 0, 0);

  SheetModel(int maxCols = 4, int maxRows = 10);

  // ---- size --------------------------------------------------------------
  int MaxRows() const { return maxRows_; }
  int MaxCols() const { return maxCols_; }
  // Rows or columns beyond the new size are dropped with their contents.
  void SetMaxRows(int rows);
  void SetMaxCols(int cols);
  bool IsCell(int col, int row) const {  // a data cell (not a header)
    return col >= 1 && col <= maxCols_ && row >= 1 && row <= maxRows_;
  }

  // ---- texts -------------------------------------------------------------
  // The text as shown; headers (row 0, col 0) give their set text or the
  // default labels (A, B, ... over columns; 1, 2, ... beside rows).
  std::string Text(int col, int row) const;
  // Sets the text as the program gives it.  A number cell keeps a numeric
  // text rounded to its decimals (so the cell reads back what it shows) and
  // any other text unchanged; a check box keeps "1" for a nonzero number
  // and "0" otherwise; a drop-down cell also selects the matching entry.
  // Returns false for a cell outside the grid.
  bool SetText(int col, int row, const std::string& text);
  // What typing or pasting `text` into the cell would store, or nothing
  // when the cell refuses it: locked, static, button and header cells, text
  // that is not a number in a number cell, and in a drop-down cell a text
  // that is none of its entries (unless the cell accepts typed text).
  std::optional<std::string> AcceptUserText(int col, int row, const std::string& text) const;
  bool IsEmpty(int col, int row) const { return Text(col, row).empty(); }

  // Clears texts (and with dataOnly false also formats and lists) over the
  // block; -1 in col or row means every column or row.
  void ClearRange(int col, int row, int col2, int row2, bool dataOnly = true);

  // ---- rows --------------------------------------------------------------
  // Inserting pushes the rows below down and drops what falls past MaxRows;
  // deleting pulls them up and leaves empty rows at the end.  Neither changes
  // MaxRows.  Row heights travel with their rows.
  void InsertRows(int row, int count);
  void DeleteRows(int row, int count);

  // ---- formats (col or row -1: the whole column / row / grid) -------------
  void SetCellType(int col, int row, CellType type);
  void SetLock(int col, int row, bool locked);
  void SetBackColor(int col, int row, Colour c);
  void SetForeColor(int col, int row, Colour c);
  void SetDecimals(int col, int row, int decimals);
  void SetHAlign(int col, int row, HAlign align);
  CellType TypeAt(int col, int row) const;
  bool LockedAt(int col, int row) const;
  Colour BackAt(int col, int row) const;
  Colour ForeAt(int col, int row) const;
  int DecimalsAt(int col, int row) const;
  HAlign AlignAt(int col, int row) const;  // resolved: never Default
  // Whether the user may change the cell (not locked, not static or header).
  bool IsEditable(int col, int row) const;

  // ---- drop-down lists ---------------------------------------------------
  void SetList(int col, int row, const std::vector<std::string>& items);
  void AddListItem(int col, int row, const std::string& item);
  const std::vector<std::string>& List(int col, int row) const;
  int ListIndex(int col, int row) const;
  // Selects entry index (-1: none, empty text); out-of-range indexes select none.
  void SetListIndex(int col, int row, int index);
  void SetComboEditable(int col, int row, bool editable);
  bool ComboEditable(int col, int row) const;

  // ---- columns and rows --------------------------------------------------
  SheetUnits Units() const { return units_; }
  void SetUnits(SheetUnits u) { units_ = u; }
  // Pixels of one average character (set by the view from its font).
  void SetCharWidthPx(double px) { charPx_ = px > 0 ? px : charPx_; }
  void SetDefaultRowHeightPx(int px) { defaultRowPx_ = px > 0 ? px : defaultRowPx_; }
  // Width of column col (0 = row headers) in the current units.
  void SetColWidth(int col, double width);
  double ColWidth(int col) const;
  int ColWidthPx(int col) const;
  void SetColWidthPx(int col, int px);
  // Height of row row (0 = column headers) in the current units.
  void SetRowHeight(int row, double height);
  double RowHeight(int row) const;
  int RowHeightPx(int row) const;
  void SetColHidden(int col, bool hidden);
  bool ColHidden(int col) const;

  // ---- cell spans --------------------------------------------------------
  // One cell drawn over numCols x numRows cells (the text is the top-left
  // cell's).  Spans keep their place when rows are inserted or deleted.
  // A span that overlaps an existing one replaces it.
  void AddCellSpan(int col, int row, int numCols, int numRows);
  void RemoveCellSpan(int col, int row);
  // The span covering the cell, if any.
  std::optional<CellBlock> SpanAt(int col, int row) const;

  // ---- clipboard ---------------------------------------------------------
  // The texts of the block (button cells give an empty text).
  ClipBlock CopyBlock(const CellBlock& b) const;

  // Called after every change: structural (size, rows, widths, hidden
  // columns) or not (texts and formats).  The grid window repaints from it.
  void SetChangeObserver(std::function<void(bool structural)> f) { observer_ = std::move(f); }

 private:
  struct Cell {
    std::string text;
    bool textSet = false;  // headers show their default label until set
    CellFormat fmt;
    std::vector<std::string> list;
    int listIndex = -1;
    bool comboEditable = false;
  };
  struct Column {
    CellFormat fmt;
    int widthPx = -1;  // -1: default
    bool hidden = false;
  };
  using Row = std::vector<Cell>;  // empty until a cell of the row is written

  const Cell* Find(int col, int row) const;
  Cell& At(int col, int row);  // col 0..maxCols, row 0..maxRows
  template <class T>
  void SetFormat(int col, int row, std::optional<T> CellFormat::*field, T value);
  template <class T>
  std::optional<T> Resolve(int col, int row, std::optional<T> CellFormat::*field) const;
  std::string Normalize(int col, int row, const std::string& text) const;
  void Renormalize(int col, int row);
  double PxToUnits(int px, bool width) const;
  int UnitsToPx(double v, bool width) const;

  int maxCols_;
  int maxRows_;
  std::vector<Row> rows_;        // index 0..maxRows
  std::vector<Column> cols_;     // index 0..maxCols
  std::vector<int> rowHeights_;  // index 0..maxRows, -1 default
  std::vector<CellBlock> spans_;
  SheetUnits units_ = SheetUnits::Normal;
  double charPx_ = 7.0;
  int defaultRowPx_ = 20;
  std::function<void(bool)> observer_;
  void Notify(bool structural) const {
    if (observer_) observer_(structural);
  }
};

}  // namespace qv
