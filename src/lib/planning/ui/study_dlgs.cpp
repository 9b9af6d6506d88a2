// The dialog of the uplift and pile-range studies (see study_dlgs.h).

#include "lib/planning/ui/study_dlgs.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "lib/base/ui/dialog_place.h"
#include "lib/base/ui/wx_string.h"
#include "lib/planning/planning_print_host.h"
#include "lib/planning/road/road_cutfill.h"
#include "lib/planning/road/road_form.h"
#include "lib/planning/step_picture.h"
#include "lib/planning/taisakukou.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "lib/shell/prompts.h"

namespace {

using qv::ToWx;

}  // namespace

CStudyDlg::CStudyDlg(wxWindow* parent, qv::StudyForm& form, CTaisakukou& t, void* view)
    : wxDialog(parent, wxID_ANY, ToWx(form.Caption()), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_form(form),
      m_t(t),
      m_view(view) {
  m_tables.push_back({&form.Fields(), {}, {}});
  auto* top = new wxBoxSizer(wxVERTICAL);
  // The fields scroll in a pane of their own, so that the result list
  // keeps its rows on a low screen whatever the number of fields.
  m_fields = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
  m_fields->SetScrollRate(0, 12);
  m_fields->SetSizer(new wxBoxSizer(wxVERTICAL));
  if (!form.Fields().empty()) LayOutFields();
  top->Add(m_fields, 0, wxEXPAND | wxALL, 6);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto add = [&](const char* label, std::function<void()> fn) {
    auto* b = new wxButton(this, wxID_ANY, ToWx(label));
    b->Bind(wxEVT_BUTTON, [fn](wxCommandEvent&) { fn(); });
    buttons->Add(b, 0, wxRIGHT, 6);
  };
  add("計算", [this] { Calculate(); });
  add("印刷", [this] { PrintReport(0); });
  add("印刷プレビュー", [this] { PrintReport(1); });
  add("Word出力", [this] { PrintReport(2); });
  if (form.HasDetails()) add("詳細情報", [this] { ShowDetails(); });
  auto* close = new wxButton(this, wxID_CANCEL, ToWx("閉じる"));
  buttons->Add(close);
  top->Add(buttons, 0, wxLEFT | wxRIGHT, 10);
  m_list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(820, 260), wxLC_REPORT | wxLC_SINGLE_SEL);
  // At least a heading and five rows, however low the window.
  m_list->SetMinSize(wxSize(400, 6 * (m_list->GetCharHeight() + 8) + 8));
  int col = 0;
  // Each column at least as wide as its caption, so no heading is cut.
  for (const auto& c : form.Columns()) {
    const int caption = m_list->GetTextExtent(ToWx(c)).x + 20;
    m_list->InsertColumn(col++, ToWx(c), wxLIST_FORMAT_RIGHT, std::max(c == "備考" ? 200 : 70, caption));
  }
  FitListWidth();
  top->Add(m_list, 1, wxEXPAND | wxALL, 10);
  m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
    if (!m_selecting) ShowRow(static_cast<int>(e.GetIndex()));
  });
  FitFieldsPane();
  SetSizerAndFit(top);
  // The study draws on the section: it opens beside the view.
  qv::OpenBesideSection(this);
  Load();
  FillResults();
  TakeSnapshot();
  // Rows kept from before (the dialog opened again, the file read again)
  // are drawn as after their calculation: the shown row over the section.
  if (m_list->GetItemCount() > 0) ShowRow(m_form.ShownRow());
  // The window's close sends this button's event too (wxDialog's default).
  close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCloseRequest(); });
}

void CStudyDlg::LayOutFields() {
  const std::vector<qv::StudyField>& fields = m_form.Fields();
  for (std::size_t i = 0; i < fields.size(); ++i)
    m_tables[0].controls.push_back(MakeControl(0, i, wxSize(110, -1)));
  wxSizer* pane = m_fields->GetSizer();
  // Fields without a group stand in pairs of label and control, three
  // pairs a line when there are many; a run of grouped fields (one group a
  // water level) is a table with one row per group and a column per item.
  const std::size_t loose = static_cast<std::size_t>(
      std::count_if(fields.begin(), fields.end(), [](const qv::StudyField& f) { return f.group.empty(); }));
  const int pairs = loose > 12 ? 3 : 2;
  wxFlexGridSizer* grid = nullptr;
  for (std::size_t i = 0; i < fields.size();) {
    if (fields[i].group.empty()) {
      if (!grid) {
        grid = new wxFlexGridSizer(2 * pairs, 4, 8);
        pane->Add(grid, 0, wxALL, 4);
      }
      grid->Add(new wxStaticText(m_fields, wxID_ANY, ToWx(fields[i].label)), 0, wxALIGN_CENTER_VERTICAL);
      grid->Add(m_tables[0].controls[i], 0, wxEXPAND);
      ++i;
      continue;
    }
    grid = nullptr;
    std::size_t end = i;
    while (end < fields.size() && !fields[end].group.empty()) ++end;
    pane->Add(GroupTable(i, end), 0, wxALL, 4);
    i = end;
  }
}

