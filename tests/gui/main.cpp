// Entry point of the GUI test binary: wx is started once for the whole run,
// without entering the main loop; tests create and destroy windows themselves.
// The wx application object is the program's own CKLVwinApp, with its
// start-up switched off: tests that need it run InitInstance themselves.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/debug.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "lib/base/ui/dialog_place.h"

namespace {

// A failed wx assertion fails the running test instead of opening a modal
// dialog that nobody can answer under Xvfb.
void FailTestsOnWxAssertions() {
  wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                        const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str().data(), line) << "wx assertion failed in " << func.utf8_string() << ": "
                                                 << cond.utf8_string() << " " << msg.utf8_string();
  });
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Program starts in tests run the server for other programs: its socket
  // goes to a folder of this run, never the user's.
  const std::filesystem::path runtime =
      std::filesystem::temp_directory_path() / ("qv_gui_runtime_" + std::to_string(getpid()));
  std::filesystem::create_directories(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  FailTestsOnWxAssertions();
  auto* app = new CKLVwinApp();
  app->SetRunStartupOnInit(false);
  wxApp::SetInstance(app);
  int wxArgc = 1;
  if (!wxEntryStart(wxArgc, argv)) {
    fprintf(stderr, "wx could not start (no display?)\n");
    return 1;
  }
  wxTheApp->CallOnInit();
  // Again: whatever the application's start installed, assertions fail
  // tests.  Dialogs are fitted and placed as in the program (nothing is
  // remembered: no place memory is installed here).
  FailTestsOnWxAssertions();
  qv::InstallDialogPlacer();
  int rc = RUN_ALL_TESTS();
  qv::RemoveDialogPlacer();
  wxTheApp->OnExit();
  wxEntryCleanup();
  std::error_code ec;
  std::filesystem::remove_all(runtime, ec);
  return rc;
}
