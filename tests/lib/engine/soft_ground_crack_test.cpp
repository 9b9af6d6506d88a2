// The embankment-crack search on soft ground: the crack takes the shear
// resistance of the fill at the head of every arc, so no arc is safer than
// in the plain search and arcs that reach into the fill's crest are less
// safe; the deciding arc is the least of the searched ones and its details
// (the specified-slip route over the case copy that carries the crack)
// give the same safety factor.
#include <gtest/gtest.h>

#include "lib/engine/calc_driver.h"
#include "lib/engine/repeat/repeat_search.h"
#include "soft_ground_fixture.h"

namespace qv::engine::testing {
namespace {

TEST(SoftGroundCrack, CrackLowersTheArcsThroughTheFillAndTheDetailsAgree) {
  qv::testing::SoftGround plain;
  CRepMesh* p = plain.Run();
  ASSERT_NE(p, nullptr);

  qv::testing::SoftGround cracked;
  cracked.MakeCrackCase(2.0);
  CRepMesh* c = cracked.Run();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(cracked.arc.GetResultKind(), CArcCase::kEmbankmentCrack);
  ASSERT_EQ(c->GetSize(), p->GetSize());
  int lower = 0, valid = 0;
  for (int i = 0; i < c->GetSize(); ++i) {
    const CRepMeshPoint &a = *c->GetAt(i), &b = *p->GetAt(i);
    ASSERT_EQ(a.IsValid(), b.IsValid());
    if (!a.IsValid()) continue;
    ++valid;
    EXPECT_LE(a.m_dFs, b.m_dFs + 1e-12) << i;
    if (a.m_dFs < b.m_dFs - 1e-6) ++lower;
  }
  EXPECT_GT(valid, 20);
  EXPECT_GT(lower, 5);

  const CRepMeshPoint* least = c->GetMinFs();
  ASSERT_NE(least, nullptr);
  for (const CRepMeshPoint& a : c->m_points)
    if (a.IsValid()) EXPECT_GE(a.m_dFs, least->m_dFs);
  EXPECT_EQ(cracked.arc.GetMinFs(), least->m_dFs);

  // The details slice the chosen arc of the case copy with its crack.
  CCase copy(cracked.kase);
  cracked.arc.m_key.SetParamToCase(&copy);
  copy.SetRepSlideFace(least->TransSpSlide().get());
  copy.m_nEmbankStratum = 0;
  copy.m_dEmbankCrack = 2.0;
  CCalcDriver d;
  d.CreateCalc(&copy);
  d.SetDataPtr(&copy, &cracked.list);
  double fs = kNoValue, fe = kNoValue;
  ASSERT_EQ(d.KeisanFs(&fs, &fe, nullptr), 1);
  EXPECT_NEAR(fs, least->m_dFs, 1e-9);
  // Without the crack the same arc has the plain search's factor.
  copy.m_nEmbankStratum = -1;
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

// The crack runs from the head down to the first slice deeper than the
// crack or outside the embankment.
TEST(SoftGroundCrack, MarkingStopsAtDepthAndAtTheEmbankment) {
  SliceSet set;
  set.slidesLeft = true;  // head at the last slice
  struct S {
    double depth;
    int material;
  };
  for (const S& s : {S{5, 1}, S{3, 0}, S{1.5, 0}, S{0.5, 0}}) {
    Slice& sl = set.slices.emplace_back();
    sl.yt0 = sl.yt1 = 10;
    sl.yb0 = sl.yb1 = 10 - s.depth;
    sl.material = s.material;
    sl.c = 5;
    sl.tanPhi = 0.5;
  }
  EXPECT_EQ(MarkEmbankmentCrack(set, {1, 0}, 2.0), 2);
  EXPECT_EQ(set.slices[3].c, 0.0);
  EXPECT_EQ(set.slices[2].tanPhi, 0.0);
  EXPECT_EQ(set.slices[1].c, 5.0);  // deeper than the crack
  EXPECT_EQ(MarkEmbankmentCrack(set, {1, 0}, 10.0), 3);  // the clay stops it
  set.slidesLeft = false;  // head at the first slice: outside the fill
  set.slices[0].c = 5;
  EXPECT_EQ(MarkEmbankmentCrack(set, {1, 0}, 10.0), 0);
}

}  // namespace
}  // namespace qv::engine::testing
