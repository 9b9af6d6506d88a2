// The three pieces of the slice sum table laid for one interval of the slip
// surface (its geometry or crack terms, its strength, its slices with the
// sub-total), and the explanation page that closes the item.  Each piece
// reads the case's calculation, or calculates the slices handed over.
#include "calc/case_sums.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "report/base/print_records.h"
#include "report/stable/prn_stable.h"

namespace {

// Lays one slip-surface interval in three independent pieces, each of which builds its own
// KukanRun to resolve the calculation, the slice range and the crack state, and lays no block
// unless ok is set. The header and strength pieces fill their slots directly. The table piece
// first lets the run choose its blocks, then lays the rows, the sub-total and the closing note,
// and the later steps reuse the template, block names and dash flag chosen at the start. Item
// slots are shared by successive rows, so each row overwrites what the one before it left.
constexpr const char* kTop = "SliceTop.hfm";
constexpr const char* kInfo = "SliceInfo.hfm";
constexpr double kNone = qv::kNoValue;
constexpr double kRadToDeg = 180.0 / 3.1415926536;

}  // namespace

// The calculation a piece prints (the one handed over, or the case's) and
// the interval's data.
struct CPrnStable::KukanRun {
  // Borrowed, not owned. list points into this calculation, so the calculation must outlive the
  // run.
  const qv::CaseCalculation* calc = nullptr;
  const CSliceList* list = nullptr;
  // Zero-based slice indices, both inclusive.
  int first = -1, last = -1;
  CDPoint start, end;
  bool isArc = false;
  CArc arc;
  bool ok = false;
  bool crackMode = false;   // Janbu methods with a crack range
  bool crackKukan = false;  // this interval begins at the crack slice

  KukanRun(const CPrnStable& r, int k, const qv::CaseCalculation* given) {
    calc = given ? given : r.Calculation();
    // Leaves ok false, which is what the callers test before they touch list or calc.
    if (!calc) return;
    list = &calc->Slices();
    ok = list && list->GetKukanInfo(k, first, last, start, end, isArc, arc);
    crackMode = list && (r.m_nCalcType == 5 || r.m_nCalcType == 6) && list->m_bCrack;
    // True only if the interval starts exactly at the first crack slice, not if it merely overlaps
    // the range.
    crackKukan = ok && crackMode && first == list->m_nCrackFirst;
  }
  // Effective resistance at the boundary after slice j.
  double Ru(int j) const { return calc->Ru(j); }
  // Left and right effective resistance around slice i.
  void RuAround(int i, double& left, double& right) {
    // The outer end of the chain carries no resistance. With five slices and the right side up,
    // slice 0 has 0 on its left and Ru(0) on its right; otherwise slice 4 has Ru(4) on its left
    // and 0 on its right.
    if (list->IsRightUpper()) {
      left = i == 0 ? 0.0 : Ru(i - 1);
      right = Ru(i);
    } else {
      left = Ru(i);
      right = i == list->GetSize() - 1 ? 0.0 : Ru(i + 1);
    }
  }
  // The effective resistance slots 15 and 16 around slice i.
  void SetRuAround(CPrnStable& r, int i) {
    double left = kNone, right = kNone;
    RuAround(i, left, right);
    r.SetItem(15, FormatValueBlank(left, 9, 27, kNone, true));
    r.SetItem(16, FormatValueBlank(right, 9, 27, kNone, true));
  }

  // ---- the slice sum table of the interval ----
  std::string tpl, head, row, rule;
  // SHIN-Janbu type 0 prints the forces of the crack interval's slices as
  // dashes and its crack slice's on the sub-total row.
  bool dash = false;
  // Must run before the rows and the sub-total are laid, as they use the names and the dash flag
  // it sets.
  void SetTableBlocks(const CPrnStable& r);
  void SetSliceRow(CPrnStable& r, int i);
  // The rows of the interval's slices: 15 on the first page, 20 on others.
  void LaySliceRows(CPrnStable& r);
  void LaySubtotal(CPrnStable& r, const qv::SliceTableSum& sum);
  // The explanation of the crack interval's or the head interval's
  // head-end terms.
  void LayClosingNote(CPrnStable& r, const qv::SliceTableSum& sum);
};

