// The marks a printed section picture carries over the view's drawing: a
// scale bar (the picture has one scale in x and y, so a length in metres
// can be read off it) and, in a stability report, the safety factors of
// the printed slip surface written at its head, as its summary prints them.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "lib/base/dc.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/unit_filter.h"
#include "lib/sitemodel/view_inf.h"
#include "report/base/prn_klv.h"
#include "report/driver/print_driver.h"
#include "report/stable/prn_stable.h"

namespace qv::report {

namespace {

constexpr Colour kMarkColour = Rgb(0, 0, 0);
constexpr Colour kFsColour = Rgb(200, 0, 0);

Font MarkFont(const ViewInf* vi) {
  Font f;
  f.face = "MS Gothic";
  const double m = vi->GetFontMultiple();
  f.height = static_cast<int>(12 * m);
  f.width = static_cast<int>(6 * m);
  return f;
}

// The round length (1, 2 or 5 times a power of ten) nearest below a fifth
// of the width.
double BarLength(double width) {
  if (!(width > 0)) return 0;
  const double target = width / 5.0;
  const double p = std::pow(10.0, std::floor(std::log10(target)));
  for (double k : {5.0, 2.0, 1.0})
    if (k * p <= target) return k * p;
  return p;
}

std::string LengthText(double v) {
  char text[32];
  std::snprintf(text, sizeof text, v >= 1 ? "%.0f m" : "%g m", v);
  return text;
}

// The bar over the top right corner of the site, ticks at both ends and the
// middle, its length written above it.
void ScaleBar(DC* dc, ViewInf* vi, const CConditionList& list) {
  const double len = BarLength(list.m_dXMax - list.m_dXMin);
  if (!(len > 0) || !isvalids(list.m_dYMax)) return;
  const Point a = vi->LPtoDP(list.m_dXMax - len, list.m_dYMax);
  const Point b = vi->LPtoDP(list.m_dXMax, list.m_dYMax);
  const int up = vi->LPtoDP(0, 1).y >= vi->LPtoDP(0, 0).y ? 1 : -1;
  const int lift = 25 * up, tick = 12 * up;
  dc->SelectPen(SolidPen(3, kMarkColour));
  const std::vector<Point> bar = {
      {a.x, a.y + lift + tick}, {a.x, a.y + lift}, {b.x, b.y + lift}, {b.x, b.y + lift + tick}};
  dc->Polyline(bar);
  const int mid = (a.x + b.x) / 2;
  const std::vector<Point> middle = {{mid, a.y + lift}, {mid, a.y + lift + tick}};
  dc->Polyline(middle);
  dc->SelectFont(MarkFont(vi));
  dc->SetTextColor(kMarkColour);
  dc->SetBkMode(BkMode::Transparent);
  dc->SetTextAlign(kTaCenter | (up > 0 ? kTaBottom : kTaTop));
  dc->TextOut(mid, a.y + lift + tick + 4 * up, LengthText(len));
  dc->SetTextAlign(kTaRight | (up > 0 ? kTaBottom : kTaTop));
  dc->TextOut(a.x - 10, a.y + lift, "縮尺");
}

// "Fs=…" (and the seismic one) at the head of the case's active slip
// surface; the texts are the summary table's.
void SlipSurfaceFs(DC* dc, ViewInf* vi, CReportView& view, CCase& kase) {
  const CConditionList* list = view.GetConditionList();
  const CShape* face = list ? kase.GetActiveShape(kKindSlideFace, list) : nullptr;
  if (!face || face->GetSize() < 2) return;
  CPrnStable report;
  report.SetView(&view);
  report.SetCase(&kase);
  report.SetTansuiMode(0);
  double fsN = kNoValue, fsE = kNoValue;
  if (!report.SummaryFs(&fsN, &fsE) || !isvalids(fsN)) return;
  // The head of the sliding mass: the upper of its two ends on the ground
  // (a circle's own points may lie outside the ground).
  const CSliceList& slices = report.Calculation()->Slices();
  const CSlice* first = slices.GetSlicePtr(0);
  const CSlice* last = slices.GetSlicePtr(slices.GetSize() - 1);
  const bool leftHead = first->GetLeftTopY() >= last->GetRightTopY();
  const double hx = leftHead ? first->GetLeftX() : last->GetRightX();
  const double hy = leftHead ? first->GetLeftTopY() : last->GetRightTopY();
  auto text = [&](double fs) {
    const std::string t = report.FormatValue(fs, 7 + CUnitFilter::ValidDigit(13), 13, true);
    return t.substr(t.find_first_not_of(' '));
  };
  std::string label = face->GetName().empty() ? "Fs=" + text(fsN) : face->GetName() + "  Fs=" + text(fsN);
  if (isvalids(fsE)) label += "  Fs(地震時)=" + text(fsE);
  const Point p = vi->LPtoDP(hx, hy);
  const int up = vi->LPtoDP(0, 1).y >= vi->LPtoDP(0, 0).y ? 1 : -1;
  dc->SelectFont(MarkFont(vi));
  dc->SetTextColor(kFsColour);
  dc->SetBkMode(BkMode::Transparent);
  dc->SetTextAlign(kTaLeft | (up > 0 ? kTaBottom : kTaTop));
  dc->TextOut(p.x + 10, p.y + 10 * up, label);
}

}  // namespace

CReportView::SectionOverlay SectionMarks(CReportView& view) {
  return [&view](DC* dc, ViewInf* vi) {
    const CConditionList* list = view.GetConditionList();
    if (!dc || !vi || !list) return;
    const int saved = dc->SaveDC();
    ScaleBar(dc, vi, *list);
    // The stability report (kind 0) and the sections of the repeated-arc
    // print (kind 10) print the print case's slip surface.
    const int kind = view.GetPrintKindValue();
    if (CCase* c = view.GetPrintCase(); c && (kind == 0 || kind == 10)) SlipSurfaceFs(dc, vi, view, *c);
    dc->RestoreDC(saved);
  };
}

}  // namespace qv::report
