#pragma once
// CSaveDosFileDlg: "KLV dx形式の設定", the options of the MS-DOS export:
// the stratum the file's lower layer stands for (combo 1000) and the upper
// and lower unit weights (edits 1291, 1292, tf/m³).  The fields and their
// rules are qv::dos::SaveDosFileForm; this class only shows them.

#include <wx/dialog.h>

#include "interchange/dosfile/save_dos_file_form.h"
#include "lib/shell/modal_driver.h"

class CConditionList;
class CH_Edit;
class wxChoice;

class CSaveDosFileDlg : public wxDialog {
 public:
  using Driver = qv::ModalDriver<CSaveDosFileDlg>;

  explicit CSaveDosFileDlg(wxWindow* parent);
  void SetData(const CConditionList* list);
  // qv::IDOK or qv::IDCANCEL (a test driver may stand in for the user).
  int DoModal();

  // After IDOK: the chosen property (-1 none) and the two unit weights.
  int GetLowerStratum() const { return m_form.GetLowerStratum(); }
  double GetUpperWeight() const { return m_form.m_upper; }
  double GetLowerWeight() const { return m_form.m_lower; }

  // The user's actions, for the tests' drivers too.
  void OnInitDialog();
  void OnSelChangeLowerStratum(int entry);
  // Reads the edits; true when the dialog may close with IDOK.
  bool TakeOK();

  wxChoice& Combo() { return *m_combo; }
  CH_Edit& UpperEdit() { return *m_upper; }
  CH_Edit& LowerEdit() { return *m_lower; }

 private:
  void ShowWeights();

  qv::dos::SaveDosFileForm m_form;
  const CConditionList* m_list = nullptr;
  wxChoice* m_combo;
  CH_Edit* m_upper;
  CH_Edit* m_lower;
};
