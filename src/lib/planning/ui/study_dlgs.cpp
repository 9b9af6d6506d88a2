// The dialog of the uplift and pile-range studies (see study_dlgs.h).

#include "lib/planning/ui/study_dlgs.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "lib/planning/planning_print_host.h"
#include "lib/planning/road_form.h"
#include "lib/planning/step_picture.h"
#include "lib/planning/taisakukou.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "lib/shell/prompts.h"

namespace {

wxString W(const std::string& s) { return wxString::FromUTF8(s.c_str()); }

}  // namespace

CStudyDlg::CStudyDlg(wxWindow* parent, qv::StudyForm& form, CTaisakukou& t, void* view)
    : wxDialog(parent, wxID_ANY, W(form.Caption()), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_form(form),
      m_t(t),
      m_view(view) {
  m_tables.push_back({&form.Fields(), {}, {}});
  auto* top = new wxBoxSizer(wxVERTICAL);
  if (!form.Fields().empty()) {
    auto* grid = new wxFlexGridSizer(4, 4, 8);
    for (std::size_t i = 0; i < form.Fields().size(); ++i) {
      grid->Add(new wxStaticText(this, wxID_ANY, W(form.Fields()[i].label)), 0, wxALIGN_CENTER_VERTICAL);
      wxWindow* c = MakeControl(0, i, wxSize(110, -1));
      m_tables[0].controls.push_back(c);
      grid->Add(c, 0, wxEXPAND);
    }
    top->Add(grid, 0, wxALL, 10);
  }
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto add = [&](const char* label, std::function<void()> fn) {
    auto* b = new wxButton(this, wxID_ANY, W(label));
    b->Bind(wxEVT_BUTTON, [fn](wxCommandEvent&) { fn(); });
    buttons->Add(b, 0, wxRIGHT, 6);
  };
  add("計算", [this] { Calculate(); });
  add("印刷", [this] { PrintReport(0); });
  add("印刷プレビュー", [this] { PrintReport(1); });
  add("Word出力", [this] { PrintReport(2); });
  auto* close = new wxButton(this, wxID_CANCEL, W("閉じる"));
  buttons->Add(close);
  top->Add(buttons, 0, wxLEFT | wxRIGHT, 10);
  m_list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(820, 260), wxLC_REPORT | wxLC_SINGLE_SEL);
  int col = 0;
  // Each column at least as wide as its caption, so no heading is cut.
  for (const auto& c : form.Columns()) {
    const int caption = m_list->GetTextExtent(W(c)).x + 20;
    m_list->InsertColumn(col++, W(c), wxLIST_FORMAT_RIGHT, std::max(c == "備考" ? 260 : 90, caption));
  }
  top->Add(m_list, 1, wxEXPAND | wxALL, 10);
  m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
    if (!m_selecting) ShowRow(static_cast<int>(e.GetIndex()));
  });
  SetSizerAndFit(top);
  Load();
  FillResults();
  TakeSnapshot();
  // The window's close sends this button's event too (wxDialog's default).
  close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCloseRequest(); });
}

wxWindow* CStudyDlg::MakeControl(std::size_t table, std::size_t i, wxSize size) {
  const qv::StudyField& f = (*m_tables[table].fields)[i];
  if (f.choices.empty()) return new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, size);
  auto* ch = new wxChoice(this, wxID_ANY);
  for (const auto& s : f.choices) ch->Append(W(s));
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
      if (qv::ParseStudyNumber(text, &v) && (!tb.check || tb.check(static_cast<int>(k), v).empty()))
        f.set(v);
      else
        kept.push_back({t, &f, f.get(), t->GetValue()});
    }
  // A choice can change what the other fields stand for (the mode) or
  // fill them.
  (*m_tables[table].fields)[i].set(selection);
  Load();
  for (const Kept& k : kept)
    if (qv::StudyNumberText(k.field->get()) == qv::StudyNumberText(k.was)) k.control->ChangeValue(k.text);
}

void CStudyDlg::AddTable(std::vector<qv::StudyField>& fields, const std::vector<std::string>& columns,
                         const std::vector<std::string>& rows, std::function<std::string(int, double)> check) {
  m_tables.push_back({&fields, {}, std::move(check)});
  const std::size_t table = m_tables.size() - 1;
  const int ncol = static_cast<int>(columns.size());
  auto* grid = new wxFlexGridSizer(ncol + 1, 4, 6);
  grid->AddSpacer(1);
  for (const auto& c : columns) grid->Add(new wxStaticText(this, wxID_ANY, W(c)), 0, wxALIGN_CENTER_HORIZONTAL);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i % static_cast<std::size_t>(ncol) == 0)
      grid->Add(new wxStaticText(this, wxID_ANY, W(rows[i / static_cast<std::size_t>(ncol)])), 0,
                wxALIGN_CENTER_VERTICAL);
    wxWindow* c = MakeControl(table, i, wxSize(80, -1));
    m_tables[table].controls.push_back(c);
    grid->Add(c, 0, wxEXPAND);
  }
  // Below the form's fields, above the buttons.
  GetSizer()->Insert(m_form.Fields().empty() ? 0 : 1, grid, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
  GetSizer()->SetSizeHints(this);
  Load();
  TakeSnapshot();
}

void CStudyDlg::Load() {
  for (const Table& tb : m_tables)
    for (std::size_t i = 0; i < tb.controls.size(); ++i) {
      const qv::StudyField& f = (*tb.fields)[i];
      if (auto* ch = dynamic_cast<wxChoice*>(tb.controls[i]))
        ch->SetSelection(static_cast<int>(f.get()));
      else if (auto* t = dynamic_cast<wxTextCtrl*>(tb.controls[i]))
        t->ChangeValue(W(qv::StudyNumberText(f.get())));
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
  if (shown)
    m_ownDrawing = true;
  else
    shown = qv::ShowStudyRow(m_t, m_form, row);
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
    const long at = m_list->InsertItem(row++, r.empty() ? wxString() : W(r[0]));
    for (std::size_t c = 1; c < r.size(); ++c) m_list->SetItem(at, static_cast<int>(c), W(r[c]));
  }
  // The last column holds the reason a row has no value: wide enough for it.
  const int last = m_list->GetColumnCount() - 1;
  if (last >= 0 && m_list->GetItemCount() > 0) {
    const int before = m_list->GetColumnWidth(last);
    m_list->SetColumnWidth(last, wxLIST_AUTOSIZE);
    if (m_list->GetColumnWidth(last) < before) m_list->SetColumnWidth(last, before);
  }
}

void CStudyDlg::PrintReport(int how) {
  // The report prints the record: values typed since the last calculation
  // would be missing from it, or printed beside rows they did not give.
  if (HasUncalculatedInput()) {
    const std::string what = how == 2 ? "出力" : "印刷";
    if (qv::PromptOkCancel("表示されている入力値はまだ計算されていません。\n計算してから" + what +
                           "します。よろしいですか？") != qv::IDOK)
      return;
    if (!Calculate()) return;
  }
  RunStudyOutput(FindPlanningPrintHost(m_view), how);
}

namespace qv {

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
void InstallCutAnchorDialog() { InstallModelessStudy(CTaisakukou::kCutAnchorStage, g_cutAnchorDlg, g_cutAnchorForm); }

}  // namespace qv
