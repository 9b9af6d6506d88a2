// The workspace pane on screen: the components tree of the sample site,
// clicks on its parts reaching the tree logic, the context menu and where
// its commands go, and the two tabs.  Leaves a picture of the pane
// (workspace.png in the build folder) for a person to look at.
#include <gtest/gtest.h>

#include "gui/gui_screenshot.h"

#include <filesystem>
#include <memory>
#include <vector>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include "app/commands/frame_hooks.h"
#include "app/core/command_ids.h"
#include "app/core/data_file.h"
#include "lib/shell/message_recorder.h"
#include "lib/shell/messages.h"
#include "app/workspace/workspace_install.h"
#include "app/workspace/workspace_wnd.h"
#include "app/workspace/ws_compos_view.h"
#include "app/workspace/ws_repeated_arc_view.h"
#include "app/workspace/ws_tree_ctrl.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"

namespace {

struct Sent {
  unsigned msg;
  int kind;
  int index;
  bool operator==(const Sent&) const = default;
};

class WorkspacePane : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "workspace", wxDefaultPosition, wxSize(260, 460));
    frame_->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { frameCommands_.push_back(e.GetId()); });
    pane_ = qv::CreateWorkspaceWnd(frame_);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(pane_, 1, wxEXPAND);
    frame_->SetSizer(sizer);
    frame_->Show();
    frame_->Layout();
    view_ = pane_->GetComposView();
    ctrl_ = view_->GetTreeCtrl();

    qv::ReadOutcome r = qv::ReadDataFile(std::filesystem::path(QV_SOURCE_DIR) / "examples/sample-site.kw5");
    ASSERT_EQ(r.status, qv::ReadStatus::Loaded) << r.message;
    site_ = std::move(r.site);
  }
  void TearDown() override {
    frame_->Destroy();
    for (int i = 0; i < 5; ++i) wxTheApp->Yield(true);
  }

  CCase* Case(size_t i) { return site_->cases[i].kase.get(); }
  qv::WsItem Item(int kind, int index) { return view_->GetCompos().FindShapeItem(kind, index); }
  wxPoint Centre(qv::WsItem item, qv::WsHit part) {
    const wxRect r = ctrl_->GetPartRect(item, part);
    EXPECT_FALSE(r.IsEmpty()) << "part not shown";
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // The messages sent since the last call, as kind and index.
  std::vector<Sent> Take() {
    std::vector<Sent> out;
    for (const qv::MessageRecorder::Sent& m : std::exchange(rec_.sent, {}))
      out.push_back({m.msg, static_cast<int>(static_cast<qv::LPARAM>(m.wParam)), static_cast<int>(m.lParam)});
    return out;
  }

  // The main message target while the fixture lives.
  qv::MessageRecorder rec_;
  std::vector<int> frameCommands_;
  wxFrame* frame_ = nullptr;
  CWorkspaceWnd* pane_ = nullptr;
  CWsComposView* view_ = nullptr;
  qv::WsTreeCtrl* ctrl_ = nullptr;
  std::unique_ptr<qv::LoadedSite> site_;
};

TEST_F(WorkspacePane, ClicksOnThePartsOfARow) {
  // The input screen: check boxes count there.
  view_->RebuildTree(site_->list.get(), Case(0), true);
  Take();
  const qv::WsItem slip2 = Item(3, 1);
  ctrl_->LeftDown(Centre(slip2, qv::WsHit::Label));
  EXPECT_EQ(Take(), (std::vector<Sent>{{qv::UM_SETEDITSHAPE, 3, 1}}));
  EXPECT_EQ(view_->GetTree()->GetSelection(), slip2);

  ctrl_->LeftDown(Centre(slip2, qv::WsHit::StateIcon));
  EXPECT_EQ(Take(), (std::vector<Sent>{{qv::UM_HIDESHAPE, 3, 1}}));
  EXPECT_EQ(view_->GetItemStatusText(slip2), "【非表示】");

  // The button closes the folder and the tree remembers it.
  const qv::WsItem loads = view_->GetCompos().GetFolder(4);
  ctrl_->LeftDown(Centre(loads, qv::WsHit::Button));
  EXPECT_FALSE(view_->GetTree()->IsExpanded(loads));
  EXPECT_EQ(view_->GetCompos().GetFolderState(4), 1);
  EXPECT_TRUE(Take().empty());

  // A stratum line has no check box: its row starts with the image.
  const qv::WsItem stratum = Item(1, 0);
  EXPECT_TRUE(ctrl_->GetPartRect(stratum, qv::WsHit::StateIcon).IsEmpty());
  qv::WsHit hit;
  EXPECT_EQ(ctrl_->HitTest(Centre(stratum, qv::WsHit::Icon), &hit), stratum);
  EXPECT_EQ(hit, qv::WsHit::Icon);
}

