// Drawing of the site model through qv::DC in model coordinates mapped by
// the view transform.
#include <algorithm>
#include <cmath>

#include "lib/base/dc.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/view_inf.h"

namespace {

qv::Colour ToColour(std::uint32_t bgr) {
  return qv::Rgb(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                 static_cast<int>((bgr >> 16) & 0xFF));
}

qv::PenStyle ToPenStyle(int s) {
  switch (s) {
    case 1: return qv::PenStyle::Dash;
    case 2: return qv::PenStyle::Dot;
    default: return qv::PenStyle::Solid;
  }
}

constexpr std::uint32_t kHilight = 0x000000FF;  // red

// A line width given in screen pixels (0: the thinnest line) for the
// surface drawn on.  The print picture's units are 0.1 mm: lines there are
// as heavy, relative to the picture, as on screen, so a page shows the
// ground and the strata as the screen does instead of as hairlines.
int LineWidth(const ViewInf* vi, int screenWidth) {
  if (!vi->m_bPrint) return screenWidth;
  return static_cast<int>(std::lround(std::max(screenWidth, 1) * vi->GetFontMultiple()));
}

std::vector<qv::Point> ToDevice(const ViewInf* vi, const std::vector<qv::Pt>& pts) {
  std::vector<qv::Point> out;
  out.reserve(pts.size());
  for (const qv::Pt& p : pts) out.push_back(vi->LPtoDP(p));
  return out;
}

// Draws pts with the shape's pen: width 2 when active, red when editable.
void StrokeShape(qv::DC* dc, const ViewInf* vi, const CShape& s, const std::vector<qv::Pt>& pts, bool active,
                 bool editable, bool closed) {
  if (pts.size() < 2) return;
  const qv::Pen pen{ToPenStyle(s.m_nPenStyle), LineWidth(vi, active ? 2 : 0),
                    ToColour(editable ? kHilight : s.m_color)};
  const qv::Pen old = dc->SelectPen(pen);
  std::vector<qv::Point> dev = ToDevice(vi, pts);
  if (closed) {
    const qv::Brush oldBrush = dc->SelectBrush(qv::NullBrush());
    dc->Polygon(dev);
    dc->SelectBrush(oldBrush);
  } else {
    dc->Polyline(dev);
  }
  dc->SelectPen(old);
}

void Label(qv::DC* dc, const ViewInf* vi, qv::Pt at, const std::string& text, unsigned align) {
  if (text.empty()) return;
  qv::Font f;
  f.height = static_cast<int>(std::lround(12 * vi->GetFontMultiple()));
  const qv::Font oldFont = dc->SelectFont(f);
  const qv::BkMode oldMode = dc->SetBkMode(qv::BkMode::Transparent);
  const unsigned oldAlign = dc->SetTextAlign(align);
  dc->TextOut(vi->LPtoDP(at), text);
  dc->SetTextAlign(oldAlign);
  dc->SetBkMode(oldMode);
  dc->SelectFont(oldFont);
}

}  // namespace

// ---- shapes ------------------------------------------------------------------

void CShape::Draw(qv::DC* dc, ViewInf* vi, bool active, bool editable) const {
  if (!dc || !vi) return;
  StrokeShape(dc, vi, *this, ValidPts(), active, editable, false);
}

void CShape::DrawSegment(qv::DC* dc, ViewInf* vi, int mode, const void*) const {
  if (!dc || !vi) return;
  std::vector<qv::Point> dev = ToDevice(vi, ValidPts());
  if (dev.size() < 2) return;
  if (mode == 2) {
    dc->Polygon(dev);
  } else {
    dc->Polyline(dev);
  }
}

void CShape::OnLButtonDown(qv::DC*, ViewInf*, int, const CDPoint&) {
  // A point was taken: the rubber band starts again from it.
  m_rubber = CDPoint();
  m_rubberFrom = -1;
}

void CShape::OnMouseMove(qv::DC* dc, ViewInf* vi, int pointId, const CDPoint& p) {
  if (!dc || !vi) return;
  const CDPoint* from = GetAt(pointId >= 0 && pointId < GetSize() ? pointId : GetSize() - 1);
  if (!from || !from->IsValidPoint()) return;
  const qv::RasterOp oldRop = dc->SetROP2(qv::RasterOp::NotXorPen);
  const qv::Pen oldPen = dc->SelectPen(qv::Pen{qv::PenStyle::Dot, 0, qv::kBlack});
  // Erase the previous band (drawing it again under NotXor), then draw the
  // new one.  A paint since then has wiped it already: drawing it again
  // would leave it behind.
  if (bMovCap && m_rubber.IsValidPoint() && m_rubberFrom >= 0) {
    if (const CDPoint* prev = GetAt(m_rubberFrom)) {
      dc->MoveTo(vi->LPtoDP(prev->ToPt()));
      dc->LineTo(vi->LPtoDP(m_rubber.ToPt()));
    }
  }
  if (p.IsValidPoint()) {
    dc->MoveTo(vi->LPtoDP(from->ToPt()));
    dc->LineTo(vi->LPtoDP(p.ToPt()));
    m_rubber = p;
    m_rubberFrom = static_cast<int>(from - m_points.data());
  } else {
    m_rubber = CDPoint();
  }
  bMovCap = m_rubber.IsValidPoint();
  dc->SelectPen(oldPen);
  dc->SetROP2(oldRop);
}

