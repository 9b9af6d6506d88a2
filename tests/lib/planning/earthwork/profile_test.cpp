// Earthwork profiles: new ground, exact cut and fill areas against hand
// trapezoids and triangles, the body outlines and the ground checks.

#include <gtest/gtest.h>

#include <cmath>

#include "lib/planning/earthwork/body.h"
#include "lib/planning/profile.h"

namespace {

using qv::earthwork::Line;
using namespace qv::earthwork;

double PolygonArea(const Line& p) {
  double a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const auto u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return std::fabs(a) / 2;
}

const Line kFlat{{0, 10}, {100, 10}};

struct AreaCase {
  const char* name;
  Line ground;
  Line profile;
  bool cut;
  double cutArea, fillArea;
};

TEST(EarthworkProfile, AreasEqualHandFigures) {
  const AreaCase cases[] = {
      // A trench 2 deep, 4 wide at the base, faces 1:1: (4 + 8)/2·2 = 12.
      {"trapezoid cut", kFlat, {{40, 10}, {42, 8}, {46, 8}, {48, 10}}, true, 12, 0},
      // An embankment 3 high, crown 5, faces 1:2: (5 + 17)/2·3 = 33.
      {"trapezoid fill", kFlat, {{20, 10}, {26, 13}, {31, 13}, {37, 10}}, false, 0, 33},
      // A level base at 8 over ground rising 1:10 from (0, 5) to (100, 15):
      // cut above it from x = 30: triangle 70·7/2.
      {"level base, sloping ground", {{0, 5}, {100, 15}}, {{0, 8}, {100, 8}}, true, 245, 0},
      // The same line as a fill: below it up to x = 30: 30·3/2.
      {"level fill, sloping ground", {{0, 5}, {100, 15}}, {{0, 8}, {100, 8}}, false, 0, 45},
      // A profile crossing a corner of the ground: ground (0,0)-(10,10)-(20,0),
      // cut at 5: triangle of base 10 (x 5..15), height 5.
      {"over a ridge", {{0, 0}, {10, 10}, {20, 0}}, {{0, 5}, {20, 5}}, true, 25, 0},
      // Zero depth: the profile on the ground.
      {"zero-depth cut", kFlat, {{30, 10}, {60, 10}}, true, 0, 0},
      {"zero-height fill", kFlat, {{30, 10}, {60, 10}}, false, 0, 0},
      // A profile ending below the ground leaves a vertical wall: 2 × 10.
      {"vertical end", kFlat, {{50, 8}, {60, 8}}, true, 20, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Line g = c.cut ? CutGround(c.ground, c.profile) : FillGround(c.ground, c.profile);
    const Areas a = CutFillAreas(c.ground, g);
    EXPECT_NEAR(a.cut, c.cutArea, 1e-9);
    EXPECT_NEAR(a.fill, c.fillArea, 1e-9);
    // The body's outline holds the same area.
    const auto regions = c.cut ? RegionsAbove(g, c.ground) : RegionsAbove(c.ground, g);
    double sum = 0;
    for (const Line& r : regions) sum += PolygonArea(r);
    EXPECT_NEAR(sum, c.cutArea + c.fillArea, 1e-9);
    // The new ground never rises above the old for a cut, never below for a fill.
    for (const auto& p : g) {
      const double old = LineY(c.ground, p.x);
      if (c.cut) EXPECT_LE(p.y, old + 1e-9);
      else EXPECT_GE(p.y, old - 1e-9);
    }
  }
}

TEST(EarthworkProfile, NewGroundKeepsTheOldOutsideTheProfile) {
  const Line g = CutGround({{0, 0}, {10, 10}, {20, 10}}, {{0, 2}, {15, 2}});
  // Below the profile and right of 15 the old ground; the wall at 15 is vertical.
  EXPECT_DOUBLE_EQ(LineY(g, 1), 1);
  EXPECT_DOUBLE_EQ(LineY(g, 12), 2);
  EXPECT_DOUBLE_EQ(LineY(g, 18), 10);
  bool wall = false;
  for (std::size_t i = 1; i < g.size(); ++i) wall |= g[i].x == 15 && g[i - 1].x == 15;
  EXPECT_TRUE(wall);
  // The crossing of the ground (x = 2) is a corner of the new ground.
  bool corner = false;
  for (const auto& p : g) corner |= std::fabs(p.x - 2) < 1e-12 && std::fabs(p.y - 2) < 1e-12;
  EXPECT_TRUE(corner);
}

TEST(EarthworkProfile, TwoSeparateBodiesGiveTwoOutlines) {
  const Line g = FillGround(kFlat, {{10, 9}, {15, 12}, {20, 9}, {25, 12}, {30, 9}});
  EXPECT_EQ(RegionsAbove(kFlat, g).size(), 2u);
}

TEST(EarthworkProfile, WaterLineIsClippedToTheGround) {
  const Line w = LowerOf({{0, 12}, {100, 12}}, {{0, 10}, {50, 10}, {60, 20}});
  EXPECT_DOUBLE_EQ(LineY(w, 20), 10);
  EXPECT_DOUBLE_EQ(LineY(w, 52), 10 + 2 * 1.0);
  EXPECT_DOUBLE_EQ(LineY(w, 80), 12);
  EXPECT_DOUBLE_EQ(w.front().x, 0);
  EXPECT_DOUBLE_EQ(w.back().x, 100);
}

TEST(EarthworkProfile, MessagesNameTheField) {
  struct Case {
    Line profile;
    bool cut;
    const char* part;  // empty: accepted
  } cases[] = {
      {{{20, 12}, {30, 12}}, true, "が地表と交わりません"},
      {{{20, 8}, {30, 8}}, false, "が地表と交わりません"},
      {{{120, 5}, {130, 5}}, true, "が地表の範囲にありません"},
      {{{30, 5}}, true, "の形状が正しくありません"},
      {{{30, 5}, {20, 5}}, true, "の形状が正しくありません"},
      {{{20, 10}, {30, 10}}, true, ""},  // touching: a zero-depth cut
      {{{20, 8}, {30, 12}}, false, ""},
  };
  for (const auto& c : cases) {
    const std::string m = CheckMeetsGround(kFlat, c.profile, c.cut, "掘削形状");
    if (*c.part == 0) {
      EXPECT_EQ(m, "");
    } else {
      EXPECT_NE(m.find("“掘削形状”"), std::string::npos) << m;
      EXPECT_NE(m.find(c.part), std::string::npos) << m;
    }
  }
  FillMaterial mat;
  EXPECT_NE(CheckFillMaterial(mat).find("湿潤重量 γt"), std::string::npos);
  mat.gammaT = 19;
  EXPECT_EQ(CheckFillMaterial(mat), "");
  mat.phiDeg = 95;
  EXPECT_NE(CheckFillMaterial(mat).find("内部摩擦角 φ"), std::string::npos);
}

}  // namespace
