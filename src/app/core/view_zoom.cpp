/*
 * Turns mouse and wheel input into changes of a ZoomState and a ViewInf, both passed in by the
 * caller. ArmZoom opens the mode, StartZoomDrag and MoveRubberBand follow the mouse, and ZoomClick
 * or FinishZoomDrag ends it through CancelZoom. Every ZoomStep handed back has gone through
 * ClampScroll, and its zoomInAllowed is copied into the state.
 */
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
  z.dragFrom.reset();
}

bool WheelZoom(ZoomState& z, int wheelDelta) {
  if (!z.armed) return false;
  z.ratio = WheelZoomRatio(z.ratio, wheelDelta);
  return true;
}

BandUpdate MoveRubberBand(ZoomState& z, Point mouse, Size client) {
  BandUpdate u;
  u.erase = z.band;
  u.draw = z.dragFrom ? Rect{z.dragFrom->x, z.dragFrom->y, mouse.x, mouse.y}.Normalized()
                      : ZoomRubberBand(mouse, client, z.ratio);
  z.band = u.draw;
  return u;
}

void FitZoom(ZoomState& z, ViewInf& vi, Size client) {
  z.zoomInAllowed = true;
  FitView(vi, client);
}

ZoomStep ZoomClick(ZoomState& z, ViewInf& vi, Point click, Point scrollPos, Size client, Size currentTotal) {
  // Disarming leaves z.ratio alone, so the ratio chosen with the wheel still applies below.
  CancelZoom(z);
  ZoomStep step = ZoomAtPoint(vi, click, scrollPos, client, currentTotal, z.ratio);
  step.scrollPos = ClampScroll(step.scrollPos, step.total, client);
  z.zoomInAllowed = step.zoomInAllowed;
  return step;
}

void StartZoomDrag(ZoomState& z, Point p) {
  if (z.armed) z.dragFrom = p;
}

std::optional<ZoomStep> FinishZoomDrag(ZoomState& z, ViewInf& vi, Point release, Point scrollPos, Size client,
                                       Size currentTotal) {
  if (!z.armed || !z.dragFrom) return std::nullopt;
  // Copied because both paths below reach CancelZoom, which resets dragFrom.
  const Point from = *z.dragFrom;
  std::optional<ZoomStep> step =
      ZoomToRect(vi, Rect{from.x, from.y, release.x, release.y}, scrollPos, client);
  if (!step) return ZoomClick(z, vi, from, scrollPos, client, currentTotal);
  CancelZoom(z);
  step->scrollPos = ClampScroll(step->scrollPos, step->total, client);
  z.zoomInAllowed = step->zoomInAllowed;
  return step;
}

std::optional<ZoomStep> WheelZoomView(ZoomState& z, ViewInf& vi, int wheelDelta, Point cursor,
                                      Point scrollPos, Size client) {
  std::optional<ZoomStep> step = WheelZoomAt(vi, wheelDelta, cursor, scrollPos, FittedScale(vi, client));
  if (!step) {
    // By the time the caller sees nullopt, vi has already been fitted here.
    FitZoom(z, vi, client);
    return std::nullopt;
  }
  step->scrollPos = ClampScroll(step->scrollPos, step->total, client);
  z.zoomInAllowed = step->zoomInAllowed;
  return step;
}

Point ClampScroll(Point pos, Size total, Size client) {
  // The floor of 0 matters when the content is smaller than the window: total 500 and client 800
  // give -300, and std::clamp needs an upper bound not below the lower.
  const int maxX = std::max(0, total.cx - client.cx);
  const int maxY = std::max(0, total.cy - client.cy);
  return {std::clamp(pos.x, 0, maxX), std::clamp(pos.y, 0, maxY)};
}

Point PanScroll(Point dragStart, Point mouse, Size total, Size client) {
  return ClampScroll(dragStart - mouse, total, client);
}

}  // namespace qv
