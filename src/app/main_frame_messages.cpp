// The custom messages of the main frame.  Each runs synchronously and
// returns its result as the message result.
#include <wx/aui/auibook.h>

#include "app/app.h"
#include "app/child_frame.h"
#include "app/commands/frame_hooks.h"
#include "app/core/globals.h"
#include "lib/shell/globals.h"
#include "app/core/klvwin_doc.h"
#include "app/klvwin_view.h"
#include "app/main_frame.h"
#include "calc/calc_results.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/doc_version.h"

namespace {

// Tests the message parameter as it was sent, before it is narrowed to int. The bound is
// exclusive: kShapeKindCount itself is refused. The index beside it is not checked here.
bool IsShapeKind(qv::WPARAM kind) { return kind < static_cast<qv::WPARAM>(kShapeKindCount); }

}  // namespace

qv::LRESULT CMainFrame::HandleMessage(unsigned msg, qv::WPARAM wParam, qv::LPARAM lParam) {
  const qv::FrameHooks& h = qv::GetFrameHooks();
  // Both are worked out for every message, even where wParam carries a pointer; those cases read
  // wParam itself and must not use kind.
  const int kind = static_cast<int>(wParam);
  const int index = static_cast<int>(lParam);
  switch (msg) {
    case qv::UM_NEWCASEFROMACTIVE: {
      const auto* name = reinterpret_cast<const std::string*>(wParam);
      return name ? OnNewCaseFromActive(*name) : 0;
    }
    case qv::UM_CLEARREPEATRESULT:
      // The repeated-arc mouse mode ends; no result is cleared.
      if (theRepeatList) theRepeatList->m_bMouseMode = 0;
      InvalidateActiveView();
      RefreshWorkspace();
      return 0;
    case qv::UM_ADJUSTDATASIZE: OnAdjustDataSize(); return 0;
    case qv::UM_REFRESHWORKSPACE: RefreshWorkspace(); return 0;
    case qv::UM_ACTIVATECASE: {
      const auto* name = reinterpret_cast<const std::string*>(wParam);
      return name ? OnActivateCase(*name) : 0;
    }
    case qv::UM_REDRAW_IF_AUTO: OnRedrawIfAuto(); return 0;
    case qv::UM_ADDPOINT: return OnAddPoint(reinterpret_cast<const CDPoint*>(wParam));
    case qv::UM_SETEDITSHAPE:
      if (IsShapeKind(wParam)) SetEditShape(kind, index);
      return 0;
    case qv::UM_HIDESHAPE:
    case qv::UM_SHOWSHAPE:
      if (IsShapeKind(wParam)) OnShowShape(msg == qv::UM_SHOWSHAPE, kind, index);
      return 0;
    case qv::UM_SETSHAPEACTIVE:
    case qv::UM_SETSHAPEINACTIVE:
      if (IsShapeKind(wParam)) OnSetShapeActive(msg == qv::UM_SETSHAPEACTIVE, kind, index);
      return 0;
    case qv::UM_CASEACTIVATED: return OnCaseActivated(kind, index);
    case qv::UM_SETARCACTIVE:
    case qv::UM_SETARCINACTIVE: {
      CArcCase* arc = GetActiveArcCase();
      if (!arc) return 0;
      arc->SetActive(kind, index, msg == qv::UM_SETARCACTIVE);
      InvalidateActiveView();
      SetDataModified(1);
      return 0;
    }
    case qv::UM_ADDREPEATELEMENT: return OnAddRepeatElement(kind, lParam);
    case qv::UM_SETWORKSPACEMODE: SetWorkspaceMode(kind); return 0;
    case qv::UM_DELETESHAPE: return OnDeleteShape(kind, index);
    case qv::UM_DELETEEDITPOINT: {
      // 0 stands for no point being edited, also when there is no condition list. The result is -1
      // whether or not a point was deleted, so a sender learns nothing from it.
      const int p = theConditionList ? theConditionList->GetEditablePointId() : 0;
      if (p > 0 && h.deletePointAt) h.deletePointAt(p);
      return -1;
    }
    case qv::UM_GETFILEVERSION: return theDocVersion;
    case qv::UM_GETCURRENTVERSION: return kCurrentDocVersion;
    case qv::UM_INPUTTABCHANGED: InputTabChanged(kind, index); return 0;
    case qv::UM_SHAPERENAMED: {
      // The new name comes from the shape being edited, while kind and index only tell the hook
      // which item to rename. The message therefore fits only while the renamed shape is the
      // editable one.
      CShape* shape = theConditionList ? theConditionList->GetEditableShape(-1) : nullptr;
      if (shape) qv::CallHook(h.renameShapeItem, shape->GetName(), kind, index);
      return 0;
    }
    case qv::UM_RELOADGRID:
      if (kind >= 0 && kind <= kKindOverLoad) qv::CallHook(h.reloadGrid, kind, index);
      return 0;
    case qv::UM_SHOWBORINGS: OnShowBorings(); return 0;
    case qv::UM_SETMODIFIED: SetDataModified(wParam != 0 ? 1 : 0); return 0;
    case qv::UM_SETAUTOREDRAW:
      // Switching on redraws at once, so changes made while it was off appear. Switching off only
      // stores the value, which OnRedrawIfAuto looks at later.
      m_nAutoRedraw = kind;
      if (m_nAutoRedraw) RedrawAllViews();
      return 0;
    case qv::UM_GETCASENAMES: return OnGetCaseNames(reinterpret_cast<std::vector<std::string>*>(wParam));
    case qv::UM_GETSTATUSBAR: return reinterpret_cast<qv::LRESULT>(GetStatusBar());
    case qv::UM_CLOSEPLANDIALOGS:
      if (theTaisakukou) theTaisakukou->CloseAllModelessDialog();
      return 0;
    default: return 0;
  }
}

