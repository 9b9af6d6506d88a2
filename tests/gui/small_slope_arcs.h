#pragma once
// The repeated arcs the search dialogs run over in these tests: one arc set
// over the small slope of qv::engine::testing::Site, centres on a 3 x 3 grid
// from (26, 28) to (34, 36), radii 18 to 26 in three steps (27 arcs),
// active for the arc case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/msgdlg.h>

#include "lib/shell/globals.h"
#include "calc/ui/calc_dialog_support.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/engine/site_fixture.h"
#include "lib/shell/prompt_recorder.h"

class CArcCase;
class CRepeatList;

namespace qvtest {

void AddSmallSlopeArcSet(CArcCase& arc, CRepeatList& list);

// The arc set above, and the command's data (ArcReverseUi, RepeatedArcUi)
// pointed at the site, its case and the arc case.
template <class Ui>
void UseSmallSlopeArcs(Ui& ui, qv::engine::testing::Site& site, CArcCase& arc, CRepeatList& list) {
  AddSmallSlopeArcSet(arc, list);
  ui.kase = &site.kase;
  ui.arcCase = &arc;
  ui.list = &site.list;
  ui.repeats = &list;
}

// A search dialog's command on the arcs above; message boxes are recorded
// in `prompts` and answered Yes.
template <class Ui>
class SmallSlopeArcsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseSmallSlopeArcs(ui, site, arc, list);
    prompts.agree = true;
  }
  void TearDown() override {
    qv::SetCalcModalHook(nullptr);
    SetDataModified(0);
  }
  qv::engine::testing::Site site;
  CRepeatList list;
  CArcCase arc;
  Ui ui;
  qv::RecordingPrompts prompts;
};

}  // namespace qvtest
