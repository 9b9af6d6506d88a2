// The summary table (総括表) of the stability report: a first page with the
// site heading, the section picture, the slice totals, the safety factors
// and restraint forces under the method's name and its condition and result
// blocks; a second page with the slip surface's intervals (geometry and
// strength) and their sums with the total "合計".  Everything is read from
// the case's calculation (a copy of the case with the report's method).
#include "calc/case_sums.h"
#include "lib/base/cp932.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/repeat/rep_mesh_point.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/unit_filter.h"
#include "report/base/report_view.h"
#include "report/stable/prn_stable.h"

namespace {

constexpr double kNone = qv::kNoValue;
constexpr const char* kReport = "KaniReport.hfm";
// Tested as rows > 35 before a row is laid, so 36 rows fit on a page.
constexpr int kRowsPerPage = 35;

// The field width of a printed value: k columns plus the decimals its unit
// kind shows.
int FieldWidth(int k, int kind) { return k + CUnitFilter::ValidDigit(kind); }

// Gives an empty text outside 0 to 5, which lets SetSummaryStrength pass -1 when there is no
// slice.
const char* StrengthText(int type) {
  static const char* const kTexts[] = {"逆算", "逆算C=0", "地層値", "地層値C=0", "指定1", "指定2"};
  return type >= 0 && type <= 5 ? kTexts[type] : "";
}

}  // namespace

// Without slip surface points it returns before laying anything, so no half-filled page appears.
// The new page must come between the two parts, as the interval list starts counting its rows at
// 0.
void CPrnStable::PrintSummaryTable() {
  if (!HasSlipSurfacePoints()) return;
  PrintSummaryHeader(GetMethodName(m_nCalcType, m_nTansuiType, m_nJanbuType));
  PrintLineGap(2);
  PrintSummaryResult();
  NewPage(false);
  PrintSummaryKukanList();
}

// Either pointer may be null. The factors are written even when the result is false, which means
// there is no calculation or it has no slices; without a calculation both become kNone.
bool CPrnStable::SummaryFs(double* fsN, double* fsE) const {
  const qv::CaseCalculation* calc = Calculation();
  if (fsN) *fsN = calc ? calc->fsN : kNone;
  if (fsE) *fsE = calc ? calc->fsE : kNone;
  return calc && calc->HasSlices();
}

