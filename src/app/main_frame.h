#pragma once
// CMainFrame: the program's one main window, a tabbed frame in which every
// case window is a tab; the first tab, "入力画面", is the input screen.
// Around the tabs, on a wxAUI manager: the eight toolbars in two rows, the
// menu bar (one menu while no case window is open, another while one is),
// the seven-pane status bar and the two docking panes "ケース構成要素"
// (workspace) and "入力データ" (input window).  The bar layout and the
// frame's profile values are read when it is built and written when it
// closes.
//
// Commands are routed as the program has always routed them: the active
// case window's view, then its frame, then the application, then the main
// frame's own handlers.  A menu or toolbar command that nobody handles
// says that it is not available yet.

#include <cstdint>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/aui/aui.h>
#include <wx/frame.h>

#include "lib/shell/messages.h"
#include "app/core/update_rules.h"

class CArcCase;
class CBarStyleDlg;
class CCase;
class CCaseArray;
class CChildFrame;
class CDPoint;
class CKLVwinDoc;
class CKLVwinView;
class CShape;
class CTansuiArc;
class wxAuiNotebook;
class wxDropFilesEvent;
class wxMenuBar;
class wxUpdateUIEvent;

namespace qv {
class FrameStatusBar;
class ToolBarManager;
class ToolBarCustomizeDlg;
}  // namespace qv

class CMainFrame : public wxFrame {
 public:
  // Builds the window of a docking pane on the frame.  The workspace and
  // the input window set theirs before the frame is built; without one the
  // pane holds a plain panel.
  using PaneFactory = std::function<wxWindow*(wxWindow* parent)>;
  static void SetWorkspaceFactory(PaneFactory factory);
  static void SetInputWindowFactory(PaneFactory factory);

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
  // Window menu: "並べて表示" shows every case window at once, one above
  // the other; "重ねて表示" gathers them again as tabs of one group.  Order
  // and the active window stay.
  void TileCaseWindows();
  void CascadeCaseWindows();
  wxAuiNotebook* GetNotebook() const { return m_notebook; }

  // Shows the window with a stored show command (3 maximised, else normal),
  // first fitted to the display's client area.
  void ShowWithCommand(int showCommand);
  // Keeps the window within the client area of its display.
  void FitToDisplay();
  // The window text := CKLVwinApp::MakeFrameTitle().
  void UpdateFrameTitle();

  // ---- bars ----
  wxAuiManager& GetAuiManager() { return m_mgr; }
  qv::ToolBarManager& GetToolBarManager() { return *m_toolBars; }
  qv::FrameStatusBar* GetFrameStatusBar() const { return m_status; }
  // Status pane 1 (the active case's name) and pane 2 (the mouse position).
  void SetCasePaneText(const std::string& text);
  void SetCoordinatePaneText(const std::string& text);
  // The docking panes' windows (IDW_WORKSPACE, IDW_INPUT_WINDOW).
  wxWindow* GetWorkspacePane() const { return m_workspace; }
  wxWindow* GetInputWindowPane() const { return m_inputWnd; }
  bool IsPaneVisible(int paneId) const;
  void ShowPane(int paneId, bool show);
  // IDR_MAINFRAME (128) while no case window is open, else IDR_CASETYPE (130).
  int GetCurrentMenu() const { return m_currentMenu; }
  // Puts up the menu that fits the open case windows.
  void SyncMenuBar();
  // Saves the dock state and the toolbar manager's settings in the profile.
  void SaveBarState();

  // ---- commands of the bars ----
  void OnViewWorkspace();
  void OnViewInputWindow();
  // The customisation and bar-style dialogs; run shows the dialog and
  // returns true for OK (tests replace it; default: modal).
  bool OnToolbarCustomize(const std::function<bool(qv::ToolBarCustomizeDlg&)>& run = {});
  bool OnBarStyle(const std::function<bool(CBarStyleDlg&)>& run = {});
  // "変形解析（オプション）" (deformation_command.cpp): the case list and
  // the new-case form of the deformation hand-over, until a step ends it.
  void OnDeformationOption();
  bool RunDeformationOptionStep();
  // What the enabling rules look at, from the active case window.
  qv::CommandContext GetCommandContext() const;
  // Every command of the menus and toolbars.
  static const std::vector<int>& GetAllCommands();
  // The message of a command that is not available yet.
  static const char* NotAvailableMessage();

  // --- services and messages ---
  // (main_frame_services.cpp, main_frame_messages.cpp, commands/)
  // The case windows: the active one is the selected tab, whose document
  // is the case list's active one.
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
  // Opens a case window for the document (a tab, activated when asked);
  // the document joins the program's case list (CKLVwinApp::GetCaseList).
  CChildFrame* AddCaseWindow(std::unique_ptr<CKLVwinDoc> doc, bool activate = true);
  // Opens a case window over a document the case list already holds.
  CChildFrame* OpenCaseView(CKLVwinDoc* doc, bool activate);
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
  // What the larger messages do (HandleMessage's cases).
  void OnAdjustDataSize();
  qv::LRESULT OnAddPoint(const CDPoint* point);
  void OnShowShape(bool show, int kind, int index);
  void OnSetShapeActive(bool active, int kind, int index);
  void OnShowBorings();
  int OnGetCaseNames(std::vector<std::string>* names);

  // Shape, point and case commands (commands/).
  CShape* NewShape(int kind);
  qv::LRESULT OnDeleteShape(int kind, int index);
  void OnBoringInput();
  // A boring double-clicked in the workspace tree: the boring dialog with
  // that boring's row current (on the input screen, where borings are
  // edited; elsewhere the user is told so).
  void EditBoring(int index);
  // After the site or grid settings: views fitted again when the site's
  // range changed (before: lower X, upper X, lower Y, upper Y), then redrawn.
  void RedrawAfterRangeChange(const std::array<double, 4>& before);
  // The boring row the boring dialog is to start on (-1: the first), once.
  int TakeBoringRow();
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
  // Registers the frame as the main message target and binds the commands
  // while the frame exists.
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
  void ShowNewRepeatLine(int kind, int index);
  // After tabs were deleted: the case list's active document is the
  // selected tab's again.
  void SyncActiveDocument();
  CShape* CreateOrReuseShape(int kind);

  int m_nLastWindowNumber = -1;
  CCase* m_pLastNormalCase = nullptr;
  int m_nAutoRedraw = 1;
  MessageBinding m_messageBinding{this};

 public:
  // --- end of services and messages ---

 protected:
  // Command routing: view, case frame and application before the frame.
  bool TryBefore(wxEvent& event) override;
  bool TryAfter(wxEvent& event) override;

 private:
  void BuildBars();
  void BuildMenus();
  void BindBarCommands();
  void OnUpdateRule(wxUpdateUIEvent& event);
  void RefreshRecentFileMenu();
  void ReadProfile();
  void WriteProfile();
  void OnClose(wxCloseEvent& event);
  void OnActivate(wxActivateEvent& event);

  wxAuiManager m_mgr;
  wxAuiNotebook* m_notebook = nullptr;
  int m_nBoringRow = -1;  // the boring row the next boring dialog starts on
  std::unique_ptr<qv::ToolBarManager> m_toolBars;
  qv::FrameStatusBar* m_status = nullptr;
  wxWindow* m_workspace = nullptr;
  wxWindow* m_inputWnd = nullptr;
  wxMenuBar* m_menuNoCase = nullptr;
  wxMenuBar* m_menuCase = nullptr;
  int m_currentMenu = 0;
  bool m_routing = false;
};
