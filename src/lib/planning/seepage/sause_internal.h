#pragma once
// Pieces the seepage run and its checks share (not for other callers).

#include <string>

#include "lib/engine/seepage/soil.h"
#include "lib/sitemodel/stratum.h"

// The fault of one stratum's or drainage layer's hydraulic values and its
// curves of the kind (0 or 1), named after `who` ("" none).  θs, θr in %.
std::string CheckHydraulics(const std::string& who, const CStratumProp& p, double thetaS, double thetaR,
                            int kind, bool unsteady);

// The soil of a checked record: kx, ky, Ss (missing: 0), θs, θr (% →
// fractions; missing: 40 % and 0) and the tables of the kind.
qv::engine::seepage::SoilHydraulics SoilOf(const CStratumProp& p, double thetaS, double thetaR, int kind);
