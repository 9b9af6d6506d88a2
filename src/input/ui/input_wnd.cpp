/*
 * Hosts the five input pages in a notebook and routes selections, picked points and edit commands
 * to the right one. The constructor fills the host callbacks, builds the pages with them and
 * registers the pages with m_logic, which decides what each page shows. Pages are stored by shape
 * kind while the notebook counts by tab position, so every step from a tab to a page goes through
 * qv::KindFromTab. Point commands act on the grid of the active page and do nothing when that page
 * has none.
 */
#include "input/ui/input_wnd.h"

#include <wx/app.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "input/point_command_ids.h"
#include "input/ui/input_base_dlg.h"
#include "input/ui/input_correct_point_dlg.h"
#include "input/ui/iw_pages.h"
#include "lib/base/ui/wx_string.h"
#include "lib/controls/spread_sheet.h"
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "lib/shell/prompts.h"
#include "lib/sitemodel/shape.h"

namespace {

// Set by the constructor and cleared by the destructor; it doesn't own the window.
CInputWnd* g_inputWnd = nullptr;

// Tab labels in tab order; their blanks are part of the labels.
const char* const kTabLabels[qv::kInputPageCount] = {"   地形   ", "  地層線  ", " すべり面 ", "   水位   ",
                                                     "　 荷重　 "};

using qv::ToWx;

}  // namespace

// The host is filled before the pages are made, because their constructors receive it.
CInputWnd::CInputWnd(wxWindow* parent, wxWindowID id) : wxPanel(parent, id) {
  g_inputWnd = this;
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  m_host.site = [] { return theConditionList; };
  m_host.redrawIfAuto = [] { qv::SendToMainFrame(qv::UM_REDRAW_IF_AUTO); };
  m_host.setAutoRedraw = [](int f) { qv::SendToMainFrame(qv::UM_SETAUTOREDRAW, f); };
  m_host.shapeRenamed = [](int k, int i) {
    qv::SendToMainFrame(qv::UM_SHAPERENAMED, static_cast<qv::WPARAM>(k), i);
  };
  m_host.tabChanged = [](int k, int i) {
    qv::SendToMainFrame(qv::UM_INPUTTABCHANGED, static_cast<qv::WPARAM>(k), i);
  };
  m_host.setModified = [] { SetDataModified(1); };
  // dx and dy are written only on OK; after a cancel the callback returns false and the caller's
  // values are unchanged.
  m_host.correctDialog = [this](bool x, bool y, double& dx, double& dy) {
    CInputCorrectPointDlg dlg(this);
    dlg.EnableAxes(x, y);
    if (dlg.ShowModal() != wxID_OK) return false;
    dx = dlg.GetDX();
    dy = dlg.GetDY();
    return true;
  };

  m_pTabWnd = new wxNotebook(this, wxID_ANY);
  // Created in kind order; added as tabs in tab order.
  m_pages[0] = new CIwTopographWnd(m_pTabWnd, m_host);
  m_pages[1] = new CIwStratumWnd(m_pTabWnd, m_host);
  m_pages[2] = new CIwWaterLevelWnd(m_pTabWnd, m_host);
  m_pages[3] = new CIwSlideFaceWnd(m_pTabWnd, m_host);
  // The same object is kept twice: here by its own type for SetUnitLabels, and in m_pages[4] for
  // access by kind.
  m_pLoadPage = new CIwOverloadWnd(m_pTabWnd, m_host);
  m_pages[4] = m_pLoadPage;
  // The two orders differ in the middle: the third tab is the slip surface, kind 3, and the fourth
  // the water level, kind 2. The first tab starts selected.
  for (int tab = 0; tab < qv::kInputPageCount; ++tab)
    m_pTabWnd->AddPage(m_pages[static_cast<std::size_t>(qv::KindFromTab(tab))], ToWx(kTabLabels[tab]),
                       tab == 0);
  for (int kind = 0; kind < qv::kInputPageCount; ++kind)
    m_logic.SetPage(kind, &m_pages[static_cast<std::size_t>(kind)]->Logic());

  auto* s = new wxBoxSizer(wxVERTICAL);
  s->Add(m_pTabWnd, 1, wxEXPAND | wxALL, 2);
  SetSizer(s);

  // Bound after the tabs are added, so that page changes raised during setup don't reach
  // OnTabChanged.
  m_pTabWnd->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CInputWnd::OnTabChanged, this);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnInsertPoint(); }, qv::ID_INSERT_POINT);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnDeletePoint(); }, qv::ID_DELETE_POINT);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnCutPoints(); }, qv::ID_CUT_POINTS);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnCopyPoints(); }, qv::ID_COPY_POINTS);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnPastePoints(); }, qv::ID_PASTE_POINTS);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnCorrectPoints(); }, qv::ID_CORRECT_POINTS);
  // Right click in a grid, or the menu key.
  Bind(wxEVT_GRID_CELL_RIGHT_CLICK, [this](wxGridEvent& e) {
    // The event position is relative to the window that sent it, so it passes through screen
    // coordinates to become relative to this panel. Without such a window the menu opens near the
    // top left corner.
    auto* w = dynamic_cast<wxWindow*>(e.GetEventObject());
    ShowContextMenu(w ? ScreenToClient(w->ClientToScreen(e.GetPosition())) : wxPoint(5, 5));
  });
  Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& e) {
    // A context menu event carries screen coordinates, or wxDefaultPosition when it came from the
    // keyboard.
    const wxPoint p = e.GetPosition();
    ShowContextMenu(p == wxDefaultPosition ? wxPoint(5, 5) : ScreenToClient(p));
  });
}

