// The Veldor link dialog.
#include "app/dialogs/anchor_condition_dlg.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/outside_windows.h"
#include "interchange/pe_version.h"
#include "lib/base/ui/wx_string.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/globals.h"

namespace {
using qv::ToWx;
}  // namespace

// The path field is read-only and still empty after construction; InitData fills it, and after
// that it changes through the two buttons beside it.
CSetAnchorConditionDlg::CSetAnchorConditionDlg(wxWindow* parent, qv::Profile& profile)
    : wxDialog(parent, IDD, ToWx("アンカー工の標準設定")), m_profile(profile) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, ToWx("\"VELDOR\"プログラムのリンク先")), 0,
           wxLEFT | wxRIGHT | wxTOP, 8);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_path = new wxTextCtrl(this, IDC_PATH, wxEmptyString, wxDefaultPosition, wxSize(420, -1), wxTE_READONLY);
  row->Add(m_path, 1, wxALL | wxALIGN_CENTER_VERTICAL, 4);
  auto* select = new wxButton(this, IDC_SELECT, ToWx("選択"));
  auto* unlink = new wxButton(this, IDC_UNLINK, ToWx("リンク解除"));
  row->Add(select, 0, wxALL, 4);
  row->Add(unlink, 0, wxALL, 4);
  top->Add(row, 0, wxALL | wxEXPAND, 4);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, ToWx("OK"));
  buttons->Add(ok, 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, ToWx("ｷｬﾝｾﾙ")), 0, wxALL, 4);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
  SetSizerAndFit(top);
  select->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressSelect(); });
  unlink->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressUnlink(); });
  // The event is not skipped, so the standard OK handling of wxDialog does not run and a refused
  // path leaves the dialog open. Cancel has no handler here and closes the standard way.
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressOK(); });
  // Enter moves on to the next control; only on OK does it press it.
  Bind(wxEVT_CHAR_HOOK, [this, ok](wxKeyEvent& e) {
    const int key = e.GetKeyCode();
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && FindFocus() != ok) {
      Navigate();
      return;
    }
    e.Skip();
  });

  // GTK's filters match case-sensitively: both spellings are offered.
  m_logic.chooseFile = [this]() {
    wxFileDialog dlg(this, ToWx(qv::kVeldorFileTitle), wxEmptyString, wxEmptyString,
                     "VELDOR Program (Veldor*.exe)|Veldor*.exe;VELDOR*.EXE|All Files (*.*)|*",
                     wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // An empty string tells the logic that no file was chosen.
    return dlg.ShowModal() == wxID_OK ? dlg.GetPath().utf8_string() : std::string();
  };
  m_logic.versionOf = [](const std::string& f, std::uint16_t v[2]) { return qv::GetVersionInfo(f, v); };
  m_logic.windowExists = [](const std::string& title) { return qv::IsExistSpecificWindow(title); };
}

void CSetAnchorConditionDlg::InitData() {
  m_logic.Init(m_profile);
  m_path->ChangeValue(ToWx(m_logic.path));
}

// The stored path is loaded before the driver takes over, so a driver starts from the same state
// as a user. In the shown dialog, any result other than wxID_OK counts as Cancel.
int CSetAnchorConditionDlg::DoModal() {
  InitData();
  if (Driver::IsSet()) return Driver::Run(*this);
  return ShowModal() == wxID_OK ? qv::IDOK : qv::IDCANCEL;
}

// The field is refreshed from the logic whatever came of the choice, so the two cannot drift
// apart.
void CSetAnchorConditionDlg::PressSelect() {
  m_logic.OnSelectProgram();
  m_path->ChangeValue(ToWx(m_logic.path));
}

void CSetAnchorConditionDlg::PressUnlink() {
  m_logic.OnUnlinkProgram();
  m_path->ChangeValue(ToWx(m_logic.path));
}

bool CSetAnchorConditionDlg::PressOK() {
  if (!m_logic.OnOK(m_profile)) return false;
  // A driver calls this without a modal loop, where EndModal would assert; the return value then
  // carries the result alone.
  if (IsModal()) EndModal(wxID_OK);
  return true;
}

namespace qv {

void OnVeldorSettings(wxWindow* parent, Profile& profile) {
  CSetAnchorConditionDlg dlg(parent, profile);
  // OK counts as a change even when the path is the same as before.
  if (dlg.DoModal() == IDOK) SetDataModified(1);
}

}  // namespace qv
