#pragma once
// CSplashWnd: the borderless picture shown while the main frame builds
// itself.  The frame shows it and hides it at the end of its creation; a key
// or button press hides it earlier and is consumed.

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/frame.h>

class CSplashWnd : public wxFrame {
 public:
  ~CSplashWnd() override;

  // Allows or forbids showing the splash (off after "-hide").
  static void EnableSplashScreen(bool enable);
  static void ShowSplashScreen(wxWindow* parent);
  static void HideSplashScreen();
  // Hides the splash on a key or button press and then returns true (the
  // event is consumed); false for anything else or without a splash.
  static bool PreTranslateAppMessage(const wxEvent& event);

  // The splash window shown now, or null.
  static CSplashWnd* GetSplash() { return c_pSplashWnd; }

 private:
  explicit CSplashWnd(wxWindow* parent);
  void OnPaint(wxPaintEvent& event);

  wxBitmap m_bitmap;

  static CSplashWnd* c_pSplashWnd;
  static bool c_bShowSplashWnd;
};
