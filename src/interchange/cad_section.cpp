// The case's cross-section in the CAD drawing: terrain and strata, slip
// surfaces, water levels, loads, the crack, borings and the scale, and the
// repeated-arc and impounded-water results and the anchors of a
// construction stage.  The drawers read the model and never change it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "interchange/cad_export.h"
#include "interchange/cad_steps.h"
#include "lib/base/cp932.h"
#include "lib/base/sentinel.h"
#include "lib/cad/h_zv5gen2.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat/arc_set.h"
#include "lib/engine/repeat_list.h"
#include "lib/engine/slice_list.h"
#include "lib/engine/slide_draw_obj.h"
#include "lib/planning/construction/anchor_data.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/planning/impounded_water/tansui_data.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"
#include "lib/planning/construction/construction_state.h"

namespace {

// Angles handed to Text are in radians: this one turns the vertical scale's title and the labels
// of the horizontal scale upright.
constexpr double kHalfPi = 1.5707963268;
constexpr double kQuarterPi = 0.7853981634;

// One row for DefineLayer: the layer's number in the drawing, its shown caption and its short
// name.
struct SectionLayer {
  short number;
  const char* caption;
  const char* name;
};
// The numbers count, not the order of the rows: DefineSectionLayers maps slot i to layer i, so
// each number here must equal the kCadSlot constant of its element, or the element lands on
// another layer. 8 and 9 are left out because they are defined on demand.
constexpr SectionLayer kSectionLayers[] = {
    {0, "地形", "TIKEI"},  {1, "すべり面", "SUBERIMEN"}, {2, "水位", "SUII"},         {3, "荷重", "KAJU"},
    {4, "亀裂", "KIRETU"}, {6, "文字列", "TEXT"},        {5, "ボーリング", "BORING"}, {7, "目盛", "MEMORI"}};

// Scale labels are whole numbers, rounded by printf: 12.7 gives "13".
std::string Fixed0(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.0f", v);
  return b;
}

}  // namespace

// The index is clamped into the table and the result held to at least 1, because both section
// drawers divide 1000 by it.
int CCadExport::ScaleDenominator() const {
  const int i = std::clamp(m_scaleIndex, 0, kScaleCount - 1);
  return std::max<int>(m_scales[i], 1);
}

// Shares the point buffer with the polylines, so points still pending there would join this line.
// Callers flush and clear their own points first; the buffer is empty again on return.
void CCadExport::Line(double x0, double y0, double x1, double y1) {
  AddPoint(x0, y0);
  AddPoint(x1, y1);
  FlushPolyline();
  ClearPoints();
}

// The position is in metres of the model and the size in millimetres on paper, which is why
// callers divide a size by m_m before adding it to a coordinate. The one size serves for both size
// arguments of DrawText.
void CCadExport::Text(const std::string& text, double x, double y, double size, unsigned align,
                      double angle) {
  DrawText(text, x, y, size, size, 0.0, angle, align);
}

// The contour and works layers are defined only when the drawing will use them. With no control
// nothing happens, and the slots keep the layers they had.
void CCadExport::DefineSectionLayers(bool withContour, bool withWorks) {
  if (m_pControl == nullptr) return;
  for (const SectionLayer& l : kSectionLayers) m_pControl->DefineLayer(l.number, l.caption, l.name);
  if (withContour) m_pControl->DefineLayer(8, "コンター", "COUNTER");
  if (withWorks) m_pControl->DefineLayer(9, "対策工", "TAISAKUKOU");
  // Back to one layer per slot. DrawSectionBlock gathers the slots on a few layers, and without
  // this a section drawn after it would keep that grouping.
  for (int i = 0; i < kCadSlotCount; ++i) m_elementLayers[i] = i;
}

