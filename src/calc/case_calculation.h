#pragma once
// The calculation of one case for output: the case copy it was bound to,
// its slices, the normal and seismic safety factors and required restraint
// forces, the sums the printed sections show and the method.  A report, a
// drawing or a detail view builds it once and reads it, so every section of
// one print shows the numbers of one slicing.  It is complete when built;
// only its non-const members change it (a holder running the engine on a
// bound-only calculation, the yield coefficients found on request).  The
// repeated-arc layer marks are taken as an argument: the value never reads
// them while it is being read.
#include <array>
#include <functional>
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
  CaseCalculation(const CConditionList* site, const CCase& c, int calcType,
                  const std::vector<int>& backStrata, bool bindOnly = false);
  // The same with the case's own method and the slices made by `slice`
  // in place of the ordinary slicing (after the repeated-arc setting
  // above; none: the ordinary slicing): the impounded-water levels, sliced
  // by CTansuiData::CreatePeculiarData.  The slicer answers 0 when sliced.
  using Slicer = std::function<int(CSliceList& slices, const CConditionList* site, CCase& c)>;
  struct SlicedBy {
    Slicer slice;
  };
  CaseCalculation(const CConditionList* site, const CCase& c, const SlicedBy& sliced);
  // On the case's own active slip surface, a repeated-arc case not along
  // its chosen arc: the section sheet (which draws the arcs of the search
  // apart) and the C-φ diagram's lines.
  struct OwnSurface {};
  CaseCalculation(const CConditionList* site, const CCase& c, OwnSurface, bool bindOnly = false);
  // The slip mass after a Newmark displacement, for the slice tables of
  // the moved mass: the copy with the method calcType sliced (a repeated-
  // arc case along its chosen arc, without back-analysed layers) and, with
  // mass, its slices replaced by the moved mass's (asked once the case is
  // sliced; none leaves no slices); then the safety factors, no restraint
  // force.  Without mass the case's own surface is calculated.
  struct AfterMove {
    std::function<std::optional<qv::engine::SliceSet>()> mass;
  };
  CaseCalculation(const CConditionList* site, const CCase& c, const AfterMove& move, int calcType);
  CaseCalculation(const CaseCalculation&) = delete;
  CaseCalculation& operator=(const CaseCalculation&) = delete;

  // ---- reading: what a calculation built is ----
  // The calculated copy; the stored case keeps its own settings and results.
  const CCase& Case() const { return *m_case; }
  const CSliceList& Slices() const { return m_slices; }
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
  // The effective resistance at the uphill edge of slice i at the normal
  // safety factor (no value without one).
  double Ru(int i) const;
  // The sums of the slices that the printed sections show, added when the
  // calculation was built (or last recalculated) and read by every section.
  const CaseSums& Sums() const { return m_sums; }

  // ---- changing: a bound-only calculation run by its holder ----
  // The slices and the driver bound to the copy, for the engine's own runs
  // on them (a back-analysis, a crack range set by hand).  What they leave
  // on the slices is read through Slices(); the sums and the safety factors
  // stay as built until Recalculate.
  CSliceList& MutableSlices() { return m_slices; }
  CCalcDriver& Driver() { return m_driver; }
  // Runs the safety factors and restraint forces again on the slices as
  // they now stand and adds their sums again.
  void Recalculate();
  // The yield coefficient at Fs = 1 with the peak (0) or residual (1)
  // strength, on the slices as sliced: only a bound-only calculation that
  // has not been recalculated keeps them so (no value for any other).
  // Found on the first request of each strength and kept.
  double Ky(int strength);

 private:
  void Run(const CConditionList* site, bool bindOnly, const Slicer& slice = {});
  void Calculate();

  std::unique_ptr<CCase> m_case;
  int m_sliceCode = -1;
  bool m_bindOnly = false;
  std::array<std::optional<double>, 2> m_ky;
  CSliceList m_slices;
  CCalcDriver m_driver;
  CaseSums m_sums;
};

// Slices the case: the one place a case's slices are built for output and
// for the checks of the calculation commands.  With repeatMarks a
// repeated-arc slicing along the case's chosen arc, the layers marked
// taking the back-analysed strength.  0 sliced, else the check code of
// SetSliceArray.
int SliceCase(CSliceList& slices, const CConditionList* site, const CCase& c,
              const std::vector<int>* repeatMarks = nullptr);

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
  // The case after a Newmark displacement (CaseCalculation::AfterMove),
  // built on the first request.  Without a moved mass it is the case's
  // calculation of Of when that one slices the same (no back-analysed
  // layers along a repeated arc).
  const CaseCalculation& AfterMove(const CCase& c, int calcType, const CaseCalculation::AfterMove& move);
  // The case on its own active slip surface with its own method, calculated
  // (CaseCalculation::OwnSurface): what the section picture draws.  For any
  // case but a repeated-arc one (which Of slices along its chosen arc) it is
  // the case's calculation of Of.
  const CaseCalculation& OwnSurface(const CCase& c);
  // Drops every calculation: for a print step that changes a case (the
  // back-analysis at another arc).
  void Forget() {
    m_items.clear();
    m_moved.clear();
    m_own.clear();
  }
  const CConditionList* Site() const { return m_site; }
  const std::vector<int>& BackStrata() const { return m_backStrata; }

 private:
  struct Item {
    const CCase* source;
    int calcType;
    std::unique_ptr<CaseCalculation> calc;
  };
  const CConditionList* m_site;
  std::vector<int> m_backStrata;
  std::vector<Item> m_items;
  std::vector<Item> m_moved;
  std::vector<Item> m_own;
};

}  // namespace qv
