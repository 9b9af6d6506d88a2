// Axes, grid and labels of the section view on the recording device.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/core/view_axes.h"
#include "lib/base/recording_dc.h"
#include "lib/sitemodel/view_inf.h"

namespace {

using qv::DrawOp;

// The site 0..70 x 0..40 fitted into 800 x 600.
ViewInf Fitted(bool print = false) {
  ViewInf vi;
  vi.SetExtents(0, 0, 70, 40);
  vi.m_szArea = {800, 600};
  vi.m_ptRef = {400, 300};
  vi.m_bPrint = print;
  vi.CalcScale();
  return vi;
}

qv::AxesSettings Settings(int mode) { return {mode, 5, 5, 10, 10}; }

TEST(ViewAxes, GridModeDrawsDottedGridFrameAndLabels) {
  struct Case {
    bool print;
    qv::Colour colour;
    int escapement;
  };
  for (const Case& c : {Case{false, qv::Rgb(200, 200, 200), 900}, Case{true, qv::Rgb(64, 64, 64), 2700}}) {
    SCOPED_TRACE(c.print);
    qv::RecordingDC dc;
    const ViewInf vi = Fitted(c.print);
    qv::DrawAxesAndGrid(&dc, vi, Settings(2));
    // 0, 5, ..., 70 across and 0, 5, ..., 40 up.
    const auto lines = dc.Find(DrawOp::Line);
    ASSERT_EQ(lines.size(), 15u + 9u);
    for (const auto* l : lines) {
      EXPECT_EQ(l->pen().style, qv::PenStyle::Dot);
      EXPECT_EQ(l->pen().colour, c.colour);
    }
    // The first vertical line runs the full height at x = 0.
    EXPECT_EQ(lines[0]->points[0], vi.LPtoDP(0, 40));
    EXPECT_EQ(lines[0]->points[1], vi.LPtoDP(0, 0));
    const auto frames = dc.Find(DrawOp::Rectangle);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->pen(), qv::SolidPen(1, c.colour));
    EXPECT_EQ(frames[0]->brush.style, qv::BrushStyle::Null);
    // Labels stop at the last step below the maximum + 0.5.
    const std::vector<std::string> expected{"   0", "  10", "  20", "  30", "  40", "  50", "  60",
                                            "  70", "   0", "  10", "  20", "  30", "  40"};
    EXPECT_EQ(dc.Texts(), expected);
    const auto texts = dc.Find(DrawOp::Text);
    EXPECT_EQ(texts[0]->font().escapement, c.escapement);
    EXPECT_EQ(texts[0]->font().face, "MS Gothic");
    EXPECT_EQ(texts[8]->font().escapement, 0);
    EXPECT_EQ(texts[0]->state.textAlign, qv::kTaRight | qv::kTaTop);
    // After the pass the DC's objects are as before.
    EXPECT_EQ(dc.GetPen(), qv::Pen{});
    EXPECT_EQ(dc.GetFont(), qv::Font{});
  }
}

TEST(ViewAxes, AxesModeDrawsTicksOutsideTheFrame) {
  qv::RecordingDC dc;
  const ViewInf vi = Fitted();
  qv::DrawAxesAndGrid(&dc, vi, Settings(1));
  EXPECT_EQ(dc.Count(DrawOp::Rectangle), 0u);
  const auto lines = dc.Find(DrawOp::Line);
  ASSERT_EQ(lines.size(), 15u + 9u + 2u);
  const int tick = static_cast<int>(std::lround(0.5 * vi.m_dScale));
  const qv::Point origin = vi.LPtoDP(0, 0);
  // Vertical ticks hang below the x axis, horizontal ones stick out left.
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(lines[i]->points[1].y, origin.y);
    EXPECT_NEAR(lines[i]->points[0].y - origin.y, tick, 1);
  }
  for (int i = 15; i < 24; ++i) {
    EXPECT_EQ(lines[i]->points[0].x, origin.x);
    EXPECT_NEAR(origin.x - lines[i]->points[1].x, tick, 1);
  }
  // The two axes: along the bottom to the origin, then up.
  EXPECT_EQ(lines[24]->points[0], vi.LPtoDP(70, 0));
  EXPECT_EQ(lines[25]->points[1], vi.LPtoDP(0, 40));
  // The x labels sit left of their tick by 6 device units, under the tick's end.
  const auto* zero = dc.Find(DrawOp::Text)[0];
  EXPECT_EQ(zero->points[0], (qv::Point{vi.LPtoDP(0, -0.5).x - 6, vi.LPtoDP(0, -0.5).y}));
}

TEST(ViewAxes, BadStepsDrawNothingAndEnd) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const qv::AxesSettings bad[] = {
      {0, 5, 5, 10, 10},  {2, 0, 5, 10, 10},    {1, 5, -1, 10, 10},
      {2, 5, 5, 0, 10},   {1, 5, 5, 10, -0.0},  {2, nan, 5, 10, 10},
      {2, 5, 5, inf, 10}, {2, 1e-9, 5, 10, 10}, {1, 5, 5, 10, 1e-12},
  };
  for (const auto& s : bad) {
    qv::RecordingDC dc;
    qv::DrawAxesAndGrid(&dc, Fitted(), s);
    EXPECT_TRUE(dc.Drawings().empty()) << s.mode << " " << s.gridStepX << " " << s.labelStepY;
  }
}

TEST(ViewAxes, StepCountKeepsTheEndValue) {
  // 0.1 summed ten times falls short of 1.0; counted steps do not.
  EXPECT_EQ(qv::AxisStepCount(0, 1.0, 0.1, true), 11);
  EXPECT_EQ(qv::AxisStepCount(0, 1.0, 0.1, false), 10);
  EXPECT_EQ(qv::AxisStepCount(5, 5, 1, true), 1);
  EXPECT_EQ(qv::AxisStepCount(5, 5, 1, false), 0);
  EXPECT_EQ(qv::AxisStepCount(0, 1e9, 1, true), -1);
}

TEST(ViewAxes, LabelsNeverReadMinusZero) {
  struct Case {
    double v;
    const char* text;
  };
  for (const Case& c : {Case{-0.0, "   0"}, Case{-1e-13, "   0"}, Case{-0.4, "   0"}, Case{0.4, "   0"},
                        Case{-0.6, "  -1"}, Case{-20.0, " -20"}, Case{90.0, "  90"}, Case{1234.0, "1234"}})
    EXPECT_EQ(qv::AxisLabel(c.v), c.text) << c.v;
  // Steps of 0.1 from -0.3 land a hair off 0, and every label rounds.
  qv::RecordingDC dc;
  ViewInf vi;
  vi.SetExtents(-0.3, -0.3, 0.6, 0.6);
  vi.m_szArea = {800, 600};
  vi.m_ptRef = {400, 300};
  vi.CalcScale();
  qv::DrawAxesAndGrid(&dc, vi, {1, 0.1, 0.1, 0.1, 0.1});
  int labels = 0;
  for (const auto* d : dc.Drawings()) {
    if (d->op != DrawOp::Text) continue;
    ++labels;
    EXPECT_EQ(d->text.find("-0"), std::string::npos) << d->text;
  }
  EXPECT_GT(labels, 10);
}

}  // namespace