// Draws the section as a drawing of its own: placement and scale first, then layers, then the
// elements, with results and anchors over them and the scale last. The layers are defined before
// the check for a case, so even the empty drawing has them.
void CCadExport::DrawSection() {
  m_calc.reset();  // a drawing calculates its case afresh
  if (m_pSite == nullptr) return;
  const CConditionList& site = *m_pSite;
  m_siteCx = (site.m_dXMin + site.m_dXMax) / 2;
  m_siteCy = (site.m_dYMax + site.m_dYMin) / 2;
  const int n = ScaleDenominator();
  if (m_pControl != nullptr) {
    m_pControl->SetBlockPlacement(1, 0.0, 0.0, m_siteCx, m_siteCy);
    m_pControl->SetBlockScale(static_cast<short>(n));
  }
  const bool repeats = m_pCase != nullptr && m_pCase->IsRepeatCaseSetting() != 0;
  // -1 stands for no countermeasure at all.
  const int mode = m_pTaisaku != nullptr ? m_pTaisaku->GetMode() : -1;
  const bool anchors = mode == CTaisakukou::kAnchorStage;
  DefineSectionLayers(repeats, anchors);
  // Paper millimetres per metre of ground: at 1:200 this is 5, so half the height of a 3 mm text
  // is 1.5 / 5 = 0.3 m. It must be set before any element is drawn, since the text offsets divide
  // by it.
  m_m = 1000.0 / n;
  if (m_pCase == nullptr) return;  // a view without a case: the empty drawing
  DrawSectionElements(false);
  if (repeats) {
    DrawRepeatResult();
    DrawTansuiArc();
  }
  if (anchors) DrawAnchors();
  if (mode == CTaisakukou::kTansuiSpecified) DrawTansuiLevels();
  DrawScale();
}

// Draws the section as one block of a larger sheet. Unlike DrawSection it defines no layers and
// leaves m_calc alone, so a calculation already made for the same case is used again. Repeat
// results, anchors and impounded water are not drawn here.
void CCadExport::DrawSectionBlock() {
  if (m_pSite == nullptr || m_pCase == nullptr) return;
  const CConditionList& site = *m_pSite;
  double bx, by;
  BlockOrigin(0, bx, by);
  m_siteCx = (site.m_dXMin + site.m_dXMax) / 2;
  m_siteCy = (site.m_dYMax + site.m_dYMin) / 2;
  const int n = ScaleDenominator();
  if (m_pControl != nullptr) {
    m_pControl->SetBlockPlacement(1, bx, by, m_siteCx, m_siteCy);
    m_pControl->SetBlockScale(static_cast<short>(n));
  }
  m_m = 1000.0 / n;
  const double savedMmPerMetre = m_mmPerMetre;
  // On a device context the block is placed through the view's own transform: the centre of the
  // site becomes the origin and is moved to the block's position, converted from millimetres to
  // device units.
  if (m_bDCMode) {
    m_mmPerMetre = m_m;
    m_originX = m_siteCx;
    m_originY = m_siteCy;
    m_offsetX = bx * m_devPerMm;
    m_offsetY = by * m_devPerMm;
  }
  // In the sheet all ground elements share layer 4, with texts on 6 and the scale on 5. The
  // contour and works slots stay as they are, because nothing drawn here uses them.
  for (int slot : {kCadSlotTerrain, kCadSlotSlip, kCadSlotWater, kCadSlotLoad, kCadSlotCrack, kCadSlotBoring})
    m_elementLayers[slot] = 4;
  m_elementLayers[kCadSlotText] = 6;
  m_elementLayers[kCadSlotScale] = 5;
  DrawSectionElements(true);
  DrawScale();
  // The sheet's other parts must not inherit the block's transform. The scale returns to its saved
  // value, while origin and offset end at zero whatever they were before.
  if (m_bDCMode) {
    m_mmPerMetre = savedMmPerMetre;
    m_originX = m_originY = m_offsetX = m_offsetY = 0.0;
  }
}

