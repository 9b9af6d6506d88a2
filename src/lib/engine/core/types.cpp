/*
 * Derives angle values from stored ones: friction tangent from degrees, base inclination from sine
 * and cosine.
 */
#include "lib/engine/core/types.h"

#include <cmath>

#include "lib/base/geometry.h"

namespace qv::engine {

double Material::TanPhi() const { return std::tan(phiDeg * (kPi / 180.0)); }

double Slice::Angle() const { return std::atan2(sinA, cosA); }

}  // namespace qv::engine
