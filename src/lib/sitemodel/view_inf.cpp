#include "lib/sitemodel/view_inf.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDeviceLimit = 1e9;

int ToDevice(double v) {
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
  double sx = (w > 0 && aw > 0) ? aw / w : 0.0;
  double sy = (h > 0 && ah > 0) ? ah / h : 0.0;
  double s = 0.0;
  if (UsableScale(sx) && UsableScale(sy)) s = std::min(sx, sy);
  else if (UsableScale(sx)) s = sx;
  else if (UsableScale(sy)) s = sy;
  if (UsableScale(s)) m_dScale = s;
  else if (!UsableScale(m_dScale)) m_dScale = 1.0;
}

qv::Point ViewInf::LPtoDP(double x, double y) const {
  const double ySign = m_bPrint ? 1.0 : -1.0;  // device y per model y
  double dx, dy;
  if (m_bZoomed) {
    dx = m_szMargin.cx + (x - m_dXMin) * m_dScale;
    dy = m_bPrint ? m_szMargin.cy + (y - m_dYMin) * m_dScale
                  : m_szMargin.cy + (m_dYMax - y) * m_dScale;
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
  const double ySign = m_bPrint ? 1.0 : -1.0;
  const double xc = (m_dXMin + m_dXMax) / 2.0, yc = (m_dYMin + m_dYMax) / 2.0;
  return {xc + (dx - m_ptRef.x) / s, yc + ySign * (dy - m_ptRef.y) / s};
}

double ViewInf::LengthToLP(double deviceLength) const {
  return UsableScale(m_dScale) ? deviceLength / m_dScale : deviceLength;
}

namespace qv {

double WheelZoomRatio(double ratio, int wheelDelta) {
  double r = ratio * (1.0 + wheelDelta / 1000.0);
  if (!(r >= kMinZoomRatio)) return kMinZoomRatio;  // also NaN
  if (r > kMaxZoomRatio) return kMaxZoomRatio;
  return r;
}

Rect ZoomRubberBand(Point mouse, Size client, double ratio) {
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
  vi.m_ptRef = {client.cx / 2, client.cy / 2};
  vi.m_ptScroll = scrollPos;
}

ZoomStep ZoomAtPoint(ViewInf& vi, Point click, Point scrollPos, Size client, Size currentTotal,
                     double ratio) {
  const Point p = click + scrollPos;
  const Point corner{p.x - static_cast<int>(client.cx / ratio),
                     p.y - static_cast<int>(client.cy / ratio)};
  const bool wasZoomed = vi.m_bZoomed;
  double fx = 0.0, fy = 0.0;
  Pt m;
  if (wasZoomed) {
    fx = currentTotal.cx != 0 ? double(corner.x) / currentTotal.cx : 0.0;
    fy = currentTotal.cy != 0 ? double(corner.y) / currentTotal.cy : 0.0;
  } else {
    m = vi.DPtoLP(corner);
  }

  vi.m_dScale = vi.m_dScale * ratio / 2.0;
  vi.m_bZoomed = true;

  // Sizes are bounded before the conversion to int so that a runaway scale
  // cannot overflow; the zoom is disabled long before that.
  auto trunc = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
  const double w = (vi.m_dXMax - vi.m_dXMin) * vi.m_dScale;
  const double h = (vi.m_dYMax - vi.m_dYMin) * vi.m_dScale;
  const Size total{trunc(w * 1.5), trunc(h * 1.5)};
  const Size drawing{trunc(w), trunc(h)};
  vi.m_szMargin = {(total.cx - drawing.cx) / 2, (total.cy - drawing.cy) / 2};
  vi.m_szArea = total;

  Point scroll;
  if (wasZoomed) {
    scroll = {trunc(total.cx * fx), trunc(total.cy * fy)};
  } else {
    // Position in the whole scroll area: no scroll offset applies yet.
    const Point keep = vi.m_ptScroll;
    vi.m_ptScroll = {};
    scroll = vi.LPtoDP(m);
    vi.m_ptScroll = keep;
  }
  const long long larger = 2LL * std::max(total.cx, total.cy);
  return {total, scroll, larger >= 0 && larger <= kMaxZoomExtent};
}

}  // namespace qv
