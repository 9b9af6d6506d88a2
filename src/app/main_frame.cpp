#include "app/main_frame.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <wx/aui/auibook.h>
#include <wx/display.h>
#include <wx/icon.h>
#include <wx/panel.h>

#include "app/app.h"
#include "app/app_bitmaps.h"
#include "app/child_frame.h"
#include "app/core/command_ids.h"
#include "lib/shell/dialog_ids.h"
#include "app/core/frame_profile.h"
#include "app/core/globals.h"
#include "lib/shell/globals.h"
#include "app/core/lifecycle_trace.h"
#include "app/frame/case_notebook.h"
#include "app/frame/frame_status_bar.h"
#include "app/frame/toolbar_manager.h"
#include "app/splash_wnd.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/unit_filter.h"

namespace {

CMainFrame::PaneFactory& WorkspaceFactory() {
  static CMainFrame::PaneFactory f;
  return f;
}

CMainFrame::PaneFactory& InputWindowFactory() {
  static CMainFrame::PaneFactory f;
  return f;
}

constexpr const char* kWorkspacePane = "workspace";
constexpr const char* kInputPane = "input";

wxWindow* MakePane(const CMainFrame::PaneFactory& factory, wxWindow* parent) {
  wxWindow* w = factory ? factory(parent) : nullptr;
  return w ? w : new wxPanel(parent);
}

}  // namespace

void CMainFrame::SetWorkspaceFactory(PaneFactory factory) { WorkspaceFactory() = std::move(factory); }
void CMainFrame::SetInputWindowFactory(PaneFactory factory) { InputWindowFactory() = std::move(factory); }

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() {
  m_mgr.UnInit();
  // The menu bar that is not shown belongs to no window.
  if (m_menuNoCase && m_menuNoCase != GetMenuBar()) delete m_menuNoCase;
  if (m_menuCase && m_menuCase != GetMenuBar()) delete m_menuCase;
  qv::TraceLifecycle("main frame destroyed");
}

bool CMainFrame::Create() {
  if (!wxFrame::Create(nullptr, wxID_ANY, wxString::FromUTF8(theApp.MakeFrameTitle()), wxDefaultPosition,
                       wxSize(1200, 800))) {
    return false;
  }
  wxIcon icon;
  icon.CopyFromBitmap(qv::MakeIconBitmap());
  SetIcon(icon);

  m_mgr.SetManagedWindow(this);
  m_notebook = new qv::CaseNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS);
  m_mgr.AddPane(m_notebook, wxAuiPaneInfo().Name("cases").CenterPane().PaneBorder(false));
  // The selected tab's case window becomes the active one.  One handler for
  // every window: a handler bound by each window made every event of the
  // notebook search thousands of them once a terrain file opened as many.
  m_notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, [this](wxAuiNotebookEvent& e) {
    e.Skip();
    if (e.GetEventObject() != m_notebook || e.GetSelection() == wxNOT_FOUND) return;
    if (auto* window =
            dynamic_cast<CChildFrame*>(m_notebook->GetPage(static_cast<size_t>(e.GetSelection())))) {
      window->ActivateFrame();
    }
  });
  BuildBars();
  BuildMenus();
  BindBarCommands();

  ReadProfile();
  m_mgr.Update();

  Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
  Bind(wxEVT_ACTIVATE, &CMainFrame::OnActivate, this);

  CSplashWnd::ShowSplashScreen(this);
  CSplashWnd::HideSplashScreen();
  return true;
}

// The eight toolbars, the status bar and the two docking panes.
void CMainFrame::BuildBars() {
  m_toolBars =
      std::make_unique<qv::ToolBarManager>(this, m_mgr, std::vector<std::string>{kWorkspacePane, kInputPane});
  m_toolBars->DefineDefaultToolBars();

  m_status = new qv::FrameStatusBar(this);
  SetStatusBar(m_status);
  SetStatusBarPane(0);

  m_workspace = MakePane(WorkspaceFactory(), this);
  // Wide enough for the tree's name and state columns; 220 is the least.
  const int workspaceWidth = std::max(220, m_workspace->GetBestSize().x);
  m_mgr.AddPane(m_workspace, wxAuiPaneInfo()
                                 .Name(kWorkspacePane)
                                 .Caption(wxString::FromUTF8("ケース構成要素"))
                                 .Left()
                                 .Layer(0)
                                 .Row(0)
                                 .Position(0)
                                 .BestSize(workspaceWidth, 400)
                                 .MinSize(120, 100));
  m_inputWnd = MakePane(InputWindowFactory(), this);
  // The input window's grids decide its width; 150 is the least.
  const wxSize best = m_inputWnd->GetBestSize();
  m_mgr.AddPane(m_inputWnd, wxAuiPaneInfo()
                                .Name(kInputPane)
                                .Caption(wxString::FromUTF8("入力データ"))
                                .Left()
                                .Layer(0)
                                .Row(1)
                                .Position(0)
                                .BestSize(std::max(150, best.x), 400)
                                .MinSize(150, 100));
  // The docking panes take the control-bar style (all four bits at first).
  m_toolBars->SetBarStyles(m_toolBars->GetToolBarStyle(), m_toolBars->GetControlBarStyle(),
                           m_toolBars->IsFixedSize());
}

void CMainFrame::SetCasePaneText(const std::string& text) {
  if (m_status) m_status->SetStatusText(wxString::FromUTF8(text), qv::FrameStatusBar::kCasePane);
}

void CMainFrame::SetCoordinatePaneText(const std::string& text) {
  if (m_status) {
    m_status->SetStatusText(wxString::FromUTF8(text), qv::FrameStatusBar::kCoordinatePane);
  }
}