// Calculates on first use and keeps the result for as long as m_pCase points to the same case.
// Only the pointer is compared, so an edit to that case shows only after m_calc is reset, as
// DrawSection does. m_pCase must not be null.
const qv::CaseCalculation& CCadExport::Calculation() {
  // The steps of the flow sheet draw one case after the other.
  if (!m_calc || m_calcCase != m_pCase) {
    m_calc = std::make_unique<qv::CaseCalculation>(m_pSite, *m_pCase, qv::CaseCalculation::OwnSurface{});
    m_calcCase = m_pCase;
  }
  return *m_calc;
}

// Null when site or case is missing or the slicing reports a code other than 0, so callers need a
// fallback or must draw nothing. The slices belong to the kept calculation: don't hold the pointer
// across a change of case or a reset of m_calc.
const CSliceList* CCadExport::SectionSlices() {
  if (m_pSite == nullptr || m_pCase == nullptr) return nullptr;
  const qv::CaseCalculation& calc = Calculation();
  return calc.SliceCode() == 0 ? &calc.Slices() : nullptr;
}

// Needs both m_pSite and m_pCase, which the two callers check. The methods called from here
// dereference them without asking again.
void CCadExport::DrawSectionElements(bool) {
  DrawTerrain();
  DrawSlipSurface();
  const CConditionList& site = *m_pSite;
  // Without the fixed level the sentinel is passed instead, and DrawWaterLevel then leaves out the
  // horizontal line and draws only the active water shape.
  const bool fixed = m_pCase->m_bTschebWater != 0;
  DrawWaterLevel(m_pCase->GetActiveShape(kKindWaterLevel, m_pSite),
                 fixed ? m_pCase->m_dWaterLevel1 : qv::kNoValue, site.m_dXMin, site.m_dXMax,
                 m_pCase->IsRightUpper(m_pSite) != 0);
  DrawLoads();
  DrawCrack();
  DrawBorings();
}

// Terrain made of polygons is drawn as closed outlines with the stratum names inside; terrain
// without polygons is drawn as a single open line.
void CCadExport::DrawTerrain() {
  const CShape* terrain = m_pCase->GetActiveShape(kKindTopograph, m_pSite);
  if (terrain == nullptr) return;
  const double hS = GetSmallTextHeight();
  SelectLayer(m_elementLayers[kCadSlotTerrain]);
  SelectPen(1);
  const auto* topo = dynamic_cast<const CSpTopograph*>(terrain);
  const CShapeArray* polys = topo != nullptr ? topo->GetPolyArray() : nullptr;
  if (polys != nullptr && polys->GetSize() > 0) {
    for (int i = 0; i < polys->GetSize(); ++i) {
      const CShape* poly = polys->GetAt(i);
      if (poly == nullptr) continue;
      // Chosen again for each polygon, because the name of the one before has switched to the text
      // layer.
      SelectLayer(m_elementLayers[kCadSlotTerrain]);
      for (int k = 0; k < poly->GetSize(); ++k) AddPoint(poly->GetAt(k)->x, poly->GetAt(k)->y);
      // Polygons are stored open: close them so that no edge is missing.
      if (poly->GetSize() > 2 && *poly->GetAt(0) != *poly->GetAt(poly->GetSize() - 1))
        AddPoint(poly->GetAt(0)->x, poly->GetAt(0)->y);
      FlushPolyline();
      ClearPoints();
      const auto* stratum = dynamic_cast<const CSpStratum*>(poly);
      const CDPoint inner = poly->GetInnerPoint();
      // The outline is already drawn at this point; only the name is left out when the polygon is
      // no stratum or has no valid inner point.
      if (stratum == nullptr || !inner.IsValidPoint()) continue;
      SelectLayer(m_elementLayers[kCadSlotText]);
      // The text hangs from its top edge, so raising it by half its height centres it on the inner
      // point.
      Text(stratum->GetPropString(0), inner.x, inner.y + hS / 2 / m_m, hS, qv::kTaCenter | qv::kTaTop);
    }
    return;
  }
  // Invalid points are skipped, and the line runs straight between their valid neighbours.
  for (int k = 0; k < terrain->GetSize(); ++k)
    if (terrain->GetAt(k)->IsValidPoint()) AddPoint(terrain->GetAt(k)->x, terrain->GetAt(k)->y);
  FlushPolyline();
  ClearPoints();
}

