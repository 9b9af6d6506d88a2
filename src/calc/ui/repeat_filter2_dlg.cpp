/*
 * Shows three switchable limits and an overhang switch, and writes them to a search key on OK.
 * SetData loads the key into the controls, and the switches then decide which limits can be
 * edited. OK and Enter both arrive at OnOK, which either moves the focus on or lets TakeOK collect
 * the fields. The key is written once, after the switched-on limits have passed, so a refused
 * entry leaves it unchanged.
 */
#include "calc/ui/repeat_filter2_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "calc/ui/calc_dialog_support.h"
#include "lib/base/sentinel.h"
#include "lib/base/ui/wx_string.h"
#include "lib/controls/h_edit.h"
#include "lib/controls/h_label.h"
#include "lib/engine/repeat/repeate_key.h"
#include "lib/shell/globals.h"
#include "lib/sitemodel/unit_filter.h"

namespace {
using qv::ToWx;
constexpr char kCaption[] = "計算結果表示条件の設定";
}  // namespace

CCalcRepeatFilter2Dlg::CCalcRepeatFilter2Dlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, ToWx(kCaption)) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, ToWx("下記の条件により、計算結果を表示します。")), 0, wxALL, 6);
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("表示条件"));
  wxWindow* box = group->GetStaticBox();
  auto* grid = new wxFlexGridSizer(4, 4, 4);
  struct Row {
    int check, edit, unit, after;
    const char *text, *unitText, *afterText;
  };
  // Row order must match the Field enum, since i also indexes m_switch, m_limit and m_after. The
  // four numbers are the window ids of the row's controls.
  const Row rows[3] = {{1131, 1365, 1238, 1302, "粘着力 C0", "(tf/m{^2})", "より大きい"},
                       {1132, 1368, 1367, 1366, "内部摩擦角 φ0", "(°)", "より大きい"},
                       {1166, 1305, 1174, 1172, "深度", "(m)", "より深い"}};
  for (int i = 0; i < 3; ++i) {
    const Row& r = rows[i];
    m_switch[i] = new wxCheckBox(box, r.check, ToWx(r.text));
    m_limit[i] = new CH_Edit(box, r.edit, wxDefaultPosition, wxSize(90, -1));
    wxWindow* unit = nullptr;
    if (i == kC0) {
      m_unit = new CH_Label(box, r.unit, r.unitText, wxDefaultPosition, wxSize(70, -1));
      unit = m_unit;
    } else {
      // Only rows 1 and 2 have a plain unit text, so they are stored one lower: φ0 in m_units[0],
      // depth in m_units[1].
      m_units[i - 1] = new wxStaticText(box, r.unit, ToWx(r.unitText));
      unit = m_units[i - 1];
    }
    m_after[i] = new wxStaticText(box, r.after, ToWx(r.afterText));
    grid->Add(m_switch[i], 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_limit[i]);
    grid->Add(unit, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_after[i], 0, wxALIGN_CENTER_VERTICAL);
    m_switch[i]->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateEnabling(); });
  }
  group->Add(grid, 0, wxALL, 4);
  top->Add(group, 0, wxEXPAND | wxALL, 6);
  m_overhang = new wxCheckBox(this, 1336, ToWx("オーバーハングする円弧を除外"));
  top->Add(m_overhang, 0, wxALL, 6);
  m_ok = qv::AddOkCancel(this, top);
  SetSizerAndFit(top);
  m_limit[kDepth]->SetDecimals(3);
  m_limit[kC0]->SetDecimals(CUnitFilter::ValidDigit(qv::quantity::kCohesion));
  m_limit[kPhi0]->SetDecimals(CUnitFilter::ValidDigit(qv::quantity::kFrictionAngle));
  // Enter in a field arrives here as the default button.
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        if (OnOK(FindFocus())) EndModal(wxID_OK);
      },
      wxID_OK);
  // New check boxes are off, so the limits start disabled until SetData switches some on.
  UpdateEnabling();
}

void CCalcRepeatFilter2Dlg::SetData(CRepeateKey* key) {
  m_pKey = key;
  // A null key is remembered, but the controls keep what they showed.
  if (!key) return;
  const qv::ArcReverseFilterFields f = qv::ReadArcReverseFilter(*key);
  const int on[3] = {f.c0, f.phi0, f.depth};
  const double limit[3] = {f.c0Limit, f.phi0Limit, f.depthLimit};
  for (int i = 0; i < 3; ++i) {
    m_switch[i]->SetValue(on[i] != 0);
    m_limit[i]->SetValue(limit[i]);
  }
  m_overhang->SetValue(f.overhang != 0);
  // wxCheckBox::SetValue sends no event, so the enabling has to be updated by hand.
  UpdateEnabling();
}

void CCalcRepeatFilter2Dlg::SetSi(int si) {
  m_nSi = si;
  // Any value other than 1 gives the tf caption. Only the label changes here; the number in the
  // limit field is not converted.
  m_unit->SetCaption(si == 1 ? "(kN/m{^2})" : "(tf/m{^2})");
}

void CCalcRepeatFilter2Dlg::UpdateEnabling() {
  for (int i = 0; i < 3; ++i) {
    const bool on = m_switch[i]->GetValue();
    m_limit[i]->Enable(on);
    m_after[i]->Enable(on);
  }
  m_unit->Enable(m_switch[kC0]->GetValue());
  m_units[0]->Enable(m_switch[kPhi0]->GetValue());
  m_units[1]->Enable(m_switch[kDepth]->GetValue());
}

bool CCalcRepeatFilter2Dlg::OnOK(wxWindow* focus) {
  if (focus != m_ok) {
    // The focused window may be the text control inside a CH_Edit, so its parent is tested. The
    // entry is then finished and navigation starts from the whole CH_Edit rather than from its
    // inner control.
    auto* edit = focus ? dynamic_cast<CH_Edit*>(focus->GetParent()) : nullptr;
    if (edit) edit->FinishInput();
    wxWindow* from = edit ? static_cast<wxWindow*>(edit) : focus;
    // FindFocus can return null or a window outside this dialog; neither may be used to move the
    // focus.
    if (from && IsDescendant(from)) from->Navigate();
    return false;
  }
  return TakeOK();
}

bool CCalcRepeatFilter2Dlg::TakeOK() {
  qv::ArcReverseFilterFields f;
  // These pointers let the loop fill the named members of f by row index. With C0 valid but φ0
  // switched on and empty, the loop stops at i = 1 with the focus on φ0, and nothing of f reaches
  // the key. A switched-off limit is not checked, but its value is still passed on.
  int* on[3] = {&f.c0, &f.phi0, &f.depth};
  double* limit[3] = {&f.c0Limit, &f.phi0Limit, &f.depthLimit};
  for (int i = 0; i < 3; ++i) {
    m_limit[i]->FinishInput();
    *on[i] = m_switch[i]->GetValue() ? 1 : 0;
    *limit[i] = m_limit[i]->GetValue();
    // A switched-on limit must be a number, as in the search's filter: the
    // filter would otherwise pass or hide arcs by a value nobody set.
    if (*on[i] && !isvalids(*limit[i])) {
      qv::PromptWarning("数値を入力してください。", kCaption);
      m_limit[i]->TextCtrl()->SetFocus();
      return false;
    }
  }
  f.overhang = m_overhang->GetValue() ? 1 : 0;
  qv::WriteArcReverseFilter(f, m_pKey);
  SetDataModified(1);
  return true;
}