void CPrnStable::KukanRun::SetTableBlocks(const CPrnStable& r) {
  tpl = r.m_nTansuiMode == 2 && r.m_pCase && !r.m_pCase->IsEnableU() ? "SliceInfoNotU.hfm" : kInfo;
  // Three blocks per group: head, row, rule. The seismic option shifts by 3 and types 4 to 6 by 6,
  // so type 5 with m_nOption 1 uses 9, 10 and 11.
  const int base = 3 * r.m_nOption + (r.m_nCalcType >= 4 && r.m_nCalcType <= 6 ? 6 : 0);
  head = std::to_string(base);
  row = std::to_string(base + 1);
  rule = std::to_string(base + 2);
  dash = r.m_nCalcType == 6 && r.m_nJanbuType == 0 && crackKukan;
}

void CPrnStable::KukanRun::SetSliceRow(CPrnStable& r, int i) {
  const CSliceList& l = *list;
  const int cf = l.m_nCrackFirst, cl = l.m_nCrackLast;
  const CSlice& s = *l.GetSlicePtr(i);
  const RESULTSLICE& x = s.GetResult();
  // The merged crack slices share one number. With the crack range at indices 2 to 4, index 2
  // prints 3, indices 3 and 4 print the ditto mark, and index 5 prints 5 + 1 - 2 = 4.
  if (crackMode && i > cf && i <= cl) r.SetItem(0, " 〃");
  else r.SetItem(0, FormatValue(crackMode && i > cl ? i + 1 - (cl - cf) : i + 1, 3, 0, false));
  r.SetItem(1, FormatValue(s.GetDepthLeft(), 8, 19, true));
  r.SetItem(2, FormatValue(s.GetDepthRight(), 8, 20, true));
  r.SetItem(3, FormatRoundedBlank(s.GetWidth(), 7, 5, kNone, true));
  r.SetItem(4, FormatValue(x.l, 7, 22, true));
  r.SetItem(5, FormatRoundedBlank(x.alpha * kRadToDeg, 7, 2, kNone, true));
  // A depth of exactly -1.0 is a marker for no value and prints as a dash.
  r.SetItem(6, s.GetDepthWtoS() == -1.0 ? "  -" : FormatRoundedBlank(s.GetDepthWtoS(), 8, 18, kNone, true));
  r.SetItem(7, FormatValue(x.W, 8, 32, true));
  r.SetItem(8, FormatValue(x.N, 8, 24, true));
  r.SetItem(9, FormatValue(x.N - x.Ne, 8, 24, true));
  r.SetItem(10, FormatValue(x.U, 8, 31, true));
  r.SetItem(11, FormatValue(x.S, 11, 28, true));
  r.SetItem(12, FormatValue(x.Se, 11, 28, true));
  r.SetItem(13, FormatValue(x.T, 11, 29, true));
  r.SetItem(14, FormatValue(x.T + x.Te, 11, 29, true));
  r.SetItem(17, FormatValue(x.fN, 9, 23, true));
  r.SetItem(19, FormatValue(x.fE, 9, 23, true));
  // Has to follow the assignments above, since it replaces the force values they put in these
  // slots.
  if (dash)
    for (int slot : {11, 12, 13, 14, 17, 19}) r.SetItem(slot, "   -");
  // Inside the crack interval the boundary resistance is not shown slice by slice; the sub-total
  // row carries it instead.
  if (crackKukan) {
    r.SetItem(15, "  -");
    r.SetItem(16, "  -");
  } else {
    SetRuAround(r, i);
  }
}

void CPrnStable::KukanRun::LaySliceRows(CPrnStable& r) {
  r.SetItem(18, r.m_strUnit);
  r.LayBlock(tpl, 1, head);
  int limit = 15, rows = 0;
  for (int i = first; i <= last; ++i) {
    SetSliceRow(r, i);
    // Tested before the row is laid, so 40 slices split into 15, 20 and 5. The row's items are set
    // already, and only the unit in slot 18 is written again for the repeated head.
    if (rows >= limit) {
      r.LayBlock(tpl, 1, rule);
      r.NewPage(true);
      r.SetItem(18, r.m_strUnit);
      r.LayBlock(tpl, 1, head);
      rows = 0;
      limit = 20;
    }
    r.LayBlock(tpl, 1, row);
    ++rows;
  }
}

