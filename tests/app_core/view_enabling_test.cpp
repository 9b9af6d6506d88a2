// Enabling of the section view's stratum commands and of the case commands
// of its context menu, as a truth table.
#include <gtest/gtest.h>

#include "app/core/command_ids.h"
#include "app/core/view_enabling.h"

namespace {

using ViewEnablingContext = qv::CommandContext;

// Checks command enabling as a table: Make packs four flags into a context, leaving its other
// fields at their defaults, and the test compares ViewCommandEnabled's answers for six commands
// with each row. An answer can also be empty, which the closing checks rely on.
ViewEnablingContext Make(bool restricted, bool taisaku, bool inputScreen, bool polygons) {
  ViewEnablingContext c;
  c.restricted = restricted;
  c.taisakuInUse = taisaku;
  c.inputScreen = inputScreen;
  c.editableTerrainPolygons = polygons;
  return c;
}

TEST(ViewEnabling, EachCommandFollowsItsConditions) {
  struct Row {
    ViewEnablingContext c;
    bool recognition, settings, notPass, coordinates, caseEntry, deleteCase;
  };
  // The second row enables everything. Without polygons only coordinates is lost; the input screen
  // turns off three commands, restricted leaves only coordinates, and taisaku turns off settings
  // alone.
  const Row rows[] = {
      {Make(false, false, false, false), true, true, true, false, true, true},
      {Make(false, false, false, true), true, true, true, true, true, true},
      {Make(false, false, true, true), true, true, false, true, false, false},
      {Make(true, false, false, true), false, false, false, true, false, false},
      {Make(false, true, false, true), true, false, true, true, true, true},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i);
    const Row& r = rows[i];
    EXPECT_EQ(qv::ViewCommandEnabled(qv::ID_STRATUM_RECOGNITION, r.c), r.recognition);
    EXPECT_EQ(qv::ViewCommandEnabled(qv::ID_STRATUM_SETTINGS, r.c), r.settings);
    EXPECT_EQ(qv::ViewCommandEnabled(qv::ID_NOT_PASS_STRATUM, r.c), r.notPass);
    EXPECT_EQ(qv::ViewCommandEnabled(qv::ID_EDIT_STRATUM_COORDINATES, r.c), r.coordinates);
    EXPECT_EQ(qv::ViewCommandEnabled(qv::ID_CHANGE_CASE_ENTRY, r.c), r.caseEntry);
    EXPECT_EQ(qv::ViewCommandEnabled(qv::ID_DELETE_CASE, r.c), r.deleteCase);
  }
  // The undo stays enabled: the frame and the view leave it alone.
  EXPECT_FALSE(qv::ViewCommandEnabled(qv::ID_UNDO_STRATUM_RECOGNITION, Make(true, true, true, false)));
  // Even a default context must give each listed command a true or false answer; an empty one
  // fails here.
  for (int id : qv::ViewEnabledCommands()) EXPECT_TRUE(qv::ViewCommandEnabled(id, {}).has_value()) << id;
}

}  // namespace