void CMainFrame::OnAdjustDataSize() {
  CCaseArray cases;
  GetAllCases(&cases, true);
  // Every case, the input screen's included, is adjusted to the condition list before the
  // workspace is refreshed, so the refresh finds the cases already adjusted.
  for (int i = 0; i < cases.GetSize(); ++i) cases.GetCase(i)->AdjustDatasize(theConditionList);
  RefreshWorkspace();
  if (theConditionList) theConditionList->AdjustScfCaseParam();
  AdjustCalcResultsDatasize(theConditionList);
}

qv::LRESULT CMainFrame::OnAddPoint(const CDPoint* point) {
  const qv::FrameHooks& h = qv::GetFrameHooks();
  if (!point || !h.addPoint) return -1;
  // Set before the hook runs, so the data count as modified whatever the hook returns. A null
  // point or an absent hook has already left with -1 and the flag untouched.
  SetDataModified(1);
  const int result = h.addPoint(*point);
  qv::CallHook(h.updateSlopeStartPoint);
  return result;
}

void CMainFrame::OnShowShape(bool show, int kind, int index) {
  CCase* active = GetActiveCase();
  if (!active) return;
  active->SetVisible(show, kind, index);
  InvalidateActiveView();
  // Borings are shown alike in every case.  Only a boring's change is
  // copied: the tree sends this for every shape as it is rebuilt, and
  // walking every case each time made many cases cubic.
  if (kind == kKindBoring) {
    CCaseArray cases;
    GetAllCases(&cases, true);
    for (int i = 0; i < cases.GetSize(); ++i) {
      if (cases.GetCase(i) != active) cases.GetCase(i)->SetBoringStatus(active);
    }
  }
  SetDataModified(1);
}

void CMainFrame::OnSetShapeActive(bool active, int kind, int index) {
  CCase* c = GetActiveCase();
  if (!c) return;
  if (active) {
    // The third argument is false for kKindOverLoad and true for every other kind.
    c->SetActive(kind, index, kind != kKindOverLoad);
  } else {
    c->SetInActive(kind, index);
    InvalidateActiveView();
  }
  SetDataModified(1);
}

