// Hydraulic curves of a soil (see soil.h).

#include "lib/engine/seepage/soil.h"

#include <algorithm>
#include <cmath>

namespace qv::engine::seepage {
namespace {

// Turns a pressure head into relative conductivity, saturation, water content and the slope of the
// water content. Each method treats zero and above as saturated; below that a table, if present,
// takes precedence over the exponential, and without either the soil stays saturated. Water builds
// on Se, and Capacity must remain its derivative, so a change to one curve needs the matching
// change in the other. The floor below keeps logarithms of the conductivity finite.
constexpr double kMinKr = 1e-12;

// Index of the table segment holding suction s (tables hold two points or more).
std::size_t Segment(const std::vector<std::pair<double, double>>& t, double s) {
  auto it = std::upper_bound(t.begin(), t.end(), s, [](double v, const auto& p) { return v < p.first; });
  std::size_t i = it == t.begin() ? 0 : static_cast<std::size_t>(it - t.begin()) - 1;
  // A suction at the last point would give the last index, so it is pulled back to keep i + 1
  // valid. With points at 0, 1 and 5, s = 1 gives segment 1.
  return std::min(i, t.size() - 2);
}

double Linear(const std::vector<std::pair<double, double>>& t, double s) {
  if (t.size() == 1) return t[0].second;
  if (s <= t.front().first) return t.front().second;
  if (s >= t.back().first) return t.back().second;
  const std::size_t i = Segment(t, s);
  const auto& [s0, v0] = t[i];
  const auto& [s1, v1] = t[i + 1];
  return v0 + (v1 - v0) * (s - s0) / (s1 - s0);
}

double LogLinear(const std::vector<std::pair<double, double>>& t, double s) {
  if (t.size() == 1) return std::max(t[0].second, kMinKr);
  if (s <= t.front().first) return std::max(t.front().second, kMinKr);
  if (s >= t.back().first) return std::max(t.back().second, kMinKr);
  const std::size_t i = Segment(t, s);
  const double l0 = std::log(std::max(t[i].second, kMinKr)), l1 = std::log(std::max(t[i + 1].second, kMinKr));
  // Interpolating logarithms gives a geometric mean: halfway between 1 and 0.01 the result is 0.1,
  // not 0.505.
  return std::exp(l0 + (l1 - l0) * (s - t[i].first) / (t[i + 1].first - t[i].first));
}

}  // namespace

double SoilHydraulics::RelativeK(double psi) const {
  if (psi >= 0.0) return 1.0;
  if (!krTable.empty()) return LogLinear(krTable, -psi);
  if (gardnerAlpha <= 0.0) return 1.0;
  return std::max(std::exp(gardnerAlpha * psi), kMinKr);
}

double SoilHydraulics::Se(double psi) const {
  if (psi >= 0.0) return 1.0;
  if (!seTable.empty()) return std::clamp(Linear(seTable, -psi), 0.0, 1.0);
  if (gardnerAlpha <= 0.0) return 1.0;
  return std::exp(gardnerAlpha * psi);
}

double SoilHydraulics::Water(double psi) const {
  if (psi >= 0.0) return thetaS + ss * psi;
  return thetaR + (thetaS - thetaR) * Se(psi);
}

double SoilHydraulics::Capacity(double psi) const {
  if (psi >= 0.0) return ss;
  if (!seTable.empty()) {
    if (seTable.size() < 2) return 0.0;
    const double s = -psi;
    // Linear holds the end values outside the table, so the slope there is zero.
    if (s < seTable.front().first || s >= seTable.back().first) return 0.0;
    const std::size_t i = Segment(seTable, s);
    const double slope =
        (seTable[i + 1].second - seTable[i].second) / (seTable[i + 1].first - seTable[i].first);
    return -(thetaS - thetaR) * slope;  // dSe/dψ = −dSe/ds
  }
  if (gardnerAlpha <= 0.0) return 0.0;
  return (thetaS - thetaR) * gardnerAlpha * std::exp(gardnerAlpha * psi);
}

}  // namespace qv::engine::seepage
