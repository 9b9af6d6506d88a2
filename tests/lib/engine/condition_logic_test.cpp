// The logic of the method-specific condition dialogs: which fields each
// method shows, the checks, and storing into every case of the list.

#include <gtest/gtest.h>

#include "lib/engine/condition_logic.h"
#include "lib/sitemodel/case.h"

namespace qv {
namespace {

// The list refers to a and b themselves, so a test can set up a case before SetData and read what
// Accept stored directly from the members.
struct TwoCases {
  CCase a, b;
  CCaseArray list;
  TwoCases() {
    list.Add(&a);
    list.Add(&b);
  }
};

// Type 5 has just the head crack depth. Type 6 needs a variant from 0 to 3, which picks between
// the crown crack and the collapse wall fields; without one SetData fails and leaves no fields.
TEST(JanbuConditions, FieldsFollowTheMethod) {
  TwoCases t;
  struct {
    int type, janbu;
    bool ok;
    JanbuConditionLogic::Kind kind;
    int fields, enabled;
  } rows[] = {
      {5, -1, true, JanbuConditionLogic::Kind::HeadCrack, 1, 0},  // switched off: depth disabled
      {6, 0, true, JanbuConditionLogic::Kind::CrownCrack, 2, 2},
      {6, 1, true, JanbuConditionLogic::Kind::CrownCrack, 2, 2},
      {6, 2, true, JanbuConditionLogic::Kind::CollapseWall, 5, 5},
      {6, 3, true, JanbuConditionLogic::Kind::CollapseWall, 5, 2},  // no fill pressure
      {6, -1, false, JanbuConditionLogic::Kind::None, 0, 0},
      {4, -1, false, JanbuConditionLogic::Kind::None, 0, 0},
  };
  for (const auto& r : rows) {
    // A fresh object for each row, so that a refused SetData cannot show the kind or fields of the
    // row before.
    JanbuConditionLogic l;
    EXPECT_EQ(l.SetData(&t.list, r.type, r.janbu), r.ok) << r.type << "/" << r.janbu;
    EXPECT_EQ(l.GetKind(), r.kind) << r.type << "/" << r.janbu;
    EXPECT_EQ(l.FieldCount(), r.fields);
    int enabled = 0;
    for (int i = 0; i < l.FieldCount(); ++i) enabled += l.IsEnabled(i);
    EXPECT_EQ(enabled, r.enabled) << r.type << "/" << r.janbu;
  }
  JanbuConditionLogic l;
  ASSERT_TRUE(l.SetData(&t.list, 6, 2));
  EXPECT_EQ(l.Title(), "計算式固有の条件 (SHIN-Janbu法(単独すべり))");
  EXPECT_EQ(l.GroupCaption(), "陥没帯下流壁");
  CCaseArray empty;
  // The method is valid here; the empty list alone makes SetData fail.
  EXPECT_FALSE(l.SetData(&empty, 6, 0));
}

TEST(JanbuConditions, LoadsTheFirstCaseAndStoresIntoEvery) {
  TwoCases t;
  t.a.m_dCollapseWall = 4;
  t.a.m_dCollapseWall2 = 1;
  t.b.m_dCollapseAngle = 25;  // kept by the integrated slide, which shows no fill
  JanbuConditionLogic l;
  ASSERT_TRUE(l.SetData(&t.list, 6, 3));
  EXPECT_EQ(l.Value(JanbuConditionLogic::kWallHeight), 4);
  EXPECT_EQ(l.Value(JanbuConditionLogic::kWallWater), 1);
  // Only the height is edited. The water value 1 was loaded from the first case and is still
  // written to the second, so accepting makes the enabled fields equal in all cases.
  l.SetValue(JanbuConditionLogic::kWallHeight, 5);
  std::string msg;
  int bad = 0;
  ASSERT_TRUE(l.Accept(&msg, &bad));
  for (CCase* c : {&t.a, &t.b}) {
    EXPECT_EQ(c->m_dCollapseWall, 5);
    EXPECT_EQ(c->m_dCollapseWall2, 1);
  }
  // Variant 3 disables the fill fields, and Accept leaves disabled fields alone: b keeps its 25
  // and a stays without a value.
  EXPECT_EQ(t.b.m_dCollapseAngle, 25);
  EXPECT_EQ(t.a.m_dCollapseAngle, kNoValue);

  // Simplified Janbu: switching the head crack off keeps its depth.
  t.a.m_bHeadCrack = 1;
  t.a.m_dHeadCrack = 2;
  t.b.m_dHeadCrack = 3;
  // The same object is loaded again for another method; SetData replaces the kind and the values.
  ASSERT_TRUE(l.SetData(&t.list, 5, -1));
  EXPECT_EQ(l.HeadCrack(), 1);
  EXPECT_TRUE(l.IsEnabled(0));
  l.SetHeadCrack(0);
  EXPECT_FALSE(l.IsEnabled(0));
  ASSERT_TRUE(l.Accept(&msg, &bad));
  EXPECT_EQ(t.b.m_bHeadCrack, 0);
  // The depth is disabled while the crack is off, so b keeps its own 3 instead of getting the 2
  // loaded from a.
  EXPECT_EQ(t.b.m_dHeadCrack, 3);
}

// Each row gives the values in field order, the index of the first bad field and its message; -1
// and an empty message mean accepted. Variant 3 passes with three empty values because those
// fields are disabled, while variant 2 needs them.
TEST(JanbuConditions, RefusedValuesNameTheFieldAndStoreNothing) {
  struct {
    int janbu;
    std::vector<double> values;
    int bad;
    const char* message;
  } rows[] = {
      {0, {kNoValue, 0}, 0, "冠頭部亀裂の深さの値が不正です"},
      {0, {2, kNoValue}, 1, "亀裂内の水深の値が不正です"},
      {1, {2, 2.5}, 1, "亀裂内の水深の値が不正です"},  // deeper than the crack
      {1, {-1, 0}, 0, "冠頭部亀裂の深さの値が不正です"},
      {2, {4, 1, 30, 18, kNoValue}, 4, "陥没帯の飽和単位体積重量の値が不正です"},
      {2, {4, 1, 95, 18, 20}, 2, "陥没帯の内部摩擦角の値が不正です"},
      {2, {4, 1, 30, 0, 20}, 3, "陥没帯の湿潤単位体積重量の値が不正です"},
      {3, {4, 1, kNoValue, kNoValue, kNoValue}, -1, ""},
      {1, {0, 0}, -1, ""},  // no crack at all is a setting too
  };
  for (const auto& r : rows) {
    TwoCases t;
    JanbuConditionLogic l;
    ASSERT_TRUE(l.SetData(&t.list, 6, r.janbu));
    for (std::size_t i = 0; i < r.values.size(); ++i) l.SetValue(static_cast<int>(i), r.values[i]);
    std::string msg;
    // Starts at a value that is no field index, so the check below also proves that Accept writes
    // -1 when it succeeds.
    int bad = 99;
    EXPECT_EQ(l.Accept(&msg, &bad), r.bad < 0) << r.message;
    EXPECT_EQ(msg, r.message);
    EXPECT_EQ(bad, r.bad) << r.message;
    if (r.bad >= 0) {
      // The second case was never given values, so anything but kNoValue would mean that Accept
      // stored before all checks had passed.
      EXPECT_EQ(t.b.m_dCrownCrack, kNoValue);
      EXPECT_EQ(t.b.m_dCollapseWall, kNoValue);
    }
  }
  TwoCases t;
  JanbuConditionLogic l;
  ASSERT_TRUE(l.SetData(&t.list, 5, -1));
  l.SetHeadCrack(1);
  std::string msg;
  int bad;
  // Neither case has a depth, and switching the crack on makes the depth required. The switch
  // itself is not stored either.
  EXPECT_FALSE(l.Accept(&msg, &bad));
  EXPECT_EQ(msg, "頭部亀裂の深さの値が不正です");
  EXPECT_EQ(t.a.m_bHeadCrack, 0);
}

// The steps build on each other: the same object and cases are used throughout, so a later SetData
// loads what an earlier Accept has stored.
TEST(TansuiConditions, FieldsChecksAndStoring) {
  TwoCases t;
  t.a.m_dWaterLevel1 = 12;
  t.b.m_dWaterLevel2 = 7;
  t.b.m_dFillAngle = 30;
  TansuiConditionLogic l;
  // Type 0 and variant 6 are both refused; the calls below that succeed use type 1 with variants
  // 1, 2, 3 and 5.
  EXPECT_FALSE(l.SetData(&t.list, 0, 0, 0));
  EXPECT_FALSE(l.SetData(&t.list, 1, 6, 0));
  // The fill angle belongs to the fill-dam method's seismic state.
  struct {
    int tansui, quake;
    bool angle;
  } rows[] = {{1, 1, true}, {3, 1, true}, {5, 0, false}, {2, 1, false}};
  for (auto r : rows) {
    ASSERT_TRUE(l.SetData(&t.list, 1, r.tansui, r.quake));
    EXPECT_EQ(l.IsEnabled(TansuiConditionLogic::kFillAngle), r.angle) << r.tansui << r.quake;
  }
  ASSERT_TRUE(l.SetData(&t.list, 1, 2, 0));
  EXPECT_EQ(l.Title(), "計算式固有の条件 (修正Fellenius法(基準水面法))");
  EXPECT_EQ(l.Value(TansuiConditionLogic::kLevel1), 12);
  EXPECT_FALSE(l.IsEnabled(TansuiConditionLogic::kLevel2));

  std::string msg;
  int bad;
  l.SetValue(TansuiConditionLogic::kLevel1, kNoValue);
  EXPECT_FALSE(l.Accept(&msg, &bad));
  EXPECT_EQ(msg, "湛水標高の値が不正です");
  EXPECT_EQ(bad, 0);
  l.SetValue(TansuiConditionLogic::kLevel1, 15);
  // State 2 makes the second level required. It is still empty, because SetData loaded the first
  // case, which has none; the 7 in the second case does not count.
  l.SetWaterState(2);
  EXPECT_FALSE(l.Accept(&msg, &bad));
  EXPECT_EQ(msg, "変動後の湛水標高の値が不正です");
  EXPECT_EQ(t.b.m_dWaterLevel1, kNoValue);  // refused: nothing stored

  // No change of the water: the second level and the angle stay as they were.
  l.SetWaterState(0);
  // The second level is still empty, but with state 0 it is neither checked nor stored, so b keeps
  // its 7.
  ASSERT_TRUE(l.Accept(&msg, &bad));
  EXPECT_EQ(t.b.m_dWaterLevel1, 15);
  EXPECT_EQ(t.b.m_nWaterState, 0);
  EXPECT_EQ(t.b.m_dWaterLevel2, 7);
  EXPECT_EQ(t.b.m_dFillAngle, 30);

  // Variant 3 with the seismic state enables the fill angle, which is now both checked and stored.
  // The first level needs no new entry, since the 15 accepted above is loaded again.
  ASSERT_TRUE(l.SetData(&t.list, 1, 3, 1));
  l.SetWaterState(1);
  l.SetValue(TansuiConditionLogic::kLevel2, 18);
  l.SetValue(TansuiConditionLogic::kFillAngle, 95);
  EXPECT_FALSE(l.Accept(&msg, &bad));
  EXPECT_EQ(msg, "盛土のり面の角度の値が不正です");
  l.SetValue(TansuiConditionLogic::kFillAngle, kNoValue);  // may stay empty
  ASSERT_TRUE(l.Accept(&msg, &bad));
  for (CCase* c : {&t.a, &t.b}) {
    EXPECT_EQ(c->m_nWaterState, 1);
    EXPECT_EQ(c->m_dWaterLevel2, 18);
    // An enabled field is stored even when it is empty, so b loses the 30 that it kept in the step
    // before.
    EXPECT_EQ(c->m_dFillAngle, kNoValue);
  }
}

}  // namespace
}  // namespace qv
