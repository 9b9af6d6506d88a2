/*
 * Draws a calculated slip surface as two diagrams, one above the other, on screen or on a page.
 * Draw takes the factor, restraint force and slices from the calculation, fixes axis limits, tick
 * steps, scales and origin in the members, and then calls the drawing methods, which read those
 * members and so depend on that order. The Map functions turn model values into device units
 * around m_origin; Draw moves that origin by half the height between the two diagrams. m_dYSign
 * carries the direction of device y, so the same formulas serve both kinds of output.
 */
#include "calc/slice_figure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/case_calculation.h"
#include "lib/base/sentinel.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/unit_filter.h"

namespace {

constexpr double kSteps[19] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.5,  1,    2,    5,    10,
                               20,   50,   100,  200, 500, 1000, 2000, 5000, 10000};

std::string Label(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*lf", decimals, v);
  // A tick reached by adding steps may sit a rounding error below zero:
  // its label is 0, not "-0".
  std::string text = buf;
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

bool InRange(double lo, double hi, double v) { return isvalids(v) && v >= lo && v <= hi; }

}  // namespace

CSliceFigure::CSliceFigure()
    : m_dXMin(NO_VALUE), m_dYMax(NO_VALUE), m_dXMax(NO_VALUE), m_dYMin(NO_VALUE), m_dPr(NO_VALUE) {}

void CSliceFigure::SetTarget(const qv::Rect& target, qv::DC* dc) {
  m_rcTarget = target;
  m_pDC = dc;
}

double CSliceFigure::StepFor(double range, int divisions) {
  const double t = range / divisions;
  // Takes the table step below the quotient, so an axis tends to get more ticks than asked: 88 / 8
  // = 11 lies between 10 and 20 and gives 10. A quotient under 0.01 still gets 0.01. The loop ends
  // at 17 because it reads entry i + 1.
  for (int i = 0; i < 18; ++i)
    if (t <= kSteps[i + 1]) return kSteps[i];
  double s = 10000;
  for (int n = 0; n < 10000; ++n) {
    if (2 * s >= t) return s;
    if (5 * s >= t) return 2 * s;
    s *= 10;
    if (t <= s) return s;
  }
  return s;
}

int CSliceFigure::DecimalsOf(double step) {
  // Finds the first power of ten not above the step: 0.5 needs one decimal, 0.05 two, and 1 or
  // more none.
  for (int i = 0; i < 20; ++i)
    if (std::pow(10.0, -i) <= step) return i;
  return 0;
}

// For Ru from -10 to 90 the span is 100, so the axis runs from -20 to 100. The small tolerance
// keeps rounding noise below zero from opening a negative part of the axis.
void CSliceFigure::RuLimits(double minRu, double maxRu, double* top, double* bottom) {
  *top = maxRu + 0.1 * (maxRu - minRu);
  *bottom = minRu < -0.0001 ? minRu - 0.1 * (maxRu - minRu) : 0.0;
}

