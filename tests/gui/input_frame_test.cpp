// The input-data window inside the running program: the main frame builds
// it as its docking pane, and the frame's messages and point commands
// reach the grids.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include "app/core/command_ids.h"
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "app/input_install.h"
#include "app/main_frame.h"
#include "cases_fixture.h"
#include "input/ui/input_base_dlg.h"
#include "input/ui/input_overload_dlg.h"
#include "input/ui/input_wnd.h"
#include "input/ui/iw_pages.h"
#include "lib/controls/spread_sheet.h"
#include "lib/sitemodel/condition_list.h"

namespace {

class InputInFrame : public casetest::CasesTest {
 protected:
  void SetUp() override {
    // Installed before the base SetUp so that the main frame finds the factory when it builds its
    // panes; the second call below restores the hooks.
    qv::InstallInputWindow();
    CasesTest::SetUp();
    qv::InstallInputWindow();  // the fixture cleared the frame's hooks
    BuildSite();
    qv::SendToMainFrame(qv::UM_CASEACTIVATED, 0, 0);
  }
  void TearDown() override {
    CasesTest::TearDown();
    // The factory is static, so it is taken out once the base fixture is torn down and later tests
    // start without it.
    CMainFrame::SetInputWindowFactory(nullptr);
  }
  CInputWnd& Wnd() { return *qv::GetInputWnd(); }
  // Takes the shape kind, not the tab index. It works for kinds 0 to 3; the load page, kind 4, has
  // no point dialog to dereference.
  wxGrid& G(int kind) { return *Wnd().GetPage(kind)->GetInputDialog()->Grid().GridWindow(); }
  int Size(int kind, int index) { return theConditionList->GetShape(kind, index)->GetSize(); }
};

TEST_F(InputInFrame, FrameMessagesReachTheGrids) {
  ASSERT_NE(qv::GetInputWnd(), nullptr);
  EXPECT_EQ(Frame()->GetInputWindowPane(), qv::GetInputWnd());
  qv::SendToMainFrame(qv::UM_SETEDITSHAPE, 3, 1);
  // Kind and tab order differ: kind 3 sits on tab index 2. The message carries the kind first,
  // then the index of the shape, here the second one of its kind.
  EXPECT_EQ(Wnd().GetTabWnd()->GetSelection(), 2);
  EXPECT_EQ(G(3).GetCellValue(1, 0), "60.000");
  EXPECT_TRUE(G(3).IsEnabled());

  qv::SendToMainFrame(qv::UM_SETEDITSHAPE, 0, 0);
  // The terrain has three points, so position 3 is just past the last one and the added point
  // lands at index 3, the fourth grid row.
  theConditionList->SetEditablePointId(3);
  SetDataModified(0);
  CDPoint p(120, 30);
  // The point travels as an address in the message parameter. The send returns its result
  // directly, so the local lives long enough.
  EXPECT_EQ(qv::SendToMainFrame(qv::UM_ADDPOINT, reinterpret_cast<qv::WPARAM>(&p)), 4);
  EXPECT_EQ(Size(0, 0), 4);
  EXPECT_EQ(G(0).GetCellValue(3, 0), "120.000");
  EXPECT_EQ(theDataModified, 1);

  qv::SendToMainFrame(qv::UM_DELETEEDITPOINT);  // the point before the editable one
  EXPECT_EQ(Size(0, 0), 3);
  // Row 3 held 120.000 a moment ago; its being blank shows that the grid followed the deletion.
  EXPECT_EQ(G(0).GetCellValue(3, 0), "");

  qv::CallHook(qv::GetFrameHooks().setUnitLabels, 0);
  auto* load = dynamic_cast<CIwOverloadWnd*>(Wnd().GetPage(4));
  EXPECT_EQ(load->GetForm()->Logic().UnitCaption(), "(tf/m{^2})");
  qv::CallHook(qv::GetFrameHooks().setUnitLabels, 1);
  EXPECT_EQ(load->GetForm()->Logic().UnitCaption(), "(kN/m{^2})");

  // Writing to the point directly tells the grid nothing; the reload message makes it read the
  // site again.
  theConditionList->GetShape(0, 0)->GetAt(0)->x = -5;
  qv::SendToMainFrame(qv::UM_RELOADGRID, 0, 0);
  EXPECT_EQ(G(0).GetCellValue(0, 0), "-5.000");
}

TEST_F(InputInFrame, MenuPointCommandsGoToTheActiveGrid) {
  qv::SendToMainFrame(qv::UM_SETEDITSHAPE, 0, 0);
  // Grid cursors count from 0, row first, so this is the second point. The insert puts a point at
  // index 1 that is not valid yet, and the delete takes the size from 4 back to 3.
  G(0).SetGridCursor(1, 0);
  SetDataModified(0);
  wxCommandEvent insert(wxEVT_MENU, qv::ID_INSERT_POINT);
  Frame()->GetEventHandler()->ProcessEvent(insert);
  EXPECT_EQ(Size(0, 0), 4);
  EXPECT_FALSE(theConditionList->GetShape(0, 0)->GetAt(1)->IsValidPoint());
  EXPECT_EQ(theDataModified, 1);
  wxCommandEvent del(wxEVT_MENU, qv::ID_DELETE_POINT);
  Frame()->GetEventHandler()->ProcessEvent(del);
  EXPECT_EQ(Size(0, 0), 3);

  // On the load page the commands do nothing.
  qv::SendToMainFrame(qv::UM_SETEDITSHAPE, 4, 0);
  EXPECT_EQ(Wnd().GetTabWnd()->GetSelection(), 4);
  Frame()->GetEventHandler()->ProcessEvent(del);
  EXPECT_EQ(Size(0, 0), 3);
}

TEST_F(InputInFrame, AValueStillBeingTypedIsInTheSiteBeforeACommandRuns) {
  qv::SendToMainFrame(qv::UM_SETEDITSHAPE, 0, 0);
  wxGrid& g = G(0);
  g.SetGridCursor(0, 1);
  g.EnableCellEditControl();
  wxGridCellEditorPtr editor(g.GetCellEditor(0, 1));
  auto* edit = wxDynamicCast(editor->GetWindow(), wxTextCtrl);
  ASSERT_NE(edit, nullptr);
  // This changes only the text control; the editor is still open and nothing has been committed.
  edit->SetValue("77");
  // A toolbar button or an accelerator leaves the focus in the cell.
  double seen = 0;
  // Records what a command handler reads at the moment it runs. A value committed only afterwards
  // would leave the old y in seen. The handler does not call Skip(), so the event's processing
  // ends with it.
  Frame()->Bind(
      wxEVT_MENU, [&](wxCommandEvent&) { seen = theConditionList->GetShape(0, 0)->GetAt(0)->y; },
      qv::ID_APP_ABOUT);
  wxCommandEvent about(wxEVT_MENU, qv::ID_APP_ABOUT);
  Frame()->GetEventHandler()->ProcessEvent(about);
  EXPECT_EQ(seen, 77);
  EXPECT_FALSE(g.IsCellEditControlEnabled());
}

}  // namespace
