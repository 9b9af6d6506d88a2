/*
 * Converts points between model and device coordinates and works out the scale, margins and scroll
 * position for a fitted or zoomed view. The view object carries the state between calls: the
 * extents come first, then FitView, PrepareFittedPaint and CalcScale in that order for a fitted
 * view, or a zoom function, which fixes the scale through SetZoomedScale. A zoom takes what it
 * must hold in place from the old mapping before it changes the scale. One that goes ahead returns
 * the new total size and scroll position for the caller to apply.
 */
#include "lib/sitemodel/view_inf.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double kDeviceLimit = 1e9;

int ToDevice(double v) {
  // The bounds come before the rounding because converting NaN or a value outside the int range is
  // undefined.
  if (!(v > -kDeviceLimit)) return static_cast<int>(-kDeviceLimit);  // also NaN
  if (v > kDeviceLimit) return static_cast<int>(kDeviceLimit);
  return static_cast<int>(std::lround(v));
}

bool UsableScale(double s) { return std::isfinite(s) && s > 0.0; }

}  // namespace

void ViewInf::SetExtents(double xmin, double ymin, double xmax, double ymax) {
  m_dXMin = std::min(xmin, xmax);
  m_dXMax = std::max(xmin, xmax);
  m_dYMin = std::min(ymin, ymax);
  m_dYMax = std::max(ymin, ymax);
}

void ViewInf::CalcScale() {
  const double w = m_dXMax - m_dXMin;
  const double h = m_dYMax - m_dYMin;
  const double aw = m_szArea.cx - 2.0 * m_szMargin.cx;
  const double ah = m_szArea.cy - 2.0 * m_szMargin.cy;
  // An 800 x 600 area with margins of 30 leaves 740 x 540; a 100 x 50 model rectangle then gives
  // 7.4 and 10.8, and the smaller keeps both directions inside.
  double sx = (w > 0 && aw > 0) ? aw / w : 0.0;
  double sy = (h > 0 && ah > 0) ? ah / h : 0.0;
  double s = 0.0;
  if (UsableScale(sx) && UsableScale(sy)) s = std::min(sx, sy);
  else if (UsableScale(sx)) s = sx;
  else if (UsableScale(sy)) s = sy;
  // With no usable direction the previous scale stays, and 1.0 replaces it only if it is unusable
  // itself.
  if (UsableScale(s)) m_dScale = s;
  else if (!UsableScale(m_dScale)) m_dScale = 1.0;
}

qv::Point ViewInf::LPtoDP(double x, double y) const {
  const double ySign = m_bPrint ? 1.0 : -1.0;  // device y per model y
  double dx, dy;
  // Zoomed, the margins fix the position and m_ptRef plays no part; fitted, m_ptRef fixes it and
  // the margins count only through the scale.
  if (m_bZoomed) {
    dx = m_szMargin.cx + (x - m_dXMin) * m_dScale;
    dy = m_bPrint ? m_szMargin.cy + (y - m_dYMin) * m_dScale : m_szMargin.cy + (m_dYMax - y) * m_dScale;
  } else {
    const double xc = (m_dXMin + m_dXMax) / 2.0, yc = (m_dYMin + m_dYMax) / 2.0;
    dx = m_ptRef.x + (x - xc) * m_dScale;
    dy = m_ptRef.y + ySign * (y - yc) * m_dScale;
  }
  return {ToDevice(dx - m_ptScroll.x), ToDevice(dy - m_ptScroll.y)};
}

qv::Pt ViewInf::DPtoLP(double dx, double dy) const {
  const double s = UsableScale(m_dScale) ? m_dScale : 1.0;
  dx += m_ptScroll.x;
  dy += m_ptScroll.y;
  if (m_bZoomed) {
    double x = m_dXMin + (dx - m_szMargin.cx) / s;
    double y = m_bPrint ? m_dYMin + (dy - m_szMargin.cy) / s : m_dYMax - (dy - m_szMargin.cy) / s;
    return {x, y};
  }
  // Being 1 or -1, ySign is its own inverse, so multiplying by it undoes LPtoDP.
  const double ySign = m_bPrint ? 1.0 : -1.0;
  const double xc = (m_dXMin + m_dXMax) / 2.0, yc = (m_dYMin + m_dYMax) / 2.0;
  return {xc + (dx - m_ptRef.x) / s, yc + ySign * (dy - m_ptRef.y) / s};
}

