// The main frame's bars: toolbars in two groups, menus, status bar, docking
// panes, the bar layout kept in the profile, the bar commands, the enabling
// of commands and the message of commands that are not available yet.
#include <gtest/gtest.h>

#include "gui/app_shutdown.h"

#include "gui/gtk_log_capture.h"
#include "gui/gui_screenshot.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "app/app.h"
#include "app/child_frame.h"
#include "app/core/command_ids.h"
#include "lib/shell/dialog_ids.h"
#include "app/core/globals.h"
#include "lib/shell/globals.h"
#include "app/frame/bar_style_dlg.h"
#include "app/frame/frame_status_bar.h"
#include "app/frame/menu_tables.h"
#include "app/frame/tool_images.h"
#include "app/frame/toolbar_tables.h"
#include "app/frame/toolbar_customize_dlg.h"
#include "app/frame/toolbar_manager.h"
#include "app/commands/frame_hooks.h"
#include "app/input_install.h"
#include "app/workspace/workspace_install.h"
#include "app/main_frame.h"
#include "app/splash_wnd.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/condition_list.h"

namespace fs = std::filesystem;

namespace {

// Fixture for tests that run the real application object. theApp and several plain globals outlive
// a single test, so each test gets a directory named after itself for its profile and program
// folder, and TearDown puts the globals back. The usual path is Start, work on the returned frame,
// then CloseAndExit where a test needs the profile written or a second start; otherwise TearDown
// ends the application.
class FrameBars : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           (std::string("qv_frame_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was aborted never reached TearDown, and its old quenva5.conf would be read as the
    // saved layout of this one.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "prog");
    location_.programDir = dir_ / "prog";
    location_.userDataDir = dir_ / "user";
    CSplashWnd::EnableSplashScreen(false);
  }

  // The application is shut down before its directory goes, because the profile file lies there.
  // The globals are reset here and not just in the tests, since a failed ASSERT leaves the test
  // body early.
  void TearDown() override {
    qvtest::ShutDownApp();
    CSplashWnd::EnableSplashScreen(true);
    theInteractiveClose = 1;
    theOpenWithoutDialog = 0;
    fs::remove_all(dir_);
  }

  // Brings the application up and hands back its frame, or nullptr when InitInstance fails, which
  // callers check with ASSERT_NE. It can run twice in one test: both runs name the same conf file,
  // so the second sees what the first saved. Prompts recorded during startup are dropped, so
  // Messages() counts from the moment the test takes over.
  CMainFrame* Start() {
    theApp.SetProfileConfig(std::make_unique<wxFileConfig>("test", "HEMLO", (dir_ / "quenva5.conf").string(),
                                                           wxString(), wxCONFIG_USE_LOCAL_FILE));
    theApp.SetSettingsLocation(location_);
    if (!theApp.InitInstance({})) return nullptr;
    wxTheApp->ProcessIdle();
    prompts_.shown.clear();
    return theApp.GetMainFrame();
  }

  // Ends a run the way a user would, so that the layout is saved. Destruction of a top-level
  // window is deferred by wxWidgets until idle time, hence the ProcessIdle between closing the
  // frame and ExitInstance. Frame and toolbar pointers from before this call must not be used
  // afterwards.
  void CloseAndExit() {
    theApp.GetMainFrame()->Close();
    wxTheApp->ProcessIdle();
    theApp.ExitInstance();
  }

  // Returns the raw text of the profile, or an empty string if the file can't be opened.
  // wxFileConfig holds changes in memory until it is flushed or destroyed, so call this after
  // CloseAndExit.
  std::string ReadConfig() const {
    std::ifstream f(dir_ / "quenva5.conf");
    return {std::istreambuf_iterator<char>(f), {}};
  }

  // Asks for a command's state as wxWidgets does before showing a menu, by sending an update event
  // through the frame and reading what the handlers left in it. The event starts out as not
  // enabled, so an id that no handler answers also comes back false.
  static bool Enabled(CMainFrame* frame, int id) {
    wxUpdateUIEvent e(id);
    e.SetEventObject(frame);
    frame->ProcessWindowEvent(e);
    return e.GetEnabled();
  }

  fs::path dir_;
  // Passed to the application on each Start. A test that needs another program folder changes a
  // copy.
  qv::HanSetteiLocation location_;
  // The messages shown; questions are answered No.
  std::vector<std::string> Messages() const { return prompts_.MessageTexts(); }
  // As a member it exists before SetUp runs and lives until after TearDown.
  qv::RecordingPrompts prompts_;
};

// For a window the docking manager doesn't know, GetPane returns an empty pane record, so a
// missing pane shows up as a caption mismatch and not as a crash.
std::string PaneCaption(CMainFrame* f, wxWindow* w) {
  return f->GetAuiManager().GetPane(w).caption.utf8_string();
}

TEST_F(FrameBars, StartsWithEightToolbarsInTwoGroupsStatusBarAndPanes) {
  CMainFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetNotebook()->GetPageText(0).utf8_string(), "入力画面");

