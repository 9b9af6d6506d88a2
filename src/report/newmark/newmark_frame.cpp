#include "report/newmark/newmark_frame.h"

#include <cmath>
#include <numbers>

#include "lib/base/dc.h"
#include "lib/engine/newmark/newmark_arcs.h"
#include "lib/planning/newmark/newmark_analysis.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/shape.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/view_inf.h"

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

// The polyline in red over the section.
void DrawOverSection(CReportView& view, qv::DC* g, const qv::Rect& rect, std::vector<std::vector<qv::Pt>> lines) {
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
  const CNewmarkCommon* nm = t ? t->PrintedNewmark() : nullptr;
  const DatNewmark* fin = nm ? nm->GetFinalResult() : nullptr;
  if (fin && nm->WhatNM() == CNewmarkData::kSlipKind) {
    const auto moved = NewmarkMovedRaSurface(*nm, NewmarkRestRotation(*nm));
    if (moved[1].empty()) {
      view.DrawSectionInRect(g, rect);
      return;
    }
    DrawOverSection(view, g, rect, {moved.begin(), moved.end()});
    return;
  }
  int index = -1;
  const auto* arc = nm && nm->WhatNM() == CNewmarkData::kArcsKind ? nm->GetCurrentSelectRes(index) : nullptr;
  const auto turned = fin && arc ? TurnedArc(*nm, NewmarkRestRotation(*nm)) : std::nullopt;
  if (!turned) {
    view.DrawSectionInRect(g, rect);
    return;
  }
  const CShape* terrain =
      nm->m_pCase ? nm->m_pCase->GetActiveShape(kKindTopograph, view.GetConditionList()) : nullptr;
  DrawOverSection(view, g, rect, {TurnedMass(terrain, *turned, arc->xl, arc->xr)});
}

}  // namespace qv::report
