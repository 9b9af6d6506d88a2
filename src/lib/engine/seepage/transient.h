#pragma once
// Transient saturated–unsaturated seepage (Richards' equation in mixed
// form, Celia et al. 1990): backward Euler in time, lumped storage, Picard
// iterations, with the stage table's water levels and rain.  A step that
// does not converge is halved; below the floor the run stops, keeping the
// steps before.  Formulas: docs/seepage.md.

#include <functional>
#include <string>
#include <vector>

#include "lib/engine/seepage/flow_system.h"
#include "lib/engine/seepage/seep_mesh.h"
#include "lib/engine/seepage/soil.h"

namespace qv::engine::seepage {

// One row of the stage table: from start to end (s), results every dt, rain
// (mm/h) on the ground and the water levels at the two end faces (NaN: the
// face is impermeable).
struct Stage {
  double start = 0.0, end = 0.0, dt = 0.0;
  double rainMmPerHour = 0.0;
  double leftLevel = 0.0, rightLevel = 0.0;
};

// The stage table's fault ("stage n: …"), or "" for a sound table: rows must
// follow each other without gaps, end after they start and have Δt > 0.
std::string CheckStages(const std::vector<Stage>& stages);

struct TransientProblem {
  std::vector<SoilHydraulics> soils;
  std::vector<Stage> stages;
  bool groundSeepageFace = true;
  GroundFaces faces;  // ground parts without rain or without seepage
  // Starting heads per node; empty: hydrostatic under a flat water level at
  // `initialLevel` (NaN: the first stage's lower end level).
  std::vector<double> initialHead;
  double initialLevel = 0.0;
  double headTolerance = 1e-5;  // Picard: largest head change (m)
  int maxPicard = 80;           // a river rising onto a dry bank takes about 50 at a step of hours
  double minStep = 1e-3;        // s: the smallest step before the run stops
};

// The state at the end of one output step.
struct TransientStep {
  double time = 0.0;
  std::vector<double> head;
  double inflow = 0.0, outflow = 0.0;  // boundary rates at the step's end (m³/s/m)
  double netInflow = 0.0;              // cumulative volume entered since the start (m³/m)
  double storage = 0.0;                // water held in the section (m³/m)
};

struct TransientResult {
  std::vector<TransientStep> steps;
  double initialStorage = 0.0;
  int substeps = 0;     // time steps taken (output steps and their halves)
  int iterations = 0;   // Picard iterations over the run
  int failedSteps = 0;  // steps halved
  bool completed = false;
  bool cancelled = false;
  std::string message;
};

// Called after each output step with its time and the run's end; false
// cancels the run (the steps so far are kept).
using TransientProgress = std::function<bool(double time, double end)>;

TransientResult SolveTransient(const SeepMesh& mesh, const TransientProblem& problem,
                               const TransientProgress& progress = {});

}  // namespace qv::engine::seepage
