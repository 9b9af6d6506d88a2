// The zoom mode and scrolling of the section view.
#include <gtest/gtest.h>

#include "app/core/view_zoom.h"

namespace {

TEST(ViewZoomMode, WheelActsOnlyWhileArmedAndStaysWithinLimits) {
  qv::ZoomState z;
  EXPECT_FALSE(qv::WheelZoom(z, 120));
  EXPECT_EQ(z.ratio, 4.0);
  qv::ArmZoom(z);
  struct Case {
    int delta;
    double ratio;
  };
  for (const Case& c : {Case{100000, 20.0}, Case{-990, 2.0}, Case{-5000, 2.0}}) {
    z.ratio = 4.0;
    ASSERT_TRUE(qv::WheelZoom(z, c.delta));
    EXPECT_EQ(z.ratio, c.ratio) << c.delta;
  }
  // Arming again starts from the default ratio.
  qv::ArmZoom(z);
  EXPECT_EQ(z.ratio, 4.0);
}

TEST(ViewZoomMode, RubberBandErasesThePreviousBand) {
  qv::ZoomState z;
  qv::ArmZoom(z);
  const auto first = qv::MoveRubberBand(z, {400, 300}, {800, 600});
  EXPECT_FALSE(first.erase);
  EXPECT_EQ(first.draw, (qv::Rect{200, 150, 600, 450}));
  const auto second = qv::MoveRubberBand(z, {410, 300}, {800, 600});
  ASSERT_TRUE(second.erase);
  EXPECT_EQ(*second.erase, first.draw);
  qv::CancelZoom(z);
  EXPECT_FALSE(z.armed);
  EXPECT_FALSE(z.band);
}

TEST(ViewZoomMode, ClicksZoomUntilTheLimitThenTheFitAllowsAgain) {
  ViewInf vi;
  vi.SetExtents(0, 0, 70, 40);
  const qv::Size client{800, 600};
  qv::ZoomState z;
  qv::FitZoom(z, vi, client);
  qv::PrepareFittedPaint(vi, client, {});
  vi.CalcScale();
  qv::Size total = client;
  qv::Point scroll{};
  int zooms = 0;
  while (z.zoomInAllowed) {
    ASSERT_LT(++zooms, 20);
    qv::ArmZoom(z);
    const qv::ZoomStep step = qv::ZoomClick(z, vi, {400, 300}, scroll, client, total);
    EXPECT_FALSE(z.armed);
    EXPECT_TRUE(vi.m_bZoomed);
    total = step.total;
    scroll = step.scrollPos;
    // The scroll position stays inside the scroll range.
    EXPECT_EQ(qv::ClampScroll(scroll, total, client), scroll);
    EXPECT_EQ(z.zoomInAllowed, 2 * std::max(total.cx, total.cy) <= 32000);
  }
  EXPECT_GT(zooms, 2);
  qv::FitZoom(z, vi, client);
  EXPECT_TRUE(z.zoomInAllowed);
  EXPECT_FALSE(vi.m_bZoomed);
}

TEST(ViewZoomMode, ScrollAndPanStayWithinTheRange) {
  struct Case {
    qv::Point pos;
    qv::Size total;
    qv::Point out;
  };
  const qv::Size client{800, 600};
  for (const Case& c : {Case{{-5, 10}, {2000, 1500}, {0, 10}}, Case{{1500, 1000}, {2000, 1500}, {1200, 900}},
                        Case{{30, 30}, {800, 600}, {0, 0}}, Case{{30, 30}, {400, 300}, {0, 0}}})
    EXPECT_EQ(qv::ClampScroll(c.pos, c.total, client), c.out);
  // The grabbed point follows the pointer.
  EXPECT_EQ(qv::PanScroll({500, 400}, {300, 300}, {2000, 1500}, client), (qv::Point{200, 100}));
}

}  // namespace
