// The main frame's services to the rest of the program: the case windows
// and their cases, redraws, the workspace trees and the activation of a
// case window.
#include <wx/aui/auibook.h>

#include "app/app.h"
#include "app/child_frame.h"
#include "app/commands/frame_hooks.h"
#include "app/core/case_list.h"
#include "app/core/case_rules.h"
#include "app/core/globals.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "app/core/klvwin_doc.h"
#include "app/klvwin_view.h"
#include "app/main_frame.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/shell/prompts.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"

namespace {
// The frame whose services are live (null before it is built and once it
// is being destroyed).
CMainFrame* s_liveFrame = nullptr;
}  // namespace

// Constructing the binding makes the frame reachable in two ways: through s_liveFrame for the
// static callbacks of the case windows, and as the target that messages to the main window go to.
// Both are set before the case commands are bound.
CMainFrame::MessageBinding::MessageBinding(CMainFrame* frame) : m_pFrame(frame) {
  s_liveFrame = frame;
  qv::SetMainMessageTarget(this);
  frame->BindCaseCommands();
}

// Each global is cleared only while it still points here. If another binding has been constructed
// in the meantime, its registration stays in place.
CMainFrame::MessageBinding::~MessageBinding() {
  if (qv::GetMainMessageTarget() == this) qv::SetMainMessageTarget(nullptr);
  if (s_liveFrame == m_pFrame) s_liveFrame = nullptr;
}

qv::LRESULT CMainFrame::MessageBinding::HandleMessage(unsigned msg, qv::WPARAM wParam, qv::LPARAM lParam) {
  return m_pFrame->HandleMessage(msg, wParam, lParam);
}

// The notebook is tested first, so the call is allowed while the frame has no notebook yet; the
// answer is then null, as it is with no active case window.
CKLVwinView* CMainFrame::GetActiveChildView() const {
  CChildFrame* w = m_notebook ? GetActiveCaseWindow() : nullptr;
  return w ? w->GetView() : nullptr;
}

// The answer comes from the application's case list, not from the notebook's selected page. The
// two can differ until SyncActiveDocument or Activate has run.
CKLVwinDoc* CMainFrame::GetActiveDocument() const {
  return m_notebook ? theApp.GetCaseList().GetActiveDocument() : nullptr;
}

// Carries the notebook's selection over to the case list. Without an active case window the list
// is not touched.
void CMainFrame::SyncActiveDocument() {
  if (CChildFrame* w = m_notebook ? GetActiveCaseWindow() : nullptr)
    theApp.GetCaseList().Activate(w->GetDocument());
}

CCase* CMainFrame::GetActiveCase() const {
  CKLVwinDoc* doc = GetActiveDocument();
  return doc ? doc->GetCase() : nullptr;
}

CArcCase* CMainFrame::GetActiveArcCase() const {
  CKLVwinDoc* doc = GetActiveDocument();
  return doc ? doc->GetArcCase() : nullptr;
}

// The array is emptied even when there is no notebook, so old entries never survive a call. Cases
// come in the order of GetCaseWindows, and the result is the number collected: three windows of
// which one is the input screen give 2, or 3 with includeInputScreen.
int CMainFrame::GetAllCases(CCaseArray* out, bool includeInputScreen) const {
  out->RemoveAll();
  if (!m_notebook) return 0;
  for (CChildFrame* w : GetCaseWindows()) {
    CKLVwinDoc* doc = w->GetDocument();
    if (!includeInputScreen && doc->IsInputScreen()) continue;
    out->Add(doc->GetCase());
  }
  return out->GetSize();
}

int CMainFrame::GetAllArcCases(std::vector<CArcCase*>* out, bool includeInputScreen) const {
  out->clear();
  if (!m_notebook) return 0;
  for (CChildFrame* w : GetCaseWindows()) {
    CKLVwinDoc* doc = w->GetDocument();
    if (!includeInputScreen && doc->IsInputScreen()) continue;
    out->push_back(doc->GetArcCase());
  }
  return static_cast<int>(out->size());
}

