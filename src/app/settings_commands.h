#pragma once
// The settings commands of the application: the unit system and precision
// (with the conversion of the site when the system changes) and the
// extension of slip surfaces; and the boring and grid dialogs that the main
// frame's commands open through its hooks.

class CMainFrame;

namespace qv {

// Binds the commands on the frame and fills the frame's dialog hooks.
void BindSettingsCommands(CMainFrame* frame);

}  // namespace qv
