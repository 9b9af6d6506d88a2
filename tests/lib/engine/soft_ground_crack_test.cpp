// The embankment-crack search on soft ground: a vertical crack at the head
// of every arc that rises into the fill cuts the mass there, arcs that lie
// wholly above the crack's bottom leave no mass, arcs that end outside the
// fill are those of the plain search; the deciding arc is the least of the
// searched ones and its details (the specified-slip route over the case
// copy with the crack registered) give the same safety factor.
#include <gtest/gtest.h>

#include "lib/engine/calc_driver.h"
#include "lib/engine/embankment_crack.h"
#include "lib/engine/repeat/repeat_search.h"
#include "soft_ground_fixture.h"

namespace qv::engine::testing {
namespace {

TEST(SoftGroundCrack, CrackCutsTheArcsRisingIntoTheFillAndTheDetailsAgree) {
  qv::testing::SoftGround plain;
  CRepMesh* p = plain.Run();
  ASSERT_NE(p, nullptr);

  qv::testing::SoftGround cracked;
  cracked.MakeCrackCase(2.0);
  CRepMesh* c = cracked.Run();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(cracked.arc.GetResultKind(), CArcCase::kEmbankmentCrack);
  ASSERT_EQ(c->GetSize(), p->GetSize());
  int same = 0, changed = 0, cutAway = 0;
  for (int i = 0; i < c->GetSize(); ++i) {
    const CRepMeshPoint &a = *c->GetAt(i), &b = *p->GetAt(i);
    if (!b.IsValid()) {
      EXPECT_FALSE(a.IsValid());
      continue;
    }
    if (!a.IsValid()) {
      EXPECT_EQ(a.m_nStatus, kRepArcNoMass);
      ++cutAway;
    } else if (a.m_dFs == b.m_dFs) {
      ++same;
    } else {
      ++changed;
    }
  }
  EXPECT_GT(same, 5);
  EXPECT_GT(changed, 5);
  EXPECT_GT(cutAway, 0);

  const CRepMeshPoint* least = c->GetMinFs();
  ASSERT_NE(least, nullptr);
  for (const CRepMeshPoint& a : c->m_points)
    if (a.IsValid()) {
      EXPECT_GE(a.m_dFs, least->m_dFs);
    }
  EXPECT_EQ(cracked.arc.GetMinFs(), least->m_dFs);

  // The details slice the chosen arc of the case copy with its crack.
  CCase copy(cracked.kase);
  cracked.arc.m_key.SetParamToCase(&copy);
  copy.SetRepSlideFace(least->TransSpSlide().get());
  SetEmbankmentCrack(&copy, {0, 2.0});
  CCalcDriver d;
  d.CreateCalc(&copy);
  d.SetDataPtr(&copy, &cracked.list);
  double fs = kNoValue, fe = kNoValue;
  ASSERT_EQ(d.KeisanFs(&fs, &fe, nullptr), 1);
  EXPECT_NEAR(fs, least->m_dFs, 1e-9);
  // Without the crack the same arc has the plain search's factor.
  SetEmbankmentCrack(&copy, {});
  ASSERT_EQ(d.KeisanFs(&fs, &fe, nullptr), 1);
  EXPECT_NEAR(fs, p->GetAt(least->m_nSerial)->m_dFs, 1e-9);
}

TEST(SoftGroundCrack, WithoutTheCrackSwitchTheSearchIsThePlainOne) {
  qv::testing::SoftGround plain;
  plain.Run();
  qv::testing::SoftGround off;
  off.MakeCrackCase(kNoValue);
  off.arc.m_dCrackDepth = 3.0;  // kept, but the switch is off
  off.Run();
  ASSERT_NE(off.arc.GetResultMesh(), nullptr);
  EXPECT_TRUE(off.arc.GetResultMesh()->m_points == plain.arc.GetResultMesh()->m_points);
}

// The crack cuts the mass from the head down to the first slice deeper
// than the crack or outside the embankment.
TEST(SoftGroundCrack, CutStopsAtDepthAndAtTheEmbankment) {
  struct S {
    double depth;
    int material;
  };
  auto make = [](std::initializer_list<S> rows, bool slidesLeft) {
    SliceSet set;
    set.slidesLeft = slidesLeft;  // true: head at the last slice
    for (const S& s : rows) {
      Slice& sl = set.slices.emplace_back();
      sl.yt0 = sl.yt1 = 10;
      sl.yb0 = sl.yb1 = 10 - s.depth;
      sl.material = s.material;
    }
    return set;
  };
  SliceSet set = make({{5, 1}, {3, 0}, {1.5, 0}, {0.5, 0}}, true);
  EXPECT_EQ(MarkEmbankmentCrack(set, {1, 0}, 2.0), 2);
  ASSERT_EQ(set.slices.size(), 2u);
  EXPECT_EQ(set.slices[1].yb0, 7.0);  // the deeper fill slice stays
  EXPECT_TRUE(set.crackRight);
  set = make({{5, 1}, {3, 0}, {1.5, 0}, {0.5, 0}}, true);
  EXPECT_EQ(MarkEmbankmentCrack(set, {1, 0}, 10.0), 3);  // the clay stops it
  // Head at the first slice: there it is clay.
  set = make({{5, 1}, {3, 0}}, false);
  EXPECT_EQ(MarkEmbankmentCrack(set, {1, 0}, 10.0), 0);
  EXPECT_FALSE(set.crackLeft);
  // A mass wholly above the crack's bottom is cut away.
  set = make({{0.5, 0}, {1.0, 0}}, false);
  EXPECT_EQ(MarkEmbankmentCrack(set, {1}, 2.0), 2);
  EXPECT_TRUE(set.slices.empty());
}

}  // namespace
}  // namespace qv::engine::testing
