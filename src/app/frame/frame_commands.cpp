// The main frame's menus, command routing, the commands of its bars and the
// enabling of the commands.
#include <algorithm>

#include <wx/aui/auibook.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/printdlg.h>
#include <wx/statusbr.h>

#include "app/app.h"
#include "app/child_frame.h"
#include "app/commands/frame_hooks.h"
#include "app/core/command_ids.h"
#include "lib/base/ui/wx_string.h"
#include "lib/shell/globals.h"
#include "app/frame/bar_style_dlg.h"
#include "app/frame/case_notebook.h"
#include "app/frame/frame_status_bar.h"
#include "app/frame/menu_tables.h"
#include "app/frame/toolbar_customize_dlg.h"
#include "app/frame/toolbar_manager.h"
#include "app/frame/toolbar_tables.h"
#include "app/core/klvwin_doc.h"
#include "app/klvwin_view.h"
#include "app/main_frame.h"
#include "app/view/view_printing.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/unit_filter.h"

namespace {

using qv::ToWx;

// Adds the nodes to the menu in order, calling itself for popups, so the nesting may be of any
// depth. The menu owns the submenus it is given.
void AppendNodes(wxMenu* menu, const std::vector<qv::MenuNode>& nodes) {
  for (const qv::MenuNode& n : nodes) {
    switch (n.kind) {
      case qv::MenuNode::Separator: menu->AppendSeparator(); break;
      case qv::MenuNode::Popup: {
        auto* sub = new wxMenu;
        AppendNodes(sub, n.children);
        menu->AppendSubMenu(sub, ToWx(n.text));
        break;
      }
      case qv::MenuNode::Item: {
        // The status bar shows a command's own prompt where it has one.
        const char* prompt = qv::FindOwnPrompt(n.id);
        // The item gets a menu item id, not the command id; BindBarCommands turns it back. Only
        // commands made wxITEM_CHECK here may be checked later, which is why the update handler
        // there asks IsCheckCommand again.
        menu->Append(qv::MenuItemIdOf(n.id), ToWx(n.text), ToWx(prompt ? prompt : qv::PlainCaption(n.text)),
                     qv::IsCheckCommand(n.id) ? wxITEM_CHECK : wxITEM_NORMAL);
        break;
      }
    }
  }
}

// The top-level nodes are all taken as popups: only their text and children are used.
wxMenuBar* BuildMenuBar(int menuId) {
  auto* bar = new wxMenuBar;
  for (const qv::MenuNode& popup : qv::GetMenuDefinition(menuId)) {
    auto* menu = new wxMenu;
    AppendNodes(menu, popup.children);
    bar->Append(menu, ToWx(popup.text));
  }
  return bar;
}

// A recent-file entry as the menu shows it: number, then the path shortened
// to 30 characters from the front.
wxString RecentEntryLabel(int index, const wxString& path) {
  wxString shown = path;
  constexpr size_t kMax = 30;
  // A path of 40 characters becomes "..." and its last 27, 30 in all, so the file name end stays
  // readable.
  if (shown.length() > kMax) shown = "..." + shown.Right(kMax - 3);
  // Doubled, an ampersand is shown as itself instead of marking an access key. Doing this after
  // the shortening keeps a pair from being cut in two and from counting towards the 30.
  shown.Replace("&", "&&");
  // The number is the entry's access key: index 0 gives "&1".
  return wxString::Format("&%d %s", index + 1, shown);
}

}  // namespace

const char* CMainFrame::NotAvailableMessage() { return "この機能はまだ使用できません。"; }

// The list is built on the first call and kept. It must stay sorted, because TryAfter searches it
// with binary_search, and free of duplicates, because BindBarCommands binds a rule handler for
// each entry; a command found both in a menu and on a toolbar would otherwise appear twice.
const std::vector<int>& CMainFrame::GetAllCommands() {
  static const std::vector<int> ids = [] {
    std::vector<int> all = qv::CollectMenuCommands();
    for (int id : qv::CollectToolBarCommands()) all.push_back(id);
    for (int id = qv::ID_FILE_MRU_FILE1; id <= qv::ID_FILE_MRU_FILE5; ++id) all.push_back(id);
    all.push_back(qv::ID_BAR_STYLE);
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
  }();
  return ids;
}

