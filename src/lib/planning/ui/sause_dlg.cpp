// The seepage dialogs (see sause_dlg.h).

#include "lib/planning/ui/sause_dlg.h"

#include <algorithm>
#include <cstdio>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcbuffer.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "lib/base/ui/dialog_place.h"
#include "lib/base/ui/wx_dc.h"
#include "lib/base/ui/wx_string.h"
#include "lib/engine/seepage/huhowa_graph.h"
#include "lib/engine/seepage/rain_graph.h"
#include "lib/planning/planning_print_host.h"
#include "lib/planning/seepage/sause_graphs.h"
#include "lib/planning/seepage/simple_seepage.h"
#include "lib/planning/study_forms.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/ui/study_dlgs.h"
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "lib/shell/prompts.h"
#include "lib/planning/seepage/seepage_state.h"

using qv::SauseForm;

namespace {

using qv::ToWx;
// Shows the two seepage dialogs and registers them as the handlers of their modes. The large
// dialog is a set of controls over a form: Load copies the form's driver into the controls, Store
// checks the typed values and writes them back, and Calculate and PrintReport call Store first so
// that they work on what is on the screen. Results return through the driver to the step list and
// the rain graph, and a selected step also redraws the section view, found through the view
// pointer. The pages must be built before the window is sized and loaded, since both steps use
// every grid. The simple dialog works on a copy of the settings and gives two of them back after a
// successful run.
std::string U(const wxString& s) { return std::string(s.utf8_str()); }

// Store picks the name for its message by the Table value, so the order here must follow that
// enum, with one entry for every value below kTableCount.
const char* kPageOf[] = {"ステージ", "地層",         "不飽和特性",  "排水層",
                         "観測点",   "浸透しない面", "浸出しない面"};

// A panel painted through our DC over a white, double-buffered background
// (no flicker when resized); `paint` draws into the whole client area.
wxPanel* MakeGraphPanel(wxWindow* parent, const char* name, wxSize size,
                        std::function<void(qv::DC&, const qv::Rect&)> paint) {
  auto* p =
      new wxPanel(parent, wxID_ANY, wxDefaultPosition, size, wxBORDER_SIMPLE | wxFULL_REPAINT_ON_RESIZE);
  p->SetName(name);
  // wxAutoBufferedPaintDC requires this style. It also stops the system from erasing the
  // background first, so the handler has to clear the whole area itself.
  p->SetBackgroundStyle(wxBG_STYLE_PAINT);
  // The handler keeps its own copy of paint, so whatever paint captured must live as long as the
  // panel. Here that is the dialog, which is the panel's ancestor.
  p->Bind(wxEVT_PAINT, [p, paint](wxPaintEvent&) {
    wxAutoBufferedPaintDC pdc(p);
    pdc.SetBackground(*wxWHITE_BRUSH);
    pdc.Clear();
    qv::WxDC dc(pdc);
    // Read at each paint, so the drawing follows a resized panel.
    const wxSize client = p->GetClientSize();
    paint(dc, qv::Rect{0, 0, client.x, client.y});
  });
  return p;
}

// Load and Store use an item's position as the stored number, so reordering the texts changes the
// meaning of saved data. Nothing is selected until the caller does so.
wxChoice* MakeChoice(wxWindow* parent, std::initializer_list<const char*> items) {
  auto* c = new wxChoice(parent, wxID_ANY);
  for (const char* s : items) c->Append(ToWx(s));
  return c;
}

}  // namespace

