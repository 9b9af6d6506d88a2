// The application's case windows: a new case, a new site and closing all
// case windows.
#include "app/app.h"
#include "app/child_frame.h"
#include "app/commands/frame_hooks.h"
#include "app/core/case_rules.h"
#include "lib/shell/dialog_ids.h"
#include "app/core/globals.h"
#include "app/core/model_objects.h"
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "app/dialogs/input_new_data_dlg.h"
#include "app/dialogs/new_case_dlg.h"
#include "app/klvwin_doc.h"
#include "app/main_frame.h"
#include "calc/calc_results.h"
#include "lib/engine/arc_case.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/unit_filter.h"

CCase* CKLVwinApp::NewCase() {
  CMainFrame* frame = m_pMainFrame;
  if (!frame || !theConditionList) return nullptr;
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
    if (c->GetActive(kKindSlideFace) != -1) theConditionList->EntryCutSlide(c);
    if (c->GetActive(kKindWaterLevel) != -1) theConditionList->EntryFitWater(c);
  }
  c->SetCaseName(name);
  doc->UpdateTitle(name);
  // The case is complete before its window opens and becomes active.
  CChildFrame* window = frame->AddCaseWindow(std::move(doc), true);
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

void CKLVwinApp::ResetSite() {
  theInteractiveClose = 0;
  CloseAllCases(false);
  theInteractiveClose = 0;
  qv::RecreateSiteModelObjects();
  const qv::FrameHooks& h = qv::GetFrameHooks();
  qv::CallHook(h.clearComposTree, true);
  qv::CallHook(h.enableInput, 0);
  // Nothing of the old site stays in the input window: every page shows
  // the new site, which has no shape yet.
  qv::CallHook(h.relayoutPages, -1);
  for (int kind = kKindTopograph; kind <= kKindOverLoad; ++kind) qv::CallHook(h.reloadGrid, kind, 0);
  OnNewCase();
  theDataPath.clear();
  if (m_pMainFrame) m_pMainFrame->UpdateFrameTitle();
  theInteractiveClose = 1;
  qv::SendToMainFrame(qv::UM_SETWORKSPACEMODE, 0, 0);
  if (m_pMainFrame) m_pMainFrame->RedrawAllViews();
  SetDataModified(0);
  // A new site always starts in SI units.
  if (CUnitFilter::m_bSIUnit == 0) ConvertAllUnits(1);
}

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

void CKLVwinApp::ConvertAllUnits(int si) {
  const int rounding = CUnitFilter::IsEnableRoundValue();
  CUnitFilter::EnableRoundValue(1);
  CUnitFilter::m_bSIUnit = si;
  if (m_pMainFrame) {
    for (CChildFrame* w : m_pMainFrame->GetCaseWindows()) {
      w->GetDocument()->GetCase()->ConvertSiUnit();
      w->GetDocument()->GetArcCase()->ConvertSiUnit();
    }
  }
  CCase::ConvertSiUnitStatic();
  if (theConditionList) theConditionList->ConvertSiUnit();
  ConvertCalcResultsToSI();
  qv::CallHook(qv::GetFrameHooks().setUnitLabels, si);
  CUnitFilter::EnableRoundValue(rounding);
}
