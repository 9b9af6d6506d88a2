// The countermeasure studies in the running program on the sample site, as
// a user meets them through the main frame: after each seepage command's
// dialog is closed its mode stays set (Print prints the seepage report) but
// every other command is enabled as the update rules give it, Ctrl+S saves,
// and a second seepage run (and the Newmark command over the specified
// slip) says what holds it and what frees it; the anchor
// check greys the site's commands while its window is open, keeps its
// inputs and stages when it is closed, they come back from the saved file,
// and leaving the program asks about values typed into it first.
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
#include "app/workspace/workspace_install.h"
#include "gui/app_shutdown.h"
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

namespace fs = std::filesystem;

namespace {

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
    dir_ = fs::temp_directory_path() / ("qv_study_session_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "prog");
    location_.programDir = dir_ / "prog";
    location_.userDataDir = dir_ / "user";
    CSplashWnd::EnableSplashScreen(false);
    qv::InstallWorkspacePane();
    qv::InstallInputWindow();
    theApp.SetProfileConfig(std::make_unique<wxFileConfig>(
        "test", "HEMLO", (dir_ / "quenva5.conf").string(), wxString(), wxCONFIG_USE_LOCAL_FILE));
    theApp.SetSettingsLocation(location_);
    ASSERT_TRUE(theApp.InitInstance({}));
    wxTheApp->ProcessIdle();
    frame_ = theApp.GetMainFrame();
    ASSERT_NE(frame_, nullptr);
    frame_->SetSize(0, 340, 1200, 680);
    frame_->Show();
    fs::copy_file(fs::path(QV_SOURCE_DIR) / "examples/sample-site.kw5", File());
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
    fs::remove_all(dir_);
  }

  fs::path File() const { return dir_ / "sample-site.kw5"; }
  // Opens the copy of the sample site and makes its first normal case the
  // active window.
  void Open() {
    theDataPath = File().string();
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
    const auto* t = dynamic_cast<const CSpTopograph*>(frame_->GetActiveCase()->GetActiveShape(0, theConditionList));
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

  CMainFrame* frame_ = nullptr;
  fs::path dir_;
  qv::HanSetteiLocation location_;
  qv::FrameHooks saved_ = qv::GetFrameHooks();
  qv::RecordingPrompts prompts_;
};

TEST_F(StudySession, AfterEachSeepageRunEveryOtherCommandRunsAndCtrlSSaves) {
  ASSERT_EQ(CtrlS(), qv::ID_FILE_SAVE_DATA);
  ExpectFreeCommandStates("opened");
  for (auto [id, mode] : {std::pair{qv::ID_SEEPAGE, int{CTaisakukou::kSeepage}},
                          std::pair{qv::ID_SIMPLE_SEEPAGE, int{CTaisakukou::kSimpleSeepage}}}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle);
    prompts_.shown.clear();
    {
      CloseEveryDialog close;
      Command(id);
      ASSERT_FALSE(close.titles.empty()) << (prompts_.Texts().empty() ? "" : prompts_.Texts().back());
    }
    wxTheApp->ProcessIdle();
    // The mode stays (the File menu prints the seepage report) ...
    EXPECT_EQ(theTaisakukou->GetMode(), mode);
    EXPECT_FALSE(theTaisakukou->IsUseTaisaku());
    // ... and nothing else is held by it.
    ExpectFreeCommandStates("after the dialog closed");
    // Ctrl+S saves.
    SetDataModified(1);
    const auto before = fs::last_write_time(File());
    fs::last_write_time(File(), before - std::chrono::seconds(10));
    Command(CtrlS());
    EXPECT_EQ(theDataModified, 0);
    EXPECT_GT(fs::last_write_time(File()), before - std::chrono::seconds(10));
    // A seepage command does nothing while the mode is set, and says so.
    prompts_.shown.clear();
    {
      CloseEveryDialog close;
      Command(qv::ID_SEEPAGE);
      EXPECT_TRUE(close.titles.empty());
    }
    ASSERT_EQ(prompts_.Texts().size(), 1u);
    EXPECT_NE(prompts_.Texts()[0].find("の結果が印刷の対象として残っているため"), std::string::npos)
        << prompts_.Texts()[0];
    EXPECT_NE(prompts_.Texts()[0].find("「排土工計算」"), std::string::npos);
    // The Newmark command over the specified slip waits the same way.
    {
      CloseEveryDialog close;
      Command(qv::ID_NEWMARK);
      EXPECT_TRUE(close.titles.empty());
    }
    ASSERT_EQ(prompts_.Texts().size(), 2u);
    EXPECT_EQ(prompts_.Texts()[1], prompts_.Texts()[0]);
    // Another study sets the mode and back to idle, freeing the seepage;
    // so does opening the file again.
    if (mode == CTaisakukou::kSeepage) {
      CloseEveryDialog close;
      Command(qv::ID_SOIL_REMOVAL);
      EXPECT_EQ(close.titles.size(), 1u);
    } else {
      ASSERT_NO_FATAL_FAILURE(Open());
    }
    EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle);
  }
}

