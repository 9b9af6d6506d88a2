#pragma once
// The running program on a copy of the sample site, as the study session
// tests drive it through the main frame: opening a file, menu commands and
// their enabled states, and every command's state as the update rules give
// it once no study holds the site.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/fileconf.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/print.h>
#include <wx/textctrl.h>

#include "app/app.h"
#include "app/child_frame.h"
#include "app/commands/frame_hooks.h"
#include "app/core/command_ids.h"
#include "app/core/globals.h"
#include "app/core/update_rules.h"
#include "app/frame/menu_tables.h"
#include "app/input_install.h"
#include "app/klvwin_view.h"
#include "app/main_frame.h"
#include "app/splash_wnd.h"
#include "calc/ui/calc_arc_tansui_dlg.h"
#include "calc/ui/safty_itiran_dlg.h"
#include "app/workspace/workspace_install.h"
#include "gui/app_shutdown.h"
#include "gui_screenshot.h"
#include "laptop_fit.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/ui/study_dlgs.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "print_output_helpers.h"
#include "sliding_mass.h"
#include "study_dialog_driver.h"

namespace qvtest {

// Ends every modal dialog as soon as its loop runs, as "閉じる" does.
class CloseEveryDialog : public wxModalDialogHook {
 public:
  CloseEveryDialog() { Register(); }
  ~CloseEveryDialog() override { Unregister(); }
  std::vector<std::string> titles;

 protected:
  int Enter(wxDialog* d) override {
    titles.push_back(d->GetTitle().utf8_string());
    d->CallAfter([d] {
      if (d->IsModal()) d->EndModal(wxID_CANCEL);
    });
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}
};

class StudySession : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("qv_study_session_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "prog");
    location_.programDir = dir_ / "prog";
    location_.userDataDir = dir_ / "user";
    CSplashWnd::EnableSplashScreen(false);
    qv::InstallWorkspacePane();
    qv::InstallInputWindow();
    ASSERT_NO_FATAL_FAILURE(Start());
    std::filesystem::copy_file(std::filesystem::path(QV_SOURCE_DIR) / "examples/sample-site.kw5", File());
    ASSERT_NO_FATAL_FAILURE(Open());
  }
  void TearDown() override {
    if (theTaisakukou) {
      theTaisakukou->CloseAllModelessDialog();
      theTaisakukou->SetMode(CTaisakukou::kIdle);
    }
    qvtest::ShutDownApp();
    CMainFrame::SetWorkspaceFactory(nullptr);
    CMainFrame::SetInputWindowFactory(nullptr);
    qv::GetFrameHooks() = saved_;
    CSplashWnd::EnableSplashScreen(true);
    theOpenWithoutDialog = 0;
    SetDataModified(0);  // the session's file is gone; later tests start clean
    std::filesystem::remove_all(dir_);
  }

  // The program started on the session's profile, its window shown.
  void Start() {
    theApp.SetProfileConfig(std::make_unique<wxFileConfig>("test", "HEMLO", (dir_ / "quenva5.conf").string(),
                                                           wxString(), wxCONFIG_USE_LOCAL_FILE));
    theApp.SetSettingsLocation(location_);
    ASSERT_TRUE(theApp.InitInstance({}));
    wxTheApp->ProcessIdle();
    frame_ = theApp.GetMainFrame();
    ASSERT_NE(frame_, nullptr);
    frame_->SetSize(0, 340, 1200, 680);
    frame_->Show();
  }

