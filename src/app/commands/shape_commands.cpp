// The main frame's shape and point commands: new shapes of each kind,
// shape deletion (UM_DELETESHAPE), mouse input, borings, the grid and site
// settings, stratum names and the repeated-arc elements.
#include <array>

#include <wx/aui/auibook.h>

#include "app/app.h"
#include "app/child_frame.h"
#include "app/commands/frame_hooks.h"
#include "app/core/case_rules.h"
#include "lib/shell/dialog_ids.h"
#include "app/core/command_ids.h"
#include "app/core/update_rules.h"
#include "app/core/globals.h"
#include "lib/shell/globals.h"
#include "app/dialogs/input_new_data_dlg.h"
#include "app/core/klvwin_doc.h"
#include "app/klvwin_view.h"
#include "app/main_frame.h"
#include "calc/calc_results.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat/rep_element.h"
#include "lib/engine/repeat_list.h"
#include "lib/shell/prompts.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/stratum.h"

CShape* CMainFrame::CreateOrReuseShape(int kind) {
  const qv::FrameHooks& h = qv::GetFrameHooks();
  // A shape of the kind still without two points is taken up again
  // instead of adding another empty one.
  for (int i = 0; i < theConditionList->GetShapeSize(kind); ++i) {
    if (theConditionList->GetShape(kind, i)->GetSize() < 2) {
      theConditionList->SetEditable(kind, i);
      qv::CallHook(h.selectInputShape, kind, -1);
      RedrawAllViews();
      return nullptr;
    }
  }
  const int before = theConditionList->GetShapeSize(kind);
  CShape* shape = theConditionList->CreateShape(kind);
  if (!shape) return nullptr;
  shape->SetName(theConditionList->GetNewName(kind));
  const int count = theConditionList->GetShapeSize(kind);
  if (count > before) {
    CCaseArray cases;
    GetAllCases(&cases, true);
    for (int i = 0; i < cases.GetSize(); ++i) {
      CCase* c = cases.GetCase(i);
      c->Add(kind);
      // A new load shows on the input screen.
      if (kind == kKindOverLoad && c->m_nInputScreen == 1) c->SetVisible(true, kind, count - 1);
    }
  }
  theConditionList->SetEditable(kind, count - 1);
  qv::CallHook(h.selectInputShape, kind, -1);
  RedrawAllViews();
  return shape;
}

CShape* CMainFrame::NewShape(int kind) {
  if (!theConditionList || kind < 0 || kind > kKindOverLoad) return nullptr;
  theMouseInput = 0;
  CShape* shape = CreateOrReuseShape(kind);
  if (!shape) return nullptr;
  const int count = theConditionList->GetShapeSize(kind);
  qv::CallHook(qv::GetFrameHooks().addShapeItem, kind, shape->GetName(), 2, 0);
  CKLVwinDoc* doc = GetActiveDocument();
  if (doc && doc->IsInputScreen()) doc->GetCase()->SetVisible(true, kind, count - 1);
  AdjustCalcResultsDatasize(theConditionList);
  SetDataModified(1);
  return shape;
}

qv::LRESULT CMainFrame::OnDeleteShape(int kind, int index) {
  if (!theConditionList || kind < 0 || kind >= kShapeKindCount) return 0;
  CShape* shape = theConditionList->GetShape(kind, index);
  if (!shape) return 0;
  // Terrains and slip surfaces take the cases that use them along.
  const bool takesCases = kind == kKindTopograph || kind == kKindSlideFace;
  std::vector<CChildFrame*> windows = GetCaseWindows();
  std::vector<CChildFrame*> closing;
  std::vector<CCase*> remaining;
  std::vector<std::string> names;
  for (CChildFrame* w : windows) {
    CKLVwinDoc* doc = w->GetDocument();
    // The input screen is never closed with a shape.
    if (takesCases && !doc->IsInputScreen() && doc->GetCase()->IsActive(kind, index)) {
      closing.push_back(w);
      names.push_back(doc->GetCase()->GetCaseName());
    } else {
      remaining.push_back(doc->GetCase());
    }
  }
  if (!names.empty() && qv::PromptOkCancel(qv::DeleteShapeQuestion(shape->GetName(), names)) != qv::IDOK)
    return 0;

  theInteractiveClose = 0;
  for (CChildFrame* w : closing) CloseCaseWindow(w);
  theConditionList->DeleteShape(kind, index);
  RemoveIndexFromCalcResults(kind, index);
  theConditionList->SetEditable(kind, 0);
  for (CCase* c : remaining) c->RemoveShapeState(kind, index);
  RefreshWorkspace();
  qv::CallHook(qv::GetFrameHooks().selectInputShape, kind, 0);
  SetDataModified(1);
  theInteractiveClose = 1;
  RedrawAllViews();
  return 1;
}

