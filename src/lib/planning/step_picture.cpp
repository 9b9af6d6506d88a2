// The picture of a study's row over the section (see step_picture.h).

#include "lib/planning/step_picture.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "lib/base/dc.h"
#include "lib/engine/core/surface.h"
#include "lib/planning/profile.h"
#include "lib/planning/study_forms.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/view_inf.h"

namespace qv {

namespace {

using Polyline = StepPicture::Polyline;

// Points along an arc piece: enough that a circle reads as one.
constexpr int kArcSamples = 48;

// The stretches of y(x) over [x0, x1] where `below(x)` holds, sampled;
// each ends exactly where it stops holding (found by bisection).
std::vector<Polyline> Stretches(double x0, double x1, const std::function<double(double)>& y,
                                const std::function<bool(double)>& below) {
  std::vector<Polyline> out;
  // The negated test also turns away a NaN bound, for which x1 <= x0 would be false.
  if (!(x1 > x0)) return out;
  // Halves the bracket fifty times, keeping a on the side that answers as it did at the start; a 1
  // m bracket shrinks to about 1e-15 m.
  auto edge = [&](double a, double b) {  // below(a) != below(b)
    const bool left = below(a);
    for (int i = 0; i < 50; ++i) {
      const double m = 0.5 * (a + b);
      (below(m) == left ? a : b) = m;
    }
    const double x = 0.5 * (a + b);
    return Pt{x, y(x)};
  };
  // A crossing is noticed only when two neighbouring samples differ: over 96 m the 192 steps are
  // 0.5 m each, so a narrower stretch can fall between them.
  const int n = kArcSamples * 4;
  Polyline cur;
  double prev = x0;
  for (int i = 0; i <= n; ++i) {
    const double x = x0 + (x1 - x0) * i / n;
    const bool in = below(x);
    // The crossing point belongs to the stretch on either side of the change: it is the first
    // point on entering and the last on leaving, after which cur starts empty again.
    if (i > 0 && in != below(prev)) {
      const Pt e = edge(prev, x);
      cur.push_back(e);
      if (!in) {
        out.push_back(std::move(cur));
        cur.clear();
      }
    }
    if (in) cur.push_back({x, y(x)});
    prev = x;
  }
  // A stretch that still holds at x1 has no crossing to end it, so it is stored here.
  if (cur.size() >= 2) out.push_back(std::move(cur));
  return out;
}

void DrawLine(DC* dc, ViewInf& vi, const Polyline& line, bool closed) {
  if (line.size() < 2) return;
  std::vector<Point> pts;
  pts.reserve(line.size() + 1);
  for (const Pt& p : line) pts.push_back(vi.LPtoDP(p));
  // Polyline joins only consecutive points, so a closed outline needs its first point again at the
  // end.
  if (closed) pts.push_back(pts.front());
  dc->Polyline(pts);
}

// Polygon closes the outline itself, so the first point is not repeated; fewer than three points
// enclose no area.
void FillArea(DC* dc, ViewInf& vi, const Polyline& outline) {
  if (outline.size() < 3) return;
  std::vector<Point> pts;
  pts.reserve(outline.size());
  for (const Pt& p : outline) pts.push_back(vi.LPtoDP(p));
  dc->Polygon(pts);
}

}  // namespace

std::vector<Polyline> SlipLines(const engine::SlipSurface& s, const std::vector<Pt>& ground) {
  std::vector<Polyline> out;
  if (s.isCircle) {
    const Circle& c = s.circle;
    if (!(c.r > 0)) return out;
    // At the ends x = c.c.x ± r rounding can make the radicand slightly negative; the clamp to 0
    // keeps the root from giving NaN.
    auto y = [&c](double x) {
      return c.c.y - std::sqrt(std::max(0.0, c.r * c.r - (x - c.c.x) * (x - c.c.x)));
    };
    // For a centre at (0, 10), r = 5 and flat ground at y = 6, the arc is under the ground where
    // the root is at least 4, which gives one stretch from x = -3 to 3. The 1e-9 lets an arc that
    // just touches the ground count as below it.
    return Stretches(c.c.x - c.r, c.c.x + c.r, y,
                     [&](double x) { return y(x) <= earthwork::LineY(ground, x) + 1e-9; });
  }
  if (s.pieces.empty()) return out;
  Polyline line;
  // The crack's top shares its x with the first piece's start, so the join between them is drawn
  // as a vertical line.
  if (s.crackLeft) line.push_back({s.pieces.front().x0, s.crackLeftTop});
  for (const engine::SurfacePiece& p : s.pieces) {
    const int n = p.isArc ? kArcSamples : 1;
    for (int i = 0; i <= n; ++i) {
      const double x = p.x0 + (p.x1 - p.x0) * i / n;
      const Pt pt{x, p.YAt(x)};
      // Adjoining pieces repeat their common end point, which is dropped only when it matches
      // exactly; a different y at the same x stays as a vertical step.
      if (line.empty() || line.back().x != pt.x || line.back().y != pt.y) line.push_back(pt);
    }
  }
  if (s.crackRight) line.push_back({s.pieces.back().x1, s.crackRightTop});
  out.push_back(std::move(line));
  return out;
}

// The ground must run in ascending x, since Stretches returns nothing when the last x is not
// beyond the first. The comparison is strict, so ground exactly at the level carries no water. On
// a straight slope from (0, 10) to (20, 0) with level 4, the surface runs from x = 12 to 20.
std::vector<Polyline> ReservoirLines(const std::vector<Pt>& ground, double level) {
  if (ground.size() < 2 || !isvalids(level)) return {};
  return Stretches(
      ground.front().x, ground.back().x, [level](double) { return level; },
      [&](double x) { return earthwork::LineY(ground, x) < level; });
}

void DrawEarthBodies(DC* dc, ViewInf& vi, const std::vector<Polyline>& cuts,
                     const std::vector<Polyline>& fills) {
  if (!dc) return;
  dc->SaveDC();
  // The bodies hatched (the site shows through), then their outlines.
  dc->SelectPen(NullPen());
  dc->SelectBrush(HatchBrush(Hatch::BDiagonal, kCutColour));
  for (const auto& l : cuts) FillArea(dc, vi, l);
  dc->SelectBrush(HatchBrush(Hatch::FDiagonal, kFillColour));
  for (const auto& l : fills) FillArea(dc, vi, l);
  dc->SelectBrush(NullBrush());
  // Outlines follow both sets of hatching, so no hatch lines cross over them.
  dc->SelectPen(SolidPen(2, kCutColour));
  for (const auto& l : cuts) DrawLine(dc, vi, l, true);
  dc->SelectPen(SolidPen(2, kFillColour));
  for (const auto& l : fills) DrawLine(dc, vi, l, true);
  dc->RestoreDC();
}

void DrawStepPicture(DC* dc, ViewInf& vi, const StepPicture& picture) {
  if (!dc) return;
  dc->SaveDC();
  // DrawEarthBodies restores the pens and brushes it selects, and the slip surface is drawn last
  // so that it lies over the bodies and the water.
  DrawEarthBodies(dc, vi, picture.cuts, picture.fills);
  dc->SelectPen(SolidPen(1, Rgb(0, 0, 230)));
  DrawLine(dc, vi, picture.water, false);
  dc->SelectPen(SolidPen(2, Rgb(0, 0, 230)));
  for (const auto& l : picture.reservoir) DrawLine(dc, vi, l, false);
  dc->SelectPen(SolidPen(3, Rgb(200, 0, 200)));
  for (const auto& l : picture.slip) DrawLine(dc, vi, l, false);
  dc->RestoreDC();
}

// The form fills a local picture that is moved into the object only on success. A negative row, a
// refusal or an empty picture goes to HideStudyRow instead, so the previous row's picture does not
// linger. The refusal's message is not passed on.
bool ShowStudyRow(CTaisakukou& t, const StudyForm& form, int row) {
  StepPicture p;
  std::string why;
  if (row >= 0 && form.RowPicture(row, &p, &why) && !p.Empty()) {
    t.m_stepPicture = std::make_unique<StepPicture>(std::move(p));
    t.m_bDrawing = 1;
    return true;
  }
  HideStudyRow(t);
  return false;
}

// The picture and the flag change together here, as they do in ShowStudyRow.
void HideStudyRow(CTaisakukou& t) {
  t.m_stepPicture.reset();
  t.m_bDrawing = 0;
}

}  // namespace qv
