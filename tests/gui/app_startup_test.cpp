// Start-up and shutdown of the application object, the save prompt, the
// splash window and the about box.
#include <gtest/gtest.h>

#include "gui/gui_screenshot.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/fileconf.h>
#include <wx/modalhook.h>
#include <wx/image.h>

#include "app/about_dlg.h"
#include "app/app.h"
#include "app/child_frame.h"
#include "app/commands/frame_hooks.h"
#include "app/file_commands.h"
#include "app/wx_prompts.h"
#include "lib/shell/dialog_ids.h"
#include "app/core/globals.h"
#include "lib/shell/globals.h"
#include "app/core/lifecycle_trace.h"
#include "app/input_install.h"
#include "app/main_frame.h"
#include "app/splash_wnd.h"
#include "input/ui/input_overload_dlg.h"
#include "input/ui/input_wnd.h"
#include "input/ui/iw_pages.h"
#include "app/core/common_xml_commands.h"
#include "app/core/case_list.h"
#include "lib/shell/prompt_recorder.h"
#include "study_dialog_driver.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/unit_filter.h"

namespace fs = std::filesystem;

namespace {

// A started application on a profile and settings folders of its own.
class AppStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           (std::string("qv_app_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "prog");
    location_.programDir = dir_ / "prog";
    location_.userDataDir = dir_ / "user";
    qv::SetLifecycleObserver([this](const std::string& s) { trace_.push_back(s); });
    prompts_.answer = [this](qv::PromptKind) { return answer_; };
    // A save that goes through clears the modified flag, as File Save does.
    theApp.SetFileSaveHandler([this] {
      ++saves_;
      SetDataModified(0);
    });
  }

  void TearDown() override {
    if (theApp.GetMainFrame()) {
      theApp.GetMainFrame()->Destroy();
      wxTheApp->ProcessIdle();
    }
    theApp.ExitInstance();
    qv::SetLifecycleObserver(nullptr);
    theApp.SetFileSaveHandler(nullptr);
    CSplashWnd::EnableSplashScreen(true);
    SetDataModified(0);
    theDataPath.clear();
    fs::remove_all(dir_);
  }

  fs::path ConfigFile() const { return dir_ / "quenva5.conf"; }

  bool Start(const std::vector<std::string>& args) {
    theApp.SetProfileConfig(std::make_unique<wxFileConfig>("test", "HEMLO", ConfigFile().string(), wxString(),
                                                           wxCONFIG_USE_LOCAL_FILE));
    theApp.SetSettingsLocation(location_);
    trace_.clear();
    prompts_.shown.clear();
    return theApp.InitInstance(args);
  }

  // Closes the main window as the user does and runs the exit.
  void CloseAndExit() {
    ASSERT_NE(theApp.GetMainFrame(), nullptr);
    theApp.GetMainFrame()->Close();
    wxTheApp->ProcessIdle();
    theApp.ExitInstance();
  }

  std::string ReadConfig() const {
    std::ifstream f(ConfigFile());
    return {std::istreambuf_iterator<char>(f), {}};
  }

  fs::path dir_;
  qv::HanSetteiLocation location_;
  // The messages shown and the save questions asked (answered answer_).
  std::vector<std::string> Messages() const { return prompts_.MessageTexts(); }
  std::vector<std::string> Questions() const { return prompts_.Texts(qv::PromptKind::YesNoCancel); }

  std::vector<std::string> trace_;
  qv::RecordingPrompts prompts_;
  int answer_ = qv::IDNO;
  int saves_ = 0;
};

void SaveScreenshot(wxWindow* w, const fs::path& file) {
  for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
  w->Update();
  EXPECT_TRUE(qvtest::SaveClientPng(w, file.string()));
}

TEST_F(AppStartup, StartsWithTheInputScreenAndShutsDownInOrder) {
  ASSERT_TRUE(Start({}));
  CMainFrame* frame = theApp.GetMainFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsShown());
  EXPECT_EQ(frame->GetTitle().utf8_string(), "Quenvale PRO Version5 - [無題]");
  ASSERT_EQ(frame->GetNotebook()->GetPageCount(), 1u);
  EXPECT_EQ(frame->GetNotebook()->GetPageText(0).utf8_string(), "入力画面");
  ASSERT_NE(frame->GetActiveCaseWindow(), nullptr);
  EXPECT_TRUE(frame->GetActiveCaseWindow()->GetDocument()->IsInputScreen());
  EXPECT_EQ(theDocVersion, 412);
  EXPECT_FALSE(theApp.IsRestrictedMode());
  // First start: no settings file yet, the factory values are used.
  EXPECT_EQ(Messages(), std::vector<std::string>{CHanSettei::kMissingFileMessage});
  EXPECT_EQ(trace_, (std::vector<std::string>{"create theConditionList", "create theRepeatList",
                                              "create theGeologyArray", "create theTaisakukou",
                                              "create theMoridokouHantei", "main frame created",
                                              "DDE server started"}));
  SaveScreenshot(frame, fs::path(QV_BINARY_DIR) / "quenva5_main_window.png");

