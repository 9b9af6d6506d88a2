// The slope-frame reference commands and the slope-face bar.

#include "app/han_commands.h"

#include <wx/app.h>

#include "app/app.h"
#include "app/commands/frame_hooks.h"
#include "app/core/command_ids.h"
#include "app/main_frame.h"
#include "input/ui/han_settei_dlgs.h"
#include "input/ui/input_overload_waku_dlg.h"
#include "input/ui/input_slope_dlg.h"

namespace qv {

namespace {
// Null before the first use and again once the window is destroyed, so the code that uses it tests
// it first.
CInputSlopeDlg* s_bar = nullptr;

void ShowSlopeBar() {
  CMainFrame* frame = theApp.GetMainFrame();
  CInputSlopeDlg* bar = GetSlopeBar(frame, true);
  if (!bar) return;
  bar->SetCase(frame->GetActiveCase());
  bar->UpdateStartPoint();
  bar->Show();
  bar->Raise();
}
void BindCommands();
}  // namespace

CInputSlopeDlg* GetSlopeBar(CMainFrame* frame, bool create) {
  // The frame matters just for the call that creates the bar; later calls return the same bar
  // whatever they pass.
  if (!s_bar && create && frame) {
    SlopeFaceHost host = CInputSlopeDlg::MainWindowHost();
    // Looks the frame up on each call, so the bar gets the case active at that moment, not the one
    // at creation.
    host.activeCase = [] {
      CMainFrame* f = theApp.GetMainFrame();
      return f ? f->GetActiveCase() : nullptr;
    };
    s_bar = new CInputSlopeDlg(frame, std::move(host));
    s_bar->Bind(wxEVT_DESTROY, [](wxWindowDestroyEvent& e) {
      // Destroy events of child controls also travel up to this handler; without the test, the end
      // of one child would clear the pointer to a living bar.
      if (e.GetEventObject() == s_bar) s_bar = nullptr;
      e.Skip();
    });
  }
  return s_bar;
}

void InstallHanCommands() {
  SetFrameLoadSettingsSource([] { return theApp.GetHanSettei(); });
  static bool bound = false;
  // Without an application object the flag stays false, so a later call can still bind; a second
  // binding is prevented.
  if (!bound && wxTheApp) {
    bound = true;
    BindCommands();
  }
  FrameHooks& h = GetFrameHooks();
  h.updateSlopeStartPoint = [] {
    // Tests the pointer instead of calling GetSlopeBar, so an update does not create the bar.
    if (s_bar) s_bar->UpdateStartPoint();
  };
  h.hideSlopeBar = [] {
    if (s_bar) s_bar->Hide();
  };
}

namespace {
void BindCommands() {
  auto bind = [](int id, auto run) {
    wxTheApp->Bind(
        wxEVT_MENU, [run](wxCommandEvent&) { run(); }, id);
  };
  // Edit mode: OK writes the table into the application's settings, which
  // are written to "klvHan.sti" at exit; Cancel changes nothing.
  bind(ID_FRAME_SECTION, [] { EditSunpou(theApp.GetHanSettei(), theApp.GetMainFrame()); });
  bind(ID_FRAME_UNIT_WEIGHT, [] { EditJuuryo(theApp.GetHanSettei(), 0, theApp.GetMainFrame()); });
  bind(ID_FILL_UNIT_WEIGHT, [] { EditJuuryo(theApp.GetHanSettei(), 1, theApp.GetMainFrame()); });
  bind(ID_SLOPE_INPUT_DIALOG, [] { ShowSlopeBar(); });
}
}  // namespace

}  // namespace qv
