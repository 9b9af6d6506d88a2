#include "app/app_bitmaps.h"

#include <cmath>

#include <wx/dcmemory.h>

#include "app/core/app_info.h"

namespace qv {

namespace {

const wxColour kSky(214, 230, 244);
const wxColour kSoil(176, 142, 96);
const wxColour kRock(128, 110, 86);
const wxColour kGrass(96, 150, 72);
const wxColour kArc(200, 40, 40);

// A slope cross-section in a w x h box: crest on the left, toe on the right.
void DrawSlope(wxDC& dc, int x0, int y0, int w, int h) {
  const wxPoint ground[] = {
      {x0, y0 + h * 35 / 100},
      {x0 + w * 30 / 100, y0 + h * 35 / 100},
      {x0 + w * 70 / 100, y0 + h * 75 / 100},
      {x0 + w, y0 + h * 75 / 100},
      {x0 + w, y0 + h},
      {x0, y0 + h},
  };
  dc.SetPen(wxPen(kGrass, 3));
  dc.SetBrush(wxBrush(kSoil));
  dc.DrawPolygon(6, ground);
  const wxPoint layer[] = {
      {x0, y0 + h * 80 / 100}, {x0 + w, y0 + h * 88 / 100}, {x0 + w, y0 + h}, {x0, y0 + h}};
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(kRock));
  dc.DrawPolygon(4, layer);
}

// A dashed arc of the circle of centre (cx, cy) and radius r, from angle a0
// to a1 (radians, y pointing down).
void DrawSlipArc(wxDC& dc, double cx, double cy, double r, double a0, double a1) {
  wxPoint pts[33];
  for (int i = 0; i <= 32; ++i) {
    const double a = a0 + (a1 - a0) * i / 32.0;
    pts[i] = wxPoint(static_cast<int>(cx + r * std::cos(a)), static_cast<int>(cy + r * std::sin(a)));
  }
  dc.SetPen(wxPen(kArc, 2, wxPENSTYLE_SHORT_DASH));
  dc.DrawLines(33, pts);
}

}  // namespace

wxBitmap MakeSplashBitmap() {
  wxBitmap bmp(kSplashWidth, kSplashHeight, 24);
  wxMemoryDC dc(bmp);
  dc.GradientFillLinear(wxRect(0, 0, kSplashWidth, kSplashHeight), kSky, *wxWHITE, wxSOUTH);
  DrawSlope(dc, 0, 140, kSplashWidth, 260);
  // A circle through the crest and just beyond the toe.
  DrawSlipArc(dc, 332, 47, 296, 2.471, 1.339);
  dc.SetTextForeground(wxColour(30, 50, 90));
  dc.SetFont(wxFont(wxFontInfo(30).Bold()));
  dc.DrawText(kProductName, 30, 30);
  dc.SetFont(wxFont(wxFontInfo(14)));
  dc.DrawText("Version " + GetVersionString(2), 34, 84);
  dc.SelectObject(wxNullBitmap);
  return bmp;
}

wxBitmap MakeAnimationBitmap() {
  const int s = kAnimationFrameSize;
  wxBitmap bmp(s, s * kAnimationFrames, 24);
  wxMemoryDC dc(bmp);
  for (int f = 0; f < kAnimationFrames; ++f) {
    const int y0 = f * s;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(kSky));
    dc.DrawRectangle(0, y0, s, s);
    DrawSlope(dc, 0, y0 + 20, s, s - 20);
    // The trial circle grows frame by frame, as a search over radii does.
    const double r = 48 + 9 * f;
    DrawSlipArc(dc, 92, y0 + 38, r, 2.2, 0.45);
    dc.SetPen(wxPen(kArc));
    dc.SetBrush(wxBrush(kArc));
    dc.DrawCircle(92, y0 + 38, 3);
  }
  dc.SelectObject(wxNullBitmap);
  return bmp;
}

wxBitmap MakeProductBitmap() {
  wxBitmap bmp(220, 60, 24);
  wxMemoryDC dc(bmp);
  dc.GradientFillLinear(wxRect(0, 0, 220, 60), wxColour(30, 50, 90), wxColour(70, 110, 170), wxEAST);
  dc.SetTextForeground(*wxWHITE);
  dc.SetFont(wxFont(wxFontInfo(18).Bold()));
  dc.DrawText(kProductName, 12, 14);
  dc.SelectObject(wxNullBitmap);
  return bmp;
}

wxBitmap MakeIconBitmap() {
  wxBitmap bmp(32, 32, 24);
  wxMemoryDC dc(bmp);
  dc.SetBackground(wxBrush(kSky));
  dc.Clear();
  DrawSlope(dc, 0, 2, 32, 30);
  dc.SelectObject(wxNullBitmap);
  return bmp;
}

}  // namespace qv
