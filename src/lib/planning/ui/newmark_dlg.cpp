// The Newmark dialog (see newmark_dlg.h).

#include "lib/planning/ui/newmark_dlg.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcbuffer.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/progdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include "lib/base/ui/dialog_place.h"
#include "lib/base/ui/wx_string.h"
#include "lib/planning/planning_print_host.h"
#include "lib/planning/taisakukou.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"
#include "lib/shell/prompts.h"
#include "lib/planning/newmark/newmark_state.h"

namespace {

using qv::ToWx;
std::string U(const wxString& s) { return std::string(s.utf8_str()); }

// A cell or field as a number: kNoValue when empty; false for no number.
bool Number(const wxString& text, double* v) {
  const std::string t = U(text);
  // Blank is a valid answer meaning no value; a caller that needs a number has to test for
  // kNoValue itself, as Store does for an active filter.
  if (t.find_first_not_of(" \t") == std::string::npos) {
    *v = qv::kNoValue;
    return true;
  }
  char* end = nullptr;
  *v = std::strtod(t.c_str(), &end);
  // The whole text must be used up: "12.5" passes, "12a" stops at the a and is refused. strtod
  // also accepts inf and nan, which isfinite turns away. *v has been overwritten even when the
  // result is false.
  return end && *end == '\0' && std::isfinite(*v);
}

// Enough digits that storing a value shown unchanged does not round it.
// `text` with its quantities (parted by three spaces) on lines no wider
// than `width` as `w` writes them; a quantity wider has a line of its own.
wxString BreakBetweenQuantities(const std::string& text, int width, const wxWindow* w) {
  static const std::string kGap = "   ";
  wxString lines, line;
  // The last part has no gap after it, so end is the text's size and the step past the gap ends
  // the loop. Empty text passes through once and gives an empty line.
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(text.find(kGap, at), text.size());
    const wxString part = ToWx(text.substr(at, end - at));
    const wxString joined = line.empty() ? part : line + ToWx(kGap) + part;
    // The width is measured on the joined line, gap included. The test for an empty line lets a
    // quantity wider than the window stand alone without a blank line before it.
    if (!line.empty() && w->GetTextExtent(joined).x > width) {
      lines += line + "\n";
      line = part;
    } else {
      line = joined;
    }
    at = end + kGap.size();
  }
  return lines + line;
}

// The size the window opens at, where the screen allows it.
constexpr int kOpenWidth = 1400, kOpenHeight = 860;

// The counterpart of Number for blanks: an invalid value shows as an empty cell, which Number
// reads back as kNoValue.
wxString Text(double v) { return qv::isvalids(v) ? wxString::Format("%.10g", v) : wxString(); }

}  // namespace

// Builds the panes first, then sizes and places the window, and fills it last with Load, which
// touches the controls of all panes and so must not run earlier.
CNewmarkDialog::CNewmarkDialog(wxWindow* parent, CNewmarkCommon& nm, CConditionList* list, void* view)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_form(nm, list),
      m_view(view) {
  SetTitle(ToWx(m_form.Caption()));
  // Two columns over the buttons: what goes in (records, switches,
  // strengths, the arcs) on the left, what comes out (the graphs, the
  // result, what prints) on the right.  The arc list and the graphs take
  // the room a larger window gives.
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* upper = new wxBoxSizer(wxHORIZONTAL);
  upper->Add(MakeRecordsPane(), 0, wxEXPAND | wxALL, 4);
  upper->Add(MakeStrengthsPane(), 1, wxEXPAND | wxALL, 4);
  // The slip-surface kind has no arcs: its strengths take the height.
  left->Add(upper, m_form.IsArcs() ? 0 : 1, wxEXPAND);
  if (m_form.IsArcs()) left->Add(MakeArcsPane(), 1, wxEXPAND | wxALL, 4);
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  columns->Add(left, 0, wxEXPAND);
  columns->Add(MakeResultsPane(), 1, wxEXPAND);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(columns, 1, wxEXPAND);
  top->Add(MakeButtonsRow(), 0, wxALL, 8);
  SetSizerAndFit(top);
  // Bound after the panes exist, since ShowResult measures the graph panel and writes the result
  // text. The event is not skipped, so Layout is called here; it comes first to give the graph its
  // new width before the text is broken to it.
  Bind(wxEVT_SIZE, [this](wxSizeEvent&) {
    Layout();
    ShowResult();  // broken anew at the column's new width
  });
  SizeToScreen();
  // It draws on the section view: it opens beside it.
  qv::OpenBesideSection(this);
  Load();
}