// Fills the slots first and then lays the blocks that read them, choosing these by method, water
// state and m_nOption. Case values come from the calculation's own copy of the case, not from
// m_pCase. A back analysis takes its own set of blocks and leaves early.
void CPrnStable::PrintSummaryResult() {
  const qv::CaseCalculation* calc = Calculation();
  if (!calc) return;
  const CSliceList& slices = calc->Slices();
  const double fsN = calc->fsN, fsE = calc->fsE, prN = calc->prN, prE = calc->prE;
  const CCase& c = calc->Case();

  const bool tansuiCase = m_nCalcType == 1 && m_nTansuiMode == 1;
  const bool slicesShown = m_pView && m_pView->ShowInfo()[0] == 1;
  // The rising-water picture takes precedence over the view's slice display setting.
  LayBlock("Picture.hfm", 1, tansuiCase && m_bTansuiRising ? "15" : slicesShown ? "3" : "14");
  PrintLineGap(2);

  SetItem(13, FormatValue(slices.GetTotalL(), 10, 22, true));
  SetItem(14, FormatValue(slices.GetTotalA(), 9, 1, true));
  SetItem(15, FormatValue(slices.GetTotalN(), FieldWidth(10, 24), 24, true));
  SetItem(16, FormatValue(slices.GetTotalU(), FieldWidth(10, 31), 31, true));
  SetItem(17, FormatValue(slices.GetTotalS(), FieldWidth(10, 28), 28, true));
  SetItem(18, FormatValue(slices.GetTotalT(), FieldWidth(10, 29), 29, true));
  SetItem(22, FormatValue(fsN, FieldWidth(7, 13), 13, true));
  // A planned factor that is not set leaves its slot empty instead of printing the marker value.
  SetItem(23, qv::isvalids(c.m_dPlanFsN) ? FormatValue(c.m_dPlanFsN, FieldWidth(7, 13), 13, true)
                                         : std::string());
  SetItem(24, FormatRequiredBlank(prN, FieldWidth(7, 25), 25));
  SetItem(42, FormatValue(slices.m_dBackValue, 11, 9, true));
  SetItem(43, FormatValueBlank(c.m_dWaterLevel1, 10, 34, kNone, true));
  // The same condition merges the crack slices in the slice coordinate table; the two should stay
  // in step.
  const bool crackMode = (m_nCalcType == 5 || m_nCalcType == 6) && slices.m_bCrack;
  if (crackMode) {
    SetItem(19, FormatValue(slices.m_dEndTerm1, FieldWidth(7, 26), 26, true));
    // Analysis types 2 and 3 of method 6 print the collapse wall value in slot 44, the other crack
    // cases the crown crack.
    const bool wall = m_nCalcType == 6 && (m_nJanbuType == 2 || m_nJanbuType == 3);
    SetItem(44, FormatValueBlank(wall ? c.m_dCollapseWall : c.m_dCrownCrack, 10, 35, kNone, true));
  } else {
    // Method 5 with a valid head crack still has an end term to print without crack slices; the
    // remaining cases show a dash.
    const bool head = m_nCalcType == 5 && c.m_bHeadCrack && qv::isvalids(c.m_dHeadCrack);
    SetItem(19, head ? FormatValue(slices.m_dEndTerm1, FieldWidth(7, 26), 26, true) : std::string("  -"));
    SetItem(44, "  -");
  }
  SetItem(27, FormatValue(slices.GetTotalNNe(), FieldWidth(10, 24), 24, true));
  SetItem(29, FormatValue(slices.GetTotalSe(), FieldWidth(10, 28), 28, true));
  SetItem(30, FormatValue(slices.GetTotalTTe(), FieldWidth(10, 29), 29, true));
  SetItem(32, FormatValueBlank(c.m_dKh, 10, 21, kNone, true));
  SetItem(33, FormatValue(fsE, FieldWidth(7, 13), 13, true));
  SetItem(34, qv::isvalids(c.m_dPlanFsE) ? FormatValue(c.m_dPlanFsE, FieldWidth(7, 13), 13, true)
                                         : std::string());
  SetItem(35, FormatRequiredBlank(prE, FieldWidth(7, 25), 25));
  SetItem(37, m_strUnit);

  // The method's name in the slot whose frame is wide enough for its
  // CP932 length.
  const std::string name = GetMethodName(m_nCalcType, m_nTansuiType, m_nJanbuType);
  const std::size_t bytes = qv::Cp932Length(name);
  // Full-width characters take two bytes: a name of 16 fits slot 20 with 32 bytes, one of 17 has
  // 34 and goes to slot 120, and one of 21 has 42 and goes to slot 121.
  const int nameSlot = bytes <= 32 ? 20 : bytes <= 40 ? 120 : 121;
  // The two unused slots are emptied so that the name appears in one frame.
  for (int slot : {20, 120, 121}) SetItem(slot, slot == nameSlot ? name : std::string());

  // False just when the mode is 2 and the case has U switched off; it selects the blocks without
  // U.
  const bool withU = m_nTansuiMode != 2 || c.IsEnableU();
  // Blocks come in pairs, the second for m_nOption: the condition block of methods 5 and 6 is 6
  // without it and 7 with it.
  const int s = m_nOption ? 1 : 0;
  const CArcCase* arc = m_pView ? m_pView->GetArcCase() : nullptr;
  if (m_nTansuiMode == 2 && arc && arc->m_bBackAnalysis) {
    const int at = arc->m_nPrintIndex;
    // A print index outside the results falls back to the deciding arc; if that is null too, the
    // strength slots print blank.
    const CRepMeshPoint* shown = at >= 0 && at < static_cast<int>(arc->m_results.size())
                                     ? arc->m_results[static_cast<std::size_t>(at)]
                                     : arc->DecidingArc();
    const double shownC = shown ? shown->m_dC : kNone, shownPhi = shown ? shown->m_dPhi : kNone;
    SetItem(45, FormatValueBlank(arc->AssumedFs(&c), FieldWidth(7, 14), 14, kNone, true));
    SetItem(46, FormatValueBlank(shownC, FieldWidth(7, 3), 3, kNone, true));
    SetItem(47, FormatValueBlank(shownPhi, FieldWidth(7, 10), 10, kNone, true));
    // The tangent is taken from a valid angle alone, otherwise the no-value marker would go
    // through TanDeg and print as a number.
    SetItem(48, FormatValueBlank(qv::isvalids(shownPhi) ? TanDeg(shownPhi) : kNone, FieldWidth(7, 11), 11,
                                 kNone, true));
    SetItem(49, FormatValueBlank(arc->m_dDetC, FieldWidth(7, 3), 3, kNone, true));
    SetItem(50, FormatValueBlank(arc->m_dDetPhi, FieldWidth(7, 10), 10, kNone, true));
    SetItem(51, FormatValueBlank(arc->m_dDetTanPhi, FieldWidth(7, 11), 11, kNone, true));
    LayBlock("KaniReportRv.hfm", 1, m_nCalcType == 7 && c.m_bTschebWater == 1 ? "8" : "10");
    LayBlock("KaniReportRv.hfm", 1, withU ? "4" : "14");
    LayBlock("KaniReportRv.hfm", 1, "12");
    // The blocks below belong to the ordinary calculation and would print a second set of results.
    return;
  }

  // Method 7 counts as a water case just when its water flag is 1, and then shares the condition
  // blocks of method 1.
  const bool water = m_nCalcType == 1 || (m_nCalcType == 7 && c.m_bTschebWater == 1);
  if (m_nCalcType == 5 || m_nCalcType == 6) {
    LayBlock(kReport, 1, Num(6 + s));
  } else if (water && c.m_nWaterState == 0) {
    LayBlock(kReport, 1, Num(8 + s));
  } else if (water) {
    // Equal levels have no change to show, so the direction is printed as a word; otherwise the
    // second level follows an arrow, with the first in slot 43.
    if (c.m_dWaterLevel1 == c.m_dWaterLevel2)
      SetItemPair(52, 53, c.m_nWaterState == 1 ? "上昇時" : "下降時", "");
    else SetItemPair(52, 53, FormatValueBlank(c.m_dWaterLevel2, 10, 34, kNone, true), "→");
    LayBlock("KaniReport3.hfm", 1, Num(8 + s));
  } else {
    LayBlock(kReport, 1, Num(10 + s));
  }

  // The result block: method 0 with U and m_nOption set takes 4 + 1 = 5, without U 14 + 1 = 15.
  // Bishop uses the same block numbers as Janbu, but from another template.
  if (m_nCalcType == 5 || m_nCalcType == 6) LayBlock(kReport, 1, Num(12 + s));
  else if (m_nCalcType == 4) LayBlock("KaniReport2.hfm", 1, Num(12 + s));
  else LayBlock(kReport, 1, Num((withU ? 4 : 14) + s));
  if (m_nCalcType == 3) LayBlock("KaniReportRA.hfm", 1, "6");
}

