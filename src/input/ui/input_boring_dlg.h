#pragma once
// CInputBoringAllDlg ("ボーリング入力"): every boring of the site in one grid
// (qv::BoringGrid); OK replaces the site's borings with the rows.

#include <memory>

#include <wx/dialog.h>

#include "input/boring_grid.h"
#include "lib/shell/modal_driver.h"

class CSpreadSheet7;
class CShapeArray;
class wxCheckBox;

class CInputBoringAllDlg : public wxDialog {
 public:
  explicit CInputBoringAllDlg(wxWindow* parent);
  int DoModal();
  void OnAdd();
  void OnDelete();
  // OK: the borings replaced, the main window told, the start-up flag stored.
  void TakeOK();
  CSpreadSheet7& Grid() { return *m_grid; }
  wxCheckBox& StartupCheck() { return *m_startup; }
  using Driver = qv::ModalDriver<CInputBoringAllDlg>;

 private:
  CShapeArray* m_pBorings;
  CSpreadSheet7* m_grid;
  // Goes before the grid it works on (a member outlives no child window).
  std::unique_ptr<qv::BoringGrid> m_logic;
  wxCheckBox* m_startup;
};
