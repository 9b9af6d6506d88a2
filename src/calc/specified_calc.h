#pragma once
// The calculation behind the specified-slip dialogs (CCalcReverseDlg and
// the simple CCalcSafetyRateSimpleDlg of the restricted mode): the cases of
// the step loop, one slice list each, the calculation of a case into its
// result fields and the pending results, and leaving with or without
// keeping what was calculated.

#include <memory>
#include <string>
#include <vector>

#include "lib/engine/calc_res_array.h"
#include "lib/sitemodel/case.h"

class CConditionList;
class CSliceList;

namespace qv {

class SpecifiedCalcSession {
 public:
  SpecifiedCalcSession();
  ~SpecifiedCalcSession();
  SpecifiedCalcSession(const SpecifiedCalcSession&) = delete;
  SpecifiedCalcSession& operator=(const SpecifiedCalcSession&) = delete;

  // Takes the case pointers (the cases stay with their windows) and puts the
  // pending results aside, so that leaving without keeping restores them.
  void SetData(const CCaseArray* cases, CConditionList* list);

  // Drops the cases that cannot be calculated with their method (the slice
  // check or the method's own check fails) and builds one slice list each.
  void Prepare();
  // Takes over the adopted strength of each case's C-φ record and
  // calculates every case.
  void CalcAll();
  // One case: results into its fields and a copy into the pending results;
  // a back-analysis case without C-φ record gets no results.
  static void CalcCase(CCase* c, CSliceList* slices, CConditionList* list);
  void CalcCase(int i);

  int Size() const { return m_cases.GetSize(); }
  CCase* Case(int i) const { return m_cases.GetCase(i); }
  CSliceList* Slices(int i) const;
  int IndexOf(const CCase* c) const;
  CConditionList* List() const { return m_list; }

  // A planned safety factor typed for case i (0 or less: none); the case
  // is recalculated.
  void SetPlannedFs(int i, bool seismic, double value);

  // Why case i shows "Error!" or empty result cells, in one sentence that
  // names the case and says what to set; empty when its results are all
  // there.  Notes(): the notes of every case, one per line.
  std::string Note(int i) const;
  std::string Notes() const;

  // Leaving with the dialog's own button: the pending results join the
  // stored ones.
  void Commit();
  // Leaving otherwise (Escape, the close box): what this dialog calculated
  // is dropped, the pending results are as they were when it opened.
  void Discard();

  // The method triple and earthquake flag of the first case at SetData.
  int m_nCalcType = -1, m_nTansuiType = -1, m_nJanbuType = -1, m_bQuake = 0;

 private:
  CCaseArray m_cases;
  std::vector<std::unique_ptr<CSliceList>> m_slices;
  CConditionList* m_list = nullptr;
  CCalcResArray m_pendingBefore;
  bool m_left = false;
};

// Result cell of the case grid: the value rounded and formatted for its
// quantity; six blanks for a back-analysis case still waiting for its
// strength, "Error!" for a missing result otherwise.
std::string CaseResultText(double v, int quantity, bool waiting);

// One row of the case grid of the calculation dialog (columns 1 to 12).
struct CaseGridRow {
  std::string name;
  bool backAnalysis = false;                  // columns 1 to 3 editable
  int use = 0;                                // column 1
  int stability = -1;                         // column 2: 0 "Fs≦", 1 "Fs＞", -1 none
  std::string assumedFs;                      // column 3
  std::string fsN, fsE;                       // columns 4, 7
  double plannedN = -9e32, plannedE = -9e32;  // columns 5, 8 (no value: cleared)
  std::string prN, prE;                       // columns 6, 9
  std::string terrain, slip, water;           // columns 10 to 12
};
CaseGridRow MakeCaseGridRow(const CCase& c, const CConditionList* list, int use);

// Column headers 4 to 9 for the unit system in force.
std::vector<std::string> CaseGridResultHeaders();

}  // namespace qv
