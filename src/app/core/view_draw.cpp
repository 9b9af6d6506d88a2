/*
 * Paints the section in layers, for the window through PaintSection and for a printed page through
 * DrawSectionInRect. Both set up the shared view transform first, because the site model, slip
 * extension, axes, slices and special settings drawn afterwards are placed through it. A
 * countermeasure drawing can take the place of the site model, and drawing owned elsewhere joins
 * in through the scene's hooks, each tested before it is called. The print path borrows the
 * caller's transform and puts it back on each way out, and it may also use up an entry of the
 * print state's point buffer.
 */
#include "app/core/view_draw.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "calc/case_calculation.h"
#include "lib/base/dc.h"
#include "lib/engine/site_binding.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/view_inf.h"

namespace qv {

namespace {

// The slices of the case's calculation on its own slip surface (a
// repeated-arc case's arcs are drawn apart).
void DrawSlices(DC* dc, ViewInf& vi, const SectionScene& scene, const CCase* kase) {
  // Element 0 of the slice display is the on/off switch; a value other than 1 draws no slices.
  if (!scene.slices || (*scene.slices)[0] != 1 || !scene.list || !kase) return;
  std::unique_ptr<CaseCalculation> own;
  if (!scene.calculations)
    own = std::make_unique<CaseCalculation>(scene.list, *kase, CaseCalculation::OwnSurface{});
  // calc is only a reference, so own is declared at function level to keep a locally made
  // calculation alive until the slices are drawn.
  const CaseCalculation& calc = own ? *own : scene.calculations->OwnSurface(*kase);
  // A case that cannot be sliced shows no slices; the calculation command
  // says why.
  if (calc.SliceCode() == 0) calc.Slices().Draw(dc, &vi, scene.slices);
}

// Where the case's slip surface ends under the ground, the part the
// extension settings add up to the ground (as the calculation takes it),
// dashed in the surface's colour.
void DrawSlipExtension(DC* dc, ViewInf& vi, const CConditionList* list, const CCase* kase) {
  // A null printed or window case ends here, so callers pass theirs unchecked.
  if (!list || !kase || kase->IsRepeatCaseSetting()) return;
  const int at = kase->GetActive(kKindSlideFace);
  if (at < 0 || !kase->IsVisible(kKindSlideFace, at)) return;
  const auto* face = dynamic_cast<const CSpSlideFace*>(kase->GetActiveShape(kKindSlideFace, list));
  const CShape* terrain = kase->GetActiveShape(kKindTopograph, list);
  if (!face || !terrain) return;
  const engine::SurfaceExtension ext =
      engine::SlideFaceExtension(*face, *terrain, engine::SlicingDirection(list));
  if (!ext.Any()) return;
  // The stored colour has red in its low byte and blue in its third: 0x0000FF gives (255, 0, 0).
  const std::uint32_t bgr = face->m_color;
  const Colour colour = Rgb(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                            static_cast<int>((bgr >> 16) & 0xFF));
  const Pen old = dc->SelectPen(Pen{PenStyle::Dash, 0, colour});
  for (const engine::EndExtension* x : {&ext.left, &ext.right}) {
    std::vector<Point> dev;
    for (const Pt& p : engine::ExtensionPolyline(*x)) dev.push_back(vi.LPtoDP(p.x, p.y));
    dc->Polyline(dev);
  }
  dc->SelectPen(old);
}

// Gives false when the case or the model is missing, and true for any nonzero answer of the case.
bool RightUpper(const CCase* kase, const CConditionList* list) {
  return kase && list && kase->IsRightUpper(list) != 0;
}

}  // namespace

void SetViewExtents(ViewInf& vi, const CConditionList& list) {
  vi.SetExtents(list.m_dXMin, list.m_dYMin, list.m_dXMax, list.m_dYMax);
}

void PaintSection(DC* dc, ViewInf& vi, const SectionScene& scene, Size client, Point scrollPos) {
  if (!dc) return;
  // The paint wipes any rubber band of the editable shape.
  CShape::bMovCap = false;
  vi.m_ptScroll = {};
  // Area and extents must be in place before CalcScale, which works from them. A zoomed view skips
  // the whole block, so its scale survives repaints.
  if (!vi.m_bZoomed) {
    PrepareFittedPaint(vi, client, scrollPos);
    if (scene.list) SetViewExtents(vi, *scene.list);
    vi.CalcScale();
  }

  // In the Newmark state the site model is drawn even though the countermeasure drawing is
  // switched on.
  const bool ownDrawing = scene.countermeasureDrawing && !scene.newmark;
  if (!ownDrawing) {
    if (scene.list) scene.list->Draw(dc, &vi, scene.kase);
    DrawSlipExtension(dc, vi, scene.list, scene.kase);
  } else if (scene.drawCountermeasure) {
    scene.drawCountermeasure(dc, &vi);
  }
  DrawAxesAndGrid(dc, vi, scene.axes);
  // The countermeasure's own drawing gets the axes but no arcs, slices or special settings.
  if (ownDrawing) return;

  if (scene.drawRepeatedArcs) scene.drawRepeatedArcs(dc, &vi);
  DrawSlices(dc, vi, scene, scene.kase);
  if (scene.kase && scene.list) {
    scene.kase->DrawSpecialSettings(dc, &vi, scene.list);
    if (scene.kase->IsRepeatCaseSetting() && scene.drawTansuiArc)
      scene.drawTansuiArc(dc, &vi, RightUpper(scene.kase, scene.list));
  }
  if (scene.countermeasureOverlay && scene.drawCountermeasure) scene.drawCountermeasure(dc, &vi);
}

void DrawWaterSurfaceTicks(DC* dc, ViewInf& vi, const CShape& surface, double siteWidth, double siteHeight) {
  if (!dc || surface.GetSize() == 0) return;
  surface.DrawSegment(dc, &vi, 1, nullptr);
  const double x1 = surface.Left().x, x2 = surface.Right().x;
  if (!isvalids(x1) || !isvalids(x2)) return;
  // For a site 60 wide and 30 high with a surface 20 wide, the step is min(2, 4) = 2 and the tick
  // length 60 / 60 = 1.
  const double step = std::min(siteWidth / 30.0, (x2 - x1) / 5.0);
  const double tick = std::max(siteWidth, siteHeight) / 60.0;
  auto drawTick = [&](double x) {
    const double y = surface.GetY(x);
    // A position where the surface has no height gets no tick; the others are still drawn.
    if (!isvalids(y)) return;
    CShape t;
    t.Add(CDPoint(x, y));
    t.Add(CDPoint(x, y - tick));
    t.DrawSegment(dc, &vi, 0, nullptr);
  };
  // Written as a negated comparison so that a NaN step is caught here too.
  if (!(step > 0) || !std::isfinite(step)) {
    drawTick(x1);  // no extent (or no site width): one tick, and the loop ends
    return;
  }
  // The small margin lets the exclusive count include a tick at the right end: from 0 to 20 in
  // steps of 2 there are 11 ticks, not 10. A refused count is -1, and the loop then draws nothing.
  const long n = AxisStepCount(x1, x2 + 1e-9, step, false);
  for (long i = 0; i < n; ++i) drawTick(x1 + static_cast<double>(i) * step);
}

void DrawSectionInRect(DC* dc, Rect rect, ViewInf& vi, const SectionScene& scene, PrintPictureState& ps) {
  if (!dc) return;
  // The rectangle is fixed in device units under the caller's mapping, then read back in LoMetric,
  // so it covers the same spot on the page. This must come before SetMapMode. LoMetric's y axis
  // points upwards, which can swap top and bottom, hence Normalized.
  const Rect device = dc->LPtoDP(rect);
  dc->SetMapMode(MapMode::LoMetric);
  const Rect r = dc->DPtoLP(device).Normalized();

  // A full copy, because the fields below are overwritten in place; a new early return after this
  // point must restore it as well.
  const ViewInf saved = vi;
  vi.m_ptScroll = {};
  vi.m_bZoomed = false;
  vi.m_bPrint = true;
  vi.m_szMargin = {100, 100};
  vi.m_szArea = r.Size();
  vi.m_ptRef = r.CenterPoint();
  if (scene.list) SetViewExtents(vi, *scene.list);
  vi.CalcScale();
  dc->IntersectClipRect(r);

  const int kind = ps.printKind;
  const bool own = scene.countermeasureDrawing;
  // These print kinds show the countermeasure's drawing in place of the site model; 17 and 18 also
  // need tansuiPrintFlag, and 10 needs repeatPrintRequest. The overlay hook is not called on this
  // path.
  if (own && ((kind >= 12 && kind <= 15) || ((kind == 17 || kind == 18) && ps.tansuiPrintFlag) ||
              (kind == 10 && ps.repeatPrintRequest))) {
    if (scene.drawCountermeasure) scene.drawCountermeasure(dc, &vi);
    DrawAxesAndGrid(dc, vi, scene.axes);
    vi = saved;
    return;
  }

  if (scene.list) scene.list->Draw(dc, &vi, ps.printCase);
  DrawSlipExtension(dc, vi, scene.list, ps.printCase);
  DrawAxesAndGrid(dc, vi, scene.axes);

  if (!own) {
    if (scene.drawRepeatedArcs) scene.drawRepeatedArcs(dc, &vi);
    DrawSlices(dc, vi, scene, ps.printCase);
    if (scene.kase && scene.list) {
      scene.kase->DrawSpecialSettings(dc, &vi, scene.list);
      if (scene.kase->IsRepeatCaseSetting()) {
        if (scene.drawTansuiArc) scene.drawTansuiArc(dc, &vi, RightUpper(scene.kase, scene.list));
        if (kind == 11 && !ps.tansuiPrintFlag && scene.tansuiWaterSurface)
          DrawWaterSurfaceTicks(dc, vi, *scene.tansuiWaterSurface, scene.list->GetWidth(),
                                scene.list->GetHight());
      }
    }
  } else {
    if (kind == 7) {
      // An empty buffer means the hook draws the water data; otherwise the front entry supplies
      // two horizontal lines across the site range.
      if (ps.pointBuffer.empty()) {
        if (scene.drawTansuiData) scene.drawTansuiData(dc, &vi);
      } else if (scene.list) {
        const Pt h = ps.pointBuffer.front();
        const CCase* work = ps.workCase ? ps.workCase : ps.printCase;
        const bool up = RightUpper(work, scene.list);
        for (double level : {h.x, h.y})
          CSpWaterLevel::LineWaterLev(dc, &vi, up, scene.list->m_dXMin, level, scene.list->m_dXMax, level);
        // Taking the entry out moves the next picture on: with (5, 3) and (6, 4) queued, the first
        // picture draws levels 5 and 3, the second 6 and 4. Drawing one picture twice therefore
        // uses two entries.
        ps.pointBuffer.erase(ps.pointBuffer.begin());
      }
    }
    DrawSlices(dc, vi, scene, ps.printCase);
  }
  if (scene.drawOverlay) scene.drawOverlay(dc, &vi);
  vi = saved;
}

}  // namespace qv