  trace_.clear();
  CloseAndExit();
  EXPECT_EQ(trace_, (std::vector<std::string>{
                        "profile written", "case windows closed", "main frame destroyed", "write klvHan.sti",
                        "delete theConditionList", "delete theRepeatList", "delete theTaisakukou",
                        "delete theGeologyArray", "delete theMoridokouHantei", "DDE server stopped"}));
  EXPECT_EQ(theConditionList, nullptr);
  EXPECT_EQ(theMoridokouHantei, nullptr);
  EXPECT_TRUE(fs::exists(location_.ProgramFile()));
  const std::string config = ReadConfig();
  for (const char* line :
       {"Version=100", "ShowComand=1", "SIUnit=1", "BoringStartup=0", "Ganma_W=10.000000", "LasDirectry="}) {
    EXPECT_NE(config.find(line), std::string::npos) << line << "\n" << config;
  }

  // The next start finds the settings file and says nothing.
  ASSERT_TRUE(Start({}));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(AppStartup, CloseWithModifiedDataAsksAndCancelKeepsRunning) {
  ASSERT_TRUE(Start({}));
  SetDataModified(1);
  answer_ = qv::IDCANCEL;
  theApp.GetMainFrame()->Close();
  wxTheApp->ProcessIdle();
  ASSERT_NE(theApp.GetMainFrame(), nullptr);
  ASSERT_EQ(Questions().size(), 1u);
  EXPECT_EQ(Questions()[0], "ﾌｧｲﾙ '無題'の内容は変更されています。\n保存しますか？");
  EXPECT_EQ(ReadConfig().find("SIUnit"), std::string::npos);  // nothing written

  answer_ = qv::IDNO;
  CloseAndExit();
  EXPECT_EQ(theApp.GetMainFrame(), nullptr);
  EXPECT_EQ(saves_, 0);
  EXPECT_NE(ReadConfig().find("SIUnit=1"), std::string::npos);
}

TEST_F(AppStartup, SaveModifiedPromptAnswers) {
  struct {
    int modified;
    int answer;
    int result;
    int saves;
    int questions;
  } cases[] = {
      {1, qv::IDYES, qv::IDYES, 1, 1},
      {1, qv::IDNO, qv::IDNO, 0, 1},
      {1, qv::IDCANCEL, qv::IDCANCEL, 0, 1},
      {0, qv::IDCANCEL, qv::IDNO, 0, 0},  // unmodified: no question
  };
  theDataPath = "/data/slopes/現場A.kw5";
  for (const auto& c : cases) {
    saves_ = 0;
    prompts_.shown.clear();
    answer_ = c.answer;
    SetDataModified(c.modified);
    EXPECT_EQ(theApp.SaveModifiedPrompt(), c.result);
    EXPECT_EQ(saves_, c.saves);
    ASSERT_EQ(Questions().size(), static_cast<size_t>(c.questions));
    if (c.questions) {
      EXPECT_EQ(Questions()[0], "ﾌｧｲﾙ '/data/slopes/現場A.kw5'の内容は変更されています。\n保存しますか？");
    }
  }
  // Without a save command, Yes must not let the caller discard the data.
  theApp.SetFileSaveHandler(nullptr);
  answer_ = qv::IDYES;
  SetDataModified(1);
  EXPECT_EQ(theApp.SaveModifiedPrompt(), qv::IDCANCEL);
}

TEST_F(AppStartup, TheInputWindowStartsWithTheUnitsOfTheProfile) {
  // The program's own input window, put back afterwards.
  struct RealInputWindow {
    qv::FrameHooks saved = qv::GetFrameHooks();
    RealInputWindow() { qv::InstallInputWindow(); }
    ~RealInputWindow() {
      if (theApp.GetMainFrame()) {
        theApp.GetMainFrame()->Destroy();
        wxTheApp->ProcessIdle();
      }
      CMainFrame::SetInputWindowFactory(nullptr);
      qv::GetFrameHooks() = saved;
      CUnitFilter::EnableSIUnit(1);
    }
  } input;
  struct Case {
    int siUnit;
    const char* loadCaption;
  };
  for (const Case& c : {Case{0, "(tf/m{^2})"}, Case{1, "(kN/m{^2})"}}) {
    SCOPED_TRACE(c.siUnit);
    { std::ofstream(ConfigFile()) << "[Quenvale_Info]\nVersion=100\nSIUnit=" << c.siUnit << "\n"; }
    ASSERT_TRUE(Start({}));
    EXPECT_EQ(CUnitFilter::IsEnableSIUnit(), c.siUnit);
    ASSERT_NE(qv::GetInputWnd(), nullptr);
    auto* load = dynamic_cast<CIwOverloadWnd*>(qv::GetInputWnd()->GetPage(4));
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->GetForm()->Logic().UnitCaption(), c.loadCaption);
    theApp.GetMainFrame()->Destroy();
    wxTheApp->ProcessIdle();
    theApp.ExitInstance();
  }
}

