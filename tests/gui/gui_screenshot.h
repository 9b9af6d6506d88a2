#pragma once
// Pictures of windows for a person to look at: the client area of a window
// as it is on screen, saved as PNG.

#include <filesystem>
#include <functional>
#include <string>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace qvtest {

// Lets a window that was just shown or resized settle: under a window
// manager its size and place arrive in later events.  Pumps events until
// the window's rectangle stays the same for a tenth of a second (two
// seconds at the most).
inline void SettleWindow(wxWindow* w) {
  wxRect last;
  int same = 0;
  for (int i = 0; i < 200 && same < 10; ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
    const wxRect now = w->GetRect();
    same = now == last ? same + 1 : 0;
    last = now;
  }
}

// Saves the client area of `w` to `file`, with `popup` (a window of its
// own, which the client area does not hold; may be null) drawn where it
// stands over it.  A relative name goes into the build folder.  Returns
// whether the file was written.
inline bool SaveClientPngWithPopup(wxWindow* w, wxWindow* popup, const std::string& file) {
  std::filesystem::path path(file);
  if (path.is_relative()) path = std::filesystem::path(QV_BINARY_DIR) / path;
  w->Update();
  const wxSize size = w->GetClientSize();
  if (size.x <= 0 || size.y <= 0) return false;
  wxBitmap bmp(size);
  {
    wxMemoryDC mem(bmp);
    wxClientDC dc(w);
    mem.Blit(0, 0, size.x, size.y, &dc, 0, 0);
    if (popup) {
      popup->Update();
      wxClientDC pdc(popup);
      const wxPoint at = w->ScreenToClient(popup->GetScreenPosition());
      const wxSize ps = popup->GetClientSize();
      mem.Blit(at.x, at.y, ps.x, ps.y, &pdc, 0, 0);
    }
  }
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  return bmp.ConvertToImage().SaveFile(wxString::FromUTF8(path.string()), wxBITMAP_TYPE_PNG);
}

// Saves the client area of `w` to `file`.
inline bool SaveClientPng(wxWindow* w, const std::string& file) {
  return SaveClientPngWithPopup(w, nullptr, file);
}

// Saves what `paint` draws on a bitmap of `size` to `file` (a window that
// a dialog covers paints itself there).
inline bool SavePaintPng(wxSize size, const std::function<void(wxDC&)>& paint, const std::string& file) {
  std::filesystem::path path(file);
  if (path.is_relative()) path = std::filesystem::path(QV_BINARY_DIR) / path;
  if (size.x <= 0 || size.y <= 0) return false;
  wxBitmap bmp(size.x, size.y, 24);
  {
    wxMemoryDC mdc(bmp);
    paint(mdc);
  }
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  return bmp.SaveFile(wxString::FromUTF8(path.string()), wxBITMAP_TYPE_PNG);
}

// Saves what `view` paints (its PaintTo into a bitmap of its client size).
template <class View>
bool SavePaintPng(View* view, const std::string& file) {
  return SavePaintPng(view->GetClientSize(), [view](wxDC& dc) { view->PaintTo(dc); }, file);
}

}  // namespace qvtest
