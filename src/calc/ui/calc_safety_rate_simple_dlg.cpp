/*
 * Shows the results of one active case and lets its planned safety factors be edited, while the
 * session behind it calculates the whole set of cases. SetData passes the active case's method and
 * earthquake settings to the session, and RunModal then prepares, calculates, shows the results
 * and enters the modal loop. A typed factor goes through TypePlannedFs into the case and the
 * session, and ShowResults displays the outcome. While ShowResults writes the fields, m_showing
 * keeps their change callbacks from starting another calculation. End commits or discards the
 * session and sets the value that RunModal returns.
 */
#include "calc/ui/calc_safety_rate_simple_dlg.h"

#include <cmath>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "calc/calc_results.h"
#include "calc/ui/calc_dialog_support.h"
#include "lib/base/ui/wx_string.h"
#include "lib/controls/h_edit.h"
#include "lib/engine/calc_driver.h"
#include "lib/shell/globals.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/unit_filter.h"

namespace {
using qv::ToWx;
// The engine leaves ±9e32 where it has no value.
bool Shows(double v) { return std::fabs(v) != 9e32 && isvalids(v); }
// Rounds to the unit's precision for quantity q first and then formats with the same q.
std::string Text(double v, int q) { return CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(v, q), q); }
}  // namespace

CCalcSafetyRateSimpleDlg::CCalcSafetyRateSimpleDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx("安定計算"), wxDefaultPosition, wxDefaultSize, wxCAPTION) {
  Build();
}

CCalcSafetyRateSimpleDlg::~CCalcSafetyRateSimpleDlg() = default;

void CCalcSafetyRateSimpleDlg::Build() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto label = [this](const char* text = "") { return new wxStaticText(this, wxID_ANY, ToWx(text)); };
  m_method = label();
  m_site = label();
  m_line = label();
  m_remarks = label();
  m_case = label();
  for (auto* s : {m_method, m_site, m_line, m_remarks, m_case}) top->Add(s, 0, wxALL, 3);
  // Read-only fields that start with "-", the same text ShowResults uses for a missing value.
  auto result = [this] {
    return new wxTextCtrl(this, wxID_ANY, "-", wxDefaultPosition, wxSize(90, -1), wxTE_READONLY | wxTE_RIGHT);
  };
  m_fsN = result();
  m_prN = result();
  m_fsE = result();
  m_prE = result();
  m_planN = new CH_Edit(this);
  m_planE = new CH_Edit(this);
  m_unitN = label("(Pr/m)");
  m_unitE = label("(Pr/m)");
  m_labelPlanE = label("計画安全率 (p.Fs)");
  m_labelFsE = label("安全率 (Fs) の計算結果");
  m_labelPrE = label("抑止力 (Pr) の計算結果");
  // The sizer fills three columns from left to right, so each row needs exactly three Add calls.
  // The empty labels are fillers; leaving one out would shift every later cell.
  auto* grid = new wxFlexGridSizer(3, 4, 8);
  grid->Add(label("常時"));
  grid->Add(label());
  grid->Add(label());
  grid->Add(label("計画安全率 (p.Fs)"));
  grid->Add(m_planN);
  grid->Add(label());
  grid->Add(label("安全率 (Fs) の計算結果"));
  grid->Add(m_fsN);
  grid->Add(label());
  grid->Add(label("抑止力 (Pr) の計算結果"));
  grid->Add(m_prN);
  grid->Add(m_unitN);
  grid->Add(label("地震時"));
  grid->Add(label());
  grid->Add(label());
  grid->Add(m_labelPlanE);
  grid->Add(m_planE);
  grid->Add(label());
  grid->Add(m_labelFsE);
  grid->Add(m_fsE);
  grid->Add(label());
  grid->Add(m_labelPrE);
  grid->Add(m_prE);
  grid->Add(m_unitE);
  top->Add(grid, 0, wxALL, 6);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  m_print = new wxButton(this, wxID_ANY, ToWx("印刷"));
  auto* close = new wxButton(this, wxID_ANY, ToWx("閉じる"));
  buttons->Add(m_print, 0, wxALL, 4);
  buttons->Add(close, 0, wxALL, 4);
  top->Add(buttons, 0, wxALIGN_RIGHT);
  m_print->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressPrint(); });
  close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressClose(); });
  m_planN->SetOnChange([this] { TypePlannedFs(false, m_planN->GetValue()); });
  m_planE->SetOnChange([this] { TypePlannedFs(true, m_planE->GetValue()); });
  qv::RouteEscapeAndClose(this, [this] { PressEscape(); });
  SetSizerAndFit(top);
}

