#include "app/frame/tool_images.h"

#include <wx/artprov.h>

#include "app/core/command_ids.h"

namespace qv {

namespace {

// The art of the standard commands.  On GTK a name that is no wxART_ id is
// looked up as a theme icon name ("zoom-in").
wxArtID ArtOf(int commandId) {
  switch (commandId) {
    case ID_NEW_CASE: return wxART_NEW;
    case ID_FILE_OPEN_DATA: return wxART_FILE_OPEN;
    case ID_FILE_SAVE_DATA: return wxART_FILE_SAVE;
    case ID_FILE_SAVE_DATA_AS: return wxART_FILE_SAVE_AS;
    case ID_PRINT_SPECIFIED_SLIP: return wxART_PRINT;
    case ID_ZOOM_IN: return "zoom-in";
    case ID_ZOOM_OUT: return "zoom-out";
    case ID_EDIT_CUT: return wxART_CUT;
    case ID_EDIT_COPY: return wxART_COPY;
    case ID_EDIT_PASTE: return wxART_PASTE;
    case ID_HELP_MANUAL: return wxART_HELP;
    default: return wxArtID();
  }
}

}  // namespace

wxBitmap ThemeToolBitmap(int commandId, int size) {
  const wxArtID art = ArtOf(commandId);
  if (art.empty()) return wxNullBitmap;
  wxBitmap bmp = wxArtProvider::GetBitmap(art, wxART_TOOLBAR, wxSize(size, size));
  if (bmp.IsOk() && (bmp.GetWidth() != size || bmp.GetHeight() != size)) {
    wxImage img = bmp.ConvertToImage();
    img.Rescale(size, size, wxIMAGE_QUALITY_HIGH);
    bmp = wxBitmap(img);
  }
  return bmp;
}

wxBitmap MakeToolBitmap(int commandId, int size) {
  wxBitmap themed = ThemeToolBitmap(commandId, size);
  // Without a theme icon the zoom buttons still get a picture of their own.
  return themed.IsOk() ? themed : DrawPictogram(commandId, size);
}

}  // namespace qv
