// The viewer window of the CAD-drawing control.
#include "lib/cad/ui/cad_view.h"

#include <wx/dcbuffer.h>

#include "lib/base/ui/wx_dc.h"
#include "lib/cad/cad_render.h"
#include "lib/cad/h_zv5gen2.h"

CCadView::CCadView(wxWindow* parent, wxWindowID id, CH_Zv5Gen2& control, const wxSize& size)
    : wxPanel(parent, id, wxDefaultPosition, size, wxFULL_REPAINT_ON_RESIZE), control_(control) {
  // wxAutoBufferedPaintDC requires this background style.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CCadView::OnPaint, this);
  // The handler holds a bare pointer to this window, which is why the destructor has to take it
  // back.
  control_.SetRedrawHandler([this] { Refresh(); });
}

// The control lives longer than the window, and a later redraw would otherwise call into a
// destroyed object.
CCadView::~CCadView() { control_.SetRedrawHandler({}); }

void CCadView::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC paint(this);
  qv::WxDC dc(paint);
  const wxSize size = GetClientSize();
  qv::cad::RenderDrawing(control_.Drawing(), dc, qv::Rect{0, 0, size.x, size.y});
}
