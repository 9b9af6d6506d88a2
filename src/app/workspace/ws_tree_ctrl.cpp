/*
 * A two-column tree control, name and status, drawn entirely by hand over a WsTree model that it
 * does not own. The panel holds a header and a scrolled body; the body paints the rows, finds the
 * part under a point and handles keys, while the panel keeps the widths, pictures and colours and
 * turns mouse presses into selection and callbacks. The model's change listener leads to Relayout,
 * which fits the columns, resets the scroll range and repaints. Drawing and hit testing share one
 * row layout, so they cannot drift apart.
 */
#include "app/workspace/ws_tree_ctrl.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/headerctrl.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>

namespace qv {

namespace {
// Width of one level of depth, and also of the cell that holds a row's expand button.
constexpr int kIndent = 19;
constexpr int kMargin = 2;
// Cell size for state pictures and icons. Bitmaps larger than this would run into the next part of
// the row.
constexpr int kImage = 20;
constexpr int kLabelPad = 3;
}  // namespace

// The scrolled window the rows are drawn in.
class WsTreeBody : public wxScrolledCanvas {
 public:
  explicit WsTreeBody(WsTreeCtrl* owner)
      : wxScrolledCanvas(owner, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                         wxVSCROLL | wxHSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
        m_owner(owner) {
    // wxAutoBufferedPaintDC requires this style; it also stops the background being erased before
    // each paint, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &WsTreeBody::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
      SetFocus();
      m_owner->LeftDown(e.GetPosition());
    });
    Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) { m_owner->LeftDouble(e.GetPosition()); });
    Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& e) {
      SetFocus();
      m_owner->RightDown(e.GetPosition());
      // Left unhandled, the press goes on to become the context-menu event.
      e.Skip();
    });
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& e) {
      if (m_owner->onContextMenu) m_owner->onContextMenu(e.GetPosition());
    });
    Bind(wxEVT_KEY_DOWN, &WsTreeBody::OnKey, this);
    // The selection bar is coloured by focus, so gaining or losing it needs a repaint.
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
      Refresh();
      e.Skip();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
      Refresh();
      e.Skip();
    });
  }

  // Scrolling across moves the header by the same distance, which keeps the titles above their
  // columns. Vertical scrolling leaves it alone.
  void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override {
    wxScrolledCanvas::ScrollWindow(dx, dy, rect);
    if (dx != 0 && m_owner->m_header) m_owner->m_header->ScrollWindow(dx, 0);
  }

  // Tall enough for a picture or a line of text, whichever is more: a character height of 16 gives
  // max(22, 20) = 22.
  int RowHeight() const { return std::max(kImage + 2, GetCharHeight() + 4); }

  // Row of an item among the visible rows, -1 when hidden.
  int RowOf(WsItem item, int* depth = nullptr) const {
    const auto rows = m_owner->m_tree->VisibleRows();
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].item == item) {
        if (depth) *depth = rows[i].depth;
        return static_cast<int>(i);
      }
    return -1;
  }

  // The parts of a row in unscrolled coordinates.
  struct Parts {
    int button, state, icon, label, labelEnd;
  };
  // Each part ends where the next begins, and a missing picture gives a part of zero width. At
  // depth 1 with both pictures: button 21, state 40, icon 60, label 80, and a text 50 wide ends at
  // 136. With stateImage 0 the icon starts at 40 too.
  Parts Layout(WsItem item, int depth) const {
    const WsTree& t = *m_owner->m_tree;
    Parts p{};
    p.button = kMargin + depth * kIndent;
    int x = p.button + kIndent;
    p.state = x;
    if (t.Item(item).stateImage > 0) x += kImage;
    p.icon = x;
    if (t.Item(item).image >= 0) x += kImage;
    p.label = x;
    p.labelEnd = x + GetTextExtent(wxString::FromUTF8(t.Item(item).text)).x + 2 * kLabelPad;
    return p;
  }

  WsItem HitTest(const wxPoint& client, WsHit* hit) const {
    const wxPoint p = CalcUnscrolledPosition(client);
    const auto rows = m_owner->m_tree->VisibleRows();
    const int row = p.y / RowHeight();
    *hit = WsHit::Nowhere;
    // The test for a negative y is needed because integer division rounds towards zero: -5 / 22 is
    // 0 and would hit the first row.
    if (p.y < 0 || row >= static_cast<int>(rows.size())) return kNoItem;
    const WsItem item = rows[static_cast<size_t>(row)].item;
    const Parts parts = Layout(item, rows[static_cast<size_t>(row)].depth);
    const bool hasChildren = !m_owner->m_tree->Item(item).children.empty();
    // Tested from left to right, so a part of zero width can never be hit. A row without children
    // reports its button cell as Indent, and everything past the label, the status column
    // included, as Right.
    if (p.x < parts.button) *hit = WsHit::Indent;
    else if (p.x < parts.state) *hit = hasChildren ? WsHit::Button : WsHit::Indent;
    else if (p.x < parts.icon) *hit = WsHit::StateIcon;
    else if (p.x < parts.label) *hit = WsHit::Icon;
    else if (p.x < parts.labelEnd) *hit = WsHit::Label;
    else *hit = WsHit::Right;
    return item;
  }

  // Rectangle of a part in client coordinates, the reverse of HitTest. It is empty for a hidden
  // item or a part the row does not have.
  wxRect PartRect(WsItem item, WsHit part) const {
    int depth = 0;
    const int row = RowOf(item, &depth);
    if (row < 0) return {};
    const Parts p = Layout(item, depth);
    const int h = RowHeight();
    int x0 = 0, x1 = 0;
    switch (part) {
      case WsHit::Indent:
        x0 = 0;
        x1 = p.button;
        break;
      case WsHit::Button:
        x0 = p.button;
        x1 = p.state;
        break;
      case WsHit::StateIcon:
        x0 = p.state;
        x1 = p.icon;
        break;
      case WsHit::Icon:
        x0 = p.icon;
        x1 = p.label;
        break;
      case WsHit::Label:
        x0 = p.label;
        x1 = p.labelEnd;
        break;
      case WsHit::Right:
        x0 = p.labelEnd;
        // The space after the label has no end of its own, so a strip 20 wide stands for it.
        x1 = p.labelEnd + 20;
        break;
      case WsHit::Nowhere: return {};
    }
    if (x1 <= x0) return {};
    const wxPoint tl = CalcScrolledPosition(wxPoint(x0, row * h));
    return {tl.x, tl.y, x1 - x0, h};
  }

  // The widths the two columns need to show every name and status text
  // of the visible rows in full.
  std::pair<int, int> NeededWidths() const {
    int name = 0, status = 0;
    // The announced status texts count even while no row shows them, so the column does not change
    // width when a status comes or goes.
    for (const std::string& text : m_owner->m_statusTexts)
      status = std::max(status, GetTextExtent(wxString::FromUTF8(text)).x + 2 * kLabelPad + 4);
    for (const auto& row : m_owner->m_tree->VisibleRows()) {
      name = std::max(name, Layout(row.item, row.depth).labelEnd + kMargin);
      const std::string& text = m_owner->m_tree->Item(row.item).status;
      if (!text.empty())
        status = std::max(status, GetTextExtent(wxString::FromUTF8(text)).x + 2 * kLabelPad + 4);
    }
    return {name, status};
  }

  // One vertical scroll unit is one row. EnsureVisible depends on this when it compares the view
  // start with row numbers.
  void UpdateVirtualSize() {
    const int h = RowHeight();
    // Across, in steps of a few pixels: a narrow pane scrolls to the status
    // column, and the header follows (ScrollWindow).
    SetScrollRate(8, h);
    SetVirtualSize(m_owner->m_widths[0] + m_owner->m_widths[1],
                   static_cast<int>(m_owner->m_tree->VisibleRows().size()) * h);
  }

 private:
  void OnPaint(wxPaintEvent&) {
    // A renamed item or a new status text may need wider columns.
    const auto [name, status] = NeededWidths();
    // Relayout is put off until after the paint because it resizes and repaints the window.
    // Columns the user has sized must be left out: FitColumns never widens them, so a long text
    // there would ask for a new layout at every paint, without end.
    if ((!m_owner->m_userSized[0] && name > m_owner->m_widths[0]) ||
        (!m_owner->m_userSized[1] && status > m_owner->m_widths[1]))
      CallAfter([this] { m_owner->Relayout(); });
    wxAutoBufferedPaintDC dc(this);
    // Shifts the DC by the scroll position, so that everything below uses unscrolled coordinates,
    // as Layout does.
    DoPrepareDC(dc);
    const WsTree& t = *m_owner->m_tree;
    dc.SetBackground(wxBrush(m_owner->m_back));
    dc.Clear();
    dc.SetFont(GetFont());
    const auto rows = t.VisibleRows();
    const int h = RowHeight();
    const int w0 = m_owner->m_widths[0], w1 = m_owner->m_widths[1];
    const wxPen linePen(wxColour(128, 128, 128), 1, wxPENSTYLE_DOT);
    for (size_t r = 0; r < rows.size(); ++r) {
      const WsItem item = rows[r].item;
      const WsTreeItem& it = t.Item(item);
      const int depth = rows[r].depth;
      const int y = static_cast<int>(r) * h;
      const int mid = y + h / 2;
      const Parts p = Layout(item, depth);
      // Confines lines, pictures and name to the first column; a long name is cut off there
      // instead of running into the status.
      dc.SetClippingRegion(0, y, w0, h);
      // Lines: through every ancestor level that continues below, and to
      // this item from its own level.
      dc.SetPen(linePen);
      // Climbs from the item to its root while d counts down to 0. For a last child at depth 2
      // whose parent has a later sibling, level 2 gets a line down to the middle only, level 1 a
      // line through the full row, and level 0 one only if the root has a later sibling.
      WsItem a = item;
      for (int d = depth; d >= 0; --d) {
        const int cx = kMargin + d * kIndent + kIndent / 2;
        const bool more = t.GetNextSibling(a) != kNoItem;
        if (d == depth) {
          // The very first row has nothing above it, so its line starts at the middle.
          const bool first = t.GetParent(item) == kNoItem && t.GetSiblingIndex(item) == 0;
          dc.DrawLine(cx, first ? mid : y, cx, more ? y + h : mid + 1);
          dc.DrawLine(cx, mid, p.state, mid);
        } else if (more) {
          dc.DrawLine(cx, y, cx, y + h);
        }
        a = t.GetParent(a);
      }
      if (!it.children.empty()) {
        const int cx = p.button + kIndent / 2;
        dc.SetPen(wxPen(wxColour(120, 120, 120)));
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(cx - 4, mid - 4, 9, 9);
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawLine(cx - 2, mid, cx + 3, mid);
        // The horizontal stroke alone reads as a minus; this one turns it into a plus while the
        // branch is closed.
        if (!it.expanded) dc.DrawLine(cx, mid - 2, cx, mid + 3);
      }
      const int iy = y + (h - kImage) / 2;
      const auto& states = m_owner->m_stateImages;
      // State 0 means no picture and gets no space in Layout. A number beyond the list is skipped,
      // though its space stays reserved.
      if (it.stateImage > 0 && static_cast<size_t>(it.stateImage) < states.size())
        dc.DrawBitmap(states[static_cast<size_t>(it.stateImage)], p.state, iy, true);
      const bool selected = t.GetSelection() == item;
      const int img = selected ? it.selectedImage : it.image;
      const auto& images = m_owner->m_images;
      if (img >= 0 && static_cast<size_t>(img) < images.size())
        dc.DrawBitmap(images[static_cast<size_t>(img)], p.icon, iy, true);
      // Drawn after the icon and at the same place, so the mark lies on top of it. Overlay 0 is
      // none.
      if (auto ov = m_owner->m_overlays.find(it.overlay); it.overlay > 0 && ov != m_owner->m_overlays.end())
        dc.DrawBitmap(ov->second, p.icon, iy, true);
      const wxString text = wxString::FromUTF8(it.text);
      const int ty = y + (h - GetCharHeight()) / 2;
      if (selected) {
        // Without the focus the selection turns grey with black text, showing that keys go
        // elsewhere.
        const bool focus = HasFocus();
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(focus ? m_owner->m_selBack : wxColour(200, 200, 200)));
        dc.DrawRectangle(p.label, y + 1, p.labelEnd - p.label, h - 2);
        dc.SetTextForeground(focus ? m_owner->m_selText : *wxBLACK);
      } else {
        dc.SetTextForeground(*wxBLACK);
      }
      dc.DrawText(text, p.label + kLabelPad, ty);
      // Must come before the next region is set: wx intersects a new clipping region with the
      // current one, and the two columns do not overlap, so the status would vanish.
      dc.DestroyClippingRegion();
      if (!it.status.empty()) {
        const wxString status = wxString::FromUTF8(it.status);
        const int sw = dc.GetTextExtent(status).x;
        dc.SetClippingRegion(w0, y, w1, h);
        dc.SetTextForeground(m_owner->m_status);
        // Centred in the second column: with widths 150 and 60, a text 30 wide starts at 165.
        dc.DrawText(status, w0 + (w1 - sw) / 2, ty);
        dc.DestroyClippingRegion();
      }
    }
  }

  void OnKey(wxKeyEvent& e) {
    WsTree& t = *m_owner->m_tree;
    const auto rows = t.VisibleRows();
    const WsItem sel = t.GetSelection();
    // The row is -1 when nothing visible is selected. Up and Down then both go to the first row,
    // Down because -1 + 1 is 0.
    const int row = RowOf(sel);
    // Moves the selection to a row and scrolls it into view; rows out of range are ignored, so Up
    // on the first row and Down on the last do nothing. onClick is not called for keys.
    auto select = [&](int r) {
      if (r < 0 || r >= static_cast<int>(rows.size())) return;
      t.Select(rows[static_cast<size_t>(r)].item);
      m_owner->EnsureVisible(rows[static_cast<size_t>(r)].item);
    };
    switch (e.GetKeyCode()) {
      case WXK_UP: select(row < 0 ? 0 : row - 1); break;
      case WXK_DOWN: select(row + 1); break;
      case WXK_HOME: select(0); break;
      case WXK_END: select(static_cast<int>(rows.size()) - 1); break;
      case WXK_LEFT:
        // Left closes an open branch first; on a leaf or a closed branch it moves to the parent.
        if (sel != kNoItem && t.IsExpanded(sel) && !t.Item(sel).children.empty()) m_owner->ToggleExpand(sel);
        else if (t.GetParent(sel) != kNoItem) select(RowOf(t.GetParent(sel)));
        break;
      case WXK_RIGHT:
        if (sel != kNoItem && !t.IsExpanded(sel) && !t.Item(sel).children.empty()) m_owner->ToggleExpand(sel);
        break;
      default: e.Skip();
    }
  }

  WsTreeCtrl* m_owner;
};

