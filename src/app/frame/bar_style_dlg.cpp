/*
 * Lets the user edit three style words through two groups of radio buttons and check boxes. The
 * constructor decodes the words into a BarStyleState, builds the controls and shows the state.
 * From then on a radio or check event goes round one loop: the controls are read into the state,
 * the state's handler for the clicked control adjusts it, and the result is shown again. OnOK
 * reads the controls a last time and encodes the state into the caller's words, which must
 * therefore outlive the dialog.
 */
#include "app/frame/bar_style_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "lib/base/ui/wx_string.h"

namespace {

using qv::ToWx;

}  // namespace

// The pointers are dereferenced here and kept for OnOK, so none may be null.
CBarStyleDlg::CBarStyleDlg(std::uint32_t* fixedWord, std::uint32_t* toolbarWord, std::uint32_t* dockWord,
                           wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx("スタイル変更ダイアログ")),
      m_pFixed(fixedWord),
      m_pToolbar(toolbarWord),
      m_pDock(dockWord),
      m_state(qv::BarStyleState::FromWords(*fixedWord, *toolbarWord, *dockWord)) {
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* tb = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("ツールバー"));
  // wxRB_GROUP starts a radio group; the Standard button below has no such flag and joins it, so
  // the two exclude each other.
  tb->Add(new wxRadioButton(tb->GetStaticBox(), IDC_TB_CUSTOM, ToWx("カスタム"), wxDefaultPosition,
                            wxDefaultSize, wxRB_GROUP));
  tb->Add(new wxCheckBox(tb->GetStaticBox(), IDC_TB_FLAT, ToWx("フラットボタン")), 0, wxLEFT, 20);
  tb->Add(new wxCheckBox(tb->GetStaticBox(), IDC_TB_GRIPPER, ToWx("グリップあり")), 0, wxLEFT, 20);
  tb->Add(
      new wxCheckBox(tb->GetStaticBox(), IDC_TB_GRIPPER_CLOSE, ToWx("グリップあり（クローズボタン付き）")), 0,
      wxLEFT, 20);
  tb->Add(new wxRadioButton(tb->GetStaticBox(), IDC_TB_STANDARD, ToWx("標準")));
  tb->Add(new wxCheckBox(tb->GetStaticBox(), IDC_TB_FIXED, ToWx("固定する")));
  top->Add(tb, 0, wxEXPAND | wxALL, 8);

  auto* dk = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("コントロールバー"));
  dk->Add(new wxRadioButton(dk->GetStaticBox(), IDC_DK_CUSTOM, ToWx("カスタム"), wxDefaultPosition,
                            wxDefaultSize, wxRB_GROUP));
  dk->Add(new wxCheckBox(dk->GetStaticBox(), IDC_DK_FLAT, ToWx("フラットボタン")), 0, wxLEFT, 20);
  dk->Add(new wxCheckBox(dk->GetStaticBox(), IDC_DK_GRIPPER, ToWx("グリップあり")), 0, wxLEFT, 20);
  dk->Add(
      new wxCheckBox(dk->GetStaticBox(), IDC_DK_GRIPPER_CLOSE, ToWx("グリップあり（クローズボタン付き）")), 0,
      wxLEFT, 20);
  dk->Add(new wxCheckBox(dk->GetStaticBox(), IDC_DK_GRIPPER_CLOSE_MAX,
                         ToWx("グリップあり（クローズ、最大ボタン付き）")),
          0, wxLEFT, 20);
  dk->Add(new wxRadioButton(dk->GetStaticBox(), IDC_DK_STANDARD, ToWx("標準")));
  top->Add(dk, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(top);

  // The controls were created without values, and ShowState finds them by id, so it has to come
  // after the last of them is built.
  ShowState();
  Bind(wxEVT_RADIOBUTTON, &CBarStyleDlg::OnControl, this);
  Bind(wxEVT_CHECKBOX, &CBarStyleDlg::OnControl, this);
  // The handler does not skip the event, so wxDialog's own OK handling does not run and closing is
  // left to OnOK.
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  // Enter moves on to the next control; only on the OK button does it close.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    const int key = e.GetKeyCode();
    wxWindow* ok = FindWindow(wxID_OK);
    // Returning without Skip swallows the key, so Enter does not press the default button. This
    // holds with the focus on Cancel too.
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && ok && FindFocus() != ok) {
      Navigate();
      return;
    }
    e.Skip();
  });
}

