// A slip surface whose first section is an arc through three points: the
// arc covers the next section too, so the engine must slice on the arc the
// user sees there, not on the straight chord between the points.
#include <gtest/gtest.h>

#include <cmath>

#include "lib/engine/core/methods.h"
#include "lib/engine/site_binding.h"
#include "site_fixture.h"

namespace qv::engine {
namespace {

using testing::Site;

// Head arc through (50,20), (42,12), (22,6); then an arc leaving (22,6) in
// the direction of the chord (42,12)→(22,6), down to (8,10).
const Pt kPts[] = {{50, 20}, {42, 12}, {22, 6}, {8, 10}};

void SetThreePointSurface(Site& s) {
  s.face->RemoveAll();
  s.face->SetOR(kNoValue, kNoValue, kNoValue);
  const int styles[] = {1, 0, 3, 0};
  for (int i = 0; i < 4; ++i)
    s.face->InsertPoint(i, CDPoint(kPts[i].x, kPts[i].y), styles[i], kStrengthStratum, 0);
}

// The same surface built by hand: the toe arc, then the head arc over 22–50.
SlipSurface HandBuilt(Circle* head) {
  const auto circle = CircleThrough3(kPts[0], kPts[1], kPts[2]);
  const auto toe = ArcTangentPoint(kPts[2], kPts[2] - kPts[1], kPts[3]);
  EXPECT_TRUE(circle && toe);
  *head = *circle;
  SlipSurface s;
  s.AddArc(ArcStart(*toe), ArcEnd(*toe), Circle{toe->c, toe->r}, ArcMid(*toe), kStrengthStratum, 0);
  s.AddArc(kPts[2], kPts[0], *circle, kPts[1], kStrengthStratum, 1);
  return s;
}

TEST(ThreePointArc, SlicesLieOnTheArcAndGiveTheHandBuiltFs) {
  Site s;
  SetThreePointSurface(s);
  auto in = TakeCaseInput(&s.list, &s.kase, 0.5);
  ASSERT_TRUE(in);
  EXPECT_FALSE(in->arcLineArc);  // two arcs meet at (22,6); no straight section
  Circle head;
  CaseInput byHand = *in;
  byHand.surface = HandBuilt(&head);
  auto bound = BuildCase(*in), expected = BuildCase(byHand);
  ASSERT_TRUE(bound && expected);

  SliceSet got, want;
  ASSERT_EQ(MakeSlices(bound->section, bound->surface, bound->slicing, got), SliceStatus::kOk);
  ASSERT_EQ(MakeSlices(expected->section, expected->surface, expected->slicing, want), SliceStatus::kOk);
  // Every base between the toe arc's end and the head lies on the head arc.
  const auto onHead = [&](double x) { return head.c.y - std::sqrt(head.r * head.r - (x - head.c.x) * (x - head.c.x)); };
  for (const Slice& sl : got.slices) {
    if (sl.x0 < 22 - 1e-9) continue;
    EXPECT_NEAR(sl.yb0, onHead(sl.x0), 1e-6) << sl.x0;
    EXPECT_NEAR(sl.yb1, onHead(sl.x1), 1e-6) << sl.x1;
  }
  ASSERT_EQ(got.slices.size(), want.slices.size());

  for (Method m : {Method::kFellenius, Method::kModifiedFellenius, Method::kBishop, Method::kJanbu}) {
    for (State st : {State::kNormal, State::kSeismic}) {
      MethodParams p;
      p.method = m;
      p.kh = 0.15;
      const FsResult a = ComputeFs(got, p, st), b = ComputeFs(want, p, st);
      ASSERT_TRUE(isvalids(b.fs));
      EXPECT_NEAR(a.fs, b.fs, 1e-9) << static_cast<int>(m) << " seismic " << (st == State::kSeismic);
    }
  }
}

}  // namespace
}  // namespace qv::engine
