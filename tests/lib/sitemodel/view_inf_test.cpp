// ViewInf: model <-> device mapping, the fit and the zoom arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "lib/sitemodel/view_inf.h"

namespace {

// A 100 m x 50 m site fitted into a 630 x 380 client area.
ViewInf FittedView(bool print = false) {
  ViewInf vi;
  vi.SetExtents(0.0, 0.0, 100.0, 50.0);
  qv::FitView(vi, {630, 380});
  qv::PrepareFittedPaint(vi, {630, 380}, {0, 0});
  vi.m_bPrint = print;
  vi.CalcScale();
  return vi;
}

TEST(ViewInf, FitPutsTheSiteInsideTheMarginsWithModelYUp) {
  ViewInf vi = FittedView();
  EXPECT_DOUBLE_EQ(vi.m_dScale, 5.7);                       // min(570 / 100, 320 / 50)
  EXPECT_EQ(vi.LPtoDP(50.0, 25.0), (qv::Point{315, 190}));  // centre
  EXPECT_EQ(vi.LPtoDP(0.0, 50.0), (qv::Point{30, 48}));     // upper left
  EXPECT_EQ(vi.LPtoDP(100.0, 0.0), (qv::Point{600, 333}));  // lower right
  // The print picture's y-up units turn the y direction round.
  ViewInf pr = FittedView(true);
  EXPECT_EQ(pr.LPtoDP(0.0, 50.0), (qv::Point{30, 333}));
}

TEST(ViewInf, ConversionsAreInverseInEveryState) {
  struct Case {
    const char* name;
    bool zoomed, print;
    qv::Point scroll;
  } cases[] = {{"fitted", false, false, {0, 0}},
               {"fitted print", false, true, {0, 0}},
               {"fitted, scrolled DC", false, false, {7, -3}},
               {"zoomed", true, false, {400, 250}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewInf vi = FittedView(c.print);
    vi.m_bZoomed = c.zoomed;
    vi.m_szMargin = {40, 20};
    vi.m_ptScroll = c.scroll;
    for (qv::Pt p : {qv::Pt{0, 0}, qv::Pt{12.5, 40.25}, qv::Pt{100, 50}}) {
      qv::Point d = vi.LPtoDP(p);
      qv::Pt back = vi.DPtoLP(d);
      EXPECT_NEAR(back.x, p.x, 0.5 / vi.m_dScale + 1e-9);
      EXPECT_NEAR(back.y, p.y, 0.5 / vi.m_dScale + 1e-9);
    }
    // Model y up: a higher point is higher on the device.
    bool higherIsSmallerY = vi.LPtoDP(0, 10).y < vi.LPtoDP(0, 0).y;
    EXPECT_EQ(higherIsSmallerY, !c.print);
  }
}

TEST(ViewInf, DegenerateInputStaysFinite) {
  ViewInf vi;
  vi.SetExtents(5.0, 3.0, 5.0, 3.0);  // a single point
  vi.m_szArea = {20, 20};             // smaller than the margins
  vi.CalcScale();
  EXPECT_GT(vi.m_dScale, 0.0);
  EXPECT_TRUE(std::isfinite(vi.m_dScale));
  // The no-value sentinel cannot overflow the device coordinates.
  qv::Point far = FittedView().LPtoDP(-9e32, 9e32);
  EXPECT_EQ(far.x, -1000000000);
  EXPECT_EQ(far.y, -1000000000);
}

TEST(ViewZoom, WheelRatioStaysWithinItsLimits) {
  EXPECT_DOUBLE_EQ(qv::WheelZoomRatio(4.0, 120), 4.48);
  EXPECT_DOUBLE_EQ(qv::WheelZoomRatio(4.0, 100000), 20.0);
  EXPECT_DOUBLE_EQ(qv::WheelZoomRatio(4.0, -100000), 2.0);
  EXPECT_DOUBLE_EQ(qv::WheelZoomRatio(4.0, -1000), 2.0);
}

TEST(ViewZoom, RubberBandTruncatesItsHalfSizes) {
  EXPECT_EQ(qv::ZoomRubberBand({100, 100}, {630, 381}, 4.0), (qv::Rect{-57, 5, 257, 195}));
  EXPECT_EQ(qv::ZoomRubberBand({10, 10}, {100, 60}, 2.0), (qv::Rect{-40, -20, 60, 40}));
}

TEST(ViewZoom, ZoomKeepsTheCornerPointAndStopsBefore16Bits) {
  const qv::Size client{630, 380};
  ViewInf vi = FittedView();
  const qv::Point click{300, 200};
  // The model point under the rubber band's upper-left corner.
  const qv::Pt corner = vi.DPtoLP(qv::Point{300 - 157, 200 - 95});

  qv::ZoomStep s1 = qv::ZoomAtPoint(vi, click, {0, 0}, client, client, 4.0);
  EXPECT_TRUE(vi.m_bZoomed);
  EXPECT_DOUBLE_EQ(vi.m_dScale, 11.4);
  EXPECT_EQ(s1.total, (qv::Size{1710, 855}));
  EXPECT_EQ(vi.m_szArea, s1.total);
  EXPECT_EQ(vi.m_szMargin, (qv::Size{285, 142}));  // (1710-1140)/2, (855-570)/2 truncated
  // Scrolled to s1.scrollPos, the corner point sits at the window's corner.
  vi.m_ptScroll = s1.scrollPos;
  qv::Point atWindow = vi.LPtoDP(corner);
  EXPECT_NEAR(atWindow.x, 0, 1);
  EXPECT_NEAR(atWindow.y, 0, 1);
  EXPECT_TRUE(s1.zoomInAllowed);

  // From the zoomed view the corner keeps its relative place in the total.
  vi.m_ptScroll = {};
  qv::ZoomStep s2 = qv::ZoomAtPoint(vi, click, s1.scrollPos, client, s1.total, 4.0);
  const qv::Point c2{s1.scrollPos.x + 300 - 157, s1.scrollPos.y + 200 - 95};
  EXPECT_EQ(s2.scrollPos.x, int(s2.total.cx * (double(c2.x) / s1.total.cx)));
  EXPECT_EQ(s2.scrollPos.y, int(s2.total.cy * (double(c2.y) / s1.total.cy)));

  // Doubling goes on until twice the larger total passes 32000.
  qv::ZoomStep s = s2;
  int zooms = 2;
  while (s.zoomInAllowed && zooms < 20) {
    s = qv::ZoomAtPoint(vi, click, {0, 0}, client, s.total, 4.0);
    ++zooms;
  }
  EXPECT_FALSE(s.zoomInAllowed);
  EXPECT_GT(2 * std::max(s.total.cx, s.total.cy), 32000);
  EXPECT_LE(std::max(s.total.cx, s.total.cy), 32000);
}

TEST(ViewZoom, FitResetsTheZoom) {
  ViewInf vi = FittedView();
  qv::ZoomAtPoint(vi, {10, 10}, {0, 0}, {630, 380}, {630, 380}, 4.0);
  qv::FitView(vi, {630, 380});
  EXPECT_FALSE(vi.m_bZoomed);
  EXPECT_EQ(vi.m_szMargin, (qv::Size{30, 30}));
  EXPECT_EQ(vi.m_ptRef, (qv::Point{30, 350}));
  qv::PrepareFittedPaint(vi, {630, 380}, {0, 0});
  EXPECT_EQ(vi.m_ptRef, (qv::Point{315, 190}));
}

}  // namespace