wxSizer* CNewmarkDialog::MakeRecordsPane() {
  auto* rec = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("地震波"));
  m_records = new wxListBox(rec->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxSize(200, 110));
  m_records->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
    // The form changes its current record first; Reload then redraws from it while keeping
    // strengths and filter limits that were typed but not stored.
    m_form.Select(m_records->GetSelection());
    Reload();
  });
  rec->Add(m_records, 1, wxEXPAND | wxALL, 4);
  auto* recButtons = new wxBoxSizer(wxHORIZONTAL);
  auto recButton = [&](const char* label, std::function<void()> fn) {
    auto* b = new wxButton(rec->GetStaticBox(), wxID_ANY, ToWx(label), wxDefaultPosition, wxSize(64, -1));
    // The handler holds its own copy of fn, because the parameter is gone by the time the button
    // is pressed.
    b->Bind(wxEVT_BUTTON, [fn](wxCommandEvent&) { fn(); });
    recButtons->Add(b, 0, wxRIGHT, 2);
  };
  recButton("読込", [this] {
    wxFileDialog f(this, ToWx("地震波ファイル"), wxEmptyString, wxEmptyString,
                   ToWx("地震波 (*.csv;*.txt;*.dat)|*.csv;*.txt;*.dat|*|*"),
                   wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (f.ShowModal() != wxID_OK) return;
    // An empty message means success. After a warning the pane is still reloaded, so the list
    // matches what the form holds.
    if (std::string m = m_form.LoadRecord(U(f.GetPath())); !m.empty()) qv::PromptWarning(m);
    Reload();
  });
  recButton("名前変更", [this] {
    const int i = m_records->GetSelection();
    // Without a selection the index is -1 and there is nothing to rename.
    if (i < 0) return;
    wxTextEntryDialog d(this, ToWx("地震波の名前"), ToWx("名前変更"),
                        m_records->GetString(static_cast<unsigned>(i)));
    if (d.ShowModal() != wxID_OK) return;
    if (std::string m = m_form.Rename(i, U(d.GetValue())); !m.empty()) qv::PromptWarning(m);
    Reload();
  });
  recButton("削除", [this] {
    const int i = m_records->GetSelection();
    // The index is tested first, so no question is asked and no name is fetched when nothing is
    // selected.
    if (i < 0 || qv::PromptYesNo("地震波「" + U(m_records->GetString(static_cast<unsigned>(i))) +
                                 "」を削除しますか？") != qv::IDYES)
      return;
    m_form.Delete(i);
    Reload();
  });
  rec->Add(recButtons, 0, wxALL, 4);
  return rec;
}

wxSizer* CNewmarkDialog::MakeStrengthsPane() {
  auto* mid = new wxBoxSizer(wxVERTICAL);
  const char* const switches[3] = {"残留強度を考慮する", "変位後の円弧で再計算する",
                                   "浮き上がったスライスを除去する"};
  for (int i = 0; i < 3; ++i) {
    m_switches[static_cast<std::size_t>(i)] = new wxCheckBox(this, wxID_ANY, ToWx(switches[i]));
    m_switches[static_cast<std::size_t>(i)]->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      // The three switches go to the form together, so a click on one also sends the current state
      // of the others. Reload then brings the third box's enabled state in line with the second.
      m_form.SetSwitches(m_switches[0]->GetValue(), m_switches[1]->GetValue(), m_switches[2]->GetValue());
      Reload();
    });
    mid->Add(m_switches[static_cast<std::size_t>(i)], 0, wxBOTTOM, 3);
  }
  const auto& rows = m_form.Strengths();
  m_grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(560, 120));
  // The row count is fixed here. Load and Store walk the grid by the size of Strengths(), so that
  // number must stay the same while the dialog is open.
  m_grid->CreateGrid(static_cast<int>(rows.size()), 6);
  const char* const heads[6] = {"地層名", "土質名", "ピーク c", "ピーク φ", "残留 c", "残留 φ"};
  for (int c = 0; c < 6; ++c) m_grid->SetColLabelValue(c, ToWx(heads[c]));
  m_grid->SetRowLabelSize(30);
  // The two name columns are locked; columns 2 to 5 hold the four strengths, and Store and Reload
  // rely on the same split.
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < 2; ++c) m_grid->SetReadOnly(r, c);
  mid->Add(m_grid, 1, wxEXPAND | wxTOP, 4);
  return mid;
}