  struct Row {
    int id;
    const char* title;
    int row;
    size_t tools;  // separators included
  };
  const Row rows[] = {
      {qv::IDW_TOOLBAR_FILE, "ﾌｧｲﾙ", 0, 6},          {qv::IDW_TOOLBAR_VIEW, "表示", 0, 10},
      {qv::IDW_TOOLBAR_MAKE, "作成", 0, 10},         {qv::IDW_TOOLBAR_CALC, "計算", 0, 6},
      {qv::IDW_TOOLBAR_AUTO_CALC, "自動計算", 1, 9}, {qv::IDW_TOOLBAR_STAGE_CHECK, "施工時照査", 1, 4},
      {qv::IDW_TOOLBAR_PILE_RANGE, "杭範囲", 1, 2},  {qv::IDW_TOOLBAR_EMBANKMENT, "盛土工計算", 1, 6},
  };
  qv::ToolBarManager& bars = frame->GetToolBarManager();
  ASSERT_EQ(bars.GetToolBarIds().size(), 8u);
  // Starting at -1 lets a group's first toolbar sit at position 0. After that each position must
  // be greater than the one before it in the same row; the exact values are left to the docking
  // manager.
  int lastPos[2] = {-1, -1};  // each group left to right in table order
  for (const Row& r : rows) {
    SCOPED_TRACE(r.title);
    wxAuiToolBar* tb = bars.GetToolBar(r.id);
    ASSERT_NE(tb, nullptr);
    const wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane(tb);
    EXPECT_TRUE(pane.IsShown());
    EXPECT_TRUE(pane.IsDocked());
    EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_TOP);
    EXPECT_EQ(pane.dock_row, r.row);
    EXPECT_GT(pane.dock_pos, lastPos[r.row]);
    lastPos[r.row] = pane.dock_pos;
    EXPECT_EQ(pane.caption.utf8_string(), r.title);
    EXPECT_EQ(tb->GetToolCount(), r.tools);
  }
  wxAuiToolBar* calc = bars.GetToolBar(qv::IDW_TOOLBAR_CALC);
  EXPECT_EQ(calc->GetToolShortHelp(qv::ID_CALC_SPECIFIED).utf8_string(), "指定すべり計算");
  // 16 by 16 is the normal button size; the large buttons tested further down are 32 by 32.
  EXPECT_EQ(calc->FindTool(qv::ID_CALC_SPECIFIED)->GetBitmapBundle().GetDefaultSize(), wxSize(16, 16));

  qv::FrameStatusBar* status = frame->GetFrameStatusBar();
  ASSERT_EQ(status->GetFieldsCount(), 7);
  EXPECT_EQ(status->GetStatusText(1).utf8_string(), "入力画面");
  EXPECT_EQ(status->GetStatusText(2).utf8_string(), "(X , Y) = (0.000 , 0.000)");
  wxRect pane1, pane2;
  status->GetFieldRect(1, pane1);
  status->GetFieldRect(2, pane2);
  // Widths from 242 to 258 and from 192 to 208 pass, which leaves room for borders and rounding in
  // the field rectangles.
  EXPECT_NEAR(pane1.width, 250, 8);
  EXPECT_NEAR(pane2.width, 200, 8);
  frame->SetCasePaneText("ケース1");
  frame->SetCoordinatePaneText("(X , Y) = (1.500 , -2.000)");
  EXPECT_EQ(status->GetStatusText(1).utf8_string(), "ケース1");
  EXPECT_EQ(status->GetStatusText(2).utf8_string(), "(X , Y) = (1.500 , -2.000)");

  for (int id : {qv::IDW_WORKSPACE, qv::IDW_INPUT_WINDOW}) EXPECT_TRUE(frame->IsPaneVisible(id));
  const wxAuiPaneInfo& ws = frame->GetAuiManager().GetPane(frame->GetWorkspacePane());
  const wxAuiPaneInfo& in = frame->GetAuiManager().GetPane(frame->GetInputWindowPane());
  EXPECT_EQ(PaneCaption(frame, frame->GetWorkspacePane()), "ケース構成要素");
  EXPECT_EQ(PaneCaption(frame, frame->GetInputWindowPane()), "入力データ");
  EXPECT_EQ(ws.dock_direction, wxAUI_DOCK_LEFT);
  EXPECT_EQ(in.dock_direction, wxAUI_DOCK_LEFT);
  EXPECT_LT(ws.dock_row, in.dock_row);  // the workspace on the outside

  // Menu 130 while a case window is open, 128 without one.
  EXPECT_EQ(frame->GetCurrentMenu(), qv::IDR_CASETYPE);
  wxMenuBar* bar = frame->GetMenuBar();
  EXPECT_EQ(bar->GetMenuCount(), 12u);
  EXPECT_EQ(bar->GetMenuLabel(4).utf8_string(), "計算(&C)");
  // FindItem returns null for an id the menu bar lacks, and the next check dereferences the
  // result, so this one has to stop the test.
  ASSERT_NE(bar->FindItem(qv::MenuItemIdOf(qv::ID_PRINT_SPECIFIED_SLIP)), nullptr);
  EXPECT_EQ(bar->FindItem(qv::MenuItemIdOf(qv::ID_PRINT_SPECIFIED_SLIP))->GetItemLabel().utf8_string(),
            "指定すべり(&P)...\tCtrl+P");
  frame->CloseAllCaseWindows();
  EXPECT_EQ(frame->GetCurrentMenu(), qv::IDR_MAINFRAME);
  // Closing the case windows switched the menu, so the bar is fetched again; the earlier pointer
  // belongs to the case menu.
  bar = frame->GetMenuBar();
  EXPECT_EQ(bar->GetMenuCount(), 4u);
  EXPECT_EQ(bar->GetMenuLabel(0).utf8_string(), "ファイル(&F)");
  EXPECT_NE(bar->FindItem(qv::MenuItemIdOf(qv::ID_WORKBOOK_MODE)), nullptr);
  // The calculation commands come with the case menu, so a null item is the right answer here.
  EXPECT_EQ(bar->FindItem(qv::MenuItemIdOf(qv::ID_CALC_SPECIFIED)), nullptr);

  CloseAndExit();
  const std::string config = ReadConfig();
  // Each text may stand anywhere in the profile, so the order of groups and entries is free. A
  // failure prints the whole file.
  for (const char* text : {"Version=100", "ShowComand=1", "[Quenvalepro_BarState]", "[Quenvalepro_State]",
                           "LargeButtons=0", "ToolTips=1"}) {
    EXPECT_NE(config.find(text), std::string::npos) << text << "\n" << config;
  }
}