void CPrnStable::KukanRun::LaySubtotal(CPrnStable& r, const qv::SliceTableSum& sum) {
  r.LayBlock(tpl, 1, rule);
  r.SetItem(0, "小計");
  // Together with the sums below, this overwrites every slot the last slice row filled, so none of
  // that slice's values reach the sub-total row.
  for (int slot : {1, 2, 5, 6, 15, 16, 17, 19}) r.SetItem(slot, "  -");
  r.SetItem(3, FormatValue(sum.width, 7, 5, true));
  r.SetItem(4, FormatValue(sum.l, 7, 22, true));
  r.SetItem(7, FormatValue(sum.W, 8, 32, true));
  r.SetItem(8, FormatValue(sum.N, 8, 24, true));
  r.SetItem(9, FormatValue(sum.NNe, 8, 24, true));
  r.SetItem(10, FormatValue(sum.U, 8, 31, true));
  r.SetItem(11, FormatValue(sum.S, 11, 28, true));
  r.SetItem(12, FormatValue(sum.Se, 11, 28, true));
  r.SetItem(13, FormatValue(sum.T, 11, 29, true));
  r.SetItem(14, FormatValue(sum.TTe, 11, 29, true));
  const CSliceList& l = *list;
  // Replaces the dashes just set in slots 15 and 16 with the resistance around the first crack
  // slice.
  if (crackKukan) SetRuAround(r, l.m_nCrackFirst);
  if (dash) {
    const RESULTSLICE& c = l.GetSlicePtr(l.m_nCrackFirst)->GetResult();
    // An end term without value counts as 0, so the sums below stay valid numbers.
    const double term1 = qv::isvalids(l.m_dEndTerm1) ? l.m_dEndTerm1 : 0.0;
    // These overwrite the interval's sums with the values of the first crack slice, which the
    // slice rows showed as dashes. They must therefore come after the sums and before the row is
    // laid.
    r.SetItem(11, FormatValue(c.S, 11, 28, true));
    r.SetItem(12, FormatValue(c.Se, 11, 28, true));
    r.SetItem(13, FormatValue(c.T + term1, 11, 29, true));
    r.SetItem(14, FormatValue(c.T + c.Te + term1, 11, 29, true));
    r.SetItem(17, FormatValue(c.fN, 9, 23, true));
    r.SetItem(19, FormatValue(c.fE, 9, 23, true));
  }
  r.LayBlock(tpl, 1, row);
  r.LayBlock(tpl, 1, rule);
}

void CPrnStable::KukanRun::LayClosingNote(CPrnStable& r, const qv::SliceTableSum& sum) {
  const int type = r.m_nCalcType, janbu = r.m_nJanbuType;
  if (crackKukan) {
    // In this case the crack slice's forces already stand on the sub-total row, and no note is
    // laid.
    if (type == 6 && janbu == 0) return;
    // The notes come from kInfo even when the table itself uses the template without U.
    r.LayBlock(kInfo, 1, type == 6 && janbu == 2 ? "13" : "12");
  } else if (sum.headTerm) {
    r.SetItem(13, FormatValue(list->m_dEndTerm1, 8, 26, true));
    r.LayBlock(kInfo, 1, "14");
  }
}