// Built for the repeated-arc kind alone; the other methods test m_arcs to learn whether the
// filters and the list are there.
wxSizer* CNewmarkDialog::MakeArcsPane() {
  auto* arcs = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("繰り返し円弧"));
  auto* filters = new wxBoxSizer(wxHORIZONTAL);
  // Yield coefficient, safety factor, depth: Load and Store fill their arrays in this same order,
  // so a change here has to be made in both.
  const char* const names[3] = {"降伏震度 <", "安全率 <", "深度 >"};
  for (std::size_t i = 0; i < 3; ++i) {
    m_filterOn[i] = new wxCheckBox(arcs->GetStaticBox(), wxID_ANY, ToWx(names[i]));
    m_filterLimit[i] = new wxTextCtrl(arcs->GetStaticBox(), wxID_ANY, "", wxDefaultPosition, wxSize(70, -1));
    filters->Add(m_filterOn[i], 0, wxALIGN_CENTER_VERTICAL);
    filters->Add(m_filterLimit[i], 0, wxRIGHT, 12);
  }
  auto* apply = new wxButton(arcs->GetStaticBox(), wxID_ANY, ToWx("絞り込み"));
  apply->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // Refused: the values stay as typed, for the user to mend.
    std::string m;
    if (!Store(&m)) {
      qv::PromptWarning(m);
      return;
    }
    // Load and not Reload: the typed values have just been stored, so they can be shown again as
    // the form holds them, together with the newly filtered list.
    Load();
  });
  filters->Add(apply);
  arcs->Add(filters, 0, wxALL, 4);
  m_arcs = new wxListCtrl(arcs->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxSize(-1, 130),
                          wxLC_REPORT | wxLC_SINGLE_SEL);
  int col = 0, width = 0;
  // Each column at least as wide as its caption.
  for (const auto& c : NewmarkForm::ArcColumns()) {
    // A caption 100 pixels wide gives a column of 120, one of 40 pixels gives the minimum of 80.
    m_arcs->InsertColumn(col, ToWx(c), wxLIST_FORMAT_RIGHT,
                         std::max(80, m_arcs->GetTextExtent(ToWx(c)).x + 20));
    width += m_arcs->GetColumnWidth(col++);
  }
  // As wide as its columns and a scroll bar: no bar sideways to take a row.
  m_arcs->SetMinSize(wxSize(width + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_arcs) + 8, 130));
  m_arcs->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& e) {
    // Activation, a double click or Enter, picks the arc; merely moving the selection does not.
    // The index is the row's place in ArcRows, because FillArcs adds the rows in that order and
    // the list is not sorted.
    m_form.SelectArcRow(static_cast<int>(e.GetIndex()));
    Reload();
  });
  arcs->Add(m_arcs, 1, wxEXPAND | wxALL, 4);
  return arcs;
}

wxSizer* CNewmarkDialog::MakeResultsPane() {
  auto* pane = new wxBoxSizer(wxVERTICAL);
  // kh above, D below: each half at least 120 high.
  m_graph = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 200));
  m_graph->SetMinSize(wxSize(360, 240));
  // wxAutoBufferedPaintDC needs this style: the paint handler covers the whole panel and the
  // system does not erase it first.
  m_graph->SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_graph->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintGraph(); });
  m_graph->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    m_graph->Refresh();  // drawn to its size: all of it again
  });
  pane->Add(m_graph, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
  m_result = new wxStaticText(this, wxID_ANY, "");
  pane->Add(m_result, 0, wxALL, 8);
  auto* words = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("印刷項目"));
  auto* wgrid = new wxGridSizer(2, 2, 12);
  for (int i = 0; i < PrintNewmarkSet::kWords; ++i) {
    auto* cb = new wxCheckBox(words->GetStaticBox(), wxID_ANY,
                              ToWx(NewmarkForm::PrintWordCaptions()[static_cast<std::size_t>(i)]));
    cb->Bind(wxEVT_CHECKBOX,
             [this, i, cb](wxCommandEvent&) { m_form.SetPrintWord(i, cb->GetValue() ? 1 : 0); });
    // Kept so that Load can set, grey out and explain each box later; the index is the print
    // word's number in the form.
    m_words[static_cast<std::size_t>(i)] = cb;
    wgrid->Add(cb);
  }
  words->Add(wgrid, 0, wxALL, 4);
  pane->Add(words, 0, wxEXPAND | wxALL, 4);
  return pane;
}

