// The road section on the ground: daylight points on slopes computed by
// hand, the sides' cut or fill state, the last face carried on to the
// ground, and the slope data refused with the field named.
#include <gtest/gtest.h>

#include "lib/base/sentinel.h"
#include "lib/planning/road/road_geometry.h"

namespace qv::road {
namespace {

std::vector<Pt> Line2(double x0, double x1, double slope, double y0 = 0) {
  return {{x0, y0 + slope * x0}, {x1, y0 + slope * x1}};
}

Segment Seg(double n, double h, int count = 1, double w = 0, double ratio = 0, int dir = 0) {
  return {n, h, w, ratio, count, dir};
}

TEST(RoadGeometry, DaylightPointsOnSlopesAreTheHandValues) {
  struct Case {
    const char* name;
    Formation f;
    Slopes s;
    int state[2];
    Pt daylight[2];
  };
  std::vector<Case> cases;
  {
    // Ground y = x/2; centre (20, 8), half-widths 3, level formation: both
    // edges below ground.  Left: 1:1 face meets y = x/2 after t = 1/3.
    // Right: 1:1 face 2 m, berm 1 m, then 1:0.5 meets at (28, 14).
    Case c{"cut both sides", {20, 8, {3, 3}, {0, 0}}, {}, {1, 1}, {{17 - 1.0 / 3, 8 + 1.0 / 3}, {28, 14}}};
    c.s.cut[0][0] = Seg(1, 5);
    c.s.cut[1][0] = Seg(1, 2, 1, 1);
    c.s.cut[1][1] = Seg(0.5, 5);
    cases.push_back(c);
  }
  {
    // Centre (10, 9) above y = x/2: left 1:1.5 face of 10 m ends above the
    // ground and goes on to t = 22, (-26, -13); right meets at t = 10/7.
    Case c{"fill both sides",
           {10, 9, {3, 3}, {0, 0}},
           {},
           {2, 2},
           {{-26, -13}, {13 + 1.5 * 10 / 7, 9 - 10.0 / 7}}};
    c.s.fill[0][0] = Seg(1.5, 10);
    c.s.fill[1][0] = Seg(1.5, 10);
    cases.push_back(c);
  }
  {
    // Cross-fall 0.5 on the left brings the edge (6, 3) onto y = x/2; the
    // right edge (14, 1) is in cut: three vertical 1 m faces, then the
    // last goes on up to the ground at 7.
    Case c{"edge on the ground, vertical cut", {10, 5, {4, 4}, {0.5, 1}}, {}, {0, 1}, {{6, 3}, {14, 7}}};
    c.s.cut[1][0] = Seg(0, 1, 3);
    cases.push_back(c);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Section sec;
    std::string why;
    ASSERT_TRUE(LayRoad(Line2(-50, 50, 0.5), c.f, c.s, &sec, &why)) << why;
    for (int side = 0; side < 2; ++side) {
      EXPECT_EQ(sec.state[side], c.state[side]) << side;
      EXPECT_NEAR(sec.daylight[side].x, c.daylight[side].x, 1e-9) << side;
      EXPECT_NEAR(sec.daylight[side].y, c.daylight[side].y, 1e-9) << side;
    }
    EXPECT_EQ(sec.profile.front(), sec.daylight[0]);
    EXPECT_EQ(sec.profile.back(), sec.daylight[1]);
    // The new ground is the old one outside, the road's between.
    for (std::size_t i = 1; i < sec.newGround.size(); ++i)
      EXPECT_LE(sec.newGround[i - 1].x, sec.newGround[i].x + 1e-12);
    EXPECT_EQ(sec.newGround.front(), (Pt{-50, -25}));
    EXPECT_EQ(sec.newGround.back(), (Pt{50, 25}));
  }
}

TEST(RoadGeometry, BermsAndTiersFollowTheWalk) {
  // Flat ground at 0, formation at -5: 1:1 faces of 2 m with 1 m level
  // berms three times: (3,-5) (5,-3) (6,-3) (8,-1) (9,-1) (10,0).
  Slopes s;
  s.cut[1][0] = Seg(1, 2, 3, 1);
  s.cut[0][0] = Seg(1, 2, 3, 1);
  Section sec;
  std::string why;
  ASSERT_TRUE(LayRoad(Line2(-30, 30, 0), {0, -5, {3, 3}, {0, 0}}, s, &sec, &why)) << why;
  const std::vector<Pt> right = {{0, -5}, {3, -5}, {5, -3}, {6, -3}, {8, -1}, {9, -1}, {10, 0}};
  ASSERT_EQ(sec.profile.size(), 13u);
  for (std::size_t i = 0; i < right.size(); ++i) {
    EXPECT_NEAR(sec.profile[6 + i].x, right[i].x, 1e-12);
    EXPECT_NEAR(sec.profile[6 + i].y, right[i].y, 1e-12);
    EXPECT_NEAR(sec.profile[6 - i].x, -right[i].x, 1e-12);
  }
  // A falling berm (direction 1) at ratio 0.5 over 2 m drops 1 m.
  Slopes f;
  f.fill[1][0] = Seg(1, 1, 1, 2, 0.5, 1);
  f.fill[0][0] = Seg(1, 10);
  ASSERT_TRUE(LayRoad(Line2(-30, 30, 0), {0, 4, {1, 1}, {0, 0}}, f, &sec, &why)) << why;
  // (1,4) → (2,3) → berm (4,2) → last face 1:1 on to (6,0).
  EXPECT_NEAR(sec.daylight[1].x, 6, 1e-12);
  EXPECT_NEAR(sec.daylight[1].y, 0, 1e-12);
}

TEST(RoadGeometry, BadSlopeDataIsRefusedNamingTheField) {
  struct Case {
    const char* name;
    Segment seg;
    const char* expect;
  };
  const Case cases[] = {
      {"no gradient", {kNoValue, 2, 0, 0, 1, 0}, "“右側 盛土法面 1段目 勾配” が入力されていません。"},
      {"negative height", {1, -2, 0, 0, 1, 0}, "“右側 盛土法面 1段目 高さ” には 0 以上"},
      {"too many tiers", {1, 1, 0, 0, 101, 0}, "“右側 盛土法面” の段数の合計が 100 を超えます"},
      {"no face", {1, 0, 1, 0, 3, 0}, "“右側 盛土法面” に高さのある法面が入力されていません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Slopes s;
    s.fill[0][0] = Seg(1, 5);
    s.fill[1][0] = c.seg;
    Section sec;
    std::string why;
    EXPECT_FALSE(LayRoad(Line2(-30, 30, 0), {0, 2, {3, 3}, {0, 0}}, s, &sec, &why));
    EXPECT_NE(why.find(c.expect), std::string::npos) << why;
  }
  // A formation beyond the ground, slopes that run off its end.
  Slopes s;
  s.fill[0][0] = s.fill[1][0] = Seg(2, 10);
  Section sec;
  std::string why;
  EXPECT_FALSE(LayRoad(Line2(-30, 30, 0), {28, 2, {3, 3}, {0, 0}}, s, &sec, &why));
  EXPECT_NE(why.find("右側の路肩が地形の範囲外"), std::string::npos) << why;
  EXPECT_FALSE(LayRoad(Line2(-30, 30, 0), {20, 8, {3, 3}, {0, 0}}, s, &sec, &why));
  EXPECT_NE(why.find("“右側 盛土法面” が地形の範囲内で地形に届きません。"), std::string::npos) << why;
}

}  // namespace
}  // namespace qv::road