// SetValue sends no event in wx, so OnControl can call this without setting itself off again.
void CBarStyleDlg::ShowState() {
  auto check = [this](int id, int value, bool enabled) {
    auto* box = static_cast<wxCheckBox*>(FindWindow(id));
    box->SetValue(value != 0);
    box->Enable(enabled);
  };
  const qv::BarStyleState& s = m_state;
  // Setting one button of a pair is enough: wx clears the other one in its group.
  static_cast<wxRadioButton*>(FindWindow(s.toolbarCustom ? IDC_TB_CUSTOM : IDC_TB_STANDARD))->SetValue(true);
  static_cast<wxRadioButton*>(FindWindow(s.dockCustom ? IDC_DK_CUSTOM : IDC_DK_STANDARD))->SetValue(true);
  check(IDC_TB_FLAT, s.tbFlat, s.tbFlatEnabled);
  check(IDC_TB_GRIPPER, s.tbGripper, s.tbGripperEnabled);
  check(IDC_TB_GRIPPER_CLOSE, s.tbGripperClose, s.tbGripperCloseEnabled);
  check(IDC_TB_FIXED, s.tbFixed, true);
  check(IDC_DK_FLAT, s.dkFlat, s.dkFlatEnabled);
  check(IDC_DK_GRIPPER, s.dkGripper, s.dkGripperEnabled);
  check(IDC_DK_GRIPPER_CLOSE, s.dkGripperClose, s.dkGripperCloseEnabled);
  check(IDC_DK_GRIPPER_CLOSE_MAX, s.dkGripperCloseMax, s.dkGripperCloseMaxEnabled);
}

// Takes the values only; the enabled flags in the state stay as its handlers left them. Disabled
// boxes are read too.
void CBarStyleDlg::ReadControls() {
  auto value = [this](int id) {
    wxWindow* w = FindWindow(id);
    if (auto* box = dynamic_cast<wxCheckBox*>(w)) return box->GetValue() ? 1 : 0;
    return static_cast<wxRadioButton*>(w)->GetValue() ? 1 : 0;
  };
  qv::BarStyleState& s = m_state;
  s.toolbarCustom = value(IDC_TB_CUSTOM);
  s.dockCustom = value(IDC_DK_CUSTOM);
  s.tbFlat = value(IDC_TB_FLAT);
  s.tbGripper = value(IDC_TB_GRIPPER);
  s.tbGripperClose = value(IDC_TB_GRIPPER_CLOSE);
  s.tbFixed = value(IDC_TB_FIXED);
  s.dkFlat = value(IDC_DK_FLAT);
  s.dkGripper = value(IDC_DK_GRIPPER);
  s.dkGripperClose = value(IDC_DK_GRIPPER_CLOSE);
  s.dkGripperCloseMax = value(IDC_DK_GRIPPER_CLOSE_MAX);
}

void CBarStyleDlg::OnControl(wxCommandEvent& event) {
  ReadControls();
  qv::BarStyleState& s = m_state;
  switch (event.GetId()) {
    case IDC_TB_CUSTOM: s.OnToolbarCustom(); break;
    case IDC_TB_STANDARD: s.OnToolbarStandard(); break;
    case IDC_TB_FLAT: s.OnToolbarFlat(); break;
    case IDC_TB_GRIPPER: s.OnToolbarGripper(); break;
    case IDC_DK_CUSTOM: s.OnDockCustom(); break;
    case IDC_DK_STANDARD: s.OnDockStandard(); break;
    case IDC_DK_FLAT: s.OnDockFlat(); break;
    case IDC_DK_GRIPPER: s.OnDockGripper(); break;
    // The remaining boxes (close button, maximize button, fixed) affect no other control:
    // ReadControls has already stored their value, and nothing needs showing again.
    default: return;
  }
  ShowState();
}

void CBarStyleDlg::OnOK() {
  ReadControls();
  m_state.Apply(*m_pFixed, *m_pToolbar, *m_pDock);
  // EndModal is valid only for a dialog in ShowModal; the check lets OnOK be called on one that
  // was never shown modally.
  if (IsModal()) EndModal(wxID_OK);
}
