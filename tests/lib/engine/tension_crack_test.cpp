// The tension crack of the repeated-arc search: its top and bottom on the
// active terrain, its file fields, and the search honouring it - an arc that
// meets the crack ends there, and its Fs is the one the same composite
// surface (arc to the crack, crack section with the crack strength up to
// the ground) gives when registered as a slip surface.
#include <gtest/gtest.h>

#include <cmath>

#include "lib/base/archive.h"
#include "lib/base/geometry.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/repeat/repeat_search.h"
#include "lib/sitemodel/case.h"
#include "embankment_section.h"
#include "repeat_fixture.h"

namespace qv::engine::testing {
namespace {

using qv::testing::AddCentreRange;
using qv::testing::AddStratum;
using qv::testing::AddStratumProp;
using qv::testing::AddTerrain;

// A slope rising to the right (toe at x 20, crest at x 30), a weak layer
// over a firm one at y 8, the centres above the slope.
struct CrackSite {
  CConditionList list;
  CCase kase;
  CRepeatList repeats;
  CArcCase arc;
  CArcSetRadius* set = nullptr;
  CSpTopograph* terrain = nullptr;

  CrackSite() {
    qv::testing::UseOneMetreSlices();
    list.m_dXMin = 0, list.m_dXMax = 60, list.m_dYMin = 0, list.m_dYMax = 40;
    terrain = AddTerrain(list, "斜面", {CDPoint(0, 10), CDPoint(20, 10), CDPoint(30, 16), CDPoint(60, 16)});
    const int weak = AddStratumProp(list, "表層", 10, 20, 18, 19),
              firm = AddStratumProp(list, "基盤", 30, 30, 20, 21);
    AddStratum(terrain, {{0, 10}, {20, 10}, {30, 16}, {60, 16}, {60, 8}, {0, 8}}, weak);
    AddStratum(terrain, {{0, 8}, {60, 8}, {60, 0}, {0, 0}}, firm);
    list.BindStrata();
    list.m_dModelBottom = 0;
    list.m_dSpecC1 = 2, list.m_dSpecPhi1 = 15;
    kase.Init(&list);
    kase.SetCaseName("斜面");
    kase.SetActive(kKindTopograph, 0, true);
    kase.m_dPlanFsN = 1.2;
    set = AddCentreRange(repeats, arc);
    set->m_dX1 = 22, set->m_dX2 = 30, set->m_nCountX = 5;
    set->m_dY1 = 22, set->m_dY2 = 28, set->m_nCountY = 4;
    set->m_dFrom = 10, set->m_dTo = 18, set->m_nCount = 5;
  }
  void PlaceCrack(double x, double angle, double length, int strength) {
    arc.m_nCrackKind = 1;
    arc.m_dCrackX = x, arc.m_dCrackAngle = angle, arc.m_dCrackLength = length;
    arc.m_nCrackStrengthKind = strength;
  }
  CRepMesh* Run() {
    set->SetDataPtr(&kase, &list, &arc, &repeats);
    return set->CalcRepeat(nullptr, nullptr, 0, 0);
  }
};

TEST(TensionCrack, TopAndBottomLeanUnderTheMass) {
  CrackSite s;
  EXPECT_FALSE(s.arc.GetCrackTop(s.terrain).IsValidPoint());  // not placed
  s.PlaceCrack(40, 30, 4, 2);
  const CDPoint top = s.arc.GetCrackTop(s.terrain);
  EXPECT_EQ(top.x, 40);
  EXPECT_EQ(top.y, 16);
  const CDPoint rising = s.arc.GetCrackBottom(s.terrain, true),
                falling = s.arc.GetCrackBottom(s.terrain, false);
  EXPECT_NEAR(rising.x, 38, 1e-12);  // 4 · sin 30°, towards the toe on the left
  EXPECT_NEAR(falling.x, 42, 1e-12);
  EXPECT_NEAR(rising.y, 16 - 4 * std::cos(kPi / 6), 1e-12);
  EXPECT_EQ(s.arc.GetCrackAngle(), 30);
  EXPECT_EQ(s.arc.GetCrackLength(), 4);
  EXPECT_FALSE(s.arc.GetCrackTop(nullptr).IsValidPoint());
  s.arc.m_dCrackX = 75;  // beyond the terrain
  EXPECT_FALSE(s.arc.GetCrackBottom(s.terrain, true).IsValidPoint());
  for (double angle : {-1.0, 90.0}) EXPECT_FALSE(CArcCase::IsCrackGeometryValid(40, angle, 4));
  EXPECT_FALSE(CArcCase::IsCrackGeometryValid(40, 0, 0));
}

// The face an engineer would register for a cracked arc: one arc section
// from the toe through M to the crack (style 1 spans two sections; M sits
// where the arc crosses the layer boundary, so the chord the face keeps as
// its second section cuts no slice of its own), then the crack to its top.
std::unique_ptr<CSpSlideFace> CompositeFace(const CRepMeshPoint& p, Pt m, Pt hit, Pt top, int crackStrength) {
  auto face = std::make_unique<CSpSlideFace>();
  face->InsertPoint(0, CDPoint(p.m_dXL, p.m_dYL), 1, 2, 0);
  face->InsertPoint(1, CDPoint(m.x, m.y), 0, 2, 0);
  face->InsertPoint(2, CDPoint(hit.x, hit.y), 0, static_cast<std::uint16_t>(crackStrength), 0);
  face->InsertPoint(3, CDPoint(top.x, top.y), 0, 2, 0);
  return face;
}

TEST(TensionCrack, SearchGivesTheFsOfTheCompositeSlipSurface) {
  struct Row {
    double angle;
    int strength;
  };
  for (const Row& row : {Row{20, 4}, Row{0, 2}, Row{35, 3}}) {
    SCOPED_TRACE(row.angle);
    CrackSite plain;
    CRepMesh* p = plain.Run();
    ASSERT_NE(p, nullptr);
    CrackSite s;
    s.PlaceCrack(40, row.angle, 6, row.strength);
    CRepMesh* m = s.Run();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->GetSize(), p->GetSize());

    const Pt top = s.arc.GetCrackTop(s.terrain).ToPt(), bottom = s.arc.GetCrackBottom(s.terrain, true).ToPt();
    int met = 0, checked = 0;
    for (int i = 0; i < m->GetSize(); ++i) {
      const CRepMeshPoint &a = *m->GetAt(i), &b = *p->GetAt(i);
      if (!b.IsValid()) continue;
      const Circle c{{b.m_dX, b.m_dY}, b.m_dR};
      Pt h[2];
      const int n = IntersectCircleSegment(c, top, bottom, h);
      const bool meets = top.x > b.m_dXL && top.x < b.m_dXR && n > 0 && h[0].y < c.c.y && h[0].y < 16 - 1e-9;
      if (!meets) {
        EXPECT_EQ(a.m_dFs, b.m_dFs) << i;  // an arc the crack misses is the plain one
        continue;
      }
      ++met;
      ASSERT_TRUE(a.IsValid()) << i;
      EXPECT_NE(a.m_dFs, b.m_dFs) << i;
      EXPECT_EQ(a.m_dXR, b.m_dXR);  // the arc drawn stays the circle
      // M: where the arc rises through the layer boundary y 8 before the crack.
      Pt cross[2];
      const int nc = IntersectCircleSegment(c, {0, 8}, {60, 8}, cross);
      const Pt* m = nullptr;
      for (int k = 0; k < nc; ++k)
        if (cross[k].x > c.c.x && cross[k].x > b.m_dXL && cross[k].x < h[0].x - 0.01) m = &cross[k];
      if (checked >= 4 || !m) continue;
      ++checked;
      CCase copy(s.kase);
      s.arc.m_key.SetParamToCase(&copy);
      auto face = CompositeFace(a, *m, h[0], top, row.strength);
      copy.SetRepSlideFace(face.get());
      CCalcDriver d;
      d.CreateCalc(&copy);
      d.SetDataPtr(&copy, &s.list);
      double fs = kNoValue, fe = kNoValue;
      ASSERT_EQ(d.KeisanFs(&fs, &fe, nullptr), 1) << i;
      EXPECT_NEAR(fs, a.m_dFs, 1e-9) << i;
    }
    EXPECT_GT(met, 5);
    EXPECT_GT(checked, 0);
  }
}

TEST(TensionCrack, SwitchedOffOrUnplacedTheSearchIsThePlainOne) {
  CrackSite plain;
  plain.Run();
  CrackSite off;
  off.PlaceCrack(40, 20, 6, 4);
  off.arc.m_nCrackKind = 0;
  off.Run();
  CrackSite unplaced;
  unplaced.arc.m_nCrackKind = 1;
  unplaced.Run();
  ASSERT_NE(plain.arc.GetResultMesh(), nullptr);
  EXPECT_TRUE(off.arc.GetResultMesh()->m_points == plain.arc.GetResultMesh()->m_points);
  EXPECT_TRUE(unplaced.arc.GetResultMesh()->m_points == plain.arc.GetResultMesh()->m_points);
}

std::vector<std::uint8_t> Store(CArcCase& a) {
  CArchive ar(CArchive::Mode::Store);
  a.Serialize(ar);
  return ar.TakeBytes();
}

// The crack follows the block only when placed: an arc case without one
// writes the bytes it wrote before; a damaged angle is refused.
TEST(TensionCrack, FileFieldsRoundTripOnlyWhenPlaced) {
  VersionScope v(412);
  CArcCase a;
  a.m_nCrackKind = 1;
  const auto without = Store(a);
  a.m_dCrackX = 40, a.m_dCrackAngle = 20, a.m_dCrackLength = 6;
  const auto with = Store(a);
  EXPECT_EQ(with.size(), without.size() + 24);
  CArcCase back;
  CArchive in(CArchive::Mode::Load, with);
  back.Serialize(in);
  EXPECT_TRUE(back == a);
  EXPECT_EQ(back.GetCrackAngle(), 20);
  CArcCase bad = a;
  bad.m_dCrackAngle = 95;
  auto bytes = Store(bad);
  CArcCase target;
  CArchive ar(CArchive::Mode::Load, bytes);
  EXPECT_THROW(target.Serialize(ar), qv::ArchiveError);
  EXPECT_TRUE(target == CArcCase());
}

}  // namespace
}  // namespace qv::engine::testing

