// The Newmark report's two tables: the list of the searched arcs with their
// yield coefficients (after the conditions of the repeated-arc search) and
// the time history of the current record, one row per step, with the
// analysis's constants in its header.
#include "lib/engine/repeat_list.h"
#include "report/base/cell_format.h"
#include "report/base/report_view.h"
#include "report/newmark/prn_newmark.h"
#include "report/repeatarc/prn_repeat_arc.h"

namespace {

using qv::report::RB;

constexpr const char* kRes1 = "NewmarkResult1.hfm";
constexpr int kListRows = 43;     // rows of a result-list page
constexpr int kHistoryRows = 40;  // rows of a time-history page

}  // namespace

// The conditions and the list share a page where possible, so the line count returned by the
// conditions decides where the list starts. A null arc set is passed on when the repeat list or
// the arc case is missing.
void CPrnNewmark::PrintArcResultList() {
  int lines = 0;
  {
    // The search's conditions, by the repeated-arc report; binding it to
    // the view empties every slot.
    CPrnRepeatArc arcs;
    arcs.SetView(m_pView);
    arcs.SetCase(m_pCase);
    const CArcSetRadius* set =
        m_in.repeats && m_in.arcCase ? m_in.repeats->GetActiveArcset(m_in.arcCase) : nullptr;
    lines = arcs.PrintArcSetConditions(set, m_in.arcCase);
  }
  LayArcList(lines);
}

// The variable first is the row index, modulo 43, at which a page closes. After 20 condition lines
// it is 43 - 20 - 4 = 19: rows 0 to 18 stay on this page and breaks fall at 19, 62 and so on, 43
// rows apart. A fresh page gives 39. At the limit of 33 lines it is still 6, so row 0 never
// breaks.
void CPrnNewmark::LayArcList(int conditionLines) {
  int first = 0;
  if (conditionLines > 33) {
    NewPage(false);
    first = 39;
  } else {
    PrintLineGap(1);
    first = kListRows - conditionLines - 4;
  }
  // The rows below reuse slots 41 to 43, so the filter texts have to be laid before the loop
  // starts.
  SetItem(41, FilterText(m_in.kyFilter, m_in.kyLimit, "%.3lf > 降伏震度"));
  SetItem(42, FilterText(m_in.fsFilter, m_in.fsLimit, "%.3lf > 安全率 "));
  SetItem(43, FilterText(m_in.depthFilter, m_in.depthLimit, "%.3lf < 深度 "));
  LayBlock(kRes1, 1, "8");
  LayBlock(kRes1, 1, "9");
  for (std::size_t k = 0; k < m_in.arcs.size(); ++k) {
    const NewmarkPrintArc& a = m_in.arcs[k];
    const int i = static_cast<int>(k);
    SetItem(41, std::to_string(i + 1));
    SetItem(42, RB(a.x, 8, 33));
    SetItem(43, RB(a.y, 8, 33));
    SetItem(44, RB(a.r, 8, 33));
    SetItem(48, ListFsText(a.fs));
    SetItem(45, KyText(a.kyPeak, 8));
    SetItem(46, m_in.residual ? KyText(a.kyResidual, 8) : std::string());
    SetItem(47, RB(a.depth, 8, 33));
    // The break comes before the row is laid, so row i opens the new page with the slots already
    // filled for it.
    if (i % kListRows == first) {
      LayBlock(kRes1, 1, "11");
      NewPage(false);
      LayBlock(kRes1, 1, "9");
    }
    LayBlock(kRes1, 1, "10");
  }
  // Closes the last page's piece; with no arcs listed, the headings and this closing block are all
  // that prints.
  LayBlock(kRes1, 1, "11");
}