// Builds both menu bars at once and attaches the one for no case window; SyncMenuBar swaps them
// later. The notebook must already exist, since its close event is bound here.
void CMainFrame::BuildMenus() {
  m_menuNoCase = BuildMenuBar(qv::IDR_MAINFRAME);
  m_menuCase = BuildMenuBar(qv::IDR_CASETYPE);
  SetMenuBar(m_menuNoCase);
  m_currentMenu = qv::IDR_MAINFRAME;

  std::vector<wxAcceleratorEntry> entries;
  // These ids go into the table as they are, without MenuItemIdOf, so an accelerator does not pass
  // through the menu item translation.
  for (const qv::AccelDef& a : qv::GetFrameAccelerators()) entries.emplace_back(a.flags, a.key, a.id);
  SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));

  Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& e) {
    RefreshRecentFileMenu();
    e.Skip();
  });
  // The menu follows the case windows as they open and close.
  Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
    SyncMenuBar();
    e.Skip();
  });
  m_notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSED, [this](wxAuiNotebookEvent& e) {
    // Put off until the notebook has finished with the event, so the menu bar is not exchanged in
    // the middle of closing a page.
    CallAfter([this] { SyncMenuBar(); });
    e.Skip();
  });
}

void CMainFrame::TileCaseWindows() {
  if (!m_notebook) return;
  // Back to one group first: splitting a notebook that is already tiled would add to the old
  // groups.
  CascadeCaseWindows();
  wxWindow* active = m_notebook->GetCurrentPage();
  // Each split puts a new group below the others: in page order from the
  // top, of equal heights.
  if (auto* book = dynamic_cast<qv::CaseNotebook*>(m_notebook)) {
    book->TileVertically();
  } else {
    for (size_t i = 1; i < m_notebook->GetPageCount(); ++i) m_notebook->Split(i, wxBOTTOM);
  }
  // Splitting moves the selection about, so the window that was active before is selected again,
  // found by its pointer.
  if (active) m_notebook->SetSelection(m_notebook->GetPageIndex(active));
}

// Brings the pages of all groups back into one tab group, keeping their order, captions and active
// page. With fewer than two pages there is nothing to join.
void CMainFrame::CascadeCaseWindows() {
  if (!m_notebook || m_notebook->GetPageCount() < 2) return;
  wxWindow* active = m_notebook->GetCurrentPage();
  struct Page {
    wxWindow* window;
    wxString text;
  };
  std::vector<Page> pages;
  for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
    pages.push_back({m_notebook->GetPage(i), m_notebook->GetPageText(i)});
  // Taking every page out removes the emptied groups; put back, the pages
  // share one group again.
  Freeze();
  // RemovePage detaches a window without destroying it, so the pointers in the list stay good.
  // Going from the last page to the first keeps the remaining indices valid. The freeze covers the
  // notebook as a child of the frame, so a CaseNotebook measures its tabs once at the thaw.
  for (size_t i = pages.size(); i > 0; --i) m_notebook->RemovePage(i - 1);
  for (const Page& p : pages) m_notebook->AddPage(p.window, p.text, p.window == active);
  Thaw();
}

// Called on every idle event, so it leaves at once when the right bar is already in place.
void CMainFrame::SyncMenuBar() {
  if (!m_notebook || !m_menuNoCase) return;
  const int wanted = m_notebook->GetPageCount() > 0 ? qv::IDR_CASETYPE : qv::IDR_MAINFRAME;
  if (wanted == m_currentMenu) return;
  // SetMenuBar detaches the former bar without deleting it; its member still holds it for the next
  // swap.
  SetMenuBar(wanted == qv::IDR_CASETYPE ? m_menuCase : m_menuNoCase);
  m_currentMenu = wanted;
  // RefreshRecentFileMenu works on the attached bar only, so the one just put in may still show an
  // old list.
  RefreshRecentFileMenu();
}