bool CMainFrame::IsPaneVisible(int paneId) const {
  wxWindow* w = paneId == qv::IDW_WORKSPACE ? m_workspace : m_inputWnd;
  const wxAuiPaneInfo& pane = const_cast<wxAuiManager&>(m_mgr).GetPane(w);
  return pane.IsOk() && pane.IsShown();
}

void CMainFrame::ShowPane(int paneId, bool show) {
  wxWindow* w = paneId == qv::IDW_WORKSPACE ? m_workspace : m_inputWnd;
  wxAuiPaneInfo& pane = m_mgr.GetPane(w);
  if (!pane.IsOk()) return;
  pane.Show(show);
  m_mgr.Update();
}

void CMainFrame::SaveBarState() {
  qv::Profile& profile = theApp.GetProfile();
  m_toolBars->SaveBarState(profile);
  m_toolBars->SaveManagerState(profile);
}

void CMainFrame::ReadProfile() {
  std::error_code ec;
  const std::string cwd = std::filesystem::current_path(ec).string();
  qv::Profile& profile = theApp.GetProfile();
  // "Version" 100 says a bar layout was saved; otherwise (a first run, or
  // the value lost) the default layout is saved at once.
  const bool haveLayout =
      profile.GetInt(qv::kProfileSection, qv::kKeyVersion, -1) == qv::kProfileLayoutVersion;
  const qv::FrameProfileAtStart v = qv::ReadFrameProfile(profile, cwd);
  bool restored = false;
  if (haveLayout && !v.firstRun) {
    m_toolBars->LoadManagerState(profile);
    restored = m_toolBars->LoadBarState(profile);
  }
  if (!restored) {
    m_toolBars->ResetLayout();
    SaveBarState();
  }
  CUnitFilter::EnableSIUnit(v.siUnit ? 1 : 0);
  theBoringStartup = v.boringStartup;
  // A stored folder that is gone leaves the current one in force.
  std::filesystem::current_path(v.lastDirectory, ec);
  CCase::SetGanmaW(v.ganmaW);
  profile.Flush();
}

void CMainFrame::WriteProfile() {
  std::error_code ec;
  qv::FrameProfileAtExit v;
  v.maximized = IsMaximized();
  v.siUnit = CUnitFilter::IsEnableSIUnit() != 0;
  v.boringStartup = theBoringStartup;
  v.currentDirectory = std::filesystem::current_path(ec).string();
  v.ganmaW = CCase::GetGanmaW();
  qv::WriteFrameProfile(theApp.GetProfile(), v);
  SaveBarState();
  theApp.GetProfile().Flush();
  qv::TraceLifecycle("profile written");
}

CChildFrame* CMainFrame::AddCaseWindow(const std::string& name, bool inputScreen) {
  CChildFrame* child = AddCaseWindow(std::make_unique<CKLVwinDoc>(name, inputScreen), true);
  SyncMenuBar();
  return child;
}

std::vector<CChildFrame*> CMainFrame::GetCaseWindows() const {
  std::vector<CChildFrame*> windows;
  for (size_t i = 0; i < m_notebook->GetPageCount(); ++i) {
    if (auto* child = dynamic_cast<CChildFrame*>(m_notebook->GetPage(i))) windows.push_back(child);
  }
  return windows;
}

CChildFrame* CMainFrame::GetActiveCaseWindow() const {
  const int sel = m_notebook->GetSelection();
  return sel == wxNOT_FOUND ? nullptr : dynamic_cast<CChildFrame*>(m_notebook->GetPage(sel));
}

void CMainFrame::CloseAllCaseWindows() {
  m_notebook->DeleteAllPages();
  SyncMenuBar();
  qv::TraceLifecycle("case windows closed");
}

void CMainFrame::FitToDisplay() {
  const int index = wxDisplay::GetFromWindow(this);
  const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
  const wxRect r = GetRect();
  const qv::Rect fitted = qv::FitWindowToArea({r.x, r.y, r.GetRight() + 1, r.GetBottom() + 1},
                                              {area.x, area.y, area.GetRight() + 1, area.GetBottom() + 1});
  // The bars' least sizes must not hold the window larger than the screen.
  const wxSize least = GetMinSize();
  if (least.x > fitted.Width() || least.y > fitted.Height())
    SetMinSize(wxSize(std::min(least.x, fitted.Width()), std::min(least.y, fitted.Height())));
  SetSize(fitted.left, fitted.top, fitted.Width(), fitted.Height());
}

void CMainFrame::ShowWithCommand(int showCommand) {
  FitToDisplay();
  if (showCommand == qv::kShowMaximized) Maximize(true);
  Show(true);
  Update();
}

void CMainFrame::UpdateFrameTitle() { SetTitle(wxString::FromUTF8(theApp.MakeFrameTitle())); }

void CMainFrame::OnActivate(wxActivateEvent& event) {
  UpdateFrameTitle();
  event.Skip();
}

void CMainFrame::OnClose(wxCloseEvent& event) {
  // An open anchor check ends first: values typed into it and not yet
  // calculated are asked about before the save question.
  if (event.CanVeto() && theTaisakukou) theTaisakukou->CloseAllModelessDialog();
  if (event.CanVeto() && theApp.SaveModifiedPrompt() == qv::IDCANCEL) {
    event.Veto();
    return;
  }
  // Without a veto (the session ends) the data are not offered for saving.
  theInteractiveClose = 0;
  WriteProfile();
  CloseAllCaseWindows();
  Destroy();
}
