#include <gtest/gtest.h>

#include <cmath>

#include "lib/engine/core/circle_columns.h"
#include "lib/engine/core/slicer.h"
#include "core_fixtures.h"

namespace qv::engine {
namespace {

using testing::FlatSite;
using testing::SlopeSite;

TEST(CoreSlicer, CircleOnFlatGroundCarriesTheSegmentArea) {
  // Circle centre (20, 15), r = 8: the segment below y = 10 has half-angle
  // acos(5/8); its area is r²/2·(θ − sin θ).
  const Section sec = FlatSite({10, 0, 18, 18});
  SliceSet set;
  SliceOptions o;
  o.maxWidth = 0.1;
  ASSERT_EQ(MakeSlices(sec, SlipSurface::MakeCircle(20, 15, 8), o, set), SliceStatus::kOk);
  const double theta = 2 * std::acos(5.0 / 8.0);
  const double segment = 32.0 * (theta - std::sin(theta));
  double area = 0, width = 0;
  for (const auto& s : set.slices) {
    area += s.area;
    width += s.b;
    EXPECT_LE(s.b, 0.1 + 1e-12);
  }
  EXPECT_NEAR(area, segment, 2e-3 * segment);  // chords cut a little off the arc
  EXPECT_NEAR(width, 2 * std::sqrt(39.0), 1e-9);
  EXPECT_NEAR(set.xL, 20 - std::sqrt(39.0), 1e-9);
  // Janbu's chord and depth: horizontal chord at y = 10, deepest point y = 7.
  EXPECT_NEAR(set.chordLength, 2 * std::sqrt(39.0), 1e-9);
  EXPECT_NEAR(set.chordDepth, 3.0, 1e-9);
}

TEST(CoreSlicer, SlicesEndAtEveryStratumAndWaterCrossing) {
  const Section sec = SlopeSite();
  const SliceSet set = testing::Slices(sec, SlipSurface::MakeCircle(30, 32, 26), 2.0);
  ASSERT_FALSE(set.slices.empty());
  EXPECT_TRUE(set.slidesLeft);
  for (const auto& s : set.slices) {
    // The stratum line y = 7 + x/14 and the base must not cross inside a slice.
    const double f0 = s.yb0 - (7 + s.x0 * 5 / 70), f1 = s.yb1 - (7 + s.x1 * 5 / 70);
    EXPECT_FALSE((f0 < -1e-7 && f1 > 1e-7) || (f0 > 1e-7 && f1 < -1e-7)) << "slice at " << s.x0;
    const double ym = 0.5 * (s.yb0 + s.yb1), xm = 0.5 * (s.x0 + s.x1);
    EXPECT_EQ(s.material, ym > 7 + xm * 5 / 70 ? 0 : 1);
    EXPECT_LE(s.b, 2.0 + 1e-9);
  }
}

TEST(CoreSlicer, PorePressureFromTheWaterLevelAboveTheBase) {
  const Section sec = FlatSite({5, 20, 18, 20}, 8.0);
  const SliceSet set = testing::Slices(sec, SlipSurface::MakeCircle(20, 15, 8), 0.5);
  for (const auto& s : set.slices) {
    const double ym = 0.5 * (s.yb0 + s.yb1);
    EXPECT_NEAR(s.u, std::max(0.0, 9.81 * (8.0 - ym)), 1e-9);
    // Wet weight above the water, saturated below.
    const double h = 0.5 * (s.yt0 + s.yt1) - ym;
    const double hs = std::clamp(8.0 - ym, 0.0, h);
    EXPECT_NEAR(s.w, (18 * (h - hs) + 20 * hs) * s.b, 1e-9);
  }
}

TEST(CoreSlicer, InvalidTrialsAreRefused) {
  SectionInput in;  // a valley: ground 10, dipping to 6 between x 18 and 22
  in.terrain = {{0, 10}, {18, 10}, {20, 6}, {22, 10}, {40, 10}};
  in.base = 2;
  in.materials = {{10, 20, 18, 18}};
  in.layers = {{{}, 0}};
  const Section sec = *Section::Build(in);
  struct Case {
    double xc, yc, r;
    SliceStatus want;
  } cases[] = {
      {10, 20, 5, SliceStatus::kNoMass},         // stays in the air
      {20, 14, 10, SliceStatus::kOk},            // passes under the valley floor: one run
      {20, 11, 10, SliceStatus::kBelowBase},     // lowest point y = 1 below the base
      {20, 13, 6.5, SliceStatus::kSeveralRuns},  // under the ground on both sides of the valley
      {5, 14, 8, SliceStatus::kOutsideSection},  // leaves the section at x = 0
      {20, 9, 3, SliceStatus::kOpenArc},         // its lower half ends under the ground
  };
  SliceOptions o;
  SliceSet set;
  for (const auto& c : cases)
    EXPECT_EQ(MakeSlices(sec, SlipSurface::MakeCircle(c.xc, c.yc, c.r), o, set), c.want)
        << c.xc << "," << c.yc << "," << c.r;
}

// However narrow the width, one surface takes at most kMaxSlices slices:
// more is refused, never cut coarser (a width of 1e-13 m once overflowed the
// count into one slice per gap), by the slicer and the search's columns
// alike.  The narrowest width the settings allow stays well inside.
TEST(CoreSlicer, ASurfaceIsCutIntoAtMostTheCapOfSlices) {
  const Section sec = FlatSite({10, 0, 18, 18});
  const Circle circle{{20, 15}, 8};  // 12.5 m of surface under the ground
  struct Row {
    double width;
    SliceStatus want;
  } rows[] = {{1e-13, SliceStatus::kTooManySlices},
              {1e-4, SliceStatus::kTooManySlices},
              {kMinSliceWidth, SliceStatus::kOk}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.width);
    SliceOptions o;
    o.maxWidth = r.width;
    SliceSet set;
    EXPECT_EQ(MakeSlices(sec, SlipSurface::MakeCircle(20, 15, 8), o, set), r.want);
    CircleColumns cols;
    EXPECT_EQ(SliceCircleColumns(sec, circle, kStrengthStratum, o, ColumnTerms{}, cols), r.want);
    if (r.want == SliceStatus::kOk) {
      EXPECT_EQ(set.size(), cols.size());
      EXPECT_NEAR(static_cast<double>(set.size()), 2 * std::sqrt(39.0) / kMinSliceWidth, 2.0);
    }
  }
}

TEST(CoreSlicer, StratumLinesNeverRiseAboveTheLinesOverThem) {
  // The second layer's line climbs above the ground on the right; clipped to
  // the ground, it lets the lower soil reach the surface there.
  SectionInput in;
  in.terrain = {{0, 10}, {40, 10}};
  in.base = 0;
  in.materials = {{1, 0, 10, 10}, {2, 0, 20, 20}};
  in.layers = {{{}, 0}, {{{0, 6}, {40, 14}}, 1}};
  const Section sec = *Section::Build(in);
  SliceOptions o;
  o.maxWidth = 1;
  SliceSet set;
  ASSERT_EQ(MakeSlices(sec, SlipSurface::MakePolyline({{10, 10}, {10, 2}, {35, 2}, {35, 10}}), o, set),
            SliceStatus::kOk);
  for (const auto& s : set.slices) {
    const double xm = 0.5 * (s.x0 + s.x1);
    const double line = std::min(10.0, 6 + xm * 0.2);
    EXPECT_NEAR(s.w / s.b, 10 * (10 - line) + 20 * (line - 2), 1e-6) << xm;
  }
  // Vertical end sections are cracks bounding the mass.
  EXPECT_TRUE(set.crackLeft);
  EXPECT_TRUE(set.crackRight);
  EXPECT_NEAR(set.xL, 10, 1e-12);
  EXPECT_NEAR(set.xR, 35, 1e-12);
}

}  // namespace
}  // namespace qv::engine

