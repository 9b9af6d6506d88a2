#pragma once
// The Newmark list of an arc case: for a repeated-arc Newmark analysis, the
// yield seismic coefficients (peak and residual) of every arc the search
// calculated, the three output filters of the list and the arc the
// analysis runs on (the least peak ky among those passing the filters,
// unless the user picked another).  Kept with the arc case in its
// repeated-arc block.

#include <vector>

#include "lib/base/sentinel.h"

class CArchive;

namespace qv::engine::newmark {

// One calculated arc of the search with its yield coefficients.
struct NewmarkArc {
  int serial = 0;                                               // the arc's place in the order of the trials
  double x = qv::kNoValue, y = qv::kNoValue, r = qv::kNoValue;  // centre, radius
  double fs = qv::kNoValue;                                     // normal-time safety factor
  double depth = qv::kNoValue;                                  // deepest point below the ground
  double kyPeak = qv::kNoValue;                                 // yield seismic coefficient, peak strength
  double kyResidual = qv::kNoValue;                             // the same with the residual strength
  // The arc's ground points (for drawing it and for its slip surface).
  double xl = qv::kNoValue, yl = qv::kNoValue, xr = qv::kNoValue, yr = qv::kNoValue;
  friend bool operator==(const NewmarkArc&, const NewmarkArc&) = default;
};

// The output filters: an arc is listed when every switched-on filter
// passes: ky below the ky limit, Fs below the Fs limit, depth above the
// depth limit (as the report's "0.200 > 降伏震度", "< 深度" read).
struct NewmarkArcFilters {
  int bKy = 0, bFs = 0, bDepth = 0;
  double kyLimit = qv::kNoValue, fsLimit = qv::kNoValue, depthLimit = qv::kNoValue;
  bool Pass(const NewmarkArc& a) const;
  friend bool operator==(const NewmarkArcFilters&, const NewmarkArcFilters&) = default;
};

struct NewmarkArcList {
  NewmarkArcFilters filters;
  std::vector<NewmarkArc> all;  // every calculated arc, in trial order
  int selected = -1;            // index into all; -1 none

  bool empty() const { return all.empty(); }
  // The arcs that pass the filters (indices into all), in trial order.
  std::vector<int> Listed() const;
  // The listed arc of least peak ky (-1 when none has a ky).
  int LeastKy() const;
  const NewmarkArc* Selected() const {
    return selected >= 0 && selected < static_cast<int>(all.size()) ? &all[static_cast<std::size_t>(selected)]
                                                                    : nullptr;
  }
  void Clear() {
    all.clear();
    selected = -1;
  }
  // Reads or writes the list; a count out of range throws qv::ArchiveError.
  void Serialize(CArchive& ar);
  friend bool operator==(const NewmarkArcList&, const NewmarkArcList&) = default;
};

}  // namespace qv::engine::newmark
