#pragma once
// Puts the workspace pane into the program: the main frame builds it
// through its pane factory, and the frame's workspace hooks (rebuild,
// clear, select, rename, new item, tabs) reach the pane while it exists.
// Call once before the main frame is built.

class CWorkspaceWnd;
class wxWindow;

namespace qv {

void InstallWorkspacePane();
// What the frame's pane factory runs: builds the pane that the hooks reach
// until it is destroyed.
CWorkspaceWnd* MakeWorkspacePaneForFrame(wxWindow* parent);
// The pane the frame built, or null.
CWorkspaceWnd* GetWorkspacePane();

}  // namespace qv
