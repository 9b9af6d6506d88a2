/*
 * Runs the application inside a scratch folder for each test and replaces the user with scripted
 * answers. SetUp starts the application and swaps the frame hooks for recorders that append text
 * to hookCalls_; TearDown undoes this in turn. Tests steer prompts through ok_ and answer_, fill
 * the global condition list with BuildSite and then compose cases on it with AddCase.
 */
#include "cases_fixture.h"

#include "gui/app_shutdown.h"

#include <unistd.h>

#include <system_error>

#include <wx/app.h>
#include <wx/fileconf.h>

#include "app/app.h"
#include "app/child_frame.h"
#include "lib/shell/dialog_ids.h"
#include "app/core/globals.h"
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "app/dialogs/input_new_data_dlg.h"
#include "app/dialogs/name_dlgs.h"
#include "app/dialogs/new_case_dlg.h"
#include "app/file_commands.h"
#include "app/main_frame.h"
#include "calc/calc_results.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"

namespace fs = std::filesystem;

namespace casetest {

void CasesTest::SetUp() {
  // One folder per process: several builds may run these tests at once.
  dir_ = fs::temp_directory_path() / ("qv_cases_test_" + std::to_string(::getpid()));
  // With an error code a folder that cannot be removed does not throw, whereas create_directories
  // below does throw on failure.
  std::error_code ec;
  fs::remove_all(dir_, ec);
  fs::create_directories(dir_ / "prog");
  qv::HanSetteiLocation location;
  location.programDir = dir_ / "prog";
  location.userDataDir = dir_ / "user";
  // The callback reads ok_ and answer_ at each question, so a test may change them between two
  // prompts.
  prompts_.answer = [this](qv::PromptKind k) {
    return k == qv::PromptKind::OkCancel ? (ok_ ? qv::IDOK : qv::IDCANCEL) : answer_;
  };
  theApp.SetProfileConfig(std::make_unique<wxFileConfig>("test", "HEMLO", (dir_ / "quenva5.conf").string(),
                                                         wxString(), wxCONFIG_USE_LOCAL_FILE));
  theApp.SetSettingsLocation(location);
  // As at a fresh start, whatever earlier tests left behind.
  theInteractiveClose = 1;
  theMouseInput = 0;
  // The configuration and the folders are set before this call, so startup already uses them. On
  // failure SetUp ends here and the test body is skipped, but TearDown still runs.
  ASSERT_TRUE(theApp.InitInstance({}));
  prompts_.shown.clear();
  // h refers to the live hooks, so they are copied before being blanked. Hooks not assigned below
  // stay empty.
  qv::FrameHooks& h = qv::GetFrameHooks();
  savedHooks_ = h;
  h = qv::FrameHooks{};
  h.rebuildComposTree = [this](CConditionList*, CCase* c, int input) {
    hookCalls_.push_back("compos " + (c ? c->GetCaseName() : std::string("-")) + " " + std::to_string(input));
  };
  h.enableInput = [this](int e) { hookCalls_.push_back("input " + std::to_string(e)); };
  h.activateWorkspaceTab = [this](int t) { hookCalls_.push_back("tab " + std::to_string(t)); };
  h.enableWorkspaceTab = [this](int t, bool e) {
    hookCalls_.push_back("enable tab " + std::to_string(t) + " " + (e ? "1" : "0"));
  };
}

void CasesTest::TearDown() {
  // Drivers, chooser and hooks outlive the fixture and may hold references into the finished test,
  // so they go before the shutdown, which could otherwise call them.
  CNewCaseDlg::Driver::Set(nullptr);
  CInputNewDataDlg::Driver::Set(nullptr);
  CChangeCaseNameDlg::Driver::Set(nullptr);
  qv::SetFileChooser(nullptr);
  qv::GetFrameHooks() = savedHooks_;
  qvtest::ShutDownApp();
  theInteractiveClose = 1;
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

CMainFrame* CasesTest::Frame() { return theApp.GetMainFrame(); }

std::vector<CChildFrame*> CasesTest::Windows() { return Frame()->GetCaseWindows(); }

std::vector<std::string> CasesTest::Titles() {
  std::vector<std::string> t;
  for (CChildFrame* w : Windows()) t.push_back(w->GetDocument()->GetTitle());
  return t;
}

void CasesTest::BuildSite() {
  auto add = [](int kind, const char* name, std::vector<CDPoint> pts) {
    CShape* s = theConditionList->CreateShape(kind);
    s->SetName(name);
    for (const CDPoint& p : pts) s->Add(p);
  };
  add(0, "地形1", {{0, 10}, {50, 30}, {100, 30}});
  add(0, "地形2", {{0, 5}});
  add(1, "地層線1", {{0, 5}, {100, 20}});
  add(2, "水位1", {{0, 8}, {100, 25}});
  add(3, "すべり面1", {{20, 15}, {50, 10}, {80, 30}});
  add(3, "すべり面2", {{10, 12}, {60, 5}, {90, 30}});
  add(4, "荷重1", {{60, 30}, {70, 30}});
  add(4, "荷重2", {{80, 30}, {90, 30}});
  // Sent after the last shape is added, so that the cases already open are sized to the full set.
  qv::SendToMainFrame(qv::UM_ADJUSTDATASIZE);
  SetDataModified(0);
}

// Positions are dialog list entries, not shape indexes: slip position 0 means repeated arcs and 3
// is the shape with index 2. A normal case needs the input screen open already.
CCase* CasesTest::AddCase(const std::string& name, int terrainPos, int slidePos, int waterPos,
                          std::vector<int> loadRows) {
  CNewCaseDlg::Driver::Set([&](CNewCaseDlg& dlg) {
    dlg.SetNameText(name);
    dlg.SelectTerrainItem(terrainPos);
    dlg.SelectSlideItem(slidePos);
    dlg.SelectWaterItem(waterPos);
    for (int r : loadRows) dlg.OnLoadGridClick(2, r);
    return dlg.TakeOK() ? qv::IDOK : qv::IDCANCEL;
  });
  CCase* c = theApp.NewCase();
  // The driver captures the arguments by reference, so it must be removed before they go out of
  // scope.
  CNewCaseDlg::Driver::Set(nullptr);
  return c;
}

// Compares addresses only and gives null when no open window holds the case.
CChildFrame* CasesTest::WindowOf(const CCase* c) {
  for (CChildFrame* w : Windows()) {
    if (w->GetDocument()->GetCase() == c) return w;
  }
  return nullptr;
}

}  // namespace casetest
