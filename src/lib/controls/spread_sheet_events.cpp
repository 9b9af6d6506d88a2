// The user's mouse and keys on the grid window, turned into the core's
// actions (which raise the grid's events) and the window brought back in
// step with the core afterwards.
#include <algorithm>

#include <wx/grid.h>

#include "lib/controls/spread_sheet.h"
#include "lib/controls/spread_sheet_table.h"

namespace {

int ShiftBits(const wxKeyboardState& k) {
  return (k.ShiftDown() ? qv::kShiftMask : 0) | (k.ControlDown() ? qv::kCtrlMask : 0) |
         (k.AltDown() ? qv::kAltMask : 0);
}

// wx key codes as the platform's virtual-key numbers; 0 for keys without one.
int VirtualKey(int wx) {
  switch (wx) {
    case WXK_BACK: return qv::key::kBack;
    case WXK_TAB: return qv::key::kTab;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: return qv::key::kReturn;
    case WXK_ESCAPE: return qv::key::kEscape;
    case WXK_PAGEUP: return qv::key::kPageUp;
    case WXK_PAGEDOWN: return qv::key::kPageDown;
    case WXK_END: return qv::key::kEnd;
    case WXK_HOME: return qv::key::kHome;
    case WXK_LEFT: return qv::key::kLeft;
    case WXK_UP: return qv::key::kUp;
    case WXK_RIGHT: return qv::key::kRight;
    case WXK_DOWN: return qv::key::kDown;
    case WXK_INSERT: return qv::key::kInsert;
    case WXK_DELETE: return qv::key::kDelete;
    case WXK_NUMPAD_MULTIPLY: return qv::key::kMultiply;
    case WXK_F2: return qv::key::kF2;
    case WXK_SPACE: return ' ';
    default: break;
  }
  if ((wx >= '0' && wx <= '9') || (wx >= 'A' && wx <= 'Z')) return wx;
  return 0;
}

}  // namespace

void CSpreadSheet7::BindEvents() {
  grid_->Bind(wxEVT_GRID_SELECT_CELL, &CSpreadSheet7::OnSelectCell, this);
  grid_->Bind(wxEVT_GRID_RANGE_SELECTED, &CSpreadSheet7::OnRangeSelected, this);
  grid_->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &CSpreadSheet7::OnCellLeftClick, this);
  grid_->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &CSpreadSheet7::OnCellRightClick, this);
  grid_->Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &CSpreadSheet7::OnLabelLeftClick, this);
  grid_->Bind(wxEVT_GRID_CELL_CHANGING, &CSpreadSheet7::OnCellChanging, this);
  grid_->Bind(wxEVT_GRID_CELL_CHANGED, &CSpreadSheet7::OnCellChanged, this);
  grid_->Bind(wxEVT_KEY_DOWN, &CSpreadSheet7::OnKeyDown, this);
  // A column dragged wider or narrower wraps its header anew.
  grid_->Bind(wxEVT_GRID_COL_SIZE, [this](wxGridSizeEvent& e) {
    e.Skip();
    FitLabelsLater();
  });
}

void CSpreadSheet7::OnSelectCell(wxGridEvent& e) {
  if (syncing_ || !e.Selecting()) {
    e.Skip();
    return;
  }
  int col = e.GetCol() + 1, row = e.GetRow() + 1;
  bool moved = core_.UserMoveTo(col, row);
  if (moved && core_.ActiveCol() == col && core_.ActiveRow() == row) {
    e.Skip();  // the grid moves its cursor itself
    return;
  }
  // Cancelled, or the handler put the cursor elsewhere: the core decides.
  e.Veto();
  CallAfter([this] { SyncCursor(); });
}

void CSpreadSheet7::OnRangeSelected(wxGridRangeSelectEvent& e) {
  e.Skip();
  if (syncing_ || !e.Selecting()) return;
  qv::CellBlock before = core_.Selection();
  core_.UserSelectBlock(e.GetLeftCol() + 1, e.GetTopRow() + 1, e.GetRightCol() + 1, e.GetBottomRow() + 1);
  qv::CellBlock s = core_.Selection();
  bool same = s.col == e.GetLeftCol() + 1 && s.row == e.GetTopRow() + 1 && s.col2 == e.GetRightCol() + 1 &&
              s.row2 == e.GetBottomRow() + 1;
  if (!same && !(s == before)) CallAfter([this] { SyncCursor(); });
}