double ViewInf::LengthToLP(double deviceLength) const {
  return UsableScale(m_dScale) ? deviceLength / m_dScale : deviceLength;
}

namespace qv {

namespace {

// Sizes are bounded before the conversion to int so that a runaway scale
// cannot overflow; the zoom is disabled long before that.
int Trunc(double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); }

// Zoomed at this scale: the model rectangle with half its size again as
// room around it; returns the total (scrollable) size.
Size SetZoomedScale(ViewInf& vi, double scale) {
  vi.m_dScale = scale;
  vi.m_bZoomed = true;
  const double w = (vi.m_dXMax - vi.m_dXMin) * vi.m_dScale;
  const double h = (vi.m_dYMax - vi.m_dYMin) * vi.m_dScale;
  const Size total{Trunc(w * 1.5), Trunc(h * 1.5)};
  const Size drawing{Trunc(w), Trunc(h)};
  // A drawing 200 units wide gives a total of 300 and a margin of 50 on either side.
  vi.m_szMargin = {(total.cx - drawing.cx) / 2, (total.cy - drawing.cy) / 2};
  vi.m_szArea = total;
  return total;
}

// A model point's position in the whole scroll area (no scroll offset).
Point WholeAreaPoint(ViewInf& vi, Pt m) {
  // LPtoDP subtracts m_ptScroll, so it is cleared for the call and then put back.
  const Point keep = vi.m_ptScroll;
  vi.m_ptScroll = {};
  const Point p = vi.LPtoDP(m);
  vi.m_ptScroll = keep;
  return p;
}

bool ZoomInAllowed(Size total) {
  const long long larger = 2LL * std::max(total.cx, total.cy);
  return larger >= 0 && larger <= kMaxZoomExtent;
}

}  // namespace

double WheelZoomRatio(double ratio, int wheelDelta) {
  double r = ratio * (1.0 + wheelDelta / 1000.0);
  if (!(r >= kMinZoomRatio)) return kMinZoomRatio;  // also NaN
  if (r > kMaxZoomRatio) return kMaxZoomRatio;
  return r;
}

Rect ZoomRubberBand(Point mouse, Size client, double ratio) {
  // The band spans 2 / ratio of the client, which is why ZoomAtPoint scales by ratio / 2: 800
  // units at ratio 4 give a band of 400, enlarged twice.
  const int hx = static_cast<int>(client.cx / ratio);
  const int hy = static_cast<int>(client.cy / ratio);
  return {mouse.x - hx, mouse.y - hy, mouse.x + hx, mouse.y + hy};
}

void FitView(ViewInf& vi, Size client) {
  vi.m_bZoomed = false;
  vi.m_szMargin = {kFitMargin, kFitMargin};
  vi.m_szArea = client;
  vi.m_ptRef = {kFitMargin, client.cy - kFitMargin};
}

void PrepareFittedPaint(ViewInf& vi, Size client, Point scrollPos) {
  if (vi.m_bZoomed) return;
  vi.m_szArea = client;
  // LPtoDP puts the model centre at m_ptRef, so this replaces the corner that FitView left there.
  vi.m_ptRef = {client.cx / 2, client.cy / 2};
  vi.m_ptScroll = scrollPos;
}

