#pragma once
// "アンカー工の標準設定" (CSetAnchorConditionDlg): the link to the
// anchor-design program Veldor.  The logic is qv::SetAnchorCondition
// (app/core/veldor_link.h); the dialog shows the path field and passes the
// buttons on.  Tests drive it through its Driver without showing it.

#include <wx/dialog.h>

#include "app/core/veldor_link.h"
#include "lib/shell/modal_driver.h"

class wxTextCtrl;

namespace qv {
class Profile;
}

class CSetAnchorConditionDlg : public wxDialog {
 public:
  enum { IDD = 541, IDC_PATH = 1398, IDC_SELECT = 1025, IDC_UNLINK = 1027 };
  using Driver = qv::ModalDriver<CSetAnchorConditionDlg>;

  // The file dialog, the version reader and the window test are the
  // program's; a test may replace them in Logic() before DoModal.
  CSetAnchorConditionDlg(wxWindow* parent, qv::Profile& profile);
  qv::SetAnchorCondition& Logic() { return m_logic; }
  // Shows the stored path (DoModal does it too).
  void InitData();
  int DoModal();

  void PressSelect();
  void PressUnlink();
  // OK: true (and the end) when the path was stored.
  bool PressOK();
  wxTextCtrl* PathField() { return m_path; }

 private:
  qv::Profile& m_profile;
  qv::SetAnchorCondition m_logic;
  wxTextCtrl* m_path = nullptr;
};

namespace qv {
// The section view's command 33045: the dialog; OK marks the data modified.
void OnVeldorSettings(wxWindow* parent, Profile& profile);
}  // namespace qv
