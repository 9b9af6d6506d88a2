#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "lib/base/geometry.h"
#include "lib/base/sentinel.h"

namespace {

using qv::Arc;
using qv::Pt;
constexpr double kNear = 1e-9;
constexpr double kPi = qv::kPi;

void ExpectPt(Pt a, Pt b, const char* what) {
  EXPECT_NEAR(a.x, b.x, kNear) << what << " x";
  EXPECT_NEAR(a.y, b.y, kNear) << what << " y";
}

// Unit direction of travel along the arc at parameter t.
Pt TravelDir(const Arc& a, double t) {
  double ang = a.start + a.sweep * t;
  double s = a.sweep >= 0 ? 1.0 : -1.0;
  return {-std::sin(ang) * s, std::cos(ang) * s};
}

Pt Unit(Pt d) { return d * (1.0 / qv::Length(d)); }

TEST(Arc, AnglesAndPoints) {
  // The lower half of the unit circle, as the single-arc construction uses.
  Arc lower = qv::ArcFromAngles({0, 0}, 1, kPi, 2 * kPi);
  EXPECT_NEAR(lower.sweep, kPi, 1e-15);
  ExpectPt(qv::ArcStart(lower), {-1, 0}, "start");
  ExpectPt(qv::ArcMid(lower), {0, -1}, "mid");
  ExpectPt(qv::ArcEnd(lower), {1, 0}, "end");
  EXPECT_TRUE(qv::ArcContainsAngle(lower, 1.5 * kPi));
  EXPECT_TRUE(qv::ArcContainsAngle(lower, 0.0));  // its end
  EXPECT_FALSE(qv::ArcContainsAngle(lower, 0.5 * kPi));

  Arc wrap = qv::ArcFromAngles({0, 0}, 1, 1.5 * kPi, 0.25 * kPi);  // across angle 0
  EXPECT_NEAR(wrap.sweep, 0.75 * kPi, 1e-15);
  EXPECT_TRUE(qv::ArcContainsAngle(wrap, 0.1));
  EXPECT_FALSE(qv::ArcContainsAngle(wrap, kPi));

  EXPECT_EQ(qv::ArcFromAngles({0, 0}, 1, 1, 1).sweep, 0.0);
  EXPECT_NEAR(qv::ArcFromAngles({0, 0}, 1, 1, 1, true).sweep, 2 * kPi, 1e-15);
  EXPECT_NEAR(qv::ArcFromAngles({0, 0}, 1, 0, 2 * kPi).sweep, 2 * kPi, 1e-15);

  Arc cw{{0, 0}, 1, 0.5 * kPi, -kPi};  // clockwise over the right half
  EXPECT_TRUE(qv::ArcContainsAngle(cw, 0.0));
  EXPECT_FALSE(qv::ArcContainsAngle(cw, kPi));

  for (double a : {-7.0, 0.0, 2 * kPi, 100.0, std::nan("")}) {
    double n = qv::NormalizeAngle(a);
    EXPECT_GE(n, 0.0);
    EXPECT_LT(n, 2 * kPi);
  }
}

TEST(Arc, SegmentCrossingsKeepOnlyThoseOnTheArc) {
  Arc lower = qv::ArcFromAngles({0, 0}, 5, kPi, 2 * kPi);
  Pt out[2];
  EXPECT_EQ(qv::IntersectArcSegment(lower, {-10, -3}, {10, -3}, out), 2);
  ExpectPt(out[0], {-4, -3}, "left");
  ExpectPt(out[1], {4, -3}, "right");
  EXPECT_EQ(qv::IntersectArcSegment(lower, {-10, 3}, {10, 3}, out), 0);
  EXPECT_EQ(qv::IntersectArcSegment(lower, {-3, -10}, {-3, 10}, out), 1);
  ExpectPt(out[0], {-3, -4}, "vertical");
}

TEST(Arc, DiscretisationStaysOnTheCircle) {
  Arc quarter{{2, 3}, 4, 0, 0.5 * kPi};
  auto pts = qv::DiscretizeArc(quarter, kPi / 8);
  ASSERT_EQ(pts.size(), 5u);
  ExpectPt(pts.front(), {6, 3}, "first");
  ExpectPt(pts.back(), {2, 7}, "last");
  for (Pt p : pts) EXPECT_NEAR(qv::Distance(p, quarter.c), 4, kNear);

  std::vector<Pt> more = {{0, 0}};
  qv::DiscretizeArc(quarter, kPi / 8, more, false);
  EXPECT_EQ(more.size(), 5u);

  EXPECT_EQ(qv::DiscretizeArc(quarter, 0).size(), 2u);            // no step: one chord
  EXPECT_LE(qv::DiscretizeArc(quarter, 1e-300).size(), 100001u);  // bounded
  EXPECT_TRUE(qv::DiscretizeArc(Arc{{0, 0}, NAN, 0, 1}, 0.1).empty());
}

// ---- Section styles --------------------------------------------------------

struct ArcExpectation {
  Pt start;
  std::optional<Pt> startDir;  // direction of travel at the start
  std::optional<Pt> end;       // fixed end, or none when it slides on a line
  std::optional<Pt> endDir;
  std::optional<Pt> center;
  double radius = 0;  // 0: not checked
};

void ExpectSection(const std::optional<Arc>& arc, const ArcExpectation& e) {
  ASSERT_TRUE(arc.has_value());
  ExpectPt(qv::ArcStart(*arc), e.start, "start");
  if (e.end) ExpectPt(qv::ArcEnd(*arc), *e.end, "end");
  if (e.startDir) ExpectPt(TravelDir(*arc, 0), Unit(*e.startDir), "start direction");
  if (e.endDir) ExpectPt(TravelDir(*arc, 1), Unit(*e.endDir), "end direction");
  if (e.center) ExpectPt(arc->c, *e.center, "centre");
  if (e.radius > 0) {
    EXPECT_NEAR(arc->r, e.radius, kNear);
  }
  EXPECT_GT(std::abs(arc->sweep), 0.0);
  EXPECT_LE(std::abs(arc->sweep), 2 * kPi);
}

TEST(SectionStyles, ThreePoints) {
  // A slip circle dipping below its ends: left to right under the centre
  // runs counter-clockwise.
  auto a = qv::ArcThrough3({-5, 0}, {0, -5}, {5, 0});
  ExpectSection(a, {{-5, 0}, Pt{0, -1}, Pt{5, 0}, Pt{0, 1}, Pt{0, 0}, 5});
  EXPECT_NEAR(a->sweep, kPi, kNear);
  ExpectPt(qv::ArcMid(*a), {0, -5}, "mid");

  auto b = qv::ArcThrough3({-5, 0}, {0, 5}, {5, 0});  // over the top: clockwise
  ExpectSection(b, {{-5, 0}, Pt{0, 1}, Pt{5, 0}, Pt{0, -1}, Pt{0, 0}, 5});
  EXPECT_NEAR(b->sweep, -kPi, kNear);

  auto big = qv::ArcThrough3({5, 0}, {0, -5}, {3, 4});  // more than half a circle
  ASSERT_TRUE(big.has_value());
  EXPECT_NEAR(big->sweep, -(2 * kPi - std::atan2(4, 3)), kNear);
}

TEST(SectionStyles, PointAndTangent) {
  // From (0,10) to (10,0), arriving horizontally: centre (10,10), radius 10.
  ExpectSection(qv::ArcPointTangent({0, 10}, {10, 0}, {1, 0}),
                {{0, 10}, Pt{0, -1}, Pt{10, 0}, Pt{1, 0}, Pt{10, 10}, 10});
  // Arriving downwards to the left turns the other way.
  ExpectSection(qv::ArcPointTangent({0, 0}, {5, 5}, {0, -1}),
                {{0, 0}, std::nullopt, Pt{5, 5}, Pt{0, -1}, Pt{0, 5}, 5});
}

TEST(SectionStyles, TangentAndPoint) {
  // Leaving (0,10) horizontally towards (10,0): centre (0,0), radius 10.
  ExpectSection(qv::ArcTangentPoint({0, 10}, {1, 0}, {10, 0}),
                {{0, 10}, Pt{1, 0}, Pt{10, 0}, Pt{0, -1}, Pt{0, 0}, 10});
}

TEST(SectionStyles, TangentAndTangent) {
  // Leaving (0,10) at 45 degrees downwards, flattening onto y = 0.
  const double s = 10 / (1 - std::sqrt(0.5));
  const Pt centre{s * std::sqrt(0.5), 10 + s * std::sqrt(0.5)};
  auto end = qv::ArcTangentTangentEnd({0, 10}, {1, -1}, {10, 0}, {1, 0});
  ExpectSection(end, {{0, 10}, Pt{1, -1}, Pt{centre.x, 0}, Pt{1, 0}, centre, s});
  EXPECT_NEAR(end->sweep, kPi / 4, kNear);

  // The mirror image: the start slides on the line x + y = 20 (travelling
  // down at 45 degrees); the arc ends level at (30,0).
  auto start = qv::ArcTangentTangentStart({0, 20}, {1, -1}, {30, 0}, {1, 0});
  ASSERT_TRUE(start.has_value());
  Pt st = qv::ArcStart(*start);
  EXPECT_NEAR(st.x + st.y, 20, kNear);  // on the line x + y = 20
  ExpectSection(start, {st, Pt{1, -1}, Pt{30, 0}, Pt{1, 0}, std::nullopt, 0});
  EXPECT_NEAR(start->c.x, 30, kNear);  // centre above the fixed end

  // Opposite directions: a half turn is still one circle.
  auto uturn = qv::ArcTangentTangentEnd({0, 0}, {1, 0}, {0, 4}, {-1, 0});
  ExpectSection(uturn, {{0, 0}, Pt{1, 0}, Pt{0, 4}, Pt{-1, 0}, Pt{0, 2}, 2});
}

TEST(SectionStyles, DegenerateInputFails) {
  const struct {
    const char* name;
    std::optional<Arc> arc;
  } cases[] = {
      {"three collinear", qv::ArcThrough3({0, 0}, {1, 1}, {2, 2})},
      {"three with a repeat", qv::ArcThrough3({0, 0}, {0, 0}, {2, 2})},
      {"start on the end tangent", qv::ArcPointTangent({0, 0}, {5, 0}, {1, 0})},
      {"start behind on the end tangent", qv::ArcPointTangent({0, 0}, {5, 0}, {-1, 0})},
      {"start equals end", qv::ArcPointTangent({5, 0}, {5, 0}, {0, 1})},
      {"zero end direction", qv::ArcPointTangent({0, 0}, {5, 5}, {0, 0})},
      {"end on the start tangent", qv::ArcTangentPoint({0, 0}, {1, 1}, {3, 3})},
      {"parallel tangents", qv::ArcTangentTangentEnd({0, 10}, {1, 0}, {10, 0}, {1, 0})},
      {"start on the far line", qv::ArcTangentTangentEnd({0, 0}, {1, 1}, {5, 0}, {1, 0})},
      {"parallel tangents (start)", qv::ArcTangentTangentStart({0, 10}, {1, 0}, {10, 0}, {2, 0})},
      {"missing point", qv::ArcTangentPoint({qv::kNoValue, 0}, {1, 0}, {3, 3})},
      {"nan direction", qv::ArcPointTangent({0, 0}, {5, 5}, {NAN, 1})},
  };
  for (const auto& c : cases) EXPECT_FALSE(c.arc.has_value()) << c.name;
}

TEST(SectionStyles, SectionArcPicksTheNeighboursOfEachStyle) {
  // A slip surface: steep entry, a bend, a flat base, and an exit.
  const std::vector<Pt> s = {{0, 20}, {10, 10}, {20, 0}, {30, 0}, {40, 10}};
  const size_t i = 1;  // the section from (10,10) to (20,0)
  ExpectSection(qv::SectionArc(s, i, 1), {{10, 10}, std::nullopt, Pt{30, 0}, std::nullopt, std::nullopt, 0});
  ExpectSection(qv::SectionArc(s, 2, 2), {{20, 0}, std::nullopt, Pt{30, 0}, Pt{1, 1}, std::nullopt, 0});
  ExpectSection(qv::SectionArc(s, 2, 3), {{20, 0}, Pt{1, -1}, Pt{30, 0}, std::nullopt, std::nullopt, 0});
  auto four = qv::SectionArc(s, 2, 4);  // from (20,0) leaving at -45deg, onto the line up to (40,10)
  ExpectSection(four, {{20, 0}, Pt{1, -1}, std::nullopt, Pt{1, 1}, std::nullopt, 0});
  Pt e = qv::ArcEnd(*four);
  EXPECT_NEAR(e.y - e.x, -30, kNear);  // on the line through (30,0) and (40,10)
  auto five = qv::SectionArc(s, 2, 5);
  ExpectSection(five, {qv::ArcStart(*five), Pt{1, -1}, Pt{30, 0}, Pt{1, 1}, std::nullopt, 0});
  Pt b = qv::ArcStart(*five);
  EXPECT_NEAR(b.x + b.y, 20, kNear);  // on the line through (10,10) and (20,0)

  // Missing neighbours, straight and unknown styles, missing points.
  EXPECT_FALSE(qv::SectionArc(s, 3, 1));  // no i+2
  EXPECT_FALSE(qv::SectionArc(s, 0, 3));  // no i-1
  EXPECT_FALSE(qv::SectionArc(s, 0, 4));
  EXPECT_FALSE(qv::SectionArc(s, 3, 5));
  EXPECT_FALSE(qv::SectionArc(s, 4, 2));  // last point: no section
  EXPECT_FALSE(qv::SectionArc(s, 1, 0));
  EXPECT_FALSE(qv::SectionArc(s, 1, 6));
  std::vector<Pt> holes = s;
  holes[4] = {qv::kNoValue, qv::kNoValue};
  EXPECT_FALSE(qv::SectionArc(holes, 2, 1));
  EXPECT_FALSE(qv::SectionArc(holes, 2, 2));
  EXPECT_FALSE(qv::SectionArc(holes, 2, 4));
  EXPECT_FALSE(qv::SectionArc(holes, 2, 5));
  EXPECT_TRUE(qv::SectionArc(holes, 2, 3));  // reads only points 1 to 3
}

// Random and nearly degenerate input never produces NaN or infinity.
TEST(GeometryRobustness, NoNonFiniteResults) {
  std::mt19937 rng(12345);
  std::uniform_real_distribution<double> coord(-100, 100);
  std::uniform_int_distribution<int> pick(0, 9);
  const Pt base{coord(rng), coord(rng)};
  auto randPt = [&]() -> Pt {
    switch (pick(rng)) {
      case 0: return base;  // exact repeats
      case 1: return base + Pt{1e-12, -1e-12};
      case 2: return {qv::kNoValue, 0};
      case 3: return {coord(rng), coord(rng) * 1e-13};  // nearly on the x axis
      default: return {coord(rng), coord(rng)};
    }
  };
  auto finite = [](Pt p) { return std::isfinite(p.x) && std::isfinite(p.y); };
  auto finiteArc = [&](const std::optional<Arc>& a) {
    return !a || (finite(a->c) && std::isfinite(a->r) && std::isfinite(a->start) && std::isfinite(a->sweep) &&
                  finite(qv::ArcEnd(*a)));
  };
  for (int k = 0; k < 20000; ++k) {
    Pt a = randPt(), b = randPt(), c = randPt(), d = randPt();
    ASSERT_TRUE(finiteArc(qv::ArcThrough3(a, b, c)));
    ASSERT_TRUE(finiteArc(qv::ArcPointTangent(a, b, c - d)));
    ASSERT_TRUE(finiteArc(qv::ArcTangentPoint(a, b - c, d)));
    ASSERT_TRUE(finiteArc(qv::ArcTangentTangentEnd(a, b - a, c, d - c)));
    ASSERT_TRUE(finiteArc(qv::ArcTangentTangentStart(a, b - a, c, d - c)));
    auto s = qv::IntersectSegments(a, b, c, d);
    if (s.kind != qv::SegHit::None) {
      ASSERT_TRUE(finite(s.p) && finite(s.q));
    }
    Pt out[2];
    int n = qv::IntersectCircleSegment({a, qv::Distance(a, b)}, c, d, out);
    for (int m = 0; m < n; ++m) ASSERT_TRUE(finite(out[m]));
    const std::vector<Pt> poly = {a, b, c, d};
    if (auto g = qv::Centroid(poly)) {
      ASSERT_TRUE(finite(*g));
    }
    if (auto p = qv::InteriorPoint(poly)) {
      ASSERT_TRUE(finite(*p));
    }
    if (auto y = qv::YAtX(poly, c.x)) {
      ASSERT_TRUE(std::isfinite(*y));
    }
  }
}

}  // namespace