TEST_F(AppStartup, BatchRunBuildsTheSiteAndKeepsRunningUnlessHidden) {
  const fs::path cwd = fs::current_path();
  fs::current_path(dir_);
  struct Case {
    std::vector<std::string> args;
    bool keepsRunning;
    int exitCode;
    int caseWindows;
  } cases[] = {
      {{"-gis", std::string(QV_SOURCE_DIR) + "/examples/common-terrain-slope.xml"}, true, 0, 3},
      {{"-simple", "terrain.xml", "-HIDE"}, false, 2, 1},  // unreadable
  };
  std::ofstream(dir_ / "terrain.xml") << "<x/>";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    EXPECT_EQ(Start(c.args), c.keepsRunning);
    ASSERT_NE(theApp.GetMainFrame(), nullptr);
    EXPECT_EQ(theApp.GetMainFrame()->IsShown(), c.keepsRunning);
    EXPECT_EQ(static_cast<int>(theApp.GetMainFrame()->GetCaseWindows().size()), c.caseWindows);
    EXPECT_TRUE(fs::exists(dir_ / "FsResult.xml"));
    EXPECT_EQ(theApp.m_dwDdeInst, 0u);  // no server in a batch run
    if (c.keepsRunning) {
      // The last slip surface's window is selected and shown, and its case
      // draws its slip surface and water level as a case composed by hand.
      CChildFrame* active = theApp.GetMainFrame()->GetActiveCaseWindow();
      ASSERT_NE(active, nullptr);
      EXPECT_TRUE(active->IsShown());
      const CCase* kase = active->GetDocument()->GetCase();
      EXPECT_EQ(kase->GetCaseName(), "すべり面2");
      EXPECT_TRUE(kase->IsVisible(kKindSlideFace, 1));
      EXPECT_TRUE(kase->IsVisible(kKindWaterLevel, 0));
      for (CChildFrame* w : theApp.GetMainFrame()->GetCaseWindows()) EXPECT_EQ(w->IsShown(), w == active);
      // The common terrain-data XML commands on the case windows: the
      // active slip-surface case is written, and read back as a new site
      // with only the input screen and terrain 0 editable.
      theApp.SaveCommonTerrainXml((dir_ / "case.xml").string());
      ASSERT_TRUE(fs::exists(dir_ / "case.xml"));
      ASSERT_TRUE(qv::LoadCommonTerrainXml(theApp.GetCaseList(), (dir_ / "case.xml").string()));
      EXPECT_EQ(theApp.GetMainFrame()->GetCaseWindows().size(), 1u);
      EXPECT_EQ(theConditionList->GetEditableType(), kKindTopograph);
      EXPECT_EQ(theDataModified, 1);
      SetDataModified(0);
    }
    theApp.GetMainFrame()->Destroy();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(theApp.ExitInstance(), c.exitCode);
    fs::remove(dir_ / "FsResult.xml");
  }
  EXPECT_TRUE(theApp.IsRestrictedMode());
  EXPECT_EQ(CSplashWnd::GetSplash(), nullptr);
  fs::current_path(cwd);
}

