#pragma once
// Logical <-> device coordinate mapping of a device context.
//
// The modes follow the platform the program was designed on: MM_TEXT has
// one logical unit per device pixel with y down; the metric modes have fixed
// physical units with y UP (the logical origin sits at the device origin, so
// the visible page has negative y); the isotropic and anisotropic modes take
// their scale from the window and viewport extents.
//
//   device = (logical - windowOrg) * viewportExt / windowExt + viewportOrg
//
// rounded to the nearest integer.  In the fixed modes the scale comes from
// the device's pixels per inch exactly; GetWindowExt/GetViewportExt then
// report the page in logical units and in pixels (y negated for y-up modes)
// as the platform does, so callers may centre a drawing on the page with them.

#include "lib/base/dc_types.h"

namespace qv {

enum class MapMode {
  Text = 1,         // 1 pixel, y down
  LoMetric = 2,     // 0.1 mm, y up
  HiMetric = 3,     // 0.01 mm, y up
  Twips = 6,        // 1/1440 inch, y up
  Isotropic = 7,    // extents chosen by the caller, equal scale on both axes
  Anisotropic = 8,  // extents chosen by the caller
};

// What a device reports of itself.
struct DeviceCaps {
  double ppiX = 96.0;  // pixels per inch
  double ppiY = 96.0;
  Size pagePixels{800, 600};  // printable page (or client/bitmap) in pixels
  // Page size in millimetres, from pixels and resolution.
  double PageWidthMM() const { return pagePixels.cx / ppiX * 25.4; }
  double PageHeightMM() const { return pagePixels.cy / ppiY * 25.4; }
};

// Logical units per inch of a fixed mode; 0 for Text/Isotropic/Anisotropic.
double LogicalUnitsPerInch(MapMode mode);

class DcMapping {
 public:
  DcMapping() = default;
  explicit DcMapping(const DeviceCaps& caps) : caps_(caps) {}

  void SetDeviceCaps(const DeviceCaps& caps);
  const DeviceCaps& GetDeviceCaps() const { return caps_; }

  // Switches the mode and returns the previous one.  Origins are kept.
  // Entering Isotropic/Anisotropic keeps the extents of the previous mode.
  MapMode SetMapMode(MapMode mode);
  MapMode GetMapMode() const { return mode_; }

  Point SetWindowOrg(Point p);
  Point GetWindowOrg() const { return windowOrg_; }
  Point SetViewportOrg(Point p);
  Point GetViewportOrg() const { return viewportOrg_; }
  // Extents can be changed only in Isotropic/Anisotropic (ignored otherwise,
  // as on the platform); a zero component is refused.  Return the previous.
  Size SetWindowExt(Size s);
  Size GetWindowExt() const;
  Size SetViewportExt(Size s);
  Size GetViewportExt() const;

  // Device units per logical unit, signed (negative y for y-up mappings).
  double ScaleX() const;
  double ScaleY() const;
  // True when logical y grows upwards on the device.
  bool YUp() const { return ScaleY() < 0; }

  Point LPtoDP(Point p) const;
  Point DPtoLP(Point p) const;
  Rect LPtoDP(const Rect& r) const;
  Rect DPtoLP(const Rect& r) const;
  // Conversions of exact (unrounded) coordinates.
  void LPtoDP(double lx, double ly, double& dx, double& dy) const;
  void DPtoLP(double dx, double dy, double& lx, double& ly) const;
  // A length along x or y (absolute value), logical -> device and back.
  double LengthToDeviceX(double l) const;
  double LengthToDeviceY(double l) const;
  double LengthToLogicalX(double d) const;
  double LengthToLogicalY(double d) const;

 private:
  DeviceCaps caps_;
  MapMode mode_ = MapMode::Text;
  Point windowOrg_;
  Point viewportOrg_;
  Size windowExt_{1, 1};  // in force for Isotropic/Anisotropic only
  Size viewportExt_{1, 1};
};

}  // namespace qv
