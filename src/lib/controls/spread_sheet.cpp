/*
 * Keeps a wxGrid showing what the sheet core holds and passes program calls on to that core. The
 * core counts rows and columns from 1, with row 0 and column 0 as headers, while the grid counts
 * from 0 and draws headers as labels, so indexes shift by one on the way. Model changes arrive
 * through an observer, which repaints at once or, while drawing is off, only notes what is due.
 * Calls that move the cursor change the core first and then run SyncCursor. Code that moves or
 * resizes the grid raises syncing_, so that the event handlers don't take the resulting events for
 * the user's.
 */
#include "lib/controls/spread_sheet.h"

#include <algorithm>
#include <map>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>

#include "lib/controls/input_notice.h"
#include "lib/controls/logic/header_wrap.h"
#include "lib/controls/spread_sheet_table.h"

CSpreadSheet7::CSpreadSheet7(wxWindow* parent, wxWindowID id, int maxCols, int maxRows, const wxPoint& pos,
                             const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE), core_(maxCols, maxRows) {
  // wxWANTS_CHARS lets the grid receive Tab and Enter itself; otherwise a dialog would use them to
  // move between its controls.
  grid_ = new qv::SheetGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
  table_ = new qv::SheetTable(*this);
  // The true hands the table to the grid, which deletes it; table_ is only a borrowed pointer.
  grid_->SetTable(table_, true, wxGrid::wxGridSelectCells);
  grid_->DisableDragRowSize();
  grid_->SetCellHighlightPenWidth(2);
  grid_->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
  grid_->SetRowLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
  // Cells are drawn in fixed colours (black on white); the headers too, or a
  // dark desktop theme gives them light grey text on dark grey.
  grid_->SetLabelBackgroundColour(wxColour(240, 240, 240));
  grid_->SetLabelTextColour(*wxBLACK);
  // Sizes in characters follow the grid's font.
  wxClientDC dc(grid_);
  dc.SetFont(grid_->GetDefaultCellFont());
  Model().SetCharWidthPx(dc.GetCharWidth());
  // Six pixels of room are added to the text height: a 16-pixel font gives rows of 22.
  Model().SetDefaultRowHeightPx(dc.GetCharHeight() + 6);
  // Installed once the font measures are in the model, and before the first SyncStructure turns
  // them into pixel sizes.
  Model().SetChangeObserver([this](bool structural) { OnModelChanged(structural); });
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(grid_, 1, wxEXPAND);
  SetSizer(sizer);
  BindEvents();
  SyncStructure();
  SyncCursor();
  // GTK may size the grid before the sizer has run (a page of a notebook, a
  // dialog at its first show): the grid then needs no scroll bars at its
  // starting size, or they get less room than they need (and GTK complains
  // on stderr).  The sizer gives it its real size afterwards.
  grid_->SetSize(size == wxDefaultSize ? grid_->GetBestSize() : GetClientSize());
}

// The observer captures this, so it is removed before the members it works on are destroyed.
CSpreadSheet7::~CSpreadSheet7() { Model().SetChangeObserver(nullptr); }

wxGrid* CSpreadSheet7::GridWindow() { return grid_; }

// ---- keeping the window in step with the store --------------------------------

void CSpreadSheet7::OnModelChanged(bool structural) {
  // Only ever raised here: a plain change after a structural one must not cancel the resize still
  // owed. Repaint clears it.
  if (structural) pendingStructure_ = true;
  pendingRepaint_ = true;
  if (redraw_) Repaint();
}

void CSpreadSheet7::Repaint() {
  // Row and column counts come first, so that the grid is redrawn with the same shape as the
  // model.
  if (pendingStructure_) SyncStructure();
  pendingStructure_ = pendingRepaint_ = false;
  grid_->Invalidate();
  FitLabelsLater();  // header texts may have changed
}

int CSpreadSheet7::LabelTextWidth(const wxString& text) const {
  int w = 0, h = 0;
  const wxFont font = grid_->GetLabelFont();
  grid_->GetTextExtent(text, &w, &h, nullptr, nullptr, &font);
  return w;
}