// The form is held by reference and must outlive the dialog. The view pointer is never
// dereferenced here, just handed on to find the print host and to send messages.
CSauseDlg::CSauseDlg(wxWindow* parent, SauseForm& form, void* view)
    : wxDialog(parent, wxID_ANY, ToWx("浸透流解析"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_form(form),
      m_view(view) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* book = new wxNotebook(this, wxID_ANY);
  // Sized before the pages are added, because MakeGrid writes into its table's slot. FitToScreen
  // calls through each slot, so a table left without a grid would be a null pointer there.
  m_grids.assign(SauseForm::kTableCount, nullptr);
  AddConditionsPage(book);
  AddTablePage(book, SauseForm::kStages, "ステージ");
  AddStrataPage(book);
  AddTablePage(book, SauseForm::kDrains, "排水層");
  AddTablePage(book, SauseForm::kPoints, "観測点");
  AddFacesPage(book);
  top->Add(book, 1, wxEXPAND | wxALL, 6);
  top->Add(MakeButtons(), 0, wxLEFT | wxRIGHT, 6);
  top->Add(MakeResults(), 1, wxEXPAND | wxALL, 6);
  FitToScreen(top);
  // Skip passes the click on to wxDialog's own handler, which ends the dialog. After a failed
  // Store it is left out, so the window stays open with the typed text.
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent& e) {
        std::string msg;
        if (!Store(&msg)) {
          qv::PromptWarning(msg);
          return;
        }
        e.Skip();
      },
      wxID_OK);
  Load();
}

// The column count is fixed here from the driver's current kind. LoadGrid later replaces rows and
// headings but adds no columns.
wxGrid* CSauseDlg::MakeGrid(wxWindow* page, SauseForm::Table t, int rows) {
  auto* g = new wxGrid(page, wxID_ANY, wxDefaultPosition, wxSize(640, 220));
  const auto cols = SauseForm::Columns(t, m_form.Driver().GetCharKind());
  g->CreateGrid(rows, static_cast<int>(cols.size()));
  for (std::size_t c = 0; c < cols.size(); ++c) g->SetColLabelValue(static_cast<int>(c), ToWx(cols[c]));
  g->SetDefaultColSize(100);
  m_grids[static_cast<std::size_t>(t)] = g;
  return g;
}

void CSauseDlg::AddConditionsPage(wxNotebook* book) {
  auto* cond = new wxPanel(book);
  auto* cg = new wxFlexGridSizer(2, 6, 10);
  auto label = [&](const char* s) {
    cg->Add(new wxStaticText(cond, wxID_ANY, ToWx(s)), 0, wxALIGN_CENTER_VERTICAL);
  };
  label("解析の種類");
  cg->Add(m_kind = MakeChoice(cond, {"非定常流解析", "定常流解析"}));
  label("不飽和特性");
  cg->Add(m_selector = MakeChoice(cond, {"種類0: Se(s), kr(Se)", "種類1: kr(s), Se(s)"}));
  label("流量の単位");
  // The driver keeps the position in this list, 0 to 3, as its flow unit.
  cg->Add(m_unit = MakeChoice(cond, {"体積 (m^3)", "m^3/min", "m^3/h", "m^3/day"}));
  label("地表面の扱い");
  cg->Add(m_face = MakeChoice(cond, {"地表面全てに浸透・浸出", "浸透しない面・浸出しない面を設定"}));
  label("メッシュサイズ(m)");
  cg->Add(m_mesh = new wxTextCtrl(cond, wxID_ANY));
  label("解析名称");
  cg->Add(m_caption = new wxTextCtrl(cond, wxID_ANY, "", wxDefaultPosition, wxSize(260, -1)));
  cg->Add(m_fixL = new wxCheckBox(cond, wxID_ANY, ToWx("左端の水位を固定")));
  cg->Add(m_fixR = new wxCheckBox(cond, wxID_ANY, ToWx("右端の水位を固定")));
  cg->Add(m_seismic = new wxCheckBox(cond, wxID_ANY, ToWx("地震時の安全率を表示")));
  // Fills the cell beside the seismic box. Without it the four print boxes would start in the
  // right column and no longer stand two by two.
  cg->AddSpacer(1);
  const char* prints[4] = {"結果を印刷", "条件を印刷", "一覧を印刷", "特性グラフを印刷"};
  // Box i belongs to m_nPrint[i] in both Load and Store, so the captions must keep that order.
  for (int i = 0; i < 4; ++i) cg->Add(m_print[i] = new wxCheckBox(cond, wxID_ANY, ToWx(prints[i])));
  auto* cs = new wxBoxSizer(wxVERTICAL);
  cs->Add(cg, 0, wxALL, 10);
  cond->SetSizer(cs);
  book->AddPage(cond, ToWx("解析条件"));
}

