// The enabling rules of the frame's commands, as truth tables.
#include <gtest/gtest.h>

#include "app/core/command_ids.h"
#include "app/core/update_rules.h"

namespace {

using qv::CommandContext;

// The window states a command can be updated in.
enum State { NoWindow, Input, InputRep, Normal, NormalRep };

// Turns a state into the flags the rules read. NoWindow leaves the window, input and repeat flags
// all false, and terrainPolygons and editableTerrain are left for a test to set itself.
CommandContext Make(State s, bool taisaku = false, bool restricted = false) {
  CommandContext c;
  c.hasCaseWindow = s != NoWindow;
  c.inputScreen = s == Input || s == InputRep;
  c.repeatSetting = s == InputRep || s == NormalRep;
  c.taisakuInUse = taisaku;
  c.restricted = restricted;
  return c;
}

// calcClear and calcSet are the expected results of CalcRule with its second argument false and
// true.
struct RuleRow {
  State state;
  bool caseRule, shapeRule, calcClear, calcSet;
};

TEST(UpdateRules, TruthTableOfTheThreeRules) {
  // With the flag clear the calculation rule accepts InputRep and Normal, the states where the
  // input and repeat flags agree and a window exists. With it set, it accepts Normal and
  // NormalRep, whatever the repeat setting.
  const RuleRow rows[] = {
      {NoWindow, false, false, false, false}, {Input, true, true, false, false},
      {InputRep, true, true, true, false},    {Normal, true, false, true, true},
      {NormalRep, true, false, false, true},
  };
  for (const RuleRow& r : rows) {
    SCOPED_TRACE(r.state);
    const CommandContext c = Make(r.state);
    EXPECT_EQ(qv::CaseRule(c), r.caseRule);
    EXPECT_EQ(qv::ShapeRule(c), r.shapeRule);
    EXPECT_EQ(qv::CalcRule(c, false), r.calcClear);
    EXPECT_EQ(qv::CalcRule(c, true), r.calcSet);
    // A countermeasure in use disables all three, whatever the window.
    const CommandContext busy = Make(r.state, true);
    EXPECT_FALSE(qv::CaseRule(busy));
    EXPECT_FALSE(qv::ShapeRule(busy));
    EXPECT_FALSE(qv::CalcRule(busy, false));
    EXPECT_FALSE(qv::CalcRule(busy, true));
  }
}

// One expectation: the command, the window state, whether the restricted mode is on, and whether
// the command should be enabled.
struct CommandRow {
  int id;
  State state;
  bool restricted;
  bool enabled;
};

TEST(UpdateRules, CommandsFollowTheirRuleAndTheRestrictedMode) {
  using namespace qv;
  const CommandRow rows[] = {
      // case rule, restricted mode disables new site and new case only
      {ID_NEW_SITE, Normal, false, true},
      {ID_NEW_SITE, Normal, true, false},
      {ID_NEW_CASE, NoWindow, false, false},
      {ID_FILE_OPEN_DATA, Input, true, true},
      {ID_FILE_SAVE_DATA, NoWindow, false, false},
      {ID_GRID_SETTINGS, Normal, true, true},
      // shape rule
      {ID_NEW_TERRAIN, Input, false, true},
      {ID_NEW_TERRAIN, Input, true, false},
      {ID_BORING_INPUT, Normal, false, false},
      {ID_PASTE_POINTS, Input, true, true},
      {ID_DELETE_SHAPE, Normal, false, false},
      // calculation rule, flag clear
      {ID_SOIL_REMOVAL, Normal, false, true},
      {ID_SOIL_REMOVAL, Normal, true, false},
      {ID_SOIL_REMOVAL, NormalRep, false, false},
      {ID_SOIL_REMOVAL, InputRep, false, true},
      {ID_CUT_ANCHOR_STAGE_CHECK, Input, false, false},
      // framework default: enabled unless restricted
      {ID_CAD_IMPORT, NoWindow, false, true},
      {ID_ANCHOR_STANDARD_SETTINGS, NoWindow, false, false},  // the view's, no view
      {ID_DXF_OUTPUT, Input, false, true},
      {ID_DOS_EXPORT, Normal, true, false},
      {ID_NEW_CENTRE_RANGE, Input, true, false},
  };
  for (const CommandRow& r : rows) {
    SCOPED_TRACE(testing::Message() << "command " << r.id << " state " << r.state);
    const auto s = EvaluateCommand(r.id, Make(r.state, false, r.restricted));
    // Must stop the test here, because the next line reads the optional.
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->enabled, r.enabled);
  }
  // A command without a rule gives an empty result, which is different from a disabled one.
  EXPECT_FALSE(EvaluateCommand(ID_CALC_SPECIFIED, Make(Normal)).has_value());
}

TEST(UpdateRules, OptionCommandsNeedRecognisedStrata) {
  for (int id : {qv::ID_SEEPAGE, qv::ID_SIMPLE_SEEPAGE, qv::ID_DEFORMATION_ANALYSIS}) {
    // Starts without recognised strata, so the first check fails for that reason alone; each later
    // step changes one condition.
    CommandContext c = Make(NormalRep);
    EXPECT_FALSE(qv::EvaluateCommand(id, c)->enabled);
    c.terrainPolygons = true;
    // the flag set: a normal case window counts, with or without settings
    EXPECT_TRUE(qv::EvaluateCommand(id, c)->enabled);
    c.restricted = true;
    EXPECT_FALSE(qv::EvaluateCommand(id, c)->enabled);
    // The polygons are present here, so the refusal comes from the input screen.
    CommandContext input = Make(InputRep);
    input.terrainPolygons = true;
    EXPECT_FALSE(qv::EvaluateCommand(id, input)->enabled);
  }
}

TEST(UpdateRules, UnitCommandImposesSIUnitsInTheRestrictedMode) {
  // In the restricted mode the command does more than go grey: the result also asks for SI units
  // to be put in force.
  auto s = qv::EvaluateCommand(qv::ID_CHANGE_UNITS, Make(Normal, false, true));
  EXPECT_FALSE(s->enabled);
  EXPECT_TRUE(s->imposeSIUnits);
  s = qv::EvaluateCommand(qv::ID_CHANGE_UNITS, Make(Normal));
  EXPECT_TRUE(s->enabled);
  EXPECT_FALSE(s->imposeSIUnits);
}

TEST(UpdateRules, SlopeDialogOnlyForATerrainOnTheInputScreen) {
  // The window state is already right, so the missing editable terrain is what disables the
  // command.
  CommandContext c = Make(Input);
  EXPECT_FALSE(qv::EvaluateCommand(qv::ID_SLOPE_INPUT_DIALOG, c)->enabled);
  c.editableTerrain = true;
  EXPECT_TRUE(qv::EvaluateCommand(qv::ID_SLOPE_INPUT_DIALOG, c)->enabled);
  // The reverse case: the terrain is editable but the window is not on the input screen. Both
  // conditions are needed.
  CommandContext normal = Make(Normal);
  normal.editableTerrain = true;
  EXPECT_FALSE(qv::EvaluateCommand(qv::ID_SLOPE_INPUT_DIALOG, normal)->enabled);
}

}  // namespace
