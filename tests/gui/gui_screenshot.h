#pragma once
// Pictures of windows for a person to look at: the client area of a window
// as it is on screen, saved as PNG.

#include <filesystem>
#include <string>

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/window.h>

namespace qvtest {

// Saves the client area of `w` to `file`; a relative name goes into the
// build folder.  Returns whether the file was written.
inline bool SaveClientPng(wxWindow* w, const std::string& file) {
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
  }
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  return bmp.ConvertToImage().SaveFile(wxString::FromUTF8(path.string()), wxBITMAP_TYPE_PNG);
}

}  // namespace qvtest
