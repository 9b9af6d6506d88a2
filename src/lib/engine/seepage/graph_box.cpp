// Plot boxes of the seepage graphs (see graph_box.h).

#include "lib/engine/seepage/graph_box.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv::engine::seepage {

GraphBox::GraphBox(DC& dc, const Rect& frame, double left, double right, double top, double bottom)
    : dc_(dc) {
  // Which logical y lies higher on the device decides the frame's top.
  yUp_ = dc.LPtoDP(Point{0, 1000}).y < dc.LPtoDP(Point{0, 0}).y;
  fx0_ = std::min(frame.left, frame.right);
  fx1_ = std::max(frame.left, frame.right);
  fyTop_ = yUp_ ? std::max(frame.top, frame.bottom) : std::min(frame.top, frame.bottom);
  fyBottom_ = yUp_ ? std::min(frame.top, frame.bottom) : std::max(frame.top, frame.bottom);
  // h is signed: negative when y grows downwards, so the margins below work for both directions.
  // With y down, a frame from 0 to 600 and margins top 0.1 and bottom 0.2, h is -600, yTop_ is 60
  // and yBottom_ is 480.
  const double w = fx1_ - fx0_, h = fyTop_ - fyBottom_;
  frameHeight_ = static_cast<int>(std::abs(h));
  x0_ = fx0_ + w * left;
  x1_ = fx1_ - w * right;
  yTop_ = fyTop_ - h * top;
  yBottom_ = fyBottom_ + h * bottom;
}

// Fractions run from the lower left corner of the plot box, whichever way y points.
Point GraphBox::At(double fx, double fy) const {
  return {static_cast<int>(std::lround(x0_ + (x1_ - x0_) * fx)),
          static_cast<int>(std::lround(yBottom_ + (yTop_ - yBottom_) * fy))};
}

// The same for the whole frame, margins included, for text outside the plot box.
Point GraphBox::InFrame(double fx, double fy) const {
  return {static_cast<int>(std::lround(fx0_ + (fx1_ - fx0_) * fx)),
          static_cast<int>(std::lround(fyBottom_ + (fyTop_ - fyBottom_) * fy))};
}

Rect GraphBox::Box() const {
  const Point a = At(0, 1), b = At(1, 0);
  return {a.x, a.y, b.x, b.y};
}

void GraphBox::Text(Point p, std::string_view text, unsigned align, double scale, bool vertical) const {
  Font f;
  // A thirtieth of the frame height times scale, at least 1: height 600 and scale 0.9 give 18. The
  // minus sign asks for character height, not cell height.
  f.height = -std::max(1, static_cast<int>(frameHeight_ / 30.0 * scale));
  // Upwards reading text: the escapement turns with the mapping's y.
  if (vertical) f.escapement = yUp_ ? 2700 : 900;
  const Font old = dc_.SelectFont(f);
  const unsigned oldAlign = dc_.SetTextAlign(align);
  const BkMode oldMode = dc_.SetBkMode(BkMode::Transparent);
  dc_.TextOut(p, text);
  // The caller's font, alignment and background mode are put back.
  dc_.SetBkMode(oldMode);
  dc_.SetTextAlign(oldAlign);
  dc_.SelectFont(old);
}

// Select this before XGrid and YGrid, which draw with the current pen; it stays selected
// afterwards.
void GraphBox::GridPen() const { dc_.SelectPen(Pen{PenStyle::Dot, 0, Rgb(190, 190, 190)}); }

void GraphBox::XGrid(double fx, std::string_view label) const {
  dc_.MoveTo(At(fx, 0));
  dc_.LineTo(At(fx, 1));
  Text(At(fx, 0), label, kTaCenter | kTaTop, 0.9);
}

void GraphBox::YGrid(double fy, std::string_view label) const {
  dc_.MoveTo(At(0, fy));
  dc_.LineTo(At(1, fy));
  Text(At(0, fy), label, kTaRight | kTaBaseline, 0.9);
}

// Rounds the step up to 1, 2 or 5 times a power of ten, so no more than about `parts` steps fit: 7
// in 5 parts is 1.4 and gives 2. An unusable range gives 0, which callers must not step by.
double NiceStep(double range, int parts) {
  if (!(range > 0) || !std::isfinite(range) || parts < 1) return 0.0;
  const double raw = range / parts;
  const double p = std::pow(10.0, std::floor(std::log10(raw)));
  // The small factor keeps a raw step just above 2 through rounding from jumping to 5.
  for (double m : {1.0, 2.0, 5.0})
    if (raw <= m * p * 1.000001) return m * p;
  return 10.0 * p;
}

std::string AxisLabel(double v) {
  if (std::abs(v) < 1e-12) v = 0.0;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A small negative such as -0.00001 prints as -0.0000 and would end up as -0.
  return s == "-0" ? "0" : s;
}

}  // namespace qv::engine::seepage
