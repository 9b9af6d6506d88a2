// Behaviour of the site model's editing services: names, the editable
// shape, the case's per-kind state, slip-surface attributes, C-φ records.

#include <gtest/gtest.h>

#include "site_fixture.h"

#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"

namespace {

TEST(ShapeNames, CorrectShapeNameMakesNamesUniqueWithinTheKind) {
  auto site = sitetest::MakeSite();  // holds 地形1, 水位1, ...
  struct Row {
    int kind;
    const char* given;
    const char* expected;
  } rows[] = {
      {kKindTopograph, "地形1", "地形1(2)"},                   // taken by another terrain
      {kKindWaterLevel, "地形1", "地形1"},                     // other kinds do not count
      {kKindTopograph, "", "地形2"},                           // empty: a new default name
      {kKindTopograph, "あいうえおかきく", "あいうえおかき"},  // cut to 14 CP932 bytes
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.given);
    auto s = CreateShapeOfKind(r.kind);
    s->SetName(r.given);
    site->CorrectShapeName(s.get());
    EXPECT_EQ(s->GetName(), r.expected);
  }
  // A shape keeps its own name: it is not compared with itself.
  CShape* own = site->GetShape(kKindTopograph, 0);
  site->CorrectShapeName(own);
  EXPECT_EQ(own->GetName(), "地形1");
  // The suffix never pushes a long name over the limit.
  auto longName = CreateShapeOfKind(kKindTopograph);
  longName->SetName("地形1");
  site->GetShape(kKindTopograph, 0)->SetName("ABCDEFGHIJKLMN");
  longName->SetName("ABCDEFGHIJKLMN");
  site->CorrectShapeName(longName.get());
  EXPECT_EQ(longName->GetName(), "ABCDEFGHIJK(2)");
}

// The namer of a terrain-data read gives each new shape the name
// CorrectShapeName gives it when the shapes are named one by one: repeated,
// empty, long and already-taken names alike.
TEST(ShapeNames, NamerGivesTheNamesOfCorrectShapeName) {
  const std::vector<std::string> wanted = {
      "すべり面1",        "すべり面1", "", "すべり面1(2)", "", "ABCDEFGHIJKLMN", "ABCDEFGHIJKLMN",
      "ABCDEFGHIJKLMNOP", "すべり面3", "", "すべり面1"};
  auto byOne = sitetest::MakeSite(), byNamer = sitetest::MakeSite();
  for (CConditionList* site : {byOne.get(), byNamer.get()})
    site->CreateShape(kKindSlideFace)->SetName("すべり面2");
  CConditionList::ShapeNamer namer(*byNamer);
  for (const std::string& w : wanted) {
    CShape* one = byOne->CreateShape(kKindSlideFace);
    one->SetName(w);
    byOne->CorrectShapeName(one);
    namer.Name(byNamer->CreateShape(kKindSlideFace), w);
  }
  std::vector<std::string> a, b;
  for (int i = 0; i < byOne->GetShapeSize(kKindSlideFace); ++i) {
    a.push_back(byOne->GetShape(kKindSlideFace, i)->GetName());
    b.push_back(byNamer->GetShape(kKindSlideFace, i)->GetName());
  }
  EXPECT_EQ(a, b);
  // The site's own すべり面1 and すべり面2 come first.
  ASSERT_EQ(b.size(), wanted.size() + 2);
  EXPECT_EQ(b[3], "すべり面1(3)");
  EXPECT_EQ(b[4], "すべり面5");
  EXPECT_EQ(b.back(), "すべり面1(4)");
}

TEST(EditableShape, PerKindIndexPointAndDeletion) {
  auto site = sitetest::MakeSite();
  EXPECT_EQ(site->GetEditableShape(-1), nullptr);
  EXPECT_EQ(site->GetEditableType(), -1);

  site->CreateShape(kKindTopograph);
  site->CreateShape(kKindTopograph);  // three terrains
  ASSERT_TRUE(site->SetEditable(kKindTopograph, 2));
  site->SetEditablePointId(3);
  site->SetEditablePointId2(5);
  EXPECT_EQ(site->GetEditableShape(-1), site->GetShape(kKindTopograph, 2));

  // Switching kind remembers the terrain's index; a kind without a chosen
  // shape starts at its first one.
  ASSERT_TRUE(site->SetEditable(kKindWaterLevel));
  EXPECT_EQ(site->GetEditableIndex(-1), 0);
  EXPECT_EQ(site->GetEditablePointId(), 0);
  EXPECT_EQ(site->GetEditablePointId2(), -1);
  EXPECT_EQ(site->GetEditableShape(kKindTopograph), site->GetShape(kKindTopograph, 2));
  site->SetEditable(kKindTopograph);
  EXPECT_EQ(site->GetEditableIndex(kKindTopograph), 2);

  // Deleting before the editable shape keeps the same shape editable;
  // deleting the editable last one falls back to the new last.
  CShape* kept = site->GetShape(kKindTopograph, 2);
  site->DeleteShape(kKindTopograph, 0);
  EXPECT_EQ(site->GetEditableShape(kKindTopograph), kept);
  site->DeleteShape(kKindTopograph, 1);
  EXPECT_EQ(site->GetEditableIndex(kKindTopograph), 0);

  EXPECT_FALSE(site->SetEditable(6));
  EXPECT_FALSE(site->SetEditable(-1, 0));
  EXPECT_EQ(site->GetShapeArrayPtr(6), nullptr);
}

