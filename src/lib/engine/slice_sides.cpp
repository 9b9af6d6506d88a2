// The two sides of a slice as the slice tables print them: the points down
// each side where the ground and the stratum boundaries cross it, the
// height of each stratum at the side, and the water elevation there.
#include <algorithm>

#include "lib/engine/slice_list.h"

using qv::engine::Band;
using qv::engine::BoundCase;
using qv::engine::Interval;

namespace {

// Boundaries closer than this are one point (0.1 mm).
constexpr double kSame = 1e-4;

}  // namespace

void CSlice::FillSides(const BoundCase& bound, bool onArc) {
  m_bArc = onArc ? 1 : 0;
  const auto& section = bound.section;
  const double xs[2] = {m_core.x0, m_core.x1};
  const double tops[2] = {m_core.yt0, m_core.yt1};
  const double bases[2] = {m_core.yb0, m_core.yb1};
  // Each side is read in the slice's own column: a hair inside the slice,
  // so that a side on an interval edge takes the interval the slice spans.
  const double inward = std::min(1e-9, 0.25 * (m_core.x1 - m_core.x0));
  for (int side = 0; side < 2; ++side) {
    std::vector<double>& ys = m_sideYs[side];
    std::vector<double>& hts = m_sideHeights[side];
    ys.assign(1, tops[side]);
    hts.assign(m_strata.size(), 0.0);
    m_water[side] = qv::kNoValue;
    const int at = section.IntervalAt(side == 0 ? xs[0] + inward : xs[1] - inward);
    if (at < 0) continue;
    const Interval& iv = section.Intervals()[static_cast<std::size_t>(at)];
    const double dx = xs[side] - iv.xa;
    if (iv.hasWater) m_water[side] = iv.water.At(dx);
    for (std::uint32_t k = 0; k < iv.bandCount; ++k) {
      const Band& b = section.Bands()[iv.firstBand + k];
      const double top = std::min(b.top.At(dx), tops[side]);
      const double bottom = std::max(b.bottom.At(dx), bases[side]);
      if (top - bottom <= 0.0) continue;
      for (std::size_t m = 0; m < m_strataMaterial.size(); ++m)
        if (m_strataMaterial[m] == b.material) hts[m] += top - bottom;
      if (bottom > bases[side] + kSame && bottom < ys.back() - kSame) ys.push_back(bottom);
    }
  }
}

CDPoint CSlice::GetPointLeft(int j) const {
  const auto& ys = m_sideYs[0];
  return j >= 0 && j < static_cast<int>(ys.size()) ? CDPoint(m_core.x0, ys[j])
                                                   : CDPoint(m_core.x0, m_core.yb0);
}

CDPoint CSlice::GetPointRight(int j) const {
  const auto& ys = m_sideYs[1];
  return j >= 0 && j < static_cast<int>(ys.size()) ? CDPoint(m_core.x1, ys[j])
                                                   : CDPoint(m_core.x1, m_core.yb1);
}

void CSlice::GetWaterLev(double* left, double* right) const {
  if (left) *left = m_water[0];
  if (right) *right = m_water[1];
}

double CSlice::GetTisoHtLeft(int k) const {
  const auto& h = m_sideHeights[0];
  return k >= 0 && k < static_cast<int>(h.size()) ? h[k] : 0.0;
}

double CSlice::GetTisoHtRight(int k) const {
  const auto& h = m_sideHeights[1];
  return k >= 0 && k < static_cast<int>(h.size()) ? h[k] : 0.0;
}
