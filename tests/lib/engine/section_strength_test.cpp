// Which section strengths the case check asks for: exactly those the
// calculation takes.  A vertical section is a crack with no base, and a
// straight lead-in to an arc whose centre and radius are given is no part
// of the circle, whose strength is its arc's.
#include <gtest/gtest.h>

#include <cmath>

#include "lib/engine/site_binding.h"
#include "site_fixture.h"

namespace qv::engine {
namespace {

using testing::CheckAndFs;
using testing::Site;

enum class Shape {
  kCrackedPolyline,  // vertical head and toe sections around two straight ones
  kLeadInToCircle,   // a straight lead-in, then the arc of the given circle
  kOpenSingleArc,    // as the single-arc dialog builds it below the ground: lead-ins up to it
};

void AddPoint(Site& s, Pt p, int style, int type) {
  s.face->InsertPoint(s.face->GetSize(), CDPoint(p.x, p.y), style, static_cast<std::uint16_t>(type), 0);
}

// The surface with `edgeType` on the sections that take no strength (the
// vertical ones, the lead-in) and stratum values on the others.
void SetSurface(Site& s, Shape shape, int edgeType) {
  s.face->RemoveAll();
  s.face->SetOR(kNoValue, kNoValue, kNoValue);
  const int st = kStrengthStratum;
  switch (shape) {
    case Shape::kCrackedPolyline:
      AddPoint(s, {45, 20}, 0, edgeType);
      AddPoint(s, {45, 14}, 0, st);
      AddPoint(s, {25, 6}, 0, st);
      AddPoint(s, {10, 8}, 0, edgeType);
      AddPoint(s, {10, 10}, 0, st);
      break;
    case Shape::kLeadInToCircle: {
      // The fixture's circle (30, 32, 26), through its points at 200°, 250°, 300°.
      const auto on = [](double deg) {
        const double t = deg * kPi / 180;
        return Pt{30 + 26 * std::cos(t), 32 + 26 * std::sin(t)};
      };
      AddPoint(s, {on(200).x, on(200).y + 3}, 0, edgeType);
      AddPoint(s, on(200), 1, st);
      AddPoint(s, on(250), 0, st);
      AddPoint(s, on(300), 0, st);
      s.face->SetOR(30, 32, 26);
      break;
    }
    case Shape::kOpenSingleArc:
      // Centre (22, 9), radius 6: both ends of the lower half lie below the ground.
      AddPoint(s, {16, 10}, 0, edgeType);
      AddPoint(s, {16, 9}, 1, st);
      AddPoint(s, {22, 3}, 0, st);
      AddPoint(s, {28, 9}, 0, edgeType);
      AddPoint(s, {28, 14}, 0, st);
      s.face->SetOR(22, 9, 6);
      break;
  }
}

TEST(SectionStrength, SectionsWithoutBaseAreNeitherAskedForNorUsed) {
  struct Row {
    const char* what;
    Shape shape;
    int edgeType;
    bool spec1Set;
    int code;  // of the check
  } rows[] = {
      {"cracks: specified pair 1, unset", Shape::kCrackedPolyline, kStrengthSpec1, false, 0},
      {"cracks: specified pair 1", Shape::kCrackedPolyline, kStrengthSpec1, true, 0},
      {"cracks: back-analysed", Shape::kCrackedPolyline, kStrengthBack, false, 0},
      {"lead-in: specified pair 1, unset", Shape::kLeadInToCircle, kStrengthSpec1, false, 0},
      // The circle took the lead-in's strength: here a weaker pair.
      {"lead-in: specified pair 1", Shape::kLeadInToCircle, kStrengthSpec1, true, 0},
      {"lead-in: back-analysed", Shape::kLeadInToCircle, kStrengthBack, false, 0},
      // The strengths pass; the circle stays open under the ground (code 8).
      {"open single arc: specified pair 1, unset", Shape::kOpenSingleArc, kStrengthSpec1, false, 8},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Site s;
    if (r.spec1Set) {
      s.list.m_dSpecC1 = 0;
      s.list.m_dSpecPhi1 = 5;
    }
    SetSurface(s, r.shape, r.edgeType);
    EXPECT_FALSE(s.kase.IsIncludeRev(&s.list));
    const auto [code, fs] = CheckAndFs(s);
    EXPECT_EQ(code, r.code);
    if (code != 0) continue;
    SetSurface(s, r.shape, kStrengthStratum);
    const auto [refCode, refFs] = CheckAndFs(s);
    ASSERT_EQ(refCode, 0);
    ASSERT_TRUE(isvalids(refFs));
    EXPECT_DOUBLE_EQ(fs, refFs);
  }
}

// The sections that do take a strength are still asked for and used.
TEST(SectionStrength, TheArcAndTheInnerSectionsAreStillAskedFor) {
  for (Shape shape : {Shape::kCrackedPolyline, Shape::kLeadInToCircle}) {
    Site s;
    SetSurface(s, shape, kStrengthStratum);
    s.face->SetStrengthType(1, kStrengthSpec2);
    EXPECT_EQ(CheckAndFs(s).first, 7);
    s.face->SetStrengthType(1, kStrengthBack);
    EXPECT_TRUE(s.kase.IsIncludeRev(&s.list));
  }
  // A single arc's strength is its arc section's.
  Site s;
  SetSurface(s, Shape::kLeadInToCircle, kStrengthSpec1);
  bool single = false;
  const SlipSurface surf = SurfaceFromSlideFace(*s.face, &single);
  EXPECT_TRUE(single && surf.isCircle);
  EXPECT_EQ(surf.circleStrengthType, kStrengthStratum);
}

// A circle given by its centre and radius stands while the points hold its
// arc; points edited off it make the surface the one drawn (the circle kept
// from before is no longer what the section shows).
TEST(SectionStrength, GivenCircleStandsOnlyWhileThePointsHoldIt) {
  const auto on = [](double deg, double dr = 0) {
    const double t = deg * kPi / 180;
    return Pt{30 + (26 + dr) * std::cos(t), 32 + (26 + dr) * std::sin(t)};
  };
  auto surface = [&](Site& s, double middleShift, bool given) {
    s.face->RemoveAll();
    s.face->SetOR(kNoValue, kNoValue, kNoValue);
    AddPoint(s, {on(200).x, on(200).y + 3}, 0, kStrengthStratum);  // a vertical lead-in
    AddPoint(s, on(200), 1, kStrengthStratum);
    AddPoint(s, on(250, middleShift), 0, kStrengthStratum);
    AddPoint(s, on(300), 0, kStrengthStratum);
    if (given) s.face->SetOR(30, 32, 26);
    return CheckAndFs(s);
  };
  Site a, c, d;
  const auto circle = surface(a, 0, true);
  ASSERT_EQ(circle.first, 0);
  // The middle point moved 2 m down: another arc through the three points.
  const auto edited = surface(c, 2, true);
  const auto asDrawn = surface(d, 2, false);
  ASSERT_EQ(asDrawn.first, 0);
  EXPECT_EQ(edited.first, 0);
  EXPECT_DOUBLE_EQ(edited.second, asDrawn.second);
  EXPECT_GT(std::fabs(edited.second - circle.second), 1e-3);
}

}  // namespace
}  // namespace qv::engine
