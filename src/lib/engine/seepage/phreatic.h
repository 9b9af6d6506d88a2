#pragma once
// What a stability calculation takes from a seepage result: the phreatic
// line of a head field and the pore-pressure field the slicer reads in place
// of a water level (interpolated in the mesh's linear triangles, each point
// found through the mesh's column structure without a search over elements).

#include <optional>
#include <string>
#include <vector>

#include "lib/base/geometry.h"
#include "lib/engine/core/pore_field.h"
#include "lib/engine/seepage/seep_mesh.h"

namespace qv::engine::seepage {

// The phreatic line of the nodal heads: in each node column, top down, the
// first place where the pressure head ψ = H − y reaches 0 (interpolated
// along the column's element edges).  A column wet up to the ground gives
// its ground node's head: the ground on a seepage face, the water surface
// where water stands on it.  A column dry to the model bottom gives no
// point and ends a run.  Runs have x ascending.
std::vector<std::vector<Pt>> PhreaticLine(const SeepMesh& mesh, const std::vector<double>& head);

// The head field of a seepage result as the slicer's pore-pressure field.
// Keeps its own copy of the mesh and heads.
class MeshPoreField final : public PorePressureField {
 public:
  // Refuses (nullopt and *error) an empty mesh, a head count that differs
  // from the node count, or a head that is not a finite number.
  static std::optional<MeshPoreField> Make(const SeepMesh& mesh, std::vector<double> head,
                                           std::string* error = nullptr);

  // ψ interpolated linearly in the element holding (x, y).  x beyond the
  // mesh is taken at its end column; above the ground and below the model
  // bottom ψ continues hydrostatically from the nearest mesh point.
  double PressureHead(double x, double y) const override;
  // The phreatic line with points on one straight run merged (what the
  // slicer cuts at).
  const std::vector<std::vector<Pt>>& Phreatic() const override { return slicing_; }
  // The phreatic line with a point per column (what the view draws).
  const std::vector<std::vector<Pt>>& Line() const { return line_; }

 private:
  MeshPoreField() = default;
  double Head(double x, double y) const;

  SeepMesh mesh_;
  std::vector<double> head_;
  std::vector<double> columnX_;
  std::vector<std::vector<Pt>> line_, slicing_;
};

}  // namespace qv::engine::seepage
