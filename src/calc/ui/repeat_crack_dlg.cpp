/*
 * Edits the tension crack of an arc case through the fields held in m_logic. SetData binds the
 * case, fills the strength list and shows the fields; typing in a number field copies the controls
 * back and refreshes the placement text. OK checks the fields, tries them on a scratch case to
 * learn whether they change anything, asks if a confirmation was set, and only then writes the
 * real case.
 */
#include "calc/ui/repeat_crack_dlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "calc/repeat_grid.h"
#include "calc/ui/calc_dialog_support.h"
#include "lib/base/ui/wx_string.h"
#include "lib/engine/arc_case.h"
#include "lib/shell/prompts.h"

namespace {
using qv::ToWx;
}  // namespace

CRepeateCrackDlg::CRepeateCrackDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, ToWx("亀裂の設定")) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  wxArrayString items;
  items.Add(ToWx(qv::CrackText(0)));
  items.Add(ToWx(qv::CrackText(1)));
  m_crack = new wxRadioBox(this, wxID_ANY, ToWx("亀裂の設定"), wxDefaultPosition, wxDefaultSize, items, 1);
  m_crack->Bind(wxEVT_RADIOBOX, [this](wxCommandEvent&) { UpdateEnabling(); });
  top->Add(m_crack, 0, wxEXPAND | wxALL, 6);
  auto* grid = new wxFlexGridSizer(2, 4, 8);
  auto row = [&](const char* caption, wxWindow* w) {
    grid->Add(new wxStaticText(this, wxID_ANY, ToWx(caption)), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(w);
  };
  m_x = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxSize(100, -1), wxTE_RIGHT);
  m_angle = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxSize(100, -1), wxTE_RIGHT);
  m_length = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxSize(100, -1), wxTE_RIGHT);
  m_strength = new wxChoice(this, wxID_ANY);
  row("亀裂上端のX座標(m)", m_x);
  row("鉛直からの角度(°)", m_angle);
  row("亀裂の長さ(m)", m_length);
  row("亀裂部分の強度", m_strength);
  top->Add(grid, 0, wxALL, 6);
  m_place = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxSize(320, -1));
  top->Add(m_place, 0, wxALL, 6);
  for (wxTextCtrl* t : {m_x, m_angle, m_length})
    t->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      ReadControls();
      m_place->SetLabel(ToWx(m_logic.PlacementText()));
    });
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 6);
  SetSizerAndFit(top);
  // Handling wxID_OK without Skip keeps wxDialog's own handler from closing the window, so a
  // refused TakeOK leaves the dialog open with its entries.
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        if (TakeOK()) EndModal(wxID_OK);
      },
      wxID_OK);
}

void CRepeateCrackDlg::SetData(CArcCase* arc, const CShape* terrain, const CConditionList* site, int mode) {
  m_pArc = arc;
  m_logic.SetData(arc, terrain, site, mode);
  m_strength->Clear();
  for (int k : m_logic.StrengthKinds()) m_strength->Append(ToWx(qv::RepeatCrackLogic::StrengthName(k)));
  TransferToControls();
}

void CRepeateCrackDlg::SetConfirmMessage(bool ask, const std::string& text) {
  m_bAsk = ask;
  m_confirm = text;
}

int CRepeateCrackDlg::DoModal() { return qv::RunCalcModal(*this); }

void CRepeateCrackDlg::TransferToControls() {
  const qv::RepeatCrackFields& f = m_logic.Fields();
  m_crack->SetSelection(f.crack == 1 ? 1 : 0);
  // ChangeValue sends no wxEVT_TEXT, unlike SetValue. An event here would run ReadControls, which
  // would copy the old angle and length texts over the fields f refers to before they are shown.
  m_x->ChangeValue(ToWx(f.x));
  m_angle->ChangeValue(ToWx(f.angle));
  m_length->ChangeValue(ToWx(f.length));
  const auto& kinds = m_logic.StrengthKinds();
  // The list position is not the kind: if the kinds were 0 and 2, kind 2 would be selected at
  // position 1.
  for (std::size_t i = 0; i < kinds.size(); ++i)
    if (kinds[i] == f.strengthKind) m_strength->SetSelection(static_cast<int>(i));
  m_place->SetLabel(ToWx(m_logic.PlacementText()));
  UpdateEnabling();
}

void CRepeateCrackDlg::ReadControls() {
  qv::RepeatCrackFields& f = m_logic.Fields();
  f.crack = m_crack->GetSelection() == 1 ? 1 : 0;
  f.x = m_x->GetValue().utf8_string();
  f.angle = m_angle->GetValue().utf8_string();
  f.length = m_length->GetValue().utf8_string();
  // Without a selection this is -1, and the stored strength kind stays as it was.
  const int sel = m_strength->GetSelection();
  const auto& kinds = m_logic.StrengthKinds();
  if (sel >= 0 && sel < static_cast<int>(kinds.size())) f.strengthKind = kinds[static_cast<std::size_t>(sel)];
}

void CRepeateCrackDlg::UpdateEnabling() {
  const bool on = m_crack->GetSelection() == 1;
  for (wxWindow* w : std::initializer_list<wxWindow*>{m_x, m_angle, m_length, m_strength}) w->Enable(on);
}

bool CRepeateCrackDlg::TakeOK() {
  ReadControls();
  if (const std::string why = m_logic.Check(); !why.empty()) {
    qv::PromptWarning(why, "亀裂の設定");
    return false;
  }
  // The probe gets the case's crack members, so Apply can report a change while the real case is
  // still untouched.
  CArcCase probe;
  if (m_pArc) {
    probe.m_nCrackKind = m_pArc->m_nCrackKind;
    probe.m_nCrackStrengthKind = m_pArc->m_nCrackStrengthKind;
    probe.m_dCrackX = m_pArc->m_dCrackX;
    probe.m_dCrackAngle = m_pArc->m_dCrackAngle;
    probe.m_dCrackLength = m_pArc->m_dCrackLength;
  }
  m_bChanged = m_logic.Apply(&probe);
  // With no change or no bound case the dialog closes without a question or a write.
  if (!m_bChanged || !m_pArc) return true;
  // Declining keeps the dialog open; m_bChanged is reset because the trial on the probe had set
  // it. An empty text skips the question even when m_bAsk is set.
  if (m_bAsk && !m_confirm.empty() && qv::PromptYesNo(m_confirm, "繰り返し円弧計算") != qv::IDYES) {
    m_bChanged = false;
    return false;
  }
  m_logic.Apply(m_pArc);
  return true;
}