// Changes one thing of each kind (a hidden toolbar, a moved toolbar, a hidden pane, the button
// settings), ends the run and checks that a new frame comes up with them.
TEST_F(FrameBars, SecondStartRestoresTheBarLayout) {
  CMainFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  qv::ToolBarManager& bars = frame->GetToolBarManager();
  bars.ShowToolBar(qv::IDW_TOOLBAR_PILE_RANGE, false);
  // The calculation toolbar starts in row 0, so finding it in row 1 after the restart can't be the
  // default. This alters just the pane record; the Update below applies it to the layout.
  frame->GetAuiManager().GetPane(bars.GetToolBar(qv::IDW_TOOLBAR_CALC)).Row(1).Position(5);
  frame->ShowPane(qv::IDW_WORKSPACE, false);
  // Tool tips and large buttons are the reverse of the defaults, ToolTips=1 and LargeButtons=0, so
  // the second start can't pass by falling back to them.
  bars.SetSettings({/*toolTips=*/false, /*coolLook=*/true, /*largeButtons=*/true});
  frame->GetAuiManager().Update();
  CloseAndExit();

  frame = Start();
  ASSERT_NE(frame, nullptr);
  qv::ToolBarManager& again = frame->GetToolBarManager();
  EXPECT_FALSE(again.IsToolBarShown(qv::IDW_TOOLBAR_PILE_RANGE));
  // The bars and panes that were left alone must still be visible, otherwise a restore that hides
  // everything would pass.
  EXPECT_TRUE(again.IsToolBarShown(qv::IDW_TOOLBAR_FILE));
  EXPECT_EQ(frame->GetAuiManager().GetPane(again.GetToolBar(qv::IDW_TOOLBAR_CALC)).dock_row, 1);
  EXPECT_FALSE(frame->IsPaneVisible(qv::IDW_WORKSPACE));
  EXPECT_TRUE(frame->IsPaneVisible(qv::IDW_INPUT_WINDOW));
  EXPECT_FALSE(again.GetSettings().toolTips);
  EXPECT_TRUE(again.GetSettings().largeButtons);
  wxAuiToolBar* calc = again.GetToolBar(qv::IDW_TOOLBAR_CALC);
  EXPECT_EQ(calc->FindTool(qv::ID_CALC_SPECIFIED)->GetBitmapBundle().GetDefaultSize(), wxSize(32, 32));
  // With tool tips off the tools carry no short help at all, which is how the setting reaches the
  // bar.
  EXPECT_TRUE(calc->GetToolShortHelp(qv::ID_CALC_SPECIFIED).empty());
}

// The counterpart of the restart test: a toolbar is hidden and saved in the same way, but without
// the Version entry the saved layout is ignored and the toolbar is visible again.
TEST_F(FrameBars, LostVersionValueResetsTheLayout) {
  CMainFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  frame->GetToolBarManager().ShowToolBar(qv::IDW_TOOLBAR_FILE, false);
  CloseAndExit();
  // The application's own config object has to let go of the file first. Two wxFileConfig objects
  // on one file each hold a full copy in memory, and the one that writes last wins.
  theApp.SetProfileConfig(nullptr);
  {
    wxFileConfig cfg("test", "HEMLO", (dir_ / "quenva5.conf").string(), wxString(), wxCONFIG_USE_LOCAL_FILE);
    cfg.DeleteEntry("/Quenvale_Info/Version");
    // Written out within the block, so that the next Start opens a file that already lacks the
    // entry.
    cfg.Flush();
  }
  frame = Start();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->GetToolBarManager().IsToolBarShown(qv::IDW_TOOLBAR_FILE));
}

