/*
 * Shows the choice of a lower stratum and two unit weights, and carries values between the widgets
 * and a form object that holds the state and the rules. Opening loads the form from the list and
 * fills the widgets; a new stratum goes through the form and the weights are shown again from it;
 * OK copies the widgets back and lets the form validate. SetData has to come before DoModal, which
 * reads the list at once.
 */
#include "interchange/ui/save_dos_file_dlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "lib/base/ui/wx_string.h"
#include "lib/controls/h_edit.h"
#include "lib/shell/dialog_ids.h"

namespace {
using qv::ToWx;
using Form = qv::dos::SaveDosFileForm;
}  // namespace

CSaveDosFileDlg::CSaveDosFileDlg(wxWindow* parent) : wxDialog(parent, 266, ToWx("KLV dx形式の設定")) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, ToWx("「下層」にする地層")), 0, wxLEFT | wxRIGHT | wxTOP, 8);
  m_combo = new wxChoice(this, Form::kIdCombo, wxDefaultPosition, wxSize(220, -1));
  top->Add(m_combo, 0, wxEXPAND | wxALL, 8);
  top->Add(new wxStaticText(
               this, wxID_ANY,
               ToWx("MS-DOS版には２層だけ渡せます （上層と下層）\n上層には地形データが使用されます。")),
           0, wxLEFT | wxRIGHT, 8);
  // The file holds gravitational units whatever the program's units are.
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("単位体積重量"));
  // Controls in a wxStaticBoxSizer should be children of its box rather than of the dialog.
  wxWindow* box = group->GetStaticBox();
  auto* grid = new wxFlexGridSizer(3, 4, 6);
  // Adds three cells, matching the grid's three columns, and returns the edit so the caller can
  // keep it.
  auto addRow = [&](const char* caption, int id) {
    grid->Add(new wxStaticText(box, wxID_ANY, ToWx(caption)), 0, wxALIGN_CENTER_VERTICAL);
    auto* e = new CH_Edit(box, id, wxDefaultPosition, wxSize(90, -1));
    e->SetDecimals(3);
    e->SetRange(-1.0, 99.999);
    grid->Add(e);
    grid->Add(new wxStaticText(box, wxID_ANY, ToWx("(tf/m3)")), 0, wxALIGN_CENTER_VERTICAL);
    return e;
  };
  m_upper = addRow("「上層」　γ", Form::kIdUpper);
  m_lower = addRow("「下層」　γ", Form::kIdLower);
  group->Add(grid, 0, wxALL, 4);
  top->Add(group, 0, wxEXPAND | wxALL, 8);
  auto* buttons = new wxStdDialogButtonSizer();
  buttons->AddButton(new wxButton(this, wxID_OK, "OK"));
  buttons->AddButton(new wxButton(this, wxID_CANCEL, ToWx("ｷｬﾝｾﾙ")));
  buttons->Realize();
  top->Add(buttons, 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(top);

  m_combo->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeLowerStratum(m_combo->GetSelection()); });
  // Without Skip() the default closing is suppressed, so a refused TakeOK leaves the dialog open.
  // Cancel keeps wxDialog's default handling.
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        if (TakeOK()) EndModal(wxID_OK);
      },
      wxID_OK);
}

void CSaveDosFileDlg::SetData(const CConditionList* list) { m_list = list; }

// Translates the toolkit's code to qv::IDOK or qv::IDCANCEL; a driver's result is returned as it
// is.
int CSaveDosFileDlg::DoModal() {
  OnInitDialog();
  if (Driver::IsSet()) return Driver::Run(*this);
  return ShowModal() == wxID_OK ? qv::IDOK : qv::IDCANCEL;
}

// The form needs the list before it can supply entries. Selecting entry 0 sends no event, so the
// weights are shown explicitly.
void CSaveDosFileDlg::OnInitDialog() {
  m_form.SetData(m_list);
  m_combo->Clear();
  for (const std::string& s : m_form.ComboEntries()) m_combo->Append(ToWx(s));
  m_combo->SetSelection(0);
  m_combo->Enable(m_form.IsComboEnabled());
  ShowWeights();
}

void CSaveDosFileDlg::OnSelChangeLowerStratum(int entry) {
  // Saves the typed upper weight first, because ShowWeights rewrites both edits from the form and
  // would otherwise discard it.
  m_form.m_upper = m_upper->GetValue();
  m_form.SelectLower(entry);
  // The form may settle on another entry than the one asked for, and a direct caller has not moved
  // the combo; in both cases the combo follows the form.
  if (m_combo->GetSelection() != m_form.GetSelection()) m_combo->SetSelection(m_form.GetSelection());
  ShowWeights();
}

void CSaveDosFileDlg::ShowWeights() {
  m_upper->SetValue(m_form.m_upper);
  m_lower->SetValue(m_form.m_lower);
  m_lower->EnableInput(m_form.IsLowerEnabled());
}

bool CSaveDosFileDlg::TakeOK() {
  // The selection is applied before the edits are read, so a typed weight wins over one set by the
  // selection. No selection (-1) counts as entry 0.
  m_form.SelectLower(m_combo->GetSelection() < 0 ? 0 : m_combo->GetSelection());
  m_form.m_upper = m_upper->GetValue();
  // A disabled lower edit is not read; the form's own value stands.
  if (m_form.IsLowerEnabled()) m_form.m_lower = m_lower->GetValue();
  // Validate answers 0 when the values are acceptable, otherwise the id of the edit that gets the
  // focus.
  const int focus = m_form.Validate();
  if (focus == Form::kIdUpper) m_upper->SetFocus();
  if (focus == Form::kIdLower) m_lower->SetFocus();
  return focus == 0;
}