std::vector<qv::Pt> CSpSlideFace::DrawPoints() const {
  std::vector<qv::Pt> pts = ValidPts();
  if (!m_bDrawCorrect || pts.size() != m_points.size() || pts.size() < 2) return pts;
  return qv::SlipSectionPolyline(Sections(), qv::kPi / 90.0);
}

void CSpSlideFace::Draw(qv::DC* dc, ViewInf* vi, bool active, bool editable) const {
  if (!dc || !vi) return;
  StrokeShape(dc, vi, *this, DrawPoints(), active, editable, false);
}

void CSpWaterLevel::Draw(qv::DC* dc, ViewInf* vi, bool active, bool editable) const {
  if (!dc || !vi) return;
  std::vector<qv::Pt> pts = ValidPts();
  StrokeShape(dc, vi, *this, pts, active, editable, false);
  if (pts.size() >= 2) {
    // The water mark sits near the lower end of the line.
    const qv::Pt a = pts.front(), b = pts.back();
    const bool rightUpper = b.y > a.y;
    const qv::Pt lo = rightUpper ? a : b, next = rightUpper ? pts[1] : pts[pts.size() - 2];
    LineWaterLev(dc, vi, rightUpper, lo.x, lo.y, next.x, next.y);
  }
}

void CSpWaterLevel::LineWaterLev(qv::DC* dc, ViewInf* vi, bool rightUpper, double x1, double y1, double x2,
                                 double y2) {
  if (!dc || !vi || !isvalids(x1) || !isvalids(y1) || !isvalids(x2) || !isvalids(y2)) return;
  dc->MoveTo(vi->LPtoDP(x1, y1));
  dc->LineTo(vi->LPtoDP(x2, y2));
  // An inverted triangle standing on the line a little way in from the
  // downhill end.
  const double t = rightUpper ? 0.1 : 0.9;
  const qv::Point at = vi->LPtoDP(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
  const int h = static_cast<int>(std::lround(8 * vi->GetFontMultiple()));
  const int up = vi->m_bPrint ? h : -h;  // device y grows down on screen
  const qv::Point tri[3] = {at, {at.x - h / 2, at.y + up}, {at.x + h / 2, at.y + up}};
  const qv::Brush old = dc->SelectBrush(qv::NullBrush());
  dc->Polygon(tri);
  dc->SelectBrush(old);
}

void CSpOverLoad::Draw(qv::DC* dc, ViewInf* vi, bool active, bool editable) const {
  if (!dc || !vi) return;
  std::vector<qv::Pt> pts = ValidPts();
  StrokeShape(dc, vi, *this, pts, active, editable, false);
  if (pts.size() >= 2) Label(dc, vi, pts.front(), GetName(), qv::kTaLeft | qv::kTaBottom);
}

void CSpBoring::Draw(qv::DC* dc, ViewInf* vi, bool active, bool editable) const {
  if (!dc || !vi) return;
  const double top = m_dValues[0];
  if (!isvalids(m_dX) || !isvalids(top)) return;
  // The hole goes down to the drilled depth, or at least to the deepest
  // depth recorded in it.
  double depth = isvalids(m_dDepth) ? m_dDepth : 0.0;
  for (std::size_t i = 1; i < m_dValues.size(); ++i)
    if (isvalids(m_dValues[i])) depth = std::max(depth, m_dValues[i]);
  const double m = vi->GetFontMultiple();
  const int half = static_cast<int>(std::lround(3 * m));  // half the column's width
  const qv::Colour colour = ToColour(editable ? kHilight : m_color);
  const qv::Point collar = vi->LPtoDP(m_dX, top), foot = vi->LPtoDP(m_dX, top - depth);
  auto at = [&](double d) { return vi->LPtoDP(m_dX, top - d).y; };

  // The hole as a narrow white column.
  const qv::Pen oldPen = dc->SelectPen(qv::Pen{qv::PenStyle::Solid, LineWidth(vi, active ? 2 : 0), colour});
  const qv::Brush oldBrush = dc->SelectBrush(qv::SolidBrush(qv::kWhite));
  dc->Rectangle(collar.x - half, std::min(collar.y, foot.y), collar.x + half + 1,
                std::max(collar.y, foot.y) + 1);
  // Stratum boundaries: ticks across the column.
  for (std::size_t i = 3; i < m_dValues.size(); ++i) {
    if (!isvalids(m_dValues[i])) continue;
    const int y = at(m_dValues[i]);
    dc->MoveTo({collar.x - 2 * half, y});
    dc->LineTo({collar.x + 2 * half + 1, y});
  }
  // The slip surface found in the hole: a red bar with arrow heads.
  if (isvalids(m_dValues[2])) {
    const int y = at(m_dValues[2]);
    dc->SelectPen(qv::Pen{qv::PenStyle::Solid, 2, qv::Rgb(220, 0, 0)});
    dc->MoveTo({collar.x - 4 * half, y});
    dc->LineTo({collar.x + 4 * half + 1, y});
    for (int side : {-1, 1}) {
      const int tip = collar.x + side * 4 * half;
      dc->MoveTo({tip - side * half, y - half});
      dc->LineTo({tip, y});
      dc->LineTo({tip - side * half, y + half});
    }
  }
  // The water level in the hole: a blue inverted triangle on a short line.
  if (isvalids(m_dValues[1])) {
    const qv::Point w{collar.x + 2 * half, at(m_dValues[1])};
    const int h = static_cast<int>(std::lround(7 * m));
    const int up = vi->m_bPrint ? h : -h;  // device y grows down on screen
    dc->SelectPen(qv::SolidPen(0, qv::Rgb(0, 64, 255)));
    dc->MoveTo({w.x, w.y});
    dc->LineTo({w.x + 3 * h, w.y});
    const qv::Point tri[3] = {{w.x + h, w.y}, {w.x + h / 2, w.y + up}, {w.x + h + h / 2, w.y + up}};
    dc->SelectBrush(qv::SolidBrush(qv::Rgb(0, 64, 255)));
    dc->Polygon(tri);
  }
  dc->SelectBrush(oldBrush);
  dc->SelectPen(oldPen);
  Label(dc, vi, {m_dX, top}, GetName(), qv::kTaCenter | qv::kTaBottom);
}

void CSpStratum::Draw(qv::DC* dc, ViewInf* vi, bool, bool editable) const {
  if (!dc || !vi) return;
  std::vector<qv::Pt> pts = ValidPts();
  if (pts.size() < 3) return;
  const qv::Pen oldPen = dc->SelectPen(
      qv::Pen{qv::PenStyle::Solid, LineWidth(vi, 0), editable ? ToColour(kHilight) : qv::kBlack});
  const qv::Brush oldBrush = dc->SelectBrush(qv::SolidBrush(ToColour(GetPropColor())));
  dc->Polygon(ToDevice(vi, pts));
  dc->SelectBrush(oldBrush);
  dc->SelectPen(oldPen);
  if (m_bShowName) {
    if (auto in = qv::InteriorPoint(pts)) Label(dc, vi, *in, GetPropString(0), qv::kTaCenter);
  }
}

// ---- case and site -----------------------------------------------------------

void CCase::DrawSpecialSettings(qv::DC* dc, ViewInf* vi, const CConditionList* list) const {
  if (!dc || !vi || !list) return;
  // The impounded-water levels of the case as horizontal water lines.
  const bool rightUpper = IsRightUpper(list) != 0;
  for (double h : {m_dWaterLevel1, m_dWaterLevel2}) {
    if (m_nWaterState != 0 && isvalids(h))
      CSpWaterLevel::LineWaterLev(dc, vi, rightUpper, list->m_dXMin, h, list->m_dXMax, h);
  }
}

bool CConditionList::IsDrawnInCase(const CCase& c, int kind, int index) {
  // The input screen draws its stratum lines always: they are edited there
  // and the workspace tree gives them no check box.
  if (c.m_nInputScreen == 1 && kind == kKindStratumLine) return true;
  return c.IsVisible(kind, index);
}

void CConditionList::Draw(qv::DC* dc, ViewInf* vi, const CCase* c) const {
  if (!dc || !vi) return;
  const bool all = !c || c->m_nInputScreen == 1;
  // Strata first, so that the lines lie on top of them.
  const int terrain = all ? GetEditableIndex(kKindTopograph) : c->GetActive(kKindTopograph);
  if (auto* t = dynamic_cast<const CSpTopograph*>(GetShape(kKindTopograph, terrain))) {
    if (const CShapeArray* polys = t->GetPolyArray())
      for (const auto& s : *polys) s->Draw(dc, vi, false, false);
  }
  const CShape* editable = m_bHilight ? GetEditableShape(-1) : nullptr;
  for (int k = 0; k < kShapeKindCount; ++k) {
    for (int i = 0; i < GetShapeSize(k); ++i) {
      const CShape* s = GetShape(k, i);
      if (c && !IsDrawnInCase(*c, k, i)) continue;
      s->Draw(dc, vi, !all && c->IsActive(k, i), s == editable);
    }
  }
  if (m_specialPoint.IsValidPoint()) {
    const qv::Point p = vi->LPtoDP(m_specialPoint.ToPt());
    const qv::Pen old = dc->SelectPen(qv::SolidPen(0, ToColour(kHilight)));
    const qv::Brush oldBrush = dc->SelectBrush(qv::NullBrush());
    dc->Rectangle(p.x - 3, p.y - 3, p.x + 4, p.y + 4);
    dc->SelectBrush(oldBrush);
    dc->SelectPen(old);
  }
}
