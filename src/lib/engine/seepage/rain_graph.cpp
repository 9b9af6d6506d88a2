// The rain and safety-factor graph (see rain_graph.h).

#include "lib/engine/seepage/rain_graph.h"

#include <algorithm>
#include <cmath>

#include "lib/base/sentinel.h"
#include "lib/engine/seepage/graph_box.h"

using qv::engine::seepage::AxisLabel;
using qv::engine::seepage::GraphBox;
using qv::engine::seepage::NiceStep;

namespace {

// Draws rain bars over time and, in mode 1, safety factors against a second axis on the right.
// SetSeries stores the series and frame that Draw reads; Draw first derives the time and rain
// ranges, then paints grid, bars, factors, selection mark and outline in that order, so later
// items lie on top. FsRange supplies the factor axis, and values rejected by Valid neither stretch
// that axis nor get plotted. The device context is saved at the start and restored at the end, so
// pen and brush changes stay local.
constexpr qv::Colour kRain = qv::Rgb(110, 160, 230);
constexpr qv::Colour kFs = qv::Rgb(200, 30, 30);
constexpr qv::Colour kSelect = qv::Rgb(0, 150, 60);

bool Valid(double v) { return std::isfinite(v) && qv::isvalids(v); }

}  // namespace

// Rounds the extremes outward to whole steps and adds one step of headroom above. With factors
// from 1.12 to 1.38 and a step of 0.1, the axis runs from 1.1 to 1.5.
std::pair<double, double> CRainGraph::FsRange(const RainGraphSeries& s) {
  double lo = 1e300, hi = -1e300;
  for (double f : s.fs)
    if (Valid(f)) lo = std::min(lo, f), hi = std::max(hi, f);
  if (Valid(s.planFs)) lo = std::min(lo, s.planFs), hi = std::max(hi, s.planFs);
  // The starting extremes are still crossed only if no valid factor was found.
  if (lo > hi) return {0.0, 2.0};
  // The minimum range of 0.1 gives a usable step even when all factors are equal.
  const double step = NiceStep(std::max(hi - lo, 0.1), 4);
  // Equal factors also get a step below, so their line does not sit on the bottom edge.
  return {std::floor(lo / step) * step - (hi - lo < 1e-12 ? step : 0.0), std::ceil(hi / step) * step + step};
}

void CRainGraph::SetSeries(RainGraphSeries series, const qv::Rect& rect) {
  m_s = std::move(series);
  m_rect = rect;
}

