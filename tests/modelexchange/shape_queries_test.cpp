// Shapes in and out of the exchange state, the stratum polygons of the
// active terrain and the working slip surface.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "lib/base/cp932.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "modelexchange/exchange_state.h"
#include "mx_fixtures.h"

namespace {

using qv::mx::ExchangeState;
using Pts = std::vector<std::pair<double, double>>;

// Shapes go into an ExchangeState as coordinate arrays and are read back through its queries, with
// refusals checked as closely as successes. The first accepted shape in an empty model also
// creates the current case, which the polygon building needs. Stratum polygons are either added
// directly or built from a terrain and its stratum lines, and then searched, crossed and counted.
// The working slip surface stands apart from this and can be set before Init.
int Add(ExchangeState& s, int kind, const Pts& pts) { return mxtest::AddPoints(s, kind, pts); }

// The two squares share the edge x = 10, which the point search and the crossing count below rely
// on.
const Pts kSquareA = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const Pts kSquareB = {{10, 0}, {20, 0}, {20, 10}, {10, 10}};

TEST(AddShape, PolygonIntoAnEmptyModelMakesTerrainAndCase) {
  ExchangeState s;
  s.Init();
  EXPECT_EQ(Add(s, 6, kSquareA), 0);
  EXPECT_EQ(s.CurrentCase(), 0);
  EXPECT_EQ(s.Site()->GetShapeSize(kKindTopograph), 1);
  EXPECT_TRUE(s.Case(0)->IsActive(kKindTopograph, 0));
  EXPECT_EQ(Add(s, 6, kSquareB), 1);
  EXPECT_EQ(s.GetShapeCount(6), 2);
  // Indexes run separately for each kind, so the first stratum line is 0 although two polygons are
  // already there.
  EXPECT_EQ(Add(s, 1, {{0, 5}, {20, 5}}), 0);
  EXPECT_EQ(s.ShapeName(1, 0), "地層境界");
}

TEST(AddShape, RefusesAndChangesNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // These arrays are good, so each row below has just one reason to be refused.
  const double x[] = {0, 10}, y[] = {0, 0};
  const double xNan[] = {0, nan}, yInf[] = {inf, 0};
  const struct {
    const char* what;
    int kind, count;
    const double *x, *y;
  } cases[] = {
      {"slip surface kind", 3, 2, x, y},
      {"load kind", 4, 2, x, y},
      {"boring kind", 5, 2, x, y},
      {"negative count", 0, -1, x, y},
      {"null x", 0, 2, nullptr, y},
      {"null y", 0, 2, x, nullptr},
      {"NaN", 0, 2, xNan, y},
      {"infinity", 2, 2, x, yInf},
  };
  ExchangeState s;
  EXPECT_EQ(s.AddShape(0, 2, x, y), -1);  // no model
  s.Init();
  // All rows run on the same state, so anything a refused call left behind would also show up in
  // the rows after it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(s.AddShape(c.kind, c.count, c.x, c.y), -1);
    for (int k = 0; k < kShapeKindCount; ++k) EXPECT_EQ(s.Site()->GetShapeSize(k), 0);
    EXPECT_EQ(s.CaseCount(), 0);
  }
}

TEST(ShapeQueries, StylesOnlyForSlipSurfacesAndOnlyWhenAsked) {
  ExchangeState s;
  s.Init();
  Add(s, 0, {{0, 10}, {20, 10}, {40, 0}});
  // Null arrays ask for the point count alone, which lets a caller size its buffers before a
  // second call.
  ASSERT_EQ(s.GetCoordinats(0, 0, nullptr, nullptr, nullptr, nullptr), 3);
  double x[3], y[3];
  int style[3] = {7, 7, 7};
  EXPECT_EQ(s.GetCoordinats(0, 0, x, y, style, nullptr), 3);
  EXPECT_EQ(style[0], 7);  // a terrain has no styles
  EXPECT_EQ(x[2], 40.0);
  EXPECT_EQ(s.GetCoordinats(0, 1, x, y, style, nullptr), -1);
  EXPECT_EQ(s.GetCoordinats(4, 0, x, y, style, nullptr), -1);
  EXPECT_EQ(s.GetShapeName(0, 1, nullptr), 0);
}

