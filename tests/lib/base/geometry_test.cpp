/*
 * Checks the qv functions for polylines, segments, polygons and circles against small shapes whose
 * answers can be worked out by hand. The table tests hold one input and its expected result per
 * row, and a loop calls the function and compares the two, with the row's name or x in the failure
 * text. Where a result may be absent, its presence is asserted first, because the later lines
 * dereference it or index into it. The shapes shared between tests are const, so the tests can run
 * in any order.
 */
#include "lib/base/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "lib/base/sentinel.h"

namespace {

using qv::Pt;
// Slack for computed results. The tables use offsets of 1e-10 for input that should still count as
// touching, and 1e-6 or more for input that should count as a miss.
constexpr double kNear = 1e-9;

// Copies both arguments so that each is evaluated once, and checks y even when x fails. The
// preprocessor splits arguments at commas inside braces, so a literal point must be wrapped in
// parentheses, as in (Pt{-5, 0}).
#define EXPECT_PT(a, b)                           \
  do {                                            \
    Pt a_ = (a), b_ = (b);                        \
    EXPECT_NEAR(a_.x, b_.x, kNear) << "x of " #a; \
    EXPECT_NEAR(a_.y, b_.y, kNear) << "y of " #a; \
  } while (0)

// ---- Polylines -------------------------------------------------------------

// A terrain with a vertical cliff at x = 10.
const std::vector<Pt> kCliff = {{0, 0}, {10, 10}, {10, 20}, {20, 20}};

// A missing point breaks the line instead of being bridged: with (0,0), a gap and (5,5), x = 2 has
// no height. Where x is met more than once, the earliest segment wins: at x = 7 the line (0,0),
// (10,0), (5,5) gives 0 from its first segment, not 3 from its second.
TEST(YAtX, FollowsThePolylineFromItsFirstPoint) {
  const struct {
    std::vector<Pt> line;
    double x;
    // Empty when the line has no height at x: x beyond the ends, in a gap, or itself missing, or a
    // line without points.
    std::optional<double> y;
  } cases[] = {
      {kCliff, 5, 5.0},
      {kCliff, 0, 0.0},
      {kCliff, 10, 10.0},  // the cliff is first reached at its foot
      {kCliff, 15, 20.0},
      {kCliff, 20 + 1e-10, 20.0},  // within tolerance of the end
      {kCliff, -0.001, std::nullopt},
      {kCliff, 20.001, std::nullopt},
      {{{0, 0}, {10, 0}, {5, 5}}, 7, 0.0},                     // not x-monotone: first segment
      {{{0, 0}, {qv::kNoValue, 3}, {5, 5}, {10, 5}}, 7, 5.0},  // missing point skipped
      {{{0, 0}, {qv::kNoValue, 3}, {5, 5}}, 2, std::nullopt},
      {{{3, 4}}, 3, 4.0},
      {{}, 0, std::nullopt},
      {kCliff, qv::kNoValue, std::nullopt},
  };
  for (const auto& c : cases) {
    auto y = qv::YAtX(c.line, c.x);
    // Stops the test on a mismatch, since the comparison below reads both optionals.
    ASSERT_EQ(y.has_value(), c.y.has_value()) << "x=" << c.x;
    if (y) {
      EXPECT_DOUBLE_EQ(*y, *c.y) << "x=" << c.x;
    }
  }
}

TEST(CrossingsAtX, ListsEveryMeetingPointOnce) {
  // x swings between 0 and 10 while y climbs from 0 to 30, so x = 5 is met on all three segments,
  // at 5, 15 and 25. At x = 10 the line has a shared vertex at y = 10 and its last point at y =
  // 30.
  const std::vector<Pt> zigzag = {{0, 0}, {10, 10}, {0, 20}, {10, 30}};
  const struct {
    std::vector<Pt> line;
    double x;
    // In ascending order, which the vector comparison below also enforces.
    std::vector<double> ys;
  } cases[] = {
      {kCliff, 10, {10, 20}},  // a vertical segment gives both ends
      {kCliff, 5, {5}},       {zigzag, 5, {5, 15, 25}}, {zigzag, 10, {10, 30}},  // shared vertex counted once
      {zigzag, 0, {0, 20}},   {zigzag, 11, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qv::CrossingsAtX(c.line, c.x), c.ys) << "x=" << c.x;
    // Roomier than the longest expected list, which has three values, so nothing is cut off here.
    double buf[8];
    size_t n = qv::CrossingsAtX(c.line, c.x, std::span<double>(buf));
    ASSERT_EQ(n, c.ys.size());
    EXPECT_EQ(std::vector<double>(buf, buf + n), c.ys);
  }
  // A buffer too small keeps the lowest values and says that more exist.
  double two[2];
  // The return value counts the crossings found, not those stored, so a caller detects a short
  // buffer by comparing it with the buffer's size.
  EXPECT_EQ(qv::CrossingsAtX(zigzag, 5, std::span<double>(two)), 3u);
  EXPECT_EQ(two[0], 5);
  EXPECT_EQ(two[1], 15);
}

// ---- Segments --------------------------------------------------------------

TEST(IntersectSegments, Cases) {
  using qv::SegHit;
  // For Point, q repeats p. For Overlap, p and q are the ends of the shared stretch, in the
  // direction of a.
  const struct {
    const char* name;
    Pt a0, a1, b0, b1;
    SegHit kind;
    Pt p, q;
    // Position of p as a fraction of the way along a and along b. In the "overlap" row p is (4,0):
    // 0.4 of the way from (0,0) to (10,0), and 1 on b because b runs from (12,0) to (4,0).
    double ta, tb;
  } cases[] = {
      {"cross", {0, 0}, {10, 10}, {0, 10}, {10, 0}, SegHit::Point, {5, 5}, {5, 5}, 0.5, 0.5},
      {"T touch", {0, 0}, {10, 0}, {4, 0}, {4, 5}, SegHit::Point, {4, 0}, {4, 0}, 0.4, 0},
      {"touch by end of a", {4, 5}, {4, 0}, {0, 0}, {10, 0}, SegHit::Point, {4, 0}, {4, 0}, 1, 0.4},
      {"shared end", {0, 0}, {1, 1}, {1, 1}, {2, 0}, SegHit::Point, {1, 1}, {1, 1}, 1, 0},
      {"end within tol", {0, 0}, {10, 0}, {4, 1e-10}, {4, 5}, SegHit::Point, {4, 1e-10}, {4, 1e-10}, 0.4, 0},
      {"parallel", {0, 0}, {10, 0}, {0, 1}, {10, 1}, SegHit::None, {}, {}, 0, 0},
      {"lines cross beyond ends", {0, 0}, {1, 1}, {3, 0}, {2, 1}, SegHit::None, {}, {}, 0, 0},
      {"near miss", {0, 0}, {10, 0}, {4, 1e-6}, {4, 5}, SegHit::None, {}, {}, 0, 0},
      {"overlap", {0, 0}, {10, 0}, {12, 0}, {4, 0}, SegHit::Overlap, {4, 0}, {10, 0}, 0.4, 1},
      {"contained", {0, 0}, {10, 0}, {2, 0}, {3, 0}, SegHit::Overlap, {2, 0}, {3, 0}, 0.2, 0},
      {"collinear touch", {0, 0}, {10, 0}, {10, 0}, {15, 0}, SegHit::Point, {10, 0}, {10, 0}, 1, 0},
      {"collinear apart", {0, 0}, {10, 0}, {11, 0}, {15, 0}, SegHit::None, {}, {}, 0, 0},
      {"point on segment", {5, 0}, {5, 0}, {0, 0}, {10, 0}, SegHit::Point, {5, 0}, {5, 0}, 0, 0.5},
      {"point off segment", {5, 1}, {5, 1}, {0, 0}, {10, 0}, SegHit::None, {}, {}, 0, 0},
      {"two equal points", {5, 1}, {5, 1}, {5, 1}, {5, 1}, SegHit::Point, {5, 1}, {5, 1}, 0, 0},
      {"missing point", {0, 0}, {qv::kNoValue, 0}, {0, 10}, {10, 0}, SegHit::None, {}, {}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = qv::IntersectSegments(c.a0, c.a1, c.b0, c.b1);
    ASSERT_EQ(r.kind, c.kind);
    // The points and fractions in None rows are only fillers, so they are not compared.
    if (c.kind == SegHit::None) continue;
    EXPECT_PT(r.p, c.p);
    EXPECT_PT(r.q, c.q);
    EXPECT_NEAR(r.ta, c.ta, kNear);
    EXPECT_NEAR(r.tb, c.tb, kNear);
  }
}

TEST(IntersectSegments, TouchingEndsAreReportedExactly) {
  // Far from the origin, a vertex lying on the other segment comes back as
  // the vertex itself, not a recomputed near copy.
  Pt v{12345.678, 987.654321};
  auto r = qv::IntersectSegments({12340.0, 987.654321}, {12350.0, 987.654321}, v, {12346.0, 1000.0});
  ASSERT_EQ(r.kind, qv::SegHit::Point);
  // Uses == because EXPECT_PT would accept a recomputed point whose rounding error is below 1e-9.
  EXPECT_EQ(r.p, v);
}

TEST(IntersectPolylines, OrderedAlongTheFirstAndMergedAtVertices) {
  // Level at y = 10, then down a slope to y = 0 at x = 20, then level again. In the first row the
  // other line runs from right to left, yet the hits are expected from left to right, as the
  // terrain runs. An overlap yields two hits, the ends of the shared stretch.
  const std::vector<Pt> terrain = {{0, 10}, {10, 10}, {20, 0}, {30, 0}};
  const struct {
    const char* name;
    std::vector<Pt> other;
    std::vector<Pt> expected;
  } cases[] = {
      {"two crossings", {{25, -5}, {25, 5}, {5, 5}, {5, 15}}, {{5, 10}, {15, 5}, {25, 0}}},
      {"through a vertex", {{10, 0}, {10, 20}}, {{10, 10}}},
      {"vertex on vertex", {{5, 20}, {10, 10}, {15, 20}}, {{10, 10}}},
      {"overlap", {{22, 0}, {40, 0}}, {{22, 0}, {30, 0}}},
      {"apart", {{0, 20}, {30, 20}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto hits = qv::IntersectPolylines(terrain, c.other);
    ASSERT_EQ(hits.size(), c.expected.size());
    for (size_t i = 0; i < hits.size(); ++i) EXPECT_PT(hits[i].p, c.expected[i]);
  }
}

// ---- Polygons --------------------------------------------------------------

const std::vector<Pt> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
// The left and right corners both lie at y = 5, the height of the three "vertex row" probes, so a
// horizontal ray from those probes meets corners instead of the middle of edges.
const std::vector<Pt> kDiamond = {{0, 5}, {5, 0}, {10, 5}, {5, 10}};
// A "U": the notch 3 < x < 7, y > 3 is outside.
const std::vector<Pt> kU = {{0, 0}, {10, 0}, {10, 10}, {7, 10}, {7, 3}, {3, 3}, {3, 10}, {0, 10}};

TEST(PointInPolygon, InsideOutsideAndEdges) {
  using qv::Containment;
  // Neither the winding direction nor a repeated closing point may change the answer. Two points
  // enclose nothing, so a probe is either on their edge or outside.
  const struct {
    const char* name;
    std::vector<Pt> poly;
    Pt p;
    Containment expected;
  } cases[] = {
      {"inside", kSquare, {5, 5}, Containment::Inside},
      {"outside", kSquare, {11, 5}, Containment::Outside},
      {"on edge", kSquare, {10, 5}, Containment::OnEdge},
      {"on vertex", kSquare, {0, 0}, Containment::OnEdge},
      {"within tol of edge", kSquare, {5, -1e-10}, Containment::OnEdge},
      {"just outside", kSquare, {5, -1e-6}, Containment::Outside},
      {"just inside", kSquare, {5, 1e-6}, Containment::Inside},
      {"closed repetition", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {5, 5}, Containment::Inside},
      {"clockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {5, 5}, Containment::Inside},
      {"ray through vertices", kDiamond, {2, 5}, Containment::Inside},
      {"left of vertex row", kDiamond, {-1, 5}, Containment::Outside},
      {"right of vertex row", kDiamond, {11, 5}, Containment::Outside},
      {"notch", kU, {5, 5}, Containment::Outside},
      {"notch floor", kU, {5, 3}, Containment::OnEdge},
      {"arm", kU, {1.5, 8}, Containment::Inside},
      {"degenerate", {{0, 0}, {10, 0}}, {5, 1}, Containment::Outside},
      {"degenerate edge", {{0, 0}, {10, 0}}, {5, 0}, Containment::OnEdge},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qv::PointInPolygon(c.p, c.poly), c.expected) << c.name;
  }
  // The last argument decides whether a point on the edge, here x = 10, counts as in the polygon.
  EXPECT_TRUE(qv::IsInPolygon({10, 5}, kSquare, true));
  EXPECT_FALSE(qv::IsInPolygon({10, 5}, kSquare, false));
  // A caller's own tolerance widens the edge band (e.g. for picking).
  EXPECT_EQ(qv::PointInPolygon({10.05, 5}, kSquare, 0.1), qv::Containment::OnEdge);
}

TEST(PolygonMeasures, AreaAndCentroid) {
  // Moving the square must leave its area unchanged to within 1e-9 and shift its centroid by
  // exactly this offset.
  const Pt far{1e6, 5e5};
  std::vector<Pt> farSquare;
  for (Pt p : kSquare) farSquare.push_back(p + far);
  const struct {
    const char* name;
    std::vector<Pt> poly;
    // Positive for counter-clockwise order, negative for clockwise. The U is the 10 by 10 square
    // less its 4 by 7 notch: 100 - 28 = 72. The notch is centred at y = 6.5, so the centroid
    // height is (500 - 182) / 72, about 4.42.
    double signedArea;
    // Empty for shapes with zero area, which have no centroid to report.
    std::optional<Pt> centroid;
  } cases[] = {
      {"ccw square", kSquare, 100, Pt{5, 5}},
      {"cw square", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, -100, Pt{5, 5}},
      {"closed", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 100, Pt{5, 5}},
      {"triangle", {{0, 0}, {6, 0}, {0, 3}}, 9, Pt{2, 1}},
      {"far from origin", farSquare, 100, Pt{5, 5} + far},
      {"U", kU, 100 - 28, Pt{5, (100 * 5 - 28 * 6.5) / 72}},
      {"flat", {{0, 0}, {5, 0}, {10, 0}}, 0, std::nullopt},
      {"two points", {{0, 0}, {5, 0}}, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(qv::SignedArea(c.poly), c.signedArea, 1e-9);
    EXPECT_NEAR(qv::Area(c.poly), std::abs(c.signedArea), 1e-9);
    auto g = qv::Centroid(c.poly);
    ASSERT_EQ(g.has_value(), c.centroid.has_value());
    if (g) {
      EXPECT_PT(*g, *c.centroid);
    }
  }
}

TEST(PolygonMeasures, InteriorPointLiesInsideEvenWhenTheCentroidDoesNot) {
  // A "C" whose centroid falls in its mouth.
  const std::vector<Pt> c = {{0, 0}, {10, 0}, {10, 2}, {2, 2}, {2, 8}, {10, 8}, {10, 10}, {0, 10}};
  // Confirms the shape is a real challenge: the centroid is near (4.08, 5), and the mouth spans x
  // from 2 to 10 and y from 2 to 8.
  ASSERT_NE(qv::PointInPolygon(*qv::Centroid(c), c), qv::Containment::Inside);
  for (const auto& poly : {c, kU, kSquare, kDiamond}) {
    auto p = qv::InteriorPoint(poly);
    ASSERT_TRUE(p.has_value());
    // With a tolerance of 0.5, Inside also means the point keeps clear of the edges by that much.
    // The walls of the C are only 2 thick, so a point barely inside would fail.
    EXPECT_EQ(qv::PointInPolygon(*p, poly, 0.5), qv::Containment::Inside);
  }
  EXPECT_FALSE(qv::InteriorPoint(std::vector<Pt>{{0, 0}, {5, 0}, {10, 0}}).has_value());
}

// ---- Circles ---------------------------------------------------------------

TEST(CircleThrough3, CentreAndDegenerateInput) {
  // Collinear or coincident points give no circle. The "nearly collinear" row lifts the middle
  // point by 1e-12 over a chord of length 2, which would mean a radius of about 5e11, and it is
  // refused as well.
  const struct {
    const char* name;
    Pt a, b, c;
    std::optional<qv::Circle> expected;
  } cases[] = {
      {"half circle", {0, 0}, {1, 1}, {2, 0}, qv::Circle{{1, 0}, 1}},
      {"right angle", {0, 0}, {4, 0}, {0, 3}, qv::Circle{{2, 1.5}, 2.5}},
      {"far", {1e5, 1e5}, {1e5 + 1, 1e5 + 1}, {1e5 + 2, 1e5}, qv::Circle{{1e5 + 1, 1e5}, 1}},
      {"collinear", {0, 0}, {1, 1}, {2, 2}, std::nullopt},
      {"nearly collinear", {0, 0}, {1, 1e-12}, {2, 0}, std::nullopt},
      {"coincident", {0, 0}, {0, 0}, {2, 0}, std::nullopt},
      {"all equal", {1, 1}, {1, 1}, {1, 1}, std::nullopt},
      {"missing", {0, 0}, {1, qv::kNoValue}, {2, 0}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = qv::CircleThrough3(c.a, c.b, c.c);
    ASSERT_EQ(r.has_value(), c.expected.has_value());
    if (!r) continue;
    EXPECT_PT(r->c, c.expected->c);
    EXPECT_NEAR(r->r, c.expected->r, kNear);
  }
}

TEST(IntersectCircleSegment, Cases) {
  const qv::Circle unit{{0, 0}, 1};
  const struct {
    const char* name;
    Pt a, b;
    // One point for a tangent, two for a chord however short: at y = 0.999999 the points are about
    // 0.0028 apart and must not merge. Only points on the segment count, so "end on circle" leaves
    // out (-0.6, 0.8).
    std::vector<Pt> expected;  // in order from a to b
  } cases[] = {
      {"through", {-2, 0}, {2, 0}, {{-1, 0}, {1, 0}}},
      {"through reversed", {2, 0}, {-2, 0}, {{1, 0}, {-1, 0}}},
      {"tangent", {-2, 1}, {2, 1}, {{0, 1}}},
      {"within tol of tangent", {-2, 1 + 1e-10}, {2, 1 + 1e-10}, {{0, 1 + 1e-10}}},
      {"miss", {-2, 1.001}, {2, 1.001}, {}},
      {"inside", {-0.5, 0}, {0.5, 0}, {}},
      {"out from centre", {0, 0}, {3, 0}, {{1, 0}}},
      {"end on circle", {0.6, 0.8}, {3, 0.8}, {{0.6, 0.8}}},
      {"short chord",
       {-2, 0.999999},
       {2, 0.999999},
       {{-std::sqrt(1 - 0.999999 * 0.999999), 0.999999}, {std::sqrt(1 - 0.999999 * 0.999999), 0.999999}}},
      {"zero length on circle", {1, 0}, {1, 0}, {{1, 0}}},
      {"zero length off", {2, 0}, {2, 0}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Two slots are enough, since a line meets a circle at most twice. Only the first n are read.
    Pt out[2];
    int n = qv::IntersectCircleSegment(unit, c.a, c.b, out);
    ASSERT_EQ(n, static_cast<int>(c.expected.size()));
    for (int i = 0; i < n; ++i) EXPECT_PT(out[i], c.expected[i]);
  }
  // An end on the circle is returned exactly.
  Pt out[2];
  ASSERT_EQ(qv::IntersectCircleSegment(unit, {0.6, 0.8}, {3, 0.8}, out), 1);
  EXPECT_EQ(out[0], (Pt{0.6, 0.8}));
}

TEST(IntersectCirclePolyline, VertexOnCircleCountsOnce) {
  const qv::Circle c{{0, 0}, 5};
  // Both (-5,0) and (3,4) are vertices on the circle, each shared by two segments, so counting per
  // segment would give five hits. The second segment also crosses at (-3,4), which leaves three
  // distinct points in line order.
  const std::vector<Pt> line = {{-10, 0}, {-5, 0}, {0, 10}, {3, 4}, {10, 4}};
  auto hits = qv::IntersectCirclePolyline(c, line);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_PT(hits[0].p, (Pt{-5, 0}));
  EXPECT_PT(hits[1].p, (Pt{-3, 4}));
  EXPECT_PT(hits[2].p, (Pt{3, 4}));
}

}  // namespace