void CPrnNewmark::PrintTimeHistory() {
  if (!m_in.HasSteps()) return;
  const DatNewmarkArray& steps = *m_in.series;
  const bool repeat = m_in.repeatKind;
  const std::string file = repeat ? "NewmarkResult2.hfm" : "NewmarkResult2Ra.hfm";
  const bool moved = m_in.moved != 0;
  const char* header = moved ? "12" : "7";
  const char* heads = moved ? "13" : "8";
  const char* row = moved ? "14" : "9";
  const char* closing = moved ? "15" : "11";
  // Rows on the first page, fewer than the 40 of later pages because the header stands above them.
  // The repeated-arc kind breaks at rows 35, 75 and 115, the R/a kind at 30, 70 and 110.
  const int first = repeat ? 35 : 30;

  SetItem(70, m_in.recordName);
  // Without the moved arc, the yield coefficient and moments are printed once in the header, the
  // moments from the first step. With it they are printed row by row in slots 87 to 90, so this
  // part is skipped.
  if (!moved) {
    const DatNewmark* step0 = steps.GetFirst();
    double ky = qv::kNoValue;
    if (m_in.residual) ky = step0->GetNowKy();
    else if (repeat) ky = m_in.Selected() ? m_in.Selected()->kyPeak : qv::kNoValue;
    else ky = CaseKy(0);
    SetItem(71, KyText(ky, 8));
    if (repeat) {
      SetItem(72, RB(step0->GetNowJ(true), 13, 38));
      SetItem(73, RB(step0->GetNowMdk(), 13, 38));
      SetItem(74, RB(step0->GetNowMrk(), 13, 38));
    } else {
      const std::string zero = std::string(8, ' ') + "0.000";
      // An arc base that is not valid then shows 0.000. The rows reuse slots from 81 up, so the
      // header must be laid before the loop.
      for (int s = 75; s <= 89; ++s) SetItem(s, zero);
      SetBaseItems(75, 13);
    }
  }
  LayBlock(file, 1, header);
  PrintLineGap(1);
  LayBlock(file, 1, heads);

  for (int i = 0; i < steps.GetSize(); ++i) {
    const DatNewmark& d = *steps.GetResult(i);
    // Slots 92 and 93 are filled only under conditions; clearing them stops a row from repeating
    // the previous row's arc displacements.
    SetItem(91, "");
    SetItem(92, "");
    SetItem(93, "");
    const double disp = m_in.Displacement(d);
    SetItem(81, RB(d.GetTime(), 8, 38));
    SetItem(82, RB(d.GetHorizontal(), 8, 43));
    SetItem(83, RB(d.GetAcc(), 9, 46));
    SetItem(84, RB(d.GetVel(), 9, 46));
    SetItem(85, RB(d.GetRot(), 9, 46));
    SetItem(86, RB(disp, 7, 38));
    if (moved) {
      SetItem(87, KyText(d.GetNowKy(), 8));
      SetItem(88, RB(d.GetNowMdk(), 13, 38));
      SetItem(89, RB(d.GetNowMrk(), 13, 38));
      SetItem(90, RB(d.GetNowJ(true), 11, 38));
    }
    // With R = 12 and a = 10, a line displacement of 0.05 gives 0.06 for the arc. The division
    // relies on a valid base having a > 0.
    if (!repeat) {
      // An arc moves by the line's displacement times its R/a.
      if (m_in.bases[0].valid && isvalids(disp))
        SetItem(92, RB(disp / m_in.bases[0].v2 * m_in.bases[0].v1, 7, 38));
      if (m_in.bases[2].valid && isvalids(disp))
        SetItem(93, RB(disp / m_in.bases[2].v2 * m_in.bases[2].v1, 7, 38));
    }
    // Ends the page with the same blocks as the end of the table. The new page repeats only the
    // column heads, not the header with the constants.
    if (i % kHistoryRows == first) {
      LayBlock(file, 1, "10");
      PrintLineGap(1);
      LayBlock(file, 1, closing);
      NewPage(false);
      LayBlock(file, 1, heads);
    }
    LayBlock(file, 1, row);
  }
  LayBlock(file, 1, "10");
  PrintLineGap(1);
  LayBlock(file, 1, closing);
}
