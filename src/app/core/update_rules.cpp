/*
 * Works out whether a command is enabled from its id and a snapshot of the frame's state.
 * EvaluateCommand finds the command's row in a constant table, runs the rule named there on the
 * context and then lets the restricted mode switch the result off. A second list names the
 * commands that need a case window, and it matters here only for rows with the rule None. No state
 * is kept between calls, so equal arguments give equal answers.
 */
#include "app/core/update_rules.h"

#include "app/core/command_ids.h"

namespace qv {

bool CaseRule(const CommandContext& c) { return c.hasCaseWindow && !c.taisakuInUse; }

bool ShapeRule(const CommandContext& c) { return c.hasCaseWindow && !c.taisakuInUse && c.inputScreen; }

// With the flag clear the result is true exactly when inputScreen and repeatSetting agree: both
// off is a normal window without repeated arcs, both on is the input screen with them. With the
// flag set repeatSetting plays no part, and the input screen always gives false.
bool CalcRule(const CommandContext& c, bool flag) {
  if (!c.hasCaseWindow || c.taisakuInUse) return false;
  if (flag || (!c.inputScreen && !c.repeatSetting)) return !c.inputScreen;
  return c.inputScreen && c.repeatSetting;
}

namespace {

struct Entry {
  int id;
  CommandRule rule;
};

// Each row gives the id, its rule and whether the restricted mode disables it. The search stops at
// the first match, so a second row for the same id would have no effect.
constexpr Entry kRules[] = {
    {ID_NEW_CASE, {UpdateRule::Case, true}},
    {ID_NEW_SITE, {UpdateRule::Case, true}},
    {ID_FILE_SAVE_DATA, {UpdateRule::Case, false}},
    {ID_GRID_SETTINGS, {UpdateRule::Case, false}},
    {ID_FILE_OPEN_DATA, {UpdateRule::Case, false}},
    {ID_CHANGE_UNITS, {UpdateRule::Case, true}},
    {ID_NEW_TERRAIN, {UpdateRule::Shape, true}},
    {ID_NEW_STRATUM_LINE, {UpdateRule::Shape, true}},
    {ID_NEW_WATER_LEVEL, {UpdateRule::Shape, true}},
    {ID_NEW_SLIP_SURFACE, {UpdateRule::Shape, true}},
    {ID_NEW_LOAD, {UpdateRule::Shape, true}},
    {ID_BORING_INPUT, {UpdateRule::Shape, true}},
    {ID_INSERT_POINT, {UpdateRule::Shape, false}},
    {ID_DELETE_POINT, {UpdateRule::Shape, false}},
    {ID_CUT_POINTS, {UpdateRule::Shape, false}},
    {ID_COPY_POINTS, {UpdateRule::Shape, false}},
    {ID_PASTE_POINTS, {UpdateRule::Shape, false}},
    {ID_CORRECT_POINTS, {UpdateRule::Shape, false}},
    {ID_DELETE_SHAPE, {UpdateRule::Shape, false}},
    {ID_SOIL_REMOVAL, {UpdateRule::Calc, true}},
    {ID_COUNTERWEIGHT_FILL, {UpdateRule::Calc, true}},
    {ID_ROAD_CUT_FILL, {UpdateRule::Calc, true}},
    {ID_GROUNDWATER_LEVEL, {UpdateRule::Calc, true}},
    {ID_UPLIFT, {UpdateRule::Calc, true}},
    {ID_TANSUI_SPECIFIED_SLIP, {UpdateRule::Calc, true}},
    {ID_GROUNDWATER_OBSERVED, {UpdateRule::Calc, true}},
    {ID_PILE_RANGE_RESISTANCE, {UpdateRule::Calc, true}},
    {ID_PILE_RANGE_UPLIFT, {UpdateRule::Calc, true}},
    {ID_CUT_STAGE_CHECK, {UpdateRule::Calc, true}},
    {ID_FILL_STAGE_CHECK, {UpdateRule::Calc, true}},
    {ID_ANCHOR_STAGE_CHECK, {UpdateRule::Calc, true}},
    {ID_CUT_ANCHOR_STAGE_CHECK, {UpdateRule::Calc, true}},
    {ID_SEEPAGE, {UpdateRule::Option, true}},
    {ID_DEFORMATION_ANALYSIS, {UpdateRule::Option, true}},
    {ID_SIMPLE_SEEPAGE, {UpdateRule::Option, true}},
    {ID_ANCHOR_STANDARD_SETTINGS, {UpdateRule::None, true}},
    {ID_CAD_IMPORT, {UpdateRule::None, true}},
    {ID_DXF_OUTPUT, {UpdateRule::None, true}},
    {ID_DOS_IMPORT, {UpdateRule::None, true}},
    {ID_DOS_EXPORT, {UpdateRule::None, true}},
    {ID_NEW_CENTRE_RANGE, {UpdateRule::None, true}},
    {ID_NEW_PASS_LINE, {UpdateRule::None, true}},
    {ID_NEW_NOT_PASS_LINE, {UpdateRule::None, true}},
    {ID_SLOPE_INPUT_DIALOG, {UpdateRule::SlopeDialog, false}},
};

// Several ids here also have a row in kRules. Where that row names the Calc or Option rule, the
// rule already demands a case window; the list changes the result only for ID_DXF_OUTPUT and
// ID_ANCHOR_STANDARD_SETTINGS, whose rule is None. For ids without a row, such as ID_ZOOM_IN,
// EvaluateCommand returns nothing and a caller has to ask IsViewCommand itself.
constexpr int kViewCommands[] = {
    ID_ZOOM_IN,
    ID_ZOOM_OUT,
    ID_SLICE_DISPLAY,
    ID_SLICE_INFO,
    ID_STRATUM_RECOGNITION,
    ID_UNDO_STRATUM_RECOGNITION,
    ID_EDIT_STRATUM_COORDINATES,
    ID_STRATUM_SETTINGS,
    ID_NOT_PASS_STRATUM,
    ID_SOIL_CONSTANTS,
    ID_SLICE_WIDTH,
    ID_RESERVED_STRENGTHS,
    ID_CALC_CONDITIONS,
    ID_CALC_SPECIFIED,
    ID_CALC_REPEATED_ARC,
    ID_CALC_ARC_REVERSE,
    ID_CALC_TANSUI_ARC,
    ID_CALC_WEAK_SOIL,
    ID_SOIL_REMOVAL,
    ID_COUNTERWEIGHT_FILL,
    ID_ROAD_CUT_FILL,
    ID_GROUNDWATER_LEVEL,
    ID_GROUNDWATER_OBSERVED,
    ID_UPLIFT,
    ID_TANSUI_SPECIFIED_SLIP,
    ID_PILE_RANGE_RESISTANCE,
    ID_PILE_RANGE_UPLIFT,
    ID_CUT_STAGE_CHECK,
    ID_FILL_STAGE_CHECK,
    ID_ANCHOR_STAGE_CHECK,
    ID_CUT_ANCHOR_STAGE_CHECK,
    ID_NEWMARK,
    ID_SEEPAGE,
    ID_SIMPLE_SEEPAGE,
    ID_SCREEN_PRINT,
    ID_SECTION_PICTURE,
    ID_PRINT_SPECIFIED_SLIP,
    ID_PRINT_INPUT_DATA,
    ID_WORD_INPUT_DATA,
    ID_DXF_OUTPUT,
    ID_ANCHOR_STANDARD_SETTINGS,
    ID_FILE_PRINT,
    ID_FILE_PRINT_DIRECT,
    ID_FILE_PRINT_PREVIEW,
};

}  // namespace

bool IsViewCommand(int id) {
  for (int v : kViewCommands) {
    if (v == id) return true;
  }
  return false;
}

std::optional<CommandRule> FindCommandRule(int id) {
  for (const Entry& e : kRules) {
    if (e.id == id) return e.rule;
  }
  return std::nullopt;
}

std::optional<CommandState> EvaluateCommand(int id, const CommandContext& c) {
  const std::optional<CommandRule> rule = FindCommandRule(id);
  // Nothing is not the same as disabled: it tells the caller that the table has no opinion on this
  // command.
  if (!rule) return std::nullopt;
  CommandState s;
  switch (rule->rule) {
    case UpdateRule::Case: s.enabled = CaseRule(c); break;
    case UpdateRule::Shape: s.enabled = ShapeRule(c); break;
    case UpdateRule::Calc: s.enabled = CalcRule(c, false); break;
    // The set flag keeps these commands off the input screen even when the case has repeated-arc
    // settings.
    case UpdateRule::Option: s.enabled = c.terrainPolygons && CalcRule(c, true); break;
    // Unlike the Case, Shape and Calc rules, this one does not look at taisakuInUse.
    case UpdateRule::SlopeDialog: s.enabled = c.hasCaseWindow && c.inputScreen && c.editableTerrain; break;
    case UpdateRule::None: s.enabled = !IsViewCommand(id) || c.hasCaseWindow; break;
  }
  // Comes after the switch because it may only take away, never enable. ID_NEW_CASE goes off in
  // the restricted mode, while ID_FILE_SAVE_DATA keeps what its rule decided.
  if (rule->disabledWhenRestricted && c.restricted) s.enabled = false;
  // The restricted mode always works in SI units.
  if (id == ID_CHANGE_UNITS && c.restricted) s.imposeSIUnits = true;
  return s;
}

}  // namespace qv