// Takes the grid's 0-based column, so col 2 reads the header of model column 3. A column the grid
// hasn't got yet has no width to wrap to, and its text is returned unbroken. An 80-pixel column
// leaves 72 for the text after padding.
wxString CSpreadSheet7::WrappedHeader(int col) const {
  const std::string text = Model().Text(col + 1, 0);
  if (text.empty() || col >= grid_->GetNumberCols()) return wxString::FromUTF8(text);
  const int width = grid_->GetColSize(col) - kLabelPadding;
  return wxString::FromUTF8(qv::JoinLines(qv::WrapHeader(
      text, width, [this](const std::string& s) { return LabelTextWidth(wxString::FromUTF8(s)); })));
}

// Gathers a burst of changes into one pass: the first request queues FitLabels and later ones
// return until it has run. Setting a hundred header texts in one handler thus measures the labels
// once.
void CSpreadSheet7::FitLabelsLater() {
  if (fitPending_) return;
  fitPending_ = true;
  CallAfter([this] { FitLabels(); });
}

// Also called directly, possibly with a queued call still to come; a second run works out the same
// sizes again.
void CSpreadSheet7::FitLabels() {
  fitPending_ = false;
  if (!headersShown_) {
    ++syncing_;
    grid_->SetColLabelSize(0);
    grid_->SetRowLabelSize(0);
    --syncing_;
    return;
  }
  const qv::SheetModel& m = Model();
  int w = 0, lineHeight = 0;
  const wxFont font = grid_->GetLabelFont();
  grid_->GetTextExtent("Ag", &w, &lineHeight, nullptr, nullptr, &font);
  std::size_t lines = 1;
  for (int c = 0; c < grid_->GetNumberCols(); ++c) {
    // A hidden column has no width, and wrapping its caption to that would make the header row
    // needlessly high.
    if (!grid_->IsColShown(c)) continue;
    const wxString label = WrappedHeader(c);
    lines = std::max<std::size_t>(lines, label.Freq('\n') + 1);
  }
  // The program's height is a minimum. Three lines of 15 pixels plus 8 of padding need 53, which
  // wins over a set height of 20 but not over 60.
  const int height = std::max(m.RowHeightPx(0), static_cast<int>(lines) * lineHeight + kLabelPadding);
  int width = m.ColWidthPx(0);
  // A width of 0 means no row-header column, and it stays so whatever its labels hold.
  if (width > 0) {
    // Row labels are mostly numbers or a few names: measure each text once.
    std::map<std::string, int> measured;
    for (int r = 1; r <= m.MaxRows(); ++r) {
      const std::string text = m.Text(0, r);
      auto it = measured.find(text);
      if (it == measured.end())
        it = measured.emplace(text, LabelTextWidth(wxString::FromUTF8(text)) + 2 * kLabelPadding).first;
      width = std::max(width, it->second);
    }
  }
  ++syncing_;
  if (grid_->GetColLabelSize() != height) grid_->SetColLabelSize(height);
  if (grid_->GetRowLabelSize() != width) grid_->SetRowLabelSize(width);
  --syncing_;
  // A caption can change while the header keeps its size, so the label window is redrawn in either
  // case.
  grid_->GetGridColLabelWindow()->Refresh();
}

void CSpreadSheet7::ShowHeaders(bool shown) {
  headersShown_ = shown;
  FitLabels();
}

// Switching on always repaints, even with nothing pending, then places the cursor, since
// SyncCursor does nothing while drawing is off. The switch is a plain flag, not a counter: one
// call with true ends it however many calls with false came before.
void CSpreadSheet7::SetReDraw(bool on) {
  redraw_ = on;
  if (on) {
    Repaint();
    SyncCursor();
  }
}

