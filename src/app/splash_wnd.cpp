/*
 * Shows a borderless bitmap frame and takes it away on request or at the first key or button
 * press. c_pSplashWnd holds the one splash on show, and both hiding and the input filter depend on
 * it.
 */
#include "app/splash_wnd.h"

#include <wx/dcclient.h>

#include "app/app_bitmaps.h"

CSplashWnd* CSplashWnd::c_pSplashWnd = nullptr;
bool CSplashWnd::c_bShowSplashWnd = true;

CSplashWnd::CSplashWnd(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, wxString(), wxDefaultPosition, wxSize(qv::kSplashWidth, qv::kSplashHeight),
              wxBORDER_NONE | wxFRAME_NO_TASKBAR | (parent ? wxFRAME_FLOAT_ON_PARENT : 0)),
      m_bitmap(qv::MakeSplashBitmap()) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CSplashWnd::OnPaint, this);
  CentreOnScreen();
}

CSplashWnd::~CSplashWnd() {
  if (c_pSplashWnd == this) c_pSplashWnd = nullptr;
}

void CSplashWnd::EnableSplashScreen(bool enable) { c_bShowSplashWnd = enable; }

void CSplashWnd::ShowSplashScreen(wxWindow* parent) {
  if (!c_bShowSplashWnd || c_pSplashWnd) return;
  auto* splash = new CSplashWnd(parent);
  // Without a picture the frame is destroyed before it is shown or registered.
  if (!splash->m_bitmap.IsOk()) {
    splash->Destroy();
    return;
  }
  c_pSplashWnd = splash;
  splash->Show();
  // Paints at once, without waiting for the event loop.
  splash->Update();
}

void CSplashWnd::HideSplashScreen() {
  if (!c_pSplashWnd) return;
  CSplashWnd* splash = c_pSplashWnd;
  // Cleared before Destroy, which wxWidgets defers for top-level windows; a further call in the
  // meantime finds no splash.
  c_pSplashWnd = nullptr;
  splash->Hide();
  splash->Destroy();
}

bool CSplashWnd::PreTranslateAppMessage(const wxEvent& event) {
  if (!c_pSplashWnd) return false;
  const wxEventType t = event.GetEventType();
  if (t == wxEVT_KEY_DOWN || t == wxEVT_CHAR_HOOK || t == wxEVT_LEFT_DOWN || t == wxEVT_RIGHT_DOWN ||
      t == wxEVT_MIDDLE_DOWN) {
    HideSplashScreen();
    return true;
  }
  return false;
}

void CSplashWnd::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  dc.DrawBitmap(m_bitmap, 0, 0);
}
