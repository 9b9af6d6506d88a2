// Logical <-> device mapping of each mapping mode.
#include <gtest/gtest.h>

#include "lib/base/dc_mapping.h"

namespace qv {
namespace {

// A4 portrait at 300 dpi.
DeviceCaps A4At300() { return DeviceCaps{300.0, 300.0, Size{2480, 3508}}; }

struct MapCase {
  const char* name;
  MapMode mode;
  Point windowOrg, viewportOrg;
  Point logical, device;
};

TEST(DcMapping, LogicalToDeviceInEachMode) {
  const MapCase cases[] = {
      {"text", MapMode::Text, {}, {}, {10, 20}, {10, 20}},
      {"text origins", MapMode::Text, {5, 5}, {100, 50}, {10, 20}, {105, 65}},
      {"lometric inch", MapMode::LoMetric, {}, {}, {254, -254}, {300, 300}},
      {"lometric y up", MapMode::LoMetric, {}, {}, {0, 254}, {0, -300}},
      {"himetric inch", MapMode::HiMetric, {}, {}, {2540, -5080}, {300, 600}},
      {"twips inch", MapMode::Twips, {}, {}, {1440, -720}, {300, 150}},
      {"twips origins", MapMode::Twips, {1440, 0}, {10, 20}, {2880, -1440}, {310, 320}},
      {"lometric rounding", MapMode::LoMetric, {}, {}, {1, -1}, {1, 1}},  // 1.18 px
  };
  for (const MapCase& c : cases) {
    SCOPED_TRACE(c.name);
    DcMapping m(A4At300());
    m.SetMapMode(c.mode);
    m.SetWindowOrg(c.windowOrg);
    m.SetViewportOrg(c.viewportOrg);
    EXPECT_EQ(m.LPtoDP(c.logical), c.device);
    // The inverse lands within a device pixel's worth of logical units.
    Point back = m.DPtoLP(c.device);
    double tol = m.LengthToLogicalX(1.0);
    EXPECT_NEAR(back.x, c.logical.x, tol);
    EXPECT_NEAR(back.y, c.logical.y, tol);
  }
}

TEST(DcMapping, FixedModesReportPageExtentsAndIgnoreNewExtents) {
  DcMapping m(A4At300());
  m.SetMapMode(MapMode::LoMetric);
  EXPECT_EQ(m.GetWindowExt(), (Size{2100, 2970}));  // the page in 0.1 mm
  EXPECT_EQ(m.GetViewportExt(), (Size{2480, -3508}));
  m.SetWindowExt({10, 10});
  EXPECT_EQ(m.GetWindowExt(), (Size{2100, 2970}));
  EXPECT_TRUE(m.YUp());
  m.SetMapMode(MapMode::Text);
  EXPECT_FALSE(m.YUp());
  EXPECT_EQ(m.GetWindowExt(), (Size{1, 1}));
}

TEST(DcMapping, AnisotropicAndIsotropicFollowTheExtents) {
  DcMapping m(A4At300());
  m.SetMapMode(MapMode::Anisotropic);
  m.SetWindowExt({1000, 1000});
  m.SetViewportExt({500, -250});
  EXPECT_EQ(m.LPtoDP(Point{1000, 1000}), (Point{500, -250}));
  EXPECT_EQ(m.DPtoLP(Point{500, -250}), (Point{1000, 1000}));
  m.SetWindowExt({0, 10});  // refused: would divide by zero
  EXPECT_EQ(m.GetWindowExt(), (Size{1000, 1000}));

  // Isotropic takes the smaller magnitude on both axes and keeps the signs.
  m.SetMapMode(MapMode::Isotropic);
  m.SetWindowExt({100, 100});
  m.SetViewportExt({400, -200});
  EXPECT_EQ(m.LPtoDP(Point{100, 100}), (Point{200, -200}));
}

TEST(DcMapping, EnteringAnisotropicKeepsTheScaleInForce) {
  DcMapping m(A4At300());
  m.SetMapMode(MapMode::LoMetric);
  Point before = m.LPtoDP(Point{1000, -500});
  m.SetMapMode(MapMode::Anisotropic);
  Point after = m.LPtoDP(Point{1000, -500});
  EXPECT_NEAR(after.x, before.x, 1);
  EXPECT_NEAR(after.y, before.y, 1);
}

TEST(DcMapping, CentringOnThePageWithTheWindowExtent) {
  // Putting the window origin at (-ext.x/2, ext.y/2) puts logical (0, 0) at
  // the middle of the page, as the section sheet does.
  DcMapping m(A4At300());
  m.SetMapMode(MapMode::HiMetric);
  Size ext = m.GetWindowExt();
  m.SetWindowOrg({-ext.cx / 2, ext.cy / 2});
  Point centre = m.LPtoDP(Point{0, 0});
  EXPECT_NEAR(centre.x, 1240, 1);
  EXPECT_NEAR(centre.y, 1754, 1);
}

}  // namespace
}  // namespace qv