// The first entry stays in the menu as the anchor that marks where the list belongs; entries 2 to
// 5 are destroyed and inserted anew. The five command ids must be consecutive.
void CMainFrame::RefreshRecentFileMenu() {
  wxMenuBar* bar = GetMenuBar();
  if (!bar) return;
  wxMenu* fileMenu = nullptr;
  wxMenuItem* first = bar->FindItem(qv::MenuItemIdOf(qv::ID_FILE_MRU_FILE1), &fileMenu);
  if (!first || !fileMenu) return;
  for (int id = qv::ID_FILE_MRU_FILE2; id <= qv::ID_FILE_MRU_FILE5; ++id) {
    // Shorter lists leave some of these items out, and Destroy expects an item that exists.
    if (fileMenu->FindChildItem(qv::MenuItemIdOf(id))) fileMenu->Destroy(qv::MenuItemIdOf(id));
  }
  wxFileHistory* history = theApp.GetRecentFileList();
  const int count = history ? static_cast<int>(std::min<size_t>(history->GetCount(), 5)) : 0;
  // With no history the anchor carries a placeholder text, and its update handler in
  // BindBarCommands disables it, as 0 > 0 is false.
  if (count == 0) {
    first->SetItemLabel(ToWx("最新のファイル"));
    return;
  }
  first->SetItemLabel(RecentEntryLabel(0, history->GetHistoryFile(0)));
  size_t pos = 0;
  fileMenu->FindChildItem(first->GetId(), &pos);
  // With the first entry at position 6 and three files, the other two go in at 7 and 8.
  for (int i = 1; i < count; ++i) {
    fileMenu->Insert(pos + i, qv::MenuItemIdOf(qv::ID_FILE_MRU_FILE1 + i),
                     RecentEntryLabel(i, history->GetHistoryFile(i)));
  }
}