void CPrnStable::PrintKukanHeader(int kukan, const qv::CaseCalculation* calc) {
  KukanRun run(*this, kukan, calc);
  if (!run.ok) return;
  const CSliceList& l = *run.list;
  SetItem(0, FormatValue(kukan + 1, 3, 0, false));
  if (run.crackKukan) {
    SetItem(4, FormatValue(l.m_dEndTerm1, 8, 26, true));
    SetItem(5, FormatValue(l.m_dEndTerm2, 8, 8, true));
    SetItem(6, m_strUnit);
    SetItem(8, FormatValue(l.m_dEndTerm2 + l.m_dEndTerm3, 8, 8, true));
    LayBlock(kTop, 0, "6");
    if (m_nCalcType == 6 && m_nJanbuType == 2) LayBlock(kTop, 0, m_nOption == 1 ? "8" : "7");
    // Types 2 and 3 of m_nJanbuType name the head end as a wall, the other crack cases as a crack;
    // only type 2 also gets the extra block 7 or 8 above.
    const bool wall = m_nCalcType == 6 && (m_nJanbuType == 2 || m_nJanbuType == 3);
    SetItem(7, wall ? "陥没帯下流壁" : "冠頭部亀裂");
    LayBlock(kTop, 1, "2");
  } else if (!run.isArc) {
    // A vertical section has no slope: both print blank.
    double slope = kNone, intercept = kNone;
    CTyokusen(run.start, run.end).GetSlopeIntercept(slope, intercept);
    SetItem(1, FormatValueBlank(slope, 8, 33, kNone, true));
    SetItem(2, FormatValueBlank(intercept, 8, 33, kNone, true));
    LayBlock(kTop, 1, "1");
  } else {
    SetItem(1, FormatRounded(run.arc.m_center.x, 9, 33, true));
    SetItem(2, FormatRounded(run.arc.m_center.y, 9, 34, true));
    SetItem(3, FormatRounded(run.arc.m_dR, 8, 4, false));
    LayBlock(kTop, 1, "0");
  }
}

void CPrnStable::PrintKukanStrength(int kukan, const qv::CaseCalculation* calc) {
  KukanRun run(*this, kukan, calc);
  run.start.SetDigit(3);
  run.end.SetDigit(3);
  if (!run.ok) return;
  SetItem(7, m_strUnit);
  LayBlock(kTop, 1, "3");
  // An ordinary interval prints one row, with the strength of its first slice. The crack interval
  // is walked to its last slice, because its strength can change along the way.
  const int to = run.crackKukan ? run.last : run.first;
  double prevC = 0, prevPhi = 0;
  for (int i = run.first; i <= to; ++i) {
    double c = kNone, phi = kNone;
    run.list->GetCF(i, &c, &phi);
    if (i == run.first) {
      SetItem(0, FormatValue(run.start.x, 8, 33, true));
      SetItem(1, FormatValue(run.start.y, 8, 34, true));
      SetItem(2, FormatValue(run.end.x, 8, 33, true));
      SetItem(3, FormatValue(run.end.y, 8, 34, true));
    } else {
      // Skips a slice whose strength equals the row before. Cohesions of 10, 10, 12 with the same
      // angle give two rows, and a later return to 10 gives a third. The first slice is never
      // compared, so the starting zeros do not matter.
      if (c == prevC && phi == prevPhi) continue;
      // The end points belong to the whole interval and appear only on its first row.
      for (int slot = 0; slot < 4; ++slot) SetItem(slot, "   -");
    }
    SetItem(4, FormatRoundedBlank(phi, 8, 10, kNone, true));
    SetItem(5, FormatValueBlank(TanDeg(phi), 8, 11, kNone, true));
    SetItem(6, FormatValueBlank(c, 8, 3, kNone, true));
    LayBlock(kTop, 1, "4");
    prevC = c;
    prevPhi = phi;
  }
  LayBlock(kTop, 1, "5");
}

void CPrnStable::PrintKukanSliceTable(int kukan, const qv::CaseCalculation* calc) {
  KukanRun run(*this, kukan, calc);
  if (!run.ok) return;
  run.SetTableBlocks(*this);
  run.LaySliceRows(*this);
  // kukan is zero-based and is used here without a range check, so this line relies on run.ok
  // having accepted the same interval. The reference points into the calculation and is not a
  // copy.
  const qv::SliceTableSum& sum = run.calc->Sums().intervals[static_cast<std::size_t>(kukan)].table;
  run.LaySubtotal(*this, sum);
  run.LayClosingNote(*this, sum);
}

void CPrnStable::PrintSlicePicExp() {
  // The unit goes into slot 0 for this template, whereas the slice table expects it in slot 18.
  SetItem(0, m_strUnit);
  LayBlock("SlicePicExp.hfm", 1, "");
}
