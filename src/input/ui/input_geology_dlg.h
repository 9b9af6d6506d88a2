#pragma once
// CInputGeologyDlg ("土質定数の設定"): the geology reference list in a
// grid, to edit and to pick a record from.  Data in through SetData, out
// through GetData and GetChosen after IDOK; the grid's behaviour is
// qv::GeologyList's.

#include <optional>
#include <vector>

#include <wx/dialog.h>

#include "input/geology_list.h"
#include "lib/shell/modal_driver.h"

class CGeologyArray;
class CSpreadSheet7;

class CInputGeologyDlg : public wxDialog {
 public:
  static constexpr int kIdGrid = 1421;

  explicit CInputGeologyDlg(wxWindow* parent);

  void SetData(const CGeologyArray* list);
  // Runs the dialog: qv::IDOK or qv::IDCANCEL.
  int DoModal();
  // OK: takes the grid's records and the chosen one.
  void TakeOK();

  const std::vector<CGeologyData>& GetData() const { return m_data; }
  // The record of the cursor's row at OK, if it held one.
  const std::optional<CGeologyData>& GetChosen() const { return m_chosen; }

  CSpreadSheet7& Grid() { return *m_grid; }
  qv::GeologyList& Logic() { return m_logic; }

  using Driver = qv::ModalDriver<CInputGeologyDlg>;

 private:
  CSpreadSheet7* m_grid;
  qv::GeologyList m_logic;
  std::vector<CGeologyData> m_data;
  std::optional<CGeologyData> m_chosen;
};
