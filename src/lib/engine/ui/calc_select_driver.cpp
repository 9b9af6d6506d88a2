/*
 * Runs the modal condition dialogs for the Janbu and impounded-water settings. Each entry point
 * loads a logic object from the cases, gives up with 0 if that fails, and otherwise builds a
 * dialog on it and runs it. The shared base builds one row per logic field, and on OK copies the
 * edits into the logic and lets it accept or refuse them. The derived dialogs add their check box
 * or radio buttons, whose changes go to the logic first and then refresh which rows are enabled.
 */
#include "lib/engine/ui/calc_select_driver.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "lib/base/ui/wx_string.h"
#include "lib/controls/h_edit.h"
#include "lib/controls/h_label.h"
#include "lib/sitemodel/unit_filter.h"
#include "lib/shell/prompts.h"

namespace {

using qv::ToWx;

// A function-local static, returned by reference so that SetModalHook can replace it and RunModal
// can read it.
CCalcSelectDriver::ModalHook& ModalHookRef() {
  static CCalcSelectDriver::ModalHook hook;
  return hook;
}

// With a hook set, its return value alone decides the result. Nothing here presses OK for it, so a
// hook that wants the fields stored has to call TakeOK itself.
int RunModal(CConditionDlgBase& dlg) {
  if (const auto& hook = ModalHookRef()) return hook(dlg);
  return dlg.ShowModal();
}

}  // namespace

// ---- common frame ------------------------------------------------------------------

CConditionDlgBase::CConditionDlgBase(wxWindow* parent, qv::ConditionLogicBase& logic)
    : wxDialog(parent, wxID_ANY, ToWx(logic.Title())), logic_(logic) {
  body_ = new wxBoxSizer(wxVERTICAL);
  SetSizer(body_);
  Bind(wxEVT_BUTTON, &CConditionDlgBase::OnOK, this, wxID_OK);
  // Enter moves on to the next field; it presses a button only when the
  // button has the focus.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    const int k = e.GetKeyCode();
    if ((k == WXK_RETURN || k == WXK_NUMPAD_ENTER) && !dynamic_cast<wxButton*>(FindFocus())) {
      // Finishes the input of the edit being left. The focus is on the inner text control, not on
      // the CH_Edit, so that is what gets compared.
      if (auto* w = FindFocus()) {
        for (CH_Edit* ed : edits_)
          if (w == static_cast<wxWindow*>(ed->TextCtrl())) ed->FinishInput();
      }
      // Returning without Skip keeps the key from reaching the dialog's default button.
      Navigate(wxNavigationKeyEvent::IsForward);
      return;
    }
    e.Skip();
  });
}

// Rows are appended in field order, so an index into edits_ and captions_ is also the logic's
// field index. UpdateEnabled, TakeOK and GetEdit rely on this, so call it once per dialog.
void CConditionDlgBase::BuildFields(const std::string& group, wxSizer* extra) {
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, ToWx(group));
  if (extra) box->Add(extra, 0, wxALL, 6);
  auto* grid = new wxFlexGridSizer(3, 4, 8);
  grid->AddGrowableCol(0);
  for (int i = 0; i < logic_.FieldCount(); ++i) {
    const qv::ConditionField& f = logic_.Field(i);
    auto* caption = new wxStaticText(box->GetStaticBox(), wxID_ANY, ToWx(f.label));
    auto* edit = new CH_Edit(box->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxSize(110, -1));
    edit->SetDecimals(CUnitFilter::ValidDigit(f.quantity));
    edit->SetRange(f.min, f.max);
    edit->SetValue(f.value);
    auto* unit = new CH_Label(box->GetStaticBox(), wxID_ANY, CUnitFilter::UnitCaption(f.quantity));
    grid->Add(caption, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(unit, 0, wxALIGN_CENTER_VERTICAL);
    edits_.push_back(edit);
    captions_.push_back(caption);
  }
  box->Add(grid, 1, wxALL | wxEXPAND, 8);
  body_->Add(box, 1, wxALL | wxEXPAND, 10);
}

// Call it last in a derived constructor: the buttons go below what the sizer already holds,
// UpdateEnabled reaches just the rows built so far, and Fit measures the finished content.
void CConditionDlgBase::FinishLayout() {
  auto* buttons = new wxStdDialogButtonSizer();
  auto* ok = new wxButton(this, wxID_OK, "OK");
  buttons->AddButton(ok);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, ToWx("キャンセル")));
  buttons->Realize();
  body_->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 10);
  UpdateEnabled();
  Fit();
  Centre();
}

void CConditionDlgBase::UpdateEnabled() {
  for (std::size_t i = 0; i < edits_.size(); ++i) {
    const bool on = logic_.IsEnabled(static_cast<int>(i));
    edits_[i]->Enable(on);
    captions_[i]->Enable(on);
  }
}

