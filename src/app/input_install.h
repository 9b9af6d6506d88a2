#pragma once
// Puts the input-data window into the main frame: the frame's docking pane
// "入力データ" is built by qv::CreateInputWnd, the frame's input-window hooks
// reach it, and the window asks the frame for the active case window.

namespace qv {

// Call before the main frame is built.
void InstallInputWindow();

}  // namespace qv
