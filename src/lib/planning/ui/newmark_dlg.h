#pragma once
// CNewmarkDialog: the Newmark dialog of both kinds (repeated arcs, mode 15;
// the specified surface with the R/a correction, mode 18): records (load,
// rename, delete), the three switches, the strength grid, the arc list
// with its filters (repeated-arc kind), Calculate with progress, the
// kh / displacement graph, the twelve print words, Print / Preview / Word
// through the section view's print host.  The logic is NewmarkForm; this
// class only lays it out: the inputs and the arcs on the left, the graphs,
// the result and the print words on the right, opening as large as the
// screen allows so that the displacement history reads.
#include <wx/dialog.h>

#include <array>
#include <string>

#include "lib/planning/newmark/newmark_form.h"

class CNewmarkCommon;
class CConditionList;
class wxCheckBox;
class wxGrid;
class wxListBox;
class wxListCtrl;
class wxPanel;
class wxSizer;
class wxStaticText;
class wxTextCtrl;

class CNewmarkDialog : public wxDialog {
 public:
  CNewmarkDialog(wxWindow* parent, CNewmarkCommon& nm, CConditionList* list, void* view);

  // "" when the arc case's search suits the analysis (methods 2 and 8),
  // else the message (the command shows it and ends).
  static std::string CheckRepeatParams(const CNewmarkCommon& nm);

  // The controls into the form; false with the message (nothing run).
  bool Store(std::string* message);
  // Store, then calculate (with a progress window over the arcs); false
  // after showing why not.
  bool Calculate();
  void PrintReport(int how);  // 0 print, 1 preview, 2 word processor

  NewmarkForm& GetForm() { return m_form; }
  wxListCtrl* GetArcList() const { return m_arcs; }
  wxGrid* GetStrengthGrid() const { return m_grid; }
  wxCheckBox* GetSwitch(int i) const { return m_switches[static_cast<std::size_t>(i)]; }
  wxStaticText* GetResultLine() const { return m_result; }
  wxPanel* GetGraph() const { return m_graph; }
  wxCheckBox* GetPrintWord(int i) const { return m_words[static_cast<std::size_t>(i)]; }
  // The data changed (the caller marks the file modified).
  bool Modified() const { return m_form.Modified(); }

 private:
  // The layout, a pane at a time.
  wxSizer* MakeRecordsPane();
  wxSizer* MakeStrengthsPane();
  wxSizer* MakeArcsPane();  // the repeated-arc kind's
  wxSizer* MakeResultsPane();
  wxSizer* MakeButtonsRow();
  // Opens large enough for the graphs to read well, within the screen.
  void SizeToScreen();

  void Load();
  // Load after a change of record, switch or arc, keeping what was typed.
  void Reload();
  // The result line, broken between its quantities to the graphs' width.
  void ShowResult();
  void FillRecords();
  void FillArcs();
  void PaintGraph();

  NewmarkForm m_form;
  void* m_view;
  wxListBox* m_records = nullptr;
  std::array<wxCheckBox*, 3> m_switches{};
  wxGrid* m_grid = nullptr;
  std::array<wxCheckBox*, 3> m_filterOn{};
  std::array<wxTextCtrl*, 3> m_filterLimit{};
  wxListCtrl* m_arcs = nullptr;
  wxPanel* m_graph = nullptr;
  wxStaticText* m_result = nullptr;
  std::array<wxCheckBox*, PrintNewmarkSet::kWords> m_words{};
};

namespace qv {
// Registers the dialogs of modes 15 and 18 with the countermeasure object.
void InstallNewmarkDialogs();
}  // namespace qv
