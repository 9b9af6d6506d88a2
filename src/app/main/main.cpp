// The program's entry.  The command line is read before any toolkit
// starts: a run with "-hide" needs no display and goes the console road
// (headless_run.h); every other run starts the windowed application.
#include <string>
#include <vector>

#include "app/app.h"
#include "app/headless_run.h"

wxIMPLEMENT_APP_NO_MAIN(CKLVwinApp);

int main(int argc, char** argv) {
  CMyCommandLineInfo info;
  qv::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), info);
  if (qv::WantsHeadless(info)) return qv::RunHeadless(info, argc, argv);
  return wxEntry(argc, argv);
}