namespace qv::engine {
namespace {

TEST(CoreSlicer, CohesionGrowsWithDepthBelowTheReferenceElevation) {
  Material m{10, 0, 18, 18};
  m.incK = 2.0;
  m.incH = 9.0;
  const Section sec = testing::FlatSite(m);
  const SliceSet set = testing::Slices(sec, SlipSurface::MakeCircle(20, 15, 8), 0.5);
  for (const auto& s : set.slices) {
    const double y = 0.5 * (s.yb0 + s.yb1);
    EXPECT_NEAR(s.c, y < 9 ? 10 + 2 * (9 - y) : 10, 1e-12);
  }
}

}  // namespace
}  // namespace qv::engine

namespace qv::engine {
namespace {

TEST(CoreSlicer, AGapInTheStrataInsideTheMassIsRefused) {
  SectionInput in;
  in.terrain = {{0, 10}, {40, 10}};
  in.base = 0;
  in.materials = {{10, 20, 18, 18}};
  // One polygon that leaves the ground's top metre between x 15 and 25 bare.
  in.zones = {{{{0, 10}, {15, 10}, {15, 9}, {25, 9}, {25, 10}, {40, 10}, {40, 0}, {0, 0}}, 0}};
  const Section sec = *Section::Build(in);
  SliceOptions o;
  SliceSet set;
  EXPECT_EQ(MakeSlices(sec, SlipSurface::MakeCircle(20, 15, 8), o, set), SliceStatus::kNoSoil);
  EXPECT_EQ(MakeSlices(sec, SlipSurface::MakeCircle(34, 11, 3), o, set),
            SliceStatus::kOk);  // clear of the gap
}

}  // namespace
}  // namespace qv::engine