void CSauseDlg::AddTablePage(wxNotebook* book, SauseForm::Table t, const char* caption) {
  auto* p = new wxPanel(book);
  auto* s = new wxBoxSizer(wxVERTICAL);
  // The 30 rows are a starting count: LoadGrid deletes them and appends the stored rows plus ten
  // blank ones.
  s->Add(MakeGrid(p, t, 30), 1, wxEXPAND | wxALL, 6);
  p->SetSizer(s);
  book->AddPage(p, ToWx(caption));
}

// Strata: coefficients, the chosen owner's curves beside the graph panel.
void CSauseDlg::AddStrataPage(wxNotebook* book) {
  auto* strata = new wxPanel(book);
  auto* ss = new wxBoxSizer(wxVERTICAL);
  // Starts without rows, and LoadGrid adds exactly one per stored stratum.
  ss->Add(MakeGrid(strata, SauseForm::kStrata, 0), 1, wxEXPAND | wxALL, 6);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(strata, wxID_ANY, ToWx("不飽和特性曲線")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
           6);
  row->Add(m_owner = new wxChoice(strata, wxID_ANY));
  ss->Add(row, 0, wxLEFT, 6);
  auto* curves = new wxBoxSizer(wxHORIZONTAL);
  curves->Add(MakeGrid(strata, SauseForm::kCurves, 30), 1, wxEXPAND | wxALL, 6);
  m_graph = MakeGraphPanel(strata, "CHuhowaGraph", wxSize(460, 260),
                           [this](qv::DC& dc, const qv::Rect& r) { PaintCurves(dc, r); });
  curves->Add(m_graph, 0, wxALL, 6);
  ss->Add(curves, 1, wxEXPAND);
  strata->SetSizer(ss);
  book->AddPage(strata, ToWx("地層"));
  // When this runs the choice already shows the new owner while the form still has the old one.
  // The grid is therefore stored before SetCurveOwner, or the old owner's curves would land in the
  // new owner's record. If they cannot be read, the choice is put back to the owner whose curves
  // are still shown.
  m_owner->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    std::string msg;
    if (!m_form.Set(SauseForm::kCurves, GridRows(SauseForm::kCurves), &msg)) {
      m_owner->SetSelection(m_form.CurveOwner());
      qv::PromptWarning("不飽和特性: " + msg);
      return;
    }
    m_form.SetCurveOwner(m_owner->GetSelection());
    LoadGrid(SauseForm::kCurves);
    m_graph->Refresh();
  });
  // An edited curve shows at once when the table reads; a cell that is no
  // number waits for Calculate or OK to be named.
  GetGrid(SauseForm::kCurves)->Bind(wxEVT_GRID_CELL_CHANGED, [this](wxGridEvent& e) {
    e.Skip();
    std::string ignored;
    if (m_form.Set(SauseForm::kCurves, GridRows(SauseForm::kCurves), &ignored)) m_graph->Refresh();
  });
}

// Two tables share this page, so Store's message names the table by the label above its grid and
// not by the tab.
void CSauseDlg::AddFacesPage(wxNotebook* book) {
  auto* faces = new wxPanel(book);
  auto* fs = new wxBoxSizer(wxVERTICAL);
  fs->Add(new wxStaticText(faces, wxID_ANY, ToWx("浸透しない面")), 0, wxLEFT | wxTOP, 6);
  fs->Add(MakeGrid(faces, SauseForm::kFaces1, 10), 1, wxEXPAND | wxALL, 6);
  fs->Add(new wxStaticText(faces, wxID_ANY, ToWx("浸出しない面")), 0, wxLEFT, 6);
  fs->Add(MakeGrid(faces, SauseForm::kFaces2, 10), 1, wxEXPAND | wxALL, 6);
  faces->SetSizer(fs);
  book->AddPage(faces, ToWx("浸透面"));
}

