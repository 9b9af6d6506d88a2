/*
 * Converts between logical and device coordinates by one linear formula per axis: subtract the
 * source origin, apply the signed scale, add the target origin. The scale comes from ScaleX and
 * ScaleY, which choose by map mode between 1, the device resolution and the ratio of the stored
 * extents. The integer point and rectangle conversions go through the exact double versions and
 * round only at the end. Mode, origins, extents and device capabilities are shared state read anew
 * on each conversion, so a change takes effect at once.
 */
#include "lib/base/dc_mapping.h"

#include <cmath>
#include <cstdlib>

namespace qv {

namespace {

bool IsFixed(MapMode m) { return m == MapMode::LoMetric || m == MapMode::HiMetric || m == MapMode::Twips; }

// Rounds halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
int RoundToInt(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

double LogicalUnitsPerInch(MapMode mode) {
  switch (mode) {
    case MapMode::LoMetric: return 254.0;
    case MapMode::HiMetric: return 2540.0;
    case MapMode::Twips: return 1440.0;
    default: return 0.0;
  }
}

void DcMapping::SetDeviceCaps(const DeviceCaps& caps) {
  caps_ = caps;
  // The resolution is a factor of the fixed-mode scales and a divisor in GetWindowExt, so a value
  // of zero or below falls back to 96.
  if (caps_.ppiX <= 0) caps_.ppiX = 96.0;
  if (caps_.ppiY <= 0) caps_.ppiY = 96.0;
}

MapMode DcMapping::SetMapMode(MapMode mode) {
  MapMode old = mode_;
  if (mode == MapMode::Isotropic || mode == MapMode::Anisotropic) {
    if (old != MapMode::Isotropic && old != MapMode::Anisotropic) {
      // Keep the scale in force until the caller sets its own extents.
      windowExt_ = GetWindowExt();
      // Both getters answer according to mode_, so they must run before mode_ changes below. From
      // LoMetric at 96 ppi with an 800x600 page they store a window of 2117x1588 and a viewport of
      // 800x-600, whose negative y keeps the axis pointing up.
      viewportExt_ = GetViewportExt();
    }
  }
  mode_ = mode;
  return old;
}

Point DcMapping::SetWindowOrg(Point p) {
  Point old = windowOrg_;
  windowOrg_ = p;
  return old;
}

Point DcMapping::SetViewportOrg(Point p) {
  Point old = viewportOrg_;
  viewportOrg_ = p;
  return old;
}

Size DcMapping::GetWindowExt() const {
  if (mode_ == MapMode::Text) return {1, 1};
  if (IsFixed(mode_)) {
    double u = LogicalUnitsPerInch(mode_);
    return {RoundToInt(caps_.pagePixels.cx / caps_.ppiX * u),
            RoundToInt(caps_.pagePixels.cy / caps_.ppiY * u)};
  }
  return windowExt_;
}

Size DcMapping::GetViewportExt() const {
  if (mode_ == MapMode::Text) return {1, 1};
  if (IsFixed(mode_)) return {caps_.pagePixels.cx, -caps_.pagePixels.cy};
  return viewportExt_;
}

Size DcMapping::SetWindowExt(Size s) {
  Size old = GetWindowExt();
  // The window extent is the divisor in the scales, so a zero component leaves the stored extent
  // as it was.
  if ((mode_ == MapMode::Isotropic || mode_ == MapMode::Anisotropic) && s.cx != 0 && s.cy != 0)
    windowExt_ = s;
  return old;
}

Size DcMapping::SetViewportExt(Size s) {
  Size old = GetViewportExt();
  // A zero viewport extent would give a zero scale, by which DPtoLP divides.
  if ((mode_ == MapMode::Isotropic || mode_ == MapMode::Anisotropic) && s.cx != 0 && s.cy != 0)
    viewportExt_ = s;
  return old;
}

double DcMapping::ScaleX() const {
  switch (mode_) {
    case MapMode::Text: return 1.0;
    case MapMode::LoMetric:
    case MapMode::HiMetric:
    case MapMode::Twips: return caps_.ppiX / LogicalUnitsPerInch(mode_);
    case MapMode::Anisotropic: return double(viewportExt_.cx) / windowExt_.cx;
    case MapMode::Isotropic: {
      double sx = double(viewportExt_.cx) / windowExt_.cx;
      double sy = double(viewportExt_.cy) / windowExt_.cy;
      // The smaller magnitude serves both axes, while the sign stays that of the axis itself. A
      // 100x100 window on a 200x-300 viewport has ratios 2 and -3, giving ScaleX 2 and ScaleY -2.
      return std::copysign(std::min(std::fabs(sx), std::fabs(sy)), sx);
    }
  }
  return 1.0;
}

double DcMapping::ScaleY() const {
  switch (mode_) {
    case MapMode::Text: return 1.0;
    case MapMode::LoMetric:
    case MapMode::HiMetric:
    // The minus sign turns y upwards: in LoMetric at 96 ppi a logical y of 254 lands at device y
    // -96.
    case MapMode::Twips: return -caps_.ppiY / LogicalUnitsPerInch(mode_);
    case MapMode::Anisotropic: return double(viewportExt_.cy) / windowExt_.cy;
    case MapMode::Isotropic: {
      double sx = double(viewportExt_.cx) / windowExt_.cx;
      double sy = double(viewportExt_.cy) / windowExt_.cy;
      return std::copysign(std::min(std::fabs(sx), std::fabs(sy)), sy);
    }
  }
  return 1.0;
}

void DcMapping::LPtoDP(double lx, double ly, double& dx, double& dy) const {
  dx = (lx - windowOrg_.x) * ScaleX() + viewportOrg_.x;
  dy = (ly - windowOrg_.y) * ScaleY() + viewportOrg_.y;
}

void DcMapping::DPtoLP(double dx, double dy, double& lx, double& ly) const {
  lx = (dx - viewportOrg_.x) / ScaleX() + windowOrg_.x;
  ly = (dy - viewportOrg_.y) / ScaleY() + windowOrg_.y;
}

Point DcMapping::LPtoDP(Point p) const {
  double x, y;
  LPtoDP(p.x, p.y, x, y);
  return {RoundToInt(x), RoundToInt(y)};
}

Point DcMapping::DPtoLP(Point p) const {
  double x, y;
  DPtoLP(p.x, p.y, x, y);
  return {RoundToInt(x), RoundToInt(y)};
}

Rect DcMapping::LPtoDP(const Rect& r) const {
  // The corners are mapped one by one and not reordered, so a flipped axis swaps which of top and
  // bottom is larger.
  Point a = LPtoDP(r.TopLeft()), b = LPtoDP(r.BottomRight());
  return {a.x, a.y, b.x, b.y};
}

Rect DcMapping::DPtoLP(const Rect& r) const {
  Point a = DPtoLP(r.TopLeft()), b = DPtoLP(r.BottomRight());
  return {a.x, a.y, b.x, b.y};
}

double DcMapping::LengthToDeviceX(double l) const { return std::fabs(l * ScaleX()); }
double DcMapping::LengthToDeviceY(double l) const { return std::fabs(l * ScaleY()); }
double DcMapping::LengthToLogicalX(double d) const { return std::fabs(d / ScaleX()); }
double DcMapping::LengthToLogicalY(double d) const { return std::fabs(d / ScaleY()); }

}  // namespace qv