TEST(CaseState, ActiveAndVisibleByKind) {
  auto site = sitetest::MakeSite();
  site->CreateShape(kKindOverLoad);
  site->CreateShape(kKindTopograph);
  CCase c;
  c.Init(site.get());
  EXPECT_EQ(c.GetActive(kKindTopograph), -1);
  EXPECT_EQ(c.GetActiveShape(kKindTopograph, site.get()), nullptr);

  // Exclusive activation replaces; loads collect several.
  c.SetActive(kKindTopograph, 0, true);
  c.SetActive(kKindTopograph, 1, true);
  EXPECT_EQ(c.GetActive(kKindTopograph), 1);
  EXPECT_FALSE(c.IsActive(kKindTopograph, 0));
  c.SetActive(kKindOverLoad, 0, false);
  c.SetActive(kKindOverLoad, 1, false);
  std::vector<CShape*> loads;
  EXPECT_EQ(c.GetShapeActiveList(kKindOverLoad, site.get(), loads), 2);

  c.SetVisible(true, kKindWaterLevel, -1);
  EXPECT_TRUE(c.IsVisible(kKindWaterLevel, 0));
  c.SetVisible(false, kKindWaterLevel, 0);
  EXPECT_FALSE(c.IsVisible(kKindWaterLevel, 0));

  // Out-of-range requests change nothing.
  EXPECT_FALSE(c.SetActive(kKindTopograph, 9, true));
  EXPECT_FALSE(c.SetActive(7, 0, true));
  EXPECT_EQ(c.GetActive(kKindTopograph), 1);

  // The state follows shapes added to and deleted from the site.
  site->CreateShape(kKindSlideFace);
  c.Add(kKindSlideFace);
  c.SetActive(kKindSlideFace, 1, true);
  site->DeleteShape(kKindSlideFace, 0);
  c.RemoveShapeState(kKindSlideFace, 0);
  EXPECT_EQ(c.GetActive(kKindSlideFace), 0);

  // Without a slip surface the case is a repeated-arc case, unless it is
  // the input screen.
  EXPECT_EQ(c.IsRepeatCaseSetting(), 0);
  c.SetInActiveAll(kKindSlideFace);
  EXPECT_EQ(c.IsRepeatCaseSetting(), 1);
  c.m_nInputScreen = 1;
  EXPECT_EQ(c.IsRepeatCaseSetting(), 0);
}

// A case keeps flags only for the shapes it uses; deleting a shape moves
// the later flags down, a site cut shorter drops the flags past its end, and
// a shape added back starts clear.
TEST(CaseState, FlagsFollowTheShapesTheyBelongTo) {
  CConditionList site;
  for (int i = 0; i < 5; ++i) site.CreateShape(kKindSlideFace);
  CCase c;
  c.Init(&site);
  c.SetVisible(true, kKindSlideFace, 1);
  c.SetActive(kKindSlideFace, 3, true);
  c.SetVisible(true, kKindSlideFace, 3);
  c.SetVisible(true, kKindSlideFace, 4);
  site.DeleteShape(kKindSlideFace, 1);
  c.RemoveShapeState(kKindSlideFace, 1);
  EXPECT_EQ(c.GetStateSize(kKindSlideFace), 4);
  EXPECT_EQ(c.GetActive(kKindSlideFace), 2);
  std::vector<CShape*> shown;
  EXPECT_EQ(c.GetShapeList(kKindSlideFace, &site, shown), 2);
  EXPECT_EQ(shown,
            (std::vector<CShape*>{site.GetShape(kKindSlideFace, 2), site.GetShape(kKindSlideFace, 3)}));
  site.DeleteShape(kKindSlideFace, 3);
  site.DeleteShape(kKindSlideFace, 2);
  c.AdjustDatasize(&site);
  EXPECT_EQ(c.GetActive(kKindSlideFace), -1);
  site.CreateShape(kKindSlideFace);
  site.CreateShape(kKindSlideFace);
  c.AdjustDatasize(&site);
  EXPECT_FALSE(c.IsVisible(kKindSlideFace, 3));
  EXPECT_EQ(c.GetActive(kKindSlideFace), -1);
  // Every shape shown, then one hidden again.
  c.SetVisible(true, kKindSlideFace, -1);
  c.SetVisible(false, kKindSlideFace, 2);
  shown.clear();
  EXPECT_EQ(c.GetShapeList(kKindSlideFace, &site, shown), 3);
}

