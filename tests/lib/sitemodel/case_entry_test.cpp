// The shapes a case keeps of its composition: the slip surface cut to the
// part under the terrain, the water level fitted to the terrain, and how
// the case holds them (copied, never written, dropped with their shape).

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "lib/base/archive.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"

namespace {

using Pts = std::vector<std::pair<double, double>>;

// A slope: level at 20 up to x 20, down to 10 at x 40, level to x 60.
const Pts kTerrain{{0, 20}, {20, 20}, {40, 10}, {60, 10}};

// Reduces a shape to coordinate pairs and leaves out strength types, which a test has to check
// separately. The shape must not be null.
Pts PointsOf(const CShape* s) {
  Pts out;
  for (const CDPoint& p : s->Points()) out.emplace_back(p.x, p.y);
  return out;
}

// Compares the count first, then coordinates within 1e-9, since crossings are computed values. An
// ASSERT here returns only from this helper, so a caller that goes on to use the shape has to
// repeat the null check.
void ExpectPoints(const CShape* s, const Pts& expected) {
  ASSERT_NE(s, nullptr);
  const Pts got = PointsOf(s);
  ASSERT_EQ(got.size(), expected.size()) << ::testing::PrintToString(got);
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].first, expected[i].first, 1e-9) << "point " << i;
    EXPECT_NEAR(got[i].second, expected[i].second, 1e-9) << "point " << i;
  }
}

// A site with one shape of each of the three kinds and a case that has
// them active.  Slip-surface point i gets strength type i, so a test can
// see which section's attributes a point carries.
struct Site {
  CConditionList list{true};
  CCase kase;

  Site(const Pts& terrain, const Pts& slide, const Pts& water) {
    CShape* t = list.CreateShape(kKindTopograph);
    for (auto [x, y] : terrain) t->Add(CDPoint(x, y));
    auto* f = static_cast<CSpSlideFace*>(list.CreateShape(kKindSlideFace));
    f->SetName("すべり面1");
    // GetSize() is read for both arguments before the point goes in, so point i lands at index i
    // with strength type i.
    for (auto [x, y] : slide)
      f->InsertPoint(f->GetSize(), CDPoint(x, y), 0, static_cast<std::uint16_t>(f->GetSize()), 0);
    CShape* w = list.CreateShape(kKindWaterLevel);
    w->SetName("水位1");
    for (auto [x, y] : water) w->Add(CDPoint(x, y));
    kase.Init(&list);
    kase.SetActive(kKindTopograph, 0, true);
    kase.SetActive(kKindSlideFace, 0, true);
    kase.SetActive(kKindWaterLevel, 0, true);
  }
};

// A crossing point is computed on a slip-surface section and takes the strength type of the point
// that starts that section. In the first row (5,25)-(15,15) meets level 20 at x 10 and gets type
// 0, and (45,5)-(55,15) meets level 10 at x 50 and gets type 2. The type depends on the drawing
// direction: the crossing at 42.5 lies in section 1 one way and in section 0 the other way.
TEST(CaseEntry, SlipSurfaceIsCutToThePartUnderTheTerrain) {
  const struct Row {
    const char* what;
    Pts slide;
    Pts expected;
    std::vector<int> strength;  // strength type of each kept point
  } rows[] = {
      {"crossing twice: from the first to the last crossing",
       {{5, 25}, {15, 15}, {45, 5}, {55, 15}},
       {{10, 20}, {15, 15}, {45, 5}, {50, 10}},
       {0, 1, 2, 2}},
      {"crossing once: the end under the terrain",
       {{10, 15}, {30, 5}, {55, 15}},
       {{10, 15}, {30, 5}, {42.5, 10}},
       {0, 1, 1}},
      {"crossing once, drawn the other way",
       {{55, 15}, {30, 5}, {10, 15}},
       {{42.5, 10}, {30, 5}, {10, 15}},
       {0, 1, 2}},
      {"both ends on the terrain: all of it",
       {{10, 20}, {30, 5}, {50, 10}},
       {{10, 20}, {30, 5}, {50, 10}},
       {0, 1, 2}},
      {"touching the terrain at its vertex from below: all of it",
       {{5, 15}, {20, 20}, {35, 5}},
       {{5, 15}, {20, 20}, {35, 5}},
       {0, 1, 2}},
      {"touching it from above: as it is",
       {{5, 25}, {20, 20}, {35, 25}},
       {{5, 25}, {20, 20}, {35, 25}},
       {0, 1, 2}},
      {"never meeting the terrain, under it: as it is",
       {{5, 15}, {30, 2}, {55, 5}},
       {{5, 15}, {30, 2}, {55, 5}},
       {0, 1, 2}},
      {"never meeting the terrain, above it: as it is", {{5, 30}, {55, 30}}, {{5, 30}, {55, 30}}, {0, 1}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Site s(kTerrain, r.slide, {{0, 0}, {60, 0}});
    s.list.EntryCutSlide(&s.kase);
    const CSpSlideFace* cut = s.kase.GetCutSlideFace();
    ExpectPoints(cut, r.expected);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->GetName(), "すべり面1");
    // Bounded by both sizes, because a failed size check in ExpectPoints does not stop this test.
    for (int i = 0; i < cut->GetSize() && i < static_cast<int>(r.strength.size()); ++i)
      EXPECT_EQ(cut->GetStrengthType(i), r.strength[static_cast<std::size_t>(i)]) << "point " << i;
    // The site's own slip surface is left as drawn.
    EXPECT_EQ(PointsOf(s.list.GetShape(kKindSlideFace, 0)), r.slide);
    EXPECT_EQ(s.kase.GetFitWaterLevel(), nullptr) << "the water level is entered on its own";
  }
}

