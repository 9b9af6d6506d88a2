/*
 * Serves a wxGrid from the sheet model of a CSpreadSheet7. Text, sizes and row labels are read
 * from the model when the grid asks, and GetAttr turns the model's colours, alignment, spans and
 * cell types into wx attributes with a renderer and an editor. The grid counts cells from 0 and
 * the model from 1, so the cell methods add 1 to both indices and pass the column first. Typed
 * text stops at the owner and does not reach the model here. Renderers and editors are reference
 * counted: the table keeps one reference of its own and adds another for each attribute that uses
 * them.
 */
#include "lib/controls/spread_sheet_table.h"

#include <wx/dc.h>
#include <wx/renderer.h>

#include "lib/base/ui/wx_string.h"
#include "lib/controls/spread_sheet.h"

namespace qv {

wxColour ToWx(Colour c) { return wxColour(c.r, c.g, c.b); }

namespace {

int WxAlign(HAlign a) {
  switch (a) {
    case HAlign::Center: return wxALIGN_CENTRE;
    case HAlign::Right: return wxALIGN_RIGHT;
    default: return wxALIGN_LEFT;
  }
}

// Check boxes: ticked for the text "1".
class CheckRenderer : public wxGridCellRenderer {
 public:
  void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
            bool isSelected) override {
    // The base class fills the cell background, which differs for a selected cell, so it has to
    // run before the box is drawn on top.
    wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
    wxSize box = wxRendererNative::Get().GetCheckBoxSize(&grid);
    // Centres the box at its native size: a box 16 wide in a cell 60 wide starts 22 from the left
    // edge.
    wxRect r(rect.x + (rect.width - box.x) / 2, rect.y + (rect.height - box.y) / 2, box.x, box.y);
    int flags = grid.GetCellValue(row, col) == "1" ? int(wxCONTROL_CHECKED) : 0;
    wxRendererNative::Get().DrawCheckBox(&grid, dc, r, flags);
  }
  wxSize GetBestSize(wxGrid& grid, wxGridCellAttr&, wxDC&, int, int) override {
    return wxRendererNative::Get().GetCheckBoxSize(&grid) + wxSize(4, 4);
  }
  wxGridCellRenderer* Clone() const override { return new CheckRenderer; }
};

// Push buttons: the cell text as the caption, in the cell's text colour.
class ButtonRenderer : public wxGridCellRenderer {
 public:
  void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
            bool) override {
    // The base Draw is not called here, so the rim left free around the deflated button must be
    // filled, or old pixels would stay in it.
    dc.SetBrush(wxBrush(grid.GetDefaultCellBackgroundColour()));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
    wxRect r = rect;
    r.Deflate(1);
    wxRendererNative::Get().DrawPushButton(&grid, dc, r, 0);
    dc.SetFont(attr.GetFont());
    dc.SetTextForeground(attr.GetTextColour());
    dc.SetBackgroundMode(wxTRANSPARENT);
    dc.DrawLabel(grid.GetCellValue(row, col), r, wxALIGN_CENTRE);
  }
  wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override {
    // The extent is measured with the font selected in the dc, so the cell's font has to be set
    // first.
    dc.SetFont(attr.GetFont());
    return dc.GetTextExtent(grid.GetCellValue(row, col)) + wxSize(12, 6);
  }
  wxGridCellRenderer* Clone() const override { return new ButtonRenderer; }
};

// Header labels keep the grid's label colours when the grid is disabled (a
// page that does not edit the active shape): wx draws a disabled grid's
// labels as embossed grey text on the theme's face colour, which reads as
// light grey on dark grey.
template <class Base>
class ReadableHeader : public Base {
 public:
  // The fill comes before the base call because that call may shrink rect to the area inside the
  // border.
  void DrawBorder(const wxGrid& grid, wxDC& dc, wxRect& rect) const override {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(grid.GetLabelBackgroundColour()));
    dc.DrawRectangle(rect);
    Base::DrawBorder(grid, dc, rect);
  }
  void DrawLabel(const wxGrid& grid, wxDC& dc, const wxString& value, const wxRect& rect, int horizAlign,
                 int vertAlign, int textOrientation) const override {
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(grid.GetLabelTextColour());
    dc.SetFont(grid.GetLabelFont());
    grid.DrawTextRectangle(dc, value, rect, horizAlign, vertAlign, textOrientation);
  }
};

// Hands out references to its own members, so the three renderers live as long as the provider,
// which belongs to the table once SetAttrProvider has taken it.
class HeaderProvider : public wxGridCellAttrProvider {
 public:
  const wxGridColumnHeaderRenderer& GetColumnHeaderRenderer(int) override { return col_; }
  const wxGridRowHeaderRenderer& GetRowHeaderRenderer(int) override { return row_; }
  const wxGridCornerHeaderRenderer& GetCornerRenderer() override { return corner_; }