void CSpreadSheet7::OnCellLeftClick(wxGridEvent& e) {
  int col = e.GetCol() + 1, row = e.GetRow() + 1;
  wxPoint p = e.GetPosition();
  int shift = (e.ShiftDown() ? qv::kShiftMask : 0) | (e.ControlDown() ? qv::kCtrlMask : 0) |
              (e.AltDown() ? qv::kAltMask : 0);
  core_.UserMouseDown(qv::kLeftButton, shift, p.x, p.y);
  if (e.ShiftDown() || e.ControlDown()) {
    e.Skip();  // extending a block: the grid's own selection
    return;
  }
  CommitEdit();
  if (!core_.UserMoveTo(col, row)) {
    SyncCursor();
    return;
  }
  SyncCursor();
  qv::CellType type = Model().TypeAt(col, row);
  core_.UserClick(col, row);
  SyncCursor();
  // Check boxes and buttons have done their work; other cells go on to the
  // grid (dragging a block, a second click to edit).
  if (type != qv::CellType::CheckBox && type != qv::CellType::Button) e.Skip();
}

void CSpreadSheet7::OnCellRightClick(wxGridEvent& e) {
  wxPoint p = e.GetPosition();
  core_.UserMouseDown(qv::kRightButton, e.ShiftDown() ? qv::kShiftMask : 0, p.x, p.y);
  e.Skip();
}

void CSpreadSheet7::OnLabelLeftClick(wxGridEvent& e) {
  if (e.GetRow() < 0 && e.GetCol() >= 0) {
    // A column header: a click for the dialog (sorting), no selection.
    core_.UserClick(e.GetCol() + 1, 0);
    return;
  }
  if (e.GetCol() < 0 && e.GetRow() >= 0) {
    core_.UserClick(0, e.GetRow() + 1);
    e.Skip();  // the row is selected as usual
  }
}

void CSpreadSheet7::OnCellChanging(wxGridEvent& e) {
  int col = e.GetCol() + 1, row = e.GetRow() + 1;
  const std::string text = e.GetString().utf8_string();
  std::string reason = core_.RefusalReason(col, row, text);
  if (!reason.empty() || !Model().AcceptUserText(col, row, text)) {
    e.Veto();
    wxBell();
    if (!reason.empty()) TellRefusals({{col, row, reason}});
  }
}

void CSpreadSheet7::OnCellChanged(wxGridEvent& e) {
  int col = e.GetCol() + 1, row = e.GetRow() + 1;
  std::string text = editedText_;
  editedText_.clear();
  if (Model().TypeAt(col, row) == qv::CellType::ComboBox) {
    const auto& items = Model().List(col, row);
    auto it = std::find(items.begin(), items.end(), text);
    if (it != items.end()) {
      core_.UserComboSelect(col, row, static_cast<int>(it - items.begin()));
      SyncCursor();
      return;
    }
  }
  core_.UserEdit(col, row, text);
  SyncCursor();
}

void CSpreadSheet7::OnKeyDown(wxKeyEvent& e) {
  int shift = ShiftBits(e);
  int wxKey = e.GetKeyCode();
  int vk = VirtualKey(wxKey);
  if (vk == 0) {
    e.Skip();
    return;
  }
  // Keys that end an edit end it first, so that Change comes before KeyDown.
  if (IsEditMode()) {
    if (vk != qv::key::kReturn && vk != qv::key::kTab) {
      e.Skip();
      return;
    }
    CommitEdit();
  }
  int key = vk;
  bool goOn = core_.UserKeyDown(key, shift);
  SyncCursor();
  if (!goOn) return;
  if (autoClipboard_ && (shift & qv::kCtrlMask) && !(shift & qv::kAltMask)) {
    if (key == 'C') return ClipboardCopy();
    if (key == 'X') return ClipboardCut();
    if (key == 'V') return ClipboardPaste();
  }
  e.Skip();
}