void CMainFrame::OnShowBorings() {
  CCaseArray cases;
  GetAllCases(&cases, true);
  // Goes through all cases rather than the active one, which keeps the borings shown alike
  // everywhere, as OnShowShape does.
  for (int i = 0; i < cases.GetSize(); ++i) cases.GetCase(i)->SetVisible(true, kKindBoring, -1);
  RefreshWorkspace();
  SetDataModified(1);
}

// Names are appended in tab order without clearing the vector, so it matches the returned count
// only if it came in empty. With a null vector the call just counts. The input screen is left out
// of both.
int CMainFrame::OnGetCaseNames(std::vector<std::string>* names) {
  CCaseArray cases;
  const int n = GetAllCases(&cases, false);
  if (names) {
    for (int i = 0; i < n; ++i) names->push_back(cases.GetCase(i)->GetCaseName());
  }
  return n;
}

void CMainFrame::OnRedrawIfAuto() {
  if (m_nAutoRedraw) RedrawAllViews();
}

// The list changes first, then the input window is told to select the shape. InputTabChanged is
// the opposite direction: the tab has already changed there, and the workspace item follows.
void CMainFrame::SetEditShape(int kind, int index) {
  if (!theConditionList) return;
  if (index == -1) {
    theConditionList->SetEditable(kind);
  } else {
    theConditionList->SetEditable(kind, index);
  }
  qv::CallHook(qv::GetFrameHooks().selectInputShape, kind, index);
  RedrawAllViews();
}

void CMainFrame::InputTabChanged(int kind, int index) {
  // Runs before the range check, so a tab whose kind is no shape kind still reaches the hook but
  // leaves the editable shape as it was.
  qv::CallHook(qv::GetFrameHooks().selectShapeItem, kind, index);
  if (kind < 0 || kind >= kShapeKindCount || !theConditionList) return;
  if (index == -1) {
    theConditionList->SetEditable(kind);
  } else {
    theConditionList->SetEditable(kind, index);
  }
  RedrawAllViews();
}

void CMainFrame::SetWorkspaceMode(int tab) {
  const qv::FrameHooks& h = qv::GetFrameHooks();
  // Any other value leaves the front tab alone and only brings the enabling of tab 1 up to date;
  // without an active case that tab is disabled.
  if (tab == 0 || tab == 1) qv::CallHook(h.activateWorkspaceTab, tab);
  CCase* active = GetActiveCase();
  qv::CallHook(h.enableWorkspaceTab, 1, active && active->IsRepeatCaseSetting() == 1);
}

qv::LRESULT CMainFrame::OnNewCaseFromActive(const std::string& name) {
  CCase* old = GetActiveCase();
  if (!old || name.empty()) return 0;
  // Cases are told apart by name (results, C-φ records, activation): a
  // second case of the same name is not made.
  CCaseArray cases;
  GetAllCases(&cases, true);
  if (cases.CaseNameToPtr(name)) return 0;
  // Taken before the new window is activated, because the old case is no longer the active one
  // after that. With "A" active and "B" asked for, B opens as the active tab and OnActivateCase
  // then brings A back to the front.
  const std::string oldName = old->GetCaseName();
  auto doc = std::make_unique<CKLVwinDoc>(name, false);
  CCase* created = doc->GetCase();
  created->Copy(old);
  // These follow Copy so that they override whatever it brought over: a copy made from the input
  // screen is still an ordinary case under its own name.
  created->m_nInputScreen = 0;
  created->SetCaseName(name);
  doc->UpdateTitle(name);
  // The document is given away here and doc is empty afterwards; created was fetched earlier for
  // that reason. The pointer returned to the sender is not the sender's to delete.
  AddCaseWindow(std::move(doc), true);
  OnActivateCase(oldName);
  return reinterpret_cast<qv::LRESULT>(created);
}

// Finds the case by name, then its window by comparing case pointers. The result is the window's
// view, or 0 when no open case has that name.
qv::LRESULT CMainFrame::OnActivateCase(const std::string& name) {
  CCaseArray cases;
  GetAllCases(&cases, true);
  CCase* target = cases.CaseNameToPtr(name);
  if (!target) return 0;
  for (CChildFrame* w : GetCaseWindows()) {
    if (w->GetDocument()->GetCase() != target) continue;
    ActivateCaseWindow(w);
    RefreshWorkspace();
    return reinterpret_cast<qv::LRESULT>(w->GetView());
  }
  return 0;
}

