#pragma once
// Steady saturated–unsaturated seepage on the mesh: total head H at the
// nodes, Darcy flow with the conductivity reduced above the water table,
// fixed heads on the end faces below their water levels, and seepage faces
// (pressure head 0 where water leaves) above them and on the ground.
// Formulas: docs/seepage.md.

#include <string>
#include <vector>

#include "lib/engine/seepage/seep_mesh.h"

namespace qv::engine::seepage {

// Hydraulic properties of one material.
struct SoilHydraulics {
  double kx = 0.0, ky = 0.0;   // saturated conductivities (m/s)
  double gardnerAlpha = 0.0;   // k_r = exp(α ψ) for ψ < 0 (1/m); 0: no reduction
  double RelativeK(double psi) const;
};

struct SteadyProblem {
  std::vector<SoilHydraulics> soils;  // by material index
  // Total heads on the left and right end faces (the water level there);
  // NaN: the face is impermeable.  Above the level the face is a seepage face.
  double leftHead = 0.0, rightHead = 0.0;
  double rain = 0.0;                  // infiltration on the ground (m/s)
  bool groundSeepageFace = true;      // false: the ground takes no water out
  double headTolerance = 1e-7;        // Picard: largest head change (m)
  int maxIterations = 500;
};

struct SteadyResult {
  std::vector<double> head;           // total head per node
  double inflow = 0.0, outflow = 0.0; // per metre (m³/s/m), whole boundary
  double rightOutflow = 0.0;          // leaving through the right end face
  double leftOutflow = 0.0;           // leaving through the left end face
  int iterations = 0;
  bool converged = false;
  std::string message;                // why it failed
  // Pressure head at node i.
  double Psi(const SeepMesh& m, std::size_t i) const { return head[i] - m.nodes[i].y; }
};

SteadyResult SolveSteady(const SeepMesh& mesh, const SteadyProblem& problem);

}  // namespace qv::engine::seepage
