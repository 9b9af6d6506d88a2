// The unsaturated-characteristic graph (see huhowa_graph.h).

#include "lib/engine/seepage/huhowa_graph.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "lib/engine/seepage/graph_box.h"

using qv::engine::seepage::AxisLabel;
using qv::engine::seepage::GraphBox;
using qv::engine::seepage::NiceStep;

namespace {

// Turns a record's tabulated points into Se and kr curves, chooses axis ranges from them and draws
// one or two panels through a device context. Draw is the entry and works from the kind and frame
// stored by SetData plus the public mode, option and record, so these must be set first. Its
// curves decide the axes: suction comes from the largest tabulated value, and the kr decades from
// the smallest positive one. DrawPanel then maps grid and curve through the same fraction
// functions, which keeps them aligned at any frame size.
constexpr qv::Colour kSeColour = qv::Rgb(0, 70, 200);
constexpr qv::Colour kKrColour = qv::Rgb(200, 40, 40);

// Null or non-finite points are dropped as whole pairs, so x and y stay equally long; DrawPanel
// indexes both with one counter. A null record gives an empty curve.
CHuhowaGraph::Curve ReadCurve(const CStratumProp* rec, int curve) {
  CHuhowaGraph::Curve c;
  if (!rec) return c;
  for (int i = 0; i < rec->GetSauTokuseiSize(curve); ++i) {
    const CStratumProp::SAU_TOKUSEI* p = rec->GetSauTokuseiData(curve, i);
    if (!p || !std::isfinite(p->x) || !std::isfinite(p->y)) continue;
    c.x.push_back(p->x);
    c.y.push_back(p->y);
  }
  return c;
}

// One panel: axes, grid, labels and the curve.
struct Panel {
  double xMin = 0, xMax = 1;
  bool logY = false;
  int lowDecade = -6;  // log axis: 10^lowDecade .. 1
  const char* xCaption = "";
  const char* yCaption = "";
  const char* title = "";
};

// Gives the height in the box as a fraction, pinning values off the axis to its edge. On a log
// axis with lowDecade -6, y = 0.001 gives (-3 + 6) / 6 = 0.5.
double YFraction(const Panel& p, double y) {
  if (!p.logY) return std::clamp(y, 0.0, 1.0);
  // The tiny floor keeps the logarithm finite for zero or negative y, which then lands on the
  // bottom edge.
  const double ly = std::log10(std::max(y, 1e-300));
  return std::clamp((ly - p.lowDecade) / (0.0 - p.lowDecade), 0.0, 1.0);
}

void DrawPanel(qv::DC& dc, const qv::Rect& frame, double left, double right, const Panel& p,
               const CHuhowaGraph::Curve& c, qv::Colour colour, bool paper) {
  GraphBox box(dc, frame, left, right, 0.16, 0.2);
  // Grid and ticks.
  box.GridPen();
  const double span = p.xMax - p.xMin;
  const double step = NiceStep(span, 5);
  const auto fx = [&](double x) { return span > 0 ? std::clamp((x - p.xMin) / span, 0.0, 1.0) : 0.0; };
  if (step > 0) {
    // Ticks are multiples of the step, starting at the first one not below xMin. The small slack
    // keeps the last tick when repeated addition drifts just past xMax.
    for (double x = std::ceil(p.xMin / step) * step; x <= p.xMax + step * 1e-6; x += step)
      box.XGrid(fx(x), AxisLabel(x));
  }
  if (p.logY) {
    for (int d = p.lowDecade; d <= 0; ++d)
      box.YGrid(YFraction(p, std::pow(10.0, d)), d == 0 ? "1" : "1E" + std::to_string(d));
  } else {
    for (int i = 0; i <= 5; ++i) box.YGrid(i / 5.0, AxisLabel(i / 5.0));
  }
  dc.SelectPen(qv::SolidPen(0, qv::kBlack));
  dc.SelectBrush(qv::NullBrush());
  dc.Rectangle(box.Box());
  box.Text(box.At(0.5, 1.0), p.title, qv::kTaCenter | qv::kTaBottom, 1.1);
  box.Text(box.At(0.5, -0.1), p.xCaption, qv::kTaCenter | qv::kTaTop, 1.0);
  // The curve, its points marked.
  std::vector<qv::Point> pts;
  for (std::size_t i = 0; i < c.x.size(); ++i) pts.push_back(box.At(fx(c.x[i]), YFraction(p, c.y[i])));
  const int mark = std::max(1, box.FrameHeight() / 120);
  dc.SelectPen(qv::SolidPen(paper ? 0 : 2, paper ? qv::kBlack : colour));
  dc.Polyline(pts);
  for (const qv::Point& q : pts) dc.Rectangle(q.x - mark, q.y - mark, q.x + mark, q.y + mark);
}

}  // namespace

