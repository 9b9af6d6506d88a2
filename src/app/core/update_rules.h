#pragma once
// Which commands are enabled, from the state of the case windows.
//
// Three rules decide most commands: the case rule, the shape rule and the
// calculation rule (with its flag).  On top of them the restricted mode
// (the "simple" batch mode) disables a set of commands, and the option
// commands need an active terrain whose strata have been recognised.
// Everything here is plain data so the table can be tested on its own.

#include <optional>

namespace qv {

// What the rules look at, gathered from the frame when a command is updated.
struct CommandContext {
  bool hasCaseWindow = false;            // a case window is active
  bool taisakuInUse = false;             // the countermeasure object is in use
  bool inputScreen = false;              // the active case window is the input screen
  bool repeatSetting = false;            // the active case has repeated-arc settings
  bool terrainPolygons = false;          // the active case's terrain has stratum polygons
  bool restricted = false;               // the program runs in the restricted mode
  bool editableTerrain = false;          // the site's editable shape is a terrain
  bool editableTerrainPolygons = false;  // the site's editable terrain has stratum polygons
};

// Disabled while the countermeasure object is in use; otherwise enabled
// exactly when a case window is active.
bool CaseRule(const CommandContext& c);
// Enabled only on the input screen, and not while the countermeasure object
// is in use.
bool ShapeRule(const CommandContext& c);
// The calculation launchers.  With the flag clear a case with repeated-arc
// settings may be calculated from the input screen only; with the flag set
// (and for cases without such settings) only from a normal case window.
bool CalcRule(const CommandContext& c, bool flag);

enum class UpdateRule {
  Case,
  Shape,
  Calc,         // calculation rule, flag clear
  Option,       // terrain polygons required, then calculation rule, flag set
  SlopeDialog,  // the input screen with a terrain as the editable shape
  None,         // always enabled (a handler exists)
};

struct CommandRule {
  UpdateRule rule;
  bool disabledWhenRestricted;
};

// The rule of a command, or nothing for a command the table does not name.
std::optional<CommandRule> FindCommandRule(int id);

struct CommandState {
  bool enabled = true;
  bool imposeSIUnits = false;  // the unit command in the restricted mode
};

// Commands that the section view of a case window carries out: without a
// case window nothing handles them, and they are disabled.
bool IsViewCommand(int id);

// The state of a command that the table names; nothing otherwise.
std::optional<CommandState> EvaluateCommand(int id, const CommandContext& c);

}  // namespace qv