wxSizer* CSauseDlg::MakeButtons() {
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  // The click handler copies fn, since the parameter is gone by the time a button is pressed.
  auto add = [&](const char* text, std::function<void()> fn) {
    auto* b = new wxButton(this, wxID_ANY, ToWx(text));
    b->Bind(wxEVT_BUTTON, [fn](wxCommandEvent&) { fn(); });
    buttons->Add(b, 0, wxRIGHT, 6);
  };
  add("計算", [this] { Calculate(); });
  add("詳細", [this] { ShowDetails(); });
  add("繰り返し円弧印刷", [this] { ShowRepeatPrint(); });
  // The numbers choose the output: 0 prints, 1 previews and 2 writes a Word file.
  add("印刷", [this] { PrintReport(0); });
  add("印刷プレビュー", [this] { PrintReport(1); });
  add("Word出力", [this] { PrintReport(2); });
  // This button carries wxID_OK, so closing goes through the constructor's handler and its Store.
  buttons->Add(new wxButton(this, wxID_OK, ToWx("閉じる")));
  return buttons;
}

// The step list beside the rain graph.
wxSizer* CSauseDlg::MakeResults() {
  auto* results = new wxBoxSizer(wxHORIZONTAL);
  m_steps =
      new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(560, 220), wxLC_REPORT | wxLC_SINGLE_SEL);
  // Selecting a row from code, as FillSteps does, can raise this event too. The handler uses
  // m_rain, which is created below, so no row may be selected before this method has finished.
  m_steps->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
    m_form.SelectStep(static_cast<int>(e.GetIndex()));
    m_rain->Refresh();
    RedrawSection();  // the section view shows the chosen step
  });
  results->Add(m_steps, 1, wxEXPAND | wxRIGHT, 6);
  m_rain = MakeGraphPanel(this, "CRainGraph", wxSize(380, 220),
                          [this](qv::DC& dc, const qv::Rect& r) { PaintRain(dc, r); });
  results->Add(m_rain, 0, wxEXPAND);
  return results;
}

// It opens at the size its tables ask for; on a lower screen the tables
// scroll and the step list keeps a heading and five rows.  It draws on the
// section view: it opens beside it.
void CSauseDlg::FitToScreen(wxSizer* top) {
  SetSizerAndFit(top);
  const wxSize full = GetSize();
  for (wxGrid* g : m_grids) g->SetMinSize(wxSize(300, 100));
  m_graph->SetMinSize(wxSize(300, 160));
  // Six lines, a heading and five rows, with 8 pixels of padding each and 8 for the frame. A
  // character height of 16 gives 6 * 24 + 8 = 152.
  m_steps->SetMinSize(wxSize(400, 6 * (m_steps->GetCharHeight() + 8) + 8));
  m_rain->SetMinSize(wxSize(300, m_steps->GetMinSize().y));
  // Besides setting the window's minimum size this fits the window to it, so the size saved above
  // has to be restored afterwards.
  top->SetSizeHints(this);
  SetSize(full);
  qv::OpenBesideSection(this);
}