TEST(Polygons, FindCrossAndInnerPoint) {
  ExchangeState s;
  s.Init();
  double x[8], y[8];
  Add(s, 0, {{0, 10}, {20, 10}});  // terrain 0, no polygon list yet
  // A terrain without stratum polygons is an error for the crossing query, whereas a line that
  // misses existing polygons still answers 2.
  EXPECT_EQ(s.GetCrossPointsByPolygon(0, 5, 20, 5, x, y), -1);
  EXPECT_EQ(s.FindPolygon(5, 5), -1);
  ExchangeState p;
  p.Init();
  Add(p, 6, kSquareA);
  Add(p, 6, kSquareB);
  EXPECT_EQ(p.FindPolygon(5, 5), 0);
  EXPECT_EQ(p.FindPolygon(10, 5), 1);  // the shared edge: the higher index
  EXPECT_EQ(p.FindPolygon(50, 5), -1);
  // The shared edge at x = 10 counts once although both squares have it: two ends plus three
  // crossings make 5.
  EXPECT_EQ(p.GetCrossPointsByPolygon(-5, 5, 25, 5, x, y), 5);    // ends and x = 0, 10, 20
  EXPECT_EQ(p.GetCrossPointsByPolygon(-5, 50, 25, 50, x, y), 2);  // misses: the two ends
  EXPECT_EQ(x[0], -5.0);
  EXPECT_EQ(p.GetPolyInner(0, x, y), 1);
  EXPECT_GT(x[0], 0.0);
  EXPECT_LT(x[0], 10.0);
  EXPECT_EQ(p.GetPolyInner(2, x, y), 0);
  QklvTisoRecord t;
  // Polygons added through AddShape carry no stratum property, so there is nothing to fill the
  // record from.
  EXPECT_EQ(p.GetTisoProperty(&t, 0), -1);  // no property bound
}

TEST(Polygons, BuiltFromTerrainAndLinesReplaceTheList) {
  ExchangeState s;
  s.Init();
  EXPECT_EQ(s.CreatePolygon(0.0), -1);  // no case
  Add(s, 0, {{0, 20}, {20, 20}, {40, 10}, {60, 10}});
  Add(s, 1, {{0, 12}, {60, 4}});
  // One stratum line from edge to edge divides the ground under the terrain into two polygons.
  EXPECT_EQ(s.CreatePolygon(0.0), 2);
  // A second build still answers 2, not 4, because it replaces the polygon list instead of adding
  // to it.
  EXPECT_EQ(s.CreatePolygon(0.0), 2);
  EXPECT_EQ(s.GetPolygonCount(), 2);
  // A line end a hair off the terrain's edge: rounding lets it meet.
  ExchangeState r;
  r.Init();
  Add(r, 0, {{0, 20}, {20, 20}, {40, 10}, {60, 10}});
  // Both ends stop 0.0004 short of the terrain's edges at 0 and 60.
  Add(r, 1, {{0.0004, 12}, {59.9996, 4}});
  EXPECT_EQ(r.CreatePolygonRoundEdge(), 2);
}

TEST(SlipSurface, SecondShapeReplacesTheFirstWithItsDrawingForm) {
  ExchangeState s;
  const double x1[] = {0, 10, 20}, y1[] = {10, 0, 10};
  const int straight[] = {0, 0, 0};
  EXPECT_EQ(s.GetSlidePointsCount(), -1);
  // No Init has been called, yet the shape is accepted: the working slip surface needs no model.
  EXPECT_NE(s.SetSlideShape(3, x1, y1, straight), 0);
  EXPECT_EQ(s.GetSlidePointsCount(), 3);
  // A three-point arc: one arc from the first to the last point.
  const int arc[] = {1, 0, 0};
  const double y2[] = {10, 2, 10};
  EXPECT_NE(s.SetSlideShape(3, x1, y2, arc), 0);
  // The count may differ from the three points given, since the stored form is the one used for
  // drawing.
  ASSERT_GE(s.GetSlidePointsCount(), 2);
  double px, py, a[5] = {0, 0, 0, 0, 0};
  int isArc = 0;
  ASSERT_EQ(s.GetSlidePoint(0, &px, &py, &isArc, a), 1);
  EXPECT_EQ(isArc, 1);
  // The first two values are the arc's centre and the third its radius. The circle through (0,10),
  // (10,2) and (20,10) has its centre at (10, 12.25) and radius 10.25, so both ends lie that far
  // from it.
  EXPECT_NEAR(std::hypot(px - a[0], py - a[1]), a[2], 1e-9);
  EXPECT_EQ(s.GetSlidePoint(99, &px, &py, &isArc, a), 0);
  EXPECT_EQ(s.SetSlideShape(-1, x1, y1, straight), 0);
}

TEST(CaseRecord, UntouchedWithoutACurrentCase) {
  ExchangeState s;
  QklvCaseRecord rec;
  std::memset(&rec, 0x33, sizeof rec);
  EXPECT_FALSE(s.GetCasePac(&rec));
  s.Init();
  // After Init there is a model but still no case, so the record must stay unwritten here too.
  EXPECT_FALSE(s.GetCasePac(&rec));
  const unsigned char* b = reinterpret_cast<const unsigned char*>(&rec);
  EXPECT_EQ(b[0], 0x33);
  EXPECT_EQ(b[sizeof rec - 1], 0x33);
}

}  // namespace
