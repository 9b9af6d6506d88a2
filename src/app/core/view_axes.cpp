/*
 * Draws the axes or grid of the section view with their labels on a device context. AxesSettingsOf
 * takes the mode and steps from the site's conditions, and DrawAxesAndGrid uses them with the
 * range held by the view. AxisStepCount sizes all four loops before anything is drawn, so an
 * unusable range or step leaves the context untouched. Mode 0 draws nothing, 2 a framed grid, and
 * other modes ticks along two axes.
 */
#include "app/core/view_axes.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lib/base/dc.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/view_inf.h"

namespace qv {

namespace {

// Length of a tick, and also the distance of the labels from the axes.
constexpr double kTick = 0.5;  // model units

}  // namespace

std::string AxisLabel(double v) {
  // A value that rounds to zero (a step sum a hair below 0, or -0.4) reads
  // "0", never "-0".
  double r = std::nearbyint(v);
  // Negative zero compares equal to 0.0, so this assignment drops its sign.
  if (r == 0.0) r = 0.0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%4.0f", r);
  return buf;
}

AxesSettings AxesSettingsOf(const CConditionList& list) {
  AxesSettings s;
  s.mode = list.m_nGridMode;
  s.gridStepX = list.m_dGridPitchX;
  s.gridStepY = list.m_dGridPitchY;
  s.labelStepX = list.m_dLabelPitchX;
  s.labelStepY = list.m_dLabelPitchY;
  return s;
}

// Returns -1 for unusable or too many steps and 0 for an empty range. From 0 to 10 by 2.5 the span
// is 4, so n starts at 5; the inclusive count stays 5, while the exclusive one drops the value 10
// and gives 4.
long AxisStepCount(double lo, double hi, double step, bool inclusive) {
  if (!(step > 0) || !std::isfinite(step) || !std::isfinite(lo) || !std::isfinite(hi)) return -1;
  if (hi < lo || (!inclusive && hi == lo)) return 0;
  const double span = (hi - lo) / step;
  // Tested before the cast, since converting a huge or infinite span to long would be undefined.
  if (!(span < static_cast<double>(kMaxAxisSteps))) return -1;
  // Values are taken as lo + i * step (no running sum, so the end value is
  // not lost to accumulated rounding).
  long n = static_cast<long>(std::floor(span)) + 1;
  // Rounding in the division can yield one value too many, so the last value is recomputed just as
  // the callers compute it and dropped if it lies past the end.
  while (n > 0) {
    const double last = lo + static_cast<double>(n - 1) * step;
    if (inclusive ? last <= hi : last < hi) break;
    --n;
  }
  return n;
}

void DrawAxesAndGrid(DC* dc, const ViewInf& vi, const AxesSettings& s) {
  if (!dc || s.mode == 0) return;
  if (!(s.gridStepX > 0) || !(s.gridStepY > 0) || !(s.labelStepX > 0) || !(s.labelStepY > 0)) return;
  const double xmin = vi.m_dXMin, xmax = vi.m_dXMax, ymin = vi.m_dYMin, ymax = vi.m_dYMax;
  const long nx = AxisStepCount(xmin, xmax, s.gridStepX, true);
  const long ny = AxisStepCount(ymin, ymax, s.gridStepY, true);
  // The end is pushed out by half a unit and excluded, so a label at xmax survives a sum that
  // lands slightly above it. From 0 to 10 by 5 the limit is 10.5 and three labels result.
  const long lx = AxisStepCount(xmin, xmax + kTick, s.labelStepX, false);
  const long ly = AxisStepCount(ymin, ymax + kTick, s.labelStepY, false);
  if (nx < 0 || ny < 0 || lx < 0 || ly < 0) return;

  const bool grid = s.mode == 2;
  const BkMode oldBk = dc->SetBkMode(BkMode::Transparent);
  const Colour colour = vi.m_bPrint ? Rgb(64, 64, 64) : Rgb(200, 200, 200);
  const Pen solid = SolidPen(1, colour);
  const Pen dotted{PenStyle::Dot, 0, colour};

  // Grid lines (mode 2) or ticks (mode 1).
  const Pen oldPen = dc->SelectPen(grid ? dotted : solid);
  for (long i = 0; i < nx; ++i) {
    const double x = xmin + static_cast<double>(i) * s.gridStepX;
    dc->MoveTo(vi.LPtoDP(x, grid ? ymax : ymin - kTick));
    dc->LineTo(vi.LPtoDP(x, ymin));
  }
  for (long i = 0; i < ny; ++i) {
    const double y = ymin + static_cast<double>(i) * s.gridStepY;
    dc->MoveTo(vi.LPtoDP(xmin, y));
    dc->LineTo(vi.LPtoDP(grid ? xmax : xmin - kTick, y));
  }

  // Frame or axes.
  dc->SelectPen(solid);
  // The null brush keeps the rectangle from painting over the grid lines already drawn.
  const Brush oldBrush = dc->SelectBrush(NullBrush());
  if (grid) {
    const Point tl = vi.LPtoDP(xmin, ymax), br = vi.LPtoDP(xmax, ymin);
    dc->Rectangle(tl.x, tl.y, br.x + 1, br.y + 1);
  } else {
    dc->MoveTo(vi.LPtoDP(xmax, ymin));
    dc->LineTo(vi.LPtoDP(xmin, ymin));
    dc->LineTo(vi.LPtoDP(xmin, ymax));
  }
  dc->SelectBrush(oldBrush);
  dc->SelectPen(oldPen);

  // Labels.
  const double m = vi.GetFontMultiple();
  int offset = static_cast<int>(std::lround(6 * m));
  Font font;
  font.face = "MS Gothic";
  font.height = static_cast<int>(std::lround(12 * m));
  font.width = static_cast<int>(std::lround(6 * m));
  font.escapement = 900;
  font.weight = kFwNormal;
  font.fixedPitch = true;
  if (vi.m_bPrint) {
    // A y-up mapping turns the sense of rotation round: 2700 still reads
    // upwards on the page.
    font.escapement = 2700;
    offset = -offset;
  }
  const unsigned oldAlign = dc->SetTextAlign(kTaRight | kTaTop);
  const Font oldFont = dc->SelectFont(font);
  for (long i = 0; i < lx; ++i) {
    const double x = xmin + static_cast<double>(i) * s.labelStepX;
    const Point p = vi.LPtoDP(x, ymin - kTick);
    // The absolute value keeps the shift to the left in both mappings, although offset is negative
    // when printing.
    dc->TextOut(p.x - std::abs(offset), p.y, AxisLabel(x));
  }
  font.escapement = 0;
  // The context has to be given the changed font again to write the Y labels level. oldFont still
  // holds the caller's font from the first selection.
  dc->SelectFont(font);
  for (long i = 0; i < ly; ++i) {
    const double y = ymin + static_cast<double>(i) * s.labelStepY;
    const Point p = vi.LPtoDP(xmin - kTick, y);
    // The signed offset moves the text up the page in both cases: it lowers y on the screen and
    // raises it in the y-up print mapping.
    dc->TextOut(p.x, p.y - offset, AxisLabel(y));
  }
  dc->SelectFont(oldFont);
  dc->SetTextAlign(oldAlign);
  dc->SetBkMode(oldBk);
}

}  // namespace qv