bool CSliceFigure::Draw(const qv::CaseCalculation& calc) {
  if (!m_pDC) return false;
  // Both values are stored before the checks, so GetFs and GetPr follow the calculation even when
  // nothing is drawn.
  m_dFs = calc.fsN;
  m_dPr = calc.PairedPr(false);
  const CSliceList* slices = &calc.Slices();
  qv::DC& dc = *m_pDC;
  // Written as !(x > 0), the test also refuses NaN. DrawSurface and DrawRu rely on at least one
  // slice being there.
  if (slices->GetSize() == 0 || !isvalids(m_dFs) || !(m_dFs > 0)) return false;
  m_dWidth110 = 1.1 * slices->GetTotalWidth();
  m_dHeight110 = 1.1 * slices->GetTotalHight();
  slices->GetRect(&m_dXMin, &m_dYMax, &m_dXMax, &m_dYMin);
  double minRu = 0, maxRu = 0;
  for (int i = 0; i < slices->GetSize(); ++i) {
    const double ru = calc.Ru(i);
    if (!isvalids(ru)) continue;
    minRu = std::min(minRu, ru);
    maxRu = std::max(maxRu, ru);
  }
  RuLimits(minRu, maxRu, &m_dRuTop, &m_dRuBottom);
  // Nothing to scale: no extent or no effective resistance at all.
  if (!(m_dWidth110 > 0) || !(m_dHeight110 > 0) || !(m_dRuTop - m_dRuBottom > 0)) return false;

  const int saved = dc.SaveDC();
  // In text mode device y grows downward and sizes are pixels; in the other modes y grows upward,
  // so the sign flips and font and marker take larger unit counts.
  const bool screen = dc.GetMapMode() == qv::MapMode::Text;
  dc.IntersectClipRect(m_rcTarget);
  dc.SelectBrush(qv::SolidBrush(qv::kWhite));
  if (screen) {
    dc.Rectangle(m_rcTarget);
    m_dYSign = 1.0;
    m_nFont = 12;
    m_nMarker = 2;
  } else {
    m_dYSign = -1.0;
    m_nFont = 200;
    m_nMarker = 35;
  }
  dc.SetBkMode(qv::BkMode::Transparent);

  m_dXStep = m_dYStep = StepFor(m_dWidth110, 8);
  m_dRuStep = StepFor(m_dRuTop - m_dRuBottom, 5);
  m_nXDec = m_nYDec = DecimalsOf(m_dXStep);
  m_nRuDec = DecimalsOf(m_dRuStep);

  const int f = m_nFont;
  const int cx = m_rcTarget.Width();
  const int cy = m_rcTarget.Height();
  // Half the height less the strip below the axis for tick labels and title: on screen, 600 pixels
  // and no decimals give 300 - 48 = 252. cy may be negative where y grows upward, hence the abs.
  const int h0 = std::abs(cy) / 2 - (4 * f + (f * m_nXDec) / 2);
  m_size.cx = static_cast<int>((std::abs(cx) - 5 * f) * 0.95);
  m_size.cy = static_cast<int>(h0 * 0.95);
  const double sx = m_size.cx / m_dWidth110;
  const double sy = m_size.cy / m_dHeight110;
  // The smaller scale is used both ways, so slopes and arcs are not distorted.
  m_dScale = sx < sy ? sx : sy;
  m_dRuScale = m_size.cy / (m_dRuTop - m_dRuBottom);
  // The 5 * f is the left margin for the Y labels; the rest of the free width is split evenly
  // between both sides.
  m_origin.x = m_rcTarget.left + (cx - static_cast<int>(m_dWidth110 * m_dScale) + 5 * f) / 2;
  m_origin.y = m_rcTarget.top + h0 * static_cast<int>(m_dYSign);

  // Slice-division diagram.
  const int x0 = MapX(m_dXMin), x1 = MapX(m_dXMin + m_dWidth110);
  const int yTop = MapY(m_dYMin + m_dHeight110), yBottom = MapY(m_dYMin);
  dc.MoveTo(x0, yTop);
  dc.LineTo(x0, yBottom);
  dc.LineTo(x1, yBottom);
  DrawTitle("スライス分割図", yBottom);
  DrawXAxisLabels(yBottom);
  dc.SelectFont(LabelFont(false));
  dc.SetTextAlign(qv::kTaRight | qv::kTaBaseline);
  const int ys = static_cast<int>(m_dYSign);
  // Ticks begin at the next multiple of the step, 15 for a lower edge of 12 and a step of 5, and
  // stop 1.6 font heights short of the top to leave room for the axis name.
  for (double y = (std::trunc(m_dYMin / m_dYStep) + 1) * m_dYStep;
       y < m_dYMin + m_dHeight110 - 1.6 * f / m_dScale; y += m_dYStep) {
    const int py = MapY(y);
    dc.MoveTo(x0 - f / 2, py);
    dc.LineTo(x0, py);
    dc.TextOut(x0 - (f / 4) * 3, py + (f / 2) * ys, Label(y, m_nYDec));
  }
  dc.TextOut(x0 - (f / 4) * 3, yTop + f * ys, "Y(m)");
  DrawSlices(*slices);
  DrawStrataAndWater(*slices);
  DrawSurface(*slices);

  // Effective-resistance diagram, in the lower half.
  m_origin.y += cy / 2;
  // cy keeps its sign, so the shift goes down on either kind of target. The origin stays there
  // after Draw, and DeviceRu depends on that.
  DrawRu(calc);

  dc.RestoreDC(saved);
  return true;
}

int CSliceFigure::MapX(double x) const { return m_origin.x + static_cast<int>((x - m_dXMin) * m_dScale); }

int CSliceFigure::MapY(double y) const {
  return m_origin.y - static_cast<int>((y - m_dYMin) * m_dScale * m_dYSign);
}

int CSliceFigure::MapRu(double ru) const {
  return m_origin.y - static_cast<int>((ru - m_dRuBottom) * m_dRuScale * m_dYSign);
}

