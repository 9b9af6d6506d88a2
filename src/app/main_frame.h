#pragma once
// CMainFrame: the program's one main window, a tabbed frame in which every
// case window is a tab; the first tab, "入力画面", is the input screen.
// It reads its profile values when it is built and writes them when it
// closes.  The toolbars, menu bar, status bar and the two docking panes are
// added in BuildBars().

#include <string>
#include <vector>

#include <wx/aui/aui.h>
#include <wx/frame.h>

class CChildFrame;
class wxAuiNotebook;

class CMainFrame : public wxFrame {
 public:
  CMainFrame();
  ~CMainFrame() override;

  // Builds the window (hidden); false when it cannot be built.
  bool Create();

  // Opens a case window as a new tab and activates it.
  CChildFrame* AddCaseWindow(const std::string& name, bool inputScreen);
  std::vector<CChildFrame*> GetCaseWindows() const;
  CChildFrame* GetActiveCaseWindow() const;
  // Closes every case window.
  void CloseAllCaseWindows();
  wxAuiNotebook* GetNotebook() const { return m_notebook; }

  // Shows the window with a stored show command (3 maximised, else normal).
  void ShowWithCommand(int showCommand);
  // The window text := CKLVwinApp::MakeFrameTitle().
  void UpdateFrameTitle();

  // --- services and messages ---
  // --- end of services and messages ---

 private:
  void BuildBars();
  void ReadProfile();
  void WriteProfile();
  void OnClose(wxCloseEvent& event);
  void OnActivate(wxActivateEvent& event);

  wxAuiManager m_mgr;
  wxAuiNotebook* m_notebook = nullptr;
};
