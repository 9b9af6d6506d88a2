#pragma once
// The sums of one calculation's slices that the printed sections show: per
// interval of the slip surface (the summary's interval list with its total,
// and the sub-total row of each interval's slice sum table), per strength
// group (c, φ), the known strengths of the surface's strata and the Janbu
// crack range.  They are added once, in the order the sections have always
// added them, so every section prints the same bits.  Two interval sums of
// the same forces are kept apart on purpose: the summary starts from the
// interval's first slice and takes N − Ne and T + Te from its totals, the
// slice sum table adds every slice from zero and the seismic forces slice
// by slice; the last digit may differ between them.
#include <string>
#include <vector>

#include "lib/engine/result_slice.h"

class CSliceList;

namespace qv {

// The sub-total row of one interval's slice sum table: the slices added
// from zero, the seismic normal force N − Ne and sliding force T + Te per
// slice, and the head-end terms the interval carries (the crack interval's,
// or under simplified Janbu without a crack range the head interval's).
struct SliceTableSum {
  double width = 0, l = 0, W = 0, N = 0, NNe = 0, U = 0, S = 0, Se = 0, T = 0, TTe = 0;
  // The interval carries simplified Janbu's head-end term (no crack range).
  bool headTerm = false;
};

// One interval of the slip surface (index k of CSliceList::GetKukanInfo).
struct IntervalSums {
  bool ok = false;  // the interval has its first and last slice
  int first = -1, last = -1;
  // The summary list's row: the first slice's record, the others added,
  // without the sliding side of the crack interval under SHIN-Janbu type 0.
  RESULTSLICE summary;
  double width = 0;
  SliceTableSum table;
};

// A strength the surface's slices take from their stratum or the specified
// values (not back-analysed), under the name the conditions print.
struct KnownStrength {
  std::string name;
  double c = 0, phi = 0;
};

// The Janbu crack range (the slices from CSliceList::m_nCrackFirst to
// m_nCrackLast): its left and right depth and its width, area and weight.
struct CrackRangeSum {
  double left = 0, right = 0, width = 0, area = 0, weight = 0;
};

struct CaseSums {
  std::vector<IntervalSums> intervals;  // one per interval, in order
  // The summary lists the intervals up to the first without slices, and
  // their total "合計" (the rows added in order).
  int summaryCount = 0;
  RESULTSLICE summaryTotal;
  double summaryWidth = 0;
  // One record per (c, φ) in the order the slices first take it: the
  // group's slices added, c and φ set.
  std::vector<RESULTSLICE> strengthGroups;
  std::vector<KnownStrength> knownStrengths;
  CrackRangeSum crack;
};

// The sums of a slice list calculated with the method calcType (and the
// SHIN-Janbu type janbuType).
CaseSums SumSlices(const CSliceList& slices, int calcType, int janbuType);

}  // namespace qv