// The tree is borrowed and must outlive the control, whose destructor still uses it. The listener
// is set only once header and body exist, as Relayout needs both.
WsTreeCtrl::WsTreeCtrl(wxWindow* parent, wxWindowID id, WsTree* tree)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE), m_tree(tree) {
  m_header = new wxHeaderCtrlSimple(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
  m_body = new WsTreeBody(this);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_header, 0, wxEXPAND);
  sizer->Add(m_body, 1, wxEXPAND);
  SetSizer(sizer);
  m_header->Bind(wxEVT_HEADER_END_RESIZE, &WsTreeCtrl::OnHeaderResize, this);
  m_tree->SetChangeListener([this] { Relayout(); });
  Relayout();
}

// The listener captures this control; left in place, the next change of the tree would call a
// destroyed window.
WsTreeCtrl::~WsTreeCtrl() { m_tree->SetChangeListener(nullptr); }

wxWindow* WsTreeCtrl::GetBody() const { return m_body; }

void WsTreeCtrl::SetColumns(const std::string& title0, int width0, const std::string& title1, int width1) {
  m_titles[0] = title0;
  m_titles[1] = title1;
  m_widths[0] = width0;
  m_widths[1] = width1;
  for (int c : {0, 1})
    if (!m_userSized[c]) m_baseWidths[c] = m_widths[c];
  RebuildHeader();
  Layout();
  Relayout();
}

