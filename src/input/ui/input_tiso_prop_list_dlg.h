#pragma once
// CInputTisoPropListDlg ("地層の設定"): every stratum property record of
// the site in one grid row, edited on copies (Cancel leaves the site as it
// was).  "参考値" copies a record of the geology reference list into the
// selected rows; a click on a colour cell picks the display colour.  The
// grid's behaviour is qv::TisoPropList's.

#include <cstdint>
#include <functional>
#include <string>

#include <wx/dialog.h>

#include "input/tiso_prop_list.h"
#include "lib/shell/modal_driver.h"

class CConditionList;
class CSpreadSheet7;
class wxButton;

class CInputTisoPropListDlg : public wxDialog {
 public:
  static constexpr int kIdGrid = 1421;
  static constexpr int kIdReference = 1025;

  explicit CInputTisoPropListDlg(wxWindow* parent);

  // Copies of every record of the site; OK writes them back into it.
  void SetStrata(CConditionList* site);
  // Runs the dialog: qv::IDOK (the records written back) or qv::IDCANCEL.
  int DoModal();
  // OK: the grid into the copies, the copies into the site, data modified.
  // A value outside its field's limits refuses OK: a warning names the
  // stratum and the field, the cell becomes the active one and false is
  // returned.
  bool TakeOK();
  // "参考値": the geology reference dialog, then the chosen record into the
  // selected rows.
  void OnReference();

  CSpreadSheet7& Grid() { return *m_grid; }
  qv::TisoPropList& Logic() { return m_logic; }
  bool IsReferenceEnabled() const;

  // The colour dialog; tests put their own in place.
  static void SetColourPicker(std::function<bool(wxWindow*, std::uint32_t&)> picker);

  using Driver = qv::ModalDriver<CInputTisoPropListDlg>;

 private:
  CSpreadSheet7* m_grid;
  wxButton* m_reference;
  qv::TisoPropList m_logic;
  CConditionList* m_site = nullptr;
};