// Brings the grid's row and column counts, then its sizes, in line with the model. The order
// matters: captions wrap to the new column widths, and the core's cursor is clamped to the new
// counts before SyncCursor hands it to the grid.
void CSpreadSheet7::SyncStructure() {
  const qv::SheetModel& m = Model();
  ++syncing_;
  grid_->BeginBatch();
  int rows = grid_->GetNumberRows(), cols = grid_->GetNumberCols();
  // The grid learns of a new count only through these messages. Rows are added or dropped at the
  // end: going from 10 to 7 deletes 3 rows starting at 0-based row 7.
  if (m.MaxRows() > rows) {
    wxGridTableMessage msg(table_, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, m.MaxRows() - rows);
    grid_->ProcessTableMessage(msg);
  } else if (m.MaxRows() < rows) {
    wxGridTableMessage msg(table_, wxGRIDTABLE_NOTIFY_ROWS_DELETED, m.MaxRows(), rows - m.MaxRows());
    grid_->ProcessTableMessage(msg);
  }
  if (m.MaxCols() > cols) {
    wxGridTableMessage msg(table_, wxGRIDTABLE_NOTIFY_COLS_APPENDED, m.MaxCols() - cols);
    grid_->ProcessTableMessage(msg);
  } else if (m.MaxCols() < cols) {
    wxGridTableMessage msg(table_, wxGRIDTABLE_NOTIFY_COLS_DELETED, m.MaxCols(), cols - m.MaxCols());
    grid_->ProcessTableMessage(msg);
  }

  for (int c = 1; c <= m.MaxCols(); ++c) {
    if (m.ColHidden(c)) {
      grid_->HideCol(c - 1);
    } else {
      grid_->SetColSize(c - 1, m.ColWidthPx(c));
    }
  }
  for (int r = 1; r <= m.MaxRows(); ++r) grid_->SetRowSize(r - 1, m.RowHeightPx(r));
  grid_->EndBatch();
  --syncing_;
  FitLabels();
  core_.ClampToGrid();
  SyncCursor();
}

// Moves the grid's cursor and selection to where the core has them, never the other way round. An
// empty sheet has no cell to put the cursor on, so nothing is done.
void CSpreadSheet7::SyncCursor() {
  if (!redraw_ || Model().MaxRows() < 1 || Model().MaxCols() < 1) return;
  // SetGridCursor raises the same select event as a user's move; without the counter OnSelectCell
  // would pass it to the core as one. It is a counter because these sections may nest.
  ++syncing_;
  int row = core_.ActiveRow() - 1, col = core_.ActiveCol() - 1;
  if (grid_->GetGridCursorRow() != row || grid_->GetGridCursorCol() != col) grid_->SetGridCursor(row, col);
  qv::CellBlock s = core_.Selection();
  if (core_.Mode() == qv::SelectMode::SingleRow) {
    grid_->SelectRow(row);
  } else if (s.IsSingleCell()) {
    // A single cell is marked by the cursor alone, without a selected block.
    grid_->ClearSelection();
  } else {
    // The grid wants top, left, bottom, right: columns 2 to 4 of rows 3 to 5 become (2, 1, 4, 3).
    grid_->SelectBlock(s.row - 1, s.col - 1, s.row2 - 1, s.col2 - 1);
  }
  --syncing_;
}

// ---- program interface ----------------------------------------------------------

void CSpreadSheet7::SetMaxRows(int rows) { Model().SetMaxRows(rows); }
void CSpreadSheet7::SetMaxCols(int cols) { Model().SetMaxCols(cols); }

void CSpreadSheet7::SetActiveCell(int col, int row) {
  core_.SetActiveCell(col, row);
  SyncCursor();
}

void CSpreadSheet7::SetSelection(int col, int row, int col2, int row2) {
  core_.SetSelection(col, row, col2, row2);
  SyncCursor();
}

// Any mode but 3 allows blocks again, which undoes an earlier SetSelectBlockOptions(0); call that
// one after this.
void CSpreadSheet7::SetOperationMode(int mode) {
  core_.SetMode(mode == 3 ? qv::SelectMode::SingleRow : qv::SelectMode::Blocks);
  ++syncing_;
  grid_->SetSelectionMode(mode == 3 ? wxGrid::wxGridSelectRows : wxGrid::wxGridSelectCells);
  --syncing_;
  SyncCursor();
}

void CSpreadSheet7::SetSelectBlockOptions(int options) {
  // Row selection takes precedence: the options are dropped, not kept for a later change of mode.
  if (core_.Mode() == qv::SelectMode::SingleRow) return;
  bool blocks = (options & 4) != 0;
  core_.SetMode(blocks ? qv::SelectMode::Blocks : qv::SelectMode::SingleCell);
  ++syncing_;
  grid_->SetSelectionMode(blocks ? wxGrid::wxGridSelectCells : wxGrid::wxGridSelectNone);
  --syncing_;
  SyncCursor();
}

