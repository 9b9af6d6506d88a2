/*
 * Builds a seven-pane status bar from one table that gives each pane an id, a text and a width.
 * The constructor sizes the panes and fills the case and coordinate panes once; from then on idle
 * events refresh the last three panes, whose texts show while their lock key is on.
 */
#include "app/frame/frame_status_bar.h"

#include <wx/dcclient.h>
#include <wx/utils.h>

#include "app/core/command_ids.h"

namespace qv {

namespace {

struct PaneDef {
  int id;
  const char* text;
  int width;  // 0: from the text
};

constexpr PaneDef kPanes[FrameStatusBar::kPaneCount] = {
    {0, "", -1},
    {ID_INDICATOR_CASE, "入力画面", 250},
    {ID_INDICATOR_COORD, "(X , Y) = (0.000 , 0.000)", 200},
    {ID_INDICATOR_KANA, "ｶﾅ", 0},
    {ID_INDICATOR_CAPS, "CAP", 0},
    {ID_INDICATOR_NUM, "NUM", 0},
    {ID_INDICATOR_SCRL, "SCRL", 0},
};

}  // namespace

FrameStatusBar::FrameStatusBar(wxWindow* parent) : wxStatusBar(parent, wxID_ANY, wxSTB_DEFAULT_STYLE) {
  int widths[kPaneCount];
  wxClientDC dc(this);
  dc.SetFont(GetFont());
  for (int i = 0; i < kPaneCount; ++i) {
    // A width other than 0 is used as it stands: 250 is pixels, and the -1 of pane 0 takes the
    // space the others leave. A 0 means the measured text plus 12 pixels.
    widths[i] =
        kPanes[i].width != 0 ? kPanes[i].width : dc.GetTextExtent(wxString::FromUTF8(kPanes[i].text)).x + 12;
  }
  SetFieldsCount(kPaneCount, widths);
  SetStatusText(wxString::FromUTF8(kPanes[kCasePane].text), kCasePane);
  SetStatusText(wxString::FromUTF8(kPanes[kCoordinatePane].text), kCoordinatePane);
  UpdateIndicators();
  Bind(wxEVT_IDLE, &FrameStatusBar::OnIdle, this);
}

int FrameStatusBar::PaneId(int pane) { return pane >= 0 && pane < kPaneCount ? kPanes[pane].id : 0; }

void FrameStatusBar::UpdateIndicators() {
  struct Lock {
    int pane;
    wxKeyCode key;
  };
  // The platform reports no kana lock; that pane stays blank.
  const Lock locks[] = {{4, WXK_CAPITAL}, {5, WXK_NUMLOCK}, {6, WXK_SCROLL}};
  for (const Lock& l : locks) {
    bool on = false;
    on = wxGetKeyState(l.key);
    const wxString text = on ? wxString::FromUTF8(kPanes[l.pane].text) : wxString();
    // Idle events come often, so a pane is written only when its text changes.
    if (GetStatusText(l.pane) != text) SetStatusText(text, l.pane);
  }
}

void FrameStatusBar::OnIdle(wxIdleEvent& event) {
  UpdateIndicators();
  event.Skip();
}

}  // namespace qv
