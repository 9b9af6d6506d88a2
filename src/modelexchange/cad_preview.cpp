// The CAD insert preview: the chosen layers in drawing coordinates, fitted
// into the preview rectangle, with the extents frame, the slip surface as
// the assembly would build it and the model coordinates of the corners.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "lib/engine/slide_draw_obj.h"
#include "lib/sitemodel/arc.h"
#include "lib/sitemodel/shape_kinds.h"
#include "modelexchange/cad_insert.h"

namespace qv::mx {

namespace {

constexpr double kBig = 9e32;
// Pixels beyond this are clamped: a huge or non-finite value never becomes
// an int.
constexpr double kPixelLimit = 1e6;

int ClampPixel(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(v, -kPixelLimit, kPixelLimit));
}

std::string Label(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3lf", v);
  return buf;
}

Font LabelFont(int escapement) {
  Font f;
  f.face = "ＭＳ ゴシック";
  f.height = 10;
  f.width = 5;
  f.escapement = escapement;
  f.weight = kFwNormal;
  f.fixedPitch = true;
  return f;
}

}  // namespace

bool CadInsertLogic::FindExtents() {
  double lo[2] = {kBig, kBig}, hi[2] = {-kBig, -kBig};
  for (int role = 0; role < kRoleCount; ++role) {
    const int most = role == kRoleTerrain || role == kRoleWater ? 1 : 0;
    for (const CCadPolyline& p : ReadLayer(layer[role], 0, most, true)) {
      lo[0] = std::min(lo[0], p.MinEndX());
      hi[0] = std::max(hi[0], p.MaxEndX());
      lo[1] = std::min(lo[1], p.MinY());
      hi[1] = std::max(hi[1], p.MaxY());
    }
    if (lo[0] < kBig && lo[1] < kBig) break;
  }
  if (lo[0] >= kBig || lo[1] >= kBig) return false;
  minX_ = lo[0], maxX_ = hi[0], minY_ = lo[1], maxY_ = hi[1];
  hasExtents_ = true;
  return true;
}

void CadInsertLogic::FitPreview(const Rect& rect) {
  rect_ = rect;
  const double dx = maxX_ - minX_, dy = maxY_ - minY_;
  // A side of no size gives no ratio: the other side decides, and with
  // neither the drawing is shown at one pixel per unit.
  double ratio = 0;
  if (dx > 0 && dy > 0) ratio = std::min(rect.Width() / dx, rect.Height() / dy);
  else if (dx > 0) ratio = rect.Width() / dx;
  else if (dy > 0) ratio = rect.Height() / dy;
  k_ = ratio > 0 && std::isfinite(ratio) ? 0.8 * ratio : 1.0;
}

Point CadInsertLogic::DrawingToPreview(double x, double y) const {
  const Point c = rect_.CenterPoint();
  return {c.x + ClampPixel(std::trunc((x - (minX_ + maxX_) / 2) * k_)),
          c.y - ClampPixel(std::trunc((y - (minY_ + maxY_) / 2) * k_))};
}

void CadInsertLogic::DrawPreview(DC& dc, const Rect& rect) {
  const int saved = dc.SaveDC();
  dc.SelectBrush(SolidBrush(Rgb(236, 233, 216)));
  dc.Rectangle(rect);
  if (!FindExtents()) {
    dc.RestoreDC(saved);
    return;
  }
  FitPreview(rect);
  dc.SetBkMode(BkMode::Transparent);
  dc.IntersectClipRect(rect);

  const Pen pens[4] = {SolidPen(1, Rgb(0, 0, 0)), SolidPen(1, Rgb(128, 128, 0)),
                       Pen{PenStyle::DashDot, 1, Rgb(0, 0, 128)}, SolidPen(1, Rgb(255, 0, 0))};
  dc.SelectPen(Pen{PenStyle::Dot, 1, Rgb(128, 128, 128)});
  const Point a = DrawingToPreview(minX_, minY_), b = DrawingToPreview(maxX_, maxY_);
  dc.MoveTo(a.x, a.y), dc.LineTo(b.x, a.y);  // bottom
  dc.MoveTo(a.x, b.y), dc.LineTo(b.x, b.y);  // top
  dc.MoveTo(a.x, a.y), dc.LineTo(a.x, b.y);  // left
  dc.MoveTo(b.x, a.y), dc.LineTo(b.x, b.y);  // right

  if (autoBottom == 1) ComputeAutoBottom();

  std::vector<Point> pts;
  for (int role : {kRoleTerrain, kRoleStrata, kRoleWater}) {
    dc.SelectPen(pens[role]);
    const int most = role == kRoleStrata ? 0 : 1;
    for (const CCadPolyline& p : ReadLayer(layer[role], 1, most, false)) {
      if (p.Count() < 2) continue;
      pts.clear();
      for (int i = 0; i < p.Count(); ++i) pts.push_back(DrawingToPreview(p.X()[i], p.Y()[i]));
      dc.Polyline(pts);
    }
  }

  // The slip surface as OK would assemble it, kept to this paint.
  dc.SelectPen(pens[3]);
  std::unique_ptr<CSpSlideFace> face = BuildSlipSurface(layer[kRoleSlip]);
  std::unique_ptr<CSlideDrawObj> obj = face ? CSlideDrawObj::CreateDrawObj(*face) : nullptr;
  bool down = false;
  for (int i = 0; obj && i < obj->GetSize(); ++i) {
    const CDPoint& p = *obj->GetAt(i);
    const CArc* arc = obj->ArcOfPoint(i);
    if (!arc) {
      if (!p.IsValidPoint()) {
        down = false;
        continue;
      }
      const Point q = DrawingToPreview(p.x, p.y);
      if (down) dc.LineTo(q);
      else dc.MoveTo(q);
      down = true;
      continue;
    }
    if (i > 0 && down) dc.LineTo(DrawingToPreview(p.x, p.y));
    const CDPoint s = arc->GetStart();
    dc.MoveTo(DrawingToPreview(s.x, s.y));
    for (int step = 1; step <= 5; ++step) {
      const CDPoint m = arc->GetMid(step * 0.2);
      dc.LineTo(DrawingToPreview(m.x, m.y));
    }
    down = false;
  }

  dc.SetTextColor(Rgb(0, 0, 255));
  dc.SelectFont(LabelFont(900));
  dc.SetTextAlign(kTaRight);
  dc.TextOut(a.x - 6, 1, Label(CadToModelX(minX_)));
  dc.TextOut(b.x - 6, 1, Label(CadToModelX(maxX_)));
  dc.SelectFont(LabelFont(0));
  dc.SetTextAlign(kTaLeft | kTaTop);
  dc.TextOut(1, a.y - 6, Label(CadToModelY(minY_)));
  dc.TextOut(1, b.y - 6, Label(CadToModelY(maxY_)));
  dc.RestoreDC(saved);
}

}  // namespace qv::mx
