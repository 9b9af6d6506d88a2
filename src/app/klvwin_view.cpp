#include "app/klvwin_view.h"

#include <wx/dcclient.h>

CKLVwinView::CKLVwinView(wxWindow* parent, CKLVwinDoc* doc)
    : wxWindow(parent, wxID_ANY), m_pDoc(doc) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CKLVwinView::OnPaint, this);
}

void CKLVwinView::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
}
