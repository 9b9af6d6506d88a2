#pragma once
// CWorkspaceWnd: the content of the docking pane "ケース構成要素": a tab
// window with "構成要素", the tree of the active case's components, and
// "円弧すべり", the tree of the repeated-arc settings.  The main frame
// docks it and drives it through these operations and the two trees'.

#include <array>
#include <string>

#include <wx/panel.h>

class CWsComposView;
class CWsRepeatedArcView;
class wxNotebook;
class wxBookCtrlEvent;

class CWorkspaceWnd : public wxPanel {
 public:
  explicit CWorkspaceWnd(wxWindow* parent, wxWindowID id = wxID_ANY);
  ~CWorkspaceWnd() override;

  // After the main frame made a new shape.
  void AddShapeItem(int kind, const std::string& name, int state, bool active);
  // Makes tab 0 (components) or 1 (repeated arcs) current.
  void ActivateTab(int tab);
  // A disabled tab ignores the user's clicks; tabs start enabled.
  void EnableTab(int tab, bool enable);
  bool IsTabEnabled(int tab) const;
  int GetActiveTab() const;

  CWsComposView* GetComposView() const { return m_compos; }
  CWsRepeatedArcView* GetRepeatedArcView() const { return m_repeated; }
  wxNotebook* GetTabWindow() const { return m_tabs; }

 private:
  void OnPageChanging(wxBookCtrlEvent& e);

  wxNotebook* m_tabs = nullptr;
  CWsComposView* m_compos = nullptr;
  CWsRepeatedArcView* m_repeated = nullptr;
  std::array<bool, 2> m_enabled{true, true};
};

namespace qv {
// Builds the workspace pane for the main frame.
CWorkspaceWnd* CreateWorkspaceWnd(wxWindow* parent);
}  // namespace qv