// A null active case is accepted: the session then keeps its own settings and ShowResults leaves
// the result fields at "-". Otherwise the case should be one of the given cases, because
// TypePlannedFs looks it up in the session by pointer.
void CCalcSafetyRateSimpleDlg::SetData(CCaseArray* cases, CConditionList* conditions, CCase* active) {
  m_session.SetData(cases, conditions);
  m_active = active;
  if (active) {
    m_session.m_nCalcType = active->m_nCalcType;
    m_session.m_nTansuiType = active->m_nTansuiType;
    m_session.m_nJanbuType = active->m_nJanbuType;
    m_session.m_bQuake = active->m_bQuake;
  }
}

int CCalcSafetyRateSimpleDlg::RunModal() {
  m_nextStep = 0;
  m_rounding = std::make_unique<qv::RoundingGuard>();
  {
    wxBusyCursor wait;
    m_session.Prepare();
    m_session.CalcAll();
  }
  for (CH_Edit* e : {m_planN, m_planE})
    e->SetDecimals(CUnitFilter::ValidDigit(qv::quantity::kPlannedSafetyFactor));
  m_print->Enable(static_cast<bool>(qv::GetResultListRunner()));
  ShowResults();
  qv::RunCalcModal(*this);
  return m_nextStep;
}

// First blanks the fields, then fills in only the values that exist, so no result of an earlier
// calculation stays visible. The field passed as editing is neither cleared nor set, so the user's
// typing is not overwritten; null refreshes both planned fields.
void CCalcSafetyRateSimpleDlg::ShowResults(const CH_Edit* editing) {
  m_showing = true;
  m_method->SetLabel(ToWx(
      "安定計算 (" +
      CCalcDriver::CalcNameFromID(m_session.m_nCalcType, m_session.m_nTansuiType, m_session.m_nJanbuType) +
      ")"));
  // Reset to "-" and disabled here; a field is enabled again below only if its value passes Shows.
  for (wxTextCtrl* t : {m_fsN, m_prN, m_fsE, m_prE}) {
    t->ChangeValue("-");
    t->Disable();
  }
  for (CH_Edit* e : {m_planN, m_planE})
    if (e != editing) e->SetValue(NO_VALUE);
  const bool si = CUnitFilter::IsEnableSIUnit() != 0;
  const bool quake = m_session.m_bQuake != 0;
  m_unitN->SetLabel(si ? "(kN/m)" : "(tf/m)");
  m_unitE->SetLabel(quake ? (si ? "(kN/m)" : "(tf/m)") : "");
  if (const CConditionList* list = m_session.List()) {
    m_site->SetLabel(ToWx(list->m_strSiteName));
    m_line->SetLabel(ToWx(list->m_strLineName));
    m_remarks->SetLabel(ToWx(list->m_strRemarks));
  }
  if (const CCase* c = m_active) {
    m_case->SetLabel(ToWx(c->GetCaseName()));
    if (Shows(c->m_dFs)) {
      m_fsN->ChangeValue(ToWx(Text(c->m_dFs, qv::quantity::kSafetyFactor)));
      m_fsN->Enable();
      m_planN->Enable();
    }
    // Does not depend on whether Fs was calculated: a stored planned factor is shown even if the
    // result beside it stays "-".
    if (Shows(c->m_dPlanFsN) && editing != m_planN) m_planN->SetValue(c->m_dPlanFsN);
    if (Shows(c->m_dPr)) {
      m_prN->ChangeValue(ToWx(Text(c->m_dPr, qv::quantity::kRestraintForce)));
      m_prN->Enable();
    }
    if (Shows(c->m_dFsE)) {
      m_fsE->ChangeValue(ToWx(Text(c->m_dFsE, qv::quantity::kSafetyFactor)));
      m_fsE->Enable();
      m_planE->Enable();
    }
    if (Shows(c->m_dPlanFsE) && editing != m_planE) m_planE->SetValue(c->m_dPlanFsE);
    if (Shows(c->m_dPrE)) {
      m_prE->ChangeValue(ToWx(Text(c->m_dPrE, qv::quantity::kRestraintForce)));
      m_prE->Enable();
    }
  }
  // Without the earthquake the result fields are hidden but the labels stay, and this one then
  // says that the state is not considered.
  m_labelFsE->SetLabel(ToWx(quake ? "安全率 (Fs) の計算結果" : "(本ケースでは考慮しません)"));
  m_labelPrE->SetLabel(ToWx(quake ? "抑止力 (Pr) の計算結果" : ""));
  m_labelPlanE->SetLabel(ToWx(quake ? "計画安全率 (p.Fs)" : ""));
  // The list type is spelled out because the elements are of different classes, from which no
  // common type could be deduced.
  for (wxWindow* w : std::initializer_list<wxWindow*>{m_fsE, m_prE, m_planE}) w->Show(quake);
  Layout();
  m_showing = false;
}

