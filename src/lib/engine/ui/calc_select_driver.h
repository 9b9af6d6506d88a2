#pragma once
// CCalcSelectDriver: the engine's modal dialogs of the method-specific
// conditions that the method selection opens with "計算式固有の条件": the
// crack settings of the Janbu methods (ShowJanbuDlg) and the impounded-water
// settings (ShowTansuiDlg).  Their logic (load, checks, storing into every
// case) is lib/engine/condition_logic.h; the dialogs only show the fields.

#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "lib/engine/condition_logic.h"

class CCaseArray;
class CConditionList;
class CH_Edit;
class CH_Label;
class wxCheckBox;
class wxRadioButton;

// Common frame of the two dialogs: one row per field (caption, numeric
// edit, unit), OK and キャンセル.  OK checks through the logic, shows the
// message of a refused value and keeps the dialog open on it.
class CConditionDlgBase : public wxDialog {
 public:
  // Field values from the edits into the logic, then the logic's check and
  // store; false (message shown, focus on the field) keeps the dialog open.
  bool TakeOK();
  CH_Edit* GetEdit(int field) const { return edits_[static_cast<std::size_t>(field)]; }
  int GetFieldCount() const { return static_cast<int>(edits_.size()); }

 protected:
  CConditionDlgBase(wxWindow* parent, qv::ConditionLogicBase& logic);
  // Builds the rows under a group caption; extra goes above the rows.
  void BuildFields(const std::string& group, wxSizer* extra);
  void FinishLayout();
  // Enables the edits as the logic says.
  void UpdateEnabled();

 private:
  void OnOK(wxCommandEvent& e);

  qv::ConditionLogicBase& logic_;
  wxSizer* body_ = nullptr;
  std::vector<CH_Edit*> edits_;
  std::vector<wxWindow*> captions_;
};

// Crack settings of simplified Janbu and SHIN-Janbu.
class CJanbuConditionDlg : public CConditionDlgBase {
 public:
  // The logic must have been given its data (SetData returned true).
  CJanbuConditionDlg(wxWindow* parent, qv::JanbuConditionLogic& logic);
  wxCheckBox* GetHeadCrackBox() const { return headCrack_; }
  void SetHeadCrack(bool on);

 private:
  qv::JanbuConditionLogic& logic_;
  wxCheckBox* headCrack_ = nullptr;
};

// Impounded-water settings of the Fellenius variants.
class CTansuiConditionDlg : public CConditionDlgBase {
 public:
  CTansuiConditionDlg(wxWindow* parent, qv::TansuiConditionLogic& logic);
  wxRadioButton* GetStateRadio(int state) const { return states_[state]; }
  void SetWaterState(int state);

 private:
  qv::TansuiConditionLogic& logic_;
  wxRadioButton* states_[3] = {};
};

class CCalcSelectDriver {
 public:
  // Modal dialog of the crack settings for calculation type 5 or 6 (with
  // its Janbu type); 1 when OK stored the settings into every case, 0 on
  // cancel or when the method has no such settings (nothing shown then).
  static int ShowJanbuDlg(CCaseArray* cases, CConditionList* list, int type, int janbuType,
                          wxWindow* parent = nullptr);
  // Modal dialog of the impounded-water settings for calculation type 1
  // with its impounded type; the earthquake flag is the method dialog's.
  static int ShowTansuiDlg(CCaseArray* cases, CConditionList* list, int type, int tansuiType, int earthquake,
                           wxWindow* parent = nullptr);

  // Tests take the dialog over instead of showing it modally: the hook gets
  // the dialog and returns wxID_OK or wxID_CANCEL (an empty hook restores
  // ShowModal).
  using ModalHook = std::function<int(CConditionDlgBase& dialog)>;
  static void SetModalHook(ModalHook hook);
};
