#include "app/view/section_picture_window.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>

#include "app/core/picture_settings.h"
#include "app/core/view_picture.h"
#include "app/klvwin_view.h"
#include "lib/base/ui/wx_dc.h"
#include "lib/picture/picture.h"
#include "lib/shell/globals.h"
#include "lib/sitemodel/condition_list.h"

namespace qv {

namespace {
SectionPictureWindow* s_window = nullptr;
}  // namespace

SectionPictureWindow::SectionPictureWindow(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, wxString::FromUTF8(picture::Title()), wxDefaultPosition,
              wxSize(800, 560), wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT) {
  m_canvas = new wxWindow(this, wxID_ANY);
  m_canvas->SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_canvas->Bind(wxEVT_PAINT, &SectionPictureWindow::OnPaint, this);
  m_canvas->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    m_canvas->Refresh(false);
    e.Skip();
  });
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_canvas, 1, wxEXPAND);
  SetSizer(sizer);
  Bind(wxEVT_CLOSE_WINDOW, &SectionPictureWindow::OnClose, this);
}

SectionPictureWindow* SectionPictureWindow::Get() { return s_window; }

void SectionPictureWindow::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(m_canvas);
  WxDC wdc(dc);
  const wxSize s = m_canvas->GetClientSize();
  picture::DrawPicture(&wdc, Rect{0, 0, s.x, s.y});
}

void SectionPictureWindow::OnClose(wxCloseEvent&) {
  // The library's close callback takes the settings back and closes.
  picture::NotifyPictureWindowClosed();
}

void SectionPictureWindow::Install() {
  picture::WindowPresenter p;
  p.show = [](void* parent) {
    if (!s_window) s_window = new SectionPictureWindow(static_cast<wxWindow*>(parent));
    s_window->SetTitle(wxString::FromUTF8(picture::Title()));
    s_window->Show();
    s_window->Raise();
    s_window->m_canvas->Refresh(false);
  };
  p.close = [] {
    if (!s_window) return;
    SectionPictureWindow* w = s_window;
    s_window = nullptr;
    w->Destroy();
  };
  picture::SetPictureWindowPresenter(std::move(p));
}

}  // namespace qv

void CKLVwinView::OnSectionPicture() {
  const CCase* kase = GetCase();
  if (!theConditionList || !kase) return;
  qv::SectionPictureWindow::Install();
  qv::BuildSectionPicture(*theConditionList, *kase, GetArcCase());
  qv::PushPictureSettings(thePictureSettings);
  Z_EREDIDORODE_ShowPictWindow(wxGetTopLevelParent(this), qv::OnPictureWindowClosed);
}