wxSizer* CStudyDlg::GroupTable(std::size_t begin, std::size_t end) {
  const std::vector<qv::StudyField>& fields = m_form.Fields();
  // An item is what a field's label says after its group's name.
  auto item = [&](std::size_t i) {
    const std::string& label = fields[i].label;
    const std::string& g = fields[i].group;
    if (label.compare(0, g.size(), g) != 0) return label;
    const std::size_t from = label.find_first_not_of(' ', g.size());
    return from == std::string::npos ? std::string() : label.substr(from);
  };
  // The columns in the order of the group with the most items (the others
  // leave out some of them), then any item only others have.
  std::vector<std::string> groups;
  std::vector<std::vector<std::string>> itemsOf;
  for (std::size_t i = begin; i < end; ++i) {
    if (groups.empty() || groups.back() != fields[i].group) {
      groups.push_back(fields[i].group);
      itemsOf.emplace_back();
    }
    itemsOf.back().push_back(item(i));
  }
  std::vector<std::string> items = *std::max_element(
      itemsOf.begin(), itemsOf.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
  for (const auto& list : itemsOf)
    for (const std::string& it : list)
      if (std::find(items.begin(), items.end(), it) == items.end()) items.push_back(it);
  auto* table = new wxFlexGridSizer(static_cast<int>(items.size()) + 1, 4, 6);
  table->AddSpacer(1);
  for (const std::string& it : items)
    table->Add(new wxStaticText(m_fields, wxID_ANY, ToWx(it)), 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM);
  for (const std::string& g : groups) {
    table->Add(new wxStaticText(m_fields, wxID_ANY, ToWx(g)), 0, wxALIGN_CENTER_VERTICAL);
    for (const std::string& it : items) {
      std::size_t i = begin;
      while (i < end && !(fields[i].group == g && item(i) == it)) ++i;
      if (i < end) {
        wxWindow* c = m_tables[0].controls[i];
        c->SetMinSize(wxSize(80, -1));
        table->Add(c, 0, wxEXPAND);
      } else {
        table->AddSpacer(1);  // this group has no such item
      }
    }
  }
  return table;
}

void CStudyDlg::FitFieldsPane() {
  // The pane is as high as its fields as long as the window's frame, the
  // buttons and five rows of results stay on the screen below it; the rest
  // scrolls.  (A window manager's title bar and borders: 40 at the most.)
  const wxSize best = m_fields->GetSizer()->GetMinSize();
  const int buttons = wxButton::GetDefaultSize(this).y + 12;
  const int below = 12 + buttons + m_list->GetMinSize().y + 20 + 40;
  const int cap = std::max(200, qv::WorkArea(GetParent() ? GetParent() : this).height - below);
  const int bar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_fields);
  m_fields->SetMinSize(wxSize(best.x + (best.y > cap ? bar : 0), std::min(best.y, cap)));
  m_fields->FitInside();
}

wxWindow* CStudyDlg::MakeControl(std::size_t table, std::size_t i, wxSize size) {
  const qv::StudyField& f = (*m_tables[table].fields)[i];
  if (f.choices.empty()) return new wxTextCtrl(m_fields, wxID_ANY, "", wxDefaultPosition, size);
  auto* ch = new wxChoice(m_fields, wxID_ANY);
  for (const auto& s : f.choices) ch->Append(ToWx(s));
  ch->Bind(wxEVT_CHOICE, [this, table, i, ch](wxCommandEvent&) { Choose(table, i, ch->GetSelection()); });
  return ch;
}