qv::Font CSliceFigure::LabelFont(bool vertical) const {
  qv::Font font;
  font.face = "MS Gothic";
  font.height = m_nFont;
  font.width = m_nFont / 2;
  font.escapement = vertical ? static_cast<int>(m_dYSign * 900) : 0;
  return font;
}

void CSliceFigure::DrawTitle(const char* title, int yAxis) {
  qv::DC& dc = *m_pDC;
  const int f = m_nFont;
  qv::Font font;
  font.face = "MS Gothic";
  font.height = 6 * f / 5;
  font.width = 6 * f / 10;
  dc.SelectFont(font);
  dc.SetTextAlign(qv::kTaCenter | qv::kTaTop);
  dc.TextOut(MapX(m_dXMin + m_dWidth110 / 2),
             yAxis + static_cast<int>(((5 * f) / 2 + (f * m_nXDec) / 2) * m_dYSign), title);
}

// Leaves the upright font selected, so callers select LabelFont(false) again before their
// horizontal labels.
void CSliceFigure::DrawXAxisLabels(int yAxis) {
  qv::DC& dc = *m_pDC;
  const int f = m_nFont;
  const int ys = static_cast<int>(m_dYSign);
  dc.SelectFont(LabelFont(true));
  dc.SetTextAlign(qv::kTaRight | qv::kTaBaseline);
  for (double x = (std::trunc(m_dXMin / m_dXStep) + 1) * m_dXStep; x < m_dXMin + m_dWidth110 - f / m_dScale;
       x += m_dXStep) {
    const int px = MapX(x);
    dc.MoveTo(px, yAxis + (f / 2) * ys);
    dc.LineTo(px, yAxis);
    dc.TextOut(px + f / 2, yAxis + (f / 4) * 3 * ys, Label(x, m_nXDec));
  }
  dc.TextOut(MapX(m_dXMin + m_dWidth110) - f / 4, yAxis + (f / 4) * 3 * ys, "X(m)");
}

// Sides and top are drawn here; the base is left to DrawSurface, which follows the slip curve
// itself instead of chords between slices.
void CSliceFigure::DrawSlices(const CSliceList& slices) {
  qv::DC& dc = *m_pDC;
  const bool crack = slices.m_bCrack && slices.m_nCrackFirst >= 0;
  for (int i = 0; i < slices.GetSize(); ++i) {
    const CSlice* s = slices.GetSlicePtr(i);
    const int lx = MapX(s->GetLeftX()), rx = MapX(s->GetRightX());
    const int lt = MapY(s->GetLeftTopY()), lb = MapY(s->GetLeftBottomY());
    const int rt = MapY(s->GetRightTopY()), rb = MapY(s->GetRightBottomY());
    if (crack && i >= slices.m_nCrackFirst && i <= slices.m_nCrackLast) {
      // Inside the crack zone only the top and the zone's outer side.
      dc.MoveTo(lx, lt);
      dc.LineTo(rx, rt);
      // With a crack zone of slices 0 to 2, slice 0 gives its left side, slice 2 its right side,
      // and slice 1 just its top.
      if (i == slices.m_nCrackFirst) {
        dc.MoveTo(lx, lb);
        dc.LineTo(lx, lt);
      } else if (i == slices.m_nCrackLast) {
        dc.MoveTo(rx, rt);
        dc.LineTo(rx, rb);
      }
      continue;
    }
    dc.MoveTo(lx, lb);
    dc.LineTo(lx, lt);
    dc.LineTo(rx, rt);
    dc.LineTo(rx, rb);
  }
}

