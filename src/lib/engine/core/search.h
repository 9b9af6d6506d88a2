#pragma once
// Critical-circle search over a grid of centres and radii: every trial arc
// is sliced and its safety factor computed; trials that are not valid
// (see SliceStatus) are skipped.  Runs on one core with one reusable slice
// buffer.

#include "lib/engine/core/methods.h"

namespace qv::engine {

struct GridAxis {
  double from = 0, to = 0;
  int count = 1;  // both ends included; 1 gives `from` alone
  double At(int i) const { return count <= 1 ? from : from + (to - from) * i / (count - 1); }
};

struct SearchResult {
  double fs = kNoValue;
  double xc = 0, yc = 0, r = 0;
  long trials = 0;  // arcs tried
  long valid = 0;   // arcs with a safety factor
};

SearchResult SearchCircles(const Section& sec, const GridAxis& xc, const GridAxis& yc, const GridAxis& r,
                           const SliceOptions& so, const MethodParams& mp, State st = State::kNormal);

}  // namespace qv::engine