void WsTreeCtrl::SetStatusTexts(std::vector<std::string> texts) {
  m_statusTexts = std::move(texts);
  Relayout();
}

// Items refer to normal and state pictures by position in these lists, and to overlays by map key.
void WsTreeCtrl::SetImages(std::vector<wxBitmap> normal, std::vector<wxBitmap> state,
                           std::map<int, wxBitmap> overlays) {
  m_images = std::move(normal);
  m_stateImages = std::move(state);
  m_overlays = std::move(overlays);
  Relayout();
}

void WsTreeCtrl::SetColours(const wxColour& back, const wxColour& status, const wxColour& selBack,
                            const wxColour& selText) {
  m_back = back;
  m_status = status;
  m_selBack = selBack;
  m_selText = selText;
  m_body->Refresh();
}

void WsTreeCtrl::Relayout() {
  if (m_body == nullptr) return;
  // The columns come first, since the virtual width is the sum of their widths.
  FitColumns();
  m_body->UpdateVirtualSize();
  m_body->Refresh();
}

void WsTreeCtrl::FitColumns() {
  // A column grows to show its longest text, never below the width it was
  // given; a column the user has sized keeps that size.
  const auto [name, status] = m_body->NeededWidths();
  // Given 150, a name that needs 180 widens the column to 180; once only 120 is needed it falls
  // back to 150.
  const int w0 = m_userSized[0] ? m_widths[0] : std::max(m_baseWidths[0], name);
  const int w1 = m_userSized[1] ? m_widths[1] : std::max(m_baseWidths[1], status);
  if (w0 == m_widths[0] && w1 == m_widths[1]) return;
  m_widths[0] = w0;
  m_widths[1] = w1;
  RebuildHeader();
  InvalidateBestSize();
}

