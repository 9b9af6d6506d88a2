/*
 * Connects the input-data window and the main frame in both directions. The factory given to the
 * frame builds the window and fills its host callbacks, which find the frame through the window's
 * top-level parent and read the active document. The frame hooks set here go the other way: they
 * look up the input window when called and do nothing, or answer 0 or false, while there is none.
 */
#include "app/input_install.h"

#include <wx/toplevel.h>

#include "app/commands/frame_hooks.h"
#include "app/core/command_ids.h"
#include "lib/shell/globals.h"
#include "app/han_commands.h"
#include "app/core/klvwin_doc.h"
#include "app/klvwin_view.h"
#include "app/main_frame.h"
#include "input/ui/input_wnd.h"
#include "input/ui/iw_pages.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"

namespace qv {

namespace {

// Null when the top-level parent is another kind of window; the callbacks below then answer as if
// no case were active.
CMainFrame* FrameOf(wxWindow* w) { return dynamic_cast<CMainFrame*>(wxGetTopLevelParent(w)); }

void WireHost(CInputWnd* wnd) {
  InputHost& h = wnd->Host();
  h.activeCase = [wnd] {
    CMainFrame* f = FrameOf(wnd);
    CKLVwinDoc* doc = f ? f->GetActiveDocument() : nullptr;
    if (!doc) return ActiveCaseState::None;
    return doc->IsInputScreen() ? ActiveCaseState::InputScreen : ActiveCaseState::NormalCase;
  };
  // The return type is spelled out because the branches return nullptr and a shape pointer, from
  // which a lambda cannot deduce one type.
  h.activeCaseTerrain = [wnd]() -> const CShape* {
    CMainFrame* f = FrameOf(wnd);
    CKLVwinDoc* doc = f ? f->GetActiveDocument() : nullptr;
    if (!doc || doc->IsInputScreen() || !doc->GetCase()) return nullptr;
    return doc->GetCase()->GetActiveShape(kKindTopograph, theConditionList);
  };
  h.invalidateActiveView = [wnd] {
    CMainFrame* f = FrameOf(wnd);
    if (CKLVwinView* v = f ? f->GetActiveChildView() : nullptr) v->Refresh();
  };
  // The hook is read at the time of the call, so one set or replaced after the window was built is
  // still the one that runs.
  h.updateSlopeBar = [] { CallHook(GetFrameHooks().updateSlopeStartPoint); };
  h.hideSlopeBar = [] { CallHook(GetFrameHooks().hideSlopeBar); };
}

}  // namespace

void InstallInputWindow() {
  CMainFrame::SetInputWindowFactory([](wxWindow* parent) -> wxWindow* {
    CInputWnd* wnd = CreateInputWnd(parent);
    WireHost(wnd);
    return wnd;
  });

  // The load form's frame-load aid, the reference tables and the slope-face bar.
  InstallHanCommands();

  // The same hooks object that InstallHanCommands has partly filled; the slope-bar entries are
  // left as they are.
  FrameHooks& h = GetFrameHooks();
  h.addPoint = [](const CDPoint& p) {
    CInputWnd* w = GetInputWnd();
    return w ? w->AddPoint(&p) : 0;
  };
  h.selectInputShape = [](int kind, int index) {
    if (CInputWnd* w = GetInputWnd()) w->SelectShape(kind, index);
  };
  h.enableInput = [](int enable) {
    if (CInputWnd* w = GetInputWnd()) w->EnableInput(enable != 0);
  };
  h.commitInput = [] {
    if (CInputWnd* w = GetInputWnd()) w->CommitEdit();
  };
  h.setUnitLabels = [](int si) {
    if (CInputWnd* w = GetInputWnd()) w->SetUnitLabels(si != 0);
  };
  h.relayoutPages = [](int kind) {
    if (CInputWnd* w = GetInputWnd()) w->RelayoutPages(kind);
  };
  h.reloadGrid = [](int kind, int index) {
    CInputWnd* w = GetInputWnd();
    // Null both without a window and for a kind that has no page.
    if (CIwBaseWnd* page = w ? w->GetPage(kind) : nullptr) page->ReloadGrid(index);
  };
  h.deletePointAt = [](int point) {
    CInputWnd* w = GetInputWnd();
    CIwBaseWnd* page = w ? w->GetActivePage() : nullptr;
    if (!page) return false;
    page->DeletePointAt(0, point);
    // True tells that a page took the call, not that the point existed.
    return true;
  };
  h.pointCommand = [](int id) {
    CInputWnd* w = GetInputWnd();
    if (!w) return;
    switch (id) {
      case ID_INSERT_POINT: w->OnInsertPoint(); break;
      case ID_DELETE_POINT: w->OnDeletePoint(); break;
      case ID_CUT_POINTS: w->OnCutPoints(); break;
      case ID_COPY_POINTS: w->OnCopyPoints(); break;
      case ID_PASTE_POINTS: w->OnPastePoints(); break;
      case ID_CORRECT_POINTS: w->OnCorrectPoints(); break;
      default: break;
    }
  };
}

}  // namespace qv
