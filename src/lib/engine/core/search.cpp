/*
 * Scans the grid for the circle with the lowest safety factor, counting trials as it goes. If no
 * trial yields a factor, fs stays kNoValue and the circle stays zero.
 */
#include "lib/engine/core/search.h"

namespace qv::engine {

SearchResult SearchCircles(const Section& sec, const GridAxis& xc, const GridAxis& yc, const GridAxis& r,
                           const SliceOptions& so, const MethodParams& mp, State st) {
  SearchResult best;
  SliceSet set;
  for (int i = 0; i < xc.count; ++i) {
    for (int j = 0; j < yc.count; ++j) {
      for (int k = 0; k < r.count; ++k) {
        const SlipSurface s = SlipSurface::MakeCircle(xc.At(i), yc.At(j), r.At(k));
        ++best.trials;
        if (MakeSlices(sec, s, so, set) != SliceStatus::kOk) continue;
        const FsResult f = ComputeFs(set, mp, st);
        if (!isvalids(f.fs)) continue;
        ++best.valid;
        // The first valid factor is taken as it is; later ones must be strictly lower, so among
        // equal factors the earliest trial stays.
        if (!isvalids(best.fs) || f.fs < best.fs) {
          best.fs = f.fs;
          best.xc = s.circle.c.x;
          best.yc = s.circle.c.y;
          best.r = s.circle.r;
        }
      }
    }
  }
  return best;
}

}  // namespace qv::engine
