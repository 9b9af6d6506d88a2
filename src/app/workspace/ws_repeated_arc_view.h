#pragma once
// CWsRepeatedArcView: the second tab of the workspace pane, the tree of the
// repeated-arc settings.  So far it shows the empty skeleton (the root
// "繰り返し円弧" and its four folders); the settings themselves come with
// the repeated-arc search.

#include <memory>

#include "app/core/workspace_tree.h"
#include "app/workspace/ws_base_view.h"

class CArcCase;
class CCase;
class CConditionList;

class CWsRepeatedArcView : public CWsBaseView {
 public:
  explicit CWsRepeatedArcView(wxWindow* parent);
  ~CWsRepeatedArcView() override;

  // Refills the tree from the repeated-arc list and the case's arc case.
  void RebuildTree(CConditionList* list, CCase* c, CArcCase* arcCase);

 private:
  CWsRepeatedArcView(wxWindow* parent, std::unique_ptr<qv::WsTree> store);
  void BuildSkeleton();
  std::unique_ptr<qv::WsTree> m_store;
};