wxSizer* CNewmarkDialog::MakeButtonsRow() {
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto add = [&](const char* label, std::function<void()> fn, int id = wxID_ANY) {
    auto* b = new wxButton(this, id, ToWx(label));
    b->Bind(wxEVT_BUTTON, [fn](wxCommandEvent&) { fn(); });
    buttons->Add(b, 0, wxRIGHT, 6);
  };
  add("計算", [this] { Calculate(); });
  add("印刷", [this] { PrintReport(0); });
  add("印刷プレビュー", [this] { PrintReport(1); });
  add("Word出力", [this] { PrintReport(2); });
  // The wxID_CANCEL id lets Escape and the close box run this handler too. The modal result
  // carries no meaning here, as the callers ask Modified() instead.
  add(
      "閉じる", [this] { EndModal(wxID_OK); }, wxID_CANCEL);
  return buttons;
}

void CNewmarkDialog::SizeToScreen() {
  // The displacement history is the study's answer: the window opens as
  // large as the screen allows, up to a size where the graphs read well
  // (the placer takes off what the window's frame needs).
  const wxRect area = qv::WorkArea(GetParent() ? GetParent() : this);
  const wxSize least = GetSize();
  // The fitted size is the lower bound, the opening size the wish and the work area the limit,
  // which wins over both. A fitted width of 900 opens at 1400 on an area 1920 wide and at 1280 on
  // one 1280 wide.
  SetSize(std::min(std::max(least.x, kOpenWidth), area.width),
          std::min(std::max(least.y, kOpenHeight), area.height));
}

// An empty text means the dialog can open. The missing arc case is tested first because the second
// check dereferences it.
std::string CNewmarkDialog::CheckRepeatParams(const CNewmarkCommon& nm) {
  if (!nm.m_pArcCase) return "繰り返し円弧計算の設定が行われていません";
  return NewmarkRepeatParamsMessage(*nm.m_pArcCase, nm.m_pCase);
}

// Shows the form's state in all controls and so overwrites whatever was typed but not stored. Call
// it directly after Store or at the start; elsewhere go through Reload, which saves those texts
// around it.
void CNewmarkDialog::Load() {
  FillRecords();
  m_switches[0]->SetValue(m_form.Residual());
  m_switches[1]->SetValue(m_form.MovedArc());
  m_switches[2]->SetValue(m_form.LiftedSlices());
  // The third switch can be used only while recalculation on the moved arc is on.
  m_switches[2]->Enable(m_form.MovedArc());
  const auto& rows = m_form.Strengths();
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const auto& s = rows[static_cast<std::size_t>(r)];
    const std::array<wxString, 6> cells{ToWx(s.name),    ToWx(s.soil), Text(s.peakC),
                                        Text(s.peakPhi), Text(s.resC), Text(s.resPhi)};
    for (int c = 0; c < 6; ++c) m_grid->SetCellValue(r, c, cells[static_cast<std::size_t>(c)]);
  }
  if (m_arcs) {
    const auto f = m_form.Filters();
    const std::array<int, 3> on{f.bKy, f.bFs, f.bDepth};
    const std::array<double, 3> lim{f.kyLimit, f.fsLimit, f.depthLimit};
    for (std::size_t i = 0; i < 3; ++i) {
      m_filterOn[i]->SetValue(on[i] != 0);
      m_filterLimit[i]->ChangeValue(Text(lim[i]));
    }
    FillArcs();
  }
  for (int i = 0; i < PrintNewmarkSet::kWords; ++i) {
    wxCheckBox* word = m_words[static_cast<std::size_t>(i)];
    word->SetValue(m_form.PrintWord(i) != 0);
    // A word of the other kind is greyed, with the reason on the pointer.
    word->Enable(m_form.PrintWordApplies(i));
    const std::string note = m_form.PrintWordNote(i);
    if (note.empty()) {
      word->UnsetToolTip();
    } else {
      word->SetToolTip(ToWx(note));
    }
  }
  ShowResult();
  m_graph->Refresh();
}

