/*
 * Runs the program from the console in one of two ways. Modes 1 and 2 compute a batch at once on a
 * site that lives for that call and return its status. Otherwise, unless a data file is to be
 * opened, a console application starts a server whose requests act on its own case list until the
 * end handler leaves the event loop.
 */
#include "app/headless_run.h"

#include <cstdio>

#include <wx/app.h>
#include <wx/init.h>

#include "app/core/case_list.h"
#include "app/core/gis_link.h"
#include "app/core/globals.h"
#include "app/core/model_objects.h"
#include "calc/calc_results.h"
#include "interchange/ipc/dde_server.h"
#include "interchange/ipc_core.h"
#include "lib/shell/globals.h"
#include "lib/sitemodel/doc_version.h"

namespace qv {

namespace {

// The site and its case list for the life of the run.
class HeadlessSite {
 public:
  HeadlessSite() {
    SetDataModified(0);
    theDocVersion = kCurrentDocVersion;
    QklvSetDocVer(kCurrentDocVersion);
    m_cases.ResetSite();
  }
  ~HeadlessSite() {
    // Runs before m_cases is destroyed, so the cases close while the global model objects and
    // results still exist.
    m_cases.CloseAll();
    DeleteModelObjects();
    ClearAllCalcResults();
  }
  CaseList& Cases() { return m_cases; }

 private:
  CaseList m_cases;
};

class ServerApp : public wxAppConsole {
 public:
  bool OnInit() override {
    m_site = std::make_unique<HeadlessSite>();
    CaseList& cases = m_site->Cases();
    cases.SetEndHandler([this] { CallAfter([this] { ExitMainLoop(); }); });
    // The handler refers to the case list inside m_site, so it must be removed before m_site is
    // reset.
    ipc::SetRequestHandler([&cases](const std::string& command, const std::string& parameter) {
      return OnDdeRequest(cases, command, parameter);
    });
    std::string error;
    m_inst = DdeServerInit(&error);
    if (m_inst == 0) {
      std::fprintf(stderr, "quenva5: -hide: ほかのプログラムのためのサーバーを起動できません: %s\n",
                   error.c_str());
      return false;
    }
    return true;
  }
  int OnExit() override {
    // The server stops first, then the handler goes, and the site it refers to is released last.
    DdeServerUninit(m_inst);
    ipc::SetRequestHandler({});
    m_site.reset();
    return 0;
  }

 private:
  std::unique_ptr<HeadlessSite> m_site;
  std::uint32_t m_inst = 0;
};

}  // namespace

bool WantsHeadless(const CMyCommandLineInfo& info) { return info.m_bHide != 0; }

int RunHeadless(const CMyCommandLineInfo& info, int argc, char** argv) {
  if (info.m_nMode == 1 || info.m_nMode == 2) {
    if (const std::string problem = CommandLineProblem(info, false); !problem.empty()) {
      std::fputs(problem.c_str(), stderr);
      return kBatchUsage;
    }
    HeadlessSite site;
    std::string messages, note;
    const int status = RunGisBatch(site.Cases(), info.m_strDataPath, &messages, &note);
    std::fputs(messages.c_str(), stderr);
    std::fputs(note.c_str(), stderr);
    return status;
  }
  if (info.m_nShellCommand == CCommandLineInfo::FileOpen) {
    std::fputs(
        "quenva5: -hide とデータファイルを一緒に指定しても何もできません（ウィンドウがないためファイルを"
        "編集できず、サーバーも動きません）。\nusage: quenva5 -hide | quenva5 -gis TERRAIN.xml -hide\n",
        stderr);
    return kBatchUsage;
  }
  // wxEntry uses an application object that is already set instead of creating one, and wx deletes
  // it at cleanup.
  wxAppConsole::SetInstance(new ServerApp);
  // wx answers -1 when the start failed.
  const int rc = wxEntry(argc, argv);
  return rc < 0 ? 1 : rc;
}

}  // namespace qv
