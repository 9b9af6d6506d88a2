#include "calc/repeat_cfai_graph.h"

#include <algorithm>
#include <cstdio>

#include "lib/base/dc.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat/rep_mesh.h"

void CRepeatCFaiGraph::Extremes(const CArcCase* arc, double* maxC, double* maxTanPhi) {
  *maxC = *maxTanPhi = qv::kNoValue;
  const CRepMesh* mesh = arc ? arc->GetResultMesh() : nullptr;
  if (!mesh) return;
  for (const CRepMeshPoint& p : mesh->m_points) {
    if (!p.IsValid()) continue;
    if (isvalids(p.m_dC0) && p.m_dC0 > *maxC) *maxC = p.m_dC0;
    if (isvalids(p.m_dTanPhi0) && p.m_dTanPhi0 > *maxTanPhi) *maxTanPhi = p.m_dTanPhi0;
  }
}

void CRepeatCFaiGraph::SetClientArea(qv::DC*, const qv::Rect& rect, double maxTanPhi, double maxC) {
  // Room for the axis texts inside the frame.
  const int mx = rect.Width() / 10, my = rect.Height() / 10;
  m_rect = {rect.left + mx, rect.top + my, rect.right - mx / 2, rect.bottom - my};
  m_maxT = maxTanPhi > 0 ? 1.1 * maxTanPhi : 1.0;
  m_maxC = maxC > 0 ? 1.1 * maxC : 1.0;
}

qv::Point CRepeatCFaiGraph::Map(double t, double c) const {
  const double fx = t / m_maxT, fy = c / m_maxC;
  return {m_rect.left + static_cast<int>(fx * m_rect.Width()),
          m_rect.bottom - static_cast<int>(fy * m_rect.Height())};
}

void CRepeatCFaiGraph::PaintFrame(qv::DC* dc) {
  if (!dc) return;
  const qv::Pen old = dc->SelectPen(qv::SolidPen(1, qv::kBlack));
  dc->MoveTo(m_rect.left, m_rect.top);
  dc->LineTo(m_rect.left, m_rect.bottom);
  dc->LineTo(m_rect.right, m_rect.bottom);
  // Each axis's end value and name in one text: two texts at one point
  // overlap wherever a blank is narrower than a digit.
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f  tanφ", m_maxT);
  dc->TextOut(m_rect.right, m_rect.bottom, buf);
  std::snprintf(buf, sizeof buf, "%.1f  C", m_maxC);
  dc->TextOut(m_rect.left, m_rect.top, buf);
  dc->SelectPen(old);
}

void CRepeatCFaiGraph::PaintData(qv::DC* dc, const CArcCase* arc) {
  const CRepMesh* mesh = arc ? arc->GetResultMesh() : nullptr;
  if (!dc || !mesh) return;
  const qv::Pen old = dc->SelectPen(qv::SolidPen(1, qv::kBlack));
  for (const CRepMeshPoint& p : mesh->m_points) {
    if (!p.IsValid() || !isvalids(p.m_dC0) || !isvalids(p.m_dTanPhi0)) continue;
    // The graph shows c ≥ 0 and tan φ ≥ 0: the line of an arc that needs a
    // negative c or tan φ to hold has no point in it.
    if (p.m_dC0 < 0 || p.m_dTanPhi0 < 0) continue;
    dc->MoveTo(Map(0.0, p.m_dC0));
    dc->LineTo(Map(p.m_dTanPhi0, 0.0));
  }
  if (isvalids(arc->m_dDetC) && isvalids(arc->m_dDetTanPhi)) {
    const qv::Point c = Map(arc->m_dDetTanPhi, arc->m_dDetC);
    const int r = std::max(1, m_rect.Width() / 60);
    dc->SelectPen(qv::SolidPen(3, qv::kBlack));
    dc->Ellipse(qv::Rect{c.x - r, c.y - r, c.x + r, c.y + r});
  }
  dc->SelectPen(old);
}
