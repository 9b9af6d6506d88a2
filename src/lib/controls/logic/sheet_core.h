#pragma once
// The grid's behaviour without a window: the cell store, the active cell and
// the selection, and the user actions that raise events (moving with
// LeaveCell, typing, pasting, cutting, clicking check boxes and buttons).
// The wx grid window (CSpreadSheet7) turns mouse and keyboard into these
// calls and draws from the model.
//
// Program calls (SetActiveCell, SetSelection, the model's setters) raise no
// events, so an event handler may reload or move the grid without being
// called again from inside.

#include <string>
#include <vector>

#include "lib/controls/logic/sheet_model.h"
#include "lib/controls/logic/sheet_types.h"

namespace qv {

class SheetCore {
 public:
  SheetCore(int maxCols = 4, int maxRows = 10);

  SheetModel& Model() { return model_; }
  const SheetModel& Model() const { return model_; }
  SheetEvents& Events() { return events_; }

  // ---- active cell and selection (no events) -----------------------------
  int ActiveCol() const { return activeCol_; }
  int ActiveRow() const { return activeRow_; }
  // Moves the active cell (clamped into the grid) and makes it the selection.
  void SetActiveCell(int col, int row);
  // The selected block; the active cell when nothing larger is selected.
  CellBlock Selection() const;
  // Selects the block (normalised and clamped; -1 in col or row selects
  // whole rows or columns).  The active cell stays.
  void SetSelection(int col, int row, int col2, int row2);
  SelectMode Mode() const { return mode_; }
  void SetMode(SelectMode m);
  // Keeps the active cell and selection inside the grid after a resize.
  void ClampToGrid();

  // ---- user actions (raise events) ---------------------------------------
  // Moves the active cell by the user: LeaveCell, then LeaveRow when the row
  // changes; either may cancel.  On success the selection becomes the new
  // cell (its row in single-row mode) and SelChange follows.  Returns
  // whether the cell moved (a move to the same cell is a success).
  bool UserMoveTo(int col, int row);
  // The user selected a block (drag or shift+arrows); SelChange, and
  // BlockSelected when it is more than one cell.
  void UserSelectBlock(int col, int row, int col2, int row2);
  // Typed text for a cell.  Refused text (see SheetModel::AcceptUserText,
  // and the validate event) changes nothing and returns false; a stored text
  // that differs from the old raises Change.
  bool UserEdit(int col, int row, const std::string& text);
  // Why typing `text` into the cell would be refused, in words for the user;
  // "" when it would be taken, and also for cells the user cannot type into
  // at all (locked, buttons, headers), which need no explanation.
  std::string RefusalReason(int col, int row, const std::string& text) const;
  // The cells that refused text in the last UserEdit, UserPaste or UserCut,
  // with their reasons (cells without a reason are left out).
  const std::vector<CellRefusal>& LastRefusals() const { return refusals_; }
  // Pastes tab-separated text at the top-left cell of the selection: every
  // cell the block covers inside the grid is offered its text; refused cells
  // keep theirs.  Change for every changed cell, row by row, left to right.
  // Returns the number of changed cells.
  int UserPaste(const std::string& clipText);
  // The selection as tab-separated text.
  std::string CopyText() const;
  // Copies the selection, then clears its editable cells (Change per
  // cleared cell); returns the copied text.
  std::string UserCut();
  // A mouse click on a cell or header (after the active cell has moved to
  // it): Click, then a check box toggles (ButtonClicked with the new state)
  // or a button fires ButtonClicked with 1.  Locked cells only get Click.
  void UserClick(int col, int row);
  void UserMouseDown(int button, int shift, int x, int y);
  // KeyDown; returns whether the grid should go on with its own handling of
  // the key (false when the handler zeroed the key or moved the active cell).
  bool UserKeyDown(int& keyCode, int shift);
  // An entry picked from a drop-down cell; Change when the text changed,
  // then ComboSelChange.
  void UserComboSelect(int col, int row, int index);

  // ---- rows --------------------------------------------------------------
  void InsertRows(int row, int count);
  void DeleteRows(int row, int count);

 private:
  void FireSelChange();
  bool EditCell(int col, int row, const std::string& text);
  bool RowHasAllData(int row) const;

  SheetModel model_;
  SheetEvents events_;
  int activeCol_ = 1;
  int activeRow_ = 1;
  CellBlock sel_{1, 1, 1, 1};
  SelectMode mode_ = SelectMode::Blocks;
  bool rowChanged_ = false;  // a Change in the active row since it was entered
  std::vector<CellRefusal> refusals_;
};

}  // namespace qv