int CMainFrame::GetAllTansuiArcs(std::vector<CTansuiArc*>* out, bool includeInputScreen) const {
  out->clear();
  if (!m_notebook) return 0;
  for (CChildFrame* w : GetCaseWindows()) {
    CKLVwinDoc* doc = w->GetDocument();
    if (!includeInputScreen && doc->IsInputScreen()) continue;
    out->push_back(doc->GetTansuiArc());
  }
  return static_cast<int>(out->size());
}

void CMainFrame::RedrawAllViews() {
  if (m_notebook) {
    for (CChildFrame* w : GetCaseWindows()) {
      if (CKLVwinView* v = w->GetView()) {
        v->Update();
        v->Refresh(true);
      }
    }
  }
  // Called even without a notebook, after the views have been marked for redrawing.
  qv::CallHook(qv::GetFrameHooks().updateSlopeStartPoint);
}

// Both trees are refilled from the active document. With none active the hooks receive null for
// the case and the arc case.
void CMainFrame::RefreshWorkspace() {
  const qv::FrameHooks& h = qv::GetFrameHooks();
  qv::CallHook(h.rebuildComposTree, theConditionList, GetActiveCase(), 0);
  qv::CallHook(h.rebuildRepeatTree, theConditionList, GetActiveCase(), GetActiveArcCase());
}

// -1 and null stand for "no window" and "no case" remembered; OnCaseWindowDestroyed puts back the
// same values one at a time when their window goes.
void CMainFrame::ResetEditState() {
  m_nLastWindowNumber = -1;
  m_pLastNormalCase = nullptr;
}

void CMainFrame::InvalidateActiveView() {
  if (CKLVwinView* v = GetActiveChildView()) v->Refresh(true);
}

// The document is moved into the case list, and the view is opened on the plain pointer that Adopt
// returns. The caller gives up its ownership even when activate is false.
CChildFrame* CMainFrame::AddCaseWindow(std::unique_ptr<CKLVwinDoc> doc, bool activate) {
  return OpenCaseView(theApp.GetCaseList().Adopt(std::move(doc)), activate);
}

CChildFrame* CMainFrame::OpenCaseView(CKLVwinDoc* doc, bool activate) {
  if (!doc) return nullptr;
  // The notebook is the parent and holds the child as a page, so wxWidgets destroys it when
  // DeletePage removes that page.
  auto* child = new CChildFrame(m_notebook, doc);
  m_notebook->AddPage(child, wxString::FromUTF8(doc->GetTitle()), activate);
  // The case list is told explicitly, so that GetActiveDocument names the new document as soon as
  // this returns.
  if (activate) theApp.GetCaseList().Activate(doc);
  return child;
}

void CMainFrame::ActivateCaseWindow(CChildFrame* window) {
  const int page = m_notebook->GetPageIndex(window);
  if (page == wxNOT_FOUND) return;
  // wxAuiNotebook reports no page change when the selected page is selected again, so the window
  // that is already in front is activated directly. For another page the selection change does the
  // work.
  if (m_notebook->GetSelection() == page) {
    window->ActivateFrame();
  } else {
    m_notebook->SetSelection(page);
  }
}