ZoomStep ZoomAtPoint(ViewInf& vi, Point click, Point scrollPos, Size client, Size currentTotal,
                     double ratio) {
  const Point p = click + scrollPos;
  const Point corner{p.x - static_cast<int>(client.cx / ratio), p.y - static_cast<int>(client.cy / ratio)};
  const bool wasZoomed = vi.m_bZoomed;
  double fx = 0.0, fy = 0.0;
  Pt m;
  if (wasZoomed) {
    // A corner at 150 of a total of 600 gives 0.25; at ratio 4 the total becomes 1200 and the
    // scroll position 300.
    fx = currentTotal.cx != 0 ? double(corner.x) / currentTotal.cx : 0.0;
    fy = currentTotal.cy != 0 ? double(corner.y) / currentTotal.cy : 0.0;
  } else {
    m = vi.DPtoLP(corner);
  }

  const Size total = SetZoomedScale(vi, vi.m_dScale * ratio / 2.0);
  Point scroll;
  if (wasZoomed) {
    scroll = {Trunc(total.cx * fx), Trunc(total.cy * fy)};
  } else {
    scroll = WholeAreaPoint(vi, m);
  }
  return {total, scroll, ZoomInAllowed(total)};
}

double MaxZoomScale(const ViewInf& vi) {
  const double extent = std::max(vi.m_dXMax - vi.m_dXMin, vi.m_dYMax - vi.m_dYMin);
  if (!(extent > 0)) return 0.0;
  // 2 x 1.5 x extent x scale must stay within the 16-bit device range.
  return kMaxZoomExtent / (3.0 * extent);
}

ZoomStep ZoomKeeping(ViewInf& vi, double scale, Pt model, Point client) {
  const Size total = SetZoomedScale(vi, scale);
  // A model point at 900 in the whole area that must appear at client 400 needs a scroll position
  // of 500.
  return {total, WholeAreaPoint(vi, model) - client, ZoomInAllowed(total)};
}

std::optional<ZoomStep> ZoomToRect(ViewInf& vi, Rect dragged, Point scrollPos, Size client) {
  const Rect r = dragged.Normalized();
  if (r.Width() < kMinZoomDrag || r.Height() < kMinZoomDrag || client.cx <= 0 || client.cy <= 0)
    return std::nullopt;
  // DPtoLP adds m_ptScroll, so the current position must be stored first; it stays stored even
  // when nullopt is returned below.
  vi.m_ptScroll = scrollPos;
  const Pt centre = vi.DPtoLP((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
  const double factor = std::min(double(client.cx) / r.Width(), double(client.cy) / r.Height());
  double scale = vi.m_dScale * factor;
  const double limit = MaxZoomScale(vi);
  if (limit > 0 && scale > limit) scale = limit;
  if (!(scale > vi.m_dScale)) return std::nullopt;  // nothing to enlarge
  return ZoomKeeping(vi, scale, centre, {client.cx / 2, client.cy / 2});
}

std::optional<ZoomStep> WheelZoomAt(ViewInf& vi, int wheelDelta, Point cursor, Point scrollPos,
                                    double fitScale) {
  if (wheelDelta == 0 || !(fitScale > 0)) return std::nullopt;
  vi.m_ptScroll = scrollPos;
  // Must be read before ZoomKeeping changes the scale and margins that DPtoLP uses.
  const Pt model = vi.DPtoLP(cursor);
  // The power makes partial turns add up: two deltas of 60 scale by 1.25 in all, as one of 120
  // does, and -120 gives 0.8.
  double scale = vi.m_dScale * std::pow(kWheelZoomStep, wheelDelta / 120.0);
  const double limit = MaxZoomScale(vi);
  if (limit > 0 && scale > limit) scale = limit;
  // Back at (or below) the fitted scale the view is fitted again.
  if (scale <= fitScale * (1.0 + 1e-9)) return std::nullopt;
  return ZoomKeeping(vi, scale, model, cursor);
}

double FittedScale(const ViewInf& vi, Size client) {
  // Works on a copy, so the caller's zoom state stays as it is; FitView must clear the zoomed flag
  // first or PrepareFittedPaint would return early.
  ViewInf fit = vi;
  FitView(fit, client);
  PrepareFittedPaint(fit, client, {});
  fit.CalcScale();
  return fit.m_dScale;
}

}  // namespace qv