// Prefers the shape taken from the slices, which brings true arcs, and falls back to the stored
// surface as a polyline. Nothing is drawn without a terrain. Asking for the slices may start the
// calculation of the case.
void CCadExport::DrawSlipSurface() {
  const CShape* slip = m_pCase->GetActiveShape(kKindSlideFace, m_pSite);
  if (slip == nullptr || m_pCase->GetActiveShape(kKindTopograph, m_pSite) == nullptr) return;
  SelectLayer(m_elementLayers[kCadSlotSlip]);
  // The surface under the ground, with its arcs, as the slices see it.
  if (const CSliceList* slices = SectionSlices()) {
    const CSlideDrawObj shape = slices->GetSlideShape();
    if (shape.GetSize() > 0) {
      DrawSlipShape(shape);
      return;
    }
  }
  // A case that cannot be sliced still shows its surface, arcs divided.
  SelectPen(4);
  if (const auto* face = dynamic_cast<const CSpSlideFace*>(slip)) {
    for (const qv::Pt& p : face->DrawPoints()) AddPoint(p.x, p.y);
  }
  FlushPolyline();
  ClearPoints();
}

void CCadExport::DrawSlipShape(const CSlideDrawObj& shape) {
  ClearPoints();
  for (int i = 0; i < shape.GetSize(); ++i) {
    // Set for each point, because an arc leaves pen 6 selected for its radii.
    SelectPen(4);
    const CDPoint& p = *shape.GetAt(i);
    AddPoint(p.x, p.y);
    const CArc* arc = p.GetFlag() == CSlideDrawObj::kStraight ? nullptr : shape.ArcOfPoint(i);
    if (arc == nullptr) continue;
    // The line up to the start of the arc must go out now: the radii below use the same point
    // buffer and would otherwise be joined to it.
    FlushPolyline();
    ClearPoints();
    // The control draws counter-clockwise from start to end.
    if (arc->m_bCcw) DrawArc(arc->m_center.x, arc->m_center.y, arc->m_dR, arc->m_dStart, arc->m_dEnd);
    else DrawArc(arc->m_center.x, arc->m_center.y, arc->m_dR, arc->m_dEnd, arc->m_dStart);
    // Both radii are drawn from the centre to the ends of the arc, in a pen different from the
    // surface.
    SelectPen(6);
    const CDPoint a = arc->GetStart(), b = arc->GetEnd();
    Line(arc->m_center.x, arc->m_center.y, a.x, a.y);
    Line(arc->m_center.x, arc->m_center.y, b.x, b.y);
  }
  if (PointCount() > 0) FlushPolyline();
  ClearPoints();
}

// A level without a value draws nothing, so callers can pass it unchecked. The line spans the
// whole width of the site.
void CCadExport::LevelLine(double level) {
  if (!isvalids(level) || m_pSite == nullptr) return;
  SelectLayer(m_elementLayers[kCadSlotWater]);
  SelectPen(7);
  Line(m_pSite->m_dXMin, level, m_pSite->m_dXMax, level);
}

