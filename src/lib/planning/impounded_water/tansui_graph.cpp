// The printed impounded-water graphs (elevation–Fs, elevation–Pr and the
// legend) of the impounded-water reports; see tansui_chart.h.
#include <algorithm>
#include <cmath>
#include <string>

#include "lib/base/dc.h"
#include "lib/planning/impounded_water/tansui_chart.h"
#include "lib/planning/impounded_water/tansui_data.h"

namespace qv {

namespace {

constexpr Colour kColour[2] = {Rgb(0, 0, 255), Rgb(255, 0, 0)};  // rising, falling
constexpr Colour kPlannedColour = Rgb(0, 128, 0);

// A frame of the page: positions measured from its top-left corner
// downwards on the paper, whichever way the mapping's y runs.
struct Frame {
  Rect r;
  int s;  // +1 y down, -1 y up
  // A rectangle whose top is greater than its bottom belongs to a mapping with y running up. With
  // top 0 and bottom -5000, s is -1 and Y(100) gives -100, still 100 below the top edge.
  explicit Frame(const Rect& rect) : r(rect), s(rect.top > rect.bottom ? -1 : 1) {}
  int W() const { return std::abs(r.right - r.left); }
  int H() const { return std::abs(r.bottom - r.top); }
  int X(double f) const { return std::min(r.left, r.right) + static_cast<int>(std::lround(f)); }
  int Y(double d) const { return r.top + s * static_cast<int>(std::lround(d)); }
};

Pen LinePen(const TansuiChartLine& l, int unit, int word) {
  // A seismic line is dashed and half as wide. With unit 8 the widths are 2 and 1, and a nonzero
  // word doubles them to 4 and 2.
  const int w = std::max(1, unit / 4) * (word ? 2 : 1);
  return {l.seismic ? PenStyle::Dash : PenStyle::Solid, l.seismic ? w / 2 : w, kColour[l.direction]};
}

void Plot(DC* dc, const Rect& rect, const CTansuiData& data, bool pr, int word) {
  const Frame f(rect);
  // Margins, pens and markers scale with this unit. A frame of 3000 by 1800 gives 1800 / 60 = 30;
  // the lower bound of 1 keeps tiny frames drawable.
  const int u = std::max(1, std::min(f.W(), f.H()) / 60);  // one unit of the drawing
  const auto lines = TansuiChartLines(data, pr);
  dc->SetBkMode(BkMode::Transparent);
  dc->SetTextColor(kBlack);
  dc->SetTextAlign(kTaCenter | kTaTop);
  if (lines.empty()) {
    dc->TextOut(f.X(f.W() / 2.0), f.Y(f.H() / 2.0), "計算結果がありません。");
    return;
  }
  // The ranges start inverted so that the first point sets both ends.
  double v0 = 1e300, v1 = -1e300, l0 = 1e300, l1 = -1e300;
  for (const auto& l : lines)
    for (std::size_t i = 0; i < l.fs.size(); ++i) {
      v0 = std::min(v0, l.fs[i]), v1 = std::max(v1, l.fs[i]);
      l0 = std::min(l0, l.level[i]), l1 = std::max(l1, l.level[i]);
    }
  const auto& base = data.GetTansuiBase();
  // The planned factors widen the Fs range so that their vertical lines fall inside the plot.
  // Without the seismic calculation the seismic factor is replaced by kNoValue and drops out.
  if (!pr)
    for (double p : {base.plannedFsN, data.IsQuake() ? base.plannedFsE : kNoValue})
      if (isvalids(p) && p > 0) v0 = std::min(v0, p), v1 = std::max(v1, p);
  // The Pr axis includes zero even if every value lies on one side of it.
  if (pr) v0 = std::min(v0, 0.0), v1 = std::max(v1, 0.0);
  double vMin, vMax, vStep, lMin, lMax, lStep;
  // PX and PY divide by the axis spans, so they rely on TansuiAxis returning a maximum above the
  // minimum, even when all points share one value.
  TansuiAxis(v0, v1, 5, &vMin, &vMax, &vStep);
  TansuiAxis(l0, l1, 5, &lMin, &lMax, &lStep);
  // The plot inside margins for the labels (in units from the frame's corner).
  const double left = 9 * u, right = f.W() - 2 * u, top = 4 * u, bottom = f.H() - 7 * u;
  auto PX = [&](double v) { return f.X(left + (v - vMin) / (vMax - vMin) * (right - left)); };
  // Y measures downwards, so the elevation is subtracted from the bottom edge to make higher
  // levels appear higher.
  auto PY = [&](double lv) { return f.Y(bottom - (lv - lMin) / (lMax - lMin) * (bottom - top)); };
  dc->SelectPen(SolidPen(0, Rgb(200, 200, 200)));
  // The small allowance keeps the last grid line when repeated adding of vStep ends slightly above
  // vMax.
  for (double v = vMin; v <= vMax + vStep * 1e-6; v += vStep) {
    dc->MoveTo(PX(v), f.Y(top));
    dc->LineTo(PX(v), f.Y(bottom));
    dc->TextOut(PX(v), f.Y(bottom + u), TansuiAxisLabel(v, vStep));
  }
  dc->SetTextAlign(kTaRight | kTaTop);
  for (double l = lMin; l <= lMax + lStep * 1e-6; l += lStep) {
    dc->MoveTo(f.X(left), PY(l));
    dc->LineTo(f.X(right), PY(l));
    // PY already gives a device coordinate, so moving the label up by one unit needs the sign f.s.
    dc->TextOut(f.X(left - u), PY(l) - f.s * u, TansuiAxisLabel(l, lStep));
  }
  dc->SelectPen(SolidPen(word ? u / 3 : u / 6, kBlack));
  // A filled rectangle would cover the grid lines drawn before it.
  dc->SelectBrush(NullBrush());
  dc->Rectangle(Rect{f.X(left), f.Y(top), f.X(right), f.Y(bottom)});
  dc->SetTextAlign(kTaCenter | kTaTop);
  dc->TextOut(f.X((left + right) / 2), f.Y(bottom + 4 * u), pr ? "必要抑止力 Pr" : "安全率 Fs");
  dc->SetTextAlign(kTaLeft | kTaTop);
  dc->TextOut(f.X(u), f.Y(u), "湛水標高 (m)");
  // The same conditions as for the axis range, so each line drawn here was counted in it.
  if (!pr)
    for (double p : {base.plannedFsN, data.IsQuake() ? base.plannedFsE : kNoValue})
      if (isvalids(p) && p > 0) {
        dc->SelectPen({PenStyle::Dot, 0, kPlannedColour});
        dc->MoveTo(PX(p), f.Y(top));
        dc->LineTo(PX(p), f.Y(bottom));
      }
  // The results are drawn last and lie on top of the grid and the planned factors. Each point also
  // gets a filled marker, so a line with a single point still shows.
  for (const TansuiChartLine& l : lines) {
    dc->SelectPen(LinePen(l, u, word));
    std::vector<Point> pts;
    for (std::size_t i = 0; i < l.fs.size(); ++i) pts.push_back({PX(l.fs[i]), PY(l.level[i])});
    dc->Polyline(pts);
    dc->SelectBrush(SolidBrush(kColour[l.direction]));
    const int m = std::max(1, u / 2);
    for (const Point& p : pts) dc->Ellipse(Rect{p.x - m, p.y - m, p.x + m, p.y + m});
  }
}

void Legend(DC* dc, const Rect& rect, const CTansuiData& data) {
  const Frame f(rect);
  const int u = std::max(1, f.H() / 8);
  dc->SetBkMode(BkMode::Transparent);
  dc->SetTextColor(kBlack);
  dc->SetTextAlign(kTaLeft | kTaTop);
  // Counts the entries drawn, so skipped seismic entries leave no gap. With the seismic
  // calculation the four entries start at 0.02, 0.27, 0.52 and 0.77 of the width; without it the
  // falling entry moves up to 0.27.
  int k = 0;
  for (int dir : {0, 1})
    for (bool seismic : {false, true}) {
      if (seismic && !data.IsQuake()) continue;
      // A line without points, made just to get its pen from LinePen. The legend passes word as 0,
      // so its pens stay at the normal width.
      const TansuiChartLine l{dir, seismic, {}, {}};
      const double x = f.W() * (0.02 + 0.25 * k), y = 2.0 * u;
      ++k;
      dc->SelectPen(LinePen(l, u, 0));
      dc->MoveTo(f.X(x), f.Y(y));
      dc->LineTo(f.X(x + f.W() * 0.06), f.Y(y));
      dc->TextOut(f.X(x + f.W() * 0.07), f.Y(y - u),
                  std::string(dir == 0 ? "上昇時" : "下降時") + (seismic ? " 地震時" : " 常時"));
    }
  dc->SelectPen({PenStyle::Dot, 0, kPlannedColour});
  dc->MoveTo(f.X(f.W() * 0.02), f.Y(5.0 * u));
  dc->LineTo(f.X(f.W() * 0.08), f.Y(5.0 * u));
  dc->TextOut(f.X(f.W() * 0.09), f.Y(4.0 * u), "計画安全率");
}

}  // namespace

void DrawTansuiGraph(const CTansuiData& data, DC* fsDC, Rect fsRect, DC* prDC, Rect prRect, DC* legendDC,
                     Rect legendRect, int word) {
  // Each part is optional and is skipped when its device context is null.
  if (fsDC) Plot(fsDC, fsRect, data, false, word);
  if (prDC) Plot(prDC, prRect, data, true, word);
  if (legendDC) Legend(legendDC, legendRect, data);
}

}  // namespace qv
