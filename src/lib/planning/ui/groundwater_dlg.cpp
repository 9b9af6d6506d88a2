/*
 * Shows the inputs and results of the groundwater study and passes the user's actions on to its
 * form functions. SetForm and GetForm move raw texts between the controls and a GroundWaterForm;
 * parsing and refusals happen in the functions that receive it. Calculate runs the study and
 * refills the grid through ShowRows, while Output stores the inputs before it hands over to the
 * print host. The study data belongs to the countermeasure object, so it outlives the dialog.
 */
#include "lib/planning/ui/groundwater_dlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

#include "lib/base/ui/dialog_place.h"
#include "lib/base/ui/wx_string.h"
#include "lib/controls/spread_sheet.h"
#include "lib/planning/planning_print_host.h"
#include "lib/planning/taisakukou.h"
#include "lib/shell/globals.h"
#include "lib/shell/prompts.h"
#include "lib/planning/groundwater/groundwater_state.h"

namespace {

// The least number of grid rows; ShowRows raises it when a result has more.
constexpr int kGridRows = 20;
using qv::ToWx;
std::string U(const wxString& s) { return std::string(s.utf8_str()); }

}  // namespace

CGroundWaterDlg::CGroundWaterDlg(wxWindow* parent, CTaisakukou& t, const CConditionList* list,
                                 CPlanningPrintHost* host)
    : wxDialog(parent, wxID_ANY, ToWx("地下水位変化計算"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_t(t),
      m_list(list),
      m_host(host) {
  SetClientSize(680, 560);
  // wxRB_GROUP starts a group that the next radio button joins, so choosing one mode clears the
  // other.
  m_mode0 =
      new wxRadioButton(this, wxID_ANY, ToWx("水位一律低下"), wxPoint(12, 12), wxDefaultSize, wxRB_GROUP);
  m_mode1 = new wxRadioButton(this, wxID_ANY, ToWx("直線による水位上限"), wxPoint(12, 76));
  const char* const steps[3] = {"開始", "終了", "ピッチ"};
  new wxStaticText(this, wxID_ANY, ToWx("低下量 Δh (m)"), wxPoint(30, 44));
  for (int i = 0; i < 3; ++i) {
    new wxStaticText(this, wxID_ANY, ToWx(steps[i]), wxPoint(150 + 150 * i, 44));
    m_lower[i] = new wxTextCtrl(this, wxID_ANY, "", wxPoint(200 + 150 * i, 40), wxSize(80, -1));
  }
  const char* const line[4] = {"P1 X", "P1 Y", "P2 X", "P2 Y"};
  for (int i = 0; i < 4; ++i) {
    new wxStaticText(this, wxID_ANY, ToWx(line[i]), wxPoint(30 + 150 * i, 108));
    m_line[i] = new wxTextCtrl(this, wxID_ANY, "", wxPoint(70 + 150 * i, 104), wxSize(80, -1));
  }
  new wxStaticText(this, wxID_ANY, ToWx("水位 (m)"), wxPoint(30, 140));
  for (int i = 0; i < 3; ++i) {
    new wxStaticText(this, wxID_ANY, ToWx(steps[i]), wxPoint(150 + 150 * i, 140));
    m_level[i] = new wxTextCtrl(this, wxID_ANY, "", wxPoint(200 + 150 * i, 136), wxSize(80, -1));
  }
  new wxStaticText(this, wxID_ANY, ToWx("移動方法"), wxPoint(30, 172));
  m_shift = new wxChoice(this, wxID_ANY, wxPoint(110, 168), wxSize(120, -1));
  m_shift->Append(ToWx("平行"));
  m_shift->Append(ToWx("延長"));

  m_grid = new CSpreadSheet7(this, wxID_ANY, 7, kGridRows, wxPoint(12, 206), wxSize(656, 300));
  const char* const heads[7] = {"No.",       "水位・低下量\n(m)", "常時 Fs", "常時 Pr",
                                "地震時 Fs", "地震時 Pr",         "備考"};
  for (int c = 0; c < 7; ++c) {
    // The sheet counts columns from 1 and keeps row 0 for the headings, hence c + 1 here and the
    // data rows from 1 on.
    m_grid->SetText(c + 1, 0, heads[c]);
    m_grid->SetColWidth(c + 1, c == 6 ? 24 : 9);
  }
  m_grid->SetRowHeight(0, 32);
  m_grid->SetLock(1, 1, 7, kGridRows, true);

  const char* const buttons[5] = {"計算", "印刷", "印刷プレビュー", "Word出力", "閉じる"};
  for (int i = 0; i < 5; ++i) {
    // With wxID_CANCEL on the last button, Escape and the window's close box take the same way
    // out.
    auto* b = new wxButton(this, i == 4 ? wxID_CANCEL : wxID_ANY, ToWx(buttons[i]),
                           wxPoint(12 + 134 * i, 520), wxSize(124, 28));
    b->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) {
      if (i == 0) Calculate();
      // Buttons 1 to 3 become the 0 to 2 that Output expects: print, preview, Word.
      if (i >= 1 && i <= 3) Output(i - 1);
      if (i == 4) EndModal(wxID_CANCEL);
    });
  }
  // The form has to be set before the rows are shown, because ShowRows reads the mode back from
  // the radio buttons to choose which results to list.
  SetForm(GroundWaterFormOf(Groundwater(m_t).m_groundWater));
  ShowRows();
  // The results take the room a larger window gives; the study draws on
  // the section, so it opens beside it.
  qv::GrowWithWindow(this, m_grid);
  qv::OpenBesideSection(this);
}

