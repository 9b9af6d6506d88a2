#pragma once
// The strengths of the Newmark analysis: a stratum's peak strength (its
// property values 11 c and 12 φ) and residual strength (13 c, 14 φ); a
// value not given is the stratum's own c or φ.  Slices on a strength of
// their own (specified, back-analysed) keep it in both states.

#include <vector>

#include "lib/engine/core/slicer.h"

class CCase;
class CConditionList;
class CStratumProp;

namespace qv::engine {
struct BoundCase;
}

namespace qv::engine::newmark {

inline constexpr int kPropPeakC = 11, kPropPeakPhi = 12, kPropResidualC = 13, kPropResidualPhi = 14;

struct NewmarkStrength {
  double c = 0.0, phiDeg = 0.0;
};
// The strength of a property record (the stratum's own c, φ where a value
// is not given; 0 where neither is).
NewmarkStrength StratumStrength(const CStratumProp& p, bool residual);

// Per material of a bound case, its stratum's property record (null where
// the stratum has none).
std::vector<const CStratumProp*> MaterialProps(const CConditionList* list, const CCase* c,
                                               const BoundCase& bound);

// Replaces the c and φ of the slices on their stratum's strength by the
// peak or residual values given in the property records (a value not
// given keeps the slice's own, strength increase included).
void ApplyStrength(SliceSet& set, const std::vector<const CStratumProp*>& props, bool residual);

}  // namespace qv::engine::newmark
