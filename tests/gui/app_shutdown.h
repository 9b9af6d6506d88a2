#pragma once
// Ends the program a test started with InitInstance: the main frame goes,
// the application shuts down, and the handlers and globals that a test may
// have set go back to their start values.

#include <wx/app.h>

#include "app/app.h"
#include "app/core/globals.h"
#include "lib/shell/globals.h"
#include "app/main_frame.h"

namespace qvtest {

inline void ShutDownApp() {
  if (theApp.GetMainFrame()) {
    theApp.GetMainFrame()->Destroy();
    wxTheApp->ProcessIdle();
  }
  theApp.ExitInstance();
  theApp.SetFileOpenHandler(nullptr);
  theApp.SetFileSaveHandler(nullptr);
  SetDataModified(0);
  theDataPath.clear();
}

}  // namespace qvtest
