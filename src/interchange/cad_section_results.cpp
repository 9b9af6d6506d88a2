// The results drawn over the section: the repeated-arc centre grid, its
// marked arcs, contours and values, and the impounded-water levels with
// their residual water line and result meshes.
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <vector>

#include "interchange/cad_export.h"
#include "interchange/cad_steps.h"
#include "lib/base/sentinel.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat/arc_set.h"
#include "lib/engine/repeat/rep_mesh.h"
#include "lib/engine/repeat_list.h"
#include "lib/engine/slide_draw_obj.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/planning/impounded_water/tansui_data.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/planning/impounded_water/impounded_water_state.h"

namespace {

// The value a centre node shows: its least safety factor (kind 0) or its
// largest restraint force, normal (index 0) or seismic, over its arcs.
struct NodeValue {
  // Tells a node without arcs from one whose arcs gave no usable value; DrawMesh skips the first
  // and writes an empty text for the second.
  bool hasArc = false;
  double value = qv::kNoValue;
};

// Returns one entry per centre node, in node order, so the result can be indexed together with
// m_nodeX and m_nodeY. Factors of 1.25, 1.08 and 1.31 at one node give 1.08; restraint forces of
// 120 and 340 give 340.
std::vector<NodeValue> NodeValues(const CRepMesh& mesh, int valueKind, int resultIndex) {
  std::vector<NodeValue> out(mesh.m_nodeX.size());
  for (const CRepMeshPoint& p : mesh.m_points) {
    // Points whose node number lies outside the mesh are dropped before the number is used as an
    // index.
    if (p.m_nNode < 0 || p.m_nNode >= static_cast<int>(out.size()) || !p.IsValid()) continue;
    NodeValue& n = out[static_cast<std::size_t>(p.m_nNode)];
    n.hasArc = true;
    const double v =
        valueKind == 0 ? (resultIndex == 0 ? p.m_dFs : p.m_dFsE) : (resultIndex == 0 ? p.m_dPr : p.m_dPrE);
    if (!isvalids(v)) continue;
    // The first usable value is taken as it comes, because the sentinel it replaces must not enter
    // the comparison.
    if (!isvalids(n.value) || (valueKind == 0 ? v < n.value : v > n.value)) n.value = v;
  }
  return out;
}

}  // namespace

// Draws the centre grid first and the marked arcs and contours over it. Each missing link, from
// the repeat list to the active arc set, ends the drawing quietly.
void CCadExport::DrawRepeatResult() {
  if (m_pRepeatList == nullptr || m_pArcCase == nullptr) return;
  const CArcSetRadius* set = m_pRepeatList->GetActiveArcset(m_pArcCase);
  if (set == nullptr) return;
  DrawCentreGrid(*set);
  // The arc case keeps no switch for the values: they are not shown.
  DrawRepeatMeshes(m_pArcCase->GetResultMesh(), m_pArcCase->m_key.m_bContour != 0, false, 0, 0);
}

// The two corners may be given in either order. All four coordinates must have a value, or no grid
// is drawn.
void CCadExport::DrawCentreGrid(const CArcSetRadius& set) {
  if (!isvalids(set.m_dX1) || !isvalids(set.m_dY1) || !isvalids(set.m_dX2) || !isvalids(set.m_dY2)) return;
  const double x0 = std::min(set.m_dX1, set.m_dX2), x1 = std::max(set.m_dX1, set.m_dX2);
  const double y0 = std::min(set.m_dY1, set.m_dY2), y1 = std::max(set.m_dY1, set.m_dY2);
  ClosedPolyline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
  // A count of n centres makes n - 1 intervals: 5 centres from 0 to 40 are 10 apart. A single
  // centre has no interval, and 0 avoids dividing by zero.
  const double dx = set.m_nCountX > 1 ? (x1 - x0) / (set.m_nCountX - 1) : 0.0;
  const double dy = set.m_nCountY > 1 ? (y1 - y0) / (set.m_nCountY - 1) : 0.0;
  // Starts one interval in, because the outline already covers the first edge.
  for (double x : qv::cadx::SteppedPositions(x0 + dx, x1, dx, false)) Line(x, y0, x, y1);
  for (double y : qv::cadx::SteppedPositions(y0 + dy, y1, dy, false)) Line(x0, y, x1, y);
}

// A null mesh, as before any result exists, draws nothing.
void CCadExport::DrawRepeatMeshes(const CRepMesh* mesh, bool showContours, bool showValues, int valueKind,
                                  int resultIndex) {
  if (mesh != nullptr) DrawMesh(*mesh, showContours, showValues, valueKind, resultIndex);
  // Child searches (CArcCase::GetChildReps) hold no meshes of their own here.
}