void CSpreadSheet7::SetText(int col, int row, const std::string& text) { Model().SetText(col, row, text); }
void CSpreadSheet7::SetCellType(int col, int row, qv::CellType type) { Model().SetCellType(col, row, type); }
void CSpreadSheet7::SetLock(int col, int row, bool locked) { Model().SetLock(col, row, locked); }
void CSpreadSheet7::SetBackColor(int col, int row, qv::Colour c) { Model().SetBackColor(col, row, c); }
void CSpreadSheet7::SetForeColor(int col, int row, qv::Colour c) { Model().SetForeColor(col, row, c); }
void CSpreadSheet7::SetTypeHAlign(int col, int row, qv::HAlign a) { Model().SetHAlign(col, row, a); }
void CSpreadSheet7::SetDecimals(int col, int row, int d) { Model().SetDecimals(col, row, d); }

namespace {
// Calls f for each data cell of a block, row by row. A negative bound at either end selects the
// full range in that direction, swapped corners are put in order, and the rest is clipped. With 4
// columns, 5 to 2 becomes 2 to 4. Headers are left out: rows 0 to 2 visit only 1 and 2.
template <class F>
void ForBlock(const qv::SheetModel& m, int col, int row, int col2, int row2, F f) {
  if (col < 0 || col2 < 0) col = 1, col2 = m.MaxCols();
  if (row < 0 || row2 < 0) row = 1, row2 = m.MaxRows();
  if (col > col2) std::swap(col, col2);
  if (row > row2) std::swap(row, row2);
  for (int r = std::max(row, 1); r <= std::min(row2, m.MaxRows()); ++r)
    for (int c = std::max(col, 1); c <= std::min(col2, m.MaxCols()); ++c) f(c, r);
}
}  // namespace

void CSpreadSheet7::SetLock(int col, int row, int col2, int row2, bool locked) {
  bool was = redraw_;
  // With drawing off, the cells' changes are only noted; SetReDraw(was) then repaints once, or
  // leaves drawing off if the caller had it so.
  redraw_ = false;
  ForBlock(Model(), col, row, col2, row2, [&](int c, int r) { Model().SetLock(c, r, locked); });
  SetReDraw(was);
}

void CSpreadSheet7::SetBackColor(int col, int row, int col2, int row2, qv::Colour colour) {
  bool was = redraw_;
  redraw_ = false;
  ForBlock(Model(), col, row, col2, row2, [&](int c, int r) { Model().SetBackColor(c, r, colour); });
  SetReDraw(was);
}

void CSpreadSheet7::ClearRange(int col, int row, int col2, int row2, bool dataOnly) {
  Model().ClearRange(col, row, col2, row2, dataOnly);
}

void CSpreadSheet7::SetCellList(int col, int row, const std::vector<std::string>& items) {
  Model().SetCellType(col, row, qv::CellType::ComboBox);
  Model().SetList(col, row, items);
}
void CSpreadSheet7::SetListIndex(int col, int row, int index) { Model().SetListIndex(col, row, index); }
void CSpreadSheet7::SetComboEditable(int col, int row, bool e) {
  Model().SetComboEditable(col, row, e);
  // Reported by hand, so that the cell is redrawn, or the repaint noted while drawing is off.
  OnModelChanged(false);
}

void CSpreadSheet7::SetUnitType(int type) {
  Model().SetUnits(type == 2 ? qv::SheetUnits::Twips : qv::SheetUnits::Normal);
}
void CSpreadSheet7::SetColWidth(int col, double w) { Model().SetColWidth(col, w); }
void CSpreadSheet7::SetRowHeight(int row, double h) { Model().SetRowHeight(row, h); }
void CSpreadSheet7::SetColHidden(int col, bool hidden) {
  Model().SetColHidden(col, hidden);
  // Hiding reaches the grid in SyncStructure; showing again is told to it directly. Column 0 is a
  // label with no grid column, hence the range check.
  if (!hidden && col >= 1 && col <= Model().MaxCols()) grid_->ShowCol(col - 1);
}
// Header words are measured in the label font and cells in the default cell font; the widest
// decides. A need of 72 pixels plus 8 of padding widens a 64-pixel column to 80 and leaves one of
// 100 alone.
void CSpreadSheet7::FitColWidthToText(int col, int col2) {
  qv::SheetModel& m = Model();
  wxFont cellFont = grid_->GetDefaultCellFont();
  for (int c = std::max(col, 1); c <= std::min(col2, m.MaxCols()); ++c) {
    int need = 0;
    // Header words: a header may wrap between words, not inside one.
    wxString header = wxString::FromUTF8(m.Text(c, 0));
    // A line break in the header parts words just as a space does.
    header.Replace("\n", " ");
    for (const wxString& word : wxSplit(header, ' ')) need = std::max(need, LabelTextWidth(word));
    for (int r = 1; r <= m.MaxRows(); ++r) {
      // A text spread over several columns is its span's to hold.
      if (const auto span = m.SpanAt(c, r); span && span->col != span->col2) continue;
      int w = 0, h = 0;
      grid_->GetTextExtent(wxString::FromUTF8(m.Text(c, r)), &w, &h, nullptr, nullptr, &cellFont);
      need = std::max(need, w);
    }
    need += kLabelPadding;
    if (need > m.ColWidthPx(c)) m.SetColWidthPx(c, need);
  }
}

