// The anchor works over the section: the case's section, then every row
// installed up to the current anchor stage (free length thin, bond length
// thick beyond the slip surface, the head as a small square).

#include <cmath>

#include "lib/base/dc.h"
#include "lib/planning/anchor_data.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/view_inf.h"

void DrawAnchorWorks(const CAnchorData& d, qv::DC* dc, ViewInf* vi) {
  if (!dc || !vi) return;
  if (d.m_pList && d.m_pCase) d.m_pList->Draw(dc, vi, d.m_pCase);
  const double la = qv::isvalids(d.GetA(9)) ? d.GetA(9) : 0.0;
  const qv::Pen oldPen = dc->SelectPen(qv::SolidPen(1, qv::Rgb(200, 0, 0)));
  for (long i = 1; i <= d.m_nCurIndex && i < d.GetSizeAllAnchor(); ++i) {
    const CAnchor* a = d.GetArrayAnchor(i);
    if (!a || !a->m_ptAnchor.IsValidPoint() || !a->m_ptCross.IsValidPoint()) continue;
    const qv::Pt head = a->m_ptAnchor.ToPt(), cross = a->m_ptCross.ToPt();
    const double len = std::hypot(cross.x - head.x, cross.y - head.y);
    if (!(len > 0)) continue;
    const qv::Pt dir{(cross.x - head.x) / len, (cross.y - head.y) / len};
    const double free = qv::isvalids(a->m_dLengthFree) ? a->m_dLengthFree : len;
    const qv::Pt bond0 = head + dir * free, bond1 = head + dir * (free + la);
    dc->SelectPen(qv::SolidPen(1, qv::Rgb(200, 0, 0)));
    dc->MoveTo(vi->LPtoDP(head));
    dc->LineTo(vi->LPtoDP(bond0));
    dc->SelectPen(qv::SolidPen(4, qv::Rgb(200, 0, 0)));
    dc->LineTo(vi->LPtoDP(bond1));
    const qv::Point h = vi->LPtoDP(head);
    dc->SelectPen(qv::SolidPen(1, qv::Rgb(200, 0, 0)));
    dc->Rectangle(h.x - 3, h.y - 3, h.x + 4, h.y + 4);
  }
  dc->SelectPen(oldPen);
}