void CStudyDlg::Choose(std::size_t table, std::size_t i, int selection) {
  // Numbers typed since the last store go to the record first: the reload
  // below would otherwise put the old values back.  A text that cannot be
  // stored stays as typed, for Calculate to name, unless the choice gave
  // its field a value of its own (a soil fills its strengths).
  struct Kept {
    wxTextCtrl* control;
    const qv::StudyField* field;
    double was;
    wxString text;
  };
  std::vector<Kept> kept;
  RememberBeforeChoice();
  for (const Table& tb : m_tables)
    for (std::size_t k = 0; k < tb.controls.size(); ++k) {
      auto* t = dynamic_cast<wxTextCtrl*>(tb.controls[k]);
      if (!t || !t->IsEnabled()) continue;
      const qv::StudyField& f = (*tb.fields)[k];
      const std::string text(t->GetValue().utf8_str());
      // Untouched: storing the shown text could round the stored value.
      if (text == qv::StudyNumberText(f.get())) continue;
      double v = 0;
      if (qv::ParseStudyNumber(text, &v) && (!tb.check || tb.check(static_cast<int>(k), v).empty())) f.set(v);
      else kept.push_back({t, &f, f.get(), t->GetValue()});
    }
  // A choice can change what the other fields stand for (the mode) or
  // fill them.
  (*m_tables[table].fields)[i].set(selection);
  Load();
  for (const Kept& k : kept)
    if (qv::StudyNumberText(k.field->get()) == qv::StudyNumberText(k.was)) k.control->ChangeValue(k.text);
}

void CStudyDlg::AddTable(std::vector<qv::StudyField>& fields, const std::vector<std::string>& columns,
                         const std::vector<std::string>& rows,
                         std::function<std::string(int, double)> check) {
  m_tables.push_back({&fields, {}, std::move(check)});
  const std::size_t table = m_tables.size() - 1;
  const int ncol = static_cast<int>(columns.size());
  auto* grid = new wxFlexGridSizer(ncol + 1, 4, 6);
  grid->AddSpacer(1);
  for (const auto& c : columns)
    grid->Add(new wxStaticText(m_fields, wxID_ANY, ToWx(c)), 0, wxALIGN_CENTER_HORIZONTAL);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i % static_cast<std::size_t>(ncol) == 0)
      grid->Add(new wxStaticText(m_fields, wxID_ANY, ToWx(rows[i / static_cast<std::size_t>(ncol)])), 0,
                wxALIGN_CENTER_VERTICAL);
    wxWindow* c = MakeControl(table, i, wxSize(80, -1));
    m_tables[table].controls.push_back(c);
    grid->Add(c, 0, wxEXPAND);
  }
  // Below the form's fields, above the buttons.
  m_fields->GetSizer()->Add(grid, 0, wxALL, 4);
  FitFieldsPane();
  GetSizer()->SetSizeHints(this);
  Load();
  TakeSnapshot();
}

void CStudyDlg::Load() {
  for (const Table& tb : m_tables)
    for (std::size_t i = 0; i < tb.controls.size(); ++i) {
      const qv::StudyField& f = (*tb.fields)[i];
      if (auto* ch = dynamic_cast<wxChoice*>(tb.controls[i])) ch->SetSelection(static_cast<int>(f.get()));
      else if (auto* t = dynamic_cast<wxTextCtrl*>(tb.controls[i]))
        t->ChangeValue(ToWx(qv::StudyNumberText(f.get())));
    }
  UpdateEnabled();
}

void CStudyDlg::UpdateEnabled() {
  for (const Table& tb : m_tables)
    for (std::size_t i = 0; i < tb.controls.size(); ++i) {
      const qv::StudyField& f = (*tb.fields)[i];
      tb.controls[i]->Enable(!f.enabled || f.enabled());
    }
}

bool CStudyDlg::Store(std::string* message) {
  // Choices first: they decide what the numbers stand for.
  for (const Table& tb : m_tables)
    for (std::size_t i = 0; i < tb.controls.size(); ++i)
      if (auto* ch = dynamic_cast<wxChoice*>(tb.controls[i])) (*tb.fields)[i].set(ch->GetSelection());
  for (const Table& tb : m_tables)
    for (std::size_t i = 0; i < tb.controls.size(); ++i) {
      auto* t = dynamic_cast<wxTextCtrl*>(tb.controls[i]);
      if (!t || !t->IsEnabled()) continue;
      const qv::StudyField& f = (*tb.fields)[i];
      double v = 0;
      if (!qv::ParseStudyNumber(std::string(t->GetValue().utf8_str()), &v)) {
        *message = "“" + f.label + "” には数値を入力してください。";
        return false;
      }
      if (tb.check)
        if (std::string why = tb.check(static_cast<int>(i), v); !why.empty()) {
          *message = why;
          return false;
        }
      f.set(v);
    }
  return true;
}