TEST_F(WorkspacePane, ContextMenuAndItsCommands) {
  view_->RebuildTree(site_->list.get(), Case(1), false);
  Take();
  const qv::WsItem slip2 = Item(3, 1);
  ctrl_->RightDown(Centre(slip2, qv::WsHit::Label));
  std::unique_ptr<wxMenu> menu = view_->MakeContextMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Take(), (std::vector<Sent>{{qv::UM_SETEDITSHAPE, 3, 1}}));
  std::vector<int> ids;
  for (const wxMenuItem* it : menu->GetMenuItems()) ids.push_back(view_->MenuCommand(it->GetId()));
  EXPECT_EQ(ids, (std::vector<int>{qv::ID_NEW_SLIP_SURFACE, qv::ID_TOGGLE_SHOW, qv::ID_DELETE_SHAPE}));
  const auto items = menu->GetMenuItems();
  EXPECT_EQ(items[0]->GetItemLabelText().utf8_string(), "新規作成－すべり面");
  EXPECT_FALSE(items[1]->IsChecked());  // hidden in this case

  auto command = [&](int id) { view_->RunCommand(id); };
  // "表示" and "削除" are the tree's own; the others go on to the frame.
  command(qv::ID_TOGGLE_SHOW);
  command(qv::ID_DELETE_SHAPE);
  command(qv::ID_NEW_SLIP_SURFACE);
  EXPECT_EQ(Take(), (std::vector<Sent>{{qv::UM_SHOWSHAPE, 3, 1}, {qv::UM_DELETESHAPE, 3, 1}}));
  EXPECT_EQ(frameCommands_, (std::vector<int>{qv::ID_NEW_SLIP_SURFACE}));

  // The root has no menu.
  ctrl_->RightDown(Centre(view_->GetCompos().GetRootFolder(), qv::WsHit::Label));
  EXPECT_EQ(view_->MakeContextMenu(), nullptr);
}

TEST_F(WorkspacePane, TabsAndThePicture) {
  EXPECT_EQ(pane_->GetActiveTab(), 0);
  // What the tab window asks before a click changes the page.
  auto clickAllowed = [&](int tab) {
    wxBookCtrlEvent e(wxEVT_NOTEBOOK_PAGE_CHANGING, pane_->GetTabWindow()->GetId(), tab,
                      pane_->GetActiveTab());
    e.SetEventObject(pane_->GetTabWindow());
    pane_->GetTabWindow()->ProcessWindowEvent(e);
    return e.IsAllowed();
  };
  EXPECT_TRUE(clickAllowed(1));
  pane_->EnableTab(1, false);
  EXPECT_FALSE(clickAllowed(1));
  EXPECT_FALSE(pane_->IsTabEnabled(1));
  pane_->ActivateTab(1);  // the frame may still bring it up
  EXPECT_EQ(pane_->GetActiveTab(), 1);
  pane_->EnableTab(1, true);
  EXPECT_TRUE(clickAllowed(1));
  pane_->ActivateTab(0);
  EXPECT_EQ(pane_->GetActiveTab(), 0);

  view_->RebuildTree(site_->list.get(), Case(1), false);
  pane_->AddShapeItem(5, "B-1", 2, false);
  view_->SelectShape(3, 0);
  view_->GetTreeCtrl()->GetBody()->SetFocus();
  for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
  frame_->Update();
  EXPECT_TRUE(qvtest::SaveClientPng(pane_, "workspace.png"));
}

TEST(WorkspaceInstall, FrameHooksReachThePaneWhileItLives) {
  const qv::FrameHooks saved = qv::GetFrameHooks();
  qv::InstallWorkspacePane();
  qv::FrameHooks& h = qv::GetFrameHooks();
  EXPECT_FALSE(h.hasWorkspace());
  h.clearComposTree(true);  // no pane: nothing happens

  auto* frame = new wxFrame(nullptr, wxID_ANY, "hooks");
  CWorkspaceWnd* pane = qv::MakeWorkspacePaneForFrame(frame);
  EXPECT_TRUE(h.hasWorkspace());
  EXPECT_EQ(qv::GetWorkspacePane(), pane);
  h.rebuildComposTree(nullptr, nullptr, 0);
  h.addShapeItem(3, "すべり面X", 2, 0);
  EXPECT_EQ(pane->GetComposView()->GetCompos().GetCount(3), 1);
  h.renameShapeItem("すべり面Y", 3, 0);
  EXPECT_EQ(pane->GetComposView()->GetTree()->GetText(pane->GetComposView()->GetCompos().FindShapeItem(3, 0)),
            "すべり面Y");
  h.activateWorkspaceTab(1);
  EXPECT_EQ(pane->GetActiveTab(), 1);
  h.enableWorkspaceTab(1, false);
  EXPECT_FALSE(pane->IsTabEnabled(1));

  frame->Destroy();
  for (int i = 0; i < 5; ++i) wxTheApp->Yield(true);
  EXPECT_FALSE(h.hasWorkspace());
  h.selectShapeItem(3, 0);  // the pane has gone: nothing happens
  qv::GetFrameHooks() = saved;
}

}  // namespace
