// The zoom mode and scrolling of the section view.
#include <gtest/gtest.h>

#include "app/core/view_zoom.h"

#include <algorithm>
#include <cmath>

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

// A fitted 70 x 40 site in an 800 x 600 window, as the first paint leaves it.
ViewInf FittedSite(qv::ZoomState& z, qv::Size client) {
  ViewInf vi;
  vi.SetExtents(0, 0, 70, 40);
  qv::FitZoom(z, vi, client);
  qv::PrepareFittedPaint(vi, client, {});
  vi.CalcScale();
  return vi;
}

// The model point under a client point once the step is applied (the
// paint of a zoomed view carries the scroll position).
qv::Pt ModelAt(ViewInf vi, const qv::ZoomStep& step, qv::Point client) {
  vi.m_ptScroll = step.scrollPos;
  return vi.DPtoLP(client);
}

TEST(ViewZoomMode, DragZoomsToTheDraggedAreaFromTheFittedAndTheZoomedView) {
  const qv::Size client{800, 600};
  qv::ZoomState z;
  ViewInf vi = FittedSite(z, client);
  const double fitted = vi.m_dScale;
  // Dragged from lower right to upper left: the rectangle's centre comes to
  // the window's centre and its larger proportion fills the window.
  struct Drag {
    qv::Point from, to;
  };
  for (const Drag& d : {Drag{{500, 400}, {300, 250}}, Drag{{100, 100}, {200, 300}}}) {
    ViewInf v = vi;
    qv::ZoomState zz = z;
    qv::ArmZoom(zz);
    const qv::Pt centre = v.DPtoLP((d.from.x + d.to.x) / 2.0, (d.from.y + d.to.y) / 2.0);
    qv::StartZoomDrag(zz, d.from);
    const auto step = qv::FinishZoomDrag(zz, v, d.to, {}, client, client);
    ASSERT_TRUE(step);
    EXPECT_FALSE(zz.armed);
    const double w = std::abs(d.to.x - d.from.x), h = std::abs(d.to.y - d.from.y);
    EXPECT_NEAR(v.m_dScale, fitted * std::min(800 / w, 600 / h), 1e-9);
    const qv::Pt mid = ModelAt(v, *step, {400, 300});
    EXPECT_NEAR(mid.x, centre.x, 1.5 / v.m_dScale);
    EXPECT_NEAR(mid.y, centre.y, 1.5 / v.m_dScale);
    // A second drag in the zoomed view zooms where it was dragged too, not
    // to the section's top-left corner.
    qv::ArmZoom(zz);
    const qv::Pt centre2 = ModelAt(v, *step, {250, 200});
    qv::StartZoomDrag(zz, {200, 150});
    const auto step2 = qv::FinishZoomDrag(zz, v, {300, 250}, step->scrollPos, client, step->total);
    ASSERT_TRUE(step2);
    const qv::Pt mid2 = ModelAt(v, *step2, {400, 300});
    // Near the edge of the section the scroll range may hold it back.
    if (qv::ClampScroll(step2->scrollPos, step2->total, client) == step2->scrollPos) {
      EXPECT_NEAR(mid2.x, centre2.x, 1.5 / v.m_dScale);
      EXPECT_NEAR(mid2.y, centre2.y, 1.5 / v.m_dScale);
    }
  }
  // A click (a drag of a few pixels) zooms as the click does; past the limit
  // the drag stops at the largest scale.
  qv::ArmZoom(z);
  qv::StartZoomDrag(z, {400, 300});
  ViewInf clicked = vi;
  const auto click = qv::FinishZoomDrag(z, clicked, {403, 302}, {}, client, client);
  ASSERT_TRUE(click);
  EXPECT_DOUBLE_EQ(clicked.m_dScale, fitted * 2);
  qv::ArmZoom(z);
  qv::StartZoomDrag(z, {400, 300});
  const auto tiny = qv::FinishZoomDrag(z, vi, {410, 310}, {}, client, client);
  ASSERT_TRUE(tiny);
  EXPECT_DOUBLE_EQ(vi.m_dScale, qv::MaxZoomScale(vi));
  EXPECT_TRUE(tiny->zoomInAllowed);
  // Without a button-down there is nothing to finish.
  EXPECT_FALSE(qv::FinishZoomDrag(z, vi, {0, 0}, {}, client, client));
}

TEST(ViewZoomMode, WheelOutsideTheZoomModeZoomsAboutThePointer) {
  const qv::Size client{800, 600};
  qv::ZoomState z;
  ViewInf vi = FittedSite(z, client);
  const double fitted = vi.m_dScale;
  const qv::Point cursor{250, 420};
  const qv::Pt under = vi.DPtoLP(cursor);
  qv::Point scroll{};
  for (int notch = 1; notch <= 3; ++notch) {
    const auto step = qv::WheelZoomView(z, vi, 120, cursor, scroll, client);
    ASSERT_TRUE(step);
    EXPECT_NEAR(vi.m_dScale, fitted * std::pow(qv::kWheelZoomStep, notch), 1e-9);
    scroll = step->scrollPos;
    const qv::Pt now = ModelAt(vi, *step, cursor);
    EXPECT_NEAR(now.x, under.x, 1.5 / vi.m_dScale) << notch;
    EXPECT_NEAR(now.y, under.y, 1.5 / vi.m_dScale) << notch;
  }
  // Far in, the scale stops at the limit and the zoom command is still allowed.
  const auto far = qv::WheelZoomView(z, vi, 120 * 100, cursor, scroll, client);
  ASSERT_TRUE(far);
  EXPECT_DOUBLE_EQ(vi.m_dScale, qv::MaxZoomScale(vi));
  // Back past the fitted scale: fitted again.
  EXPECT_FALSE(qv::WheelZoomView(z, vi, -120 * 200, cursor, far->scrollPos, client));
  EXPECT_FALSE(vi.m_bZoomed);
  EXPECT_TRUE(z.zoomInAllowed);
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