// Rebuilds the rows from the form, which drops any text in the grid that was not stored.
void CSauseDlg::LoadGrid(SauseForm::Table t) {
  wxGrid* g = GetGrid(t);
  const qv::TextTable rows = m_form.Get(t);
  // The strata grid has no rows at its first load, so there may be nothing to delete.
  if (g->GetNumberRows() > 0) g->DeleteRows(0, g->GetNumberRows());
  // Blank rows leave room for new entries: 3 stored rows give 13. The strata get none, so their
  // number cannot be changed here.
  const int extra = t == SauseForm::kStrata ? 0 : 10;
  g->AppendRows(static_cast<int>(rows.size()) + extra);
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size() && static_cast<int>(c) < g->GetNumberCols(); ++c)
      g->SetCellValue(static_cast<int>(r), static_cast<int>(c), ToWx(rows[r][c]));
  // Newly appended rows are editable, so the lock on the first column is set again at each load.
  if (t == SauseForm::kStrata)
    for (int r = 0; r < g->GetNumberRows(); ++r) g->SetReadOnly(r, 0);
  // The headings depend on the characteristic kind, which Store may have just changed.
  if (t == SauseForm::kCurves) {
    const auto cols = SauseForm::Columns(t, m_form.Driver().GetCharKind());
    for (std::size_t c = 0; c < cols.size(); ++c) g->SetColLabelValue(static_cast<int>(c), ToWx(cols[c]));
  }
}

// Returns every row at full width, blank ones included; TableEdited does its own trimming.
qv::TextTable CSauseDlg::GridRows(SauseForm::Table t) const {
  wxGrid* g = GetGrid(t);
  // A cell still open in its editor has not reached the grid yet. Without this, text typed just
  // before pressing a button would be missed.
  if (g->IsCellEditControlEnabled()) g->SaveEditControlValue();
  qv::TextTable rows;
  for (int r = 0; r < g->GetNumberRows(); ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < g->GetNumberCols(); ++c) row.push_back(U(g->GetCellValue(r, c)));
    rows.push_back(row);
  }
  return rows;
}

void CSauseDlg::Load() {
  const CSauseDriver& d = m_form.Driver();
  m_kind->SetSelection(d.IsTeijouKeisan());
  m_selector->SetSelection(d.GetCharKind() == 1 ? 1 : 0);
  // A stored unit outside 0 to 3 is shown as the first item, so the choice always has a selection
  // for Store to read.
  m_unit->SetSelection(d.m_nFlowUnit >= 0 && d.m_nFlowUnit <= 3 ? d.m_nFlowUnit : 0);
  m_face->SetSelection(d.m_nFaceSetting == 1 ? 1 : 0);
  // ChangeValue sets the text without raising a text event, unlike SetValue.
  m_mesh->ChangeValue(ToWx(qv::StudyNumberText(d.m_dMeshSize)));
  m_caption->ChangeValue(ToWx(d.m_strCaption));
  m_fixL->SetValue(d.m_bFixLeft != 0);
  m_fixR->SetValue(d.m_bFixRight != 0);
  m_seismic->SetValue(d.m_nSeismic != 0);
  for (int i = 0; i < 4; ++i) m_print[i]->SetValue(d.m_nPrint[static_cast<std::size_t>(i)] != 0);
  m_owner->Clear();
  for (const auto& n : m_form.CurveOwners()) m_owner->Append(ToWx(n));
  // The owner's index is limited to the list: with 3 owners, a stored 5 selects index 2. An empty
  // list keeps no selection.
  if (m_owner->GetCount() > 0)
    m_owner->SetSelection(std::min<int>(m_form.CurveOwner(), static_cast<int>(m_owner->GetCount()) - 1));
  for (int t = 0; t < SauseForm::kTableCount; ++t) LoadGrid(static_cast<SauseForm::Table>(t));
  FillSteps();
}

// Compares texts, not numbers, so 1.0 typed over 1 counts as an edit. Trailing blank rows are
// dropped first: 3 stored rows are shown as 13 and trimmed back to 3. A blank row between filled
// ones stays and makes a difference. Cells past the end of a stored row are compared with an empty
// text.
bool CSauseDlg::TableEdited(SauseForm::Table t) const {
  qv::TextTable shown = GridRows(t);
  auto empty = [](const std::vector<std::string>& row) {
    return std::all_of(row.begin(), row.end(), [](const std::string& c) { return c.empty(); });
  };
  while (!shown.empty() && empty(shown.back())) shown.pop_back();
  qv::TextTable stored = m_form.Get(t);
  if (shown.size() != stored.size()) return true;
  for (std::size_t r = 0; r < shown.size(); ++r)
    for (std::size_t c = 0; c < shown[r].size(); ++c)
      if (shown[r][c] != (c < stored[r].size() ? stored[r][c] : std::string())) return true;
  return false;
}