TEST_F(FrameBars, PaneCommandsToggleAndCheck) {
  CMainFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  // Reads the check mark in the same way as Enabled reads the enabled state; the mark starts
  // cleared, so an id without a handler reads as unchecked.
  auto checked = [frame](int id) {
    wxUpdateUIEvent e(id);
    frame->ProcessWindowEvent(e);
    return e.GetChecked();
  };
  EXPECT_TRUE(checked(qv::ID_VIEW_WORKSPACE));
  wxCommandEvent toggle(wxEVT_MENU, qv::ID_VIEW_WORKSPACE);
  frame->ProcessWindowEvent(toggle);
  EXPECT_FALSE(frame->IsPaneVisible(qv::IDW_WORKSPACE));
  EXPECT_FALSE(checked(qv::ID_VIEW_WORKSPACE));

  // The input window's visibility decides the highlight of the editable shape.
  wxCommandEvent input(wxEVT_MENU, qv::ID_VIEW_INPUT_WINDOW);
  // The same event object is sent twice in this block: the first time hides the input window and
  // the second brings it back, with the highlight checked after each.
  frame->ProcessWindowEvent(input);
  EXPECT_FALSE(frame->IsPaneVisible(qv::IDW_INPUT_WINDOW));
  EXPECT_FALSE(checked(qv::ID_VIEW_INPUT_WINDOW));
  EXPECT_FALSE(theConditionList->IsHilight());
  frame->ProcessWindowEvent(input);
  EXPECT_TRUE(checked(qv::ID_VIEW_INPUT_WINDOW));
  EXPECT_TRUE(theConditionList->IsHilight());

  // "ツールバー" is the file toolbar's switch; workbook mode shows the tabs.
  wxCommandEvent toolbar(wxEVT_MENU, qv::ID_VIEW_TOOLBAR);
  frame->ProcessWindowEvent(toolbar);
  EXPECT_FALSE(frame->GetToolBarManager().IsToolBarShown(qv::IDW_TOOLBAR_FILE));
  EXPECT_FALSE(checked(qv::ID_VIEW_TOOLBAR));
  // Workbook mode is on from the start, so the first toggle below turns it off and the second
  // restores it.
  EXPECT_TRUE(checked(qv::ID_WORKBOOK_MODE));
  wxCommandEvent workbook(wxEVT_MENU, qv::ID_WORKBOOK_MODE);
  frame->ProcessWindowEvent(workbook);
  EXPECT_FALSE(checked(qv::ID_WORKBOOK_MODE));
  frame->ProcessWindowEvent(workbook);
  EXPECT_TRUE(checked(qv::ID_WORKBOOK_MODE));
}

TEST_F(FrameBars, CommandsFollowTheUpdateRules) {
  CMainFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  // The input screen: shapes yes, automatic calculations no.
  EXPECT_TRUE(Enabled(frame, qv::ID_NEW_TERRAIN));
  EXPECT_TRUE(Enabled(frame, qv::ID_NEW_SITE));
  EXPECT_FALSE(Enabled(frame, qv::ID_SOIL_REMOVAL));
  EXPECT_FALSE(Enabled(frame, qv::ID_SEEPAGE));
  // In mode 1 the commands that create something are off, while opening a data file stays
  // possible.
  theApp.SetAppMode(1);
  EXPECT_FALSE(Enabled(frame, qv::ID_NEW_TERRAIN));
  EXPECT_FALSE(Enabled(frame, qv::ID_NEW_SITE));
  EXPECT_TRUE(Enabled(frame, qv::ID_FILE_OPEN_DATA));
  // Back to mode 0 before the windows are closed, so that the disabled commands below are due to
  // the missing case window and not to the mode.
  theApp.SetAppMode(0);
  frame->CloseAllCaseWindows();
  EXPECT_FALSE(Enabled(frame, qv::ID_NEW_SITE));
  EXPECT_FALSE(Enabled(frame, qv::ID_NEW_TERRAIN));
  // The section view's commands with no view at all.
  EXPECT_FALSE(Enabled(frame, qv::ID_ZOOM_IN));
  EXPECT_FALSE(Enabled(frame, qv::ID_CALC_SPECIFIED));
}

TEST_F(FrameBars, IdsOutsideTheMenusAreLeftAlone) {
  CMainFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  // Every command of the menus has its handler now; an id outside the
  // menus and toolbars is not taken for one and says nothing.
  wxCommandEvent other(wxEVT_MENU, 31000);
  other.SetEventObject(frame);
  // ProcessWindowEvent returns false when no handler took the event or the ones that saw it
  // skipped it. A command event sent to a frame is also offered to the application object, so this
  // covers handlers there as well.
  EXPECT_FALSE(frame->ProcessWindowEvent(other));
  EXPECT_TRUE(Messages().empty());
}

