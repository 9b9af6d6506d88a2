#pragma once
// The settings dialogs: calculation conditions, maximum slice width, unit
// system and precision, axes and grid, slice information and the extension
// of slip surfaces.  Each shows its qv::*Form, and TakeOK (the OK button)
// writes it or refuses with a message and stays open; Cancel writes
// nothing.  DoModal returns qv::IDOK or qv::IDCANCEL, or what a test's
// driver returns.

#include <array>
#include <string>

#include <wx/dialog.h>

#include "app/core/settings_forms.h"
#include "lib/shell/modal_driver.h"

class CConditionList;
class CH_Edit;
class CH_Label;
class wxCheckBox;
class wxComboBox;
class wxRadioButton;
class wxStaticBox;
class wxStaticText;
struct SHOWINFO;

// A settings dialog: Enter moves on unless the OK button has the focus; OK
// closes only when TakeOK accepts.
class CSettingsDlgBase : public wxDialog {
 public:
  CSettingsDlgBase(wxWindow* parent, const char* title);
  virtual bool TakeOK() = 0;

 protected:
  void FinishLayout(wxSizer* body);
  int RunModal();
  wxRadioButton* Radio(wxWindow* parent, int id, const char* text, bool first);
};

class CSetCalcConditionDlg : public CSettingsDlgBase {
 public:
  explicit CSetCalcConditionDlg(wxWindow* parent, CConditionList* site);
  int DoModal();
  bool TakeOK() override;
  qv::CalcConditionForm& Form() { return m_form; }  // the controls' state
  void ShowForm();
  using Driver = qv::ModalDriver<CSetCalcConditionDlg>;

 private:
  void ReadForm();
  CConditionList* m_pSite;
  qv::CalcConditionForm m_form;
  wxRadioButton* m_radios[6];
  CH_Edit* m_water;
  wxCheckBox* m_quake;
  wxCheckBox* m_ky;
  wxComboBox* m_gal;
};

class CSetSliceWidthDlg : public CSettingsDlgBase {
 public:
  explicit CSetSliceWidthDlg(wxWindow* parent);
  int DoModal();
  bool TakeOK() override;
  void SetEnabled(bool on);
  CH_Edit& Width() { return *m_width; }
  using Driver = qv::ModalDriver<CSetSliceWidthDlg>;

 private:
  wxCheckBox* m_check;
  CH_Edit* m_width;
};

class CSetUnitDlg : public CSettingsDlgBase {
 public:
  explicit CSetUnitDlg(wxWindow* parent);
  int DoModal();
  bool TakeOK() override;
  qv::UnitForm& Form() { return m_form; }
  // After changing the form: the controls and captions follow it.
  void ShowForm();
  std::string PrDigitCaption(int i) const;
  using Driver = qv::ModalDriver<CSetUnitDlg>;

 private:
  void ReadForm();
  qv::UnitForm m_form;
  wxRadioButton* m_system[2];
  wxComboBox* m_coef;
  wxStaticText* m_coefParts[2];
  wxCheckBox* m_round;
  wxRadioButton* m_roundRadios[9];
  wxRadioButton* m_fs[3];
  wxRadioButton* m_pr[3];
  wxRadioButton* m_c[3];
  wxRadioButton* m_fai[5];
  wxStaticBox* m_prBox;
  wxStaticBox* m_cBox;
};

class CShowGridDlg : public CSettingsDlgBase {
 public:
  explicit CShowGridDlg(wxWindow* parent);
  void SetConditionList(CConditionList* site);
  int DoModal();
  bool TakeOK() override;
  CH_Edit& Field(int i) { return *m_fields[i]; }  // x1, x2, y1 (lower), y2, steps, labels
  std::string WidthText(int axis) const;
  using Driver = qv::ModalDriver<CShowGridDlg>;

 private:
  void UpdateWidths();
  CConditionList* m_pSite = nullptr;
  wxRadioButton* m_mode[3];
  CH_Edit* m_fields[8];
  wxStaticText* m_widths[2];
};

class CShowSliceInfoDlg : public CSettingsDlgBase {
 public:
  explicit CShowSliceInfoDlg(wxWindow* parent);
  void SetData(const SHOWINFO& s);
  void GetData(SHOWINFO& s) const;
  void SetAll(bool on);
  int DoModal();
  bool TakeOK() override { return true; }
  using Driver = qv::ModalDriver<CShowSliceInfoDlg>;

 private:
  std::array<wxCheckBox*, 11> m_items;
};

class CSlideStretchDlg : public CSettingsDlgBase {
 public:
  explicit CSlideStretchDlg(wxWindow* parent);
  int DoModal();
  bool TakeOK() override;
  qv::SlideStretchForm& Form() { return m_form; }
  void ShowForm();
  // A strength button: the strength-method dialog for that end.
  void ChooseStrength(bool head);
  bool AngleEditable(bool head) const;
  using Driver = qv::ModalDriver<CSlideStretchDlg>;

 private:
  void ReadForm();
  qv::SlideStretchForm m_form;
  wxRadioButton* m_tail[4];
  wxRadioButton* m_head[3];
  CH_Edit* m_angle[2];
  wxStaticText* m_angleParts[4];
  wxCheckBox* m_keep[2];
  wxWindow* m_strengthBtn[2];
  wxStaticText* m_strengthName[2];
};
