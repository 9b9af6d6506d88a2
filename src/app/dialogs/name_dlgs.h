#pragma once
// The small naming dialogs: the case rename ("ケース名の変更"), the data
// name of a new or renamed tree element ("データ名入力"), the name and
// kind of a new centre range ("新規－中心範囲の設定"); the slip-surface
// registration is the calculation dialogs' (calc/ui/slide_name_dlg.h).
// Each keeps the checks of OK in TakeOK, and runs through DoModal (qv::IDOK /
// qv::IDCANCEL) so tests can drive it.

#include <string>

#include <wx/dialog.h>

#include "lib/shell/modal_driver.h"

class CCase;
class CCaseArray;
class wxRadioBox;
class wxTextCtrl;

// A dialog with one name field.
class CNameFieldDlg : public wxDialog {
 public:
  CNameFieldDlg(wxWindow* parent, const char* title, const char* prompt, int fieldId);
  void SetNameText(const std::string& s);
  std::string GetNameText() const;
  virtual bool TakeOK() = 0;

 protected:
  void FinishLayout(wxSizer* extra = nullptr);
  wxTextCtrl* m_pField;
  wxBoxSizer* m_pTop;
};

class CChangeCaseNameDlg : public CNameFieldDlg {
 public:
  explicit CChangeCaseNameDlg(wxWindow* parent);
  void SetData(CCase* kase, CCaseArray* cases);
  int DoModal();
  // An empty name, "入力画面" and the name of another case are refused.
  bool TakeOK() override;
  const std::string& GetCaseName() const { return m_strName; }
  using Driver = qv::ModalDriver<CChangeCaseNameDlg>;

 private:
  CCase* m_pCase = nullptr;
  CCaseArray* m_pCases = nullptr;
  std::string m_strName;
};

class CInputTreeDataDlg : public CNameFieldDlg {
 public:
  explicit CInputTreeDataDlg(wxWindow* parent);
  // Proposes the name of a new element: group 0 shapes, 1 repeated-arc
  // elements.
  void SetKind(int group, int kind);
  void SetDataName(const std::string& name);
  int DoModal();
  bool TakeOK() override;
  const std::string& GetDataName() const { return m_strName; }
  using Driver = qv::ModalDriver<CInputTreeDataDlg>;

 private:
  std::string m_strName;
};

class CInputTreeDataDlg2 : public CNameFieldDlg {
 public:
  // entries: the repeated-arc list's entry count (the name proposes one
  // more).
  CInputTreeDataDlg2(wxWindow* parent, int entries);
  int DoModal();
  bool TakeOK() override;
  void SelectRangeType(int kind);
  int GetRangeType() const { return m_nKind; }
  const std::string& GetDataName() const { return m_strName; }
  using Driver = qv::ModalDriver<CInputTreeDataDlg2>;

 private:
  wxRadioBox* m_pKinds;
  std::string m_strName;
  int m_nKind = -1;
};
