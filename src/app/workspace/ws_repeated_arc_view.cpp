/*
 * Connects the repeated-arc tree model to its tree control, to the dialogs and to the main frame.
 * Clicks, menu choices and command events go into the RepeatTree, which calls back through the
 * hooks installed here when it needs a name, the arc cases or a refresh. The view owns the model
 * while the control only points at it, so the model is made before the control and must outlive
 * it. The context menu works on the selected item, which is why a right click selects first.
 */
#include "app/workspace/ws_repeated_arc_view.h"

#include <wx/gdicmn.h>
#include <wx/menu.h>

#include "app/app.h"
#include "app/core/command_ids.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "app/dialogs/name_dlgs.h"
#include "app/main_frame.h"
#include "app/commands/frame_hooks.h"
#include "calc/ui/repeat_settings_dlg.h"
#include "app/workspace/workspace_install.h"
#include "app/workspace/workspace_wnd.h"
#include "app/workspace/ws_images.h"
#include "app/workspace/ws_tree_ctrl.h"
#include "lib/engine/repeat_list.h"

namespace qv {
void SendCommandToActiveView(int command);  // ws_repeated_arc_route.cpp
}  // namespace qv

namespace {

// The components tree's images serve here too: the kind images stand for
// the five ways of a centre range and the three other kinds.
std::vector<wxBitmap> MakeRepeatImages() {
  // Pads the list with copies of its last picture up to kRepImgCount, so that every image number
  // below that count has a picture.
  std::vector<wxBitmap> images = qv::MakeComposImages();
  while (static_cast<int>(images.size()) < qv::kRepImgCount) images.push_back(images.back());
  return images;
}

// Null when the running application is not a CKLVwinApp or has no main frame; the hooks below test
// for it.
CMainFrame* Frame() {
  auto* app = dynamic_cast<CKLVwinApp*>(wxApp::GetInstance());
  return app ? app->GetMainFrame() : nullptr;
}
}  // namespace

CWsRepeatedArcView::CWsRepeatedArcView(wxWindow* parent)
    : CWsRepeatedArcView(parent, std::make_unique<qv::RepeatTree>()) {}

// The base class is built before m_repeat, so it takes the tree's address from the parameter while
// that still owns the model. Moving the pointer afterwards leaves the model where it is, and the
// address stays good.
CWsRepeatedArcView::CWsRepeatedArcView(wxWindow* parent, std::unique_ptr<qv::RepeatTree> tree)
    : CWsBaseView(parent, &tree->Tree()), m_repeat(std::move(tree)) {
  qv::WsTreeCtrl* ctrl = GetTreeCtrl();
  ctrl->SetColumns("繰り返し円弧", 150, "状態", 60);
  ctrl->SetStatusTexts({qv::kStatusSet, qv::kStatusUnset});
  // On displays of 256 colours or fewer the pale green gives way to plain white.
  const wxColour back = wxDisplayDepth() <= 8 ? *wxWHITE : wxColour(220, 255, 220);
  ctrl->SetColours(back, *wxBLACK, wxColour(255, 0, 0), *wxWHITE);
  ctrl->SetImages(MakeRepeatImages(), qv::MakeStateImages(), {{qv::kRepSetOverlay, qv::MakeActiveOverlay()}});
  ctrl->onClick = [this](qv::WsItem item, qv::WsHit hit) {
    m_currentItem = item;
    m_lastHit = hit;
    m_repeat->OnClick(item, hit);
    Refresh();
  };
  ctrl->onDoubleClick = [this](qv::WsItem item, qv::WsHit hit) {
    m_currentItem = item;
    m_lastHit = hit;
    m_repeat->OnDoubleClick(item, hit);
    Refresh();
  };
  // Selects the item under the pointer before the context-menu event arrives, since
  // MakeContextMenu looks only at the selection. A press on empty space does not get here, so the
  // menu is then that of the item selected before.
  ctrl->onRightClick = [this](qv::WsItem item, qv::WsHit hit) {
    m_currentItem = item;
    m_lastHit = hit;
    if (item != qv::kNoItem) m_tree->Select(item);
  };
  // With this handler set the control no longer opens or closes branches itself; it leaves that to
  // the model.
  ctrl->onExpand = [this](qv::WsItem item, bool expand) { m_repeat->OnItemExpanded(item, expand); };
  ctrl->onContextMenu = [this](const wxPoint& p) { ShowContextMenu(p); };
  // These bindings serve command events that reach the view under their real ids. ShowContextMenu
  // does not pass through them, as it calls OnCommand directly.
  for (int id : {qv::kCmdArcSet, qv::kCmdArcEdit, qv::kCmdArcRename, qv::kCmdArcDelete}) {
    Bind(
        wxEVT_MENU,
        [this, id](wxCommandEvent&) {
          m_repeat->OnCommand(id);
          Refresh();
        },
        id);
  }
  Bind(
      wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Check(m_repeat->IsSet(m_tree->GetSelection())); },
      qv::kCmdArcSet);
  InstallHooks();
  // Double click and "編集..." open the element's settings through the list.
  qv::InstallRepeatSettingsDialogs();
  // The frame's new-element commands reach the tree of the pane in force.
  qv::FrameHooks& fh = qv::GetFrameHooks();
  // The hook is shared, so only the first view sets it. It looks up the pane at each call instead
  // of capturing this view, and so stays usable after the view is gone. Kinds other than 0, 1 and
  // 3 do nothing.
  if (!fh.newRepeatElement) {
    fh.newRepeatElement = [](int kind) {
      CWorkspaceWnd* pane = qv::GetWorkspacePane();
      CWsRepeatedArcView* view = pane ? pane->GetRepeatedArcView() : nullptr;
      if (!view) return;
      if (kind == 0) view->NewCentreRange();
      else if (kind == 3) view->NewPassingLine();
      else if (kind == 1) view->NewNonPassingLine();
    };
  }
}

