#pragma once
// CWsRepeatedArcView: the second tab of the workspace pane, the tree of the
// repeated-arc settings.  The logic lives in qv::RepeatTree
// (app/core/workspace_repeat.h); this view shows it and turns clicks, the
// context menu and its commands into calls of it.
#include <memory>
#include <string>
#include <vector>
#include "app/core/workspace_repeat.h"
#include "app/workspace/ws_base_view.h"
#include "app/workspace/ws_popup_menu.h"
class CArcCase;
class CCase;
class CConditionList;
class wxMenu;
class CWsRepeatedArcView : public CWsBaseView {
 public:
  explicit CWsRepeatedArcView(wxWindow* parent);
  ~CWsRepeatedArcView() override;
  // Refills the tree from the repeated-arc list and the case's arc case.
  void RebuildTree(CConditionList* list, CCase* c, CArcCase* arcCase);
  // The frame's commands 32870, 33051 and 32872.
  void NewCentreRange();
  void NewPassingLine();
  void NewNonPassingLine();
  qv::RepeatTree& GetRepeatTree() { return *m_repeat; }
  // The context menu of the selected item (null: none); MenuCommand maps a
  // menu item back to its command.
  std::unique_ptr<wxMenu> MakeContextMenu();
  int MenuCommand(int localId) const;
  void ShowContextMenu(const wxPoint& screen);

 private:
  CWsRepeatedArcView(wxWindow* parent, std::unique_ptr<qv::RepeatTree> tree);
  void InstallHooks();
  std::unique_ptr<qv::RepeatTree> m_repeat;
  qv::PopupCommands m_menu{wxID_HIGHEST + 101};
};
