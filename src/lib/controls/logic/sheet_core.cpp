/*
 * Keeps the cursor and the selection of a grid and applies what the user does to the cell model,
 * reporting it through optional event handlers. A move asks leaveCell and then leaveRow, and
 * either can cancel it. Typing, pasting and cutting share EditCell, where the model and then the
 * validate handler must accept a text before it is stored and change is fired. The reasons for
 * refusals gather in refusals_, which is emptied at the start of such an action. SetActiveCell and
 * SetSelection are the program's side and fire no event.
 */
#include "lib/controls/logic/sheet_core.h"

#include <algorithm>

#include "lib/controls/logic/clip_text.h"
#include "lib/controls/logic/number_text.h"

namespace qv {

SheetCore::SheetCore(int maxCols, int maxRows) : model_(maxCols, maxRows) {}

void SheetCore::SetActiveCell(int col, int row) {
  // Columns and rows count from 1. The inner max keeps the upper bound from falling below 1, which
  // std::clamp does not allow; in an empty grid the cursor stands at 1, 1.
  activeCol_ = std::clamp(col, 1, std::max(1, model_.MaxCols()));
  activeRow_ = std::clamp(row, 1, std::max(1, model_.MaxRows()));
  if (mode_ == SelectMode::SingleRow) sel_ = {1, activeRow_, std::max(1, model_.MaxCols()), activeRow_};
  else sel_ = {activeCol_, activeRow_, activeCol_, activeRow_};
  rowChanged_ = false;
}

CellBlock SheetCore::Selection() const { return sel_; }

void SheetCore::SetSelection(int col, int row, int col2, int row2) {
  int mc = std::max(1, model_.MaxCols()), mr = std::max(1, model_.MaxRows());
  // One negative column is enough to mean all columns, and likewise for rows: SetSelection(-1, 3,
  // -1, 3) selects the whole of row 3.
  if (col < 0 || col2 < 0) col = 1, col2 = mc;
  if (row < 0 || row2 < 0) row = 1, row2 = mr;
  if (col > col2) std::swap(col, col2);
  if (row > row2) std::swap(row, row2);
  sel_ = {std::clamp(col, 1, mc), std::clamp(row, 1, mr), std::clamp(col2, 1, mc), std::clamp(row2, 1, mr)};
}

void SheetCore::SetMode(SelectMode m) {
  mode_ = m;
  // Setting the cursor again reshapes the selection to suit the new mode: a full row in SingleRow,
  // else the single cell.
  SetActiveCell(activeCol_, activeRow_);
}

void SheetCore::ClampToGrid() {
  int c = activeCol_, r = activeRow_;
  // SetActiveCell shrinks the selection, so a block is saved first and then put back, cut to the
  // grid's present size.
  CellBlock s = sel_;
  SetActiveCell(c, r);
  if (!s.IsSingleCell()) SetSelection(s.col, s.row, s.col2, s.row2);
}

void SheetCore::FireSelChange() {
  if (events_.selChange) events_.selChange(sel_.col, sel_.row, sel_.col2, sel_.row2, activeCol_, activeRow_);
}

bool SheetCore::RowHasAllData(int row) const {
  // Hidden columns are skipped, since the user could not fill them.
  for (int c = 1; c <= model_.MaxCols(); ++c)
    if (!model_.ColHidden(c) && model_.IsEmpty(c, row)) return false;
  return true;
}

bool SheetCore::UserMoveTo(int col, int row) {
  if (!model_.IsCell(col, row)) return false;
  // Staying on the same cell counts as success, asks no handler and leaves a selected block alone.
  if (col == activeCol_ && row == activeRow_) return true;
  bool cancel = false;
  if (events_.leaveCell) events_.leaveCell(activeCol_, activeRow_, col, row, cancel);
  if (cancel) return false;
  // leaveRow is asked only for a change of row and only after leaveCell has agreed. The cursor has
  // not moved yet, so a cancel needs nothing undone.
  if (row != activeRow_ && events_.leaveRow) {
    int last = model_.MaxRows();
    events_.leaveRow(activeRow_, activeRow_ == last, rowChanged_, RowHasAllData(activeRow_), row, row == last,
                     cancel);
    if (cancel) return false;
  }
  SetActiveCell(col, row);
  FireSelChange();
  return true;
}

void SheetCore::UserSelectBlock(int col, int row, int col2, int row2) {
  CellBlock before = sel_;
  // The two single modes ignore the requested block and select around the cursor instead.
  if (mode_ == SelectMode::SingleCell) {
    SetSelection(activeCol_, activeRow_, activeCol_, activeRow_);
  } else if (mode_ == SelectMode::SingleRow) {
    SetSelection(1, activeRow_, model_.MaxCols(), activeRow_);
  } else {
    SetSelection(col, row, col2, row2);
  }
  // Dragging within the same cells calls this repeatedly with an equal block, which must not fire
  // the events again.
  if (sel_ == before) return;
  FireSelChange();
  if (!sel_.IsSingleCell() && mode_ == SelectMode::Blocks && events_.blockSelected)
    events_.blockSelected(sel_.col, sel_.row, sel_.col2, sel_.row2);
}

std::string SheetCore::RefusalReason(int col, int row, const std::string& text) const {
  auto stored = model_.AcceptUserText(col, row, text);
  if (!stored) {
    // A cell that does not exist or cannot be edited is refused without a reason, so there is
    // nothing to tell the user.
    if (!model_.IsCell(col, row) || !model_.IsEditable(col, row)) return {};
    switch (model_.TypeAt(col, row)) {
      case CellType::Number: return kNotANumber;
      case CellType::ComboBox: return "一覧の中から選んでください。";
      default: return {};
    }
  }
  if (events_.validate) return events_.validate(col, row, *stored);
  return {};
}

bool SheetCore::UserEdit(int col, int row, const std::string& text) {
  refusals_.clear();
  return EditCell(col, row, text);
}

bool SheetCore::EditCell(int col, int row, const std::string& text) {
  auto stored = model_.AcceptUserText(col, row, text);
  // RefusalReason is called only when the model rejected the text; otherwise validate is called
  // directly, with the text in its stored form. That way the handler runs at most once for an
  // edit.
  std::string reason = !stored            ? RefusalReason(col, row, text)
                       : events_.validate ? events_.validate(col, row, *stored)
                                          : std::string();
  if (!reason.empty()) refusals_.push_back({col, row, reason});
  // The two tests differ: a locked cell gives no stored text and no reason, so the edit fails
  // without an entry in refusals_.
  if (!stored || !reason.empty()) return false;
  // Text equal to what the cell holds is a success, but fires no change event.
  if (*stored == model_.Text(col, row)) return true;
  model_.SetText(col, row, *stored);
  if (row == activeRow_) rowChanged_ = true;
  if (events_.change) events_.change(col, row);
  return true;
}

int SheetCore::UserPaste(const std::string& clipText) {
  refusals_.clear();
  ClipBlock block = ParseClipText(clipText);
  int changed = 0;
  // The corner is read once, so a change handler that moves the selection does not shift the rest
  // of the paste.
  int top = sel_.row, left = sel_.col;
  for (std::size_t i = 0; i < block.size(); ++i) {
    int row = top + static_cast<int>(i);
    // Rows below the grid are dropped: three rows pasted at row 9 of 10 fill rows 9 and 10. The
    // limit is read anew for each row, because a handler may have changed it.
    if (row > model_.MaxRows()) break;
    for (std::size_t j = 0; j < block[i].size(); ++j) {
      int col = left + static_cast<int>(j);
      if (col > model_.MaxCols()) break;
      // Comparing before and after leaves out of the count the cells that already held the pasted
      // text.
      std::string before = model_.Text(col, row);
      // The handler of an earlier cell may have reshaped the grid: offer
      // each cell on its own, as if typed.
      if (EditCell(col, row, block[i][j]) && model_.Text(col, row) != before) ++changed;
    }
  }
  return changed;
}

std::string SheetCore::CopyText() const { return FormatClipText(model_.CopyBlock(sel_)); }

std::string SheetCore::UserCut() {
  // The text must be taken before the cells are emptied, as it is the result of the cut.
  std::string text = CopyText();
  refusals_.clear();
  // A copy, because change handlers run inside the loop and may move the selection. Check boxes in
  // the block keep their tick.
  CellBlock b = sel_;
  for (int r = b.row; r <= b.row2; ++r)
    for (int c = b.col; c <= b.col2; ++c)
      if (model_.TypeAt(c, r) != CellType::CheckBox) EditCell(c, r, std::string());
  return text;
}

void SheetCore::UserClick(int col, int row) {
  // The click is reported for locked cells too. It comes first, so a handler that locks or unlocks
  // the cell decides whether the click also acts on it.
  if (events_.click) events_.click(col, row);
  if (!model_.IsEditable(col, row)) return;
  switch (model_.TypeAt(col, row)) {
    case CellType::CheckBox: {
      // Anything but "1" counts as not ticked, so the first click on an empty check box ticks it.
      bool ticked = model_.Text(col, row) != "1";
      model_.SetText(col, row, ticked ? "1" : "0");
      if (events_.buttonClicked) events_.buttonClicked(col, row, ticked ? 1 : 0);
      break;
    }
    case CellType::Button:
      if (events_.buttonClicked) events_.buttonClicked(col, row, 1);
      break;
    default: break;
  }
}

void SheetCore::UserMouseDown(int button, int shift, int x, int y) {
  if (events_.mouseDown) events_.mouseDown(button, shift, x, y);
}

bool SheetCore::UserKeyDown(int& keyCode, int shift) {
  // The result tells whether the key should still have its usual effect; a handler swallows it by
  // setting the code to 0.
  if (!events_.keyDown) return keyCode != 0;
  int col = activeCol_, row = activeRow_;
  CellBlock s = sel_;
  events_.keyDown(keyCode, shift);
  // A handler that moved the cursor itself has done what the key means.
  if (col != activeCol_ || row != activeRow_ || !(s == sel_)) return false;
  return keyCode != 0;
}

void SheetCore::UserComboSelect(int col, int row, int index) {
  if (!model_.IsEditable(col, row) || model_.TypeAt(col, row) != CellType::ComboBox) return;
  std::string before = model_.Text(col, row);
  model_.SetListIndex(col, row, index);
  if (model_.Text(col, row) != before) {
    if (row == activeRow_) rowChanged_ = true;
    if (events_.change) events_.change(col, row);
  }
  // Fired after change, and also when the user picks the entry that was already chosen, where
  // change stays silent.
  if (events_.comboSelChange) events_.comboSelChange(col, row);
}

void SheetCore::InsertRows(int row, int count) {
  model_.InsertRows(row, count);
  ClampToGrid();
}

void SheetCore::DeleteRows(int row, int count) {
  model_.DeleteRows(row, count);
  // The cursor or the selected block may lie beyond the last row once rows are gone, so both are
  // brought back inside the grid.
  ClampToGrid();
}

}  // namespace qv
