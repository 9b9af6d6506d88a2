// The slope-face bar in the running program: the window menu's command
// shows it on the frame with the start at the edited terrain's last point,
// and the frame's hook hides it again.

#include <wx/app.h>

#include "app/core/command_ids.h"
#include "lib/shell/globals.h"
#include "app/han_commands.h"
#include "app/main_frame.h"
#include "cases_fixture.h"
#include "input/ui/input_slope_dlg.h"
#include "lib/controls/h_edit.h"
#include "lib/sitemodel/condition_list.h"

namespace {

class SlopeBarInFrame : public casetest::CasesTest {};

TEST_F(SlopeBarInFrame, CommandShowsTheBarAndTheHookHidesIt) {
  qv::InstallHanCommands();
  BuildSite();
  theConditionList->SetEditable(0, 0);
  theConditionList->SetEditablePointId(3);
  wxCommandEvent cmd(wxEVT_MENU, qv::ID_SLOPE_INPUT_DIALOG);
  Frame()->ProcessWindowEvent(cmd);
  CInputSlopeDlg* bar = qv::GetSlopeBar(Frame(), false);
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->IsShown());
  EXPECT_EQ(bar->GetParent(), Frame());
  EXPECT_DOUBLE_EQ(bar->Edit(CInputSlopeDlg::kIdStartX).GetValue(), 100);
  EXPECT_DOUBLE_EQ(bar->Edit(CInputSlopeDlg::kIdStartY).GetValue(), 30);
  EXPECT_FALSE(bar->Edit(CInputSlopeDlg::kIdStartX).IsInputEnabled());
  qv::CallHook(qv::GetFrameHooks().hideSlopeBar);
  EXPECT_FALSE(bar->IsShown());
}

}  // namespace