// A windowed batch run makes the remembered folder current as its main
// frame reads the profile; the terrain file named relative to the folder it
// was started in is still found, and the result lands in the remembered
// folder (where a visible run always wrote it).
TEST_F(AppStartup, WindowedBatchFindsARelativeFileFromTheFolderItStartedIn) {
  const fs::path cwd = fs::current_path();
  const fs::path start = dir_ / "start", remembered = dir_ / "remembered";
  fs::create_directories(start);
  fs::create_directories(remembered);
  fs::copy_file(fs::path(QV_SOURCE_DIR) / "examples/common-terrain-slope.xml", start / "terrain.xml");
  std::ofstream(ConfigFile()) << "[Quenvale_Info]\nVersion=100\nLasDirectry=" << remembered.string() << "\n";
  fs::current_path(start);
  const bool running = Start({"-gis", "terrain.xml"});
  const fs::path now = fs::current_path();
  fs::current_path(cwd);
  ASSERT_TRUE(running);
  EXPECT_EQ(now, remembered);
  EXPECT_EQ(theApp.GetMainFrame()->GetCaseWindows().size(), 3u);
  for (const std::string& m : Messages()) EXPECT_EQ(m.find("terrain.xml"), std::string::npos) << m;
  std::ifstream f(remembered / "FsResult.xml");
  const std::string result{std::istreambuf_iterator<char>(f), {}};
  EXPECT_NE(result.find("<SAFETY_FACTOR>"), std::string::npos) << result;
  EXPECT_EQ(result.find("Error"), std::string::npos) << result;
  EXPECT_FALSE(fs::exists(start / "FsResult.xml"));
  theApp.GetMainFrame()->Destroy();
  wxTheApp->ProcessIdle();
  EXPECT_EQ(theApp.ExitInstance(), 0);
}

// The remembered folder follows the file dialogs: a dialog without a folder
// of its own opens in it, the folder the user browses to and chooses a file
// in becomes it (a cancelled dialog changes nothing), and the profile gets
// the last one at close.
TEST_F(AppStartup, FileDialogsMoveTheRememberedFolder) {
  const fs::path cwd = fs::current_path();
  const fs::path browsed = dir_ / "browsed", chosen = dir_ / "chosen";
  fs::create_directories(browsed);
  fs::create_directories(chosen);
  fs::current_path(dir_);
  ASSERT_TRUE(Start({}));
  // Each step runs inside the dialog's own modal loop, then ends it.
  struct Step {
    std::function<void(wxFileDialog&)> act;
    int end;
  };
  std::vector<Step> steps;
  std::vector<std::string> openedIn;
  class Driver : public wxModalDialogHook {
   public:
    explicit Driver(std::vector<Step>& s, std::vector<std::string>& in) : steps_(s), in_(in) { Register(); }
    ~Driver() override { Unregister(); }
    int Enter(wxDialog* d) override {
      auto* f = dynamic_cast<wxFileDialog*>(d);
      // The toolkit's file dialog enters the hooks twice per run.
      if (!f || steps_.empty() || f == running_) return wxID_NONE;
      running_ = f;
      const Step step = steps_.front();
      steps_.erase(steps_.begin());
      d->CallAfter([this, f, step] {
        in_.push_back(f->GetDirectory().utf8_string());
        step.act(*f);
        for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
        f->EndModal(step.end);
      });
      return wxID_NONE;
    }
    void Exit(wxDialog* d) override {
      if (d == running_) running_ = nullptr;
    }

   private:
    wxDialog* running_ = nullptr;
    std::vector<Step>& steps_;
    std::vector<std::string>& in_;
  } driver(steps, openedIn);

  qv::SetFileChooser(nullptr);
  const qv::FileDialogRequest open{false, "kw5", "", "Quenvale (*.kw5)|*.kw5||", ""};
  const qv::FileDialogRequest save{true, "kw5", "", "Quenvale (*.kw5)|*.kw5||", ""};
  steps = {{[&](wxFileDialog& f) { f.SetDirectory(wxString::FromUTF8(browsed.string())); }, wxID_CANCEL},
           {[&](wxFileDialog& f) { f.SetPath(wxString::FromUTF8((chosen / "site.kw5").string())); }, wxID_OK},
           {[](wxFileDialog&) {}, wxID_CANCEL}};
  EXPECT_FALSE(qv::ChooseFileFor(theApp, open));
  const fs::path afterCancel = fs::current_path();
  const std::optional<std::string> saved = qv::ChooseFileFor(theApp, save);
  const fs::path afterChoice = fs::current_path();
  EXPECT_FALSE(qv::ChooseFileFor(theApp, open));
  CloseAndExit();
  fs::current_path(cwd);
  EXPECT_EQ(afterCancel, dir_);
  ASSERT_TRUE(saved);
  EXPECT_EQ(fs::path(*saved), chosen / "site.kw5");
  EXPECT_EQ(afterChoice, chosen);
  ASSERT_EQ(openedIn.size(), 3u);
  EXPECT_EQ(fs::path(openedIn[0]), dir_);
  EXPECT_EQ(fs::path(openedIn[1]), dir_);
  EXPECT_EQ(fs::path(openedIn[2]), chosen);
  EXPECT_NE(ReadConfig().find("LasDirectry=" + chosen.string()), std::string::npos) << ReadConfig();
}