namespace qv::engine::testing {
namespace {

// The Fs of a face on a copy of the site's case under the search's
// parameters.
double FaceFs(CrackSite& s, const CSpSlideFace& face) {
  CCase copy(s.kase);
  s.arc.m_key.SetParamToCase(&copy);
  copy.SetRepSlideFace(&face);
  CCalcDriver d;
  d.CreateCalc(&copy);
  d.SetDataPtr(&copy, &s.list);
  double fs = kNoValue, fe = kNoValue;
  d.KeisanFs(&fs, &fe, nullptr);
  return fs;
}

// Registering a searched arc keeps what the search calculated: an arc the
// crack cuts registers as the arc up to the crack and the crack to the
// ground (its Fs the search's, not the whole circle's); an arc the crack
// misses registers as its circle.  Also with the crack running down the
// outline between two strata side by side, crossing no outline.
TEST(TensionCrack, RegisteredSurfaceIsTheCompositeTheSearchCalculated) {
  struct Row {
    const char* what;
    bool split;  // the upper layer in two strata meeting at x 40
    double angle;
  };
  for (const Row& row : {Row{"one stratum", false, 20}, Row{"between two strata", true, 0}}) {
    SCOPED_TRACE(row.what);
    CrackSite s;
    if (row.split) {
      // The weak layer becomes two strata meeting along x = 40, the crack's line.
      CShapeArray* polys = s.terrain->GetPolyArray();
      const int right = AddStratumProp(s.list, "表層右", 12, 22, 18, 19);
      auto* left = polys->GetAt(0);
      left->RemoveAll();
      for (auto p :
           {CDPoint(0, 10), CDPoint(20, 10), CDPoint(30, 16), CDPoint(40, 16), CDPoint(40, 8), CDPoint(0, 8)})
        left->Add(p);
      AddStratum(s.terrain, {{40, 16}, {60, 16}, {60, 8}, {40, 8}}, right);
      s.list.BindStrata();
    }
    s.PlaceCrack(40, row.angle, 6, 4);
    CRepMesh* m = s.Run();
    ASSERT_NE(m, nullptr);
    int composite = 0, circles = 0;
    for (int i = 0; i < m->GetSize(); ++i) {
      const CRepMeshPoint& a = *m->GetAt(i);
      if (!a.IsValid() || !isvalids(a.m_dFs)) continue;
      auto face = s.arc.SlipFaceOf(a, s.terrain, true);
      ASSERT_TRUE(face);
      const bool cut = face->GetSize() == 4;
      (cut ? composite : circles)++;
      if ((cut ? composite : circles) > 6) continue;
      // The registered face's middle point adds one slice boundary the
      // search does not cut: about 1e-4 of Fs.
      EXPECT_NEAR(FaceFs(s, *face), a.m_dFs, 3e-4 * a.m_dFs) << i;
      if (cut) {
        EXPECT_EQ(face->GetAt(3)->x, 40);  // ends at the crack's top on the ground
        EXPECT_GT(std::abs(FaceFs(s, *a.TransSpSlide()) - a.m_dFs), 3e-3 * a.m_dFs) << i;
      }
    }
    EXPECT_GT(composite, 3);
    EXPECT_GT(circles, 0);
  }
}

}  // namespace
}  // namespace qv::engine::testing