// The line must not be null. Its name goes to the right end if rightUpper is set, else to the left
// end; an invalid end point drops the name but not the line. The offsets differ in sign: with
// bottom alignment the name stands half a text height above the right end, but is centred in
// height on the left end.
void CCadExport::LineWithName(const CShape* line, int slot, int pen, unsigned alignRight, unsigned alignLeft,
                              bool rightUpper) {
  SelectLayer(m_elementLayers[slot]);
  SelectPen(pen);
  for (int k = 0; k < line->GetSize(); ++k)
    if (line->GetAt(k)->IsValidPoint()) AddPoint(line->GetAt(k)->x, line->GetAt(k)->y);
  FlushPolyline();
  ClearPoints();
  const double hS = GetSmallTextHeight();
  SelectLayer(m_elementLayers[kCadSlotText]);
  SelectPen(1);
  if (rightUpper) {
    const CDPoint r = line->Right();
    if (r.IsValidPoint()) Text(line->GetName(), r.x, r.y + hS / 2 / m_m, hS, alignRight);
  } else {
    const CDPoint l = line->Left();
    if (l.IsValidPoint()) Text(line->GetName(), l.x, l.y - hS / 2 / m_m, hS, alignLeft);
  }
}

// The alignments make the name run away from the line: left-aligned at its right end and
// right-aligned at its left end.
void CCadExport::WaterShape(const CShape* water, bool rightUpper) {
  LineWithName(water, kCadSlotWater, 8, qv::kTaLeft | qv::kTaBottom, qv::kTaRight | qv::kTaBottom,
               rightUpper);
}

// The two are independent: a case with a fixed level and a water shape gets both, in different
// pens.
void CCadExport::DrawWaterLevel(const CShape* water, double fixedLevel, double left, double right,
                                bool rightUpper) {
  SelectLayer(m_elementLayers[kCadSlotWater]);
  if (isvalids(fixedLevel)) {
    SelectPen(7);
    Line(left, fixedLevel, right, fixedLevel);
  }
  if (water != nullptr) WaterShape(water, rightUpper);
}

// Same naming as for water, but on the terrain layer and in the terrain's pen. Without a case the
// name goes to the left end.
void CCadExport::DrawNamedLine(const CShape* line) {
  if (line == nullptr) return;
  const bool rightUpper = m_pCase != nullptr && m_pCase->IsRightUpper(m_pSite) != 0;
  LineWithName(line, kCadSlotTerrain, 1, qv::kTaLeft | qv::kTaBottom, qv::kTaRight | qv::kTaBottom,
               rightUpper);
}

// Each load is a band 1 m high standing on the terrain, with uprights at 1 m steps. Without a
// terrain there is nothing to stand on and no load is drawn.
void CCadExport::DrawLoads() {
  const CShape* terrain = m_pCase->GetActiveShape(kKindTopograph, m_pSite);
  if (terrain == nullptr) return;
  std::vector<CShape*> loads;
  m_pCase->GetShapeActiveList(kKindOverLoad, m_pSite, loads);
  SelectLayer(m_elementLayers[kCadSlotLoad]);
  SelectPen(9);
  for (const CShape* s : loads) {
    const auto* load = dynamic_cast<const CSpOverLoad*>(s);
    if (load == nullptr) continue;
    // The range may be swapped and the drawing points are written into the object, so this is done
    // on a copy and the model's load stays as typed.
    CSpOverLoad laid;
    laid.CopyKaju(load);
    // Laid on the terrain over its range whichever way round the range was typed.
    if (isvalids(laid.m_dXStart) && isvalids(laid.m_dXEnd) && laid.m_dXStart > laid.m_dXEnd)
      std::swap(laid.m_dXStart, laid.m_dXEnd);
    laid.SetDrawingData(terrain, 0.0);
    const int n = laid.GetSize();
    if (n > 0) {
      // Up from the ground at the first point, along the terrain 1 m higher, and down again at the
      // last point.
      AddPoint(laid.GetAt(0)->x, laid.GetAt(0)->y);
      for (int k = 0; k < n; ++k) AddPoint(laid.GetAt(k)->x, laid.GetAt(k)->y + 1.0);
      AddPoint(laid.GetAt(n - 1)->x, laid.GetAt(n - 1)->y);
      FlushPolyline();
      ClearPoints();
    }
    // Taken from the model's load, so the ends are put in order again here. A range typed as 20 to
    // 12 gives lo 12 and hi 20, and the uprights start at 13 because the outline has already drawn
    // the edge at 12.
    const double lo = std::min(load->m_dXStart, load->m_dXEnd), hi = std::max(load->m_dXStart, load->m_dXEnd);
    for (double x : qv::cadx::SteppedPositions(lo + 1.0, hi, 1.0, false)) {
      const double y = terrain->GetY(x);
      if (isvalids(y)) Line(x, y, x, y + 1.0);
    }
  }
}

