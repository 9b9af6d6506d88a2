#pragma once
// The slope-frame commands of the program: the reference-value tables of
// the settings menu ("標準枠断面", "のり枠の単位体積重量", "中詰材の単位体積
// 重量") on the application's settings, and the slope-face bar "勾配入力"
// (command 32858) with the frame hooks that update and hide it.

class CMainFrame;
class CInputSlopeDlg;

namespace qv {

// Binds the commands on the application object (the main frame routes
// unhandled commands to it) and sets the frame hooks of the slope-face
// bar.  Call once at start-up, before the main frame is built.
void InstallHanCommands();

// The slope-face bar of the frame, created on first use (null without a
// frame).
CInputSlopeDlg* GetSlopeBar(CMainFrame* frame, bool create);

}  // namespace qv