TEST(CaseState, ResetKeepsBoringVisibilityAndCopyIsDeep) {
  auto site = sitetest::MakeSite();
  CCase c = sitetest::MakeCase(*site);
  c.SetVisible(true, kKindBoring, -1);
  CSpSlideFace rep;
  rep.Add(CDPoint(1, 2));
  c.SetRepSlideFace(&rep);

  CCase copy;
  copy.Copy(&c);
  c.ResetStatusFlags();
  EXPECT_EQ(c.GetActive(kKindTopograph), -1);
  EXPECT_TRUE(c.IsVisible(kKindBoring, 0));
  EXPECT_EQ(copy.GetActive(kKindTopograph), 0);
  ASSERT_NE(copy.GetRepSlideFace(), c.GetRepSlideFace());
  EXPECT_EQ(copy.GetRepSlideFace()->GetSize(), 1);
  EXPECT_EQ(copy.m_dFs, 1.05);
  CCase fresh;
  EXPECT_EQ(fresh.m_dFs, NO_VALUE);
  EXPECT_EQ(fresh.m_dPrE, NO_VALUE);
}

TEST(SlideFace, SectionAttributesFollowPointEdits) {
  CSpSlideFace f;
  f.InsertPoint(0, CDPoint(0, 0), 0, 2, 0);
  f.InsertPoint(1, CDPoint(10, -5), 1, 4, 1);
  f.InsertPoint(1, CDPoint(5, -3), 3, 5, 0);  // in the middle
  EXPECT_EQ(f.GetStyle(1), 3);
  EXPECT_EQ(f.GetStyle(2), 1);
  EXPECT_EQ(f.GetStrengthType(2), 4);
  f.RemoveAt(1);
  EXPECT_EQ(f.GetStyle(1), 1);
  EXPECT_EQ(f.GetStrengthType(1), 4);
  EXPECT_FALSE(f.SetStyle(5, 1));
  EXPECT_FALSE(f.SetStyle(0, 6));
  EXPECT_EQ(f.GetStyle(-1), 0);
  EXPECT_EQ(f.GetStyleString(0), "直線");
  EXPECT_EQ(f.GetStyleString(1), "円弧");
  f.Add(CDPoint(20, 0));
  EXPECT_EQ(f.GetStyle(2), 0);
  EXPECT_EQ(f.GetSize(), 3);
}

TEST(CPhiRecords, NumberingRowsAndCaseRenames) {
  auto site = sitetest::MakeSite();  // record 1, method (0,-1,-1)
  SCF other;
  other.m_nCalcType = 4;
  EXPECT_EQ(site->AddCF(&other, 2, -1), 1);  // first row of its method
  SCF* plain = site->AddCF(5.0, 30.0);
  EXPECT_EQ(plain->m_nID, 3);
  EXPECT_EQ(site->GetCountSameCalcInCFList(-1, -1, -1), 1);
  EXPECT_EQ(site->GetCFbyCalcType(4, -1, -1, 1), site->GetCF(2));
  EXPECT_EQ(site->AddCF(&other, 2, 99), -1);  // overwriting a missing record

  site->ChangeCasename("ケース1", "新ケース");
  EXPECT_EQ(site->GetRevCaseName(1, 0), "新ケース");
  site->DeleteCase("新ケース");
  EXPECT_EQ(site->GetRevCaseCount(1), 0);

  auto removed = site->RemoveCF(2);
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(site->GetCF(2), nullptr);
  CCase c;
  c.SetCFID(2);
  EXPECT_EQ(c.GetCFID(), 2);
  EXPECT_EQ(c.GetCFID(site.get()), -1);  // the record is gone
  // Numbers are not reused after a removal.
  EXPECT_EQ(site->AddCF(1.0, 1.0)->m_nID, 4);
}

TEST(SiteModel, SwapExchangesWholeSites) {
  auto a = sitetest::MakeSite();
  CConditionList b(false);
  a->SetEditable(kKindTopograph, 0);
  b.Swap(*a);
  EXPECT_EQ(a->GetShapeSize(kKindTopograph), 0);
  EXPECT_EQ(b.GetShapeSize(kKindTopograph), 1);
  EXPECT_EQ(b.GetEditableType(), kKindTopograph);
  auto* t = static_cast<CSpTopograph*>(b.GetShape(kKindTopograph, 0));
  EXPECT_EQ(static_cast<CSpStratum*>(t->GetPolyArray()->GetAt(0))->GetPropPtr(), b.GetStratumProp(0));
}

TEST(Geometry, ShapeQueries) {
  CShape s;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {20.0, 10.0}}) s.Add(CDPoint(x, y));
  s.InsertAt(1, CDPoint());  // an empty grid row is skipped
  EXPECT_DOUBLE_EQ(s.GetY(15), 5);
  EXPECT_EQ(s.GetY(25), NO_VALUE);
  EXPECT_EQ(s.Left().x, 0);
  EXPECT_EQ(s.Top().y, 10);
  EXPECT_TRUE(s.IsLeftToRight());
  EXPECT_EQ(s.GetAt(9), nullptr);
  CDPoint hit;
  ASSERT_TRUE(s.GetCrossPoint(CDPoint(5, 5), CDPoint(5, -5), &hit));
  EXPECT_DOUBLE_EQ(hit.x, 5);
  EXPECT_DOUBLE_EQ(hit.y, 0);
}

}  // namespace