// Brings the workspace and input window in line with the active case, rebuilding the trees only
// where needed. With 2 as the last number, number 3 and fromFrame 0 rebuild, store 3 and return 0;
// the same call again returns -1 and rebuilds only for the input screen. With fromFrame 1 the
// result is 1, and only a changed number rebuilds.
qv::LRESULT CMainFrame::OnCaseActivated(int number, int fromFrame) {
  const qv::FrameHooks& h = qv::GetFrameHooks();
  if (h.hasWorkspace && !h.hasWorkspace()) return 0;
  CCase* active = GetActiveCase();
  CArcCase* arc = GetActiveArcCase();
  if (!active) {
    qv::CallHook(h.rebuildComposTree, theConditionList, nullptr, 0);
    qv::CallHook(h.rebuildRepeatTree, theConditionList, nullptr, nullptr);
    // Forgetting the number makes the next window with a number other than -1 count as changed, so
    // its trees are built again.
    m_nLastWindowNumber = -1;
    qv::CallHook(h.enableInput, 0);
    qv::CallHook(h.relayoutPages, -1);
    return -1;
  }
  if (active->GetCaseName().empty()) return 0;
  const int input = GetActiveDocument()->IsInputScreen() ? 1 : 0;
  if (!input) m_pLastNormalCase = active;
  SetCasePaneText(active->GetCaseName());
  if (theMouseInput && number != 0) theMouseInput = 0;
  const int rep = active->IsRepeatCaseSetting();
  // The setting doubles as the tab index. The input screen has tab 1 enabled even when its setting
  // is 0, in which case tab 0 is the one in front.
  qv::CallHook(h.activateWorkspaceTab, rep);
  qv::CallHook(h.enableWorkspaceTab, 1, (input | rep) != 0);
  // Every case window, the input screen included, shows its own case's
  // components: the check boxes say what that window draws.
  auto rebuild = [&] {
    qv::CallHook(h.rebuildComposTree, theConditionList, active, input);
    qv::CallHook(h.rebuildRepeatTree, theConditionList, active, arc);
  };
  if (fromFrame == 1) {
    if (number != m_nLastWindowNumber) {
      rebuild();
      m_nLastWindowNumber = number;
    }
    qv::CallHook(h.enableInput, input);
    return 1;
  }
  if (number != m_nLastWindowNumber) {
    rebuild();
    m_nLastWindowNumber = number;
    qv::CallHook(h.enableInput, input);
    return 0;
  }
  if (input) rebuild();
  m_nLastWindowNumber = number;
  qv::CallHook(h.enableInput, input);
  return -1;
}

qv::LRESULT CMainFrame::OnAddRepeatElement(int kind, qv::LPARAM parameter) {
  if (!theRepeatList) return -1;
  int index = -1;
  switch (kind) {
    case CArcCase::kCentreRange: index = theRepeatList->AddArc(static_cast<int>(parameter)); break;
    case CArcCase::kPassLine: index = theRepeatList->AddPassLine(); break;
    case CArcCase::kNotLine: index = theRepeatList->AddNotLine(); break;
    default: return -1;
  }
  // Leaves before any arc case is touched, so a refused element gives no case an entry that the
  // shared list lacks.
  if (index < 0) return -1;
  std::vector<CArcCase*> arcs;
  GetAllArcCases(&arcs, false);
  for (CArcCase* a : arcs) a->Add(kind);
  theRepeatList->m_nCurKind = kind;
  theRepeatList->m_nCurIndex = index;
  // Must follow the Add loop, which gives the cases their entry for the new element; index is its
  // place in the shared list.
  if (CArcCase* active = GetActiveArcCase()) active->SetActive(kind, index, true);
  qv::CallHook(qv::GetFrameHooks().rebuildRepeatTree, theConditionList, GetActiveCase(), GetActiveArcCase());
  SetDataModified(1);
  return index;
}