// Drives the style dialog through a function passed to OnBarStyle, which works on the controls
// directly. The function's result stands for how the dialog ended: false is Cancel, true is OK.
// Two rounds are played, Standard and then Custom with flat buttons, and the second builds on the
// state the first left.
TEST_F(FrameBars, BarStyleStandardClearsTheBitsAndTheCoolLook) {
  CMainFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  qv::ToolBarManager& bars = frame->GetToolBarManager();
  EXPECT_EQ(bars.GetToolBarStyle(), 0x300u);
  EXPECT_TRUE(bars.GetSettings().coolLook);
  // Cleared so that the 1 found after OK can only have come from the dialog.
  SetDataModified(0);
  // Cancel changes nothing.
  EXPECT_FALSE(frame->OnBarStyle([](CBarStyleDlg&) { return false; }));
  EXPECT_EQ(theDataModified, 0);
  const bool ok = frame->OnBarStyle([](CBarStyleDlg& dlg) {
    auto* standard = static_cast<wxRadioButton*>(dlg.FindWindow(CBarStyleDlg::IDC_TB_STANDARD));
    standard->SetValue(true);
    // SetValue on a control sends no event, so the click is sent by hand. Without it the dialog
    // wouldn't know of the choice and wouldn't disable the flat box.
    wxCommandEvent e(wxEVT_RADIOBUTTON, CBarStyleDlg::IDC_TB_STANDARD);
    dlg.ProcessWindowEvent(e);
    EXPECT_FALSE(dlg.FindWindow(CBarStyleDlg::IDC_TB_FLAT)->IsEnabled());
    static_cast<wxCheckBox*>(dlg.FindWindow(CBarStyleDlg::IDC_TB_FIXED))->SetValue(true);
    // Returning true doesn't run the dialog's OK code, so the function calls it itself to take
    // over the controls' values.
    dlg.OnOK();
    return true;
  });
  EXPECT_TRUE(ok);
  // The style was 0x300, and masking it with 0xF00 leaves 0x300; after Standard the same mask must
  // give 0.
  EXPECT_EQ(bars.GetToolBarStyle() & 0xF00u, 0u);
  EXPECT_FALSE(bars.GetSettings().coolLook);
  EXPECT_TRUE(bars.IsFixedSize());
  EXPECT_EQ(bars.GetControlBarStyle(), 0xF00u);
  EXPECT_EQ(theDataModified, 1);
  wxAuiToolBar* file = bars.GetToolBar(qv::IDW_TOOLBAR_FILE);
  EXPECT_TRUE(file->HasFlag(wxAUI_TB_PLAIN_BACKGROUND));

  // Flat buttons chosen again later: the toolbars carry the bit, so they
  // look flat again although the cool look stays off.
  ASSERT_TRUE(frame->OnBarStyle([](CBarStyleDlg& dlg) {
    static_cast<wxRadioButton*>(dlg.FindWindow(CBarStyleDlg::IDC_TB_CUSTOM))->SetValue(true);
    wxCommandEvent custom(wxEVT_RADIOBUTTON, CBarStyleDlg::IDC_TB_CUSTOM);
    dlg.ProcessWindowEvent(custom);
    static_cast<wxCheckBox*>(dlg.FindWindow(CBarStyleDlg::IDC_TB_FLAT))->SetValue(true);
    // The box has its own handler as well, so it needs its event just as the radio button does.
    wxCommandEvent flat(wxEVT_CHECKBOX, CBarStyleDlg::IDC_TB_FLAT);
    dlg.ProcessWindowEvent(flat);
    dlg.OnOK();
    return true;
  }));
  // Just the flat bit 0x100 comes back; 0x200, which was set at the start, stays cleared.
  EXPECT_EQ(bars.GetToolBarStyle() & 0xF00u, 0x100u);
  EXPECT_FALSE(file->HasFlag(wxAUI_TB_PLAIN_BACKGROUND));
  // The flag is global and was set by the dialog, so it is cleared before TearDown shuts the
  // application down.
  SetDataModified(0);
}

TEST_F(FrameBars, CustomizeShowsAndHidesToolbars) {
  CMainFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  qv::ToolBarManager& bars = frame->GetToolBarManager();
  EXPECT_TRUE(frame->OnToolbarCustomize([](qv::ToolBarCustomizeDlg& dlg) {
    EXPECT_EQ(dlg.GetToolBarList()->GetCount(), 8u);
    EXPECT_EQ(dlg.GetToolBarList()->GetString(6).utf8_string(), "杭範囲");
    // The list follows the toolbars' table order counted from 0, so entry 6 is the seventh
    // toolbar, 杭範囲. The caption check above guards that index.
    dlg.GetToolBarList()->Check(6, false);
    dlg.GetLargeButtonsBox()->SetValue(true);
    return true;
  }));
  EXPECT_FALSE(bars.IsToolBarShown(qv::IDW_TOOLBAR_PILE_RANGE));
  EXPECT_TRUE(bars.GetSettings().largeButtons);
  // The bar is fetched after the dialog has ended, and its tools must already have the new size
  // without a restart.
  EXPECT_EQ(bars.GetToolBar(qv::IDW_TOOLBAR_FILE)
                ->FindTool(qv::ID_FILE_OPEN_DATA)
                ->GetBitmapBundle()
                .GetDefaultSize(),
            wxSize(32, 32));
}