TEST_F(AppStartup, RefusedSettingsFileIsLeftUntouched) {
  const std::string bad = "not a settings file";
  std::ofstream(location_.ProgramFile(), std::ios::binary) << bad;
  ASSERT_TRUE(Start({}));
  EXPECT_EQ(Messages(), std::vector<std::string>{CHanSettei::kBadFormatMessage});
  CloseAndExit();
  std::ifstream f(location_.ProgramFile(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), bad);
  // The settings went to the user's copy instead, which is read from now on.
  EXPECT_TRUE(fs::exists(location_.UserFile()));
}

TEST_F(AppStartup, DataFileOnTheCommandLineOpensWithoutDialogAndEntersTheRecentList) {
  const fs::path site = dir_ / "site.kw5";
  std::ofstream(site) << "x";
  std::vector<std::string> opened;
  theApp.SetFileOpenHandler([&] {
    EXPECT_EQ(theOpenWithoutDialog, 1);
    opened.push_back(theDataPath);
  });
  ASSERT_TRUE(Start({site.string()}));
  EXPECT_EQ(opened, std::vector<std::string>{site.string()});
  EXPECT_EQ(theOpenWithoutDialog, 0);
  EXPECT_EQ(theApp.m_dwDdeInst, 0u);
  EXPECT_EQ(std::count(trace_.begin(), trace_.end(), "DDE server started"), 0);
  EXPECT_NE(ReadConfig().find("File1=" + site.string()), std::string::npos) << ReadConfig();

  // The recent-file command asks first and opens the entry without a dialog.
  SetDataModified(1);
  answer_ = qv::IDCANCEL;
  theApp.OnOpenRecentFile(CKLVwinApp::kFirstRecentFileCommand);
  EXPECT_EQ(opened.size(), 1u);
  answer_ = qv::IDNO;
  theApp.OnOpenRecentFile(CKLVwinApp::kFirstRecentFileCommand);
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(theDataModified, 0);
  // A vanished file is named in a message and nothing is opened.
  fs::remove(site);
  prompts_.shown.clear();
  theApp.OnOpenRecentFile(CKLVwinApp::kFirstRecentFileCommand);
  EXPECT_EQ(opened.size(), 2u);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find(site.string()), std::string::npos);
  theApp.SetFileOpenHandler(nullptr);
}

TEST_F(AppStartup, MissingDataFileOnTheCommandLineEndsTheStart) {
  EXPECT_FALSE(Start({(dir_ / "gone.kw5").string()}));
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_NE(Messages()[1].find("gone.kw5"), std::string::npos);
}

