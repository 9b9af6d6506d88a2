#pragma once
// The seepage picture over the section: the mesh (optionally with node and
// element numbers), the outline and material boundaries of the meshed
// ground, and for a solved field the pressure-head contours and the
// phreatic line.  Drawn through qv::DC with the section's ViewInf, so the
// section view, the dialog and the printed report frames share it.

#include <array>
#include <limits>
#include <vector>

#include "lib/base/dc.h"
#include "lib/base/geometry.h"
#include "lib/engine/seepage/seep_mesh.h"
#include "lib/sitemodel/view_inf.h"

namespace qv::engine::seepage {

// The three mesh-display values of a seepage run: mesh lines, node numbers,
// element numbers (nonzero shows).
struct SeepShowMesh {
  int mesh = 0;
  int nodeNumbers = 0;
  int elementNumbers = 0;
  friend bool operator==(const SeepShowMesh&, const SeepShowMesh&) = default;
};

struct SeepPictureStyle {
  SeepShowMesh show;
  bool result = true;        // with heads: the contours and the phreatic line
  double contourStep = 0.0;  // pressure-head interval (m); 0 chooses one
  bool paper = false;        // black lines for printing
  bool outline = true;       // the meshed ground's outline and material boundaries
  // The water levels standing at the end faces (NaN: none), drawn over the
  // ground they cover.
  double leftLevel = std::numeric_limits<double>::quiet_NaN();
  double rightLevel = std::numeric_limits<double>::quiet_NaN();
};

using Segment = std::array<Pt, 2>;

// The contour ψ = level: one segment per element the level crosses (ψ
// linear in the element; psi per node).
std::vector<Segment> ContourSegments(const SeepMesh& mesh, const std::vector<double>& psi, double level);
// The contour levels drawn for a field: multiples of step inside its range,
// 0 left out (the phreatic line shows it).  step 0: a round step giving
// about ten levels.
std::vector<double> ContourLevels(const std::vector<double>& psi, double step);
// Element edges on the outline of the mesh or between two materials.
std::vector<Segment> MaterialEdges(const SeepMesh& mesh);
// The surfaces of the water standing at the end faces: from each end
// inwards to where the ground rises above the level (as the boundary holds
// it, see Boundary::Make); none for a NaN level or ground above it at the end.
std::vector<Segment> StandingWater(const SeepMesh& mesh, double leftLevel, double rightLevel);
// Pressure heads ψ = H − y of the nodes.
std::vector<double> PressureHeads(const SeepMesh& mesh, const std::vector<double>& head);

// Draws the picture.  head may be null (or of the wrong size): then only
// the mesh part is drawn.
void DrawSeepPicture(DC* dc, const ViewInf& vi, const SeepMesh& mesh, const std::vector<double>* head,
                     const SeepPictureStyle& style);

}  // namespace qv::engine::seepage