TEST_F(FrameBars, RecentFilesFillTheFileMenu) {
  CMainFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  // The list of recent files is written into the menu when a menu opens, so the event has to be
  // sent again after each change. The menu bar is fetched afterwards for the same reason.
  auto openMenu = [frame] {
    wxMenuEvent open(wxEVT_MENU_OPEN);
    frame->ProcessWindowEvent(open);
    return frame->GetMenuBar();
  };
  wxMenuBar* bar = openMenu();
  const int first = qv::MenuItemIdOf(qv::ID_FILE_MRU_FILE1);
  // With no recent files the first slot stays in the menu as a disabled placeholder.
  EXPECT_EQ(bar->FindItem(first)->GetItemLabelText().utf8_string(), "最新のファイル");
  EXPECT_FALSE(Enabled(frame, qv::ID_FILE_MRU_FILE1));

  theApp.AddToRecentFileList((dir_ / "a.kw5").string());
  // The file added last takes slot 1 and pushes a.kw5 to slot 2. Neither file exists on disk;
  // adding a path doesn't require it.
  theApp.AddToRecentFileList("/a/rather/long/folder/name/of/slopes/現場B.kw5");
  bar = openMenu();
  ASSERT_NE(bar->FindItem(qv::MenuItemIdOf(qv::ID_FILE_MRU_FILE2)), nullptr);
  // A long path is cut at the front: its last 27 characters are kept behind three dots, 30 in all,
  // so the file name stays readable. GetItemLabel keeps the "&" of the shortcut digit, which
  // GetItemLabelText would strip.
  EXPECT_EQ(bar->FindItem(first)->GetItemLabel().utf8_string(), "&1 ...lder/name/of/slopes/現場B.kw5");
  EXPECT_TRUE(Enabled(frame, qv::ID_FILE_MRU_FILE2));
  EXPECT_EQ(bar->FindItem(qv::MenuItemIdOf(qv::ID_FILE_MRU_FILE3)), nullptr);
}

// The whole window from the screen, menu bar and status bar included.
wxBitmap GrabScreen(const wxRect& rect) {
  wxBitmap bmp(rect.GetSize());
  wxMemoryDC mem(bmp);
  wxScreenDC dc;
  mem.Blit(0, 0, rect.width, rect.height, &dc, rect.x, rect.y);
  // A bitmap must not be used elsewhere while a memory DC has it selected, so it is released
  // before it is returned.
  mem.SelectObject(wxNullBitmap);
  return bmp;
}

// Saves the window as a PNG, preferably from the screen so that menu bar and status bar are in the
// picture. If the screen gives back black, the client area is saved instead. Other top-level
// windows are hidden and not shown again.
void SaveScreenshot(wxWindow* w, const fs::path& file) {
  // Nothing may lie over the window: windows that earlier tests destroyed
  // go first, others are hidden.
  wxTheApp->ProcessIdle();
  for (wxWindow* other : wxTopLevelWindows) {
    // Hiding leaves the list of top-level windows as it is, so it can be done while walking
    // through it.
    if (other != w && other->IsShown()) other->Hide();
  }
  w->Raise();
  w->Refresh();
  // Wait until the window has been drawn (its status bar is not black).
  wxBitmap bmp;
  // At most 200 rounds with 10 ms of sleep each, so a window that never appears costs about two
  // seconds plus the grabbing, and the test goes on.
  for (int i = 0; i < 200; ++i) {
    wxTheApp->Yield(true);
    w->Update();
    bmp = GrabScreen(w->GetScreenRect());
    const wxImage img = bmp.ConvertToImage();
    // The probe is one pixel in the middle of the width, 5 rows above the bottom edge: (600, 675)
    // for a grab of 1200 by 680. It lies in the status bar, and a red value above 0 counts as
    // drawn.
    if (img.GetRed(img.GetWidth() / 2, img.GetHeight() - 5) > 0) break;
    wxMilliSleep(10);
  }
  const wxImage img = bmp.ConvertToImage();
  // Once another test has read the screen, this X server may hand back only
  // black; the client area (bars, panes and case windows) is the picture then.
  if (img.GetRed(img.GetWidth() / 2, img.GetHeight() - 5) == 0) {
    EXPECT_TRUE(qvtest::SaveClientPng(w, file.string()));
    return;
  }
  // The image library keeps one list of handlers for the whole process and takes ownership of what
  // is added, so PNG is added just once.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  img.SaveFile(wxString(file.string()), wxBITMAP_TYPE_PNG);
}

