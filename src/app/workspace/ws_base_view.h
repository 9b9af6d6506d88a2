#pragma once
// CWsBaseView: what the two workspace trees share: the two-column tree
// control (id 200) over the tree's item store, the status column, the
// overlay, the state-image conversions, the sibling index that turns an
// item into the index of its shape or element, and the hit test at the
// last mouse position.

#include <cstdint>
#include <string>

#include <wx/gdicmn.h>
#include <wx/panel.h>

#include "app/core/workspace_tree.h"

namespace qv {
class WsTreeCtrl;
}  // namespace qv

class CWsBaseView : public wxPanel {
 public:
  static constexpr int kTreeCtrlId = 200;

  CWsBaseView(wxWindow* parent, qv::WsTree* tree);
  ~CWsBaseView() override;

  qv::WsTreeCtrl* GetTreeCtrl() const { return m_treeCtrl; }
  qv::WsTree* GetTree() const { return m_tree; }

  // Appends an item under parent with the images and the text; it becomes
  // the current item.
  qv::WsItem InsertTreeItem(int image, int selectedImage, qv::WsItem parent, const std::string& text);
  void SetItemStatusText(qv::WsItem item, const std::string& text);
  std::string GetItemStatusText(qv::WsItem item) const;
  void SetItemOverlay(qv::WsItem item, int n);
  int GetItemOverlay(qv::WsItem item) const;
  int GetSiblingIndex(qv::WsItem item) const;

  // 0 -> 0, 0x1000 -> 1, 0x2000 -> 2, 0x3000 -> 3, else -1; the toggled
  // form swaps 1 and 2.
  static int StateImageIndex(std::uint32_t bits) { return qv::StateImageIndex(bits); }
  static int ToggledStateImageIndex(std::uint32_t bits) { return qv::ToggledStateImageIndex(bits); }

  // The mouse position now, in the tree's client coordinates; remembered.
  wxPoint GetLastMessagePoint();
  // Hit-tests the tree at the remembered point; remembers item and part.
  qv::WsItem HitTestLastPoint();
  qv::WsItem GetCurrentItem() const { return m_currentItem; }
  qv::WsHit GetLastHit() const { return m_lastHit; }

 protected:
  qv::WsTree* m_tree;
  qv::WsTreeCtrl* m_treeCtrl = nullptr;
  wxPoint m_lastPoint{-1, -1};
  qv::WsItem m_currentItem = qv::kNoItem;
  qv::WsHit m_lastHit = qv::WsHit::Nowhere;
};
