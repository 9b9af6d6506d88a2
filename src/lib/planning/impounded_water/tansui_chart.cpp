/*
 * Turns the calculated water levels into a chart of safety factor against elevation.
 * DrawTansuiChart asks TansuiChartRangeOf for the axes; that function gathers the lines with
 * TansuiChartLines and rounds their extremes with TansuiAxis. The resulting range drives two local
 * mappings from values to device units, through which the grid, planned factors and lines all
 * pass. Nothing is kept between calls: the lines are rebuilt from the data each time, so the range
 * and the drawing agree as long as the data does not change in between.
 */
#include "lib/planning/impounded_water/tansui_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "lib/base/dc.h"
#include "lib/planning/impounded_water/tansui_data.h"

namespace qv {
namespace {

constexpr Colour kRising = Rgb(0, 0, 255);
constexpr Colour kFalling = Rgb(255, 0, 0);
constexpr Colour kPlanned = Rgb(0, 128, 0);
constexpr Colour kGrid = Rgb(200, 200, 200);

// A "nice" step (1, 2 or 5 times a power of ten) giving about n divisions.
double NiceStep(double span, int n) {
  // Written as a negated test so that a NaN span also ends here, before the logarithm.
  if (!(span > 0)) return 1.0;
  // For a span of 0.7 and n = 5, raw is 0.14 and p is 0.1; 1 * p is too small, so the step becomes
  // 0.2. The 1e-12 keeps a raw value that is a nice step up to rounding from moving to the next
  // one.
  const double raw = span / n, p = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (raw <= m * p + 1e-12) return m * p;
  return 10 * p;
}

}  // namespace

void TansuiAxis(double lo, double hi, int n, double* from, double* to, double* step) {
  // A single value still needs an axis with some length: 1.2 is widened to 0.7 to 1.7, which gives
  // a step of 0.2 and an axis from 0.6 to 1.8.
  if (!(hi > lo)) {
    lo -= 0.5;
    hi += 0.5;
  }
  *step = NiceStep(hi - lo, n);
  *from = std::floor(lo / *step) * *step;
  *to = std::ceil(hi / *step) * *step;
  // The callers' mappings divide by to - from, so the axis must not have zero length.
  if (*to <= *from) *to = *from + *step;
}

std::string TansuiAxisLabel(double v, double step) {
  char buf[32];
  // A step of 0.05 prints two decimals, 0.2 one, and 1 or more none.
  std::snprintf(buf, sizeof buf, step < 0.1 ? "%.2f" : step < 1 ? "%.1f" : "%.0f", v);
  return buf;
}

// The order is fixed: rising normal, rising seismic, falling normal, falling seismic, with empty
// lines left out. The legend follows this order.
std::vector<TansuiChartLine> TansuiChartLines(const CTansuiData& data, bool pr) {
  std::vector<TansuiChartLine> lines;
  for (int dir : {0, 1}) {
    // Pointers into the data's own rows, which spare copying each row's mesh; they are used only
    // within this pass.
    std::vector<const CTansui*> levels;
    for (const CTansui& t : data.GetArray(dir))
      if (isvalids(t.m_dLevel)) levels.push_back(&t);
    // Rows at the same elevation keep their list order.
    std::stable_sort(levels.begin(), levels.end(),
                     [](const CTansui* a, const CTansui* b) { return a->m_dLevel < b->m_dLevel; });
    for (bool seismic : {false, true}) {
      // Seismic values still held by the rows are ignored while the seismic switch is off.
      if (seismic && !data.IsQuake()) continue;
      TansuiChartLine line{dir, seismic, {}, {}};
      for (const CTansui* t : levels) {
        const double fs =
            pr ? (seismic ? t->m_dMaxPrE : t->m_dMaxPr) : (seismic ? t->m_dMinFsE : t->m_dMinFs);
        // A row without this value drops out of this line only. Both vectors grow together, so
        // equal indices belong to one level.
        if (!isvalids(fs)) continue;
        line.fs.push_back(fs);
        line.level.push_back(t->m_dLevel);
      }
      if (!line.fs.empty()) lines.push_back(std::move(line));
    }
  }
  return lines;
}

bool TansuiChartRangeOf(const CTansuiData& data, TansuiChartRange* range) {
  const auto lines = TansuiChartLines(data);
  // On failure the range is left as the caller passed it.
  if (lines.empty() || !range) return false;
  // Inverted limits, so the first value replaces both the minimum and the maximum.
  double f0 = 1e300, f1 = -1e300, l0 = 1e300, l1 = -1e300;
  for (const auto& l : lines)
    for (std::size_t i = 0; i < l.fs.size(); ++i) {
      f0 = std::min(f0, l.fs[i]);
      f1 = std::max(f1, l.fs[i]);
      l0 = std::min(l0, l.level[i]);
      l1 = std::max(l1, l.level[i]);
    }
  // The planned factors widen the axis, so that their vertical lines fall inside the plot even
  // when all results lie to one side.
  for (double planned : {data.GetTansuiBase().plannedFsN, data.GetTansuiBase().plannedFsE})
    if (isvalids(planned) && planned > 0) {
      f0 = std::min(f0, planned);
      f1 = std::max(f1, planned);
    }
  TansuiAxis(f0, f1, 5, &range->fsMin, &range->fsMax, &range->fsStep);
  TansuiAxis(l0, l1, 5, &range->levelMin, &range->levelMax, &range->levelStep);
  return true;
}

void DrawTansuiChart(DC* dc, const Rect& area, const CTansuiData& data) {
  if (!dc) return;
  dc->FillSolidRect(area, kWhite);
  TansuiChartRange r;
  if (!TansuiChartRangeOf(data, &r)) {
    dc->SetTextAlign(kTaCenter | kTaTop);
    dc->TextOut((area.left + area.right) / 2, (area.top + area.bottom) / 2, "計算結果がありません。");
    return;
  }
  // The plot inside margins for the tick labels and the legend.
  const Rect plot{area.left + 60, area.top + 40, area.right - 20, area.bottom - 50};
  // Fs at fsMin lands on the left edge and at fsMax on the right edge.
  auto X = [&](double fs) {
    return plot.left +
           static_cast<int>(std::lround((fs - r.fsMin) / (r.fsMax - r.fsMin) * (plot.right - plot.left)));
  };
  // Subtracted from the bottom because device y grows downwards while elevation grows upwards.
  auto Y = [&](double lv) {
    return plot.bottom - static_cast<int>(std::lround((lv - r.levelMin) / (r.levelMax - r.levelMin) *
                                                      (plot.bottom - plot.top)));
  };
  dc->SetBkMode(BkMode::Transparent);
  dc->SetTextColor(kBlack);
  dc->SelectPen(SolidPen(0, kGrid));
  dc->SetTextAlign(kTaCenter | kTaTop);
  // Repeated addition gathers rounding error; the small allowance keeps the last grid line at
  // fsMax from being lost.
  for (double f = r.fsMin; f <= r.fsMax + r.fsStep * 1e-6; f += r.fsStep) {
    dc->MoveTo(X(f), plot.top);
    dc->LineTo(X(f), plot.bottom);
    dc->TextOut(X(f), plot.bottom + 4, TansuiAxisLabel(f, r.fsStep));
  }
  dc->SetTextAlign(kTaRight | kTaTop);
  for (double l = r.levelMin; l <= r.levelMax + r.levelStep * 1e-6; l += r.levelStep) {
    dc->MoveTo(plot.left, Y(l));
    dc->LineTo(plot.right, Y(l));
    dc->TextOut(plot.left - 6, Y(l) - 7, TansuiAxisLabel(l, r.levelStep));
  }
  dc->SelectPen(SolidPen(0, kBlack));
  // Without the null brush the frame would be filled and cover the grid drawn before it.
  dc->SelectBrush(NullBrush());
  dc->Rectangle(plot);
  dc->SetTextAlign(kTaCenter | kTaTop);
  dc->TextOut((plot.left + plot.right) / 2, plot.bottom + 24, "最小安全率 Fs");
  dc->SetTextAlign(kTaLeft | kTaTop);
  dc->TextOut(area.left + 6, area.top + 8, "湛水標高 WL(m)");
  // The planned safety factors.
  const auto& base = data.GetTansuiBase();
  // With the seismic switch off kNoValue takes the place of the seismic factor, and the test below
  // skips it.
  for (double planned : {base.plannedFsN, data.IsQuake() ? base.plannedFsE : kNoValue})
    if (isvalids(planned) && planned > 0) {
      dc->SelectPen({PenStyle::Dot, 0, kPlanned});
      dc->MoveTo(X(planned), plot.top);
      dc->LineTo(X(planned), plot.bottom);
    }
  // The lines with a mark at every level, and their legend.
  int legend = 0;
  for (const TansuiChartLine& l : TansuiChartLines(data)) {
    const Colour c = l.direction == 0 ? kRising : kFalling;
    dc->SelectPen({l.seismic ? PenStyle::Dash : PenStyle::Solid, l.seismic ? 0 : 2, c});
    std::vector<Point> pts;
    for (std::size_t i = 0; i < l.fs.size(); ++i) pts.push_back({X(l.fs[i]), Y(l.level[i])});
    dc->Polyline(pts);
    dc->SelectBrush(SolidBrush(c));
    for (const Point& p : pts) dc->Ellipse(Rect{p.x - 3, p.y - 3, p.x + 4, p.y + 4});
    // Two legend entries a row above the plot.
    const int lx = area.left + 150 + 170 * (legend % 2), ly = area.top + 10 + 15 * (legend / 2);
    ++legend;
    // The sample stroke uses the pen still selected for the line itself, so colour and style
    // match.
    dc->MoveTo(lx, ly);
    dc->LineTo(lx + 30, ly);
    dc->SetTextAlign(kTaLeft | kTaTop);
    dc->TextOut(lx + 34, ly - 7,
                std::string(l.direction == 0 ? "上昇時" : "下降時") + (l.seismic ? " 地震時" : " 常時"));
  }
}

}  // namespace qv
