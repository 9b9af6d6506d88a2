#pragma once
// The pieces the steady and the transient seepage solvers share: the
// boundary state of each node, the conductivity matrix assembled into a
// fixed sparse pattern, and its solution with fixed heads eliminated
// symmetrically (so the pattern, analysed once, never changes).

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "lib/engine/seepage/seep_mesh.h"
#include "lib/engine/seepage/soil.h"

namespace qv::engine::seepage {

// Parts of the ground (x ranges, either order) that take no rain, and
// parts from which no water seeps out.
struct GroundFaces {
  std::vector<std::pair<double, double>> noInfiltration, noSeepage;
  static bool In(const std::vector<std::pair<double, double>>& ranges, double x);
};

// What holds a node.
enum class NodeKind { kInner, kFixedHead, kCandidate };

// Boundary conditions of the nodes at one time.
struct Boundary {
  std::vector<NodeKind> kind;
  std::vector<double> fixedHead;  // kFixedHead nodes
  std::vector<double> supply;     // inflow given at a node while it is free (rain share)
  std::vector<char> active;       // a candidate held at ψ = 0 (seepage face or ponding)
  std::vector<int> releases;      // times a candidate was let go

  // End faces fixed at their levels (NaN: impermeable) with seepage faces
  // above, the ground a seepage face (when groundFace) taking `rain` (m/s)
  // shared by horizontal length.  Candidates keep their state from `prev`
  // when given.  Ground nodes within `faces` take no rain or let no water
  // out.
  static Boundary Make(const SeepMesh& m, double leftHead, double rightHead, double rain, bool groundFace,
                       const Boundary* prev = nullptr, const GroundFaces* faces = nullptr);
  bool Fixed(const SeepMesh& m, std::size_t i, double& value) const;
  // Switches candidates against the heads and the reactions q (the water
  // each node needs, positive in); true when any changed.  A node let go
  // three times stays free (at the exit point the conditions could
  // otherwise take turns for ever).
  bool UpdateCandidates(const SeepMesh& m, const std::vector<double>& head, const Eigen::VectorXd& q);
};

class FlowSystem {
 public:
  explicit FlowSystem(const SeepMesh& mesh);
  // Assembles the conductivity matrix with the elements' relative conductivities.
  void Assemble(const std::vector<SoilHydraulics>& soils, const std::vector<double>& kr);
  // Solves (K + diag(d))·H = rhs with the boundary's fixed heads; false when
  // the factorisation fails.  `d` may be empty.
  bool Solve(const Boundary& bc, const std::vector<double>& d, const std::vector<double>& rhs,
             std::vector<double>& head);
  // K·H: the water each node needs (positive: entering) in a steady state.
  Eigen::VectorXd Reactions(const std::vector<double>& head) const;
  // The nodes' lumped areas (one third of each element's area).
  const std::vector<double>& Lumped() const { return lumped_; }
  // Mean relative conductivity of each element's three nodes.
  void RelativeK(const std::vector<SoilHydraulics>& soils, const std::vector<double>& head,
                 std::vector<double>& kr) const;

 private:
  using SpMat = Eigen::SparseMatrix<double>;
  struct Geom {
    double b[3], c[3], area;
  };
  const SeepMesh& mesh_;
  std::vector<Geom> geom_;
  std::vector<std::array<int, 9>> slot_;
  std::vector<double> lumped_;
  SpMat k_, a_;
  Eigen::SimplicialLDLT<SpMat> solver_;
};

}  // namespace qv::engine::seepage
