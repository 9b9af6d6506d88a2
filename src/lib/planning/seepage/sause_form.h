#pragma once
// The seepage dialog (mode 16) without the window: its tables as rows of
// texts (stage rows, strata coefficients, the selected stratum's two curves,
// drainage layers, observation points, the two face lists), each taken back
// whole or refused naming the row and column (the texts stay in the grid,
// nothing is lost); Calculate with progress and cancel; the step list; the
// selected step; and the result block the section view's details (0x440)
// and repeated-arc print (0x442) read.  The dialog (ui/sause_dlg.h) lays it
// out; tests drive it directly.

#include <memory>
#include <string>
#include <vector>

#include "lib/planning/seepage/sause_run.h"

class CCase;
class CTaisakukou;

namespace qv {

using TextTable = std::vector<std::vector<std::string>>;

class SauseForm {
 public:
  enum Table : int { kStages, kStrata, kCurves, kDrains, kPoints, kFaces1, kFaces2, kTableCount };

  SauseForm(CTaisakukou& t, CConditionList* list, const SauseArcs& arcs);
  ~SauseForm();  // the result block no longer points at its case copy

  CSauseDriver& Driver();
  static std::vector<std::string> Columns(Table table, int kind);
  // The table's rows as texts ("" for no value).
  TextTable Get(Table table) const;
  // Takes the rows back; false with the message naming row and column when
  // a cell is no number (nothing is applied then).  Empty rows are dropped.
  bool Set(Table table, const TextTable& rows, std::string* message);

  // The stratum whose curves the curve table shows (index into the
  // section's strata; drainage layers follow them).
  int CurveOwner() const { return m_curveOwner; }
  void SetCurveOwner(int i) { m_curveOwner = i; }
  // The names of the curve owners: strata, then drainage layers.
  std::vector<std::string> CurveOwners() const;
  // The curve table's two curves of the owner (x, y), for the graph.
  std::vector<std::pair<double, double>> Curve(int which) const;
  // The record (stratum or drainage layer) of the curve owner, for the
  // characteristic graph; null when there is none.
  const CStratumProp* CurveRecord() const { return OwnerProp(m_curveOwner); }

  // Checks and runs; false with the message (earlier results kept).
  bool Calculate(const SauseProgress& progress, std::string* message);
  // The step list: time, rain, Fs, flows and observation heads.
  std::vector<std::string> StepColumns() const;
  TextTable StepRows() const;
  void SelectStep(int i);
  // Fills the countermeasure object's result block for the details (0x440):
  // a copy of the case under the selected step's phreatic line.  False when
  // the selected step has no result.
  bool PrepareDetails(std::string* message);
  // The selected step's search mesh for the repeated-arc print (0x442).
  bool PrepareRepeatPrint(std::string* message);
  // The report (print, preview, Word) is of the analysis's results: false
  // with the message while there are none.
  bool CheckOutput(std::string* message) const;

 private:
  CStratumProp* OwnerProp(int i) const;
  std::vector<CStratumProp*> StrataProps() const;

  CTaisakukou& m_t;
  CConditionList* m_list;
  SauseArcs m_arcs;
  int m_curveOwner = 0;
  std::unique_ptr<CCase> m_detailCase;
};

}  // namespace qv