TEST_F(StudySession, AnchorCheckIsKeptSavedAndReopened) {
  const auto mass = qvtest::SlidingMassOf(theConditionList, frame_->GetActiveCase());
  ASSERT_TRUE(mass);
  const double x0 = mass->xMin, x1 = mass->xMax;

  prompts_.answers.push_back(qv::IDOK);  // the construction-stage question
  Command(qv::ID_ANCHOR_STAGE_CHECK);
  CStudyDlg* dlg = qv::OpenAnchorDialog();
  ASSERT_TRUE(dlg) << (prompts_.Texts().empty() ? "" : prompts_.Texts().back());
  // While its window is open the site must not change under it.
  EXPECT_TRUE(theTaisakukou->IsUseTaisaku());
  for (int id : {qv::ID_FILE_OPEN_DATA, qv::ID_NEW_SITE, qv::ID_SOIL_REMOVAL, qv::ID_NEWMARK})
    EXPECT_FALSE(Enabled(id)) << id;
  const std::vector<std::pair<std::string, std::string>> inputs = {
      {"計画安全率", "1.5"},
      {"アンカー力", "1"},
      {"設計アンカー力 (kN)", "400"},
      {"範囲 1 始点 x", std::to_string(std::round(x0 + 0.3 * (x1 - x0)))},
      {"範囲 1 終点 x", std::to_string(std::round(x0 + 0.6 * (x1 - x0)))},
      {"範囲 1 ピッチ", "2"},
      {"範囲 1 水平間隔", "2.5"},
      {"範囲 1 打設角 θ", "20"}};
  for (const auto& [label, text] : inputs) qvtest::TypeIntoStudyField(*dlg, label, text);
  ASSERT_TRUE(dlg->Calculate()) << prompts_.Texts().back();
  const long stages = theTaisakukou->m_anchor.GetSizeAllAnchor();
  ASSERT_GT(stages, 1);
  const double lastFs = theTaisakukou->m_anchor.GetArrayAnchor(stages - 1)->m_dFs;
  const double required = theTaisakukou->m_anchor.m_dRequiredTd;
  // The stage list shows the force adopted and the force required.
  const std::vector<std::string> columns = dlg->GetForm().Columns();
  const auto needed = std::find(columns.begin(), columns.end(), "必要Td (kN)") - columns.begin();
  ASSERT_LT(static_cast<std::size_t>(needed), columns.size());
  EXPECT_EQ(dlg->GetResults()->GetItemText(stages - 1, static_cast<int>(needed)).utf8_string(),
            required <= 0 ? "不要" : qv::StudyFixedText(required, 1));

  dlg->Close();
  qvtest::Pump(10);
  EXPECT_EQ(qv::OpenAnchorDialog(), nullptr);
  EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle);
  EXPECT_TRUE(Enabled(qv::ID_FILE_SAVE_DATA));
  EXPECT_EQ(theDataModified, 1);
  Command(CtrlS());
  EXPECT_EQ(theDataModified, 0);

  // The file read again: the inputs and the stages are there, and the
  // dialog shows them.
  theTaisakukou->m_anchor = CAnchorData();
  ASSERT_NO_FATAL_FAILURE(Open());
  const CAnchorData& d = theTaisakukou->m_anchor;
  ASSERT_EQ(d.GetSizeAllAnchor(), stages);
  EXPECT_EQ(d.m_dPlanFs, 1.5);
  EXPECT_EQ(d.m_dDesignTd, 400);
  ASSERT_GE(d.GetSizeStep(), 1);
  EXPECT_EQ(d.GetAtStep(0)->m_dTheta, 20);
  EXPECT_EQ(d.GetArrayAnchor(stages - 1)->m_dFs, lastFs);
  EXPECT_EQ(d.m_dRequiredTd, required);
  prompts_.answers.push_back(qv::IDOK);
  Command(qv::ID_ANCHOR_STAGE_CHECK);
  dlg = qv::OpenAnchorDialog();
  ASSERT_TRUE(dlg);
  EXPECT_EQ(dlg->GetResults()->GetItemCount(), stages);
  EXPECT_FALSE(dlg->HasUncalculatedInput());

  // Leaving the program with a value typed but not calculated: the check
  // asks first (Yes: calculated), then the save question (Cancel: stays).
  qvtest::TypeIntoStudyField(*dlg, "範囲 1 打設角 θ", "25");
  prompts_.shown.clear();
  prompts_.answers = {qv::IDYES, qv::IDCANCEL};
  frame_->Close();
  qvtest::Pump(10);
  ASSERT_EQ(theApp.GetMainFrame(), frame_);
  ASSERT_EQ(prompts_.Texts().size(), 2u);
  EXPECT_NE(prompts_.Texts()[0].find("まだ計算されていません"), std::string::npos) << prompts_.Texts()[0];
  EXPECT_EQ(qv::OpenAnchorDialog(), nullptr);
  EXPECT_EQ(d.GetAtStep(0)->m_dTheta, 25);
  EXPECT_NE(d.GetArrayAnchor(d.GetSizeAllAnchor() - 1)->m_dFs, lastFs);
  EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle);
}

}  // namespace
