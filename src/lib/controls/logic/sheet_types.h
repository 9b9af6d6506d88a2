#pragma once
// Plain types of the spreadsheet grid: cell kinds, alignment, key and mouse
// codes and the events the grid raises.  Rows and columns are 1-based as the
// callers count them; row 0 is the column-header row and column 0 the
// row-header column.  -1 stands for "every row" or "every column" where a
// method says so.

#include <functional>
#include <string>
#include <vector>

#include "lib/base/dc_types.h"

namespace qv {

enum class CellType {
  Edit,        // free text
  Number,      // a number shown with the cell's decimals; typing other text is refused
  CheckBox,    // text "1" (ticked) or "0"; a click toggles it
  Button,      // a push button whose caption is the cell text
  ComboBox,    // a drop-down list; the text is the chosen entry
  StaticText,  // shown, never edited
};

enum class HAlign { Default, Left, Center, Right };

// Key codes handed to KeyDown (the platform's virtual-key numbers, so that
// handlers compare with the numbers they know).
namespace key {
inline constexpr int kBack = 8;
inline constexpr int kTab = 9;
inline constexpr int kReturn = 13;
inline constexpr int kEscape = 27;
inline constexpr int kPageUp = 33;
inline constexpr int kPageDown = 34;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kInsert = 45;
inline constexpr int kDelete = 46;
inline constexpr int kMultiply = 106;  // numpad '*'
inline constexpr int kF2 = 113;
}  // namespace key

// Shift states of KeyDown and MouseDown (bits); mouse buttons of MouseDown.
inline constexpr int kShiftMask = 1;
inline constexpr int kCtrlMask = 2;
inline constexpr int kAltMask = 4;
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

// A block of cells, inclusive; normalised so that col <= col2, row <= row2.
struct CellBlock {
  int col = 1, row = 1, col2 = 1, row2 = 1;
  bool Contains(int c, int r) const { return c >= col && c <= col2 && r >= row && r <= row2; }
  bool IsSingleCell() const { return col == col2 && row == row2; }
  friend bool operator==(const CellBlock&, const CellBlock&) = default;
};

// How the user selects (the grid's operation mode).
enum class SelectMode {
  Blocks,      // a cell, or a block dragged or shift-extended
  SingleCell,  // one cell at a time
  SingleRow,   // one whole row at a time
};

// The events of the grid.  Only user actions raise them (typing, pasting,
// clicking, keys); methods called by the program change cells and the
// active cell silently.  Every handler may be left empty.
struct SheetEvents {
  // A button or check-box cell was clicked; buttonDown is 1 for a pressed
  // button and the new state (1 ticked, 0 clear) of a check box.
  std::function<void(int col, int row, int buttonDown)> buttonClicked;
  // The user changed a cell's text (typing, paste, cut).  One event per
  // changed cell; a paste raises them in row order, left to right.
  std::function<void(int col, int row)> change;
  // The active cell is about to move; set cancel to keep it where it is.
  std::function<void(int col, int row, int newCol, int newRow, bool& cancel)> leaveCell;
  // Raised after leaveCell when the move also changes the row.
  std::function<void(int row, bool rowWasLast, bool rowChanged, bool allCellsHaveData, int newRow,
                     bool newRowIsLast, bool& cancel)>
      leaveRow;
  // The user selected a block of more than one cell.
  std::function<void(int col, int row, int col2, int row2)> blockSelected;
  // A mouse button went down over the grid (x, y in pixels of the cell area).
  std::function<void(int button, int shift, int x, int y)> mouseDown;
  // A key was pressed; set keyCode to 0 to stop the grid's own handling.
  std::function<void(int& keyCode, int shift)> keyDown;
  // A cell or header was clicked (row 0: column header, col 0: row header).
  std::function<void(int col, int row)> click;
  // The selection changed (block and active cell).
  std::function<void(int col, int row, int col2, int row2, int curCol, int curRow)> selChange;
  // The user picked an entry of a drop-down cell.
  std::function<void(int col, int row)> comboSelChange;
  // Asked before a typed or pasted text is stored (`text` as the cell would
  // keep it, e.g. a number with the cell's decimals): "" takes it, any other
  // text refuses it and is the reason told to the user.
  std::function<std::string(int col, int row, const std::string& text)> validate;
};

// A cell that refused what the user typed or pasted, and why.
struct CellRefusal {
  int col = 0, row = 0;
  std::string reason;
};

}  // namespace qv