bool CConditionDlgBase::TakeOK() {
  // Every value goes into the logic before the check, so Accept sees the fields together. After a
  // refusal the logic keeps the entered values.
  for (std::size_t i = 0; i < edits_.size(); ++i) {
    edits_[i]->FinishInput();
    logic_.SetValue(static_cast<int>(i), edits_[i]->GetValue());
  }
  std::string message;
  int bad = -1;
  if (logic_.Accept(&message, &bad)) return true;
  qv::PromptWarning(message, logic_.Title());
  // An index of -1 means that no single field is to blame, and the focus stays as it is.
  if (bad >= 0 && bad < static_cast<int>(edits_.size())) edits_[static_cast<std::size_t>(bad)]->SetFocus();
  return false;
}

void CConditionDlgBase::OnOK(wxCommandEvent&) {
  // A refused OK ends here without Skip, so the default handling does not close the dialog.
  if (TakeOK()) EndModal(wxID_OK);
}

// ---- Janbu methods ------------------------------------------------------------------

CJanbuConditionDlg::CJanbuConditionDlg(wxWindow* parent, qv::JanbuConditionLogic& logic)
    : CConditionDlgBase(parent, logic), logic_(logic) {
  // Stays null for kinds other than HeadCrack; headCrack_ then stays null as well.
  wxSizer* extra = nullptr;
  if (logic.GetKind() == qv::JanbuConditionLogic::Kind::HeadCrack) {
    // Created before the group so that it comes first in the tab order.
    headCrack_ = new wxCheckBox(this, wxID_ANY, ToWx(qv::JanbuConditionLogic::kHeadCrackCaption));
    headCrack_->SetValue(logic.HeadCrack() != 0);
    // SetValue on a wxCheckBox sends no event, so calling SetHeadCrack from the handler does not
    // loop.
    headCrack_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { SetHeadCrack(e.IsChecked()); });
    extra = new wxBoxSizer(wxHORIZONTAL);
    extra->Add(headCrack_);
  }
  BuildFields(logic.GroupCaption(), nullptr);
  // Index 0 puts the check box above the field group that BuildFields has just added.
  if (extra) GetSizer()->Insert(0, extra, 0, wxLEFT | wxTOP | wxRIGHT, 12);
  FinishLayout();
}

void CJanbuConditionDlg::SetHeadCrack(bool on) {
  if (headCrack_) headCrack_->SetValue(on);
  logic_.SetHeadCrack(on ? 1 : 0);
  UpdateEnabled();
}

// ---- impounded water ------------------------------------------------------------------

CTansuiConditionDlg::CTansuiConditionDlg(wxWindow* parent, qv::TansuiConditionLogic& logic)
    : CConditionDlgBase(parent, logic), logic_(logic) {
  auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, ToWx("水位の変動"));
  for (int i = 0; i < 3; ++i) {
    // wxRB_GROUP on the first button alone starts one group, which makes the three states exclude
    // each other.
    states_[i] =
        new wxRadioButton(box->GetStaticBox(), wxID_ANY, ToWx(qv::TansuiConditionLogic::kStateCaptions[i]),
                          wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    states_[i]->SetValue(logic.WaterState() == i);
    states_[i]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) { SetWaterState(i); });
    box->Add(states_[i], 0, wxALL, 6);
  }
  GetSizer()->Add(box, 0, wxLEFT | wxTOP | wxRIGHT | wxEXPAND, 10);
  BuildFields("湛水の条件", nullptr);
  FinishLayout();
}

void CTansuiConditionDlg::SetWaterState(int state) {
  // The state indexes states_, so values outside 0 to 2 are ignored before anything changes.
  if (state < 0 || state > 2) return;
  states_[state]->SetValue(true);
  logic_.SetWaterState(state);
  UpdateEnabled();
}

// ---- entry points ------------------------------------------------------------------

void CCalcSelectDriver::SetModalHook(ModalHook hook) { ModalHookRef() = std::move(hook); }

int CCalcSelectDriver::ShowJanbuDlg(CCaseArray* cases, CConditionList*, int type, int janbuType,
                                    wxWindow* parent) {
  qv::JanbuConditionLogic logic;
  // When the logic takes no data, no dialog is made and the result is 0, the same as for a cancel.
  if (!logic.SetData(cases, type, janbuType)) return 0;
  CJanbuConditionDlg dlg(parent, logic);
  return RunModal(dlg) == wxID_OK ? 1 : 0;
}

int CCalcSelectDriver::ShowTansuiDlg(CCaseArray* cases, CConditionList*, int type, int tansuiType,
                                     int earthquake, wxWindow* parent) {
  qv::TansuiConditionLogic logic;
  if (!logic.SetData(cases, type, tansuiType, earthquake)) return 0;
  // The dialog keeps a reference to logic; declared after it, the dialog is destroyed first.
  CTansuiConditionDlg dlg(parent, logic);
  return RunModal(dlg) == wxID_OK ? 1 : 0;
}
