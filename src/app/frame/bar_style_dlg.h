#pragma once
// CBarStyleDlg: the look of the toolbars and of the other control bars.
// It edits three words of the caller (the fixed word, the toolbar word and
// the docking-bar word), and writes them only on OK.  The rules live in
// qv::BarStyleState; the dialog shows them.

#include <cstdint>

#include <wx/dialog.h>

#include "app/core/bar_style.h"

class wxCheckBox;
class wxRadioButton;

class CBarStyleDlg : public wxDialog {
 public:
  // Control ids, as the dialog's resource numbers them.
  enum {
    IDC_TB_FLAT = 1029,
    IDC_TB_GRIPPER = 1030,
    IDC_TB_GRIPPER_CLOSE = 1031,
    IDC_TB_CUSTOM = 1032,
    IDC_TB_STANDARD = 1033,
    IDC_DK_FLAT = 1034,
    IDC_DK_GRIPPER = 1035,
    IDC_DK_GRIPPER_CLOSE = 1036,
    IDC_DK_CUSTOM = 1037,
    IDC_DK_STANDARD = 1038,
    IDC_DK_GRIPPER_CLOSE_MAX = 1039,
    IDC_TB_FIXED = 1040,
  };

  CBarStyleDlg(std::uint32_t* fixedWord, std::uint32_t* toolbarWord, std::uint32_t* dockWord,
               wxWindow* parent);

  // The dialog's values (tests change them through the controls).
  const qv::BarStyleState& GetState() const { return m_state; }
  // Reads the controls, writes the three words; the dialog then ends with OK.
  void OnOK();

 private:
  void ReadControls();
  void ShowState();
  void OnControl(wxCommandEvent& event);

  std::uint32_t* m_pFixed;
  std::uint32_t* m_pToolbar;
  std::uint32_t* m_pDock;
  qv::BarStyleState m_state;
};
