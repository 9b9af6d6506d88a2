/*
 * Builds the two-tab pane and keeps a flag per tab that says whether the user may switch to it.
 * The flags are consulted when the notebook announces a page change, and a change to a disabled
 * tab is vetoed. Tab 0 is the component tree and tab 1 the repeated-arc tree, in the order the
 * pages are added.
 */
#include "app/workspace/workspace_wnd.h"

#include <wx/imaglist.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include "app/workspace/ws_compos_view.h"
#include "app/workspace/ws_images.h"
#include "app/workspace/ws_repeated_arc_view.h"

CWorkspaceWnd::CWorkspaceWnd(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxSize(230, 400), wxTAB_TRAVERSAL | wxBORDER_NONE) {
  m_tabs = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_BOTTOM);
  auto* icons = new wxImageList(16, 16, true, 2);
  // The order fixes the image indices 0 and 1 that AddPage uses below. AssignImageList then makes
  // the notebook the list's owner.
  icons->Add(qv::MakeTabIcon(0));
  icons->Add(qv::MakeTabIcon(1));
  m_tabs->AssignImageList(icons);
  m_compos = new CWsComposView(m_tabs);
  m_repeated = new CWsRepeatedArcView(m_tabs);
  m_tabs->AddPage(m_compos, wxString::FromUTF8("構成要素"), true, 0);
  m_tabs->AddPage(m_repeated, wxString::FromUTF8("円弧すべり"), false, 1);
  m_tabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &CWorkspaceWnd::OnPageChanging, this);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_tabs, 1, wxEXPAND);
  SetSizer(sizer);
}

CWorkspaceWnd::~CWorkspaceWnd() = default;

void CWorkspaceWnd::AddShapeItem(int kind, const std::string& name, int state, bool active) {
  m_compos->AddNewShapeItem(kind, name, state, active);
}

void CWorkspaceWnd::ActivateTab(int tab) {
  // ChangeSelection sends no page-changing event, so the program can bring up a tab that is
  // disabled for the user.
  if (tab == 0 || tab == 1) m_tabs->ChangeSelection(static_cast<size_t>(tab));
}

void CWorkspaceWnd::EnableTab(int tab, bool enable) {
  if (tab != 0 && tab != 1) return;
  m_enabled[static_cast<size_t>(tab)] = enable;
  // The page shows greyed while its tab is disabled.
  m_tabs->GetPage(static_cast<size_t>(tab))->Enable(enable);
}

bool CWorkspaceWnd::IsTabEnabled(int tab) const {
  return (tab == 0 || tab == 1) && m_enabled[static_cast<size_t>(tab)];
}

int CWorkspaceWnd::GetActiveTab() const { return m_tabs->GetSelection(); }

void CWorkspaceWnd::OnPageChanging(wxBookCtrlEvent& e) {
  const int target = e.GetSelection();
  // A target outside the two tabs, such as wxNOT_FOUND, must not index the array and is let
  // through.
  if ((target == 0 || target == 1) && !m_enabled[static_cast<size_t>(target)]) e.Veto();
}

namespace qv {
CWorkspaceWnd* CreateWorkspaceWnd(wxWindow* parent) { return new CWorkspaceWnd(parent); }
}  // namespace qv