// Binds the frame's own commands, the translation of menu item ids into commands, and the handlers
// that enable and check them. The lambdas use the bars and the notebook when an event arrives, not
// while binding.
void CMainFrame::BindBarCommands() {
  auto on = [this](int id, std::function<void()> f) {
    Bind(
        wxEVT_MENU, [f](wxCommandEvent&) { f(); }, id);
  };
  on(qv::ID_VIEW_WORKSPACE, [this] { OnViewWorkspace(); });
  on(qv::ID_VIEW_INPUT_WINDOW, [this] { OnViewInputWindow(); });
  on(qv::ID_TOOLBAR_CUSTOMIZE, [this] { OnToolbarCustomize(); });
  on(qv::ID_BAR_STYLE, [this] { OnBarStyle(); });
  on(qv::ID_VIEW_TOOLBAR, [this] {
    m_toolBars->ShowToolBar(qv::IDW_TOOLBAR_FILE, !m_toolBars->IsToolBarShown(qv::IDW_TOOLBAR_FILE));
    // Changes to the panes take effect on the screen only with the manager's Update.
    m_mgr.Update();
  });
  on(qv::ID_VIEW_STATUS_BAR, [this] {
    m_status->Show(!m_status->IsShown());
    // The size event makes the frame lay itself out again, so the panes take up or give back the
    // status bar's space.
    SendSizeEvent();
  });
  // Workbook mode off hides the tabs; the case windows stay where they are.
  on(qv::ID_WORKBOOK_MODE,
     [this] { m_notebook->SetTabCtrlHeight(m_notebook->GetTabCtrlHeight() > 0 ? 0 : -1); });

  // Printer and paper for the prints that follow.
  on(qv::ID_FILE_PRINT_SETUP, [this] {
    // The dialog works on a copy of the shared print data, which is replaced only on OK.
    wxPageSetupDialogData data(qv::ViewPrintData());
    wxPageSetupDialog dlg(this, &data);
    if (dlg.ShowModal() == wxID_OK) qv::ViewPrintData() = dlg.GetPageSetupDialogData().GetPrintData();
  });
  on(qv::ID_WINDOW_TILE_HORZ, [this] { TileCaseWindows(); });
  on(qv::ID_WINDOW_CASCADE, [this] { CascadeCaseWindows(); });

  // The application's commands that the frame's menus carry.
  on(qv::ID_APP_ABOUT, [] { theApp.OnAppAbout(); });
  on(qv::ID_HELP_MANUAL, [] { theApp.OnHelpManual(); });
  on(qv::ID_APP_EXIT, [this] { Close(); });
  on(qv::ID_FILE_OPEN_DATA, [] { theApp.OnFileOpen(); });
  on(qv::ID_FILE_SAVE_DATA, [] { theApp.OnFileSave(); });
  on(qv::ID_FILE_SAVE_DATA_AS, [] { theApp.OnFileSaveAs(); });
  on(qv::ID_COMMON_XML_SAVE, [] { theApp.OnSaveCommonTerrainXml(); });
  on(qv::ID_COMMON_XML_LOAD, [] { theApp.OnLoadCommonTerrainXml(); });
  on(qv::ID_CAD_IMPORT, [] { theApp.OnImportCadData(); });
  on(qv::ID_DOS_IMPORT, [] { theApp.OnImportDosFile(); });
  on(qv::ID_DOS_EXPORT, [] { theApp.ExportDosFile(); });
  on(qv::ID_DEFORMATION_ANALYSIS, [this] { OnDeformationOption(); });
  on(qv::ID_SAVE_VERSION1, [] { theApp.SaveOldVersion(1); });
  on(qv::ID_SAVE_VERSION2, [] { theApp.SaveOldVersion(2); });
  on(qv::ID_SAVE_VERSION3, [] { theApp.SaveOldVersion(3); });
  on(qv::ID_SAVE_VERSION4, [] { theApp.SaveOldVersion(4); });
  for (int id = qv::ID_FILE_MRU_FILE1; id <= qv::ID_FILE_MRU_FILE5; ++id) {
    on(id, [id] { theApp.OnOpenRecentFile(id); });
    Bind(
        wxEVT_UPDATE_UI,
        [id](wxUpdateUIEvent& e) {
          wxFileHistory* h = theApp.GetRecentFileList();
          // The third entry has offset 2 and so needs a count of at least 3.
          e.Enable(h && static_cast<int>(h->GetCount()) > id - qv::ID_FILE_MRU_FILE1);
        },
        id);
  }

  // Menu items carry ids of their own (wx limits item ids); they are turned
  // into their commands here, for the command and for its enabling.
  const int firstItem = qv::kMenuItemIdBase;
  const int lastItem = qv::kMenuItemIdBase + qv::MenuItemIdCount() - 1;
  // The new event enters the frame from the start, so TryBefore offers the command to the view,
  // the case window and the application before the frame's own handlers. A menu choice therefore
  // passes TryBefore twice, first with its item id and then with the command id, and the input is
  // committed both times.
  Bind(
      wxEVT_MENU,
      [this](wxCommandEvent& e) {
        wxCommandEvent cmd(wxEVT_MENU, qv::CommandOfMenuItem(e.GetId()));
        cmd.SetEventObject(this);
        cmd.SetInt(e.GetInt());
        ProcessWindowEvent(cmd);
      },
      firstItem, lastItem);
  Bind(
      wxEVT_UPDATE_UI,
      [this](wxUpdateUIEvent& e) {
        const int command = qv::CommandOfMenuItem(e.GetId());
        wxUpdateUIEvent u(command);
        u.SetEventObject(this);
        ProcessWindowEvent(u);
        // Only what a handler really set is copied; otherwise the item would take on the defaults
        // of the fresh event.
        if (u.GetSetEnabled()) e.Enable(u.GetEnabled());
        if (u.GetSetChecked() && qv::IsCheckCommand(command)) e.Check(u.GetChecked());
        if (u.GetSetText()) e.SetText(u.GetText());
      },
      firstItem, lastItem);

  // Enabling.
  for (int id : GetAllCommands()) {
    if (qv::FindCommandRule(id)) Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateRule, this, id);
  }
  // wx tries the handler bound last first, and these do not skip: for an id bound here, a rule
  // bound in the loop above would not be reached.
  Bind(
      wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Check(IsPaneVisible(qv::IDW_WORKSPACE)); },
      qv::ID_VIEW_WORKSPACE);
  Bind(
      wxEVT_UPDATE_UI,
      [this](wxUpdateUIEvent& e) {
        const bool shown = IsPaneVisible(qv::IDW_INPUT_WINDOW);
        e.Check(shown);
        // The editable shape is highlighted exactly while the input window shows.
        if (theConditionList) theConditionList->SetHilight(shown);
      },
      qv::ID_VIEW_INPUT_WINDOW);
  Bind(
      wxEVT_UPDATE_UI,
      [this](wxUpdateUIEvent& e) { e.Check(m_toolBars->IsToolBarShown(qv::IDW_TOOLBAR_FILE)); },
      qv::ID_VIEW_TOOLBAR);
  Bind(
      wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Check(m_status->IsShown()); }, qv::ID_VIEW_STATUS_BAR);
  Bind(
      wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Check(m_notebook->GetTabCtrlHeight() != 0); },
      qv::ID_WORKBOOK_MODE);
}

