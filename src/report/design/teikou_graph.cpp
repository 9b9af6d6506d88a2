// The pile-range graphs (see teikou_graph.h).

#include "report/design/teikou_graph.h"

#include <algorithm>
#include <memory>

#include "calc/case_calculation.h"
#include "calc/slice_figure.h"
#include "lib/base/dc.h"
#include "lib/pagelayout/page_draw.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/piles/piles_state.h"
#include "report/base/report_view.h"

namespace qv::report {

namespace {

const Colour kRange = Rgb(0, 90, 220);
const Colour kPr = Rgb(160, 160, 160);

void Legend(DC* g, const Rect& r) {
  g->SelectBrush(NullBrush());
  g->SelectPen(SolidPen(10, kBlack));
  g->Rectangle(r);
  layout::TextStyle st;
  st.points = 9;
  const char* const texts[3] = {"有効抵抗力 Ru", "必要抑止力 Pr", "杭範囲"};
  const Pen pens[3] = {SolidPen(10, kBlack), SolidPen(10, kPr), SolidPen(60, kRange)};
  // The page's mapping has y upwards: the frame's upper edge is its larger
  // y; the text boxes count downwards from the page top.
  const int left = std::min(r.left, r.right), below = -std::max(r.top, r.bottom);
  for (int i = 0; i < 3; ++i) {
    const int y = below + 300 + 360 * i;
    g->SelectPen(pens[i]);
    g->MoveTo(left + 200, -y);
    g->LineTo(left + 900, -y);
    layout::DrawStyledText(*g, texts[i], {left + 1050, y - 150, left + 4000, 0}, st, false);
  }
}

}  // namespace

bool DrawTeikouGraph(CReportView& view, DC* divisionDC, Rect divisionRect, DC* rangeDC, Rect rangeRect,
                     DC* legendDC, Rect legendRect) {
  CTaisakukou* t = view.GetTaisakukou();
  CConditionList* list = view.GetConditionList();
  if (!t || !list || !Piles(*t).m_kuiTeikou.m_pCase || !divisionDC || !rangeDC) {
    if (legendDC) Legend(legendDC, legendRect);
    return false;
  }
  const CKuiTeikouData& d = Piles(*t).m_kuiTeikou;
  // One figure: the slice division over Ru, across both frames (printed
  // pages have y upwards: a frame's top is its larger y).
  const bool up = divisionRect.top >= divisionRect.bottom;
  const Rect a = divisionRect.Normalized(), b = rangeRect.Normalized();
  const Rect u{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
               std::max(a.bottom, b.bottom)};
  const Rect all = up ? Rect{u.left, u.bottom, u.right, u.top} : u;
  CSliceFigure fig;
  divisionDC->SelectPen(SolidPen(0, kBlack));
  fig.SetTarget(all, divisionDC);
  std::unique_ptr<CaseCalculation> own;
  const bool drawn = fig.Draw(view.PictureCalculation(*d.m_pCase, own));
  if (legendDC) Legend(legendDC, legendRect);
  if (!drawn) return false;
  // The pile range along the Pr line, with its ends marked down to Ru = 0.
  DC* g = rangeDC;
  if (!isvalids(d.m_dPr)) return true;
  // A force below the Ru axis (no restraint needed) marks along its foot.
  const int yPr = fig.DeviceRu(std::max(d.m_dPr, fig.GetRuBottom())), y0 = fig.DeviceRu(0);
  for (int k = 0; k < 4; k += 2) {
    if (!isvalids(d.m_dX[k]) || !isvalids(d.m_dX[k + 1])) continue;
    const int x0 = fig.DeviceX(d.m_dX[k]), x1 = fig.DeviceX(d.m_dX[k + 1]);
    g->SelectPen(SolidPen(60, kRange));
    g->MoveTo(x0, yPr);
    g->LineTo(x1, yPr);
    g->SelectPen(SolidPen(10, kRange));
    for (int x : {x0, x1}) {
      g->MoveTo(x, y0);
      g->LineTo(x, yPr);
    }
  }
  return true;
}

}  // namespace qv::report
