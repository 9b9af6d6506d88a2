// The mesh exports: nodes, polygon, blank and water-line links, and the
// caches that keep what they built until the next reset.
#include <gtest/gtest.h>

#include <vector>

#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "modelexchange/exchange_state.h"
#include "mx_fixtures.h"

namespace {

using qv::mx::ExchangeState;
using Pts = std::vector<std::pair<double, double>>;

// Small hand-made polygons, slip surfaces and water lines are given to an ExchangeState, and the
// node numbers linking them are checked against numbers worked out by hand. Polygon vertices
// supply the nodes; the other shapes link to a node only where a point coincides with one. Some
// exports look at the model on each call, while others keep their first result until Init, so the
// order of adding and asking matters.
int Add(ExchangeState& s, int kind, const Pts& pts) { return mxtest::AddPoints(s, kind, pts); }

// AddShape refuses slip surfaces, so this puts one straight into the site, which takes ownership.
// It needs a model from Init and, unlike AddShape, creates no case.
void AddSlip(ExchangeState& s, const Pts& pts) {
  auto face = std::make_unique<CSpSlideFace>();
  for (auto [x, y] : pts) face->Add(CDPoint(x, y));
  s.Site()->Add(std::move(face));
}

TEST(Mesh, CachedNodesAndLinksStayUntilTheReset) {
  ExchangeState s;
  s.Init();
  Add(s, 6, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  double x, y;
  ASSERT_EQ(s.GetNode(0, &x, &y), 1);
  // Asking before the model changes fills the caches whose staleness is checked below.
  const int row = s.GetLinkPoly(0, 0);
  // The model changes: the uncached exports see it, the cached ones not.
  Add(s, 6, {{30, 0}, {40, 0}, {40, 10}});
  // The triangle shares no vertex with the square, so 4 + 3 = 7 nodes are counted, while the
  // cached list still ends at node 3.
  EXPECT_EQ(s.GetNodeCount(), 7);
  EXPECT_EQ(s.GetNode(4, &x, &y), 0);
  EXPECT_EQ(s.GetLinkPoly(0, 0), row);
  // Rows exist for any polygon index, not only the first fifty.
  for (int i = 0; i < 60; ++i) Add(s, 6, {{100.0 + i, 0}, {101.0 + i, 0}, {100.5 + i, 1}});
  // Two polygons plus sixty make 62, so 61 is the last index; its triangle has links 0 to 2.
  EXPECT_EQ(s.GetLinkCountPoly(61), 3);
  EXPECT_GE(s.GetLinkPoly(61, 2), 0);
  EXPECT_EQ(s.GetLinkPoly(61, 3), -1);
  EXPECT_EQ(s.GetLinkPoly(62, 0), -1);
  s.Init();
  EXPECT_EQ(s.GetNode(0, &x, &y), 0);
}

TEST(Mesh, BlanksRunClockwise) {
  ExchangeState s;
  s.Init();
  Add(s, 6, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  const Pts anticlockwise = {{0, 0}, {10, 0}, {10, 10}};
  const Pts clockwise = {{0, 0}, {10, 10}, {10, 0}};
  AddSlip(s, anticlockwise);
  AddSlip(s, clockwise);
  AddSlip(s, {{0, 0}, {5, 5}, {10, 10}});  // no area: as stored
  ASSERT_EQ(s.GetBlankCount(), 3);
  // Polygon nodes: the square reversed, so (0,10) 0, (10,10) 1, (10,0) 2, (0,0) 3.
  const struct {
    int blank;
    std::vector<int> nodes;
  } cases[] = {{0, {1, 2, 3}}, {1, {3, 1, 2}}, {2, {3, -1, 1}}};
  // Blank 0 is turned round to (10,10), (10,0), (0,0), giving 1, 2, 3. Blank 1 keeps its order. In
  // blank 2 the point (5,5) is no polygon vertex and gets -1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.blank);
    std::vector<int> got(3, -1);
    EXPECT_EQ(s.GetPolygonLinkBlank(c.blank, got.data()), 3);
    EXPECT_EQ(got, c.nodes);
  }
  ExchangeState noCase;
  noCase.Init();
  AddSlip(noCase, anticlockwise);
  EXPECT_EQ(noCase.GetBlankCount(), 0);
}

TEST(Mesh, WaterLineLinksOnlyItsPolygonVertices) {
  ExchangeState s;
  s.Init();
  Add(s, 6, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  Add(s, 2, {{-5, 8}, {0, 10}, {5, 9}, {10, 10}, {15, 9}});
  std::vector<int> nodes(5, 99);
  EXPECT_EQ(s.GetPolygonLinkWaterline(nodes.data()), 5);
  // Only slots whose point is a polygon vertex are written: (0,10) is node 0 and (10,10) node 1,
  // and the others keep the filler 99.
  EXPECT_EQ(nodes, (std::vector<int>{99, 0, 99, 1, 99}));
  EXPECT_EQ(s.GetLinkCountWaterline(), 5);
  double x, y;
  EXPECT_EQ(s.GetLinkWaterline(2, &x, &y), 2);
  EXPECT_EQ(x, 5.0);
  EXPECT_EQ(y, 9.0);
  EXPECT_EQ(s.GetLinkWaterline(5, &x, &y), -1);
}

TEST(Mesh, FailsWithoutModelOrCase) {
  ExchangeState s;
  double x[4], y[4];
  int n[4];
  EXPECT_EQ(s.GetPolygonNodes(x, y), -1);
  EXPECT_EQ(s.GetNodeCount(), -1);
  // Failure values differ between exports: the polygon and water-line counts answer 0, the node
  // count -1.
  EXPECT_EQ(s.GetPolygonCount(), 0);
  EXPECT_EQ(s.GetPolygonLink(0, n), -1);
  EXPECT_EQ(s.GetPolygonLinkBlank(0, n), -1);
  EXPECT_EQ(s.GetPolygonLinkWaterline(n), -1);
  EXPECT_EQ(s.GetLinkCountWaterline(), 0);
  EXPECT_EQ(s.GetLinkPoly(0, 0), -1);
  EXPECT_EQ(s.GetLinkBlank(0, 0), -1);
}

}  // namespace