// The crack is known only from the slices, so a case that cannot be sliced shows none, although
// its slip surface is still drawn.
void CCadExport::DrawCrack() {
  const CSliceList* slices = SectionSlices();
  double x1, y1, x2, y2;
  if (slices == nullptr || !slices->GetCrackCoordinates(&x1, &y1, &x2, &y2)) return;
  if (!CDPoint(x1, y1).IsValidPoint() || !CDPoint(x2, y2).IsValidPoint()) return;
  SelectLayer(m_elementLayers[kCadSlotCrack]);
  SelectPen(1);
  Line(x1, y1, x2, y2);
}

// A boring is a vertical line from its bottom to 3 m above its top, then a leader at 45 degrees
// carrying the name. One without a position or a top is left out.
void CCadExport::DrawBorings() {
  std::vector<CShape*> borings;
  m_pCase->GetShapeActiveList(kKindBoring, m_pSite, borings);
  const double hS = GetSmallTextHeight();
  SelectPen(1);
  for (const CShape* s : borings) {
    const auto* b = dynamic_cast<const CSpBoring*>(s);
    if (b == nullptr) continue;
    const double top = b->m_dValues[0];
    if (!isvalids(b->m_dX) || !isvalids(top)) continue;
    // A missing depth counts as 0, which leaves just the 3 m above the ground. With top 50 and
    // depth 20 the line runs from 30 to 53.
    const double depth = isvalids(b->m_dDepth) ? b->m_dDepth : 0.0;
    // The leader is as long as the name is wide in CP932 (half a character height a byte).
    const double d = static_cast<double>(qv::Cp932Length(b->GetName())) * hS / 2 / m_m;
    SelectLayer(m_elementLayers[kCadSlotBoring]);
    AddPoint(b->m_dX, top - depth);
    AddPoint(b->m_dX, top + 3.0);
    AddPoint(b->m_dX + d * std::cos(kQuarterPi), top + 3.0 + d * std::sin(kQuarterPi));
    FlushPolyline();
    ClearPoints();
    SelectLayer(m_elementLayers[kCadSlotText]);
    Text(b->GetName(), b->m_dX, top + 3.0, hS, qv::kTaLeft | qv::kTaBottom, kQuarterPi);
  }
}

// Draws an L-shaped axis along the left and bottom edges of the site. Ticks, labels and titles lie
// outside it at fixed distances in metres, so their gaps on paper change with the scale while the
// text size does not.
void CCadExport::DrawScale() {
  const CConditionList& s = *m_pSite;
  const double left = s.m_dXMin, right = s.m_dXMax, top = s.m_dYMax, bottom = s.m_dYMin;
  const double hS = GetSmallTextHeight(), hM = GetMediumTextHeight();
  SelectLayer(m_elementLayers[kCadSlotScale]);
  SelectPen(2);
  AddPoint(left, top);
  AddPoint(left, bottom);
  AddPoint(right, bottom);
  FlushPolyline();
  ClearPoints();
  using qv::cadx::SteppedPositions;
  for (double x : SteppedPositions(left, right, s.m_dGridPitchX, true)) Line(x, bottom, x, bottom - 1.0);
  // Turned upright, the text has its top edge facing left; moving it left by half its height
  // centres it on the tick.
  for (double x : SteppedPositions(left, right, s.m_dLabelPitchX, true))
    Text(Fixed0(x), x - hS / 2 / m_m, bottom - 1.5, hS, qv::kTaRight | qv::kTaTop, kHalfPi);
  for (double y : SteppedPositions(bottom, top, s.m_dGridPitchY, true)) Line(left, y, left - 1.0, y);
  for (double y : SteppedPositions(bottom, top, s.m_dLabelPitchY, true))
    Text(Fixed0(y), left - 1.5, y + hS / 2 / m_m, hS, qv::kTaRight | qv::kTaTop);
  SelectLayer(m_elementLayers[kCadSlotText]);
  Text("水平距離(m)", (left + right) / 2, bottom - 6.0, hM, qv::kTaCenter | qv::kTaTop);
  Text("標高(m)", left - 6.0, (bottom + top) / 2, hM, qv::kTaCenter | qv::kTaBottom, kHalfPi);
}

