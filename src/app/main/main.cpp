// The program's entry.  The command line is read before any toolkit
// starts: a run with "-hide" needs no display and goes the console road
// (headless_run.h); every other run starts the windowed application.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/core/gis_link.h"
#include "app/headless_run.h"
#include "app/wx_profile.h"

wxIMPLEMENT_APP_NO_MAIN(CKLVwinApp);

namespace {

bool HaveDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* v = std::getenv(name);
    if (v && *v) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // A write beyond the file-size limit must fail and be reported like any
  // other (the save then removes its temporary file), not end the program
  // in the middle of it.
  std::signal(SIGXFSZ, SIG_IGN);
  CMyCommandLineInfo info;
  qv::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), info);
  // A command line that cannot run ends here with the usage status (64),
  // before the toolkit would fail on a missing display with its own 255.
  if (const std::string problem = qv::CommandLineProblem(info, HaveDisplay()); !problem.empty()) {
    std::fputs(problem.c_str(), stderr);
    // A refused batch leaves "Error" where its result would have gone: a
    // caller that reads only the file must not take the last run's
    // safety factor for this one's.
    if (info.m_nMode != 0) {
      std::error_code ec;
      const std::string start = std::filesystem::current_path(ec).string();
      const std::string folder = info.m_bHide ? start : qv::WxProfile::FolderAtWindowedStart(start);
      std::fputs(qv::WriteRefusedBatchResult(folder).c_str(), stderr);
    }
    return qv::kBatchUsage;
  }
  if (qv::WantsHeadless(info)) return qv::RunHeadless(info, argc, argv);
  return wxEntry(argc, argv);
}
