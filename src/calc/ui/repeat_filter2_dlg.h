#pragma once
// CCalcRepeatFilter2Dlg: "計算結果表示条件の設定" of the back-analysis over
// repeated arcs: c at φ = 0 and φ at c = 0 not below their limits, the
// depth limit and the overhang exclusion, written into the search key on OK.
#include <wx/dialog.h>

#include "calc/arc_reverse_grid.h"

class CH_Edit;
class CH_Label;
class CRepeateKey;
class wxButton;
class wxCheckBox;
class wxStaticText;

class CCalcRepeatFilter2Dlg : public wxDialog {
 public:
  // The switches and limits, in this order.
  enum Field : int { kC0 = 0, kPhi0 = 1, kDepth = 2 };

  explicit CCalcRepeatFilter2Dlg(wxWindow* parent);
  // Keeps the key and shows its switches and limits.
  void SetData(CRepeateKey* key);
  // 1: SI units (the cohesion unit in kN).
  void SetSi(int si);
  // The OK button and Enter: with the focus anywhere but on OK the focus
  // moves on to the next control and false is returned; on OK the fields
  // are taken (TakeOK) and true means the dialog closes.
  bool OnOK(wxWindow* focus);
  // Writes the fields into the key and marks the data modified; false
  // (nothing written) when a switched-on limit is empty.
  bool TakeOK();

  wxCheckBox* Switch(int field) const { return m_switch[field]; }
  wxCheckBox* Overhang() const { return m_overhang; }
  CH_Edit* Limit(int field) const { return m_limit[field]; }
  CH_Label* UnitLabel() const { return m_unit; }
  wxButton* OkButton() const { return m_ok; }

 private:
  void UpdateEnabling();

  CRepeateKey* m_pKey = nullptr;
  int m_nSi = 0;
  wxCheckBox* m_switch[3] = {};
  wxCheckBox* m_overhang = nullptr;
  CH_Edit* m_limit[3] = {};
  CH_Label* m_unit = nullptr;
  wxStaticText* m_after[3] = {};
  wxStaticText* m_units[2] = {};  // "(°)" and "(m)"
  wxButton* m_ok = nullptr;
};