// Works in three passes: the arcs marked for showing, then the contours, then the values at the
// centre nodes. The layer is switched after the arcs, so contours and values share the contour
// layer.
void CCadExport::DrawMesh(const CRepMesh& mesh, bool showContours, bool showValues, int valueKind,
                          int resultIndex) {
  SelectLayer(m_elementLayers[kCadSlotSlip]);
  for (const CRepMeshPoint& p : mesh.m_points) {
    if (!p.m_nShow || !p.IsValid()) continue;
    const CSlideDrawObj shape = p.GetDrawObj();
    if (shape.GetSize() > 0) DrawSlipShape(shape);
  }
  SelectLayer(m_elementLayers[kCadSlotContour]);
  if (showContours && !mesh.m_contour.empty()) {
    // The mesh's contours are of the least safety factor: weighed around 1.
    int pen = -2;
    for (const CRepMesh::ContourSegment& c : mesh.m_contour) {
      const int next = qv::cadx::ContourPen(0, c.level, pen);
      // The pen is selected only when it changes from one segment to the next, and a negative
      // result selects none. The result is also handed to the next ContourPen call.
      if (next != pen && next >= 0) SelectPen(next);
      pen = next;
      Line(c.x0, c.y0, c.x1, c.y1);
    }
  }
  if (!showValues) return;
  SelectPen(2);
  const double hS = GetSmallTextHeight();
  const std::vector<NodeValue> values = NodeValues(mesh, valueKind, resultIndex);
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!values[i].hasArc) continue;
    const double v = values[i].value;
    // A factor of 0 or less is not shown, while a restraint force may be zero or negative. Values
    // outside the limits leave the text empty; 1.25 is written as "1.250".
    const bool shown = valueKind == 0 ? (v > 0.0 && v < 100000.0) : (v > -100000.0 && v < 100000.0);
    char text[64] = "";
    if (shown) std::snprintf(text, sizeof text, "%.3lf", v);
    Text(text, mesh.m_nodeX[i], mesh.m_nodeY[i], hS, qv::kTaLeft | qv::kTaBottom);
  }
}

// Shows the one level chosen for drawing, with the meshes of its arc search. A negative index
// means none is chosen, and one past the end of the direction's list is ignored.
void CCadExport::DrawTansuiArc() {
  if (m_pTansuiArc == nullptr) return;
  const int index = m_pTansuiArc->GetDrawLevel();
  if (index < 0) return;
  const int direction = m_pTansuiArc->GetDrawDirection();
  const std::vector<CTansui>& levels = m_pTansuiArc->GetData().GetArray(direction);
  if (index >= static_cast<int>(levels.size())) return;
  const CTansui& t = levels[static_cast<std::size_t>(index)];
  LevelLine(t.m_dLevel);
  // A falling level's residual water as the search calculated it.
  if (direction == 1 && m_pCase != nullptr) {
    // The water line exists only inside this block, so it is drawn and ticked before it is
    // released.
    if (auto residual = m_pTansuiArc->LevelWater(t, true, *m_pCase, m_pSite)) {
      WaterShape(residual.get(), m_pCase->IsRightUpper(m_pSite) != 0);
      ResidualTicks(residual.get());
    }
  }
  // A second level equal to the first is left out, which keeps the same line from being drawn
  // twice.
  if (isvalids(t.m_dLevel2) && t.m_dLevel2 != t.m_dLevel) LevelLine(t.m_dLevel2);
  SelectLayer(m_elementLayers[kCadSlotContour]);
  // Without an arc case there is no switch to ask, and the contours are shown.
  const bool contours = m_pArcCase == nullptr || m_pArcCase->m_key.m_bContour != 0;
  DrawRepeatMeshes(t.GetResultMesh(), contours, false, 0, 0);
}

// The counterpart of DrawTansuiArc for a level specified in the countermeasure. Level and
// direction come from its impounded-water state, and there are no arcs, meshes or ticks to draw.
void CCadExport::DrawTansuiLevels() {
  if (m_pTaisaku == nullptr || ImpoundedWater(*m_pTaisaku).m_pTansuiData == nullptr) return;
  const CTansuiData& data = *ImpoundedWater(*m_pTaisaku).m_pTansuiData;
  const int direction = ImpoundedWater(*m_pTaisaku).m_nTansuiDirection;
  const std::vector<CTansui>& levels = data.GetArray(direction);
  const int index = ImpoundedWater(*m_pTaisaku).m_nTansuiLevel;
  // The chosen index may not fit the list of the current direction, so it is checked before use.
  if (index < 0 || index >= static_cast<int>(levels.size())) return;
  const CTansui& t = levels[static_cast<std::size_t>(index)];
  LevelLine(t.m_dLevel);
  if (isvalids(t.m_dLevel2) && t.m_dLevel2 != t.m_dLevel) LevelLine(t.m_dLevel2);
  // As above, only direction 1, the falling level, leaves residual water to show.
  if (direction == 1 && m_pCase != nullptr) {
    if (auto residual = data.LevelWater(t, true, *m_pCase, m_pSite))
      WaterShape(residual.get(), m_pCase->IsRightUpper(m_pSite) != 0);
  }
}

// Repeats the first point to close the outline, so the four corners of the centre grid go out as
// five points. The point buffer must be empty on entry and is empty again afterwards.
void CCadExport::ClosedPolyline(std::initializer_list<std::pair<double, double>> pts) {
  for (const auto& p : pts) AddPoint(p.first, p.second);
  if (pts.size() > 0) AddPoint(pts.begin()->first, pts.begin()->second);
  FlushPolyline();
  ClearPoints();
}
