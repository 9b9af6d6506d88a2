// Entry point of the model-exchange dialog tests: a plain wx application,
// started once without a main loop.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  wxApp::SetInstance(new wxApp());
  int wxArgc = 1;
  if (!wxEntryStart(wxArgc, argv)) {
    fprintf(stderr, "wx could not start (no display?)\n");
    return 1;
  }
  const int rc = RUN_ALL_TESTS();
  wxEntryCleanup();
  return rc;
}
