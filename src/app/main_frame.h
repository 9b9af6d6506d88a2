#pragma once
// CMainFrame: the program's one main window, a tabbed frame in which every
// case window is a tab; the first tab, "入力画面", is the input screen.
// It reads its profile values when it is built and writes them when it
// closes.  The toolbars, menu bar, status bar and the two docking panes are
// added in BuildBars().

#include <memory>
#include <string>
#include <vector>

#include <wx/aui/aui.h>
#include <wx/frame.h>

#include "app/core/messages.h"

class CArcCase;
class CCase;
class CCaseArray;
class CChildFrame;
class CKLVwinDoc;
class CKLVwinView;
class CShape;
class CTansuiArc;
class wxAuiNotebook;
class wxDropFilesEvent;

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
  // (main_frame_services.cpp, main_frame_messages.cpp, commands/)
  // The case windows: the active one is the selected tab.
  CKLVwinView* GetActiveChildView() const;
  CKLVwinDoc* GetActiveDocument() const;
  CCase* GetActiveCase() const;
  CArcCase* GetActiveArcCase() const;
  // Empties out, then appends the case (arc case, impounded-water arc) of
  // every case window in tab order, the input screen only when asked;
  // returns the count.
  int GetAllCases(CCaseArray* out, bool includeInputScreen) const;
  int GetAllArcCases(std::vector<CArcCase*>* out, bool includeInputScreen) const;
  int GetAllTansuiArcs(std::vector<CTansuiArc*>* out, bool includeInputScreen) const;
  void RedrawAllViews();
  void RefreshWorkspace();
  // Forgets the last window number and the last normal case; after all
  // case windows were closed.
  void ResetEditState();
  void OnCaseFrameActivated(CChildFrame* frame);
  static void OnCaseFrameActivatedStatic(CChildFrame* frame);
  // A case window is going away: the frame drops what it kept of it.
  static void OnCaseWindowDestroyed(CChildFrame* frame);
  // Opens a case window for the document (a tab, activated when asked).
  CChildFrame* AddCaseWindow(std::unique_ptr<CKLVwinDoc> doc, bool activate = true);
  void ActivateCaseWindow(CChildFrame* window);
  // Closes one case window as its document rules: asks (OK/Cancel) and
  // refuses the input screen while theInteractiveClose is 1, silently
  // otherwise.  True when the window was closed.
  bool CloseCaseWindow(CChildFrame* window);
  int GetLastWindowNumber() const { return m_nLastWindowNumber; }
  CCase* GetLastNormalCase() const { return m_pLastNormalCase; }
  int GetAutoRedraw() const { return m_nAutoRedraw; }

  // The custom messages of the frame (qv::UM_*) and ID_REDRAW_IF_AUTO.
  qv::LRESULT HandleMessage(unsigned msg, qv::WPARAM wParam, qv::LPARAM lParam);
  void OnRedrawIfAuto();

  // Shape, point and case commands (commands/).
  CShape* NewShape(int kind);
  qv::LRESULT OnDeleteShape(int kind, int index);
  void OnBoringInput();
  void OnMouseInput();
  void OnChangeCaseEntry();
  void OnDeleteCase();
  void OnShowInputScreen();
  void OnSiteSettings();
  void OnGridSettings();
  void OnStratumNames();
  void OnCheckSheet();
  void OnNewRepeatElement(int kind);
  // A file dropped on the frame.
  void OnDropFile(const std::string& path);

 private:
  // Registers the frame as the main message target and binds the
  // commands while the frame exists.
  class MessageBinding : public qv::MessageTarget {
   public:
    explicit MessageBinding(CMainFrame* frame);
    ~MessageBinding() override;
    qv::LRESULT HandleMessage(unsigned msg, qv::WPARAM wParam, qv::LPARAM lParam) override;

   private:
    CMainFrame* m_pFrame;
  };
  void BindCaseCommands();
  void OnDropFiles(wxDropFilesEvent& event);
  qv::LRESULT OnNewCaseFromActive(const std::string& name);
  qv::LRESULT OnActivateCase(const std::string& name);
  qv::LRESULT OnCaseActivated(int number, int fromFrame);
  qv::LRESULT OnAddRepeatElement(int kind, qv::LPARAM parameter);
  void SetWorkspaceMode(int tab);
  void InputTabChanged(int kind, int index);
  void SetEditShape(int kind, int index);
  void InvalidateActiveView();
  void ShowCaseNameInStatusBar(const std::string& name);
  CShape* CreateOrReuseShape(int kind);

  int m_nLastWindowNumber = -1;
  CCase* m_pLastNormalCase = nullptr;
  int m_nAutoRedraw = 1;
  MessageBinding m_messageBinding{this};

 public:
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