bool CStudyDlg::Calculate() {
  std::string message;
  if (!Store(&message) || !m_form.Calculate(&message)) {
    qv::PromptWarning(message);
    return false;
  }
  // The rows are stored data (the countermeasure section writes them from
  // the study): the file must be saved to keep them.
  SetDataModified(1);
  TakeSnapshot();
  FillResults();
  ShowRow(m_form.ShownRow());
  return true;
}

bool CStudyDlg::ShowRow(int row) {
  // A construction stage is shown by the project's own drawing.
  bool shown = m_form.ChooseRow(row);
  if (shown) m_ownDrawing = true;
  else shown = qv::ShowStudyRow(m_t, m_form, row);
  if (shown && row < m_list->GetItemCount()) {
    m_selecting = true;
    m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_list->EnsureVisible(row);
    m_selecting = false;
  }
  if (CPlanningPrintHost* host = FindPlanningPrintHost(m_view)) host->RedrawView();
  return shown;
}

CStudyDlg::~CStudyDlg() {
  if (!m_t.m_stepPicture && !m_ownDrawing) return;
  qv::HideStudyRow(m_t);
  if (CPlanningPrintHost* host = FindPlanningPrintHost(m_view)) host->RedrawView();
}

void CStudyDlg::FillResults() {
  m_list->DeleteAllItems();
  long row = 0;
  for (const auto& r : m_form.Rows()) {
    const long at = m_list->InsertItem(row++, r.empty() ? wxString() : ToWx(r[0]));
    for (std::size_t c = 1; c < r.size(); ++c) m_list->SetItem(at, static_cast<int>(c), ToWx(r[c]));
  }
  // The last column holds the reason a row has no value.
  qv::FitColumnsToValues(m_list);
  FitListWidth();
}

void CStudyDlg::FitListWidth() {
  // The list shows every column without widening the window by hand, as
  // far as the screen allows (beyond that it scrolls sideways).
  const wxRect area = qv::WorkArea(GetParent() ? GetParent() : this);
  int total = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_list) + 8;
  for (int c = 0; c < m_list->GetColumnCount(); ++c) total += m_list->GetColumnWidth(c);
  const int width = std::min(total, area.width - 40);
  if (width <= m_list->GetMinSize().x) return;
  m_list->SetMinSize(wxSize(width, m_list->GetMinSize().y));
  if (!GetSizer()) return;  // still being built: the sizer takes it
  const wxSize need = GetSizer()->GetMinSize();
  if (GetClientSize().x < need.x) {
    SetClientSize(need.x, GetClientSize().y);
    const wxRect r = GetRect();
    if (r.GetRight() > area.GetRight()) Move(std::max(area.x, area.GetRight() + 1 - r.width), r.y);
  }
  Layout();
}

bool CStudyDlg::CalculateTypedFirst(const std::string& what) {
  if (!HasUncalculatedInput()) return true;
  if (qv::PromptOkCancel("表示されている入力値はまだ計算されていません。\n計算してから" + what +
                         "します。よろしいですか？") != qv::IDOK)
    return false;
  return Calculate();
}

void CStudyDlg::PrintReport(int how) {
  // The report prints the record: values typed since the last calculation
  // would be missing from it, or printed beside rows they did not give.
  if (!CalculateTypedFirst(how == 2 ? "出力" : "印刷")) return;
  RunStudyOutput(FindPlanningPrintHost(m_view), how);
}

bool CStudyDlg::ShowDetails() {
  // The details recalculate the row from the record, as the report does.
  if (!CalculateTypedFirst("表示")) return false;
  const long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  std::string message;
  if (!m_form.ChooseDetailsRow(static_cast<int>(row), &message)) {
    qv::PromptWarning(message);
    return false;
  }
  CTaisakukou::SendViewMessage(m_view, qv::UM_SAFETYRATEDIALOG, 0);
  return true;
}

