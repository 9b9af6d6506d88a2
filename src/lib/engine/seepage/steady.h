#pragma once
// Steady saturated–unsaturated seepage on the mesh: total head H at the
// nodes, Darcy flow with the conductivity reduced above the water table,
// fixed heads on the end faces below their water levels, and seepage faces
// (pressure head 0 where water leaves) above them and on the ground.
// Formulas: docs/seepage.md.

#include <string>
#include <vector>

#include "lib/engine/seepage/flow_system.h"
#include "lib/engine/seepage/seep_mesh.h"
#include "lib/engine/seepage/soil.h"

namespace qv::engine::seepage {

struct SteadyProblem {
  std::vector<SoilHydraulics> soils;  // by material index
  // Total heads on the left and right end faces (the water level there);
  // NaN: the face is impermeable.  Above the level the face is a seepage face.
  double leftHead = 0.0, rightHead = 0.0;
  double rain = 0.0;              // infiltration on the ground (m/s)
  bool groundSeepageFace = true;  // false: the ground takes no water out
  GroundFaces faces;              // ground parts without rain or without seepage
  double headTolerance = 1e-7;    // Picard: largest head change (m)
  int maxIterations = 500;
};

struct SteadyResult {
  std::vector<double> head;            // total head per node
  double inflow = 0.0, outflow = 0.0;  // per metre (m³/s/m), whole boundary
  double rightOutflow = 0.0;           // leaving through the right end face
  double leftOutflow = 0.0;            // leaving through the left end face
  int iterations = 0;
  bool converged = false;
  std::string message;  // why it failed
  // Pressure head at node i.
  double Psi(const SeepMesh& m, std::size_t i) const { return head[i] - m.nodes[i].y; }
};

SteadyResult SolveSteady(const SeepMesh& mesh, const SteadyProblem& problem);

// The message naming a material without positive conductivities, or "".
std::string CheckSoils(const SeepMesh& mesh, const std::vector<SoilHydraulics>& soils);

}  // namespace qv::engine::seepage