TEST_F(FrameBars, ScreenshotWithTheSampleSiteOpen) {
  // The program's own panes, as a person sees them; put back afterwards.
  struct RealPanes {
    // Initialized before the constructor body runs, so it holds the hooks as they were before the
    // two install calls.
    qv::FrameHooks saved = qv::GetFrameHooks();
    RealPanes() {
      qv::InstallWorkspacePane();
      qv::InstallInputWindow();
    }
    // Runs on each way out of the test, a failed ASSERT included, and before TearDown. The frame
    // goes first because its panes were made by the installed factories and hooks; Destroy is
    // deferred, so the idle pass is what deletes it. After that the factories and hooks can be put
    // back.
    ~RealPanes() {
      if (theApp.GetMainFrame()) {
        theApp.GetMainFrame()->Destroy();
        wxTheApp->ProcessIdle();
      }
      CMainFrame::SetWorkspaceFactory(nullptr);
      CMainFrame::SetInputWindowFactory(nullptr);
      qv::GetFrameHooks() = saved;
    }
  } panes;
  // Nothing complains on stderr while the frame opens and shows the site.
  qvtest::GtkLogCapture gtk;
  CMainFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  // The site is opened from a copy, so whatever the application writes next to it lands in the
  // test's directory and not in the source tree.
  fs::copy_file(fs::path(QV_SOURCE_DIR) / "examples/sample-site.kw5", dir_ / "sample-site.kw5");
  theDataPath = (dir_ / "sample-site.kw5").string();
  // With this flag set OnFileOpen takes the path from theDataPath and needs no file dialog. It is
  // cleared right after the call.
  theOpenWithoutDialog = 1;
  EXPECT_EQ(theApp.OnFileOpen(), 1);
  theOpenWithoutDialog = 0;
  // Below the top-left corner, where earlier tests may leave windows.
  frame->SetSize(0, 340, 1200, 680);
  frame->Show();
  wxTheApp->ProcessIdle();
  EXPECT_GE(frame->GetNotebook()->GetPageCount(), 1u);
  EXPECT_EQ(frame->GetCurrentMenu(), qv::IDR_CASETYPE);
  SaveScreenshot(frame, fs::path(QV_BINARY_DIR) / "main_window.png");
  // Checked last, so messages raised while the window was drawn and captured count too.
  EXPECT_EQ(gtk.Messages(), std::vector<std::string>{});
}

// Compares two bitmaps pixel by pixel as they would look. Pixels that are fully transparent in
// both are equal whatever colour they hide, and an image without alpha counts as opaque. Alpha is
// only told apart as zero or not: the same colour at alpha 10 and at 200 is equal.
bool SameImage(const wxBitmap& a, const wxBitmap& b) {
  const wxImage x = a.ConvertToImage(), y = b.ConvertToImage();
  if (x.GetSize() != y.GetSize()) return false;
  for (int j = 0; j < x.GetHeight(); ++j)
    for (int i = 0; i < x.GetWidth(); ++i) {
      const bool ax = !x.HasAlpha() || x.GetAlpha(i, j) > 0, ay = !y.HasAlpha() || y.GetAlpha(i, j) > 0;
      if (ax != ay) return false;
      if (ax && (x.GetRed(i, j) != y.GetRed(i, j) || x.GetGreen(i, j) != y.GetGreen(i, j) ||
                 x.GetBlue(i, j) != y.GetBlue(i, j)))
        return false;
    }
  return true;
}

