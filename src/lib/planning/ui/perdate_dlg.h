#pragma once
// The groundwater-by-observation-date study's dialog (mode 14): which of
// the two data sets, the gauges grid, the surveys grid (or a CSV file read
// into it), Calculate, the result columns, Print / Preview / Word through
// the view's print host, Close.  The checks live in
// lib/planning/observation_dates/perdate_data.h; this class only moves cell texts.
#include <string>
#include <vector>

#include <wx/dialog.h>

class CConditionList;
class CPerDateGroundWaterData;
class CPlanningPrintHost;
class CSpreadSheet7;
class CTaisakukou;
class wxChoice;

class CPerDateDlg : public wxDialog {
 public:
  CPerDateDlg(wxWindow* parent, CTaisakukou& t, const CConditionList* list, CPlanningPrintHost* host);

  // Stores both grids into the chosen data set; false after its message.
  bool Store();
  // Reads a CSV file's surveys into the data set and the grid; false
  // after its message (nothing loaded).
  bool LoadCsv(const std::string& path);
  bool Calculate();
  void Output(int what);  // 0 print, 1 preview, 2 word
  void ShowData();
  // Shows data set `set` (0 or 1) after storing the grids into the one
  // shown; false (after Store's message, the grids as typed and the shown
  // set kept) when they cannot be stored.
  bool ChooseSet(int set);

  CSpreadSheet7* GetGauges() const { return m_gauges; }
  CSpreadSheet7* GetSurveys() const { return m_surveys; }
  wxChoice* GetSet() const { return m_set; }

 private:
  CPerDateGroundWaterData& Data();
  CTaisakukou& m_t;
  const CConditionList* m_list;
  CPlanningPrintHost* m_host;
  wxChoice* m_set = nullptr;
  int m_shown = 0;  // the data set the grids hold
  CSpreadSheet7 *m_gauges = nullptr, *m_surveys = nullptr;
};

namespace qv {
void InstallPerDateDialog();
}  // namespace qv