// Collects the facts the command rules are judged by. Without a case window it returns early,
// leaving the window and case fields at their defaults.
qv::CommandContext CMainFrame::GetCommandContext() const {
  qv::CommandContext c;
  c.restricted = theApp.IsRestrictedMode();
  c.taisakuInUse = theTaisakukou && theTaisakukou->IsUseTaisaku();
  c.editableTerrain = theConditionList && theConditionList->GetEditableType() == 0;
  CChildFrame* window = m_notebook ? GetActiveCaseWindow() : nullptr;
  if (!window) return c;
  c.hasCaseWindow = true;
  c.inputScreen = window->GetDocument()->IsInputScreen();
  if (const CCase* kase = GetActiveCase()) {
    c.repeatSetting = kase->IsRepeatCaseSetting() != 0;
    if (theConditionList) {
      // Kind 0 is the terrain here, as in the editable type above. The cast gives null for a
      // missing shape or one of another class, and the flag is then false.
      const auto* terrain = dynamic_cast<const CSpTopograph*>(kase->GetActiveShape(0, theConditionList));
      c.terrainPolygons = terrain && terrain->GetPolyArray();
    }
  }
  return c;
}

// The context is gathered afresh for each update event, so a change of case or screen shows in the
// menus and toolbars without anyone announcing it.
void CMainFrame::OnUpdateRule(wxUpdateUIEvent& event) {
  const std::optional<qv::CommandState> s = qv::EvaluateCommand(event.GetId(), GetCommandContext());
  if (!s) return;
  // A rule can force SI units, so updating the display changes the unit setting itself. It comes
  // before the check mark below, which then shows the new setting.
  if (s->imposeSIUnits) CUnitFilter::EnableSIUnit(1);
  event.Enable(s->enabled);
  if (event.GetId() == qv::ID_CHANGE_UNITS) event.Check(CUnitFilter::IsEnableSIUnit() != 0);
}

void CMainFrame::OnViewWorkspace() { ShowPane(qv::IDW_WORKSPACE, !IsPaneVisible(qv::IDW_WORKSPACE)); }

void CMainFrame::OnViewInputWindow() {
  ShowPane(qv::IDW_INPUT_WINDOW, !IsPaneVisible(qv::IDW_INPUT_WINDOW));
  // Asks for the pane's real state after the toggle, and sets the highlight now instead of at the
  // next update event.
  if (theConditionList) theConditionList->SetHilight(IsPaneVisible(qv::IDW_INPUT_WINDOW));
}

// A given callback stands in for ShowModal and returns whether the dialog counts as accepted;
// Apply is then called here on its behalf.
bool CMainFrame::OnToolbarCustomize(const std::function<bool(qv::ToolBarCustomizeDlg&)>& run) {
  qv::ToolBarCustomizeDlg dlg(this, *m_toolBars);
  const bool ok = run ? run(dlg) : dlg.ShowModal() == wxID_OK;
  if (ok) {
    if (run) dlg.Apply();
    m_mgr.Update();
  }
  return ok;
}