// Checks the mesh size, reads the edited tables and then takes the plain settings, which can no
// longer fail. On false the message is set and those settings are untouched.
bool CSauseDlg::Store(std::string* message) {
  CSauseDriver& d = m_form.Driver();
  double mesh = d.m_dMeshSize;
  const std::string meshText = U(m_mesh->GetValue());
  // An unchanged text is not parsed, because the shown number may be rounded. If 0.33333 were
  // shown as 0.33, parsing it would replace the stored value.
  if (meshText != qv::StudyNumberText(d.m_dMeshSize) && !qv::ParseStudyNumber(meshText, &mesh)) {
    *message = "解析条件: “メッシュサイズ” には数値を入力してください。";
    return false;
  }
  // A table is read back only when its text was edited: one shown as it
  // was loaded keeps its values at full precision, and looking (a
  // preview, OK) changes nothing in the file.
  bool changed = false;
  // The selector first: it decides which curves the curve table holds.
  if (TableEdited(SauseForm::kCurves)) {
    if (!m_form.Set(SauseForm::kCurves, GridRows(SauseForm::kCurves), message)) {
      *message = std::string("不飽和特性: ") + *message;
      return false;
    }
    changed = true;
  }
  for (int t = 0; t < SauseForm::kTableCount; ++t) {
    const auto table = static_cast<SauseForm::Table>(t);
    if (table == SauseForm::kCurves || !TableEdited(table)) continue;
    if (!m_form.Set(table, GridRows(table), message)) {
      *message = std::string(kPageOf[t]) + ": " + *message;
      return false;
    }
    changed = true;
  }
  // Writes a field when it differs and notes the change, so closing an unedited dialog does not
  // mark the file as modified.
  auto take = [&changed](auto& field, auto value) {
    if (field == value) return;
    field = value;
    changed = true;
  };
  take(d.m_dMeshSize, mesh);
  take(d.m_nKind, m_kind->GetSelection() == 1 ? 1 : 0);
  // Taken after the curve table was read, because its rows were typed under the previous selector.
  take(d.m_nCharSelector, m_selector->GetSelection() == 1 ? 1 : 0);
  take(d.m_nFlowUnit, m_unit->GetSelection());
  take(d.m_nFaceSetting, m_face->GetSelection() == 1 ? 1 : 0);
  take(d.m_strCaption, U(m_caption->GetValue()));
  take(d.m_bFixLeft, m_fixL->GetValue() ? 1 : 0);
  take(d.m_bFixRight, m_fixR->GetValue() ? 1 : 0);
  take(d.m_nSeismic, m_seismic->GetValue() ? 1 : 0);
  for (int i = 0; i < 4; ++i) take(d.m_nPrint[static_cast<std::size_t>(i)], m_print[i]->GetValue() ? 1 : 0);
  // The selector may have changed, so the curve grid is shown again with the headings and curves
  // that now apply.
  LoadGrid(SauseForm::kCurves);
  m_graph->Refresh();
  if (changed) SetDataModified(1);
  return true;
}

// The graph is built anew for each paint and borrows the record only during this call, so a
// Refresh after a change is enough to show it.
void CSauseDlg::PaintCurves(qv::DC& dc, const qv::Rect& area) const {
  CHuhowaGraph graph;
  graph.m_pRecord = m_form.CurveRecord();
  graph.SetData(m_form.Driver().GetCharKind(), area);
  graph.Draw(&dc);
}

// Nothing is kept between paints: the series is read from the driver each time, so a new run or
// another selected step needs just a Refresh.
void CSauseDlg::PaintRain(qv::DC& dc, const qv::Rect& area) const {
  CRainGraph graph;
  graph.SetMode(1);
  graph.SetSeries(SauseRainSeries(m_form.Driver()), area);
  graph.Draw(&dc);
}