void CNewmarkDialog::Reload() {
  // The record, switch and arc changes leave the strengths and filters
  // alone: what was typed there and not yet stored stays as typed.
  if (m_grid->IsCellEditControlEnabled()) m_grid->SaveEditControlValue();
  // The four strength cells are saved row by row, so row 1, column 2 is cells[4]. The loop after
  // Load reads them back with k in the same order, which holds because Load does not change the
  // number of rows.
  std::vector<wxString> cells;
  for (int r = 0; r < m_grid->GetNumberRows(); ++r)
    for (int c = 2; c < 6; ++c) cells.push_back(m_grid->GetCellValue(r, c));
  std::array<wxString, 3> limits;
  std::array<bool, 3> on{};
  if (m_arcs)
    for (std::size_t i = 0; i < 3; ++i)
      limits[i] = m_filterLimit[i]->GetValue(), on[i] = m_filterOn[i]->GetValue();
  // Everything else is taken fresh from the form, including the arc list; the saved texts then go
  // back over what Load wrote.
  Load();
  std::size_t k = 0;
  for (int r = 0; r < m_grid->GetNumberRows(); ++r)
    for (int c = 2; c < 6; ++c) m_grid->SetCellValue(r, c, cells[k++]);
  if (m_arcs)
    for (std::size_t i = 0; i < 3; ++i)
      m_filterLimit[i]->ChangeValue(limits[i]), m_filterOn[i]->SetValue(on[i]);
}

void CNewmarkDialog::ShowResult() {
  // As wide as the graphs above it.
  const wxString text = BreakBetweenQuantities(m_form.ResultText(), m_graph->GetSize().x, m_result);
  const wxString before = m_result->GetLabel();
  // Resizing calls this again and again, and most of the time the breaks stay where they are, so
  // an unchanged text costs no redraw.
  if (text == before) return;
  m_result->SetLabel(text);
  if (text.Freq('\n') != before.Freq('\n')) Layout();  // a line more or less
}

void CNewmarkDialog::FillRecords() {
  m_records->Clear();
  for (const auto& n : m_form.RecordNames()) m_records->Append(ToWx(n));
  // With no current record the index is negative and the list stays unselected. SetSelection sends
  // no event, so the list's handler does not run and call Reload again.
  if (m_form.Current() >= 0) m_records->SetSelection(m_form.Current());
}

void CNewmarkDialog::FillArcs() {
  m_arcs->DeleteAllItems();
  long row = 0;
  for (const auto& r : m_form.ArcRows()) {
    // The first text creates the row and the others are set on the index that InsertItem returns,
    // so a row from ArcRows needs at least one entry.
    const long at = m_arcs->InsertItem(row++, ToWx(r[0]));
    for (std::size_t c = 1; c < r.size(); ++c) m_arcs->SetItem(at, static_cast<int>(c), ToWx(r[c]));
  }
}

// Moves the typed strengths and filters into the form and returns false with a message at the
// first one refused. It shows nothing itself, which leaves the warning to the caller.
bool CNewmarkDialog::Store(std::string* message) {
  auto& rows = m_form.Strengths();
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    // A reference, so the numbers go straight into the form's rows; StoreStrengths then judges the
    // rows as a whole.
    auto& s = rows[static_cast<std::size_t>(r)];
    // Grid columns 2 to 5 map to entries 0 to 3: column 2 is the peak c, column 5 the residual φ.
    std::array<double*, 4> v{&s.peakC, &s.peakPhi, &s.resC, &s.resPhi};
    for (int c = 2; c < 6; ++c)
      if (!Number(m_grid->GetCellValue(r, c), v[static_cast<std::size_t>(c - 2)])) {
        *message =
            "地層「" + s.name + "」の" + U(m_grid->GetColLabelValue(c)) + "には数値を入力してください。";
        return false;
      }
  }
  if (std::string m = m_form.StoreStrengths(); !m.empty()) {
    *message = m;
    return false;
  }
  if (m_arcs) {
    // The filters are gathered in a local and handed over after all three pass, so a refused limit
    // leaves the form's filters as they were.
    qv::engine::newmark::NewmarkArcFilters f;
    std::array<double*, 3> lim{&f.kyLimit, &f.fsLimit, &f.depthLimit};
    std::array<int*, 3> on{&f.bKy, &f.bFs, &f.bDepth};
    for (std::size_t i = 0; i < 3; ++i) {
      *on[i] = m_filterOn[i]->GetValue() ? 1 : 0;
      // A limit may stay blank while its filter is off, but text that is not a number is refused
      // either way.
      if (!Number(m_filterLimit[i]->GetValue(), lim[i]) || (*on[i] && !qv::isvalids(*lim[i]))) {
        *message = "“" + U(m_filterOn[i]->GetLabel()) + "” の値を入力してください。";
        return false;
      }
    }
    m_form.SetFilters(f);
  }
  return true;
}

