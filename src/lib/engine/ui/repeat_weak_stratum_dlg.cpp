/*
 * Edits the embankment's lowest stratum and the crack settings of an arc case. SetData must come
 * before the dialog is shown: it fills the choice and the fields and keeps the pointer that TakeOK
 * writes through. TakeOK checks the depth, compares the settings with the stored ones, asks if
 * told to, and then writes the three values together, so a refusal leaves the case unchanged.
 */
#include "lib/engine/ui/repeat_weak_stratum_dlg.h"

#include <cstdio>
#include <cstdlib>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "lib/base/ui/wx_string.h"
#include "lib/engine/arc_case.h"
#include "lib/sitemodel/shape.h"
#include "lib/shell/dialog_ids.h"
#include "lib/sitemodel/stratum.h"

namespace {

using qv::ToWx;
constexpr char kCaption[] = "盛土地層と亀裂の設定";
constexpr char kConfirm[] = "設定を有効にすると、古い計算結果を消去します。\nよろしいですか？";

}  // namespace

CRepeatWeakStratumDlg::CRepeatWeakStratumDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, ToWx(kCaption)) {
  auto* body = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 8, 8);
  grid->Add(new wxStaticText(this, wxID_ANY, ToWx("盛土の最下層")), 0, wxALIGN_CENTER_VERTICAL);
  m_stratum = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(220, -1));
  grid->Add(m_stratum);
  grid->AddSpacer(0);
  m_crackBox = new wxCheckBox(this, wxID_ANY, ToWx("盛土の亀裂を考慮する"));
  grid->Add(m_crackBox);
  grid->Add(new wxStaticText(this, wxID_ANY, ToWx("最深部の亀裂深さ (m)")), 0, wxALIGN_CENTER_VERTICAL);
  m_depth = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(120, -1));
  grid->Add(m_depth);
  body->Add(new wxStaticText(this, wxID_ANY, ToWx("上から選んだ地層までを盛土とします。")), 0,
            wxLEFT | wxTOP | wxRIGHT, 10);
  body->Add(grid, 0, wxALL, 10);
  auto* buttons = new wxStdDialogButtonSizer();
  buttons->AddButton(new wxButton(this, wxID_OK, "OK"));
  buttons->AddButton(new wxButton(this, wxID_CANCEL, ToWx("キャンセル")));
  buttons->Realize();
  body->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxALIGN_RIGHT, 10);
  SetSizerAndFit(body);
  Centre();
  // Follows the user's clicks; SetValue sends no event, so SetData enables the depth field itself.
  m_crackBox->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { m_depth->Enable(e.IsChecked()); });
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        if (TakeOK()) EndModal(wxID_OK);
      },
      wxID_OK);
}

void CRepeatWeakStratumDlg::SetData(CArcCase* arc, const CShapeArray* strata) {
  // The pointer is kept, not owned, and must stay valid until the last TakeOK.
  m_pArc = arc;
  m_stratum->Clear();
  // Entry 0 stands for no stratum, so polygon i is entry i + 1, and TakeOK subtracts the 1 again.
  m_stratum->Append(ToWx("(未設定)"));
  const int n = strata ? strata->GetSize() : 0;
  for (int i = 0; i < n; ++i) {
    auto* s = dynamic_cast<const CSpStratum*>(strata->GetAt(i));
    // A shape that is not a stratum still gets a row, with an empty name, to keep the entries in
    // step with the polygon indices.
    m_stratum->Append(ToWx(std::to_string(i + 1) + " : " + (s ? s->GetPropString(0) : std::string())));
  }
  // A stored stratum beyond the polygons is shown as none.
  const int weak = arc ? arc->GetWeakSoil() : -1;
  // With five polygons, a stored 2 selects entry 3, while -1 or 7 selects entry 0.
  m_stratum->SetSelection(weak >= 0 && weak < n ? weak + 1 : 0);
  const bool crack = arc && arc->m_nCrackKind != 0;
  m_crackBox->SetValue(crack);
  m_depth->Enable(crack);
  if (arc && isvalids(arc->m_dCrackDepth)) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", arc->m_dCrackDepth);
    m_depth->SetValue(buf);
  } else {
    m_depth->Clear();
  }
}

bool CRepeatWeakStratumDlg::TakeOK() {
  // Cleared first, so that a refused OK does not report the change of an earlier one.
  m_bChanged = false;
  if (!m_pArc) return true;
  const int weak = m_stratum->GetSelection() - 1;
  const int crack = m_crackBox->GetValue() ? 1 : 0;
  // An empty field is accepted and stored as no value; text is checked even while the crack box is
  // off.
  double depth = qv::kNoValue;
  const std::string text = m_depth->GetValue().Trim().Trim(false).utf8_string();
  if (!text.empty()) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "1.5m" fails on the rest. The form !(v
    // >= 0) also refuses NaN, and the upper limit refuses infinity.
    if (!end || *end != '\0' || !(v >= 0) || v > 1e6) {
      qv::PromptWarning("亀裂の深さには 0 以上の数値を入力してください。", m_caption);
      m_depth->SetFocus();
      return false;
    }
    depth = v;
  }
  // The stored kind is reduced to 0 or 1 first, so a kind of 2 with the box still ticked is no
  // change.
  const bool changed = weak != m_pArc->GetWeakSoil() || crack != (m_pArc->m_nCrackKind ? 1 : 0) ||
                       !(depth == m_pArc->m_dCrackDepth);
  // The question comes before the first write, so answering No keeps the dialog open with nothing
  // stored.
  if (changed && m_nConfirm && qv::PromptYesNo(kConfirm, m_caption) != qv::IDYES) return false;
  m_pArc->SetWeakSoil(weak < 0 ? -1 : weak);
  m_pArc->m_nCrackKind = crack;
  m_pArc->m_dCrackDepth = depth;
  m_bChanged = changed;
  return true;
}
