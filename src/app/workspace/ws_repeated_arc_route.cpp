// Kept apart from the tree view: the section view's header and the tree's
// headers both declare a menu entry type of their own.
#include <wx/app.h>

#include "app/app.h"
#include "app/klvwin_view.h"
#include "app/main_frame.h"

namespace qv {
void SendCommandToActiveView(int command) {
  auto* app = dynamic_cast<CKLVwinApp*>(wxApp::GetInstance());
  CMainFrame* f = app ? app->GetMainFrame() : nullptr;
  CKLVwinView* view = f ? f->GetActiveChildView() : nullptr;
  if (!view) return;
  wxCommandEvent e(wxEVT_MENU, command);
  e.SetEventObject(view);
  view->GetEventHandler()->ProcessEvent(e);
}
}  // namespace qv
