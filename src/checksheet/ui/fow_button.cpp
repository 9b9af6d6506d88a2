// The check-sheet dialog's flow buttons.
#include "checksheet/ui/fow_button.h"

#include <wx/dcbuffer.h>

#include <algorithm>

#include "checksheet/sheets/kentou_dlg_logic.h"

// Paints a two-state button by hand and turns the release of the left mouse button into a
// wxEVT_BUTTON command. SetSelected stores the state and asks for a repaint, and the paint handler
// takes its colours from that state. A click does not change the state here: whoever receives the
// command decides which button looks selected. The label doubles as the caption and is split at
// its line ends while drawing.
CFowButton::CFowButton(wxWindow* parent, wxWindowID id, const wxString& caption, const wxSize& size)
    : wxControl(parent, id, wxDefaultPosition, size, wxBORDER_NONE), m_size(size) {
  SetLabel(caption);
  // wxAutoBufferedPaintDC requires this style. Nothing erases the background any more, so OnPaint
  // has to clear the corners outside the rounded box itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetMinSize(size);
  Bind(wxEVT_PAINT, &CFowButton::OnPaint, this);
  Bind(wxEVT_LEFT_UP, &CFowButton::OnLeftUp, this);
}

void CFowButton::SetSelected(bool selected) {
  m_selected = selected ? 1 : 0;
  Refresh();
}

void CFowButton::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
  dc.Clear();
  const wxColour fill = m_selected ? wxColour(0, 0, 180) : wxColour(220, 220, 220);
  const wxColour text = m_selected ? *wxWHITE : *wxBLACK;
  wxRect r = GetClientRect();
  dc.SetBrush(wxBrush(fill));
  dc.SetPen(*wxBLACK_PEN);
  dc.DrawRoundedRectangle(r, 4);  // an 8 x 8 corner ellipse
  const std::string caption = GetLabel().utf8_string();
  const int offset = qv::checksheet::FowCaptionOffset(caption);
  r.y += offset;
  r.height -= offset;
  dc.SetTextForeground(text);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // The caption's lines centred from the top of the moved rectangle, in a
  // smaller font when the widest line would run past the button's edges.
  const wxArrayString lines = wxSplit(GetLabel(), '\n', '\0');
  wxFont font = GetFont();
  dc.SetFont(font);
  auto widest = [&] {
    wxCoord most = 0;
    for (const wxString& line : lines) most = std::max(most, dc.GetTextExtent(line).x);
    return most;
  };
  // Each step takes 8 % off the current size, six times at most: 10 points can fall to about 6.1
  // (10 x 0.92^6). A caption still too wide is drawn at that size. The lambda measures with the
  // font set in the DC, so each new size must be set there before the next test.
  for (int step = 0; step < 6 && widest() > r.width - 4; ++step) {
    font.SetFractionalPointSize(font.GetFractionalPointSize() * 0.92);
    dc.SetFont(font);
  }
  int y = r.y;
  for (const wxString& line : lines) {
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(line, &w, &h);
    dc.DrawText(line, r.x + (r.width - w) / 2, y);
    y += h;
  }
}

void CFowButton::OnLeftUp(wxMouseEvent&) {
  wxCommandEvent e(wxEVT_BUTTON, GetId());
  e.SetEventObject(this);
  // A command event climbs to the parent windows, so a dialog can bind to the button's id.
  ProcessWindowEvent(e);
}