// Collects the fields of both modes as typed, whichever mode is chosen, so the inputs of the other
// one are not lost. A choice without a selection counts as parallel.
GroundWaterForm CGroundWaterDlg::GetForm() const {
  GroundWaterForm f;
  f.mode = m_mode1->GetValue() ? 1 : 0;
  for (int i = 0; i < 3; ++i) {
    f.lower[i] = U(m_lower[i]->GetValue());
    f.level[i] = U(m_level[i]->GetValue());
  }
  for (int i = 0; i < 4; ++i) f.line[i] = U(m_line[i]->GetValue());
  f.shift = m_shift->GetSelection() == 1 ? CGroundWaterData::kExtend : CGroundWaterData::kParallel;
  return f;
}

void CGroundWaterDlg::SetForm(const GroundWaterForm& f) {
  (f.mode == 1 ? m_mode1 : m_mode0)->SetValue(true);
  for (int i = 0; i < 3; ++i) {
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    m_lower[i]->ChangeValue(ToWx(f.lower[i].c_str()));
    m_level[i]->ChangeValue(ToWx(f.level[i].c_str()));
  }
  for (int i = 0; i < 4; ++i) m_line[i]->ChangeValue(ToWx(f.line[i].c_str()));
  m_shift->SetSelection(f.shift == CGroundWaterData::kExtend ? 1 : 0);
}

bool CGroundWaterDlg::Calculate() {
  std::string message;
  wxBusyCursor busy;
  const bool ok = CalculateGroundWater(m_t, m_list, GetForm(), &message);
  // The grid is refilled even after a refusal, so it shows what the study now holds before the
  // warning appears.
  ShowRows();
  if (!ok) qv::PromptWarning(message);
  return ok;
}

void CGroundWaterDlg::ShowRows() {
  const auto rows = GroundWaterGridRows(Groundwater(m_t).m_groundWater, GetForm().mode);
  // With 8 result rows the grid keeps 20, with 35 it grows to 35. The loop writes blanks past the
  // last result, so a shorter result leaves no old rows behind.
  m_grid->SetMaxRows(std::max<int>(kGridRows, static_cast<int>(rows.size())));
  for (int r = 1; r <= m_grid->GetMaxRows(); ++r)
    for (int c = 1; c <= 7; ++c) {
      const std::size_t i = static_cast<std::size_t>(r - 1);
      m_grid->SetText(c, r, i < rows.size() ? rows[i][static_cast<std::size_t>(c - 1)] : std::string());
    }
}

// The fields are stored first because the report prints from the study and not from the controls;
// a refused field stops the output.
void CGroundWaterDlg::Output(int what) {
  std::string message;
  bool changed = false;
  if (!StoreGroundWaterForm(GetForm(), Groundwater(m_t).m_groundWater, &message, &changed)) {
    qv::PromptWarning(message);
    return;
  }
  // The file is marked as modified only when storing changed an input, so printing alone does not
  // ask for a save.
  if (changed) SetDataModified(1);
  RunStudyOutput(m_host, what);
}

namespace qv {

void InstallGroundWaterDialog() {
  CTaisakukou::ModeDialog d;
  d.show = [](CTaisakukou& t, const CTaisakukou::ShowArgs& a) {
    // The dialog lives on the stack for the length of ShowModal, so the references and pointers it
    // keeps need to last no longer than this call.
    CGroundWaterDlg dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, t, a.list,
                        FindPlanningPrintHost(a.view));
    dlg.ShowModal();
    return 0;
  };
  CTaisakukou::RegisterModeDialog(CTaisakukou::kGroundwater, std::move(d));
}

}  // namespace qv