namespace qv {

void FitColumnsToValues(wxListCtrl* list) {
  if (list->GetItemCount() == 0) return;
  for (int c = 0; c < list->GetColumnCount(); ++c) {
    const int before = list->GetColumnWidth(c);
    list->SetColumnWidth(c, wxLIST_AUTOSIZE);
    if (list->GetColumnWidth(c) < before) list->SetColumnWidth(c, before);
  }
}

void InstallStudyDialogs() {
  for (int mode : {CTaisakukou::kSoilRemoval, CTaisakukou::kCounterweightFill, CTaisakukou::kUplift,
                   CTaisakukou::kTansuiSpecified, CTaisakukou::kPileResistance, CTaisakukou::kPileUplift}) {
    CTaisakukou::ModeDialog d;
    d.show = [mode](CTaisakukou& t, const CTaisakukou::ShowArgs& a) {
      auto form = MakeStudyForm(mode, t, a.list);
      if (!form) return 0;
      CStudyDlg dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, *form, t, a.view);
      return dlg.ShowModal() == wxID_OK ? 1 : 0;
    };
    CTaisakukou::RegisterModeDialog(mode, std::move(d));
  }
  // The road cut-and-fill study: its slope segments as a table.
  CTaisakukou::ModeDialog road;
  road.show = [](CTaisakukou& t, const CTaisakukou::ShowArgs& a) {
    RoadForm form(t, a.list, GeologyMaterials(a.geology));
    CStudyDlg dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, form, t, a.view);
    std::vector<std::string> rows;
    for (int r = 0; r < CKiriMoriData::kSlopes; ++r) rows.push_back(RoadForm::SlopeRowCaption(r));
    dlg.AddTable(form.SlopeFields(), RoadForm::SlopeColumnCaptions(), rows,
                 [&form](int i, double v) { return form.CheckSlopeValue(i, v); });
    return dlg.ShowModal() == wxID_OK ? 1 : 0;
  };
  CTaisakukou::RegisterModeDialog(CTaisakukou::kRoadCutFill, std::move(road));
  InstallAnchorDialog();
  InstallProjectDialogs();
  InstallCutAnchorDialog();
}

namespace {
CStudyDlg* g_anchorDlg = nullptr;            // the open anchor dialog
std::unique_ptr<StudyForm> g_anchorForm;     // its form
CStudyDlg* g_cutAnchorDlg = nullptr;         // the open cut-with-anchors dialog
std::unique_ptr<StudyForm> g_cutAnchorForm;  // its form

// What the view does when an anchor check's project is closed.
void EndCheck(CTaisakukou& t) {
  t.DeleteProjectKirido(nullptr, nullptr, nullptr);
  t.SetMode(CTaisakukou::kIdle);
}

// The anchor checks stay open beside the view: the mode stays set until
// the dialog is closed, which ends the check and tells the view.
void InstallModelessStudy(int mode, CStudyDlg*& open, std::unique_ptr<StudyForm>& form) {
  CTaisakukou::ModeDialog d;
  d.show = [mode, &open, &form](CTaisakukou& t, const CTaisakukou::ShowArgs& a) {
    if (open) {
      open->Raise();
      return 0;
    }
    form = MakeStudyForm(mode, t, a.list);
    auto* dlg = new CStudyDlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, *form, t, a.view);
    open = dlg;
    // Modeless: the placer of modal runs does not see it.
    qv::PlaceWindow(dlg, qv::PlaceKey(dlg), true);
    CTaisakukou* owner = &t;
    void* view = a.view;
    // Closing ends the check: the view's drawing ends and the mode goes
    // idle; the inputs and stages stay in the site.
    auto finish = [dlg, owner, view, &open] {
      if (open != dlg) return;
      open = nullptr;
      dlg->Destroy();
      owner->ProjectClosed(view, false);
      EndCheck(*owner);  // also without a view to tell
    };
    dlg->SetCloseHandler(finish);
    // Destroyed with its parent (the program ends): nothing open any more.
    dlg->Bind(wxEVT_DESTROY, [dlg, &open](wxWindowDestroyEvent& e) {
      if (e.GetEventObject() == dlg && open == dlg) open = nullptr;
      e.Skip();
    });
    dlg->Show();
    return 0;
  };
  d.close = [&open](CTaisakukou& t) {
    if (!open) return;
    CStudyDlg* dlg = open;
    open = nullptr;
    dlg->ConfirmClose(false);
    dlg->Destroy();
    EndCheck(t);
  };
  d.isOpen = [&open](const CTaisakukou&) { return open != nullptr; };
  CTaisakukou::RegisterModeDialog(mode, std::move(d));
}
}  // namespace

CStudyDlg* OpenAnchorDialog() { return g_anchorDlg; }
CStudyDlg* OpenCutAnchorDialog() { return g_cutAnchorDlg; }

void InstallAnchorDialog() { InstallModelessStudy(CTaisakukou::kAnchorStage, g_anchorDlg, g_anchorForm); }
void InstallCutAnchorDialog() {
  InstallModelessStudy(CTaisakukou::kCutAnchorStage, g_cutAnchorDlg, g_cutAnchorForm);
}

}  // namespace qv
