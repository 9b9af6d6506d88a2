#pragma once
// "亀裂の設定" of the repeated-arc searches: the crack switch and the tension
// crack the search honours (top x on the active terrain, angle from the
// vertical, length, strength of the crack section).  The logic is
// qv::RepeatCrackLogic; this dialog only shows it.
#include <string>

#include <wx/dialog.h>

#include "calc/repeat_crack_logic.h"

class CArcCase;
class CConditionList;
class CShape;
class wxChoice;
class wxRadioBox;
class wxStaticText;
class wxTextCtrl;

class CRepeateCrackDlg : public wxDialog {
 public:
  explicit CRepeateCrackDlg(wxWindow* parent);
  // mode 0 the plain and impounded-water searches, 1 the back-analysis.
  void SetData(CArcCase* arc, const CShape* terrain, const CConditionList* site, int mode);
  // With bAsk the user is asked (text) before a change is written.
  void SetConfirmMessage(bool ask, const std::string& text);
  int DoModal();
  // Reads the controls, checks them (a message names a wrong field) and
  // writes the arc case; false when nothing was written.
  bool TakeOK();
  bool IsChanged() const { return m_bChanged; }
  qv::RepeatCrackLogic& Logic() { return m_logic; }
  void TransferToControls();

 private:
  void ReadControls();
  void UpdateEnabling();

  qv::RepeatCrackLogic m_logic;
  CArcCase* m_pArc = nullptr;
  bool m_bAsk = false;
  std::string m_confirm;
  bool m_bChanged = false;
  wxRadioBox* m_crack = nullptr;
  wxTextCtrl *m_x = nullptr, *m_angle = nullptr, *m_length = nullptr;
  wxChoice* m_strength = nullptr;
  wxStaticText* m_place = nullptr;
};