// Stores the inputs, runs the analysis and shows its outcome. False means that a warning was
// shown, either for an input or for the calculation.
bool CNewmarkDialog::Calculate() {
  std::string message;
  if (!Store(&message)) {
    qv::PromptWarning(message);
    return false;
  }
  wxBusyCursor busy;
  const auto start = std::chrono::steady_clock::now();
  std::unique_ptr<wxProgressDialog> progress;
  auto onProgress = [&](int done, int total) {
    if (!progress) {
      // No progress window appears during the first second, so a short run does not flash one.
      // Returning true tells the calculation to go on.
      if (std::chrono::steady_clock::now() - start < std::chrono::seconds(1)) return true;
      progress =
          std::make_unique<wxProgressDialog>(ToWx(m_form.Caption()), ToWx("降伏震度を計算しています..."),
                                             1000, this, wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME);
    }
    // The bar runs to 1000: 30 of 120 arcs gives 250. The cap at 999 keeps it short of its
    // maximum, where wxProgressDialog would take the work as finished and wait to be closed.
    // Update returns false once the user cancels, and that answer goes back to the calculation.
    return progress->Update(total > 0 ? std::min(999, done * 1000 / total) : 0);
  };
  message = m_form.Calculate(onProgress);
  // The progress window is modal to the application, so it is removed before the dialog is
  // refilled and before a warning opens.
  progress.reset();
  // Run after a failure as well, so the controls show the state the form was left in. Nothing
  // typed is lost, because Store has already accepted it.
  Load();
  if (!message.empty()) {
    qv::PromptWarning(message);
    return false;
  }
  return true;
}

// The values of how come from MakeButtonsRow: 0 print, 1 preview, 2 Word. The print host is looked
// up from the view at the time of the call.
void CNewmarkDialog::PrintReport(int how) { RunStudyOutput(FindPlanningPrintHost(m_view), how); }