namespace qv::engine {
namespace {

// Every trial of a grid of circles through a layered slope with water is
// either refused or gives contiguous, well-formed slices and finite factors.
TEST(CoreSlicer, GridOfTrialsGivesWellFormedSlicesOrARefusal) {
  const Section sec = testing::SlopeSite();
  SliceOptions o;
  o.maxWidth = 0.7;
  SliceSet set;
  int ok = 0;
  for (double xc = 10; xc <= 50; xc += 4)
    for (double yc = 22; yc <= 50; yc += 4)
      for (double r = 5; r <= 45; r += 5) {
        if (MakeSlices(sec, SlipSurface::MakeCircle(xc, yc, r), o, set) != SliceStatus::kOk) continue;
        ++ok;
        SCOPED_TRACE(::testing::Message() << xc << "," << yc << "," << r);
        ASSERT_FALSE(set.slices.empty());
        EXPECT_DOUBLE_EQ(set.slices.front().x0, set.xL);
        EXPECT_DOUBLE_EQ(set.slices.back().x1, set.xR);
        for (std::size_t i = 0; i < set.size(); ++i) {
          const Slice& s = set.slices[i];
          if (i > 0) {
            EXPECT_DOUBLE_EQ(s.x0, set.slices[i - 1].x1);
          }
          EXPECT_GT(s.b, 0);
          EXPECT_LE(s.b, 0.7 + 1e-9);
          EXPECT_GE(s.l, s.b);
          EXPECT_GE(s.w, 0);
          EXPECT_GE(s.u, 0);
          EXPECT_NEAR(s.sinA * s.sinA + s.cosA * s.cosA, 1.0, 1e-12);
        }
        for (Method m : {Method::kFellenius, Method::kModifiedFellenius, Method::kBishop, Method::kJanbu}) {
          MethodParams p;
          p.method = m;
          p.kh = 0.2;
          for (State st : {State::kNormal, State::kSeismic}) {
            const double fs = ComputeFs(set, p, st).fs;
            if (isvalids(fs)) {
              EXPECT_TRUE(std::isfinite(fs) && fs >= 0) << static_cast<int>(m);
            }
          }
        }
      }
  EXPECT_GT(ok, 50);
}

}  // namespace
}  // namespace qv::engine

namespace qv::engine {
namespace {

TEST(CoreSlicer, OnFlatGroundTheLoadDecidesTheSlidingDirection) {
  for (bool right : {false, true}) {
    SectionInput in;
    in.terrain = {{0, 15}, {50, 15}};
    in.base = 0;
    in.materials = {{20, 0, 18, 18}};
    in.layers = {{{}, 0}};
    in.loads = {{right ? 20.0 : 10.0, right ? 30.0 : 20.0, 100, 100}};
    const Section sec = *Section::Build(in);
    SliceOptions o;
    o.maxWidth = 0.5;
    SliceSet set;
    ASSERT_EQ(MakeSlices(sec, SlipSurface::MakeCircle(20, 18, 8), o, set), SliceStatus::kOk);
    EXPECT_EQ(set.slidesLeft, right) << "load on the " << (right ? "right" : "left");
    MethodParams p;
    EXPECT_GT(ComputeFs(set, p, State::kNormal).fs, 0);
  }
}

}  // namespace
}  // namespace qv::engine
