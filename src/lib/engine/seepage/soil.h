#pragma once
// Hydraulic properties of a soil for the seepage analysis: saturated
// conductivities, the unsaturated curves (Gardner's exponential, or tables
// of effective saturation and relative conductivity against suction) and
// the water content they give.  Formulas: docs/seepage.md.

#include <utility>
#include <vector>

namespace qv::engine::seepage {

struct SoilHydraulics {
  double kx = 0.0, ky = 0.0;          // saturated conductivities (m/s)
  double gardnerAlpha = 0.0;          // Se = k_r = exp(α ψ) for ψ < 0 (1/m); 0: no reduction
  double thetaS = 0.4, thetaR = 0.0;  // saturated and residual water contents (fractions)
  double ss = 0.0;                    // specific storage (1/m), acting where ψ > 0
  // Tables against suction s = −ψ (m, ascending from 0); when set they
  // replace Gardner's curves.  Se interpolates linearly, k_r in log.  Empty
  // by default, also for an initialiser that gives only {kx, ky, α}.
  std::vector<std::pair<double, double>> seTable{}, krTable{};

  double RelativeK(double psi) const;
  double Se(double psi) const;
  // Water content held per unit volume, with the elastic storage above
  // saturation: θ(ψ) = θr + (θs − θr)·Se(ψ) for ψ < 0, θs + Ss·ψ for ψ ≥ 0.
  double Water(double psi) const;
  // dWater/dψ.
  double Capacity(double psi) const;
};

}  // namespace qv::engine::seepage
