// A slip surface whose end lies under the ground is carried up to it by the
// extension rule of its toe or head: the ground points worked out by hand,
// the sections and strengths the extension gets, and the factor of the
// surface drawn out to those points by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "lib/engine/core/surface_extension.h"
#include "lib/sitemodel/shape_kinds.h"
#include "core_fixtures.h"
#include "site_fixture.h"

namespace qv::engine {
namespace {

using testing::SlopeSite;

// The slope of SlopeSite: flat at y = 10 up to x = 20, rising 1:2 to y = 20
// at x = 40, flat beyond.  The mass slides to the left: the toe is the
// left end.
const std::vector<Pt> kTerrain = {{0, 10}, {20, 10}, {40, 20}, {70, 20}};

// The toe rows: from (14, 8), 2 under the flat toe ground, down to (30, 5)
// and up to (48, 20) on the upper ground.  The head rows: from (6, 10) on
// the ground down to (30, 5) and up to (44, 16), 4 under the upper ground.
std::vector<Pt> ToeUnder(Pt first) { return {first, {14, 8}, {30, 5}, {48, 20}}; }
std::vector<Pt> HeadUnder(Pt last) { return {{6, 10}, {30, 5}, {44, 16}, last}; }
SlipSurface Poly(std::vector<Pt> pts, std::vector<int> types) {
  return SlipSurface::MakePolyline(pts, types);
}
// The drawn surface without its first or last point (the extension merged
// into its neighbour section).
std::vector<Pt> Drop(std::vector<Pt> pts, std::size_t i) {
  pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
  return pts;
}

// The toe on an arc of the circle (14, 20) r 13 from x = 8 (y = 20 − √133,
// 1.53 under the ground) to x = 20, then straight up to (48, 20).
const Circle kToeCircle{{14, 20}, 13};
double ToeArcY(double x) { return 20 - std::sqrt(169 - (x - 14) * (x - 14)); }
SlipSurface ArcToe(double from, int fromType, bool ownPiece) {
  SlipSurface s;
  int k = 0;
  if (ownPiece) {
    s.AddSegment({from, 10}, {8, ToeArcY(8)}, fromType, k++);
    from = 8;
  }
  s.AddArc({from, ToeArcY(from)}, {20, ToeArcY(20)}, kToeCircle, {14, 7}, 2, k++);
  s.AddSegment({20, ToeArcY(20)}, {48, 20}, 2, k);
  return s;
}

double Fs(const SlipSurface& surf) {
  SliceSet set = testing::Slices(SlopeSite(), surf, 0.5);
  MethodParams p;
  return ComputeFs(set, p, State::kNormal).fs;
}

double Deg(double d) { return d * kPi / 180; }

TEST(SurfaceExtension, EachRuleCarriesTheEndToTheGroundPointWorkedByHand) {
  const double toeLine = 3.0 / 16;    // the toe section rises 3/16 leftwards
  const double headLine = 11.0 / 14;  // the head section's slope
  // The toe arc at x = 8: its tangent, and where the circle meets y = 10.
  const double arcSlope = -6 / std::sqrt(133.0);
  const double arcTangentX = 8 + (10 - ToeArcY(8)) / arcSlope, arcCircleX = 14 - std::sqrt(69.0);
  const double at30 = 14 - 2 / std::tan(Deg(30)), atOwn20 = 14 - 2 / std::tan(std::atan(toeLine) + Deg(20));
  const double along = 14 - 2 / toeLine, head = 44 + 4 / headLine, head60 = 44 + 4 / std::tan(Deg(60));
  struct Row {
    const char* what;
    SlipSurface surface;
    EndExtensionRule tail, head;
    bool toe;  // the toe (left) end is extended, else the head
    Pt to;     // its ground point, by hand
    bool ownSection;
    SlipSurface drawn;  // the surface drawn out to that point by hand
  };
  const Row rows[] = {
      {"toe along its line",
       Poly(Drop(ToeUnder({}), 0), {2, 2}),
       {0, 0, -1},
       {},
       true,
       {along, 10},
       false,
       Poly(Drop(ToeUnder({along, 10}), 1), {2, 2})},
      {"toe along its circle",
       ArcToe(8, 2, false),
       {0, 0, -1},
       {},
       true,
       {arcCircleX, 10},
       false,
       ArcToe(arcCircleX, 2, false)},
      {"toe straight along the arc's tangent",
       ArcToe(8, 2, false),
       {1, 0, -1},
       {},
       true,
       {arcTangentX, 10},
       true,
       ArcToe(arcTangentX, 2, true)},
      {"toe at 30°, stratum c = 0",
       Poly(Drop(ToeUnder({}), 0), {2, 2}),
       {2, 30, 3},
       {},
       true,
       {at30, 10},
       true,
       Poly(ToeUnder({at30, 10}), {3, 2, 2})},
      {"toe at its own angle + 20°",
       Poly(Drop(ToeUnder({}), 0), {2, 2}),
       {3, 20, -1},
       {},
       true,
       {atOwn20, 10},
       true,
       Poly(ToeUnder({atOwn20, 10}), {2, 2, 2})},
      {"head along its line",
       Poly(Drop(HeadUnder({}), 3), {2, 2}),
       {},
       {0, 0, -1},
       false,
       {head, 20},
       false,
       Poly(Drop(HeadUnder({head, 20}), 2), {2, 2})},
      {"head straight, specified pair 1",
       Poly(Drop(HeadUnder({}), 3), {2, 2}),
       {},
       {1, 0, 4},
       false,
       {head, 20},
       true,
       Poly(HeadUnder({head, 20}), {2, 2, 4})},
      {"head at 60°",
       Poly(Drop(HeadUnder({}), 3), {2, 2}),
       {},
       {2, 60, -1},
       false,
       {head60, 20},
       true,
       Poly(HeadUnder({head60, 20}), {2, 2, 2})},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    SlipSurface s = r.surface;
    const SurfaceExtension x = ExtendToGround(s, kTerrain, {r.tail, r.head}, true);
    const EndExtension& e = r.toe ? x.left : x.right;
    ASSERT_TRUE(e.extended);
    EXPECT_FALSE((r.toe ? x.right : x.left).extended);  // that end meets the ground itself
    EXPECT_EQ(e.isTail, r.toe);
    EXPECT_NEAR(e.to.x, r.to.x, 1e-9);
    EXPECT_NEAR(e.to.y, r.to.y, 1e-9);
    EXPECT_EQ(e.ownSection, r.ownSection);
    ASSERT_EQ(s.pieces.size(), r.drawn.pieces.size());
    for (std::size_t i = 0; i < s.pieces.size(); ++i) {
      EXPECT_EQ(s.pieces[i].section, r.drawn.pieces[i].section);
      EXPECT_EQ(s.pieces[i].strengthType, r.drawn.pieces[i].strengthType);
    }
    const double f = Fs(s);
    ASSERT_TRUE(isvalids(f));
    EXPECT_NEAR(f, Fs(r.drawn), 1e-9);
  }
}

TEST(SurfaceExtension, EndsThatNeedNoExtensionAreLeftAsTheyAre) {
  const ExtensionRule rule{{2, 30, 3}, {2, 60, 4}};
  // Both ends on the ground.
  SlipSurface onGround = Poly({{6, 10}, {30, 5}, {48, 20}}, {2, 2});
  const SlipSurface before = onGround;
  EXPECT_FALSE(ExtendToGround(onGround, kTerrain, rule, true).Any());
  EXPECT_EQ(onGround.pieces.size(), before.pieces.size());
  EXPECT_EQ(Fs(onGround), Fs(before));
  // A vertical end section already bounds the mass up to the ground.
  SlipSurface crack = Poly({{14, 6}, {14, 8}, {30, 5}, {48, 20}}, {2, 2, 2});
  ASSERT_TRUE(crack.crackLeft);
  EXPECT_FALSE(ExtendToGround(crack, kTerrain, rule, true).Any());
  // A circle runs on itself up to the ground.
  SlipSurface circle = SlipSurface::MakeCircle(30, 32, 26);
  EXPECT_FALSE(ExtendToGround(circle, kTerrain, rule, true).Any());
}

TEST(SurfaceExtension, TheToeRuleFollowsTheSlidingDirection) {
  // Sliding to the right the toe is the right end: a head end under the
  // ground takes the toe's rule.
  SlipSurface s = Poly(Drop(HeadUnder({}), 3), {2, 2});
  const SurfaceExtension x = ExtendToGround(s, kTerrain, {{2, 45, -1}, {0, 0, -1}}, false);
  ASSERT_TRUE(x.right.extended);
  EXPECT_TRUE(x.right.isTail);
  EXPECT_NEAR(x.right.to.x, 48, 1e-9);  // 45° from (44, 16) meets y = 20 at x = 48
}

TEST(SurfaceExtension, AnExtensionThatFindsNoGroundLeavesTheSection) {
  // Level from (44, 16) under the flat upper ground: no ground before the
  // terrain's end, so the mass would reach past it.
  SlipSurface s = Poly({{6, 10}, {30, 5}, {36, 16}, {44, 16}}, {2, 2, 2});
  ASSERT_TRUE(ExtendToGround(s, kTerrain, {{}, {0, 0, -1}}, true).right.extended);
  SliceOptions o;
  SliceSet set;
  EXPECT_EQ(MakeSlices(SlopeSite(), s, o, set), SliceStatus::kOutsideSection);
}

// The extension settings of the site reach the calculation of a case: its
// check, its slices and sections, its factor.
class SiteExtension : public ::testing::Test {
 protected:
  void SetUp() override {
    CSliceList::m_bEnRegDist = 1;
    CSliceList::m_regDist = 0.5;
    CCase::SetGanmaW(9.81);
  }
  void TearDown() override { Set({0, 0, -1}, {0, 0, -1}); }
  static void Set(EndExtensionRule tail, EndExtensionRule head) {
    CSpSlideFace::stretchTypeTail = tail.kind;
    CSpSlideFace::stretchAngleTail = tail.angleDeg;
    CSpSlideFace::stretchStrengthTail = tail.strengthType;
    CSpSlideFace::stretchTypeHead = head.kind;
    CSpSlideFace::stretchAngleHead = head.angleDeg;
    CSpSlideFace::stretchStrengthHead = head.strengthType;
  }
  static void Draw(testing::Site& s, const std::vector<Pt>& pts, const std::vector<int>& types) {
    s.face->RemoveAll();
    s.face->SetOR(kNoValue, kNoValue, kNoValue);
    for (std::size_t i = 0; i < pts.size(); ++i)
      s.face->InsertPoint(static_cast<int>(i), CDPoint(pts[i].x, pts[i].y), 0,
                          static_cast<std::uint16_t>(i < types.size() ? types[i] : 2), 0);
  }
};

TEST_F(SiteExtension, TheCaseIsCalculatedOnItsSurfaceCarriedUpToTheGround) {
  const double at30 = 14 - 2 / std::tan(Deg(30)), head = 44 + 4 / (11.0 / 14);
  // Drawn out by hand: the toe at 30° with stratum values c = 0, the head
  // along its line (its own section here, the same line and strength).
  testing::Site drawn;
  Draw(drawn, {{at30, 10}, {14, 8}, {30, 5}, {44, 16}, {head, 20}}, {3, 2, 2, 2});
  const auto [drawnCode, want] = testing::CheckAndFs(drawn);
  ASSERT_EQ(drawnCode, 0);
  ASSERT_TRUE(isvalids(want));

  testing::Site s;
  Draw(s, {{14, 8}, {30, 5}, {44, 16}}, {2, 2});
  Set({2, 30, 3}, {0, 0, -1});
  CSliceList sl;
  ASSERT_EQ(sl.CheckFsCalculatable(&s.list, &s.kase), 0);
  EXPECT_EQ(sl.GetKukanSize(), 3);  // the toe's own section, then the two drawn
  EXPECT_EQ(sl.GetSlicePtr(0)->m_nStrengthType, kStrengthStratumC0);
  EXPECT_EQ(sl.GetSlicePtr(0)->Core().c, 0.0);
  EXPECT_NEAR(sl.GetSlicePtr(0)->GetLeftX(), at30, 1e-9);
  EXPECT_NEAR(sl.GetSlicePtr(sl.GetSize() - 1)->GetRightX(), head, 1e-9);
  const auto [code, fs] = testing::CheckAndFs(s);
  ASSERT_EQ(code, 0);
  EXPECT_NEAR(fs, want, 1e-9);
  // The same surface with its ends left where they are is cut off
  // vertically there: another mass, another factor.
  Set({0, 0, -1}, {0, 0, -1});
  EXPECT_GT(std::fabs(testing::CheckAndFs(s).second - fs), 1e-3);
}

TEST_F(SiteExtension, TheCheckAsksForTheStrengthTheExtensionTakes) {
  testing::Site s;
  Draw(s, {{14, 8}, {30, 5}, {44, 16}}, {2, 2});
  Set({2, 30, 4}, {0, 0, -1});  // the toe on specified pair 1, not given
  s.list.m_dSpecC1 = s.list.m_dSpecPhi1 = kNoValue;
  EXPECT_EQ(testing::CheckAndFs(s).first, 7);
  s.list.m_dSpecC1 = 5;
  s.list.m_dSpecPhi1 = 20;
  EXPECT_EQ(testing::CheckAndFs(s).first, 0);
  // Ends on the ground take no extension, so no specified pair either.
  s.list.m_dSpecC1 = kNoValue;
  Draw(s, {{6, 10}, {30, 5}, {48, 20}}, {2, 2});
  EXPECT_EQ(testing::CheckAndFs(s).first, 0);
}

}  // namespace
}  // namespace qv::engine