void CSliceFigure::DrawStrataAndWater(const CSliceList& slices) {
  qv::DC& dc = *m_pDC;
  const int saved = dc.SaveDC();
  // The stratum boundaries inside the mass, side by side of every slice.
  dc.SelectPen(qv::Pen{qv::PenStyle::Dash, 0, qv::Rgb(96, 96, 96)});
  for (int i = 0; i < slices.GetSize(); ++i) {
    const CSlice* s = slices.GetSlicePtr(i);
    const int n = std::min(s->GetPointCountLeft(), s->GetPointCountRight());
    for (int j = 1; j < n; ++j) {
      const CDPoint l = s->GetPointLeft(j), r = s->GetPointRight(j);
      if (!l.IsValidPoint() || !r.IsValidPoint()) continue;
      dc.MoveTo(MapX(l.x), MapY(l.y));
      dc.LineTo(MapX(r.x), MapY(r.y));
    }
  }
  // The water level in the slices, marked once with a triangle.
  dc.SelectPen(qv::SolidPen(m_nFont > 100 ? 6 : 2, qv::Rgb(0, 0, 255)));
  const CSlice* marked = nullptr;
  double markX = 0, markY = 0;
  for (int i = 0; i < slices.GetSize(); ++i) {
    const CSlice* s = slices.GetSlicePtr(i);
    double wl = NO_VALUE, wr = NO_VALUE;
    s->GetWaterLev(&wl, &wr);
    // Only where it stands inside the mass (above the slice's base).
    if (!isvalids(wl) || !isvalids(wr) || wl < s->GetLeftBottomY() || wr < s->GetRightBottomY()) continue;
    dc.MoveTo(MapX(s->GetLeftX()), MapY(wl));
    dc.LineTo(MapX(s->GetRightX()), MapY(wr));
    // The first slice with water is a fallback, and the middle one replaces it if it has water
    // too: with 10 slices and water in 2 to 7, the mark goes from 2 to 5.
    if (!marked || i == slices.GetSize() / 2) {
      marked = s;
      markX = 0.5 * (s->GetLeftX() + s->GetRightX());
      markY = 0.5 * (wl + wr);
    }
  }
  if (marked) {
    const int x = MapX(markX), y = MapY(markY), h = m_nMarker * 2;
    const int up = -static_cast<int>(m_dYSign);  // device direction of "up"
    const std::vector<qv::Point> tri = {{x, y}, {x - h, y + 2 * h * up}, {x + h, y + 2 * h * up}, {x, y}};
    dc.Polyline(tri);
  }
  dc.RestoreDC(saved);
}

void CSliceFigure::DrawSurface(const CSliceList& slices) {
  qv::DC& dc = *m_pDC;
  CSlideDrawObj shape = slices.GetSlideShape();
  if (shape.GetSize() > 0) {
    const double first = slices.GetSlicePtr(0)->GetLeftX();
    // The shape may run past the sliced mass, so its ends are cut at the outer slice edges. The
    // left cut keeps the part to its right, and the right cut then works on that shortened shape.
    if (first > shape.GetAt(0)->x) {
      auto parts = shape.CutAtX(first);
      if (parts.size() > 1) shape = *parts[1];
    }
    const double last = slices.GetSlicePtr(slices.GetSize() - 1)->GetRightX();
    if (shape.GetSize() > 0 && last < shape.GetAt(shape.GetSize() - 1)->x) {
      auto parts = shape.CutAtX(last);
      if (!parts.empty()) shape = *parts[0];
    }
  }
  // True while the pen stands at the previous point, so the next straight point can continue with
  // LineTo.
  bool down = false;
  const int n = shape.GetSize();
  for (int i = 0; i < n; ++i) {
    const CDPoint& p = *shape.GetAt(i);
    const CArc* arc = i + 1 < n ? shape.ArcOfPoint(i) : nullptr;
    if (arc && p.IsValidPoint()) {
      if (i > 0 && down) dc.LineTo(MapX(p.x), MapY(p.y));
      const double cx = arc->m_center.x, cy = arc->m_center.y, r = arc->m_dR;
      const double box[4] = {
          m_origin.x + (cx - r - m_dXMin) * m_dScale, m_origin.y - (cy + r - m_dYMin) * m_dScale * m_dYSign,
          m_origin.x + (cx + r - m_dXMin) * m_dScale, m_origin.y - (cy - r - m_dYMin) * m_dScale * m_dYSign};
      // These limits are those of 16-bit device coordinates; the box is checked as doubles, before
      // MapX and MapY turn the corners of a huge circle into ints.
      const bool fits = std::all_of(box, box + 4, [](double v) { return v >= -32767 && v <= 32767; });
      if (fits) {
        const CDPoint& q = *shape.GetAt(i + 1);
        qv::Point a{MapX(p.x), MapY(p.y)}, b{MapX(q.x), MapY(q.y)};
        // GDI draws a full ellipse when start and end coincide, so very short arcs are skipped.
        if (a != b && std::abs(a.x - b.x) + std::abs(a.y - b.y) > 5) {
          // Arc runs counter-clockwise from a to b, so a clockwise arc swaps its ends.
          if (!arc->m_bCcw) std::swap(a, b);
          dc.Arc(qv::Rect{MapX(cx - r), MapY(cy + r), MapX(cx + r) + 1, MapY(cy - r) + 1}, a, b);
        }
        down = false;
        continue;
      }
    }
    // A straight point, or an arc too large for the device: a chord.
    if (!p.IsValidPoint()) {
      down = false;
    } else if (down) {
      dc.LineTo(MapX(p.x), MapY(p.y));
    } else {
      dc.MoveTo(MapX(p.x), MapY(p.y));
      down = true;
    }
  }
  double cx1, cy1, cx2, cy2;
  if (slices.GetCrackCoordinates(&cx1, &cy1, &cx2, &cy2)) {
    dc.MoveTo(MapX(cx1), MapY(cy1));
    dc.LineTo(MapX(cx2), MapY(cy2));
  }
}

