// The application's case windows: a new case, a new site and closing all
// case windows.
#include "app/app.h"
#include "app/child_frame.h"
#include "app/core/case_list.h"
#include "app/commands/frame_hooks.h"
#include "app/core/case_rules.h"
#include "lib/shell/dialog_ids.h"
#include "app/core/globals.h"
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "app/dialogs/input_new_data_dlg.h"
#include "app/dialogs/new_case_dlg.h"
#include "app/core/klvwin_doc.h"
#include "app/main_frame.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"

// Without a case from GetAllCases the dialog is skipped and the input screen is made under its
// fixed name. Otherwise the dialog gives the name and the composition. Returns null without a
// frame or condition list, or when the dialog is not confirmed.
CCase* CKLVwinApp::NewCase() {
  CMainFrame* frame = m_pMainFrame;
  if (!frame || !theConditionList) return nullptr;
  // Held at 0 until the case is in place; the cancel path below must set it back to 1 as well.
  theInteractiveClose = 0;
  CCaseArray cases;
  const int n = frame->GetAllCases(&cases, true);
  CNewCaseDlg dlg(frame);
  if (n != 0) {
    dlg.SetCaseData(theConditionList, &cases, nullptr);
    if (dlg.DoModal() != qv::IDOK) {
      theInteractiveClose = 1;
      return nullptr;
    }
  }
  const std::string name = n == 0 ? std::string(qv::kInputScreenCaseName) : dlg.GetCaseName();
  auto doc = std::make_unique<CKLVwinDoc>(name, n == 0);
  CCase* c = doc->GetCase();
  int slide = 0;
  if (n != 0) {
    slide = dlg.GetSlideIndex();
    dlg.ApplyComposition(c);
    // An active index of -1 means the case has no shape of that kind. Both steps need the
    // composition already applied to c.
    if (c->GetActive(kKindSlideFace) != -1) theConditionList->EntryCutSlide(c);
    if (c->GetActive(kKindWaterLevel) != -1) theConditionList->EntryFitWater(c);
  }
  c->SetCaseName(name);
  doc->UpdateTitle(name);
  // The case is complete before its window opens and becomes active.
  CChildFrame* window = frame->AddCaseWindow(std::move(doc), true);
  // slide stays 0 for the input screen, so only a choice made in the dialog can be negative here.
  if (slide < 0) {
    // A repeated-arc case: the workspace shows its repeated-arc tab.
    qv::CallHook(qv::GetFrameHooks().activateWorkspaceTab, 1);
    qv::SendToMainFrame(qv::UM_SETWORKSPACEMODE, 1, 0);
  }
  qv::SendToMainFrame(qv::UM_REFRESHWORKSPACE, 0, 0);
  qv::SendToMainFrame(qv::UM_CASEACTIVATED, 0, 0);
  theInteractiveClose = 1;
  qv::CallHook(qv::GetFrameHooks().offerStratumRecognition, window->GetView());
  return c;
}

void CKLVwinApp::CloseAllCases(bool) {
  theInteractiveClose = 0;
  if (m_pMainFrame) m_pMainFrame->CloseAllCaseWindows();
  theInteractiveClose = 1;
  if (m_pMainFrame) m_pMainFrame->ResetEditState();
}

// One reset for windowed and window-less runs: the case list's.
void CKLVwinApp::ResetSite() { GetCaseList().ResetSite(); }

// Cancelling the save prompt keeps the current site. Cancelling the dialog comes after the reset,
// so the former site is then already gone.
void CKLVwinApp::OnNewSite() {
  if (SaveModifiedPrompt() == qv::IDCANCEL) return;
  ResetSite();
  CInputNewDataDlg dlg(m_pMainFrame);
  dlg.SetConditionList(theConditionList);
  if (dlg.DoModal() != qv::IDOK) return;
  SetDataModified(1);
  const qv::FrameHooks& h = qv::GetFrameHooks();
  if (theBoringStartup == 1 && h.boringDialog && h.boringDialog() == qv::IDOK) {
    qv::SendToMainFrame(qv::UM_SHOWBORINGS, 0, 0);
  }
}

void CKLVwinApp::ConvertAllUnits(int si) { GetCaseList().ConvertAllUnits(si); }
