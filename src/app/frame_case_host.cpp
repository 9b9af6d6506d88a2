/*
 * Passes the case-host requests on to the application object or to its main frame, which is asked
 * for again on each call and not kept. While there is no main frame, opening a case or asking for
 * the active one gives null, and the screen updates do nothing.
 */
#include "app/frame_case_host.h"

#include "app/app.h"
#include "app/child_frame.h"
#include "app/core/klvwin_doc.h"
#include "app/main_frame.h"
#include "lib/shell/messages.h"

namespace qv {

void FrameCaseHost::ResetSite() { m_app.ResetSite(); }

CCase* FrameCaseHost::OpenCase(std::unique_ptr<CKLVwinDoc> doc, bool) {
  // Case windows are tabs of the frame, each shown at the frame's full size.
  CMainFrame* frame = m_app.GetMainFrame();
  if (!frame || !doc) return nullptr;
  CChildFrame* window = frame->AddCaseWindow(std::move(doc), true);
  return window ? window->GetDocument()->GetCase() : nullptr;
}

CCase* FrameCaseHost::GetActiveCase() const {
  CMainFrame* frame = m_app.GetMainFrame();
  return frame ? frame->GetActiveCase() : nullptr;
}

void FrameCaseHost::ShowInputScreen() {
  if (CMainFrame* frame = m_app.GetMainFrame()) frame->OnShowInputScreen();
}

void FrameCaseHost::UpdateTitle() {
  CMainFrame* frame = m_app.GetMainFrame();
  if (!frame) return;
  frame->UpdateFrameTitle();
  SendToMainFrame(UM_REFRESHWORKSPACE, 0, 0);
  frame->RedrawAllViews();
}

bool FrameCaseHost::IsHidden() const { return m_app.IsHidden(); }

int FrameCaseHost::SaveModifiedPrompt() { return m_app.SaveModifiedPrompt(); }

void FrameCaseHost::EndProgram() {
  // The frame is looked up when the deferred call runs, so one that has gone by then is skipped.
  // Close(true) does not let a close handler veto.
  m_app.CallAfter([this] {
    if (CMainFrame* frame = m_app.GetMainFrame()) frame->Close(true);
  });
}

}  // namespace qv
