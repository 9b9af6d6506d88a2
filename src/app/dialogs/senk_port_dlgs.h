#pragma once
// The two dialogs of the deformation-analysis hand-over: the case list
// ("ケース情報", CSenkPort2Dlg) and the new-case form (CSenkPortDlg).  Their
// logic is qv::SenkCaseList and qv::SenkNewCase (app/core/senk_option.h);
// the dialogs show it and pass the buttons on.  Tests drive them through
// their Driver without showing them.

#include <wx/dialog.h>

#include "app/core/senk_option.h"
#include "lib/shell/modal_driver.h"

class CSpreadSheet7;
class wxChoice;
class wxListBox;
class wxTextCtrl;

class CSenkPort2Dlg : public wxDialog {
 public:
  enum { IDD = 1026, IDC_LIST = 1001, IDC_NEW = 1497, IDC_DELETE = 1026 };
  using Driver = qv::ModalDriver<CSenkPort2Dlg>;

  CSenkPort2Dlg(wxWindow* parent, qv::SenkCaseList& logic);
  // Lists the cases (DoModal does it too).
  void InitData();
  int DoModal();

  // The buttons, as a click runs them.
  void PressOpen();
  void PressNew();
  void PressDelete();
  wxListBox* List() { return m_list; }

 private:
  void SyncSelection();
  qv::SenkCaseList& m_logic;
  wxListBox* m_list = nullptr;
};

class CSenkPortDlg : public wxDialog {
 public:
  enum { IDD = 548, IDC_SOURCE = 1495, IDC_NAME = 1496, IDC_GRID = 1129 };
  using Driver = qv::ModalDriver<CSenkPortDlg>;

  CSenkPortDlg(wxWindow* parent, qv::SenkNewCase& logic);
  // Fills the combo, the grid and the name (DoModal does it too).
  void InitData();
  int DoModal();

  // The source case picked in the combo.
  void SelectSource(int index);
  // "ｹｰｽ作成": reads the marks and the name, true (and the end) when taken.
  bool PressCreate();
  CSpreadSheet7* Grid() { return m_grid; }
  wxTextCtrl* NameField() { return m_name; }
  wxChoice* SourceCombo() { return m_source; }

 private:
  void FillStrataGrid();
  qv::SenkNewCase& m_logic;
  wxChoice* m_source = nullptr;
  wxTextCtrl* m_name = nullptr;
  CSpreadSheet7* m_grid = nullptr;
};
