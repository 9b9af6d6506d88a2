/*
 * Draws the pictures of the workspace trees in code, so no image resources are loaded. Each public
 * function hands Picture a small drawing lambda; Picture runs it on a bitmap filled with a key
 * colour and then masks that colour out, so whatever the lambda leaves unpainted is transparent.
 * The lists come back in a fixed order, because the trees refer to their pictures by position.
 */
#include "app/workspace/ws_images.h"

#include <cmath>

#include <wx/dcmemory.h>

namespace qv {

namespace {

// Pure magenta is the transparent key. A drawing that used exactly this colour would get holes
// there.
const wxColour kMaskColour(255, 0, 255);

// A bitmap filled with the mask colour, drawn by f, masked.
template <class F>
wxBitmap Picture(int size, F f) {
  wxBitmap bmp(size, size, 24);
  {
    // The inner block ends the life of the DC before the mask is made: a bitmap must not be
    // selected into a DC while its mask is built from it or set.
    wxMemoryDC dc(bmp);
    dc.SetBackground(wxBrush(kMaskColour));
    dc.Clear();
    f(dc);
  }
  // The bitmap takes ownership of the mask, so it is not deleted here.
  bmp.SetMask(new wxMask(bmp, kMaskColour));
  return bmp;
}

void Folder(wxDC& dc, bool open) {
  const wxColour edge(150, 110, 20), face(250, 214, 96), back(232, 186, 64);
  dc.SetPen(wxPen(edge));
  dc.SetBrush(wxBrush(back));
  const wxPoint tab[] = {{2, 5}, {7, 5}, {9, 7}, {17, 7}, {17, 16}, {2, 16}};
  dc.DrawPolygon(6, tab);
  dc.SetBrush(wxBrush(face));
  if (open) {
    const wxPoint flap[] = {{4, 10}, {19, 10}, {16, 16}, {2, 16}};
    dc.DrawPolygon(4, flap);
  } else {
    dc.DrawRectangle(2, 9, 16, 8);
  }
}

void Page(wxDC& dc) {
  dc.SetPen(wxPen(wxColour(90, 90, 110)));
  dc.SetBrush(*wxWHITE_BRUSH);
  const wxPoint page[] = {{4, 2}, {12, 2}, {16, 6}, {16, 18}, {4, 18}};
  dc.DrawPolygon(5, page);
  dc.DrawLine(12, 2, 12, 6);
  dc.DrawLine(12, 6, 16, 6);
  dc.SetPen(wxPen(wxColour(150, 150, 180)));
  for (int y = 9; y <= 15; y += 3) dc.DrawLine(6, y, 14, y);
}

void Kind(wxDC& dc, int kind) {
  switch (kind) {
    case 0: {  // terrain: a slope with ground under it
      const wxPoint g[] = {{1, 6}, {7, 6}, {13, 14}, {19, 14}, {19, 19}, {1, 19}};
      dc.SetPen(wxPen(wxColour(70, 130, 50), 2));
      dc.SetBrush(wxBrush(wxColour(196, 160, 110)));
      dc.DrawPolygon(6, g);
      break;
    }
    case 1: {  // stratum line
      dc.SetPen(wxPen(wxColour(140, 90, 40), 2, wxPENSTYLE_SHORT_DASH));
      const wxPoint l[] = {{1, 8}, {8, 10}, {13, 14}, {19, 15}};
      dc.DrawLines(4, l);
      break;
    }
    case 2: {  // water level: the level mark over a line
      dc.SetPen(wxPen(wxColour(30, 90, 220), 2));
      dc.DrawLine(1, 13, 19, 13);
      dc.SetBrush(wxBrush(wxColour(30, 90, 220)));
      const wxPoint t[] = {{6, 4}, {14, 4}, {10, 10}};
      dc.DrawPolygon(3, t);
      break;
    }
    case 3: {  // slip surface: an arc
      wxPoint pts[13];
      for (int i = 0; i <= 12; ++i) {
        // The angle runs from 0.35 to 2.80 radians. As y grows downwards the arc hangs like a
        // bowl: i = 0 gives (18, 6), i = 6 gives (10, 15) and i = 12 gives (2, 6).
        const double a = 0.35 + 2.45 * i / 12.0;
        pts[i] = wxPoint(10 + static_cast<int>(9 * std::cos(a)), 2 + static_cast<int>(14 * std::sin(a)));
      }
      dc.SetPen(wxPen(wxColour(210, 30, 30), 2));
      dc.DrawLines(13, pts);
      break;
    }
    case 4: {  // load: arrows down onto a line
      dc.SetPen(wxPen(wxColour(120, 40, 160), 2));
      dc.DrawLine(1, 17, 19, 17);
      for (int x : {4, 10, 16}) {
        dc.DrawLine(x, 3, x, 13);
        dc.DrawLine(x - 2, 11, x, 14);
        dc.DrawLine(x + 2, 11, x, 14);
      }
      break;
    }
    default: {  // boring: a core with bands
      dc.SetPen(wxPen(wxColour(60, 60, 60)));
      const wxColour bands[] = {{196, 160, 110}, {150, 120, 80}, {120, 120, 130}};
      for (int i = 0; i < 3; ++i) {
        dc.SetBrush(wxBrush(bands[i]));
        // The first two bands are 7 high at a pitch of 6, so each one's bottom edge falls on the
        // next one's top edge and a single line parts them. The last is 6 high and ends at y = 19,
        // the last row of the picture.
        dc.DrawRectangle(7, 2 + i * 6, 6, 6 + (i == 2 ? 0 : 1));
      }
      break;
    }
  }
}

}  // namespace

std::vector<wxBitmap> MakeComposImages() {
  std::vector<wxBitmap> out;
  out.push_back(Picture(kWsImageSize, [](wxDC& dc) { Folder(dc, false); }));
  out.push_back(Picture(kWsImageSize, [](wxDC& dc) { Folder(dc, true); }));
  out.push_back(Picture(kWsImageSize, [](wxDC& dc) { Page(dc); }));
  // Fills the spare place 3. Without it the kind pictures would start at 3 instead of 4, and every
  // kind would show its neighbour's picture.
  out.push_back(Picture(kWsImageSize, [](wxDC& dc) { Page(dc); }));
  for (int kind = 0; kind < 6; ++kind)
    out.push_back(Picture(kWsImageSize, [kind](wxDC& dc) { Kind(dc, kind); }));
  return out;
}

std::vector<wxBitmap> MakeStateImages() {
  auto box = [](bool ticked) {
    return Picture(kWsImageSize, [ticked](wxDC& dc) {
      dc.SetPen(wxPen(wxColour(60, 60, 80)));
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.DrawRectangle(4, 4, 13, 13);
      if (ticked) {
        dc.SetPen(wxPen(wxColour(0, 0, 0), 2));
        dc.DrawLine(6, 10, 9, 13);
        dc.DrawLine(9, 13, 15, 6);
      }
    });
  };
  // Number 0 draws nothing, so the whole picture is masked away; it must still be there to keep
  // the boxes at 1 and 2.
  return {Picture(kWsImageSize, [](wxDC&) {}), box(false), box(true)};
}

wxBitmap MakeActiveOverlay() {
  return Picture(kWsImageSize, [](wxDC& dc) {
    dc.SetPen(wxPen(*wxWHITE));
    dc.SetBrush(wxBrush(wxColour(220, 0, 0)));
    // The flag keeps to the lower left corner, since the overlay is drawn over an icon at the same
    // origin and must leave most of it visible.
    const wxPoint flag[] = {{0, 10}, {9, 15}, {0, 19}};
    dc.DrawPolygon(3, flag);
  });
}

wxBitmap MakeTabIcon(int tab) {
  return Picture(16, [tab](wxDC& dc) {
    if (tab == 0) {
      dc.SetPen(wxPen(wxColour(60, 60, 60)));
      dc.DrawLine(3, 3, 3, 13);
      dc.DrawLine(3, 7, 8, 7);
      dc.DrawLine(3, 12, 8, 12);
      dc.SetBrush(wxBrush(wxColour(250, 214, 96)));
      dc.DrawRectangle(1, 1, 5, 4);
      dc.SetBrush(wxBrush(wxColour(196, 160, 110)));
      dc.DrawRectangle(8, 5, 7, 4);
      dc.DrawRectangle(8, 10, 7, 4);
    } else {
      wxPoint pts[9];
      for (int i = 0; i <= 8; ++i) {
        // Same construction as the slip surface, about the centre (8, 1): the points run from (14,
        // 4) through (8, 12) to (2, 5). The small cross drawn afterwards marks that centre.
        const double a = 0.3 + 2.5 * i / 8.0;
        pts[i] = wxPoint(8 + static_cast<int>(7 * std::cos(a)), 1 + static_cast<int>(12 * std::sin(a)));
      }
      dc.SetPen(wxPen(wxColour(210, 30, 30), 2));
      dc.DrawLines(9, pts);
      dc.SetPen(wxPen(wxColour(60, 60, 60)));
      dc.DrawLine(7, 1, 9, 1);
      dc.DrawLine(8, 0, 8, 2);
    }
  });
}

}  // namespace qv
