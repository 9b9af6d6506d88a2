// Phreatic-line lookup for the pore-pressure field (see pore_field.h).

#include "lib/engine/core/pore_field.h"

#include <algorithm>

#include "lib/base/sentinel.h"

namespace qv::engine {

double PhreaticHeight(const std::vector<std::vector<Pt>>& runs, double x) {
  for (const auto& run : runs) {
    if (run.empty() || x < run.front().x || x > run.back().x) continue;
    if (run.size() == 1) return run.front().y;
    // Finds the first point strictly right of x. As x is not left of the run's first point, it - 1
    // below exists; at the run's last x no such point is left, hence the check for end().
    auto it = std::upper_bound(run.begin(), run.end(), x, [](double v, const Pt& p) { return v < p.x; });
    if (it == run.end()) return run.back().y;
    const Pt& b = *it;
    const Pt& a = *(it - 1);
    return b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : b.y;
  }
  return kNoValue;
}

}  // namespace qv::engine