 private:
  ReadableHeader<wxGridColumnHeaderRendererDefault> col_;
  ReadableHeader<wxGridRowHeaderRendererDefault> row_;
  ReadableHeader<wxGridCornerHeaderRendererDefault> corner_;
};

}  // namespace

SheetTable::SheetTable(CSpreadSheet7& owner)
    : owner_(owner),
      text_(new wxGridCellStringRenderer),
      check_(new CheckRenderer),
      button_(new ButtonRenderer),
      textEditor_(new wxGridCellTextEditor) {
  // Only the header renderers are taken from the provider: GetAttr below
  // answers for the cells.
  SetAttrProvider(new HeaderProvider);
}

// Releases only the table's own references; a renderer or editor that an attribute still holds
// lives until that attribute lets go.
SheetTable::~SheetTable() {
  text_->DecRef();
  check_->DecRef();
  button_->DecRef();
  textEditor_->DecRef();
  for (auto& [key, c] : combos_) c.editor->DecRef();
}

int SheetTable::GetNumberRows() { return owner_.Model().MaxRows(); }
int SheetTable::GetNumberCols() { return owner_.Model().MaxCols(); }

wxString SheetTable::GetValue(int row, int col) { return ToWx(owner_.Model().Text(col + 1, row + 1)); }

// Ignores the position: the owner holds one pending text, and the next call overwrites it.
void SheetTable::SetValue(int, int, const wxString& value) { owner_.editedText_ = value.utf8_string(); }

bool SheetTable::IsEmptyCell(int row, int col) { return owner_.Model().IsEmpty(col + 1, row + 1); }

wxString SheetTable::GetColLabelValue(int col) { return owner_.WrappedHeader(col); }
// Model column 0 holds the row labels, so grid row 4 shows Text(0, 5).
wxString SheetTable::GetRowLabelValue(int row) { return ToWx(owner_.Model().Text(0, row + 1)); }

// Keeps one choice editor per combo cell, keyed by the model's column and row, and rebuilds it
// only when the list or the editable flag differs from what it was built with. The editor is
// returned with an extra reference, which the caller must pass on or release.
wxGridCellEditor* SheetTable::ComboEditor(int col, int row) {
  const SheetModel& m = owner_.Model();
  Combo& c = combos_[{col, row}];
  bool editable = m.ComboEditable(col, row);
  if (!c.editor || c.items != m.List(col, row) || c.editable != editable) {
    if (c.editor) c.editor->DecRef();
    wxArrayString choices;
    for (const std::string& s : m.List(col, row)) choices.Add(ToWx(s));
    c.items = m.List(col, row);
    c.editable = editable;
    c.editor = new wxGridCellChoiceEditor(choices, editable);
  }
  c.editor->IncRef();
  return c.editor;
}

wxGridCellAttr* SheetTable::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind) {
  const SheetModel& m = owner_.Model();
  int c = col + 1, r = row + 1;
  if (!m.IsCell(c, r)) return nullptr;
  auto* a = new wxGridCellAttr;
  a->SetBackgroundColour(ToWx(m.BackAt(c, r)));
  a->SetTextColour(ToWx(m.ForeAt(c, r)));
  a->SetAlignment(WxAlign(m.AlignAt(c, r)), wxALIGN_CENTRE);
  // For a span over columns 2 to 4 of row 3, the cell in column 2 gets the size (1, 3) and the one
  // in column 4 gets (0, -2).
  if (auto span = m.SpanAt(c, r)) {
    // wx marks the first cell of a span with its size and the covered cells
    // with the (negative) way back to it.
    if (span->col == c && span->row == r) a->SetSize(span->row2 - span->row + 1, span->col2 - span->col + 1);
    else a->SetSize(span->row - r, span->col - c);
  }
  CellType type = m.TypeAt(c, r);
  // Check boxes and buttons stay read-only for wx even if the model calls them editable, so no
  // text editor opens over them.
  bool typed = m.IsEditable(c, r) &&
               (type == CellType::Edit || type == CellType::Number || type == CellType::ComboBox);
  a->SetReadOnly(!typed);
  switch (type) {
    case CellType::CheckBox:
      // SetRenderer takes over a reference. Without the IncRef the attribute's release would use
      // up the table's own one and leave check_ dangling.
      check_->IncRef();
      a->SetRenderer(check_);
      break;
    case CellType::Button:
      button_->IncRef();
      a->SetRenderer(button_);
      break;
    case CellType::ComboBox:
      text_->IncRef();
      a->SetRenderer(text_);
      // ComboEditor has already counted the reference for the attribute, so there is no IncRef
      // here.
      a->SetEditor(ComboEditor(c, r));
      break;
    default:
      text_->IncRef();
      a->SetRenderer(text_);
      textEditor_->IncRef();
      a->SetEditor(textEditor_);
      break;
  }
  return a;
}

}  // namespace qv
