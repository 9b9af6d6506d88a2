#include "app/frame/tool_images.h"

#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>

#include "app/core/command_ids.h"

namespace qv {

wxColour ToolBarColour(int toolBarId) {
  switch (toolBarId) {
    case IDW_TOOLBAR_FILE: return wxColour(60, 110, 170);
    case IDW_TOOLBAR_VIEW: return wxColour(40, 140, 120);
    case IDW_TOOLBAR_MAKE: return wxColour(150, 100, 40);
    case IDW_TOOLBAR_CALC: return wxColour(180, 50, 50);
    case IDW_TOOLBAR_AUTO_CALC: return wxColour(120, 70, 160);
    case IDW_TOOLBAR_STAGE_CHECK: return wxColour(90, 120, 40);
    case IDW_TOOLBAR_PILE_RANGE: return wxColour(110, 110, 110);
    default: return wxColour(30, 100, 60);
  }
}

wxBitmap MakeToolBitmap(const std::string& glyph, const wxColour& colour, int size) {
  wxBitmap bmp(size, size, 24);
  {
    wxMemoryDC dc(bmp);
    dc.SetBackground(wxBrush(wxColour(255, 0, 255)));
    dc.Clear();
    dc.SetPen(wxPen(colour.ChangeLightness(70)));
    dc.SetBrush(wxBrush(colour));
    dc.DrawRoundedRectangle(0, 0, size, size, size / 5.0);
    wxFont font(wxFontInfo(wxSize(0, size * 3 / 4)).Bold());
    dc.SetFont(font);
    dc.SetTextForeground(*wxWHITE);
    const wxString text = wxString::FromUTF8(glyph);
    const wxSize ext = dc.GetTextExtent(text);
    dc.DrawText(text, (size - ext.x) / 2, (size - ext.y) / 2);
  }
  // The magenta corners become transparent.
  wxImage img = bmp.ConvertToImage();
  img.SetMaskColour(255, 0, 255);
  img.InitAlpha();
  return wxBitmap(img);
}

}  // namespace qv
