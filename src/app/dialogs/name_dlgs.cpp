/*
 * Runs three small dialogs that each ask for a name, on top of a shared base that builds the
 * prompt, the field and the handling of OK. The caller sets the starting name or takes the
 * proposed one, calls DoModal, which copies it into the field, and reads the result from the
 * getter after IDOK. OK calls the virtual TakeOK, and a false result keeps the dialog open with
 * the stored name unchanged. Derived constructors have to call FinishLayout once their own
 * controls exist, because it adds the buttons and fixes the size.
 */
#include "app/dialogs/name_dlgs.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/app.h"
#include "app/core/case_rules.h"
#include "lib/base/ui/wx_string.h"
#include "lib/shell/dialog_ids.h"
#include "input/ui/enter_navigation.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"

namespace {

using qv::ToWx;

// Runs the dialog or the test's driver.
template <typename Dlg>
int Run(Dlg& dlg) {
  // A driver's return value is passed on as it is, so it has to be qv::IDOK or qv::IDCANCEL, not a
  // wx id.
  if (Dlg::Driver::IsSet()) return Dlg::Driver::Run(dlg);
  return dlg.ShowModal() == wxID_OK ? qv::IDOK : qv::IDCANCEL;
}

constexpr int kMaxCaseNameChars = 40;

}  // namespace

CNameFieldDlg::CNameFieldDlg(wxWindow* parent, const char* title, const char* prompt, int fieldId)
    : wxDialog(parent, wxID_ANY, ToWx(title)) {
  m_pTop = new wxBoxSizer(wxVERTICAL);
  m_pTop->Add(new wxStaticText(this, wxID_ANY, ToWx(prompt)), 0, wxALL, 8);
  m_pField =
      new wxTextCtrl(this, fieldId, wxString(), wxDefaultPosition, wxSize(260, -1), wxTE_PROCESS_ENTER);
  m_pTop->Add(m_pField, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  // wxTE_PROCESS_ENTER sends Enter here instead of to the default button, so Enter moves the focus
  // on and does not close the dialog.
  m_pField->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { m_pField->Navigate(); });
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        if (TakeOK()) EndModal(wxID_OK);
      },
      wxID_OK);
}

// The extra sizer lands between the field and the buttons. Call it once: the window takes over
// m_pTop here.
void CNameFieldDlg::FinishLayout(wxSizer* extra) {
  if (extra) m_pTop->Add(extra, 0, wxEXPAND | wxALL, 8);
  m_pTop->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(m_pTop);
}

void CNameFieldDlg::SetNameText(const std::string& s) { m_pField->ChangeValue(ToWx(s)); }
std::string CNameFieldDlg::GetNameText() const { return m_pField->GetValue().utf8_string(); }

// ---- case rename ----

CChangeCaseNameDlg::CChangeCaseNameDlg(wxWindow* parent)
    : CNameFieldDlg(parent, "ケース名の変更", "新しいケース名を入力してください", 1043) {
  m_pField->SetMaxLength(kMaxCaseNameChars);
  FinishLayout();
}

void CChangeCaseNameDlg::SetData(CCase* kase, CCaseArray* cases) {
  m_pCase = kase;
  m_pCases = cases;
  m_strName = kase ? kase->GetCaseName() : std::string();
}

int CChangeCaseNameDlg::DoModal() {
  SetNameText(m_strName);
  return Run(*this);
}

bool CChangeCaseNameDlg::TakeOK() {
  const std::string name = GetNameText();
  // The check takes the list by reference, so an empty list stands in when SetData got none.
  static const CCaseArray kNoCases;
  const std::string refusal = qv::CheckRenamedCaseName(name, m_pCases ? *m_pCases : kNoCases, m_pCase);
  if (!refusal.empty()) {
    theApp.ShowMessage(refusal);
    return false;
  }
  m_strName = name;
  return true;
}

// ---- data name ----

CInputTreeDataDlg::CInputTreeDataDlg(wxWindow* parent)
    : CNameFieldDlg(parent, "データ名入力", "データ名を入力してください", 1043) {
  FinishLayout();
}

// SetKind and SetDataName write the same member, so the later call before DoModal decides the
// proposed name.
void CInputTreeDataDlg::SetKind(int group, int kind) { m_strName = qv::TreeDataDefaultName(group, kind); }
void CInputTreeDataDlg::SetDataName(const std::string& name) { m_strName = name; }

int CInputTreeDataDlg::DoModal() {
  SetNameText(m_strName);
  return Run(*this);
}

bool CInputTreeDataDlg::TakeOK() {
  // The name is taken unchecked, so an empty one is accepted too.
  m_strName = GetNameText();
  return true;
}

// ---- centre range ----

CInputTreeDataDlg2::CInputTreeDataDlg2(wxWindow* parent, int entries)
    : CNameFieldDlg(parent, "新規－中心範囲の設定", "中心範囲のデータ名", 1183) {
  const wxString kinds[] = {ToWx("中心範囲　　＋　円弧の半径"), ToWx("中心範囲　　＋　深度"),
                            ToWx("中心範囲　　＋　通過点１つ"), ToWx("通過点２つ　＋　円弧の半径"),
                            ToWx("中心範囲    ＋　円弧の通過範囲")};
  m_pKinds = new wxRadioBox(this, 1184, ToWx("中心範囲と半径の指定方法"), wxDefaultPosition, wxDefaultSize, 5,
                            kinds, 1, wxRA_SPECIFY_COLS);
  auto* extra = new wxBoxSizer(wxVERTICAL);
  extra->Add(m_pKinds, 0, wxEXPAND);
  FinishLayout(extra);
  m_strName = qv::CentreRangeDefaultName(entries);
  // Replaces the -1 of the declaration, so that DoModal preselects the first kind.
  m_nKind = 0;
  // Enter on the kinds goes on as it does from the name; only on the OK
  // button does it close.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    // Skip hands the key on to normal handling; without it, typing would never reach the name
    // field.
    if (!qv::EnterMovesFocus(this, e)) e.Skip();
  });
}

int CInputTreeDataDlg2::DoModal() {
  SetNameText(m_strName);
  // Overwrites the radio box from m_nKind, so SelectRangeType has a lasting effect only after this
  // point, as when a driver calls it.
  m_pKinds->SetSelection(m_nKind);
  return Run(*this);
}

void CInputTreeDataDlg2::SelectRangeType(int kind) { m_pKinds->SetSelection(kind); }

bool CInputTreeDataDlg2::TakeOK() {
  m_strName = GetNameText();
  m_nKind = m_pKinds->GetSelection();
  return true;
}
