// The drawings of the construction stages over the section: the anchor
// works (every row installed up to the current anchor stage: free length
// thin, bond length thick beyond the slip surface, the head as a small
// square) and the ground of a project's current stage, with the soil
// removed and the fill placed so far hatched.

#include "lib/base/dc.h"
#include "lib/planning/construction/anchor_data.h"
#include "lib/planning/construction/construction_project.h"
#include "lib/planning/profile.h"
#include "lib/planning/step_picture.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/view_inf.h"

void DrawAnchorWorks(const CAnchorData& d, qv::DC* dc, ViewInf* vi, bool withSection) {
  if (!dc || !vi) return;
  if (withSection && d.m_pList && d.m_pCase) d.m_pList->Draw(dc, vi, d.m_pCase);
  const double la = qv::isvalids(d.GetA(9)) ? d.GetA(9) : 0.0;
  const qv::Pen oldPen = dc->SelectPen(qv::SolidPen(1, qv::Rgb(200, 0, 0)));
  for (long i = 1; i <= d.m_nCurIndex && i < d.GetSizeAllAnchor(); ++i) {
    const CAnchor* a = d.GetArrayAnchor(i);
    if (!a || !a->HasRow()) continue;
    const CDPoint tip = a->GetAnchorTip(la);
    if (!tip.IsValidPoint()) continue;
    const qv::Pt head = a->m_ptAnchor.ToPt(), bond0 = a->GetAnchorTip(0.0).ToPt(), bond1 = tip.ToPt();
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

void DrawProjectStage(const CProjectLineData& p, qv::DC* dc, ViewInf* vi) {
  if (!dc || !vi) return;
  const CProjectLineBase* b = p.GetBase();
  if (p.m_pList && b->m_pBaseCase) p.m_pList->Draw(dc, vi, b->m_pBaseCase);
  const int i = b->m_nCurStage;
  if (i < 0 || i >= static_cast<int>(b->m_grounds.size())) return;
  const std::vector<qv::Pt>& ground = b->m_grounds[static_cast<std::size_t>(i)];
  // The soil removed and the fill placed so far, between the ground before
  // the works and the stage's.
  std::vector<qv::Pt> before;
  if (const CShape* t =
          p.m_pList && b->m_pBaseCase ? b->m_pBaseCase->GetActiveShape(kKindTopograph, p.m_pList) : nullptr)
    for (const CDPoint& q : t->Points())
      if (q.IsValidPoint()) before.push_back(q.ToPt());
  if (qv::earthwork::IsProfile(before) && qv::earthwork::IsProfile(ground))
    qv::DrawEarthBodies(dc, *vi, qv::earthwork::RegionsAbove(ground, before),
                        qv::earthwork::RegionsAbove(before, ground));
  std::vector<qv::Point> pts;
  for (const qv::Pt& q : ground) pts.push_back(vi->LPtoDP(q));
  const qv::Pen old = dc->SelectPen(qv::SolidPen(3, qv::Rgb(0, 120, 200)));
  dc->Polyline(pts);
  dc->SelectPen(old);
}