// Returns true only when the page has been removed. Unless theInteractiveClose is 1 the window
// goes without a question, a message or a change of the modified flag; with 1 the input screen is
// refused and another case needs the user's OK.
bool CMainFrame::CloseCaseWindow(CChildFrame* window) {
  const int page = m_notebook->GetPageIndex(window);
  if (page == wxNOT_FOUND) return false;
  CKLVwinDoc* doc = window->GetDocument();
  if (theInteractiveClose != 1) {
    // DeletePage destroys the window and may move the selection, so the active document is
    // synchronised after it, and the window pointer must not be used from here on.
    m_notebook->DeletePage(page);
    SyncActiveDocument();
    return true;
  }
  if (doc->IsInputScreen()) {
    theApp.ShowMessage("入力画面は削除できません。");
    return false;
  }
  if (qv::PromptOkCancel(qv::DeleteCaseQuestion(doc->GetCase()->GetCaseName())) != qv::IDOK) return false;
  m_notebook->DeletePage(page);
  SyncActiveDocument();
  // Sent after the synchronisation, so that a handler asking for the active document gets the one
  // now in front. The modified flag is set last, once the case is really gone.
  qv::SendToMainFrame(qv::UM_CASEACTIVATED, 0, 0);
  SetDataModified(1);
  return true;
}

// Lets a case window report its activation without holding a pointer to the main frame. The report
// is dropped once the binding has cleared s_liveFrame.
void CMainFrame::OnCaseFrameActivatedStatic(CChildFrame* frame) {
  if (s_liveFrame) s_liveFrame->OnCaseFrameActivated(frame);
}

// Must run while the window still has its document, because the remembered pointers are compared
// with that document's case and arc case. Only matching entries are cleared; those of another case
// stay.
void CMainFrame::OnCaseWindowDestroyed(CChildFrame* frame) {
  // The repeated-arc list must not keep the case of a closed window either.
  CKLVwinDoc* doc = frame->GetDocument();
  if (theRepeatList) {
    if (theRepeatList->GetActiveCase() == doc->GetCase()) theRepeatList->SetActiveCase(nullptr);
    if (theRepeatList->GetActiveArcCase() == doc->GetArcCase()) theRepeatList->SetActiveArcCase(nullptr);
  }
  // Tested after the repeated-arc list has been cleaned, so that the list also forgets the case
  // while the main frame is going down.
  CMainFrame* f = s_liveFrame;
  if (!f) return;
  if (f->m_pLastNormalCase == frame->GetDocument()->GetCase()) f->m_pLastNormalCase = nullptr;
  // A window opened later must not pass for this one.
  if (f->m_nLastWindowNumber == frame->GetWindowNumber()) f->m_nLastWindowNumber = -1;
}

// Brings the shared state in line with the case that came to the front: the repeated-arc list
// first, then the slope bar and the countermeasure dialogs, and last the shape being edited. The
// early returns skip only the steps after them.
void CMainFrame::OnCaseFrameActivated(CChildFrame* frame) {
  const qv::FrameHooks& h = qv::GetFrameHooks();
  CKLVwinDoc* doc = frame->GetDocument();
  if (theRepeatList) {
    // The arc case comes from the activated window, the case from the case list. The list must
    // therefore already have this document as the active one, or the pair would belong to two
    // documents.
    theRepeatList->SetActiveArcCase(doc->GetArcCase());
    theRepeatList->SetActiveCase(GetActiveCase());
  }
  qv::CallHook(h.hideSlopeBar);
  // The countermeasure object's modeless dialogs close when another case
  // comes to the front.
  if (theTaisakukou && theTaisakukou->IsUseTaisaku()) theTaisakukou->CloseAllModelessDialog();
  // The input screen is only repainted; the shape being edited is left as it was.
  if (doc->IsInputScreen()) {
    Refresh(false);
    return;
  }
  if (!theConditionList) return;
  const int kind = theConditionList->GetEditableType();
  // The kind indexes the shape kinds, so it has to lie in 0 to kShapeKindCount - 1. With a kind of
  // -1 the case is in front but no shape is selected.
  if (kind < 0 || kind >= kShapeKindCount) return;
  // The case knows its own active shape for the kind. The same kind and index then go to the
  // condition list, the selection hook and the input page, in that order, so that all three point
  // at one shape.
  const int index = doc->GetCase()->GetActive(kind);
  theConditionList->SetEditable(kind, index);
  qv::CallHook(h.selectInputShape, kind, index);
  InputTabChanged(kind, index);
}