// The row count links the two tables: the sums use it to decide whether they still fit under the
// intervals.
void CPrnStable::PrintSummaryKukanList() {
  const qv::CaseCalculation* calc = Calculation();
  if (!calc) return;
  const int rows = LaySummaryIntervals(calc->Slices());
  LaySummaryIntervalSums(*calc, rows);
}

// Returns the rows on the current page, not the total, since the count restarts at each page
// break.
int CPrnStable::LaySummaryIntervals(const CSliceList& slices) {
  const bool crackMode = (m_nCalcType == 5 || m_nCalcType == 6) && slices.m_bCrack;
  int rows = 0;
  SetItem(37, m_strUnit);
  LayBlock(kReport, 1, "1");
  for (int k = 0; k < slices.GetKukanSize(); ++k) {
    int first = 0, last = 0;
    CDPoint start, end;
    bool isArc = false;
    CArc arc;
    // A skipped interval leaves a gap in the numbering, because the printed number is k + 1.
    if (!slices.GetKukanInfo(k, first, last, start, end, isArc, arc)) continue;
    // The crack interval lists every change of strength among its slices.
    const bool crackInterval = crackMode && first == slices.m_nCrackFirst;
    double lastC = kNone, lastPhi = kNone;
    // An ordinary interval runs once and is represented by the strength of its first slice.
    for (int i = first; i <= (crackInterval ? last : first); ++i) {
      double c = kNone, phi = kNone;
      slices.GetCF(i, &c, &phi);
      if (i == first) {
        SetItem(4, FormatValue(k + 1, 4, 0, false));
        SetItem(5, FormatValue(start.x, 8, 33, true));
        SetItem(6, FormatValue(start.y, 8, 34, true));
        SetItem(7, FormatValue(end.x, 8, 33, true));
        SetItem(8, FormatValue(end.y, 8, 34, true));
      } else {
        // Compared with the last printed row: strengths (10, 30), (10, 30), (0, 30) give two rows,
        // the first and the third.
        if (c == lastC && phi == lastPhi) continue;
        SetItem(4, "〃");
        for (int slot = 5; slot <= 8; ++slot) SetItem(slot, "   -");
      }
      SetSummaryStrength(slices.GetSlicePtr(i), c, phi, isArc);
      // The row's slots are already filled here; the break closes this table and opens the next,
      // and the row then becomes the first on the new page.
      if (rows > kRowsPerPage) {
        LayBlock(kReport, 1, "3");
        NewPage(false);
        LayBlock(kReport, 1, "1");
        rows = 0;
      }
      LayBlock(kReport, 1, "2");
      ++rows;
      lastC = c;
      lastPhi = phi;
    }
  }
  LayBlock(kReport, 1, "3");
  return rows;
}

