#include "app/workspace/ws_repeated_arc_view.h"

#include <wx/gdicmn.h>

#include "app/core/workspace_compos.h"
#include "app/workspace/ws_images.h"
#include "app/workspace/ws_tree_ctrl.h"

CWsRepeatedArcView::CWsRepeatedArcView(wxWindow* parent)
    : CWsRepeatedArcView(parent, std::make_unique<qv::WsTree>()) {}

CWsRepeatedArcView::CWsRepeatedArcView(wxWindow* parent, std::unique_ptr<qv::WsTree> store)
    : CWsBaseView(parent, store.get()), m_store(std::move(store)) {
  qv::WsTreeCtrl* ctrl = GetTreeCtrl();
  ctrl->SetColumns("繰り返し円弧", 150, "状態", 60);
  const wxColour back = wxDisplayDepth() <= 8 ? *wxWHITE : wxColour(220, 255, 220);
  ctrl->SetColours(back, *wxBLACK, wxColour(255, 0, 0), *wxWHITE);
  ctrl->SetImages(qv::MakeComposImages(), qv::MakeStateImages(), {{1, qv::MakeActiveOverlay()}});
  BuildSkeleton();
}

CWsRepeatedArcView::~CWsRepeatedArcView() {
  // The tree control draws m_store's items: it goes first.
  DestroyChildren();
}

void CWsRepeatedArcView::BuildSkeleton() {
  m_store->DeleteAllItems();
  const qv::WsItem root =
      InsertTreeItem(qv::kImgFolderClosed, qv::kImgFolderClosed, qv::kNoItem, "繰り返し円弧");
  for (const char* name : {"中心範囲", "通過線", "不通過線", "不通過層"}) {
    const qv::WsItem f = InsertTreeItem(qv::kImgFolderClosed, qv::kImgFolderClosed, root, name);
    SetItemStatusText(f, "0");
  }
  m_store->Expand(root, true);
  m_store->SetImages(root, qv::kImgFolderOpen, qv::kImgFolderOpen);
}

void CWsRepeatedArcView::RebuildTree(CConditionList*, CCase*, CArcCase*) {}