// Members die before the base class deletes the child windows, and WsTreeCtrl's destructor still
// calls the tree to remove its listener. Without this call it would reach into a freed model.
CWsRepeatedArcView::~CWsRepeatedArcView() {
  // The tree control draws m_repeat's items: it goes first.
  DestroyChildren();
}

void CWsRepeatedArcView::InstallHooks() {
  qv::RepeatTreeHooks& h = m_repeat->Hooks();
  h.editName = [this](std::string& name) {
    CInputTreeDataDlg dlg(this);
    dlg.SetKind(1, 0);
    dlg.SetDataName(name);
    // On cancel the caller's name is left untouched and false is returned.
    if (dlg.DoModal() != qv::IDOK) return false;
    name = dlg.GetDataName();
    GetTreeCtrl()->GetBody()->SetFocus();
    return true;
  };
  h.newCentreRange = [this](std::string& name, int& way) {
    GetTreeCtrl()->GetBody()->SetFocus();
    // The dialog is given the size for kind 0 of the repeat list, or 0 while there is no list.
    CInputTreeDataDlg2 dlg(this, theRepeatList ? theRepeatList->GetRepeatSize(0) : 0);
    if (dlg.DoModal() != qv::IDOK) return false;
    name = dlg.GetDataName();
    way = dlg.GetRangeType();
    return true;
  };
  h.allArcCases = [] {
    std::vector<CArcCase*> arcs;
    if (CMainFrame* f = Frame()) f->GetAllArcCases(&arcs, true);
    return arcs;
  };
  h.refreshWorkspace = [] {
    if (CMainFrame* f = Frame()) f->RefreshWorkspace();
  };
  h.editNotStratum = [] { qv::SendCommandToActiveView(qv::ID_NOT_PASS_STRATUM); };
  // Tab 1 is this view's own, the second of the pane.
  h.showTree = [] { qv::CallHook(qv::GetFrameHooks().activateWorkspaceTab, 1); };
}

void CWsRepeatedArcView::RebuildTree(CConditionList* list, CCase* c, CArcCase* arcCase) {
  m_repeat->RebuildTree(theRepeatList, list, c, arcCase);
  Refresh();
}

void CWsRepeatedArcView::NewCentreRange() {
  m_repeat->NewCentreRange();
  Refresh();
}

void CWsRepeatedArcView::NewPassingLine() {
  m_repeat->NewPassingLine();
  Refresh();
}

void CWsRepeatedArcView::NewNonPassingLine() {
  m_repeat->NewNonPassingLine();
  Refresh();
}

std::unique_ptr<wxMenu> CWsRepeatedArcView::MakeContextMenu() {
  const int selected = m_tree->GetSelection();
  // The entry for kCmdArcSet becomes a check item, ticked while the selected element is set. The
  // result is null when the model has no entries for the item.
  return m_menu.Build(m_repeat->ContextMenu(selected), qv::kCmdArcSet, m_repeat->IsSet(selected));
}

int CWsRepeatedArcView::MenuCommand(int localId) const { return m_menu.CommandOf(localId); }

void CWsRepeatedArcView::ShowContextMenu(const wxPoint& screen) {
  std::unique_ptr<wxMenu> menu = MakeContextMenu();
  if (!menu) return;
  // (-1, -1) is the position wx reports when the menu was opened from the keyboard; it then opens
  // near the view's corner.
  const wxPoint at = screen == wxPoint(-1, -1) ? wxPoint(5, 5) : ScreenToClient(screen);
  // A dismissed menu returns wxID_NONE, which lies below the first local id and so maps to command
  // 0. The lookup must come before another menu is built, as Build discards the previous ids.
  const int command = MenuCommand(GetPopupMenuSelectionFromUser(*menu, at));
  if (command == 0) return;
  m_repeat->OnCommand(command);
  Refresh();
}
