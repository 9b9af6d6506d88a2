// The parts of a slice's soil that the slice detail table lists: the strata
// down the slice's middle, cut at the water line and at the impounded-water
// reference level, each with its area, unit weight and weight.  They follow
// the slicer's own weighing (middle line, γt above the water, γsat below,
// γw taken off below the reference level), so they add up to its W.
#include <algorithm>

#include "lib/engine/slice_list.h"

using qv::engine::Band;
using qv::engine::BoundCase;
using qv::engine::Interval;

namespace {

// The stretches of [bot, top] between the water line and the reference
// level, top down, as (upper, lower) pairs.
std::vector<std::pair<double, double>> Cut(double bot, double top, double water, double ref) {
  std::vector<double> at{top, bot};
  for (double y : {water, ref})
    if (qv::isvalids(y) && y > bot && y < top) at.push_back(y);
  std::sort(at.begin(), at.end(), std::greater<>());
  std::vector<std::pair<double, double>> out;
  for (std::size_t i = 0; i + 1 < at.size(); ++i)
    if (at[i] > at[i + 1]) out.emplace_back(at[i], at[i + 1]);
  return out;
}

bool Below(double y, double line) { return qv::isvalids(line) && y < line; }

}  // namespace

void CSlice::FillParts(const BoundCase& bound) {
  m_parts.clear();
  const auto& section = bound.section;
  const double xm = 0.5 * (m_core.x0 + m_core.x1), ybm = 0.5 * (m_core.yb0 + m_core.yb1);
  const int at = section.IntervalAt(xm);
  if (at < 0) return;
  const Interval& iv = section.Intervals()[static_cast<std::size_t>(at)];
  const double dx = xm - iv.xa;
  const double water = iv.hasWater ? iv.water.At(dx) : qv::kNoValue;
  const double ref = bound.slicing.referenceLevel;
  const double gw = section.GammaW();
  const auto& mats = section.Materials();
  struct Key {
    int material;
    bool wet, buoyant;
  };
  std::vector<Key> keys;
  for (std::uint32_t k = 0; k < iv.bandCount; ++k) {
    const Band& b = section.Bands()[iv.firstBand + k];
    const double top = b.top.At(dx);
    if (top <= ybm) break;
    if (b.material < 0) continue;
    const auto m = static_cast<std::size_t>(b.material);
    const qv::engine::Material& mat = mats[m];
    for (const auto& [hi, lo] : Cut(std::max(b.bottom.At(dx), ybm), top, water, ref)) {
      const double mid = 0.5 * (hi + lo);
      Part p;
      p.name = m < bound.materialNames.size() ? bound.materialNames[m] : std::string();
      p.soilName = m < bound.materialSoilNames.size() ? bound.materialSoilNames[m] : std::string();
      p.moist = !Below(mid, water);
      p.gamma = (p.moist ? mat.gammaT : mat.gammaSat) - (Below(mid, ref) ? gw : 0.0);
      p.area = (hi - lo) * m_core.b;
      p.weight = p.gamma * p.area;
      m_parts.push_back(p);
      keys.push_back({b.material, !p.moist, Below(mid, ref)});
    }
  }
  // The thickness of each part at the two sides: the same stratum in the
  // same water state, read in the slice's own column as the sides are.
  const double xs[2] = {m_core.x0, m_core.x1};
  const double tops[2] = {m_core.yt0, m_core.yt1};
  const double bases[2] = {m_core.yb0, m_core.yb1};
  const double inward = std::min(1e-9, 0.25 * (m_core.x1 - m_core.x0));
  for (int side = 0; side < 2; ++side) {
    const int si = section.IntervalAt(side == 0 ? xs[0] + inward : xs[1] - inward);
    if (si < 0) continue;
    const Interval& sv = section.Intervals()[static_cast<std::size_t>(si)];
    const double sdx = xs[side] - sv.xa;
    const double sideWater = sv.hasWater ? sv.water.At(sdx) : qv::kNoValue;
    for (std::uint32_t k = 0; k < sv.bandCount; ++k) {
      const Band& b = section.Bands()[sv.firstBand + k];
      const double top = std::min(b.top.At(sdx), tops[side]);
      const double bot = std::max(b.bottom.At(sdx), bases[side]);
      if (top <= bot || b.material < 0) continue;
      for (const auto& [hi, lo] : Cut(bot, top, sideWater, ref)) {
        const double mid = 0.5 * (hi + lo);
        const Key here{b.material, Below(mid, sideWater), Below(mid, ref)};
        // The part of the same stratum and water state; where the water
        // line or the reference level crosses the slice, the side's stretch
        // may lie in a state the middle has not: then the part of the same
        // stratum nearest to it (same water side first).
        int best = -1, bestScore = 0;
        for (std::size_t i = 0; i < keys.size(); ++i) {
          if (keys[i].material != here.material) continue;
          const int score = 1 + 2 * (keys[i].wet == here.wet) + (keys[i].buoyant == here.buoyant);
          if (score > bestScore) best = static_cast<int>(i), bestScore = score;
        }
        if (best >= 0) (side == 0 ? m_parts[best].heightLeft : m_parts[best].heightRight) += hi - lo;
      }
    }
  }
}

const CSlice::Part* CSlice::GetPart(int k) const {
  return k >= 0 && k < GetPartCount() ? &m_parts[static_cast<std::size_t>(k)] : nullptr;
}

double CSlice::GetArea(int k) const {
  const Part* p = GetPart(k);
  return p ? p->area : m_core.area;
}

double CSlice::GetWeight(int k) const {
  const Part* p = GetPart(k);
  return p ? p->weight : m_core.w;
}

double CSlice::GetGanma(int k) const {
  const Part* p = GetPart(k);
  return p ? p->gamma : qv::kNoValue;
}

bool CSlice::IsMoist(int k) const {
  const Part* p = GetPart(k);
  return p ? p->moist : true;
}
