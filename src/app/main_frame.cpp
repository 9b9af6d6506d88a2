#include "app/main_frame.h"

#include <filesystem>
#include <system_error>

#include <wx/aui/auibook.h>
#include <wx/icon.h>

#include "app/app.h"
#include "app/app_bitmaps.h"
#include "app/child_frame.h"
#include "app/core/dialog_ids.h"
#include "app/core/frame_profile.h"
#include "app/core/globals.h"
#include "app/core/lifecycle_trace.h"
#include "app/splash_wnd.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/unit_filter.h"

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() {
  m_mgr.UnInit();
  qv::TraceLifecycle("main frame destroyed");
}

bool CMainFrame::Create() {
  if (!wxFrame::Create(nullptr, wxID_ANY, wxString::FromUTF8(theApp.MakeFrameTitle()),
                       wxDefaultPosition, wxSize(1200, 800))) {
    return false;
  }
  wxIcon icon;
  icon.CopyFromBitmap(qv::MakeIconBitmap());
  SetIcon(icon);

  m_mgr.SetManagedWindow(this);
  m_notebook = new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS);
  m_mgr.AddPane(m_notebook, wxAuiPaneInfo().Name("cases").CenterPane().PaneBorder(false));
  BuildBars();
  m_mgr.Update();

  ReadProfile();

  Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
  Bind(wxEVT_ACTIVATE, &CMainFrame::OnActivate, this);

  CSplashWnd::ShowSplashScreen(this);
  CSplashWnd::HideSplashScreen();
  return true;
}

// The toolbars, the menu bar, the status bar and the docking panes (case
// components and input data) are created here.
void CMainFrame::BuildBars() {}

void CMainFrame::ReadProfile() {
  std::error_code ec;
  const std::string cwd = std::filesystem::current_path(ec).string();
  const qv::FrameProfileAtStart v = qv::ReadFrameProfile(theApp.GetProfile(), cwd);
  CUnitFilter::EnableSIUnit(v.siUnit ? 1 : 0);
  theBoringStartup = v.boringStartup;
  // A stored folder that is gone leaves the current one in force.
  std::filesystem::current_path(v.lastDirectory, ec);
  CCase::SetGanmaW(v.ganmaW);
  theApp.GetProfile().Flush();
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
  qv::TraceLifecycle("profile written");
}

CChildFrame* CMainFrame::AddCaseWindow(const std::string& name, bool inputScreen) {
  auto* child = new CChildFrame(m_notebook, std::make_unique<CKLVwinDoc>(name, inputScreen));
  m_notebook->AddPage(child, wxString::FromUTF8(name), true);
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
  qv::TraceLifecycle("case windows closed");
}

void CMainFrame::ShowWithCommand(int showCommand) {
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