// The pointer is cleared only if it still names this window; one created later may have taken its
// place.
CInputWnd::~CInputWnd() {
  if (g_inputWnd == this) g_inputWnd = nullptr;
}

// Any kind outside 0 to 4 gives null, which callers rely on instead of checking the range
// themselves.
CIwBaseWnd* CInputWnd::GetPage(int kind) const {
  return kind >= 0 && kind < qv::kInputPageCount ? m_pages[static_cast<std::size_t>(kind)] : nullptr;
}

CIwBaseWnd* CInputWnd::GetActivePage() const { return GetPage(qv::KindFromTab(m_logic.ActiveTab())); }

void CInputWnd::CommitEdit() {
  if (qv::InputPageLogic* page = m_logic.ActivePage()) page->CommitEdit();
}

// Grid drawing is held while the logic loads the shape and released before the tab turns. The page
// is looked up by the requested kind, not the active tab, since it may still be hidden. A negative
// tab from the logic leaves the current tab in place.
void CInputWnd::SelectShape(int kind, int index) {
  CIwBaseWnd* page = GetPage(kind);
  CInputBaseDlg* dlg = page ? page->GetInputDialog() : nullptr;
  if (dlg) dlg->Grid().SetReDraw(false);
  const int tab = m_logic.SelectShape(kind, index);
  if (dlg) dlg->Grid().SetReDraw(true);
  if (tab >= 0 && m_pTabWnd->GetSelection() != tab) {
    // The counter makes OnTabChanged ignore a page change raised by this switch, since the logic
    // already knows about it.
    ++m_selecting;
    m_pTabWnd->ChangeSelection(static_cast<std::size_t>(tab));
    --m_selecting;
  }
}

// Skipping lets the notebook finish its own handling. The page is taken from the event, because
// m_logic still holds the previous tab until its OnTabChanged has run.
void CInputWnd::OnTabChanged(wxBookCtrlEvent& e) {
  e.Skip();
  if (m_selecting) return;
  const int tab = e.GetSelection();
  CIwBaseWnd* page = GetPage(qv::KindFromTab(tab));
  CInputBaseDlg* dlg = page ? page->GetInputDialog() : nullptr;
  if (dlg) dlg->Grid().SetReDraw(false);
  m_logic.OnTabChanged(tab);
  if (dlg) dlg->Grid().SetReDraw(true);
}

// Returns 0 for a null point or when there is no active page.
int CInputWnd::AddPoint(const CDPoint* point) {
  CIwBaseWnd* page = GetActivePage();
  if (!point || !page) return 0;
  return page->AddPoint(*point);
}

void CInputWnd::EnableInput(bool enable) { m_logic.EnableInput(enable); }

// Only -1 means every page; other kinds out of range are ignored.
void CInputWnd::RelayoutPages(int kind) {
  if (kind == -1) {
    for (CIwBaseWnd* p : m_pages) p->Relayout();
  } else if (CIwBaseWnd* p = GetPage(kind)) {
    p->Relayout();
  }
}

void CInputWnd::SetUnitLabels(bool siUnits) { m_pLoadPage->SetUnitLabels(siUnits); }

namespace {
// Returns null for a page without a point grid, so each command below needs just this one test.
CInputBaseDlg* ActiveGrid(const CInputWnd& w) {
  CIwBaseWnd* p = w.GetActivePage();
  return p ? p->GetInputDialog() : nullptr;
}
}  // namespace

void CInputWnd::OnInsertPoint() {
  if (auto* d = ActiveGrid(*this)) d->InsertSelectedPoints();
}
void CInputWnd::OnDeletePoint() {
  if (auto* d = ActiveGrid(*this)) d->DeleteSelectedPoints();
}
void CInputWnd::OnCutPoints() {
  if (auto* d = ActiveGrid(*this)) d->CutPoints();
}
void CInputWnd::OnCopyPoints() {
  if (auto* d = ActiveGrid(*this)) d->CopyPoints();
}
void CInputWnd::OnPastePoints() {
  if (auto* d = ActiveGrid(*this)) d->PastePoints();
}
void CInputWnd::OnCorrectPoints() {
  if (auto* d = ActiveGrid(*this)) d->CorrectSelectedPoints();
}

// The chosen item comes back to this panel as a menu event and reaches the handlers bound in the
// constructor. PopupMenu returns only after the menu has closed, so a local wxMenu lives long
// enough.
void CInputWnd::ShowContextMenu(const wxPoint& clientPos) {
  CInputBaseDlg* d = ActiveGrid(*this);
  if (!d || !d->Logic().IsInputEnabled()) return;  // the load page has no menu
  wxMenu menu;
  menu.Append(qv::ID_INSERT_POINT, ToWx("挿入(&I)\tIns"));
  menu.Append(qv::ID_DELETE_POINT, ToWx("削除(&D)\tDel"));
  menu.AppendSeparator();
  menu.Append(qv::ID_CUT_POINTS, ToWx("切り取り(&T)\tCtrl+X"));
  menu.Append(qv::ID_COPY_POINTS, ToWx("コピー(&C)\tCtrl+C"));
  menu.Append(qv::ID_PASTE_POINTS, ToWx("貼り付け(&P)\tCtrl+V"));
  PopupMenu(&menu, clientPos);
}

namespace qv {
// The parent window owns the result and destroys it together with its other children.
CInputWnd* CreateInputWnd(wxWindow* parent) { return new CInputWnd(parent); }
CInputWnd* GetInputWnd() { return g_inputWnd; }
}  // namespace qv