void CRainGraph::Draw(qv::DC* dc) const {
  if (!dc) return;
  const int saved = dc->SaveDC();
  const bool paper = m_bPaper != 0, withFs = m_nMode == 1;
  GraphBox box(*dc, m_rect, 0.1, withFs ? 0.1 : 0.04, 0.1, 0.18);
  // Rain needs both a time and an intensity, so the shorter list sets the count.
  const std::size_t n = std::min(m_s.time.size(), m_s.rain.size());
  double tEnd = m_s.start, rMax = 0;
  for (std::size_t i = 0; i < n; ++i) {
    tEnd = std::max(tEnd, m_s.time[i]);
    if (std::isfinite(m_s.rain[i])) rMax = std::max(rMax, m_s.rain[i]);
  }
  const double tSpan = tEnd > m_s.start ? tEnd - m_s.start : 1.0;
  const double rStep = NiceStep(rMax > 0 ? rMax : 10.0, 4);
  // Leaves a tenth of headroom, then rounds up to a whole step: a peak of 20 with a step of 5
  // gives 22, then 25. Without rain the axis is based on 10, which keeps the divisions by rTop
  // valid.
  const double rTop = std::ceil((rMax > 0 ? rMax * 1.1 : 10.0) / rStep) * rStep;
  const auto ft = [&](double t) { return std::clamp((t - m_s.start) / tSpan, 0.0, 1.0); };

  // Grid, time axis and rain axis.
  box.GridPen();
  const double tStep = NiceStep(tSpan, 6);
  for (double t = std::ceil(m_s.start / tStep) * tStep; tStep > 0 && t <= tEnd + tStep * 1e-6; t += tStep)
    box.XGrid(ft(t), AxisLabel(t));
  for (double r = 0; r <= rTop + rStep * 1e-6; r += rStep) box.YGrid(r / rTop, AxisLabel(r));
  box.Text(box.At(0.5, -0.12), "時間 (" + m_s.timeUnit + ")", qv::kTaCenter | qv::kTaTop);
  box.Text(box.At(0, 1), "降雨強度 (mm/h)", qv::kTaLeft | qv::kTaBottom);

  // Rain bars, one per step from the end of the step before.
  dc->SelectPen(qv::SolidPen(0, paper ? qv::kBlack : kRain));
  dc->SelectBrush(paper ? qv::HatchBrush(qv::Hatch::BDiagonal, qv::kBlack) : qv::SolidBrush(kRain));
  double from = m_s.start;
  for (std::size_t i = 0; i < n; ++i) {
    const double r = m_s.rain[i];
    if (std::isfinite(r) && r > 0) {
      const qv::Point a = box.At(ft(from), std::min(r / rTop, 1.0)), b = box.At(ft(m_s.time[i]), 0);
      dc->Rectangle(a.x, a.y, b.x, b.y);
    }
    // Moves on even after a dry or non-finite step; otherwise the next bar would stretch back over
    // the gap.
    from = m_s.time[i];
  }

  if (withFs) {
    const auto [lo, hi] = FsRange(m_s);
    const auto ff = [&](double f) { return std::clamp((f - lo) / (hi - lo), 0.0, 1.0); };
    const double fStep = NiceStep(hi - lo, 4);
    for (double f = lo; fStep > 0 && f <= hi + fStep * 1e-6; f += fStep)
      box.Text(box.At(1.01, ff(f)), AxisLabel(f), qv::kTaLeft | qv::kTaBaseline, 0.9);
    box.Text(box.At(1, 1), "安全率 Fs", qv::kTaRight | qv::kTaBottom);
    if (Valid(m_s.planFs)) {
      dc->SelectPen(qv::Pen{qv::PenStyle::Dash, 0, paper ? qv::kBlack : kFs});
      dc->MoveTo(box.At(0, ff(m_s.planFs)));
      dc->LineTo(box.At(1, ff(m_s.planFs)));
      box.Text(box.At(0.01, ff(m_s.planFs)), "計画安全率 " + AxisLabel(m_s.planFs),
               qv::kTaLeft | qv::kTaBottom, 0.9);
    }
    // The factors, a run broken where a step has none.
    dc->SelectPen(qv::SolidPen(paper ? 15 : 2, paper ? qv::kBlack : kFs));
    std::vector<qv::Point> run;
    const int dot = std::max(1, box.FrameHeight() / 100);
    // A run of one point has no segment to show, so it is drawn as a dot. Clearing the run makes
    // the next valid factor start a new line.
    const auto flush = [&] {
      if (run.size() == 1) dc->Ellipse({run[0].x - dot, run[0].y - dot, run[0].x + dot, run[0].y + dot});
      dc->Polyline(run);
      run.clear();
    };
    // Bounded by times and factors rather than n, so a short rain list does not cut the factor
    // line.
    for (std::size_t i = 0; i < std::min(m_s.time.size(), m_s.fs.size()); ++i) {
      if (Valid(m_s.fs[i])) run.push_back(box.At(ft(m_s.time[i]), ff(m_s.fs[i])));
      else flush();
    }
    // The last run has no gap after it to end it and would be lost without this call.
    flush();
  }

  // The sign is tested before the cast, since -1 would become a huge unsigned index.
  if (m_bSelected && m_s.selected >= 0 && static_cast<std::size_t>(m_s.selected) < m_s.time.size()) {
    dc->SelectPen(qv::SolidPen(paper ? 10 : 2, paper ? qv::kBlack : kSelect));
    const double t = m_s.time[static_cast<std::size_t>(m_s.selected)];
    dc->MoveTo(box.At(ft(t), 0));
    dc->LineTo(box.At(ft(t), 1));
  }
  dc->SelectPen(qv::SolidPen(0, qv::kBlack));
  // The bars left a filled brush selected, which would paint over the whole plot here.
  dc->SelectBrush(qv::NullBrush());
  dc->Rectangle(box.Box());
  dc->RestoreDC(saved);
}
