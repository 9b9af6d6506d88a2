// Mouse editing of the section view: rounding and snapping of points, the
// choice of purpose, the status text, the context menu and the cursor.
#include <gtest/gtest.h>

#include "app/core/command_ids.h"
#include "app/core/view_mouse.h"
#include "view_sample.h"

namespace {

TEST(ViewMouse, RoundsToThreeDecimalsSymmetrically) {
  struct Case {
    double in, out;
  };
  for (const Case& c : {Case{2.0004, 2.0}, Case{2.0006, 2.001}, Case{-1.2344, -1.234}, Case{-1.2346, -1.235},
                        Case{-0.0004, 0.0}, Case{12345.6789, 12345.679}, Case{qv::kNoValue, qv::kNoValue}}) {
    EXPECT_DOUBLE_EQ(qv::RoundCoordinate(c.in), c.out) << c.in;
    if (isvalids(c.in)) {
      EXPECT_DOUBLE_EQ(-qv::RoundCoordinate(-c.in), c.out);
    }
  }
}

TEST(ViewMouse, ShiftSnapsToTheNearestPointUnrounded) {
  auto site = viewtest::LoadSample();
  ASSERT_TRUE(site);
  const CConditionList& list = *site->list;
  const CCase* input = site->cases[0].kase.get();  // the input screen shows everything
  const CDPoint click(20.0004, 29.9996);
  // Without Shift: rounded for point input and countermeasures, as it is for
  // the repeated arcs.
  const CDPoint rounded = qv::EditPoint(list, input, click, false, true);
  EXPECT_DOUBLE_EQ(rounded.x, 20.0);
  EXPECT_DOUBLE_EQ(rounded.y, 30.0);
  const CDPoint raw = qv::EditPoint(list, input, click, false, false);
  EXPECT_DOUBLE_EQ(raw.x, click.x);
  // With Shift: the nearest existing point of the case, exactly.
  double d = 0;
  const CDPoint near = list.FindNearPoint(CDPoint(20.3, 29.1), input, &d);
  ASSERT_TRUE(near.IsValidPoint());
  const CDPoint snapped = qv::EditPoint(list, input, CDPoint(20.3, 29.1), true, true);
  EXPECT_EQ(snapped.x, near.x);
  EXPECT_EQ(snapped.y, near.y);
  // A case that shows nothing has nothing to snap to: the click stays.
  CCase empty;
  empty.Init(&list);
  const CDPoint kept = qv::EditPoint(list, &empty, CDPoint(1.5, 2.5), true, true);
  EXPECT_EQ(kept.x, 1.5);
  EXPECT_EQ(kept.y, 2.5);
}

TEST(ViewMouse, PurposeFollowsThePrecedence) {
  using M = qv::MouseMode;
  struct Case {
    qv::MouseStates s;
    M mode;
  };
  for (const Case& c :
       {Case{{true, true, true, true}, M::Zoom}, Case{{false, true, true, true}, M::RepeatArcs},
        Case{{false, false, true, true}, M::Countermeasure}, Case{{false, false, false, true}, M::PointInput},
        Case{{false, false, false, false}, M::Plain}})
    EXPECT_EQ(qv::ModeOf(c.s), c.mode);
  using K = qv::CursorKind;
  EXPECT_EQ(qv::CursorFor(true, true, true), K::PointInput);
  EXPECT_EQ(qv::CursorFor(false, true, true), K::Panning);
  EXPECT_EQ(qv::CursorFor(false, false, true), K::Zoom);
  EXPECT_EQ(qv::CursorFor(false, false, false), K::Arrow);
}

TEST(ViewMouse, CoordinateTextHasFixedWidthFields) {
  EXPECT_EQ(qv::CoordinateText(CDPoint(12.3456, -7.0)), "(X , Y) = (  12.346 ,   -7.000)");
}

std::vector<int> Ids(const std::vector<qv::MenuEntry>& m) {
  std::vector<int> ids;
  for (const auto& e : m) ids.push_back(e.id);
  return ids;
}

TEST(ViewMouse, ContextMenuOfEachState) {
  using namespace qv;
  struct Case {
    bool stratum, input, inputScreen;
    std::vector<int> ids;
    const char* mouseText;
  };
  const Case cases[] = {
      {true,
       false,
       false,
       {ID_MOUSE_INPUT, 0, ID_STRATUM_SETTINGS, ID_CHANGE_CASE_ENTRY, ID_DELETE_CASE, 0, ID_SCREEN_PRINT},
       "マウス入力開始"},
      {false,
       true,
       false,
       {ID_MOUSE_INPUT, 0, ID_CHANGE_CASE_ENTRY, ID_DELETE_CASE, 0, ID_SCREEN_PRINT, ID_SECTION_PICTURE},
       "マウス入力終了"},
      // The input screen: no case entry and no separator after the mouse item.
      {true,
       true,
       true,
       {ID_MOUSE_INPUT, ID_STRATUM_SETTINGS, ID_DELETE_CASE, 0, ID_SCREEN_PRINT},
       "マウス入力終了"},
      {false,
       false,
       true,
       {ID_MOUSE_INPUT, ID_DELETE_CASE, 0, ID_SCREEN_PRINT, ID_SECTION_PICTURE},
       "マウス入力開始"},
  };
  for (const Case& c : cases) {
    const auto m = ContextMenuEntries(c.stratum, c.input, c.inputScreen);
    EXPECT_EQ(Ids(m), c.ids) << c.stratum << c.input << c.inputScreen;
    EXPECT_EQ(m.front().text, c.mouseText);
  }
}

TEST(ViewMouse, StratumUnderThePointerOnTheInputScreenAndInACase) {
  auto site = viewtest::LoadSample();
  ASSERT_TRUE(site);
  CConditionList& list = *site->list;
  const CCase& input = *site->cases[0].kase;
  // Without an editable terrain the input screen has no strata to offer.
  EXPECT_EQ(qv::StratumForMenu(list, input, true, CDPoint(10, 27)), nullptr);
  list.SetEditable(kKindTopograph, 0);
  const CCase& kase = *site->cases[1].kase;
  const CDPoint inside(10, 27), outside(60, 35);  // in the top stratum / in the air
  EXPECT_NE(qv::StratumForMenu(list, input, true, inside), nullptr);
  EXPECT_EQ(qv::StratumForMenu(list, input, true, outside), nullptr);
  EXPECT_EQ(qv::PointedTerrain(list, input, true), 0);
  if (kase.GetActive(kKindTopograph) >= 0) {
    EXPECT_NE(qv::StratumForMenu(list, kase, false, inside), nullptr);
  }
  CCase none;
  none.Init(&list);
  EXPECT_EQ(qv::StratumForMenu(list, none, false, inside), nullptr);
}

}  // namespace