void CSpreadSheet7::SetShadowColor(qv::Colour c) {
  // The column headers and the corner take the colour.  Not the grid's own
  // header colour: that would also fill the row headers and the whole space
  // below the last row, which then reads as one big header.
  wxColour w = qv::ToWx(c);
  grid_->GetGridColLabelWindow()->SetBackgroundColour(w);
  grid_->GetGridCornerLabelWindow()->SetBackgroundColour(w);
  grid_->Refresh();
}

void CSpreadSheet7::InsertRows(int row, int count) {
  core_.InsertRows(row, count);
  SyncCursor();
}
void CSpreadSheet7::DeleteRows(int row, int count) {
  core_.DeleteRows(row, count);
  SyncCursor();
}

// ---- clipboard ------------------------------------------------------------------

void CSpreadSheet7::ClipboardCopy() {
  // Text still in an editor isn't in the model yet; ending the edit first puts it into the copy.
  CommitEdit();
  wxClipboardLocker lock;
  if (!lock) return;
  // The clipboard takes ownership of the data object, so it isn't deleted here.
  wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(core_.CopyText())));
}

void CSpreadSheet7::ClipboardCut() {
  CommitEdit();
  // Taken before UserCut empties the cells.
  std::string text = core_.CopyText();
  {
    // The lock ends with this block, so the clipboard is closed again before UserCut changes cells
    // and runs the dialog's handlers.
    wxClipboardLocker lock;
    if (!lock) return;  // nothing is cleared unless the text is safe on the clipboard
    if (!wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)))) return;
  }
  core_.UserCut();
  SyncCursor();
  TellRefusals(core_.LastRefusals());
}

void CSpreadSheet7::ClipboardPaste() {
  CommitEdit();
  std::string text;
  {
    // Held only while reading, so the clipboard is closed before the paste raises events.
    wxClipboardLocker lock;
    if (!lock || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) return;
    wxTextDataObject data;
    if (!wxTheClipboard->GetData(data)) return;
    text = data.GetText().utf8_string();
  }
  PasteText(text);
}

void CSpreadSheet7::PasteText(const std::string& text) {
  core_.UserPaste(text);
  SyncCursor();
  TellRefusals(core_.LastRefusals());
}

// Shows the first refusal's reason at its cell and adds how many others there were: three refusals
// give the first reason and a count of 2.
void CSpreadSheet7::TellRefusals(const std::vector<qv::CellRefusal>& refusals) {
  if (refusals.empty()) return;
  const qv::CellRefusal& first = refusals.front();
  std::string text = first.reason;
  if (refusals.size() > 1)
    text += "（ほか " + std::to_string(refusals.size() - 1) + " か所も入力できませんでした）";
  wxWindow* cells = grid_->GetGridWindow();
  wxRect r = grid_->CellToRect(first.row - 1, first.col - 1);
  // CellToRect ignores scrolling. In a grid scrolled down by 200 pixels, a cell at 260 is seen at
  // 60, and the notice has to go there.
  r.SetPosition(grid_->CalcScrolledPosition(r.GetPosition()));
  qv::ShowInputNotice(cells, text, r);
}

bool CSpreadSheet7::IsEditMode() const { return grid_->IsCellEditControlShown(); }

// Closing the editor makes the grid send its changing and changed events, and the handlers for
// those store the text through the core. If OnCellChanging vetoes, the cell keeps its old text.
void CSpreadSheet7::CommitEdit() {
  if (grid_->IsCellEditControlShown()) grid_->DisableCellEditControl();
}