void WsTreeCtrl::RebuildHeader() {
  m_header->DeleteAllColumns();
  m_header->AppendColumn(
      wxHeaderColumnSimple(wxString::FromUTF8(m_titles[0]), m_widths[0], wxALIGN_LEFT, wxCOL_RESIZABLE));
  m_header->AppendColumn(
      wxHeaderColumnSimple(wxString::FromUTF8(m_titles[1]), m_widths[1], wxALIGN_CENTER, wxCOL_RESIZABLE));
}

wxSize WsTreeCtrl::DoGetBestClientSize() const {
  // Both columns and a vertical scroll bar.
  return {m_widths[0] + m_widths[1] + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_body), 200};
}

void WsTreeCtrl::OnHeaderResize(wxHeaderCtrlEvent& e) {
  const int col = e.GetColumn() != 0 ? 1 : 0;
  // A column cannot be dragged narrower than 20 pixels, so its edge stays within reach.
  const int width = std::max(20, e.GetWidth());
  // The simple header keeps its own copy of the columns: they are rebuilt
  // with the new width once the drag has ended.
  CallAfter([this, col, width] {
    // Set before SetColumns, which would otherwise take the dragged width as the minimum and let
    // the column be fitted again.
    m_userSized[col] = true;
    if (col == 0) SetColumns(m_titles[0], width, m_titles[1], m_widths[1]);
    else SetColumns(m_titles[0], m_widths[0], m_titles[1], width);
  });
}