TEST(CaseEntry, EmptyGridRowsOfTheSlipSurfaceDoNotCount) {
  Site s(kTerrain, {{5, 25}, {15, 15}, {45, 5}, {55, 15}}, {{0, 0}, {60, 0}});
  auto* f = static_cast<CSpSlideFace*>(s.list.GetShape(kKindSlideFace, 0));
  // The empty row has strength type 9 and sits between the points of types 1 and 2. The cut must
  // join those neighbours directly, and index 2 of the result must carry the type of (45,5), which
  // is 2, not 9.
  f->InsertPoint(2, CDPoint(), 0, 9, 0);
  s.list.EntryCutSlide(&s.kase);
  ExpectPoints(s.kase.GetCutSlideFace(), {{10, 20}, {15, 15}, {45, 5}, {50, 10}});
  EXPECT_EQ(s.kase.GetCutSlideFace()->GetStrengthType(2), 2);
}

// With FitWtoG 0 the level is kept as drawn. With 1 it becomes the lower of itself and the
// terrain, taking in terrain vertices where the terrain is lower. Level 15 meets the slope at x 30
// (20 - 10 / 2), then follows it through (40,10) to (60,10). The drawing direction is kept.
TEST(CaseEntry, WaterLevelIsLoweredToTheTerrainOnlyWhenFitting) {
  const struct Row {
    const char* what;
    Pts water;
    Pts fitted;
  } rows[] = {
      {"under the terrain", {{0, 15}, {60, 5}}, {{0, 15}, {60, 5}}},
      {"above the terrain: the terrain itself", {{0, 25}, {60, 15}}, {{0, 20}, {20, 20}, {40, 10}, {60, 10}}},
      {"crossing it: lowered past the crossing",
       {{0, 15}, {60, 15}},
       {{0, 15}, {30, 15}, {40, 10}, {60, 10}}},
      {"crossing it, drawn from the right", {{60, 15}, {0, 15}}, {{60, 10}, {40, 10}, {30, 15}, {0, 15}}},
  };
  for (const Row& r : rows) {
    for (int fit : {0, 1}) {
      SCOPED_TRACE(::testing::Message() << r.what << ", FitWtoG " << fit);
      Site s(kTerrain, {{10, 20}, {30, 5}, {50, 10}}, r.water);
      s.list.SetFitWtoG(fit);
      s.list.EntryFitWater(&s.kase);
      const CSpWaterLevel* w = s.kase.GetFitWaterLevel();
      ExpectPoints(w, fit == 1 ? r.fitted : r.water);
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->GetName(), "水位1");
      EXPECT_EQ(PointsOf(s.list.GetShape(kKindWaterLevel, 0)), r.water);
      EXPECT_EQ(s.kase.GetCutSlideFace(), nullptr) << "the slip surface is entered on its own";
    }
  }
}

