#pragma once
// A plot box inside a frame rectangle, for the seepage graphs: positions by
// fractions of the box whatever the device context's mapping (y down on
// screen, y up on printed pages), axis steps, and short texts sized to the
// frame.

#include <string>
#include <string_view>

#include "lib/base/dc.h"

namespace qv::engine::seepage {

class GraphBox {
 public:
  // The box lies inside `frame` (logical units of dc) with margins given as
  // fractions of the frame's width (left, right) and height (top, bottom).
  GraphBox(DC& dc, const Rect& frame, double left, double right, double top, double bottom);

  // The point at fractions (fx, fy) of the box: (0, 0) its lower left,
  // (1, 1) its upper right, as seen on the device.
  Point At(double fx, double fy) const;
  // The point at fractions of the whole frame.
  Point InFrame(double fx, double fy) const;
  // The box outline.
  Rect Box() const;
  // The frame's height (logical units, positive).
  int FrameHeight() const { return frameHeight_; }
  // A text at p, aligned by the platform's flags, `scale` times the
  // standard height (a thirtieth of the frame, at least readable).
  void Text(Point p, std::string_view text, unsigned align, double scale = 1.0, bool vertical = false) const;
  // Selects the dotted grey pen of the grid.
  void GridPen() const;
  // A grid line across the box at fraction fx of its width, labelled under
  // the box; and one at fraction fy of its height, labelled at its left.
  void XGrid(double fx, std::string_view label) const;
  void YGrid(double fy, std::string_view label) const;

 private:
  DC& dc_;
  double x0_, x1_, yBottom_, yTop_;      // box edges (logical)
  double fx0_, fx1_, fyBottom_, fyTop_;  // frame edges (logical)
  int frameHeight_;
  bool yUp_;
};

// A round step (1, 2 or 5 times a power of ten) that cuts `range` into
// about `parts` parts.  0 for an empty or non-finite range.
double NiceStep(double range, int parts);

// The value as the axis prints it: no trailing zeros, at most 4 decimals.
std::string AxisLabel(double v);

}  // namespace qv::engine::seepage
