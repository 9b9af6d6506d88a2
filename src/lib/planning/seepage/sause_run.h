#pragma once
// Running the seepage analysis of a case: the input checked (naming the
// stratum, drainage layer or stage row and the field at fault), the mesh
// built on the case's section with the drainage bands, the steady or the
// transient run, the flows and the observation points' pressure heads of
// every output step, and the stability at each step: the specified slip's
// safety factors, or the repeated-arc search with its least-Fs arc as the
// accepted arc.  The results replace the driver's only when the run ends;
// a cancelled or failed run keeps the results there were.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lib/engine/seepage/seep_mesh.h"
#include "lib/engine/seepage/soil.h"
#include "lib/engine/site_binding.h"
#include "lib/planning/seepage/sause_data.h"

class CArcCase;
class CCase;
class CConditionList;
class CRepeatList;

// What a run needs of the case: its section input (the drainage bands added
// as zones of their own materials), the mesh and the soil of every material.
struct SauseModel {
  qv::engine::CaseInput input;           // the case's input as the stability takes it
  qv::engine::SectionInput seepSection;  // with the drainage bands
  qv::engine::seepage::SeepMesh mesh;
  std::vector<qv::engine::seepage::SoilHydraulics> soils;
  std::vector<std::string> names;  // per material: the stratum or layer named in messages
};

// The first fault of the input, in the user's words ("" none): a missing or
// non-positive kx or ky, Ss < 0, θr ≥ θs (unsteady), a curve of the selected
// kind that is not monotone or a kr outside (0, 1], a drainage band outside
// the section, a stage table with gaps or Δt ≤ 0, a mesh size ≤ 0.
std::string CheckSauseInput(const CSauseDriver& d, const CConditionList* list, const CCase* c);

// The model of the driver's case; nullopt with the message when the case
// cannot be bound or meshed.
std::optional<SauseModel> BuildSauseModel(const CSauseDriver& d, const CConditionList* list, const CCase* c,
                                          std::string* message);

// Progress of a run: the fraction done (0..1); false cancels it.
using SauseProgress = std::function<bool(double fraction)>;

// Where the repeated-arc search takes its settings (null members: the case's
// specified slip).
struct SauseArcs {
  CArcCase* arcCase = nullptr;
  const CRepeatList* repeats = nullptr;
};

// Checks and runs the analysis of the driver's case (d.m_pCase on `list`).
// True when the run finished; false with the message (a refused input, a
// cancel, a step below the smallest time step naming its time), the
// earlier results then kept.
bool RunSause(CSauseDriver& d, const CConditionList* list, const SauseArcs& arcs,
              const SauseProgress& progress, std::string* message);

// The search of step `step` again, on the step's heads (the search meshes
// are not kept in the data file): sets the step result's mesh.
bool RecomputeStepSearch(CSauseDriver& d, int step, const CConditionList* list, const SauseArcs& arcs,
                         std::string* message);

// The end levels of the case's active water level (its first and last
// points' elevations); false without one.
bool WaterLevelEnds(const CCase* c, const CConditionList* list, double* left, double* right);