// Both entered shapes need an active terrain, and each needs its own active source shape. A
// terrain or slip surface with a single valid point counts as missing, and so does an empty water
// level. A surface set with SetRepSlideFace does not stand in for the active one.
TEST(CaseEntry, MissingShapesKeepNothing) {
  const struct Row {
    const char* what;
    void (*change)(Site&);
    bool slideKept, waterKept;
  } rows[] = {
      {"no active terrain", [](Site& s) { s.kase.SetInActiveAll(kKindTopograph); }, false, false},
      {"no active slip surface (repeated arcs)",
       [](Site& s) {
         s.kase.SetInActiveAll(kKindSlideFace);
         CSpSlideFace rep;
         rep.Add(CDPoint(10, 20));
         rep.Add(CDPoint(50, 10));
         s.kase.SetRepSlideFace(&rep);
       },
       false, true},
      {"no active water level", [](Site& s) { s.kase.SetInActiveAll(kKindWaterLevel); }, true, false},
      {"a terrain of one point", [](Site& s) { s.list.GetShape(kKindTopograph, 0)->SetSize(1); }, false,
       false},
      {"a slip surface of one valid point",
       [](Site& s) { s.list.GetShape(kKindSlideFace, 0)->SetAt(1, CDPoint()); }, false, true},
      {"an empty water level", [](Site& s) { s.list.GetShape(kKindWaterLevel, 0)->SetSize(0); }, true, false},
      {"an active index beyond the site's shapes",
       [](Site& s) {
         // Adds a state for a second terrain that the site does not have and makes it active, so
         // the case names an index with no shape behind it.
         s.kase.Add(kKindTopograph);
         s.kase.SetActive(kKindTopograph, 1, true);
       },
       false, false},
  };
  for (const Row& r : rows) {
    for (int fit : {0, 1}) {
      SCOPED_TRACE(::testing::Message() << r.what << ", FitWtoG " << fit);
      Site s(kTerrain, {{10, 20}, {30, 5}}, {{0, 15}, {60, 15}});
      s.list.SetFitWtoG(fit);
      // Shapes entered before are not left over.
      s.list.EntryCutSlide(&s.kase);
      s.list.EntryFitWater(&s.kase);
      r.change(s);
      s.list.EntryCutSlide(&s.kase);
      s.list.EntryFitWater(&s.kase);
      EXPECT_EQ(s.kase.GetCutSlideFace() != nullptr, r.slideKept);
      EXPECT_EQ(s.kase.GetFitWaterLevel() != nullptr, r.waterKept);
    }
  }
  Site s(kTerrain, {{10, 20}, {30, 5}}, {{0, 15}, {60, 15}});
  s.list.EntryCutSlide(nullptr);
  s.list.EntryFitWater(nullptr);
}

TEST(CaseEntry, CaseCopiesButNeverWritesItsEnteredShapes) {
  Site s(kTerrain, {{5, 25}, {15, 15}, {45, 5}, {55, 15}}, {{0, 15}, {60, 15}});
  // The case is stored before and after entering, and the bytes must match: entered shapes are
  // derived data and stay out of the file.
  CArchive plain(CArchive::Mode::Store);
  s.kase.Serialize(plain);
  s.list.SetFitWtoG(1);
  s.list.EntryCutSlide(&s.kase);
  s.list.EntryFitWater(&s.kase);
  CArchive entered(CArchive::Mode::Store);
  s.kase.Serialize(entered);
  const auto bytes = entered.TakeBytes();
  EXPECT_EQ(bytes, plain.TakeBytes()) << "the data file does not change";

  CCase copy(s.kase);
  ExpectPoints(copy.GetCutSlideFace(), PointsOf(s.kase.GetCutSlideFace()));
  EXPECT_NE(copy.GetCutSlideFace(), s.kase.GetCutSlideFace());
  ExpectPoints(copy.GetFitWaterLevel(), PointsOf(s.kase.GetFitWaterLevel()));

  // Read back, a case has nothing entered until the reader enters it.
  CArchive in(CArchive::Mode::Load, bytes);
  // The copy still holds both shapes at this point, so the null checks show that loading clears
  // them, not that they were never set.
  copy.Serialize(in);
  EXPECT_EQ(copy.GetCutSlideFace(), nullptr);
  EXPECT_EQ(copy.GetFitWaterLevel(), nullptr);
}

TEST(CaseEntry, DeletingAnActiveShapeDropsWhatWasEnteredFromIt) {
  const struct Row {
    int kind, index;
    bool slideKept, waterKept;
  } rows[] = {
      {kKindTopograph, 0, false, false}, {kKindSlideFace, 0, false, true},
      {kKindWaterLevel, 0, true, false}, {kKindWaterLevel, 1, true, true},  // an inactive one
      {kKindOverLoad, 0, true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "kind " << r.kind << " index " << r.index);
    Site s(kTerrain, {{5, 25}, {15, 15}, {45, 5}, {55, 15}}, {{0, 15}, {60, 15}});
    s.list.CreateShape(kKindWaterLevel);
    s.list.CreateShape(kKindOverLoad);
    // The two shapes above were created after Init, so the case is brought up to date with the
    // site before RemoveShapeState names water level 1 or load 0.
    s.kase.AdjustDatasize(&s.list);
    s.list.EntryCutSlide(&s.kase);
    s.list.EntryFitWater(&s.kase);
    // Only the case is told; the site still has the shape and nothing is entered again. The case
    // must therefore drop the derived shapes itself: both for the terrain, since both are computed
    // from it, and just the matching one for a slip surface or water level. Removing water level 1
    // leaves the fitted one, which comes from active index 0.
    s.kase.RemoveShapeState(r.kind, r.index);
    EXPECT_EQ(s.kase.GetCutSlideFace() != nullptr, r.slideKept);
    EXPECT_EQ(s.kase.GetFitWaterLevel() != nullptr, r.waterKept);
  }
}

}  // namespace