void CSliceFigure::DrawRu(const qv::CaseCalculation& calc) {
  qv::DC& dc = *m_pDC;
  const CSliceList& slices = calc.Slices();
  const int f = m_nFont;
  const int ys = static_cast<int>(m_dYSign);
  const int x0 = MapX(m_dXMin), x1 = MapX(m_dXMin + m_dWidth110);
  const int ruTop = MapRu(m_dRuTop), ruBottom = MapRu(m_dRuBottom);
  dc.MoveTo(x0, ruTop);
  dc.LineTo(x0, ruBottom);
  dc.LineTo(x1, ruBottom);
  DrawTitle("有効抵抗力図", ruBottom);
  DrawXAxisLabels(ruBottom);

  dc.SelectFont(LabelFont(false));
  dc.SetTextAlign(qv::kTaRight | qv::kTaBaseline);
  dc.MoveTo(x0, MapRu(0));
  dc.LineTo(x1, MapRu(0));
  for (double r = std::trunc(m_dRuBottom / m_dRuStep) * m_dRuStep; r <= m_dRuTop - 1.6 * f / m_dRuScale;
       r += m_dRuStep) {
    const int pr = MapRu(r);
    dc.MoveTo(x0 - f / 2, pr);
    dc.LineTo(x0, pr);
    dc.TextOut(x0 - (f / 4) * 3, pr + (f / 2) * ys, Label(r, m_nRuDec));
  }
  dc.TextOut(x0 - (f / 4) * 3, ruTop + f * ys, CUnitFilter::IsEnableSIUnit() ? "Ru(kN/m)" : "Ru(tf/m)");

  if (InRange(m_dRuBottom, m_dRuTop, m_dPr)) {
    const qv::Pen old = dc.SelectPen(qv::SolidPen(1, qv::Rgb(160, 160, 160)));
    dc.MoveTo(x0, MapRu(m_dPr));
    dc.LineTo(x1, MapRu(m_dPr));
    dc.SelectPen(old);
  }

  // The Ru line from the toe, each point at the slice's uphill edge; the
  // crack zone is stepped over.
  const int n = slices.GetSize();
  const bool crack = slices.m_bCrack && slices.m_nCrackFirst >= 0;
  std::vector<qv::Point> pts;
  const auto ru = [&](int i) { return MapRu(qv::ValueOr(calc.Ru(i), 0.0)); };
  // The walk starts at the lower end with Ru 0: from the left when the slope rises to the right,
  // otherwise from the right. This also gives pts a first point for front().
  if (slices.IsRightUpper()) {
    pts.push_back({MapX(m_dXMin), MapRu(0)});
    for (int i = 0; i < n; ++i) {
      // Jumping to the zone's last slice leaves one point for the whole zone: a crack in 3 to 5
      // gives points for 0, 1, 2, 5, 6 and so on.
      if (crack && i == slices.m_nCrackFirst) i = slices.m_nCrackLast;
      pts.push_back({MapX(slices.GetSlicePtr(i)->GetRightX()), ru(i)});
    }
  } else {
    pts.push_back({MapX(slices.GetSlicePtr(n - 1)->GetRightX()), MapRu(0)});
    for (int i = n - 1; i >= 0; --i) {
      if (crack && i == slices.m_nCrackLast) i = slices.m_nCrackFirst;
      pts.push_back({MapX(slices.GetSlicePtr(i)->GetLeftX()), ru(i)});
    }
  }
  dc.MoveTo(pts.front());
  for (std::size_t i = 1; i < pts.size(); ++i) dc.LineTo(pts[i]);
  const int h = m_nMarker;
  for (const qv::Point& p : pts) dc.Rectangle(p.x - h, p.y - h, p.x + h, p.y + h);
}
