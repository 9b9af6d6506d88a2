/*
 * Provides the notebook pages: four point pages that differ only in their style and slip surface
 * dialogs, and a load page with a scrolling form. Each page wraps one inner dialog, created in its
 * constructor, and passes calls on to it. The input logic also belongs to that dialog, so Logic()
 * can be used as soon as the page is constructed.
 */
#include "input/ui/iw_pages.h"

#include <wx/dcscreen.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include "input/ui/input_base_dlg.h"
#include "input/ui/input_overload_dlg.h"
#include "input/ui/slide_face_dlgs.h"

CIwBaseWnd::CIwBaseWnd(wxWindow* parent, wxWindowID id) : wxPanel(parent, id) {}
CIwBaseWnd::~CIwBaseWnd() = default;

// ---- point pages ------------------------------------------------------------------

CIwPointWnd::CIwPointWnd(wxWindow* parent, wxWindowID id, const qv::InputHost& host, const Style& style)
    : CIwBaseWnd(parent, id) {
  CreateInputDialog(host, style);
}

// A depth of 8 bits means a display with a 256-colour palette, for which the style supplies a
// separate header colour.
bool CIwPointWnd::IsPaletteDisplay() { return wxScreenDC().GetDepth() == 8; }

// Must run before any forwarding method is called, since those use m_pDlg without a null test. The
// sizer lets the dialog fill the page.
void CIwPointWnd::CreateInputDialog(const qv::InputHost& host, const Style& style) {
  m_pDlg = new CInputBaseDlg(this, host, style.kind, style.columns, style.nameLabel);
  m_pDlg->SetHeaderColour(IsPaletteDisplay() ? style.paletteHeader : style.header);
  auto* s = new wxBoxSizer(wxVERTICAL);
  s->Add(m_pDlg, 1, wxEXPAND);
  SetSizer(s);
}

qv::InputPageLogic& CIwPointWnd::Logic() { return m_pDlg->Logic(); }
void CIwPointWnd::OnCellChanged(int col, int row) { m_pDlg->OnCellChanged(col, row); }
void CIwPointWnd::ReloadGrid(int index) { m_pDlg->ReloadGrid(index); }
int CIwPointWnd::InsertPointAt(int col, int row) { return m_pDlg->InsertPointAt(col, row); }
int CIwPointWnd::DeletePointAt(int col, int row) { return m_pDlg->DeletePointAt(col, row); }
int CIwPointWnd::InsertSelectedPoints() { return m_pDlg->InsertSelectedPoints(); }
int CIwPointWnd::DeleteSelectedPoints() { return m_pDlg->DeleteSelectedPoints(); }
void CIwPointWnd::Relayout() { m_pDlg->Relayout(); }
int CIwPointWnd::AddPoint(const CDPoint& p) { return m_pDlg->AddPoint(p); }

// The style starts with the shape kind and the number of columns. The kinds 0 to 3 must match the
// positions in which CInputWnd stores these pages.
CIwTopographWnd::CIwTopographWnd(wxWindow* parent, const qv::InputHost& host)
    : CIwPointWnd(parent, kIdTopographPage, host, {0, 2, qv::Rgb(65, 180, 0), qv::Rgb(0, 128, 0), "地形名"}) {
}
CIwStratumWnd::CIwStratumWnd(wxWindow* parent, const qv::InputHost& host)
    : CIwPointWnd(parent, kIdStratumPage, host,
                  {1, 2, qv::Rgb(155, 100, 50), qv::Rgb(128, 0, 0), "地層線名"}) {}
CIwWaterLevelWnd::CIwWaterLevelWnd(wxWindow* parent, const qv::InputHost& host)
    : CIwPointWnd(parent, kIdWaterLevelPage, host,
                  {2, 2, qv::Rgb(60, 90, 255), qv::Rgb(0, 0, 255), "水位名"}) {}
// The slip surface has four columns where the other point pages have two.
CIwSlideFaceWnd::CIwSlideFaceWnd(wxWindow* parent, const qv::InputHost& host)
    : CIwPointWnd(parent, kIdSlideFacePage, host,
                  {3, 4, qv::Rgb(250, 25, 25), qv::Rgb(255, 0, 0), "すべり面名"}) {
  // Done in the constructor body because the base class has created the input dialog by then.
  qv::AttachSlideFaceDialogs(this, host);
}

// ---- load page ---------------------------------------------------------------------

CIwOverloadWnd::CIwOverloadWnd(wxWindow* parent, const qv::InputHost& host)
    : CIwBaseWnd(parent, kIdOverloadPage) {
  SetBackgroundColour(wxColour(192, 192, 192));
  // The form scrolls when the page is smaller than it.  The scrolled
  // window starts at the form's size: GTK sizes a page of the notebook
  // when it is realised, before the page's sizer has run, and a window of
  // the default 20 × 20 pixels leaves its scroll bars less room than they
  // need (GTK then complains on stderr at the first show).
  auto* scroll = new wxScrolledWindow(this, wxID_ANY);
  scroll->SetBackgroundColour(wxColour(192, 192, 192));
  // The form is a child of the scrolled window, not of the page, so that it moves with the
  // scrolling.
  m_pForm = new CInputOverloadDlg(scroll, host);
  auto* inner = new wxBoxSizer(wxVERTICAL);
  // Proportion 0 keeps the form at its own height while the scrolled window around it stretches
  // with the page.
  inner->Add(m_pForm, 0);
  scroll->SetSizer(inner);
  scroll->SetSize(inner->ComputeFittingClientSize(scroll));
  // Sets the virtual size from the sizer, which gives the scroll bars their range without resizing
  // the window itself.
  scroll->FitInside();
  // Scrolling goes in steps of 10 pixels; with the default rate of zero the window would not
  // scroll at all.
  scroll->SetScrollRate(10, 10);
  auto* s = new wxBoxSizer(wxVERTICAL);
  s->Add(scroll, 1, wxEXPAND);
  SetSizer(s);
}

qv::InputPageLogic& CIwOverloadWnd::Logic() { return m_pForm->Logic(); }

void CIwOverloadWnd::SetUnitLabels(bool siUnits) { m_pForm->SetUnitLabels(siUnits); }