// A callback has to call the dialog's OnOK itself, since that is what writes the three words;
// returning true without it puts the present styles back unchanged.
bool CMainFrame::OnBarStyle(const std::function<bool(CBarStyleDlg&)>& run) {
  // One word for all toolbars (the styles are applied to every toolbar
  // alike) and one for the other control bars.
  std::uint32_t toolbarWord = m_toolBars->GetToolBarStyle();
  std::uint32_t dockWord = m_toolBars->GetControlBarStyle();
  std::uint32_t fixedWord = m_toolBars->IsFixedSize() ? qv::kBarSizeFixed : 0;
  CBarStyleDlg dlg(&fixedWord, &toolbarWord, &dockWord, this);
  const bool ok = run ? run(dlg) : dlg.ShowModal() == wxID_OK;
  // Cancel leaves before anything is applied or the data is marked as modified.
  if (!ok) return false;
  SetDataModified(1);
  m_toolBars->SetBarStyles(toolbarWord, dockWord, (fixedWord & qv::kBarSizeFixed) != 0);
  if (!(toolbarWord & qv::kBarFlatButtons)) m_toolBars->EnableCoolLook(false, qv::kBarStyleBits);
  CallAfter([this] { m_mgr.Update(); });
  return true;
}

// Offers menu and update events to the active view, its case window and the application, in that
// order, before the frame's own handlers. The first to handle one ends the search.
bool CMainFrame::TryBefore(wxEvent& event) {
  const wxEventType type = event.GetEventType();
  if (!m_routing && m_notebook && (type == wxEVT_MENU || type == wxEVT_UPDATE_UI)) {
    // Toolbar buttons and accelerators leave the focus where it is: a value
    // still being typed in the input window must reach the site before a
    // save or a calculation reads it.
    if (type == wxEVT_MENU) qv::CallHook(qv::GetFrameHooks().commitInput);
    // While set, an event that reaches the frame from inside a handler skips this route, so the
    // routing cannot call itself. That includes events arriving while such a handler shows a modal
    // dialog.
    m_routing = true;
    bool handled = false;
    if (CChildFrame* window = GetActiveCaseWindow()) {
      // ProcessEventLocally does not pass the event up to the parents, which would bring it back
      // to this frame.
      if (wxWindow* view = window->GetView()) handled = view->GetEventHandler()->ProcessEventLocally(event);
      if (!handled) handled = window->GetEventHandler()->ProcessEventLocally(event);
    }
    if (!handled && wxTheApp) handled = wxTheApp->ProcessEventLocally(event);
    m_routing = false;
    if (handled) return true;
  }
  return wxFrame::TryBefore(event);
}

// Reached only by events no handler took. View commands without a case window are disabled, and
// other known commands get a message.
bool CMainFrame::TryAfter(wxEvent& event) {
  if (wxFrame::TryAfter(event)) return true;
  const int id = event.GetId();
  // Without a case window the section view's commands have no one to run them.
  const bool noView = qv::IsViewCommand(id) && !(m_notebook && GetActiveCaseWindow());
  if (event.GetEventType() == wxEVT_UPDATE_UI && noView) {
    static_cast<wxUpdateUIEvent&>(event).Enable(false);
    return true;
  }
  // A view command chosen without a case window ends here quietly, with no message.
  if (event.GetEventType() != wxEVT_MENU || noView) return false;
  const std::vector<int>& ids = GetAllCommands();
  // Ids outside the command list, such as those of wx itself, stay unhandled.
  if (!std::binary_search(ids.begin(), ids.end(), id)) return false;
  // A command of the menus or toolbars that nothing handles yet.
  const std::string caption = qv::CommandCaption(id);
  // The caption goes in brackets on a line of its own; a command without one gets the bare
  // message.
  theApp.ShowMessage((caption.empty() ? std::string() : "「" + caption + "」\n") + NotAvailableMessage());
  return true;
}