// The point is in client coordinates of the body, not of this panel. The hit pointer may be null.
WsItem WsTreeCtrl::HitTest(const wxPoint& p, WsHit* hit) const {
  WsHit dummy;
  return m_body->HitTest(p, hit ? hit : &dummy);
}

wxRect WsTreeCtrl::GetPartRect(WsItem item, WsHit part) const { return m_body->PartRect(item, part); }

// Scrolls as little as needed, and not across (-1). With first row 5 and 10 rows visible, row 15
// scrolls to 6, which shows rows 6 to 15. A row cut off at the bottom does not count as visible.
// Hidden items are ignored.
void WsTreeCtrl::EnsureVisible(WsItem item) {
  const int row = m_body->RowOf(item);
  if (row < 0) return;
  int first = 0, dummy = 0;
  m_body->GetViewStart(&dummy, &first);
  const int h = m_body->RowHeight();
  const int visible = std::max(1, m_body->GetClientSize().y / h);
  if (row < first) m_body->Scroll(-1, row);
  else if (row >= first + visible) m_body->Scroll(-1, row - visible + 1);
}

void WsTreeCtrl::ToggleExpand(WsItem item) {
  const bool expand = !m_tree->IsExpanded(item);
  // A handler replaces the default action: when onExpand is set, it has to open or close the
  // branch itself.
  if (onExpand) onExpand(item, expand);
  else m_tree->Expand(item, expand);
}

void WsTreeCtrl::LeftDown(const wxPoint& p) {
  WsHit hit = WsHit::Nowhere;
  const WsItem item = HitTest(p, &hit);
  if (item == kNoItem) return;
  if (hit == WsHit::Button) {
    ToggleExpand(item);
    return;
  }
  // Selected before the callback runs, so the handler already finds the new selection in the tree.
  // The button branch above changes neither the selection nor calls onClick.
  m_tree->Select(item);
  if (onClick) onClick(item, hit);
}

void WsTreeCtrl::LeftDouble(const wxPoint& p) {
  WsHit hit = WsHit::Nowhere;
  const WsItem item = HitTest(p, &hit);
  if (item == kNoItem) return;
  // The second press of a quick pair arrives as a double click instead of another press, so the
  // button has to toggle here too; otherwise fast clicking would lose every second one.
  if (hit == WsHit::Button) {
    ToggleExpand(item);
    return;
  }
  // A double click on a branch opens or closes it, as in any tree.
  if ((hit == WsHit::Icon || hit == WsHit::Label) && !m_tree->Item(item).children.empty()) ToggleExpand(item);
  if (onDoubleClick) onDoubleClick(item, hit);
}

void WsTreeCtrl::RightDown(const wxPoint& p) {
  WsHit hit = WsHit::Nowhere;
  const WsItem item = HitTest(p, &hit);
  if (item == kNoItem) return;
  // Presses on the indent, the button or the space after the label are not reported. This control
  // does not change the selection here; that is left to the handler.
  if ((hit == WsHit::StateIcon || hit == WsHit::Icon || hit == WsHit::Label) && onRightClick)
    onRightClick(item, hit);
}

}  // namespace qv