// A back-analysed slice is labelled as such whatever its strength type says. The caller passes c
// and phi because they come from GetCF, not from the slice.
void CPrnStable::SetSummaryStrength(const CSlice* slice, double c, double phi, bool isArc) {
  SetItem(9, FormatValueBlank(c, 8, 3, kNone, true));
  SetItem(10, FormatRoundedBlank(phi, 8, 10, kNone, true));
  SetItem(11, FormatValueBlank(qv::isvalids(phi) ? TanDeg(phi) : kNone, 8, 11, kNone, true));
  SetItem(12, slice && slice->IsGyaku() ? "逆算" : StrengthText(slice ? slice->m_nStrengthType : -1));
  SetItem(40, isArc ? "円弧" : "直線");
}

// The rows parameter is what the interval list left on the page; without summary records nothing
// is laid.
void CPrnStable::LaySummaryIntervalSums(const qv::CaseCalculation& calc, int rows) {
  const qv::CaseSums& sums = calc.Sums();
  const int records = sums.summaryCount;
  if (records == 0) return;
  // With 30 rows used the count becomes 34, leaving room for two sum rows before a break; with 31
  // the table starts on a new page.
  if (rows > 30) {
    NewPage(false);
    rows = 0;
  } else {
    PrintLineGap(2);
    rows += 4;
  }
  const bool withU = m_nTansuiMode != 2 || calc.Case().IsEnableU();
  const std::string t = m_nCalcType == 3 ? "KaniReportRA.hfm" : withU ? "KaniReport2.hfm" : "KaniReport3.hfm";
  // Blocks come in threes: n opens, n + 1 is a row, n + 2 closes. Bishop with m_nOption gives 3 +
  // 6 = 9, so KaniReport2 uses 9 to 11; in KaniReport3 the shift below makes it 21 to 23.
  int n = 3 * (m_nOption ? 1 : 0) + (m_nCalcType >= 4 && m_nCalcType <= 6 ? 6 : 0);
  // KaniReport3's blocks 8 and 9 are the impounded-water conditions of the
  // first page: its sums of the Bishop and Janbu methods follow at 18.
  if (t == "KaniReport3.hfm" && n >= 6) n += 12;
  LayBlock(t, 1, Num(n));
  // One pass beyond the records prints the total; summaryCount must not exceed the size of
  // intervals.
  for (int j = 0; j <= records; ++j) {
    if (j == records) {
      SetItem(4, "合計");
      SetItem(5, FormatValue(sums.summaryWidth, 8, 5, true));
      SetItem(45, "  -");
      SetSummarySums(sums.summaryTotal);
    } else {
      const qv::IntervalSums& in = sums.intervals[static_cast<std::size_t>(j)];
      SetItem(4, FormatValue(j + 1, 4, 0, false));
      SetItem(5, FormatValue(in.width, 8, 5, true));
      // Read from the slice list by the same index, so record j and interval j must be the same
      // interval.
      const double ra = calc.Slices().GetKukanRa(j);
      SetItem(45, qv::isvalids(ra) ? FormatValueBlank(ra, 7, 5, kNone, false) : std::string("  -"));
      SetSummarySums(in.summary);
    }
    if (rows > kRowsPerPage) {
      LayBlock(t, 1, Num(n + 2));
      NewPage(false);
      LayBlock(t, 1, Num(n));
      rows = 0;
    }
    LayBlock(t, 1, Num(n + 1));
    ++rows;
  }
  LayBlock(t, 1, Num(n + 2));
}

// The e part lowers N but raises T: N 100 with Ne 5 prints 95, and T 40 with Te 8 prints 48. Slots
// 6 to 12 and 40 also serve the interval list, so they must be refilled before each row is laid.
void CPrnStable::SetSummarySums(const RESULTSLICE& v) {
  SetItem(6, FormatValue(v.l, 8, 22, true));
  SetItem(7, FormatValue(v.W, 9, 32, true));
  SetItem(8, FormatValue(v.N, 9, 24, true));
  SetItem(9, FormatValue(v.U, 9, 31, true));
  SetItem(10, FormatValue(v.S, 11, 28, true));
  SetItem(11, FormatValue(v.T, 11, 29, true));
  SetItem(12, FormatValue(v.N - v.Ne, 9, 24, true));
  SetItem(40, FormatValue(v.Se, 11, 28, true));
  SetItem(44, FormatValue(v.T + v.Te, 11, 29, true));
}
