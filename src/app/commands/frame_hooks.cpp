#include "app/commands/frame_hooks.h"

#include <wx/msgdlg.h>

#include "app/app.h"
#include "app/main_frame.h"
#include "lib/controls/message_box.h"

namespace qv {

namespace {
std::function<bool(const std::string&)>& OkCancelHandler() {
  static std::function<bool(const std::string&)> handler;
  return handler;
}
}  // namespace

FrameHooks& GetFrameHooks() {
  static FrameHooks hooks;
  return hooks;
}

bool AskOkCancel(const std::string& text) {
  if (OkCancelHandler()) return OkCancelHandler()(text);
  if (theApp.IsHidden()) return false;
  return qv::ShowMessageBox(wxString::FromUTF8(text), wxTheApp->GetAppName(),
                      wxOK | wxCANCEL | wxICON_EXCLAMATION,
                      theApp.GetMainFrame()) == wxOK;
}

void SetOkCancelHandler(std::function<bool(const std::string&)> handler) {
  OkCancelHandler() = std::move(handler);
}

}  // namespace qv
