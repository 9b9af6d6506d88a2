#pragma once
// The groundwater-level study's dialog (countermeasure mode 3): the inputs
// of both calculation modes, Calculate, the result grid, Print, Preview and
// Word through the view's print host, Close.  Its logic is in
// lib/planning/groundwater/groundwater_form.h; this class only moves texts.
#include <wx/dialog.h>

#include "lib/planning/groundwater/groundwater_form.h"

class CConditionList;
class CPlanningPrintHost;
class CSpreadSheet7;
class CTaisakukou;
class wxChoice;
class wxRadioButton;
class wxTextCtrl;

class CGroundWaterDlg : public wxDialog {
 public:
  CGroundWaterDlg(wxWindow* parent, CTaisakukou& t, const CConditionList* list, CPlanningPrintHost* host);

  GroundWaterForm GetForm() const;
  void SetForm(const GroundWaterForm& f);
  // Calculate: false (after its message) when the study refused.
  bool Calculate();
  // Fills the result grid from the stored rows of the form's mode.
  void ShowRows();
  // Print, Preview, Word: the stored inputs first (a message and nothing
  // printed when a field is not a number).
  void Output(int what);  // 0 print, 1 preview, 2 word

  CSpreadSheet7* GetGrid() const { return m_grid; }

 private:
  CTaisakukou& m_t;
  const CConditionList* m_list;
  CPlanningPrintHost* m_host;
  wxRadioButton *m_mode0 = nullptr, *m_mode1 = nullptr;
  wxTextCtrl* m_lower[3] = {};
  wxTextCtrl* m_line[4] = {};
  wxTextCtrl* m_level[3] = {};
  wxChoice* m_shift = nullptr;
  CSpreadSheet7* m_grid = nullptr;
};

namespace qv {
// Adds the dialog of mode 3 to the countermeasure object's registry.
void InstallGroundWaterDialog();
}  // namespace qv
