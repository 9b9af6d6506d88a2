#pragma once
// CWsComposView: the first tab of the workspace pane, the tree of the
// site's shapes by kind with their state in the active case.  The logic
// lives in qv::ComposTree (app/core/workspace_compos.h); this view shows it
// and turns clicks, the context menu and its two commands into calls of it.
// Every change of the model goes to the main frame as a custom message.

#include <memory>
#include <string>
#include <vector>

#include "app/core/workspace_compos.h"
#include "app/workspace/ws_base_view.h"
#include "app/workspace/ws_popup_menu.h"

class CCase;
class CConditionList;
class wxMenu;
class wxUpdateUIEvent;

class CWsComposView : public CWsBaseView {
 public:
  explicit CWsComposView(wxWindow* parent);
  ~CWsComposView() override;

  // ---- called by the main frame ----
  // Refills the tree for a case (null: the folders only); with inputScreen
  // no item is marked active.
  void RebuildTree(CConditionList* site, CCase* c, bool inputScreen);
  void ClearTree(bool inputScreenLayout);
  void AddNewShapeItem(int kind, const std::string& name, int state, bool active);
  // Index -1: the kind's first item.
  void SelectShape(int kind, int index);
  void RenameShapeItem(const std::string& name, int kind, int index);

  int GetItemKind(qv::WsItem item) const { return m_compos->GetItemKind(item); }
  int GetFolderKind(qv::WsItem item) const { return m_compos->GetFolderKind(item); }
  qv::ComposTree& GetCompos() { return *m_compos; }

  // ---- the user ----
  // Tells the frame which shape the menu is for and builds the menu of the
  // selected item; null when it has none.  The menu's items carry local
  // ids (wx takes no ids from 32767 up); MenuCommand gives the command of
  // one.
  std::unique_ptr<wxMenu> MakeContextMenu();
  int MenuCommand(int localId) const;
  // Runs a command as the menu does: the tree's own commands here, the
  // others travel up to the main frame.
  void RunCommand(int command);
  // Opens the context menu at a screen point, or at the top-left corner of
  // the view for (-1, -1).
  void ShowContextMenu(const wxPoint& screen);
  void OnToggleShow() { m_compos->OnToggleShow(); }
  void OnDeleteShape() { m_compos->OnDeleteShape(); }
  // "表示" is checked while the selected shape is shown.
  void OnUpdateToggleShow(wxUpdateUIEvent& e);

 private:
  CWsComposView(wxWindow* parent, std::unique_ptr<qv::ComposTree> compos);
  void RevealSelection();
  // Asks the handlers up to the main frame whether each item is enabled
  // or checked, under its command id.
  void UpdateMenuItems(wxMenu* menu);

  std::unique_ptr<qv::ComposTree> m_compos;
  qv::PopupCommands m_menu{wxID_HIGHEST + 1};
};
