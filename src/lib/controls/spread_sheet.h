#pragma once
// CSpreadSheet7: the spreadsheet grid of every coordinate, property and
// result table.  A wx window holding a wxGrid that draws the cell store of a
// qv::SheetCore and turns the user's mouse and keys into its actions, so
// that events reach the dialog as the grid's own events (1-based rows and
// columns; see qv::SheetEvents for what each event carries and when).
//
//   grid.Events().change = [this](int col, int row) { OnCellChanged(col, row); };
//
// Methods change cells and the cursor without raising events; the user's
// typing, pasting, clicking and keys raise them.  Row 0 is the header row
// and column 0 the header column (their texts set with SetText).  Methods
// that take a block accept -1 for "every row / column".

#include <memory>
#include <string>
#include <vector>

#include <wx/panel.h>

#include "lib/base/dc_types.h"
#include "lib/controls/logic/sheet_core.h"

class wxGrid;
class wxGridEvent;
class wxGridRangeSelectEvent;
class wxKeyEvent;

namespace qv {
class SheetGrid;
class SheetTable;
}  // namespace qv

class CSpreadSheet7 : public wxPanel {
 public:
  CSpreadSheet7(wxWindow* parent, wxWindowID id = wxID_ANY, int maxCols = 4, int maxRows = 10,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
  ~CSpreadSheet7() override;

  qv::SheetCore& Core() { return core_; }
  qv::SheetModel& Model() { return core_.Model(); }
  const qv::SheetModel& Model() const { return core_.Model(); }
  qv::SheetEvents& Events() { return core_.Events(); }
  wxGrid* GridWindow();

  // ---- size --------------------------------------------------------------
  void SetMaxRows(int rows);
  void SetMaxCols(int cols);
  int GetMaxRows() const { return Model().MaxRows(); }
  int GetMaxCols() const { return Model().MaxCols(); }

  // ---- cursor and selection ----------------------------------------------
  void SetActiveCell(int col, int row);
  int GetActiveCol() const { return core_.ActiveCol(); }
  int GetActiveRow() const { return core_.ActiveRow(); }
  void SetSelection(int col, int row, int col2, int row2);
  qv::CellBlock GetSelection() const { return core_.Selection(); }
  // 0 normal (cells and blocks), 3 single-row selection; other values as 0.
  void SetOperationMode(int mode);
  // Selection options as bits: 4 allows blocks; 0 keeps the selection to one
  // cell.  Only meaningful in operation mode 0.
  void SetSelectBlockOptions(int options);

  // ---- cells -------------------------------------------------------------
  void SetText(int col, int row, const std::string& text);
  std::string GetText(int col, int row) const { return Model().Text(col, row); }
  void SetCellType(int col, int row, qv::CellType type);
  void SetLock(int col, int row, bool locked);
  void SetBackColor(int col, int row, qv::Colour c);
  void SetForeColor(int col, int row, qv::Colour c);
  void SetTypeHAlign(int col, int row, qv::HAlign align);
  void SetDecimals(int col, int row, int decimals);
  // Block forms: every cell of col..col2 x row..row2 (-1: whole rows/columns).
  void SetLock(int col, int row, int col2, int row2, bool locked);
  void SetBackColor(int col, int row, int col2, int row2, qv::Colour c);
  void ClearRange(int col, int row, int col2, int row2, bool dataOnly = true);
  // Drop-down cells: the entries (the cell's type becomes ComboBox), the
  // chosen entry (-1 none) and whether other text may be typed.
  void SetCellList(int col, int row, const std::vector<std::string>& items);
  void SetListIndex(int col, int row, int index);
  int GetListIndex(int col, int row) const { return Model().ListIndex(col, row); }
  void SetComboEditable(int col, int row, bool editable);
  // One cell drawn over numCols x numRows data cells (headers do not span).
  void AddCellSpan(int col, int row, int numCols, int numRows) {
    Model().AddCellSpan(col, row, numCols, numRows);
  }

  // ---- columns and rows --------------------------------------------------
  // 0: widths in characters and heights in points; 2: twips.
  void SetUnitType(int type);
  void SetColWidth(int col, double width);
  double GetColWidth(int col) const { return Model().ColWidth(col); }
  void SetRowHeight(int row, double height);
  double GetRowHeight(int row) const { return Model().RowHeight(row); }
  void SetColHidden(int col, bool hidden);
  // Widens columns col..col2 (never narrows them) so that every cell's text
  // and every word of the header fits.
  void FitColWidthToText(int col, int col2);
  // Hides the header row and column (grids whose captions are cells).
  void ShowHeaders(bool shown);
  // Background of the header row and column.
  void SetShadowColor(qv::Colour c);

  // ---- rows and the clipboard (user commands: these raise Change) --------
  // Inserting or deleting keeps the row count (see qv::SheetModel).
  void InsertRows(int row, int count);
  void DeleteRows(int row, int count);
  void ClipboardCopy();
  void ClipboardCut();
  void ClipboardPaste();
  // Paste from a given text (what ClipboardPaste does with the clipboard's).
  void PasteText(const std::string& text);

  // ---- editing and drawing -----------------------------------------------
  bool IsEditMode() const;
  // Ends the cell editing in progress as if Enter had been pressed (the
  // typed text is stored and Change raised); nothing when not editing.
  void CommitEdit();
  void SetEditModePermanent(bool on) { editPermanent_ = on; }
  bool GetEditModePermanent() const { return editPermanent_; }
  // Ctrl+C, Ctrl+X and Ctrl+V handled by the grid itself (on by default);
  // switch off when the window's menu accelerators route them here.
  void SetAutoClipboard(bool on) { autoClipboard_ = on; }
  // Off: changes are collected and drawn when it is switched on again.
  void SetReDraw(bool on);
  bool GetReDraw() const { return redraw_; }

 private:
  friend class qv::SheetTable;
  void OnModelChanged(bool structural);
  void SyncStructure();
  void SyncCursor();
  void Repaint();
  void BindEvents();
  void OnSelectCell(wxGridEvent& e);
  void OnRangeSelected(wxGridRangeSelectEvent& e);
  void OnCellLeftClick(wxGridEvent& e);
  void OnCellRightClick(wxGridEvent& e);
  void OnLabelLeftClick(wxGridEvent& e);
  void OnCellChanging(wxGridEvent& e);
  void OnCellChanged(wxGridEvent& e);
  void OnKeyDown(wxKeyEvent& e);
  // Tells the user why cells refused what was typed or pasted (a note under
  // the first such cell and the status bar).
  void TellRefusals(const std::vector<qv::CellRefusal>& refusals);
  // Header sizes from their texts: the header row as high as its most
  // wrapped caption needs, the row-header column as wide as its longest
  // label (never smaller than the sizes set by the program).
  void FitLabels();
  void FitLabelsLater();
  // Caption of column col (0-based) broken into lines that fit its width.
  wxString WrappedHeader(int col) const;
  int LabelTextWidth(const wxString& text) const;
  static constexpr int kLabelPadding = 8;  // room around a header text, pixels

  qv::SheetCore core_;
  qv::SheetGrid* grid_ = nullptr;
  qv::SheetTable* table_ = nullptr;  // owned by the grid
  bool redraw_ = true;
  bool pendingStructure_ = false;
  bool pendingRepaint_ = false;
  int syncing_ = 0;  // >0 while the grid is moved from here: its events are ours
  bool editPermanent_ = false;
  bool autoClipboard_ = true;
  std::string editedText_;  // the text an editor hands over, applied on CELL_CHANGED
  bool fitPending_ = false;
  bool headersShown_ = true;
};
