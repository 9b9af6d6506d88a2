#include "report/newmark/newmark_frame.h"

#include <cmath>
#include <numbers>

#include "lib/base/dc.h"
#include "lib/engine/newmark/newmark_arcs.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/shape.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/view_inf.h"

namespace qv::report {

namespace {

qv::Pt Turn(qv::Pt p, qv::Pt c, double a) {
  const double dx = p.x - c.x, dy = p.y - c.y;
  return {c.x + dx * std::cos(a) - dy * std::sin(a), c.y + dx * std::sin(a) + dy * std::cos(a)};
}

}  // namespace

std::vector<qv::Pt> TurnedMass(const CShape* terrain, qv::Pt centre, double r, qv::Pt left, qv::Pt right,
                               double theta) {
  std::vector<qv::Pt> out;
  if (!(r > 0.0) || !(right.x > left.x)) return out;
  // Angles of the ends, the arc going through the bottom of the circle.
  double a0 = std::atan2(left.y - centre.y, left.x - centre.x);
  double a1 = std::atan2(right.y - centre.y, right.x - centre.x);
  if (a0 > -std::numbers::pi / 2) a0 -= 2 * std::numbers::pi;
  if (a1 < a0) a1 += 2 * std::numbers::pi;
  constexpr int kSteps = 48;
  for (int i = 0; i <= kSteps; ++i) {
    const double a = a0 + (a1 - a0) * i / kSteps;
    out.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  if (terrain)
    for (int i = terrain->GetSize() - 1; i >= 0; --i) {
      const CDPoint* p = terrain->GetAt(i);
      if (p && p->x > left.x && p->x < right.x) out.push_back({p->x, p->y});
    }
  out.push_back(left);
  // Down the slope: the mass slides towards the lower end.
  const double turn = right.y > left.y ? -theta : theta;
  for (qv::Pt& p : out) p = Turn(p, centre, turn);
  return out;
}

void DrawNewmarkFrame(CReportView& view, qv::DC* g, const qv::Rect& rect) {
  const CTaisakukou* t = view.GetTaisakukou();
  const CNewmarkCommon* nm = t ? t->PrintedNewmark() : nullptr;
  const DatNewmark* fin = nm ? nm->GetFinalResult() : nullptr;
  int index = -1;
  const auto* arc = nm && nm->WhatNM() == CNewmarkData::kArcsKind ? nm->GetCurrentSelectRes(index) : nullptr;
  if (!fin || !arc) {
    view.DrawSectionInRect(g, rect);
    return;
  }
  const CShape* terrain =
      nm->m_pCase ? nm->m_pCase->GetActiveShape(kKindTopograph, view.GetConditionList()) : nullptr;
  const std::vector<qv::Pt> mass =
      TurnedMass(terrain, {arc->x, arc->y}, arc->r, {arc->xl, arc->yl}, {arc->xr, arc->yr}, fin->GetRot());
  view.DrawSectionWithOverlay(g, rect, [mass](qv::DC* dc, ViewInf* vi) {
    if (mass.size() < 2 || !vi) return;
    std::vector<qv::Point> pts;
    for (const qv::Pt& p : mass) pts.push_back(vi->LPtoDP(p));
    const qv::Pen old = dc->SelectPen(qv::SolidPen(4, qv::Rgb(230, 0, 0)));
    dc->Polyline(pts);
    dc->SelectPen(old);
  });
}

}  // namespace qv::report
