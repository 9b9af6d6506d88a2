// The moved arc (the mass turned about the centre, water left in place)
// and the R/a kind's block of an arc–straight–arc mass.

#include <gtest/gtest.h>

#include <cmath>

#include "core_fixtures.h"
#include "lib/engine/newmark/moved_arc.h"
#include "lib/engine/newmark/ra_block.h"
#include "lib/engine/newmark/yield.h"

using namespace qv::engine;
using namespace qv::engine::testing;
namespace nm = qv::engine::newmark;
using qv::Circle;
using qv::Pt;

namespace {

constexpr double kG = 9.8;

MethodParams Params(Method m = Method::kModifiedFellenius) {
  MethodParams p;
  p.method = m;
  return p;
}

double FinalRot(const nm::BlockState& b, double amplitude, double galUnit = 980.0) {
  nm::Accelerogram r;
  for (int i = 0; i <= 200; ++i) {
    r.t.push_back(0.01 * i);
    r.a.push_back(i <= 100 ? amplitude * galUnit : 0.0);
  }
  nm::Options o;
  o.galUnit = galUnit;
  const auto s = nm::Integrate(r, b, nullptr, o);
  return s.back().rot;
}

TEST(NewmarkMovedArc, UnturnedMassKeepsItsCoefficients) {
  const Section sec = SlopeSite();
  SliceSet rest = Slices(sec, SlipSurface::MakeCircle(30, 32, 26));
  ASSERT_FALSE(rest.slices.empty());
  const nm::BlockState b = nm::CircleBlockState(rest, Params(), kG);
  for (bool drop : {false, true}) {
    nm::MovedArc m{&rest, &sec, Params(), kG, 9.81, drop};
    SliceSet scratch;
    const nm::BlockState t = nm::MovedBlockState(m, 0.0, scratch);
    EXPECT_NEAR(t.ky, b.ky, 1e-12) << drop;
    EXPECT_NEAR(t.mdk, b.mdk, 1e-9 * std::abs(b.mdk));
    EXPECT_NEAR(t.mrk, b.mrk, 1e-9 * std::abs(b.mrk));
    EXPECT_NEAR(t.j, b.j, 1e-9 * b.j);
  }
}

// Flat ground, cohesive soil, no water: the turned mass keeps its base
// length, so M_R0 = R·c·L stays; every base turns from α to α − θ (in the
// sliding sense) and every centroid turns about the centre, which a hand
// rotation gives.
TEST(NewmarkMovedArc, FlatCohesiveMassMatchesAHandRotation) {
  const Section sec = FlatSite({20, 0, 18, 19});
  const double xc = 22, yc = 16, r = 10;
  SliceSet rest = Slices(sec, SlipSurface::MakeCircle(xc, yc, r));
  ASSERT_FALSE(rest.slices.empty());
  for (double theta : {0.0, 0.02, 0.1}) {
    nm::MovedArc m{&rest, &sec, Params(Method::kFellenius), kG, 9.81, false};
    SliceSet scratch;
    const nm::BlockState t = nm::MovedBlockState(m, theta, scratch);
    const double a = rest.slidesLeft ? -theta : theta;
    double md0 = 0, mdk = 0, cl = 0;
    for (const Slice& s : rest.slices) {
      const double dx = s.gx - xc, dy = s.gy - yc;
      const double gy = yc + dx * std::sin(a) + dy * std::cos(a);
      md0 += r * (s.w + s.q) * std::sin(std::asin(s.sinA) - theta);
      mdk += s.wk * (yc - gy);
      cl += s.c * s.l;
    }
    EXPECT_NEAR(t.mdk, mdk, 1e-9 * std::abs(mdk)) << theta;
    EXPECT_NEAR(t.mrk, 0.0, 1e-9);
    EXPECT_NEAR(t.ky, (r * cl - md0) / mdk, 1e-9) << theta;
  }
}

TEST(NewmarkMovedArc, DownslopeTurnStabilisesAndLiftedSlicesLeave) {
  const Section sec = SlopeSite();
  SliceSet rest = Slices(sec, SlipSurface::MakeCircle(30, 32, 26));
  const nm::BlockState b = nm::CircleBlockState(rest, Params(), kG);
  nm::MovedArc recut{&rest, &sec, Params(), kG, 9.81, false};
  nm::MovedArc drop = recut;
  drop.dropLifted = true;
  SliceSet s1, s2;
  const nm::BlockState t = nm::MovedBlockState(recut, 0.05, s1);
  EXPECT_GT(t.ky, b.ky);  // the mass turned toward its rest position
  EXPECT_EQ(s1.slices.size(), rest.slices.size());
  // Turned far enough, the toe slices rise above the ground beyond the toe.
  nm::MovedBlockState(drop, 0.15, s2);
  EXPECT_LT(s2.slices.size(), rest.slices.size());
  EXPECT_GT(s2.slices.size(), 0u);
}

// An arc–straight–arc mass on the slope: arc 0 from the toe, the line, arc
// 2 up to the ground at the head.
SlipSurface ArcLineArc(Circle* c0, Circle* c2) {
  *c0 = {{20, 13.9}, 8.9};
  *c2 = {{38, 9 + 265.0 / 22.0}, 265.0 / 22.0};
  SlipSurface s;
  s.AddArc({12, 10}, {20, 5}, *c0, {16, 5.9}, kStrengthStratum, 0);
  s.AddSegment({20, 5}, {38, 9}, kStrengthStratum, 1);
  s.AddArc({38, 9}, {50, 20}, *c2, {44, 10.6}, kStrengthStratum, 2);
  return s;
}

double LineDistance(Pt c) {
  // The line through (20, 5) and (38, 9).
  const double slope = 4.0 / 18.0;
  return std::fabs(slope * (c.x - 20) - (c.y - 5)) / std::sqrt(1 + slope * slope);
}

TEST(NewmarkRaBlock, YieldCoefficientIsTheCorrectedFactorsAndOneArcIsTheCircle) {
  const Section sec = SlopeSite();
  Circle c0, c2;
  SliceSet set = Slices(sec, ArcLineArc(&c0, &c2));
  ASSERT_FALSE(set.slices.empty());
  std::array<nm::RaSection, 3> secs{};
  secs[0] = {true, c0.c, c0.r, LineDistance(c0.c)};
  secs[2] = {true, c2.c, c2.r, LineDistance(c2.c)};
  const nm::RaBlock rb = nm::RaBlockState(set, Params(Method::kFellenius), kG, secs);
  ASSERT_TRUE(qv::isvalids(rb.state.ky));
  // ky is where the R/a-corrected seismic factor is 1.
  const std::vector<double> factors{rb.sections[0].ra, 1.0, rb.sections[2].ra};
  MethodParams p = Params(Method::kFellenius);
  p.sectionFactor = factors;
  EXPECT_NEAR(rb.state.ky, nm::KhReverse(set, p, 1.0), 1e-9);
  p.kh = rb.state.ky;
  EXPECT_NEAR(ComputeFs(set, p, State::kSeismic).fs, 1.0, 1e-6);
  // Inertia: the line's mass and each arc's J/a².
  EXPECT_NEAR(rb.state.j,
              rb.sections[1].mass + rb.sections[0].j / (secs[0].a * secs[0].a) +
                  rb.sections[2].j / (secs[2].a * secs[2].a),
              1e-9 * rb.state.j);
  EXPECT_GT(rb.sections[1].mass, 0.0);
  EXPECT_NEAR(rb.sections[0].ra, c0.r / secs[0].a, 1e-12);

  // One arc with a = R is the circle: x = R·θ throughout.
  SliceSet circle = Slices(sec, SlipSurface::MakeCircle(30, 32, 26));
  const nm::BlockState cb = nm::CircleBlockState(circle, Params(Method::kFellenius), kG);
  std::array<nm::RaSection, 3> one{};
  one[0] = {true, {30, 32}, 26, 26};
  const nm::RaBlock ob = nm::RaBlockState(circle, Params(Method::kFellenius), kG, one);
  EXPECT_NEAR(ob.state.ky, cb.ky, 1e-12);
  const double amp = cb.ky + 0.1;
  EXPECT_NEAR(FinalRot(ob.state, amp), 26.0 * FinalRot(cb, amp), 1e-9 * 26.0 * FinalRot(cb, amp));
}

}  // namespace
