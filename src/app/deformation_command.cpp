// "変形解析（オプション）": the deformation-analysis hand-over run from the
// main frame (the logic is app/core/senk_option.*).
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include "app/app.h"
#include "app/core/globals.h"
#include "app/core/senk_option.h"
#include "app/dialogs/senk_port_dlgs.h"
#include "app/main_frame.h"
#include "lib/shell/globals.h"
#include "lib/sitemodel/case.h"

void CMainFrame::OnDeformationOption() {
  while (!RunDeformationOptionStep()) {
  }
}

bool CMainFrame::RunDeformationOptionStep() {
  qv::DeformationOption o;
  o.collectCases = [this](CCaseArray* out) { GetAllCases(out, false); };
  o.site = theConditionList;
  o.activeCase = GetActiveCase();
  o.dataPath = theDataPath;
  o.showCaseList = [this](qv::SenkCaseList& list) {
    CSenkPort2Dlg dlg(this, list);
    return dlg.DoModal();
  };
  o.showNewCase = [this](qv::SenkNewCase& form) {
    CSenkPortDlg dlg(this, form);
    return dlg.DoModal();
  };
  const std::string programFolder =
      wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath().utf8_string();
  o.launch.program = qv::SenkProgramPath(theApp.GetProfile(), programFolder);
  // The main window is hidden while the option program runs; the event
  // loop keeps running so that the desktop sees a live program.
  o.launch.showMain = [this](bool shown) { Show(shown); };
  o.launch.pump = [] {
    if (wxTheApp) wxTheApp->Yield(true);
  };
  return qv::RunDeformationOptionStep(o);
}
