#pragma once
// Inside of CSpreadSheet7: the wxGrid table that reads the cell store, the
// cell renderers of check boxes and buttons, and a wxGrid that can drop its
// attribute cache when the store changes.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <wx/grid.h>

#include "lib/controls/logic/sheet_model.h"

class CSpreadSheet7;

namespace qv {

wxColour ToWx(Colour c);

class SheetGrid : public wxGrid {
 public:
  using wxGrid::wxGrid;
  // Drops cached cell attributes and repaints.
  void Invalidate() {
    ClearAttrCache();
    Refresh();
  }
};

class SheetTable : public wxGridTableBase {
 public:
  explicit SheetTable(CSpreadSheet7& owner);
  ~SheetTable() override;

  int GetNumberRows() override;
  int GetNumberCols() override;
  wxString GetValue(int row, int col) override;
  // Called by an editor when the user finished typing: the text is kept for
  // the grid's CELL_CHANGED handling, which applies it through the core.
  void SetValue(int row, int col, const wxString& value) override;
  bool IsEmptyCell(int row, int col) override;
  wxString GetColLabelValue(int col) override;
  wxString GetRowLabelValue(int row) override;
  bool CanHaveAttributes() override { return true; }
  wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;

 private:
  wxGridCellEditor* ComboEditor(int col, int row);

  CSpreadSheet7& owner_;
  wxGridCellRenderer* text_;
  wxGridCellRenderer* check_;
  wxGridCellRenderer* button_;
  wxGridCellEditor* textEditor_;
  struct Combo {
    std::vector<std::string> items;
    bool editable = false;
    wxGridCellEditor* editor = nullptr;
  };
  std::map<std::pair<int, int>, Combo> combos_;
};

}  // namespace qv
