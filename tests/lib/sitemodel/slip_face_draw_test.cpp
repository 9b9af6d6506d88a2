// The drawn path of a slip surface with arc sections, recorded on a
// RecordingDC: an arc through three points is drawn once, over both
// sections it covers, and a tangent–tangent arc starts where it touches its
// straight neighbour.
#include <gtest/gtest.h>

#include <cmath>

#include "lib/base/recording_dc.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/view_inf.h"

namespace {

using qv::Pt;

// The one polyline a slip surface draws, back in model units.
std::vector<Pt> DrawnPath(const CSpSlideFace& face, ViewInf vi) {
  qv::RecordingDC dc;
  face.Draw(&dc, &vi, false, false);
  const auto lines = dc.Find(qv::DrawOp::Polyline);
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(dc.Drawings().size(), 1u);
  std::vector<Pt> out;
  if (lines.empty()) return out;
  for (const qv::Point& p : lines[0]->points) out.push_back(vi.DPtoLP(p));
  return out;
}

// 100 device units per metre: the path is exact to 0.01 m.
ViewInf FineView() {
  ViewInf vi;
  vi.SetExtents(-5, -10, 60, 40);
  vi.m_dScale = 100;
  return vi;
}
constexpr double kTol = 0.011;

void AddPoints(CSpSlideFace& face, std::initializer_list<Pt> pts, std::initializer_list<int> styles) {
  auto style = styles.begin();
  for (const Pt& p : pts) face.InsertPoint(face.GetSize(), CDPoint(p.x, p.y), *style++, 2, 0);
}

// The middle point of a three-point arc may still carry a style of its own
// (chosen before the arc was): the drawing ignores it, as the calculation
// does.  The path is the arc from P0 through P1 to P2, then the straight
// section to P3; it never turns back.
TEST(SlipFaceDraw, ThreePointArcIsDrawnOnceWhateverStyleItsMiddlePointCarries) {
  const Pt p0{50, 20}, p1{42, 12}, p2{22, 6}, p3{8, 10};
  const auto circle = qv::CircleThrough3(p0, p1, p2);
  ASSERT_TRUE(circle);
  const ViewInf vi = FineView();
  for (int stale = 0; stale <= 5; ++stale) {
    SCOPED_TRACE(stale);
    CSpSlideFace face;
    AddPoints(face, {p0, p1, p2, p3}, {1, stale, 0, 0});
    const std::vector<Pt> path = DrawnPath(face, vi);
    ASSERT_GE(path.size(), 10u);
    EXPECT_NEAR(path.front().x, p0.x, kTol);
    EXPECT_NEAR(path.front().y, p0.y, kTol);
    EXPECT_NEAR(path.back().x, p3.x, kTol);
    EXPECT_NEAR(path.back().y, p3.y, kTol);
    bool onToe = false;
    for (std::size_t k = 0; k < path.size(); ++k) {
      const Pt q = path[k];
      if (k > 0) {
        EXPECT_LE(q.x, path[k - 1].x + kTol) << "turns back at " << k;
      }
      if (!onToe) {
        EXPECT_NEAR(std::hypot(q.x - circle->c.x, q.y - circle->c.y), circle->r, kTol) << k;
        onToe = std::hypot(q.x - p2.x, q.y - p2.y) <= kTol;
      } else {
        EXPECT_LE(qv::DistanceToSegment(q, p2, p3), kTol) << k;
      }
    }
    EXPECT_TRUE(onToe);
  }
}

// A tangent–tangent arc whose start moves along the preceding section: the
// straight section ends where the arc touches it, short of its own point.
TEST(SlipFaceDraw, TangentArcMovesTheEndOfTheStraightSectionBeforeIt) {
  const Pt pts[] = {{0, 20}, {10, 0}, {20, 0}, {30, 10}};
  const auto arc = qv::SectionArc(pts, 1, 5);
  ASSERT_TRUE(arc);
  const Pt touch = qv::ArcStart(*arc);
  ASSERT_LT(touch.x, pts[1].x - 0.5);  // the case worth drawing
  CSpSlideFace face;
  AddPoints(face, {pts[0], pts[1], pts[2], pts[3]}, {0, 5, 0, 0});
  const std::vector<Pt> path = DrawnPath(face, FineView());
  ASSERT_GE(path.size(), 4u);
  EXPECT_NEAR(path[1].x, touch.x, kTol);
  EXPECT_NEAR(path[1].y, touch.y, kTol);
  for (std::size_t k = 1; k < path.size(); ++k) EXPECT_GE(path[k].x, path[k - 1].x - kTol) << k;
}

}  // namespace