// Storing first makes the run use the values on the screen, and an unreadable one ends it before
// the progress window opens.
bool CSauseDlg::Calculate() {
  std::string msg;
  if (!Store(&msg)) {
    qv::PromptWarning(msg);
    return false;
  }
  bool ok = false;
  {
    wxProgressDialog progress(ToWx("浸透流解析"), ToWx("計算中..."), 1000, this,
                              wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE);
    // The fraction is scaled to the window's range of 1000, so 0.25 becomes 250. Update returns
    // false once Cancel is pressed, and that result is how the form learns of it.
    ok = m_form.Calculate([&](double f) { return progress.Update(static_cast<int>(f * 1000)); }, &msg);
  }
  // The steps are stored data, whether the run ended or stopped early.
  SetDataModified(1);
  // Done before ok is examined, so the list and the section match the steps the form now holds,
  // even after a failed run.
  FillSteps();
  RedrawSection();
  if (!ok) {
    qv::PromptWarning(msg);
    return false;
  }
  if (!msg.empty()) qv::PromptInfo(msg);  // a run stopped early: its steps are kept
  return true;
}

void CSauseDlg::RedrawSection() {
  // Without a host for this view there is nothing to redraw, and the call does nothing.
  if (CPlanningPrintHost* host = FindPlanningPrintHost(m_view)) host->RedrawView();
}