void CCalcSafetyRateSimpleDlg::TypePlannedFs(bool seismic, double value) {
  if (m_showing || !m_active) return;
  // Zero, negative numbers, NaN and the ±9e32 marker all become NO_VALUE: 1.2 is kept, while 0 and
  // -1 clear the planned factor.
  const double v = value > 0 && std::fabs(value) != 9e32 ? value : NO_VALUE;
  (seismic ? m_active->m_dPlanFsE : m_active->m_dPlanFsN) = v;
  // The active case already holds the new value at this point. If the session does not know the
  // case, the user is warned and nothing is recalculated or redrawn.
  const int i = m_session.IndexOf(m_active);
  if (i < 0) {
    qv::PromptWarning(kNoInformation);
    return;
  }
  wxBusyCursor wait;
  m_session.SetPlannedFs(i, seismic, v);
  ShowResults(seismic ? m_planE : m_planN);
}

// Looks a displayed text up by key and returns an empty string for an unknown key. Text controls
// are told apart by a cast because their content is the value, whereas static texts carry it in
// the label.
std::string CCalcSafetyRateSimpleDlg::Shown(const std::string& what) const {
  const auto text = [](const wxWindow* w) {
    if (auto* t = dynamic_cast<const wxTextCtrl*>(w)) return t->GetValue().utf8_string();
    return w->GetLabel().utf8_string();
  };
  if (what == "fsN") return text(m_fsN);
  if (what == "prN") return text(m_prN);
  if (what == "fsE") return text(m_fsE);
  if (what == "prE") return text(m_prE);
  if (what == "method") return text(m_method);
  if (what == "case") return text(m_case);
  if (what == "site") return text(m_site);
  if (what == "line") return text(m_line);
  if (what == "remarks") return text(m_remarks);
  if (what == "unitN") return text(m_unitN);
  if (what == "unitE") return text(m_unitE);
  if (what == "labelFsE") return text(m_labelFsE);
  return {};
}

void CCalcSafetyRateSimpleDlg::End(int step, bool keep) {
  if (keep) {
    // Read before Commit, so that the modified flag reflects what was pending and not what the
    // commit leaves behind.
    const bool any = GetPendingCalcResultArray()->GetSize() > 0;
    m_session.Commit();
    if (any) SetDataModified(1);
  } else {
    m_session.Discard();
  }
  m_nextStep = step;
  m_rounding.reset();
  // Skipped when no modal loop is running, where EndModal would not be valid.
  if (IsModal()) EndModal(keep ? wxID_OK : wxID_CANCEL);
}

// Keeps the results and makes RunModal return -1; PressEscape discards them and makes it return 0,
// so the caller can tell the two apart.
void CCalcSafetyRateSimpleDlg::PressClose() { End(-1, true); }

void CCalcSafetyRateSimpleDlg::PressEscape() { End(0, false); }

// Does not call End, so the dialog stays open and the session is not committed or discarded here.
// With no runner registered, nothing happens.
void CCalcSafetyRateSimpleDlg::PressPrint() {
  if (const auto& run = qv::GetResultListRunner()) run(this, m_session.List());
}
