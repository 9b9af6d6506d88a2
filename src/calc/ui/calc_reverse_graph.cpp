/*
 * Draws the graph afresh on each call from the frame's current size, the mode and the adopted
 * point; wxPaintDC requires the call to come from a paint handler.
 */
#include <wx/dcclient.h>

#include "calc/ui/calc_reverse_dlg.h"
#include "lib/base/ui/wx_dc.h"

void CCalcReverseDlg::PaintGraph(wxWindow* frame, qv::BackAnalysis& back) {
  wxPaintDC pdc(frame);
  qv::WxDC dc(pdc);
  const wxSize s = frame->GetClientSize();
  const qv::Rect r{0, 0, s.x, s.y};
  dc.FillSolidRect(r, qv::Rgb(192, 192, 192));
  CCFaiGraph& g = back.Graph();
  g.SetTarget(&dc, r, back.Mode());
  g.SetAdoptedPoint(back.Fields().revC, back.Fields().revTanPhi);
  g.Draw();
}
