// Benched faces of cuts and fills: the laid points against hand figures,
// the shoulder found where the face meets the ground, and refusals.

#include <gtest/gtest.h>

#include "lib/planning/earthwork/benched_face.h"

namespace {

using namespace qv::earthwork;

// The middle run is a 1:1 slope on which x equals y, so a level of 14 meets the ground at x = 14;
// the flats lie at 10 and 20.
const Line kGround{{0, 10}, {10, 10}, {20, 20}, {40, 20}};

// The cases that search for the end pass an empty point and give from, the x where the search
// starts; the others fix the shoulder or toe and leave from at 0.
BenchLayout Layout(bool cut, bool find, qv::Pt point, double level, double width, double n, double h,
                   double L, double r, double from = 0) {
  BenchLayout s;
  s.cut = cut;
  s.findEnd = find;
  s.point = point;
  s.level = level;
  s.width = width;
  s.n = n;
  s.height = h;
  s.bermLength = L;
  s.bermRatio = r;
  s.searchFromX = from;
  return s;
}

// With the shoulder at (30, 20) and level 14, the 6 m height takes three 2 m tiers at 1:1 and two
// 1 m berms, 8 m in all, so the base runs from x = 22 out to 20.
TEST(BenchedFace, ProfilesMatchTheHandLayout) {
  struct Case {
    const char* name;
    BenchLayout layout;
    // Points run by rising x for cuts and fills alike.
    Line profile;
    qv::Pt point;
    // Counts sloping faces, not berms.
    int tiers;
  } cases[] = {
      {"cut from the shoulder",
       Layout(true, false, {30, 20}, 14, 2, 1, 2, 1, 0),
       {{20, 14}, {22, 14}, {24, 16}, {25, 16}, {27, 18}, {28, 18}, {30, 20}},
       {30, 20},
       3},
      // Berms falling 0.5 per metre: the second berm reaches the base.
      {"cut with falling berms",
       Layout(true, false, {30, 20}, 17, 0, 1, 2, 2, 0.5),
       {{26, 17}, {28, 18}, {30, 20}},
       {30, 20},
       1},
      {"cut, base end found",
       Layout(true, true, {}, 14, 2, 1, 2, 1, 0, 30),
       {{14, 14}, {16, 14}, {18, 16}, {19, 16}, {21, 18}, {22, 18}, {24, 20}},
       {24, 20},
       3},
      {"fill from the toe",
       Layout(false, false, {2, 10}, 12, 3, 1.5, 1, 1, 0),
       {{2, 10}, {3.5, 11}, {4.5, 11}, {6, 12}, {9, 12}},
       {2, 10},
       2},
      // Crown at 12 meets the slope at x = 12; crown 3 wide, face 1:2 of 1 m
      // tiers down to the flat ground at 10.
      {"fill, crown end found",
       Layout(false, true, {}, 12, 3, 2, 1, 1, 0, 4),
       {{4, 10}, {6, 11}, {7, 11}, {9, 12}, {12, 12}},
       {4, 10},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BenchResult r;
    std::string why;
    ASSERT_TRUE(BenchedProfile(kGround, c.layout, &r, &why)) << why;
    // Must stop the test on a mismatch, as the loop below indexes both lists.
    ASSERT_EQ(r.profile.size(), c.profile.size());
    for (std::size_t i = 0; i < c.profile.size(); ++i) {
      EXPECT_NEAR(r.profile[i].x, c.profile[i].x, 1e-9) << i;
      EXPECT_NEAR(r.profile[i].y, c.profile[i].y, 1e-9) << i;
    }
    // The shoulder of a cut or the toe of a fill, also when it was found rather than given.
    EXPECT_NEAR(r.point.x, c.point.x, 1e-9);
    EXPECT_NEAR(r.point.y, c.point.y, 1e-9);
    EXPECT_EQ(r.tiers, c.tiers);
  }
}

// Level 21 lies above the shoulder at 20, level 9 below the toe at 10, and level 25 above all the
// ground, so no crossing exists.
TEST(BenchedFace, RefusalsNameTheField) {
  struct Case {
    BenchLayout layout;
    const char* part;
  } cases[] = {
      {Layout(true, false, {30, 20}, 14, 2, 1, 0.05, 0, 0), "100"},
      {Layout(true, false, {30, 20}, 21, 2, 1, 2, 0, 0), "“基面高” が法肩より高く"},
      {Layout(false, false, {2, 10}, 9, 2, 1, 2, 0, 0), "“天端高” が法尻より低く"},
      {Layout(true, true, {}, 25, 2, 1, 2, 0, 0, 30), "“基面高” の高さで地表と交わりません"},
      {Layout(true, false, {30, 20}, 14, -1, 1, 2, 0, 0), "“基面幅”"},
      {Layout(true, false, {30, 20}, 14, 2, 1, 0, 0, 0), "“法高”"},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so an earlier message cannot satisfy the search.
    std::string why;
    EXPECT_FALSE(BenchedProfile(kGround, c.layout, nullptr, &why));
    EXPECT_NE(why.find(c.part), std::string::npos) << why;
  }
}

}  // namespace
