/*
 * Shows the component tree of a case and turns mouse and menu actions into calls on the ComposTree
 * it owns. The frame's operations change that model first and then repaint, most of them also
 * scrolling to the selection. Context menu choices are translated from the menu's local ids to
 * program commands and sent as ordinary menu events, so they take the same route as other
 * commands.
 */
#include "app/workspace/ws_compos_view.h"

#include <wx/gdicmn.h>
#include <wx/menu.h>

#include "app/app.h"
#include "app/core/command_ids.h"
#include "app/main_frame.h"
#include "app/workspace/ws_images.h"
#include "app/workspace/ws_tree_ctrl.h"

// The model is made before the base class is built, because the base constructor needs the address
// of its item store. The second constructor holds it in a parameter until m_compos can take it
// over.
CWsComposView::CWsComposView(wxWindow* parent) : CWsComposView(parent, std::make_unique<qv::ComposTree>()) {}

CWsComposView::CWsComposView(wxWindow* parent, std::unique_ptr<qv::ComposTree> compos)
    : CWsBaseView(parent, &compos->Tree()), m_compos(std::move(compos)) {
  qv::WsTreeCtrl* ctrl = GetTreeCtrl();
  ctrl->SetColumns("構成要素", 150, "状態", 60);
  ctrl->SetStatusTexts({qv::kStatusShown, qv::kStatusHidden, qv::kStatusActive});
  // A palette display cannot show the tint; plain white there.
  const wxColour back = wxDisplayDepth() <= 8 ? *wxWHITE : wxColour(220, 220, 255);
  ctrl->SetColours(back, wxColour(0, 0, 255), wxColour(0, 0, 255), *wxWHITE);
  ctrl->SetImages(qv::MakeComposImages(), qv::MakeStateImages(),
                  {{qv::kActiveOverlay, qv::MakeActiveOverlay()}});

  ctrl->onClick = [this](qv::WsItem item, qv::WsHit hit) {
    // The item and the hit part are remembered before the model reacts to the click.
    m_currentItem = item;
    m_lastHit = hit;
    m_compos->OnClick(item, hit);
  };
  ctrl->onDoubleClick = [this](qv::WsItem item, qv::WsHit hit) {
    // A negative result means that the double click was not on a boring to edit.
    const int boring = m_compos->BoringToEdit(item, hit);
    if (boring < 0) return;
    if (CMainFrame* frame = theApp.GetMainFrame()) frame->EditBoring(boring);
  };
  ctrl->onRightClick = [this](qv::WsItem item, qv::WsHit hit) {
    m_currentItem = item;
    m_lastHit = hit;
    m_compos->OnRightClick(item);
  };
  ctrl->onExpand = [this](qv::WsItem item, bool expand) {
    // Folders go through the model; other items are expanded directly in the item store.
    if (m_compos->IsFolder(item)) m_compos->OnItemExpanded(item, expand);
    else m_tree->Expand(item, expand);
  };
  ctrl->onContextMenu = [this](const wxPoint& p) { ShowContextMenu(p); };

  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnToggleShow(); }, qv::ID_TOGGLE_SHOW);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnDeleteShape(); }, qv::ID_DELETE_SHAPE);
  Bind(wxEVT_UPDATE_UI, &CWsComposView::OnUpdateToggleShow, this, qv::ID_TOGGLE_SHOW);
}

CWsComposView::~CWsComposView() {
  // The tree control draws m_compos's items: it goes first.
  DestroyChildren();
}

void CWsComposView::OnUpdateToggleShow(wxUpdateUIEvent& e) { e.Check(m_compos->IsToggleShowChecked()); }

void CWsComposView::RevealSelection() {
  const qv::WsItem sel = m_tree->GetSelection();
  if (sel != qv::kNoItem) GetTreeCtrl()->EnsureVisible(sel);
  Refresh();
}

void CWsComposView::RebuildTree(CConditionList* site, CCase* c, bool inputScreen) {
  m_compos->RebuildTree(site, c, inputScreen);
  RevealSelection();
}

void CWsComposView::ClearTree(bool inputScreenLayout) {
  m_compos->ClearTree(inputScreenLayout);
  Refresh();
}

void CWsComposView::AddNewShapeItem(int kind, const std::string& name, int state, bool active) {
  m_compos->AddNewShapeItem(kind, name, state, active);
  RevealSelection();
  // Only a new shape moves the keyboard focus to the tree; selecting or rebuilding leaves it where
  // it was.
  GetTreeCtrl()->GetBody()->SetFocus();
}

void CWsComposView::SelectShape(int kind, int index) {
  m_compos->SelectShape(kind, index);
  RevealSelection();
}

void CWsComposView::RenameShapeItem(const std::string& name, int kind, int index) {
  m_compos->RenameShapeItem(name, kind, index);
  Refresh();
}

std::unique_ptr<wxMenu> CWsComposView::MakeContextMenu() {
  return m_menu.Build(m_compos->ContextMenu(), qv::ID_TOGGLE_SHOW, m_compos->IsToggleShowChecked());
}

int CWsComposView::MenuCommand(int localId) const { return m_menu.CommandOf(localId); }

void CWsComposView::RunCommand(int command) {
  // The event starts at this window and, being a command event, climbs to the parents if no
  // handler here takes it.
  wxCommandEvent e(wxEVT_MENU, command);
  e.SetEventObject(this);
  ProcessWindowEvent(e);
}

// Asks the update handlers for each item's state just before the menu is shown. An item that no
// handler answers for keeps the state it was built with.
void CWsComposView::UpdateMenuItems(wxMenu* menu) {
  for (wxMenuItem* item : menu->GetMenuItems()) {
    const int command = MenuCommand(item->GetId());
    // 0 means that the item stands for no command.
    if (command == 0) continue;
    wxUpdateUIEvent e(command);
    e.SetEventObject(this);
    if (!ProcessWindowEvent(e)) continue;
    // Only what a handler really set is copied, so one that just checks an item does not also
    // change whether it is enabled.
    if (e.GetSetEnabled()) item->Enable(e.GetEnabled());
    if (e.GetSetChecked() && item->IsCheckable()) item->Check(e.GetChecked());
  }
}

void CWsComposView::ShowContextMenu(const wxPoint& screen) {
  std::unique_ptr<wxMenu> menu = MakeContextMenu();
  if (!menu) return;
  // (-1, -1) is what wx reports for a menu opened from the keyboard; the menu then opens at (5, 5)
  // in the view. A real position arrives in screen coordinates and is converted.
  const wxPoint at = screen == wxPoint(-1, -1) ? wxPoint(5, 5) : ScreenToClient(screen);
  UpdateMenuItems(menu.get());
  const int chosen = GetPopupMenuSelectionFromUser(*menu, at);
  const int command = MenuCommand(chosen);
  if (command != 0) RunCommand(command);
}