  std::filesystem::path File() const { return dir_ / "sample-site.kw5"; }
  // Opens the copy of the sample site (or `path`) and makes its first
  // normal case the active window.
  void Open(const std::filesystem::path& path = {}) {
    theDataPath = (path.empty() ? File() : path).string();
    theOpenWithoutDialog = 1;
    ASSERT_EQ(theApp.OnFileOpen(), 1) << (prompts_.Texts().empty() ? "" : prompts_.Texts().back());
    theOpenWithoutDialog = 0;
    wxTheApp->ProcessIdle();
    for (CChildFrame* w : frame_->GetCaseWindows())
      if (!w->GetDocument()->IsInputScreen()) {
        frame_->ActivateCaseWindow(w);
        break;
      }
    wxTheApp->ProcessIdle();
    ASSERT_NE(frame_->GetActiveCase(), nullptr);
    ASSERT_FALSE(frame_->GetActiveCaseWindow()->GetDocument()->IsInputScreen());
  }
  // A command as the menu or its accelerator gives it to the frame.
  void Command(int id) {
    wxCommandEvent e(wxEVT_MENU, id);
    e.SetEventObject(frame_);
    frame_->ProcessWindowEvent(e);
  }
  bool Enabled(int id) {
    wxUpdateUIEvent e(id);
    e.SetEventObject(frame_);
    frame_->ProcessWindowEvent(e);
    return e.GetEnabled();
  }
  // The command Ctrl+S gives.
  static int CtrlS() {
    for (const qv::AccelDef& a : qv::GetFrameAccelerators())
      if (a.flags == wxACCEL_CTRL && a.key == 'S') return a.id;
    return 0;
  }
  bool TerrainPolygons() {
    const auto* t =
        dynamic_cast<const CSpTopograph*>(frame_->GetActiveCase()->GetActiveShape(0, theConditionList));
    return t && t->GetPolyArray();
  }
  // Every command of the update rules with its state on a normal case
  // window of a case without repeated-arc settings, nothing in use.
  void ExpectFreeCommandStates(const std::string& after) {
    SCOPED_TRACE(after);
    const bool polygons = TerrainPolygons();
    struct Rule {
      int id;
      bool enabled;
      const char* name;
    } rules[] = {
        // Case rule.
        {qv::ID_NEW_CASE, true, "ケースの新規作成"},
        {qv::ID_NEW_SITE, true, "新規の現場作成"},
        {qv::ID_FILE_SAVE_DATA, true, "上書き保存"},
        {qv::ID_FILE_OPEN_DATA, true, "開く"},
        {qv::ID_GRID_SETTINGS, true, "グリッド"},
        // Shape rule: the input screen only.
        {qv::ID_NEW_TERRAIN, false, "地形の新規作成"},
        {qv::ID_NEW_WATER_LEVEL, false, "水位の新規作成"},
        {qv::ID_DELETE_SHAPE, false, "削除"},
        // Calculation rule, flag clear: a normal case without arcs.
        {qv::ID_SOIL_REMOVAL, true, "排土工"},
        {qv::ID_COUNTERWEIGHT_FILL, true, "押さえ盛土工"},
        {qv::ID_ROAD_CUT_FILL, true, "道路切盛土工"},
        {qv::ID_GROUNDWATER_LEVEL, true, "地下水位"},
        {qv::ID_GROUNDWATER_OBSERVED, true, "地下水位（連動）"},
        {qv::ID_UPLIFT, true, "はね上げ"},
        {qv::ID_TANSUI_SPECIFIED_SLIP, true, "湛水（指定すべり）"},
        {qv::ID_PILE_RANGE_RESISTANCE, true, "杭範囲（有効抵抗力）"},
        {qv::ID_PILE_RANGE_UPLIFT, true, "杭範囲（はね上げ）"},
        {qv::ID_CUT_STAGE_CHECK, true, "切土施工中"},
        {qv::ID_FILL_STAGE_CHECK, true, "盛土施工中"},
        {qv::ID_ANCHOR_STAGE_CHECK, true, "アンカー施工時"},
        {qv::ID_CUT_ANCHOR_STAGE_CHECK, true, "切土 + アンカー"},
        // Options: the terrain's strata recognised, then the flag-set rule.
        {qv::ID_SEEPAGE, polygons, "浸透流解析"},
        {qv::ID_SIMPLE_SEEPAGE, polygons, "浸透流の簡易設定法"},
        // The section view's own handlers.
        {qv::ID_NEWMARK, true, "ニューマーク法"},
        {qv::ID_CALC_SPECIFIED, true, "指定すべり計算"},
        {qv::ID_STRATUM_SETTINGS, true, "地層の設定"},
        {qv::ID_CALC_REPEATED_ARC, false, "繰り返し円弧計算（設定なし）"},
        {qv::ID_CALC_TANSUI_ARC, false, "湛水（繰り返し円弧、設定なし）"},
    };
    for (const Rule& r : rules) EXPECT_EQ(Enabled(r.id), r.enabled) << r.name;
    // And every command of the menus and bars under the case and the
    // calculation rules (the units command aside: the application decides it).
    EXPECT_FALSE(frame_->GetCommandContext().taisakuInUse);
    for (int id : CMainFrame::GetAllCommands()) {
      const auto rule = qv::FindCommandRule(id);
      if (!rule || id == qv::ID_CHANGE_UNITS) continue;
      if (rule->rule == qv::UpdateRule::Case || rule->rule == qv::UpdateRule::Calc) {
        EXPECT_TRUE(Enabled(id)) << qv::CommandCaption(id);
      }
    }
  }

  // An anchor check of the sample case over the middle of its mass:
  // planned Fs 1.5, 400 kN per anchor, one range at 2 m pitch.
  static std::vector<std::pair<std::string, std::string>> AnchorInputs(const SlidingMass& mass) {
    const double x0 = mass.xMin, x1 = mass.xMax;
    auto whole = [](double v) { return wxString::FromCDouble(std::round(v)).utf8_string(); };
    return {{"計画安全率", "1.5"},
            {"アンカー力", "1"},
            {"設計アンカー力 (kN)", "400"},
            {"範囲 1 始点 x", whole(x0 + 0.3 * (x1 - x0))},
            {"範囲 1 終点 x", whole(x0 + 0.6 * (x1 - x0))},
            {"範囲 1 ピッチ", "2"},
            {"範囲 1 水平間隔", "2.5"},
            {"範囲 1 打設角 θ", "20"}};
  }

  CMainFrame* frame_ = nullptr;
  std::filesystem::path dir_;
  qv::HanSetteiLocation location_;
  qv::FrameHooks saved_ = qv::GetFrameHooks();
  qv::RecordingPrompts prompts_;
};

}  // namespace qvtest