void CSauseDlg::FillSteps() {
  // Removes the columns as well as the rows, since both are built again from the form.
  m_steps->ClearAll();
  int col = 0;
  // Each column as wide as its caption, so no heading is cut ...
  for (const auto& c : m_form.StepColumns())
    m_steps->InsertColumn(col++, ToWx(c), wxLIST_FORMAT_RIGHT, m_steps->GetTextExtent(ToWx(c)).x + 20);
  long at = 0;
  for (const auto& r : m_form.StepRows()) {
    // Takes the first cell without a check, so a step row must not be empty.
    const long i = m_steps->InsertItem(at++, ToWx(r[0]));
    for (std::size_t c = 1; c < r.size(); ++c) m_steps->SetItem(i, static_cast<int>(c), ToWx(r[c]));
  }
  // ... or as its widest value: no room lost, so the observation points'
  // columns come into view beside the factors.
  qv::FitColumnsToValues(m_steps);
  // The driver's selected step is marked again if it exists in the list. With 4 rows, a stored 4
  // or -1 leaves no row selected.
  const int sel = m_form.Driver().m_nSelected;
  if (sel >= 0 && sel < m_steps->GetItemCount())
    m_steps->SetItemState(sel, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  m_rain->Refresh();
}

// The view is sent its message only after the form has accepted; otherwise the form's reason is
// shown. The study dialog sends the same message with 0, so the 1 tells the two senders apart.
void CSauseDlg::ShowDetails() {
  std::string msg;
  if (!m_form.PrepareDetails(&msg)) return qv::PromptWarning(msg);
  CTaisakukou::SendViewMessage(m_view, qv::UM_SAFETYRATEDIALOG, 1);
}

void CSauseDlg::ShowRepeatPrint() {
  std::string msg;
  if (!m_form.PrepareRepeatPrint(&msg)) return qv::PromptWarning(msg);
  CTaisakukou::SendViewMessage(m_view, qv::UM_REPEATPRINTDIALOG, 0);
}

void CSauseDlg::PrintReport(int how) {
  std::string msg;
  // If Store fails, CheckOutput is not called, so the warning shows Store's message.
  if (!Store(&msg) || !m_form.CheckOutput(&msg)) return qv::PromptWarning(msg);
  RunStudyOutput(FindPlanningPrintHost(m_view), how);
}

namespace qv {

namespace {

int ShowSimpleSeepage(CTaisakukou& t, const CTaisakukou::ShowArgs& a) {
  // A copy, so Cancel or a failed run leaves the site's settings as they were. Its results are
  // cleared and it is pointed at the current case before the run.
  CSauseDriver settings = Seepage(t).m_sause;
  settings.ClearResult();
  settings.m_pCase = t.m_pCase;
  // An empty text means the method may be used. Otherwise the reason is shown and the dialog never
  // opens.
  if (auto why = SimpleSeepageRefusal(t.m_pCase, a.list); !why.empty()) {
    PromptWarning(why);
    return 0;
  }
  wxDialog dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxID_ANY, ToWx("浸透流の簡易設定法"));
  auto* s = new wxBoxSizer(wxVERTICAL);
  auto* g = new wxFlexGridSizer(2, 6, 10);
  g->Add(new wxStaticText(&dlg, wxID_ANY, ToWx("メッシュサイズ(m)")));
  auto* mesh = new wxTextCtrl(&dlg, wxID_ANY, ToWx(StudyNumberText(settings.m_dMeshSize)));
  g->Add(mesh);
  g->Add(new wxStaticText(&dlg, wxID_ANY, ToWx("不飽和特性")));
  auto* sel = MakeChoice(&dlg, {"種類0: Se(s), kr(Se)", "種類1: kr(s), Se(s)"});
  sel->SetSelection(settings.GetCharKind() == 1 ? 1 : 0);
  g->Add(sel);
  s->Add(g, 0, wxALL, 10);
  s->Add(dlg.CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL, 10);
  dlg.SetSizerAndFit(s);
  // After a bad number or a failed run, continue opens the same dialog again. Its controls still
  // exist, so the typed text is kept for correction.
  while (dlg.ShowModal() == wxID_OK) {
    double size = 0;
    if (!ParseStudyNumber(U(mesh->GetValue()), &size)) {
      PromptWarning("“メッシュサイズ” には数値を入力してください。");
      continue;
    }
    settings.m_dMeshSize = size;
    settings.m_nCharSelector = sel->GetSelection() == 1 ? 1 : 0;
    SimpleSeepageResult r;
    std::string msg;
    if (!RunSimpleSeepage(settings, a.list, &r, &msg)) {
      PromptWarning(msg);
      continue;
    }
    char buf[160];
    // The factor is cut to five characters, not rounded: 1.29967 becomes 1.299. The temporary
    // string behind c_str lives until the end of this statement, so it must not be moved into a
    // pointer declared earlier.
    std::snprintf(buf, sizeof buf, "浸潤線を水位線 “浸透流水位” として追加しました。\n安全率 Fs = %s",
                  isvalids(r.fsN) ? std::to_string(r.fsN).substr(0, 5).c_str() : "-");
    PromptInfo(buf);
    // Only the two settings asked for here go back to the site; the rest of the working copy is
    // dropped.
    Seepage(t).m_sause.m_dMeshSize = settings.m_dMeshSize;
    Seepage(t).m_sause.m_nCharSelector = settings.m_nCharSelector;
    return 1;
  }
  return 0;
}

}  // namespace

// Must run before either mode is opened, as it hands the countermeasure object the functions that
// show the dialogs.
void InstallSeepageDialogs() {
  CTaisakukou::ModeDialog d;
  d.show = [](CTaisakukou& t, const CTaisakukou::ShowArgs& a) {
    // Declared before the dialog so that it is destroyed after it, because the dialog holds a
    // reference to it.
    SauseForm form(t, a.list, {a.arcCase, a.repeats});
    CSauseDlg dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, form, a.view);
    return dlg.ShowModal() == wxID_OK ? 1 : 0;
  };
  CTaisakukou::RegisterModeDialog(CTaisakukou::kSeepage, std::move(d));
  CTaisakukou::ModeDialog simple;
  simple.show = ShowSimpleSeepage;
  CTaisakukou::RegisterModeDialog(CTaisakukou::kSimpleSeepage, std::move(simple));
}

}  // namespace qv
