#pragma once
// CCaseSelectDlg: "Quenvale ファイルの読込み", the case choice after a data file
// was loaded: the site's name, survey line and remarks, and one row per
// case (the input-screen case 0 is not listed).  OK needs a chosen row.

#include <string>
#include <vector>

#include <wx/dialog.h>

#include "modelexchange/exchange_state.h"

class wxListCtrl;
class wxTextCtrl;

class CCaseSelectDlg : public wxDialog {
 public:
  struct Site {
    std::string siteName, lineName, remarks;
    std::vector<qv::mx::ExchangeState::CaseRow> rows;
  };
  CCaseSelectDlg(wxWindow* parent, const Site& site);

  // Runs the dialog (or the test's driver): qv::IDOK or qv::IDCANCEL.
  int DoModal();
  // The chosen case (row + 1), -1 until OK took a row.
  int GetSelectedCase() const { return chosen_; }

  // For tests and the OK button: selects a row (-1: none).
  void SelectRow(int row);
  // OK: takes the first selected row and closes, or asks for a row and
  // stays open (false).
  bool TryOK();

 private:
  void OnOK(wxCommandEvent& e);

  wxListCtrl* list_ = nullptr;
  int chosen_ = -1;
};