// Without anchors in force nothing is drawn. Otherwise the current index decides between the
// planned rows and the rows of the construction stages.
void CCadExport::DrawAnchors() {
  const CAnchorData* d = m_pTaisaku != nullptr ? AnchorsInForce(*m_pTaisaku) : nullptr;
  if (d == nullptr) return;
  SelectLayer(m_elementLayers[kCadSlotWorks]);
  const double bondLength = d->GetA(9), diameter = d->m_dBondDiameter;
  if (d->m_nCurIndex < 0) {
    // No stage chosen (no check yet): the rows every step lays, as planned.
    CCase* kase = d->m_pCase != nullptr ? d->m_pCase : m_pCase;
    // Planned rows all get the solid pen, since no stage divides them into installed and later
    // ones.
    SelectPen(1);
    for (const CAnchor& a : LaidAnchors(*d, m_pSite, kase)) DrawAnchor(a, bondLength, diameter);
    return;
  }
  // The rows installed up to the current stage solid, the later ones dotted.
  for (long i = 0; i < d->GetSizeAllAnchor(); ++i) {
    const CAnchor* a = d->GetArrayAnchor(i);
    if (a == nullptr || !a->HasRow()) continue;
    // Compared by position in the array, with empty places counted: at current index 2 the entries
    // 0 to 2 are solid and entry 3 onwards dotted.
    SelectPen(i > d->m_nCurIndex ? 3 : 1);
    DrawAnchor(*a, bondLength, diameter);
  }
}

// Draws the anchor's axis and then its bonded body as a closed outline that starts and ends at the
// tip. If the body cannot be formed the axis remains; without a valid tip neither is drawn.
void CCadExport::DrawAnchor(const CAnchor& a, double bondLength, double diameter) {
  const CDPoint tip = a.GetAnchorTip(bondLength);
  if (!tip.IsValidPoint()) return;
  Line(a.m_ptAnchor.x, a.m_ptAnchor.y, tip.x, tip.y);
  CDPoint body[4];
  if (!a.GetAnchorTaicyoPolygon(bondLength, diameter, body)) return;
  AddPoint(tip.x, tip.y);
  for (const CDPoint& p : body) AddPoint(p.x, p.y);
  AddPoint(tip.x, tip.y);
  FlushPolyline();
  ClearPoints();
}

// Marks a residual water line with short strokes hanging down from it.
void CCadExport::ResidualTicks(const CShape* base) {
  const CDPoint l = base->Left(), r = base->Right();
  if (!l.IsValidPoint() || !r.IsValidPoint() || m_pSite == nullptr) return;
  // The shorter step wins, so a short line still gets several strokes: on a site 90 m wide the
  // step is 3 m, but 2 m for a line of 10 m. The stroke length follows the larger side of the
  // site, here 90 / 60 = 1.5 m.
  const double step = std::min(m_pSite->GetWidth() / 30, (r.x - l.x) / 5);
  const double drop = std::max(m_pSite->GetWidth(), m_pSite->GetHight()) / 60;
  SelectLayer(m_elementLayers[kCadSlotTerrain]);
  SelectPen(1);
  for (double x : qv::cadx::SteppedPositions(l.x, r.x, step, true)) {
    const double y = base->GetY(x);
    if (isvalids(y)) Line(x, y, x, y - drop);
  }
}