void CMainFrame::OnBoringInput() {
  const qv::FrameHooks& h = qv::GetFrameHooks();
  const bool ok = h.boringDialog && h.boringDialog() == qv::IDOK;
  m_nBoringRow = -1;
  if (ok) RedrawAllViews();
}

int CMainFrame::TakeBoringRow() {
  const int row = m_nBoringRow;
  m_nBoringRow = -1;
  return row;
}

void CMainFrame::EditBoring(int index) {
  const std::optional<qv::CommandState> s = qv::EvaluateCommand(qv::ID_BORING_INPUT, GetCommandContext());
  if (s && !s->enabled) {
    theApp.ShowMessage(
        "ボーリングは「入力画面」で編集します。\n入力画面に切り替えてからダブルクリックしてください。");
    return;
  }
  m_nBoringRow = index;
  OnBoringInput();
}

void CMainFrame::OnMouseInput() {
  theMouseInput = theMouseInput ? 0 : 1;
  RedrawAllViews();
}

namespace {

std::array<double, 4> SiteRange() {
  if (!theConditionList) return {};
  return {theConditionList->m_dXMin, theConditionList->m_dXMax, theConditionList->m_dYMin,
          theConditionList->m_dYMax};
}

}  // namespace

void CMainFrame::RedrawAfterRangeChange(const std::array<double, 4>& before) {
  // A zoomed view keeps its extents: a new range shows once it is fitted.
  if (SiteRange() != before) {
    for (CChildFrame* w : GetCaseWindows())
      if (CKLVwinView* v = w->GetView()) v->OnZoomOut();
  }
  RedrawAllViews();
}

void CMainFrame::OnSiteSettings() {
  const std::array<double, 4> before = SiteRange();
  CInputNewDataDlg dlg(this);
  dlg.SetConditionList(theConditionList);
  if (dlg.DoModal() == qv::IDOK) RedrawAfterRangeChange(before);
}

void CMainFrame::OnGridSettings() {
  const std::array<double, 4> before = SiteRange();
  qv::CallHook(qv::GetFrameHooks().gridDialog);
  RedrawAfterRangeChange(before);
}

void CMainFrame::OnStratumNames() {
  CSpStratum::m_bShowName = !CSpStratum::m_bShowName;
  RedrawAllViews();
}

void CMainFrame::OnNewRepeatElement(int kind) {
  const qv::FrameHooks& h = qv::GetFrameHooks();
  if (!h.newRepeatElement) return;
  const int before = theRepeatList ? theRepeatList->GetRepeatSize(kind) : 0;
  h.newRepeatElement(kind);
  SetDataModified(1);
  if (kind != CArcCase::kCentreRange && theRepeatList && theRepeatList->GetRepeatSize(kind) > before)
    ShowNewRepeatLine(kind, theRepeatList->GetRepeatSize(kind) - 1);
}

// A new passing or non-passing line has no points, so nothing would show
// that it was made: its tree comes to the front, its points are asked for
// at once (the menu's "..."), the section shows the line, and the status
// bar says what was made.
void CMainFrame::ShowNewRepeatLine(int kind, int index) {
  qv::CallHook(qv::GetFrameHooks().activateWorkspaceTab, 1);
  theRepeatList->ShowSetDlg(kind, index);
  const auto* line = dynamic_cast<const CRepLine*>(theRepeatList->GetSettingObjectPtr(kind, index));
  if (!line) return;
  const bool passing = kind == CArcCase::kPassLine;
  std::string text =
      std::string(passing ? "通過線" : "不通過線") + "「" + line->GetName() + "」を追加しました。";
  const std::size_t points = line->ValidPts().size();
  if (points < 2)
    text += "座標がないため断面には描かれません。「円弧すべり」タブで選んで「編集...」から入力してください。";
  else text += std::string("断面に") + (passing ? "青の実線" : "赤の破線") + "で示しています。";
  if (GetStatusBar()) SetStatusText(wxString::FromUTF8(text), 0);
  InvalidateActiveView();
}