CHuhowaGraph::Curve CHuhowaGraph::SeCurve(const CStratumProp* rec, int kind) {
  Curve c;
  if (kind == 0) c = ReadCurve(rec, 0);
  if (kind == 1) c = ReadCurve(rec, 3);
  return c;
}

CHuhowaGraph::Curve CHuhowaGraph::KrCurve(const CStratumProp* rec, int kind) {
  Curve c;
  // Here kr is tabulated against Se, so seOnX makes Draw use a 0 to 1 axis and leave these x
  // values out of the suction maximum.
  if (kind == 0) {
    c = ReadCurve(rec, 1);
    c.seOnX = true;
  }
  if (kind == 1) c = ReadCurve(rec, 2);
  c.krOnY = true;
  return c;
}

int CHuhowaGraph::LowestDecade(const Curve& kr) {
  // Zero and negative kr have no logarithm and are ignored; an empty curve keeps 1 and ends at -3.
  // A least value of 2e-5 has logarithm about -4.7 and gives -5, while the 1e-9 stops an exact
  // power of ten from rounding down a decade.
  double least = 1.0;
  for (double y : kr.y)
    if (y > 0) least = std::min(least, y);
  // At least three decades, at most twelve.
  return std::clamp(static_cast<int>(std::floor(std::log10(least) + 1e-9)), -12, -3);
}

void CHuhowaGraph::SetData(int kind, const qv::Rect& rect) {
  m_nKind = kind;
  m_rect = rect;
}

void CHuhowaGraph::Draw(qv::DC* dc) const {
  if (!dc) return;
  const int saved = dc->SaveDC();
  const bool paper = m_bOption != 0;
  if (m_nKind != 0 && m_nKind != 1) {
    GraphBox box(*dc, m_rect, 0.05, 0.05, 0.1, 0.1);
    dc->SelectPen(qv::SolidPen(0, qv::kBlack));
    dc->SelectBrush(qv::NullBrush());
    dc->Rectangle(box.Box());
    box.Text(box.At(0.5, 0.5), "特性の種類 " + std::to_string(m_nKind) + " は図示しない",
             qv::kTaCenter | qv::kTaBaseline);
    dc->RestoreDC(saved);
    return;
  }
  const Curve se = SeCurve(m_pRecord, m_nKind), kr = KrCurve(m_pRecord, m_nKind);
  // Both suction axes run over the same range.
  double sMax = 0;
  for (double x : se.x) sMax = std::max(sMax, x);
  if (!kr.seOnX)
    for (double x : kr.x) sMax = std::max(sMax, x);
  // Without a positive suction the axis still needs a width, so it runs to 1.
  if (!(sMax > 0)) sMax = 1.0;
  Panel pSe{0, sMax, false, 0, "サクション s (m)", "Se", "有効飽和度 Se"};
  Panel pKr{
      0,    kr.seOnX ? 1.0 : sMax, true, LowestDecade(kr), kr.seOnX ? "有効飽和度 Se" : "サクション s (m)",
      "kr", "比透水係数 kr"};
  // Both panels share one frame and are kept apart by margins alone: Se spans 0.08 to 0.46 of the
  // width, kr 0.6 to 0.96. A single panel takes nearly the full width.
  const bool both = m_nMode == 0;
  if (both || m_nMode == 1) DrawPanel(*dc, m_rect, 0.08, both ? 0.54 : 0.05, pSe, se, kSeColour, paper);
  if (both || m_nMode == 2) DrawPanel(*dc, m_rect, both ? 0.6 : 0.08, 0.04, pKr, kr, kKrColour, paper);
  dc->RestoreDC(saved);
}