void CNewmarkDialog::PaintGraph() {
  // The paint DC is created before any early return, since a paint handler has to make one even
  // when there is nothing to draw.
  wxAutoBufferedPaintDC dc(m_graph);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  const NewmarkForm::Series s = m_form.Graph();
  const wxSize sz = m_graph->GetClientSize();
  const int left = 60, right = sz.x - 10, half = sz.y / 2;
  dc.SetTextForeground(*wxBLACK);
  dc.DrawText(ToWx("水平震度 kh"), 4, 2);
  dc.DrawText(ToWx("変位 D (m)"), 4, half + 2);
  dc.SetPen(*wxLIGHT_GREY_PEN);
  dc.DrawLine(left, half, right, half);
  // Fewer than two samples make no line, and a panel narrower than its margins has no room for
  // one. The captions and the dividing line are drawn by then, so an empty graph still has its
  // frame.
  if (s.t.size() < 2 || right <= left) return;
  const double t0 = s.t.front(), t1 = s.t.back();
  // The small floor keeps the divisions below defined when a series is all zero; it then draws as
  // a flat line.
  double kmax = 1e-9, dmax = 1e-9;
  for (double v : s.kh) kmax = std::max(kmax, std::fabs(v));
  for (double v : s.disp) dmax = std::max(dmax, std::fabs(v));
  // Maps time to pixels between the margins. On a panel 1000 wide the range is 60 to 990, so t =
  // 10 in a record from 0 to 20 falls at 60 + 0.5 · 930 = 525. The record's last time must lie
  // after its first.
  auto x = [&](double t) { return left + static_cast<int>((t - t0) / (t1 - t0) * (right - left)); };
  const int kMid = half / 2;
  dc.DrawLine(left, kMid, right, kMid);
  dc.DrawText(wxString::Format("%.3f", kmax), 4, 16);
  dc.DrawText(wxString::Format("%.4f", dmax), 4, half + 16);
  // kh(t) about its zero line; D(t) from the bottom.
  dc.SetPen(wxPen(wxColour(0, 0, 200)));
  // Screen y grows downwards, so a positive kh is subtracted from the zero line. On a panel 400
  // high that line is at 100 and the largest value reaches y = 14, leaving a strip for the
  // caption. kh is read at the index of t and must be at least as long.
  for (std::size_t i = 1; i < s.t.size(); ++i)
    dc.DrawLine(x(s.t[i - 1]), kMid - static_cast<int>(s.kh[i - 1] / kmax * (kMid - 14)), x(s.t[i]),
                kMid - static_cast<int>(s.kh[i] / kmax * (kMid - 14)));
  // D(t) as the integration moved it: flat where the mass rests, however
  // far apart the record's samples are.
  dc.SetPen(wxPen(wxColour(200, 0, 0), 2));
  // On a panel 400 high the baseline is 396 and the span 180, so a displacement equal to dmax is
  // drawn at 216, just below the dividing line at 200.
  const int base = sz.y - 4, span = half - 20;
  // The finer motion series is used once it has two points; otherwise the curve falls back to the
  // record's own samples.
  const std::vector<double>& mt = s.motionT.size() >= 2 ? s.motionT : s.t;
  const std::vector<double>& md = s.motionT.size() >= 2 ? s.motionDisp : s.disp;
  for (std::size_t i = 1; i < mt.size() && i < md.size(); ++i)
    dc.DrawLine(x(mt[i - 1]), base - static_cast<int>(md[i - 1] / dmax * span), x(mt[i]),
                base - static_cast<int>(md[i] / dmax * span));
}

namespace qv {

// Registers a show function for each of the two Newmark modes. Both check their conditions before
// a dialog is made, answer 0 with a notice when these are not met, and otherwise return 1 if the
// dialog changed something.
void InstallNewmarkDialogs() {
  // Mode 15: the command has bound the analysis (SetData) before.
  CTaisakukou::ModeDialog arcs;
  arcs.show = [](CTaisakukou& t, const CTaisakukou::ShowArgs& a) {
    CNewmarkCommon& nm = Newmark(t).m_newmark;
    if (std::string m = CNewmarkDialog::CheckRepeatParams(nm); !m.empty()) {
      PromptInfo(m);
      return 0;
    }
    CNewmarkDialog dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, nm, a.list, a.view);
    dlg.ShowModal();
    return dlg.Modified() ? 1 : 0;
  };
  CTaisakukou::RegisterModeDialog(CTaisakukou::kNewmarkArcs, std::move(arcs));
  // Mode 18: the active case's specified surface.
  CTaisakukou::ModeDialog slip;
  slip.show = [](CTaisakukou& t, const CTaisakukou::ShowArgs& a) {
    CNewmarkCommon& nm = Newmark(t).m_newmarkRa;
    // This mode binds its own data to the active case, and does so before the check and before the
    // dialog reads the analysis.
    nm.SetData(a.view, a.list, t.m_pCase, nullptr, nullptr);
    if (std::string m = NewmarkSlipParamsMessage(a.list, t.m_pCase); !m.empty()) {
      PromptInfo(m);
      return 0;
    }
    // While the dialog is open the report prints this analysis, not a
    // stored repeated-arc one.
    CNewmarkCommon* const printed = Newmark(t).m_pNewmark;
    // Printing from inside the dialog happens during ShowModal, so the pointer must be switched
    // before it and put back after it. Leaving out the second step would make later reports print
    // this analysis.
    Newmark(t).m_pNewmark = &nm;
    CNewmarkDialog dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, nm, a.list, a.view);
    dlg.ShowModal();
    Newmark(t).m_pNewmark = printed;
    // The command does not read the result: the dialog marks the file.
    if (dlg.Modified()) SetDataModified(1);
    return dlg.Modified() ? 1 : 0;
  };
  CTaisakukou::RegisterModeDialog(CTaisakukou::kNewmarkSlip, std::move(slip));
}

}  // namespace qv