// The program's own message boxes come in at start-up only when no other
// prompts are in place, and go at exit; without a window they show nothing
// and a question gets its no-handler answer.
TEST_F(AppStartup, ProgramPromptsOnlyWhenNoneAreInPlaceAndSilentWhenHidden) {
  ASSERT_TRUE(Start({}));
  EXPECT_EQ(qv::Prompts::Get(), &prompts_);
  CloseAndExit();

  qv::Prompts* recorder = qv::Prompts::Install(nullptr);
  Start({"-hide"});
  auto* own = dynamic_cast<qv::WxPrompts*>(qv::Prompts::Get());
  EXPECT_NE(own, nullptr);
  if (own) {
    EXPECT_EQ(qv::PromptYesNoCancel("保存しますか？"), qv::IDCANCEL);
  }
  if (theApp.GetMainFrame()) {
    theApp.GetMainFrame()->Destroy();
    wxTheApp->ProcessIdle();
  }
  theApp.ExitInstance();
  EXPECT_EQ(qv::Prompts::Get(), nullptr);
  qv::Prompts::Install(recorder);
}

TEST(Splash, KeyOrButtonPressHidesItAndIsConsumed) {
  CSplashWnd::EnableSplashScreen(false);
  CSplashWnd::ShowSplashScreen(nullptr);
  EXPECT_EQ(CSplashWnd::GetSplash(), nullptr);

  CSplashWnd::EnableSplashScreen(true);
  const wxEventType presses[] = {wxEVT_KEY_DOWN, wxEVT_LEFT_DOWN, wxEVT_RIGHT_DOWN};
  for (wxEventType type : presses) {
    CSplashWnd::ShowSplashScreen(nullptr);
    ASSERT_NE(CSplashWnd::GetSplash(), nullptr);
    wxMouseEvent motion(wxEVT_MOTION);
    EXPECT_EQ(wxTheApp->FilterEvent(motion), wxApp::Event_Skip);
    wxKeyEvent key(type);
    wxMouseEvent mouse(type);
    wxEvent& e = type == wxEVT_KEY_DOWN ? static_cast<wxEvent&>(key) : mouse;
    EXPECT_EQ(wxTheApp->FilterEvent(e), wxApp::Event_Processed);
    EXPECT_EQ(CSplashWnd::GetSplash(), nullptr);
  }
  wxKeyEvent key(wxEVT_KEY_DOWN);
  EXPECT_EQ(wxTheApp->FilterEvent(key), wxApp::Event_Skip);  // no splash: not consumed
  wxTheApp->ProcessIdle();

  CSplashWnd::ShowSplashScreen(nullptr);
  SaveScreenshot(CSplashWnd::GetSplash(), fs::path(QV_BINARY_DIR) / "quenva5_splash.png");
  CSplashWnd::HideSplashScreen();
  wxTheApp->ProcessIdle();
}

TEST_F(AppStartup, DialogsOpenWhereTheUserLeftThemAfterARestart) {
  ASSERT_TRUE(Start({}));
  {
    qvtest::DialogHook<CAboutDlg> hook([](CAboutDlg& d) {
      d.Move(120, 90);
      qvtest::SettleWindow(&d);
    });
    CAboutDlg dlg(theApp.GetMainFrame());
    dlg.ShowModal();
    EXPECT_EQ(hook.shown, 1);
  }
  CloseAndExit();
  // Kept in the profile, as the program keeps its other window state.
  EXPECT_NE(ReadConfig().find("Places]\nCAboutDlg_"), std::string::npos) << ReadConfig();
  ASSERT_TRUE(Start({}));
  wxPoint at;
  {
    qvtest::DialogHook<CAboutDlg> hook([&](CAboutDlg& d) { at = d.GetPosition(); });
    CAboutDlg dlg(theApp.GetMainFrame());
    dlg.ShowModal();
  }
  EXPECT_EQ(at, wxPoint(120, 90));
}

TEST(AboutBox, VersionOptionsAndAnimationCycle) {
  CAboutDlg dlg(nullptr);
  EXPECT_EQ(dlg.GetTitle().utf8_string(), "バージョン情報");
  EXPECT_EQ(dlg.GetVersionText().utf8_string(), "Version 5.03");
  EXPECT_EQ(dlg.GetOptionText().utf8_string(), "湛水地すべり緊急対応\n浸透流解析\n");
  EXPECT_EQ(dlg.GetFrame(), 1);
  std::vector<int> frames;
  for (int i = 0; i < 6; ++i) {
    dlg.StepAnimation();
    frames.push_back(dlg.GetFrame());
  }
  EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 0, 1, 2}));
  dlg.Show();
  SaveScreenshot(&dlg, fs::path(QV_BINARY_DIR) / "quenva5_about_box.png");
}

}  // namespace
