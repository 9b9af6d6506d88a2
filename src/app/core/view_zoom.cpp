#include "app/core/view_zoom.h"

#include <algorithm>

namespace qv {

void ArmZoom(ZoomState& z) {
  z.ratio = kDefaultZoomRatio;
  z.armed = true;
  z.band.reset();
}

void CancelZoom(ZoomState& z) {
  z.armed = false;
  z.band.reset();
}

bool WheelZoom(ZoomState& z, int wheelDelta) {
  if (!z.armed) return false;
  z.ratio = WheelZoomRatio(z.ratio, wheelDelta);
  return true;
}

BandUpdate MoveRubberBand(ZoomState& z, Point mouse, Size client) {
  BandUpdate u;
  u.erase = z.band;
  u.draw = ZoomRubberBand(mouse, client, z.ratio);
  z.band = u.draw;
  return u;
}

void FitZoom(ZoomState& z, ViewInf& vi, Size client) {
  z.zoomInAllowed = true;
  FitView(vi, client);
}

ZoomStep ZoomClick(ZoomState& z, ViewInf& vi, Point click, Point scrollPos, Size client,
                   Size currentTotal) {
  z.armed = false;
  z.band.reset();
  ZoomStep step = ZoomAtPoint(vi, click, scrollPos, client, currentTotal, z.ratio);
  step.scrollPos = ClampScroll(step.scrollPos, step.total, client);
  z.zoomInAllowed = step.zoomInAllowed;
  return step;
}

Point ClampScroll(Point pos, Size total, Size client) {
  const int maxX = std::max(0, total.cx - client.cx);
  const int maxY = std::max(0, total.cy - client.cy);
  return {std::clamp(pos.x, 0, maxX), std::clamp(pos.y, 0, maxY)};
}

Point PanScroll(Point dragStart, Point mouse, Size total, Size client) {
  return ClampScroll(dragStart - mouse, total, client);
}

}  // namespace qv
