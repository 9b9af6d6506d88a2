#include "app/frame_case_front.h"

#include "app/app.h"
#include "app/child_frame.h"
#include "app/commands/frame_hooks.h"
#include "app/core/klvwin_doc.h"
#include "app/main_frame.h"

#include <wx/aui/auibook.h>
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "lib/sitemodel/shape_kinds.h"

namespace qv {

bool FrameCaseFront::OpenView(CKLVwinDoc* doc, bool) {
  CMainFrame* frame = m_app.GetMainFrame();
  return frame && doc && frame->OpenCaseView(doc, m_bulk == 0);
}

void FrameCaseFront::BeginBulkOpen() {
  // The tabs are laid out once, when the last window is in.
  CMainFrame* frame = m_app.GetMainFrame();
  if (m_bulk++ == 0 && frame && frame->GetNotebook()) frame->GetNotebook()->Freeze();
}

void FrameCaseFront::EndBulkOpen(CKLVwinDoc* active) {
  if (m_bulk == 0 || --m_bulk > 0) return;
  CMainFrame* frame = m_app.GetMainFrame();
  if (!frame) return;
  if (frame->GetNotebook() && frame->GetNotebook()->IsFrozen()) frame->GetNotebook()->Thaw();
  for (CChildFrame* window : frame->GetCaseWindows()) {
    if (window->GetDocument() == active) {
      frame->ActivateCaseWindow(window);
      return;
    }
  }
}

void FrameCaseFront::CloseAllViews() { m_app.CloseAllCases(false); }

void FrameCaseFront::OnSiteRecreated() {
  const FrameHooks& h = GetFrameHooks();
  CallHook(h.clearComposTree, true);
  CallHook(h.enableInput, 0);
  // Nothing of the old site stays in the input window: every page shows
  // the new site, which has no shape yet.
  CallHook(h.relayoutPages, -1);
  for (int kind = kKindTopograph; kind <= kKindOverLoad; ++kind) CallHook(h.reloadGrid, kind, 0);
}

void FrameCaseFront::OpenInputScreen() { m_app.OnNewCase(); }

void FrameCaseFront::OnSiteReset() {
  CMainFrame* frame = m_app.GetMainFrame();
  if (frame) frame->UpdateFrameTitle();
  SendToMainFrame(UM_SETWORKSPACEMODE, 0, 0);
  if (frame) frame->RedrawAllViews();
}

void FrameCaseFront::OnUnitsConverted(int si) { CallHook(GetFrameHooks().setUnitLabels, si); }

void FrameCaseFront::ShowInputScreen() {
  if (CMainFrame* frame = m_app.GetMainFrame()) frame->OnShowInputScreen();
}

void FrameCaseFront::UpdateTitle() {
  CMainFrame* frame = m_app.GetMainFrame();
  if (!frame) return;
  frame->UpdateFrameTitle();
  SendToMainFrame(UM_REFRESHWORKSPACE, 0, 0);
  frame->RedrawAllViews();
}

bool FrameCaseFront::IsHidden() const { return m_app.IsHidden(); }

int FrameCaseFront::SaveModifiedPrompt() {
  // Asked for another program while the user may be working in a third:
  // the main window comes forward first (shown, restored, raised, focused),
  // so that the question does not wait unseen behind another window while
  // the caller waits for its answer.
  CMainFrame* frame = m_app.GetMainFrame();
  if (frame && theDataModified == 1 && !IsHidden()) {
    if (!frame->IsShown()) frame->Show();
    if (frame->IsIconized()) frame->Iconize(false);
    frame->Raise();
    frame->SetFocus();
  }
  return m_app.SaveModifiedPrompt();
}

void FrameCaseFront::EndProgram() {
  m_app.CallAfter([this] {
    if (CMainFrame* frame = m_app.GetMainFrame()) frame->Close(true);
  });
}

}  // namespace qv
