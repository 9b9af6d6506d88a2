#pragma once
// The seepage dialog (mode 16) and the simple seepage dialog (mode 17):
// thin windows over SauseForm and RunSimpleSeepage.  The seepage dialog
// shows every setting on its pages (conditions, stage table, strata with
// their coefficients and the selected stratum's curves beside the graph
// panel, drainage layers, observation points, faces), Calculate with
// progress and Cancel, the step list, and the buttons for the details
// (0x440, lParam 1), the repeated-arc print (0x442) and the report.
#include <wx/dialog.h>

#include <vector>

#include "lib/base/dc.h"
#include "lib/planning/seepage/sause_form.h"

class wxCheckBox;
class wxChoice;
class wxGrid;
class wxListCtrl;
class wxNotebook;
class wxPanel;
class wxSizer;
class wxTextCtrl;

class CSauseDlg : public wxDialog {
 public:
  CSauseDlg(wxWindow* parent, qv::SauseForm& form, void* view);
  // The driver into the controls, and back (false with the message naming
  // the page, row and column; what was typed stays).
  void Load();
  bool Store(std::string* message);
  // Store, run with a progress window (Cancel keeps the earlier results),
  // fill the step list; false after telling the user why.
  bool Calculate();
  void ShowDetails();      // 0x440 with lParam 1
  void ShowRepeatPrint();  // 0x442
  void PrintReport(int how);

  wxListCtrl* GetSteps() const { return m_steps; }
  wxGrid* GetGrid(qv::SauseForm::Table t) const { return m_grids[static_cast<std::size_t>(t)]; }
  wxPanel* GetGraphPanel() const { return m_graph; }
  wxPanel* GetRainPanel() const { return m_rain; }

 private:
  void FillSteps();
  // The section view again (it draws the selected step while the mode stays set).
  void RedrawSection();
  // The two graphs through our DC: the curve owner's characteristics and
  // the run's rain with the factor of every step.
  void PaintCurves(qv::DC& dc, const qv::Rect& area) const;
  void PaintRain(qv::DC& dc, const qv::Rect& area) const;
  void LoadGrid(qv::SauseForm::Table t);
  // The layout, one step a pane.
  wxGrid* MakeGrid(wxWindow* page, qv::SauseForm::Table t, int rows);
  void AddConditionsPage(wxNotebook* book);
  void AddTablePage(wxNotebook* book, qv::SauseForm::Table t, const char* caption);
  void AddStrataPage(wxNotebook* book);
  void AddFacesPage(wxNotebook* book);
  wxSizer* MakeButtons();
  wxSizer* MakeResults();
  void FitToScreen(wxSizer* top);
  qv::TextTable GridRows(qv::SauseForm::Table t) const;
  // The table's text differs from what the form gives for it.
  bool TableEdited(qv::SauseForm::Table t) const;

  qv::SauseForm& m_form;
  void* m_view;
  std::vector<wxGrid*> m_grids;
  wxChoice *m_kind = nullptr, *m_selector = nullptr, *m_unit = nullptr, *m_face = nullptr, *m_owner = nullptr;
  wxCheckBox *m_fixL = nullptr, *m_fixR = nullptr, *m_seismic = nullptr, *m_print[4] = {};
  wxTextCtrl *m_mesh = nullptr, *m_caption = nullptr;
  wxListCtrl* m_steps = nullptr;
  wxPanel* m_graph = nullptr;
  wxPanel* m_rain = nullptr;
};

namespace qv {
// Registers the dialogs of modes 16 and 17 with the countermeasure object.
void InstallSeepageDialogs();
}  // namespace qv
