/*
 * Puts a tree control over an item store owned by the derived view, and passes item operations on
 * to that store. Inserting and hit-testing both replace the remembered current item.
 */
#include "app/workspace/ws_base_view.h"

#include <wx/sizer.h>
#include <wx/utils.h>

#include "app/workspace/ws_tree_ctrl.h"

CWsBaseView::CWsBaseView(wxWindow* parent, qv::WsTree* tree)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE),
      m_tree(tree) {
  // Control and view hold the same raw store pointer, so the store has to outlive the control.
  m_treeCtrl = new qv::WsTreeCtrl(this, kTreeCtrlId, tree);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_treeCtrl, 1, wxEXPAND);
  SetSizer(sizer);
}

CWsBaseView::~CWsBaseView() = default;

qv::WsItem CWsBaseView::InsertTreeItem(int image, int selectedImage, qv::WsItem parent,
                                       const std::string& text) {
  m_currentItem = m_tree->InsertItem(parent, text, image, selectedImage);
  return m_currentItem;
}

void CWsBaseView::SetItemStatusText(qv::WsItem item, const std::string& text) {
  m_tree->SetStatusText(item, text);
}
std::string CWsBaseView::GetItemStatusText(qv::WsItem item) const { return m_tree->GetStatusText(item); }
void CWsBaseView::SetItemOverlay(qv::WsItem item, int n) { m_tree->SetOverlay(item, n); }
int CWsBaseView::GetItemOverlay(qv::WsItem item) const { return m_tree->GetOverlay(item); }
int CWsBaseView::GetSiblingIndex(qv::WsItem item) const { return m_tree->GetSiblingIndex(item); }

wxPoint CWsBaseView::GetLastMessagePoint() {
  m_lastPoint = m_treeCtrl->GetBody()->ScreenToClient(wxGetMousePosition());
  return m_lastPoint;
}

qv::WsItem CWsBaseView::HitTestLastPoint() {
  // Uses the point saved by GetLastMessagePoint, which must be called first; until then the point
  // is (-1, -1). The current item is overwritten even when nothing is hit.
  m_currentItem = m_treeCtrl->HitTest(m_lastPoint, &m_lastHit);
  return m_currentItem;
}