TEST_F(FrameBars, ToolbarButtonsShowThemeIconsAndPictogramsOfWhatTheyDo) {
  CMainFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  const std::vector<int> standard = {qv::ID_NEW_CASE,       qv::ID_FILE_OPEN_DATA,
                                     qv::ID_FILE_SAVE_DATA, qv::ID_PRINT_SPECIFIED_SLIP,
                                     qv::ID_ZOOM_IN,        qv::ID_ZOOM_OUT};
  // The standard commands take the theme's icons.
  for (int id : standard) {
    // Checked before the comparison, which would otherwise work on an invalid bitmap when the
    // theme lacks the icon.
    const wxBitmap themed = qv::ThemeToolBitmap(id, 16);
    ASSERT_TRUE(themed.IsOk()) << id;
    EXPECT_TRUE(SameImage(qv::MakeToolBitmap(id, 16), themed)) << id;
  }
  for (int id : {qv::ID_EDIT_CUT, qv::ID_EDIT_COPY, qv::ID_EDIT_PASTE, qv::ID_HELP_MANUAL})
    EXPECT_TRUE(qv::ThemeToolBitmap(id, 16).IsOk()) << id;
  // Every other button has a pictogram of its own: no two alike.
  std::vector<std::pair<int, wxBitmap>> drawn;
  // Each new pictogram is compared with those before it, so each pair is compared once. This
  // relies on the command list naming an id once; a repeated id would be reported as looking like
  // itself.
  for (int id : qv::CollectToolBarCommands()) {
    if (std::find(standard.begin(), standard.end(), id) != standard.end()) continue;
    EXPECT_TRUE(qv::HasPictogram(id)) << qv::FindToolTip(id);
    const wxBitmap bmp = qv::MakeToolBitmap(id, 16);
    for (const auto& [other, seen] : drawn)
      EXPECT_FALSE(SameImage(bmp, seen)) << qv::FindToolTip(id) << " / " << qv::FindToolTip(other);
    drawn.emplace_back(id, bmp);
  }
  // The buttons on the bars carry those images.
  wxAuiToolBar* calc = frame->GetToolBarManager().GetToolBar(qv::IDW_TOOLBAR_CALC);
  EXPECT_TRUE(SameImage(calc->FindTool(qv::ID_CALC_SPECIFIED)->GetBitmapBundle().GetBitmap(wxSize(16, 16)),
                        qv::MakeToolBitmap(qv::ID_CALC_SPECIFIED, 16)));

  // A sheet of every button, normal and large, for a person to look at.
  const auto ids = qv::CollectToolBarCommands();
  const int cols = 12, cell = 44;
  // Rounds up to whole rows: 24 buttons give (24 + 11) / 12 = 2 rows, 25 give 36 / 12 = 3.
  const int rows = (static_cast<int>(ids.size()) + cols - 1) / cols;
  wxBitmap sheet(cols * cell, rows * cell);
  {
    // The DC lives in its own block so that it has released the sheet before the file is written.
    wxMemoryDC dc(sheet);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    for (size_t i = 0; i < ids.size(); ++i) {
      // Cells are filled row by row: button 13 gets column 1 and row 1, so its corner is at (44,
      // 44). The large image starts 10 pixels in and ends at 42, inside the 44-pixel cell.
      const int x = static_cast<int>(i % cols) * cell, y = static_cast<int>(i / cols) * cell;
      dc.DrawBitmap(qv::MakeToolBitmap(ids[i], 16), x + 2, y + 2, true);
      dc.DrawBitmap(qv::MakeToolBitmap(ids[i], 32), x + 10, y + 10, true);
    }
  }
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  EXPECT_TRUE(sheet.SaveFile((fs::path(QV_BINARY_DIR) / "toolbar_icons.png").string(), wxBITMAP_TYPE_PNG));
  frame->SetSize(0, 0, 1400, 300);
  frame->Show();
  qvtest::SettleWindow(frame);
  wxWindow* bar = frame->GetToolBarManager().GetToolBar(qv::IDW_TOOLBAR_FILE);
  bar->Refresh();
  EXPECT_TRUE(qvtest::SaveClientPng(bar, "toolbar_file.png"));
}

// Runs the help command three times: without pages, with pages, and with a launcher that fails.
// The launcher is replaced by a function, so no browser starts and the URL can be examined.
TEST_F(FrameBars, HelpOpensTheInstalledPagesOrSaysTheyAreMissing) {
  CMainFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  std::vector<std::string> opened;
  theApp.SetHelpLauncher([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // A program folder whose name needs escaping in a URL.
  qv::HanSetteiLocation odd = location_;
  // An unescaped "#" would cut the path off as a fragment, and the spaces and Japanese letters
  // need escaping as well. The folder is set after Start, so the command has to look up the
  // location when it is called.
  odd.programDir = dir_ / "プログラム #1 & co";
  fs::create_directories(odd.programDir);
  theApp.SetSettingsLocation(odd);
  auto help = [&] {
    wxCommandEvent cmd(wxEVT_MENU, qv::ID_HELP_MANUAL);
    cmd.SetEventObject(frame);
    frame->ProcessWindowEvent(cmd);
  };
  help();
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("ヘルプがインストールされていません"), std::string::npos) << Messages()[0];
  // The pages the build puts beside the program.
  fs::copy(fs::path(QV_SOURCE_DIR) / "src/resources/help", odd.programDir / "help");
  help();
  ASSERT_EQ(opened.size(), 1u);
  const std::string& url = opened[0];
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(url.rfind("file://", 0), 0u) << url;
  EXPECT_NE(url.find("/help/index.html"), std::string::npos) << url;
  EXPECT_EQ(url.find(' '), std::string::npos) << url;
  EXPECT_EQ(url.find('#'), std::string::npos) << url;
  // The URL leads back to the file.
  EXPECT_EQ(wxFileName::URLToFileName(wxString::FromUTF8(url)).GetFullPath().utf8_string(),
            (odd.programDir / "help/index.html").string());
  // A launcher that fails is reported.
  theApp.SetHelpLauncher([](const std::string&) { return false; });
  // The message about the missing pages is still recorded from the first call; dropping it makes
  // the count below cover the failed launch alone.
  prompts_.shown.clear();
  help();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("ヘルプを開けませんでした"), std::string::npos);
  // theApp outlives this test, so the replacement launcher must not stay behind for the next one.
  theApp.SetHelpLauncher(nullptr);
}

}  // namespace
