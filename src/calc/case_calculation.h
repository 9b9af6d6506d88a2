#pragma once
// The calculation of one case for output: the case copy it was bound to,
// its slices, the normal and seismic safety factors and required restraint
// forces and the method.  A report, a drawing or a detail view builds it
// once and reads it, so every section of one print shows the numbers of one
// slicing.  The repeated-arc layer marks are taken as an argument: the
// value never reads them while it is being read.
#include <memory>
#include <optional>
#include <vector>

#include "calc/case_sums.h"
#include "lib/base/sentinel.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"

class CConditionList;

namespace qv {

class CaseCalculation {
 public:
  // Copies c with the method calcType, slices the copy (a repeated-arc
  // case along its chosen arc, the layers of backStrata taking the
  // back-analysed strength) and runs the safety factors and, with slices,
  // the restraint forces for the copy's planned factors.
  // With bindOnly the driver is bound to the sliced copy and nothing is
  // run: for a back-analysis, which runs its own calculation on the slices.
  CaseCalculation(const CConditionList* site, const CCase& c, int calcType, const std::vector<int>& backStrata,
                  bool bindOnly = false);
  // On the case's own active slip surface, a repeated-arc case not along
  // its chosen arc: the section sheet (which draws the arcs of the search
  // apart) and the C-φ diagram's lines.
  struct OwnSurface {};
  CaseCalculation(const CConditionList* site, const CCase& c, OwnSurface, bool bindOnly = false);
  CaseCalculation(const CaseCalculation&) = delete;
  CaseCalculation& operator=(const CaseCalculation&) = delete;

  // The calculated copy; the stored case keeps its own settings and results.
  CCase& Case() const { return *m_case; }
  // Non-const: the engine's readers (effective resistance and the like)
  // take the list and the driver as they are.
  CSliceList& Slices() const { return m_slices; }
  CCalcDriver& Driver() const { return m_driver; }
  bool HasSlices() const { return m_slices.GetSize() > 0; }
  int Method() const { return m_case->m_nCalcType; }
  // The slicing's code: 0 sliced, else the check code of SetSliceArray
  // (-1 without a site).
  int SliceCode() const { return m_sliceCode; }
  // The restraint force as the calculation command shows it: none without
  // a safety factor of the same state.
  double PairedPr(bool seismic) const {
    return seismic ? (isvalids(fsE) ? prE : kNoValue) : (isvalids(fsN) ? prN : kNoValue);
  }
  double fsN = kNoValue, fsE = kNoValue, prN = kNoValue, prE = kNoValue;
  // The sums of the slices that the printed sections show, added on the
  // first read (after the calculation has run) and read by every section.
  const CaseSums& Sums() const;

 private:
  void Run(const CConditionList* site, bool bindOnly);

  std::unique_ptr<CCase> m_case;
  int m_sliceCode = -1;
  mutable CSliceList m_slices;
  mutable CCalcDriver m_driver;
  mutable std::optional<CaseSums> m_sums;
};

// The calculations of one print run, one per case and method: the first
// request builds it, the others read it.  The layer marks are taken when
// the run starts.
class CaseCalculations {
 public:
  CaseCalculations(const CConditionList* site, std::vector<int> backStrata)
      : m_site(site), m_backStrata(std::move(backStrata)) {}
  const CaseCalculation& Of(const CCase& c, int calcType);
  // A calculation of a case the run does not own (a copy made for one
  // section, changed in place): built each time, never found by address,
  // since a later copy may take the same address with other values.  Its
  // own calculated copy is found by Of like any other.
  const CaseCalculation& Fresh(const CCase& c, int calcType);
  // Drops every calculation: for a print step that changes a case (the
  // back-analysis at another arc).
  void Forget() { m_items.clear(); }

 private:
  struct Item {
    const CCase* source;
    int calcType;
    std::unique_ptr<CaseCalculation> calc;
  };
  const CConditionList* m_site;
  std::vector<int> m_backStrata;
  std::vector<Item> m_items;
};

}  // namespace qv
