/*
 * Supplies the main frame's factory for the workspace pane and the hooks through which the frame
 * drives that pane. Both sides share one pointer, set when the pane is built and cleared when it
 * is destroyed. The hooks may thus be installed before a pane exists, and calls made without one
 * do nothing.
 */
#include "app/workspace/workspace_install.h"

#include "app/commands/frame_hooks.h"
#include "app/main_frame.h"
#include "app/workspace/workspace_wnd.h"
#include "app/workspace/ws_compos_view.h"
#include "app/workspace/ws_repeated_arc_view.h"

namespace qv {

namespace {
// Not an owner: the pane belongs to its parent window.
CWorkspaceWnd* thePane = nullptr;
}  // namespace

CWorkspaceWnd* GetWorkspacePane() { return thePane; }

CWorkspaceWnd* MakeWorkspacePaneForFrame(wxWindow* parent) {
  CWorkspaceWnd* pane = CreateWorkspaceWnd(parent);
  thePane = pane;
  // The hooks must not reach a pane that has gone.
  pane->Bind(wxEVT_DESTROY, [pane](wxWindowDestroyEvent& e) {
    // Destroy events of child windows also travel up to the pane, so the sender is checked. The
    // second test keeps a newer pane's pointer when an older pane goes.
    if (e.GetEventObject() == pane && thePane == pane) thePane = nullptr;
    e.Skip();
  });
  return pane;
}

void InstallWorkspacePane() {
  CMainFrame::SetWorkspaceFactory(
      [](wxWindow* parent) -> wxWindow* { return MakeWorkspacePaneForFrame(parent); });

  FrameHooks& h = GetFrameHooks();
  // The hooks read thePane at each call and capture nothing, so they follow a pane that is built
  // again.
  h.hasWorkspace = [] { return thePane != nullptr; };
  h.rebuildComposTree = [](CConditionList* site, CCase* c, int inputScreen) {
    if (thePane) thePane->GetComposView()->RebuildTree(site, c, inputScreen != 0);
  };
  h.rebuildRepeatTree = [](CConditionList* site, CCase* c, CArcCase* arc) {
    if (thePane) thePane->GetRepeatedArcView()->RebuildTree(site, c, arc);
  };
  h.clearComposTree = [](bool inputScreenLayout) {
    if (thePane) thePane->GetComposView()->ClearTree(inputScreenLayout);
  };
  h.selectShapeItem = [](int kind, int index) {
    if (thePane) thePane->GetComposView()->SelectShape(kind, index);
  };
  h.renameShapeItem = [](const std::string& name, int kind, int index) {
    if (thePane) thePane->GetComposView()->RenameShapeItem(name, kind, index);
  };
  h.addShapeItem = [](int kind, const std::string& name, int state, int active) {
    if (thePane) thePane->AddShapeItem(kind, name, state, active != 0);
  };
  h.activateWorkspaceTab = [](int tab) {
    if (thePane) thePane->ActivateTab(tab);
  };
  h.enableWorkspaceTab = [](int tab, bool enable) {
    if (thePane) thePane->EnableTab(tab, enable);
  };
}

}  // namespace qv
