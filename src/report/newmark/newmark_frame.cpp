#include "report/newmark/newmark_frame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "lib/base/dc.h"
#include "lib/engine/newmark/newmark_arcs.h"
#include "lib/planning/newmark/newmark_analysis.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/view_inf.h"
#include "lib/planning/newmark/newmark_state.h"

namespace qv::report {

std::vector<qv::Pt> TurnedMass(const CShape* terrain, const NewmarkTurnedArc& arc, double xl, double xr) {
  std::vector<qv::Pt> out;
  if (!(arc.r > 0.0) || !(xr > xl)) return out;
  // The turned arc from its left to its right end through the bottom of
  // the circle (the turn is far below a half turn).
  double a0 = std::atan2(arc.yl - arc.cy, arc.xl - arc.cx);
  double a1 = std::atan2(arc.yr - arc.cy, arc.xr - arc.cx);
  if (a0 > -std::numbers::pi / 2) a0 -= 2 * std::numbers::pi;
  if (a1 < a0) a1 += 2 * std::numbers::pi;
  constexpr int kSteps = 48;
  for (int i = 0; i <= kSteps; ++i) {
    const double a = a0 + (a1 - a0) * i / kSteps;
    out.push_back({arc.cx + arc.r * std::cos(a), arc.cy + arc.r * std::sin(a)});
  }
  // Then the ground that lay between the ends, turned with the mass.
  if (terrain)
    for (int i = terrain->GetSize() - 1; i >= 0; --i) {
      const CDPoint* p = terrain->GetAt(i);
      if (!p || !(p->x > xl && p->x < xr)) continue;
      qv::Pt q;
      arc.Turn(p->x, p->y, q.x, q.y);
      out.push_back(q);
    }
  out.push_back({arc.xl, arc.yl});
  return out;
}

namespace {

// The site range narrowed, while the frame is drawn, to the ground of the
// case and the moved mass: the range set for the screen (often the whole
// model, or a round 100 m) would draw the slope in a corner of the wide
// frame.  Rounded out to whole 5 m (10 m past 200 m) so that the axes keep
// round labels; the site range is back when the scope ends.
class FittedRange {
 public:
  FittedRange(CConditionList* list, const CCase* kase, const std::vector<std::vector<qv::Pt>>& lines)
      : m_list(list) {
    if (!list) return;
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    auto take = [&](double x, double y) {
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    };
    if (const CShape* t = kase ? kase->GetActiveShape(kKindTopograph, list) : nullptr)
      for (int i = 0; i < t->GetSize(); ++i)
        if (const CDPoint* p = t->GetAt(i)) take(p->x, p->y);
    for (const auto& line : lines)
      for (const qv::Pt& p : line) take(p.x, p.y);
    if (!(x1 > x0) || !(y1 >= y0)) return;
    const double span = std::max(x1 - x0, y1 - y0), step = span > 200 ? 10.0 : 5.0, margin = 0.05 * span;
    m_saved[0] = list->m_dXMin, m_saved[1] = list->m_dYMin, m_saved[2] = list->m_dXMax,
    m_saved[3] = list->m_dYMax;
    m_active = true;
    list->m_dXMin = std::floor((x0 - margin) / step) * step;
    list->m_dXMax = std::ceil((x1 + margin) / step) * step;
    list->m_dYMin = std::floor((y0 - margin) / step) * step;
    list->m_dYMax = std::ceil((y1 + margin) / step) * step;
  }
  ~FittedRange() {
    if (!m_active) return;
    m_list->m_dXMin = m_saved[0], m_list->m_dYMin = m_saved[1], m_list->m_dXMax = m_saved[2],
    m_list->m_dYMax = m_saved[3];
  }
  FittedRange(const FittedRange&) = delete;
  FittedRange& operator=(const FittedRange&) = delete;

 private:
  CConditionList* m_list;
  bool m_active = false;
  double m_saved[4] = {};
};

// The polyline in red over the section.
void DrawOverSection(CReportView& view, qv::DC* g, const qv::Rect& rect,
                     std::vector<std::vector<qv::Pt>> lines) {
  view.DrawSectionWithOverlay(g, rect, [lines = std::move(lines)](qv::DC* dc, ViewInf* vi) {
    if (!vi) return;
    const qv::Pen old = dc->SelectPen(qv::SolidPen(4, qv::Rgb(230, 0, 0)));
    for (const auto& line : lines) {
      if (line.size() < 2) continue;
      std::vector<qv::Point> pts;
      for (const qv::Pt& p : line) pts.push_back(vi->LPtoDP(p));
      dc->Polyline(pts);
    }
    dc->SelectPen(old);
  });
}

}  // namespace

void DrawNewmarkFrame(CReportView& view, qv::DC* g, const qv::Rect& rect) {
  const CTaisakukou* t = view.GetTaisakukou();
  const CNewmarkCommon* nm = t ? PrintedNewmark(*t) : nullptr;
  const DatNewmark* fin = nm ? nm->GetFinalResult() : nullptr;
  const CCase* kase = nm ? nm->m_pCase : nullptr;
  if (fin && nm->WhatNM() == CNewmarkData::kSlipKind) {
    const auto moved = NewmarkMovedRaSurface(*nm, NewmarkRestRotation(*nm));
    const std::vector<std::vector<qv::Pt>> lines(moved.begin(), moved.end());
    FittedRange range(view.GetConditionList(), kase, lines);
    if (moved[1].empty()) {
      view.DrawSectionInRect(g, rect);
      return;
    }
    DrawOverSection(view, g, rect, lines);
    return;
  }
  int index = -1;
  const auto* arc = nm && nm->WhatNM() == CNewmarkData::kArcsKind ? nm->GetCurrentSelectRes(index) : nullptr;
  const auto turned = fin && arc ? TurnedArc(*nm, NewmarkRestRotation(*nm)) : std::nullopt;
  if (!turned) {
    FittedRange range(view.GetConditionList(), kase, {});
    view.DrawSectionInRect(g, rect);
    return;
  }
  const CShape* terrain =
      nm->m_pCase ? nm->m_pCase->GetActiveShape(kKindTopograph, view.GetConditionList()) : nullptr;
  std::vector<std::vector<qv::Pt>> lines{TurnedMass(terrain, *turned, arc->xl, arc->xr)};
  FittedRange range(view.GetConditionList(), kase, lines);
  DrawOverSection(view, g, rect, std::move(lines));
}

}  // namespace qv::report
