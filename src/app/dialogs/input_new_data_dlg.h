#pragma once
// CInputNewDataDlg ("現場の設定"): the site's heading texts, the coordinate
// range of the section and the slope direction.  SetConditionList before
// DoModal; IDOK when the settings were taken into the site.

#include <string>

#include <wx/dialog.h>

#include "app/core/case_rules.h"
#include "lib/shell/modal_driver.h"

class CConditionList;
class CH_Edit;
class wxRadioButton;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;

class CInputNewDataDlg : public wxDialog {
 public:
  explicit CInputNewDataDlg(wxWindow* parent);

  void SetConditionList(CConditionList* list) { m_pList = list; }
  // Fills the fields from the site (or the defaults without one).
  void InitData();
  int DoModal();
  // The range check and the transfer into the site; false keeps the
  // dialog open.  Marks the data modified when a range or text changed.
  bool TakeOK();

  // ---- the fields, for the driver and tests ----
  qv::SiteSettingsForm GetFields() const;
  void SetFields(const qv::SiteSettingsForm& f);
  std::string GetXWidthText() const;
  std::string GetYWidthText() const;
  // The model bottom that stratum recognition would use with the Y range
  // now in the fields ("地層の認識の下端 Y = …"; empty without a terrain).
  std::string GetBottomText() const;
  bool IsDirectionEnabled() const;
  // The slope direction chosen by the last OK (0 automatic, 1 rising to the
  // right, 2 rising to the left).
  int GetSlopeDirection() const { return m_nDirection; }

  using Driver = qv::ModalDriver<CInputNewDataDlg>;

 private:
  void UpdateWidths();
  void UpdateDirectionEnabling();

  CConditionList* m_pList = nullptr;
  int m_nDirection = 0;
  CH_Edit* m_pXFrom;
  CH_Edit* m_pXTo;
  CH_Edit* m_pYFrom;
  CH_Edit* m_pYTo;
  wxStaticText* m_pXWidth;
  wxStaticText* m_pYWidth;
  wxStaticText* m_pBottom;
  wxTextCtrl* m_pSite;
  wxTextCtrl* m_pLine;
  wxTextCtrl* m_pRemarks;
  wxRadioButton* m_pAuto;
  wxRadioButton* m_pManual;
  wxRadioButton* m_pRight;
  wxRadioButton* m_pLeft;
  wxStaticBox* m_pDirectionBox;
};
