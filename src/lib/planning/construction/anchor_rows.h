#pragma once
// What the two anchor checks share (the anchor works of mode 12 and the
// cut with anchors of mode 13): laying the rows of the installation steps
// with their heads on a ground, crossing each row with the slip surface of
// a sliced state, and slicing a state of a case's input.  Internal to the
// planning library.

#include <string>
#include <vector>

#include "lib/base/geometry.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/construction/anchor_data.h"
#include "lib/planning/construction/anchor_force.h"

namespace qv::anchor {

// One row where it was laid, and where it crosses the slip surface.
struct Row {
  int step = 0;
  Pt head, cross;
  double theta = 0, alpha = 0, phi = 0, tanPhi = 0, spacing = 1, free = 0;
  RowGeometry Geometry() const { return {alpha + theta, tanPhi, spacing}; }
};

// "範囲 k の": the installation step k (from 0) as messages name it.
std::string StepName(std::size_t k);
// The rows a step with a valid range and pitch lays.
int LaidRowCount(const CAnchorStepInfo& s);

// The heads of every non-empty step on the ground (from the start of each
// range every pitch), in step order.  false with the message naming the
// step when a range lies off the ground.
bool LayHeads(const CAnchorData& d, const std::vector<Pt>& ground, std::vector<Row>* rows,
              std::string* message);

// The row's crossing with the sliced state's slip surface: the crossing,
// α there, the base's φ and tan φ and the free length (beyond the surface
// by the margin, at least the least free length).  false with the message
// naming the row when it misses the surface or crosses it outside the mass.
bool CrossRow(Row& r, const engine::SliceSet& set, const std::vector<engine::SurfacePiece>& pieces,
              double freeMargin, double minFree, std::string* message);

// One state of a case sliced: the input built and sliced by the case's
// slicing, and the case's method.  false with the reason in the user's words.
struct SlicedState {
  CSliceList slices;
  engine::MethodParams params;
  std::vector<engine::SurfacePiece> pieces;  // the input's slip surface
  engine::SliceSet& Set() { return slices.Core(); }
};
bool SliceState(const CConditionList* list, CCase* c, engine::CaseInput in, SlicedState* out,
                std::string* message);

// Drops the results of the last check, keeping why there are none.
void ClearResults(CAnchorData& d, const std::string& reason);

// The geometries of the rows, in their order.
std::vector<RowGeometry> Geometries(const std::vector<Row>& rows);

// Fills the anchor stage of an installed row: its head, crossing, angles,
// free length, spacing and its force per metre (td / spacing).
void SetStageRow(CAnchor& a, const Row& r, double td);

}  // namespace qv::anchor
