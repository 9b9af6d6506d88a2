// The three pieces of the slice sum table laid for one interval of the slip
// surface (its geometry or crack terms, its strength, its slices with the
// sub-total), and the explanation page that closes the item.  Each piece
// reads the case's calculation, or calculates the slices handed over.
#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "report/base/print_records.h"
#include "report/stable/prn_stable.h"

namespace {

constexpr const char* kTop = "SliceTop.hfm";
constexpr const char* kInfo = "SliceInfo.hfm";
constexpr double kNone = qv::kNoValue;
constexpr double kRadToDeg = 180.0 / 3.1415926536;

}  // namespace

// The slice list a piece prints: the one handed over (calculated here on a
// copy of the case), or the case's calculation; the interval's data.
struct CPrnStable::KukanRun {
  std::unique_ptr<CCase> work;
  CCalcDriver own;
  const qv::CaseCalculation* calc = nullptr;
  CSliceList* list = nullptr;
  CCalcDriver* driver = &own;
  int first = -1, last = -1;
  CDPoint start, end;
  bool isArc = false;
  CArc arc;
  bool ok = false;
  bool crackMode = false;   // Janbu methods with a crack range
  bool crackKukan = false;  // this interval begins at the crack slice
  double fsN = kNone;

  KukanRun(const CPrnStable& r, int k, CSliceList* given) {
    if (given) {
      work = r.WorkCopy(nullptr);
      list = given;
    } else {
      calc = r.Calculation();
      if (!calc) return;
      list = &calc->Slices();
      driver = &calc->Driver();
      fsN = calc->fsN;
    }
    ok = list && list->GetKukanInfo(k, first, last, start, end, isArc, arc);
    crackMode = list && (r.m_nCalcType == 5 || r.m_nCalcType == 6) && list->m_bCrack;
    crackKukan = ok && crackMode && first == list->m_nCrackFirst;
  }
  // The calculation has run already; a handed-over list is run here.
  void Run(const CPrnStable& r) {
    if (!calc) r.RunDriver(work.get(), *list, own, &fsN, nullptr);
  }
  // Effective resistance at the boundary after slice j.
  double Ru(int j) { return driver->GetCalcBase()->GetRu(j, list, driver->GetCalcInfo(), fsN); }
  // Left and right effective resistance around slice i.
  void RuAround(int i, double& left, double& right) {
    if (list->IsRightUpper()) {
      left = i == 0 ? 0.0 : Ru(i - 1);
      right = Ru(i);
    } else {
      left = Ru(i);
      right = i == list->GetSize() - 1 ? 0.0 : Ru(i + 1);
    }
  }
};

void CPrnStable::PrintKukanHeader(int kukan, CSliceList* pList) {
  KukanRun run(*this, kukan, pList);
  if (!run.ok) return;
  if (run.crackKukan) run.Run(*this);
  const CSliceList& l = *run.list;
  SetItem(0, FormatValue(kukan + 1, 3, 0, false));
  if (run.crackKukan) {
    SetItem(4, FormatValue(l.m_dEndTerm1, 8, 26, true));
    SetItem(5, FormatValue(l.m_dEndTerm2, 8, 8, true));
    SetItem(6, m_strUnit);
    SetItem(8, FormatValue(l.m_dEndTerm2 + l.m_dEndTerm3, 8, 8, true));
    LayBlock(kTop, 0, "6");
    if (m_nCalcType == 6 && m_nJanbuType == 2) LayBlock(kTop, 0, m_nOption == 1 ? "8" : "7");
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

void CPrnStable::PrintKukanStrength(int kukan, CSliceList* pList) {
  KukanRun run(*this, kukan, pList);
  run.start.SetDigit(3);
  run.end.SetDigit(3);
  if (!run.ok) return;
  run.Run(*this);
  SetItem(7, m_strUnit);
  LayBlock(kTop, 1, "3");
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
      if (c == prevC && phi == prevPhi) continue;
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

void CPrnStable::PrintKukanSliceTable(int kukan, CSliceList* pList) {
  KukanRun run(*this, kukan, pList);
  if (!run.ok) return;
  run.Run(*this);
  const CSliceList& l = *run.list;
  const std::string tpl = m_nTansuiMode == 2 && m_pCase && !m_pCase->IsEnableU() ? "SliceInfoNotU.hfm" : kInfo;
  const int base = 3 * m_nOption + (m_nCalcType >= 4 && m_nCalcType <= 6 ? 6 : 0);
  const std::string head = std::to_string(base), row = std::to_string(base + 1), rule = std::to_string(base + 2);
  const bool dash = m_nCalcType == 6 && m_nJanbuType == 0 && run.crackKukan;
  const int cf = l.m_nCrackFirst, cl = l.m_nCrackLast;
  SetItem(18, m_strUnit);
  LayBlock(tpl, 1, head);
  int limit = 15, rows = 0;
  RESULTSLICE sum;
  sum.fN = sum.fE = 0;
  double sumD = 0, sumNNe = 0, sumTTe = 0;
  for (int i = run.first; i <= run.last; ++i) {
    const CSlice& s = *l.GetSlicePtr(i);
    const RESULTSLICE& r = s.GetResult();
    if (run.crackMode && i > cf && i <= cl)
      SetItem(0, " 〃");
    else
      SetItem(0, FormatValue(run.crackMode && i > cl ? i + 1 - (cl - cf) : i + 1, 3, 0, false));
    SetItem(1, FormatValue(s.GetDepthLeft(), 8, 19, true));
    SetItem(2, FormatValue(s.GetDepthRight(), 8, 20, true));
    SetItem(3, FormatRoundedBlank(s.GetWidth(), 7, 5, kNone, true));
    SetItem(4, FormatValue(r.l, 7, 22, true));
    SetItem(5, FormatRoundedBlank(r.alpha * kRadToDeg, 7, 2, kNone, true));
    SetItem(6, s.GetDepthWtoS() == -1.0 ? "  -" : FormatRoundedBlank(s.GetDepthWtoS(), 8, 18, kNone, true));
    SetItem(7, FormatValue(r.W, 8, 32, true));
    SetItem(8, FormatValue(r.N, 8, 24, true));
    SetItem(9, FormatValue(r.N - r.Ne, 8, 24, true));
    SetItem(10, FormatValue(r.U, 8, 31, true));
    SetItem(11, FormatValue(r.S, 11, 28, true));
    SetItem(12, FormatValue(r.Se, 11, 28, true));
    SetItem(13, FormatValue(r.T, 11, 29, true));
    SetItem(14, FormatValue(r.T + r.Te, 11, 29, true));
    SetItem(17, FormatValue(r.fN, 9, 23, true));
    SetItem(19, FormatValue(r.fE, 9, 23, true));
    if (dash)
      for (int slot : {11, 12, 13, 14, 17, 19}) SetItem(slot, "   -");
    sumD += s.GetWidth();
    sum.l += r.l;
    sum.W += r.W;
    sum.N += r.N;
    sumNNe += r.N - r.Ne;
    sum.U += r.U;
    sum.S += r.S;
    sum.Se += r.Se;
    sum.T += r.T;
    sumTTe += r.T + r.Te;
    if (run.crackKukan) {
      SetItem(15, "  -");
      SetItem(16, "  -");
    } else {
      double left = kNone, right = kNone;
      run.RuAround(i, left, right);
      SetItem(15, FormatValueBlank(left, 9, 27, kNone, true));
      SetItem(16, FormatValueBlank(right, 9, 27, kNone, true));
    }
    if (rows >= limit) {
      LayBlock(tpl, 1, rule);
      NewPage(true);
      SetItem(18, m_strUnit);
      LayBlock(tpl, 1, head);
      rows = 0;
      limit = 20;
    }
    LayBlock(tpl, 1, row);
    ++rows;
  }
  // The head-end terms belong to the crack interval, or under simplified
  // Janbu without a crack range to the head interval.
  const bool headKukan = kukan == (l.IsRightUpper() ? l.GetKukanSize() - 1 : 0);
  const bool headCrackForce =
      !run.crackKukan && !l.m_bCrack && headKukan && m_nCalcType == 5 && qv::isvalids(l.m_dEndTerm1);
  const double term1 = qv::isvalids(l.m_dEndTerm1) ? l.m_dEndTerm1 : 0.0;
  if (run.crackKukan) {
    sum.T += term1 + l.m_dEndTerm2;
    sumTTe += term1 + l.m_dEndTerm2 + l.m_dEndTerm3;
  } else if (headCrackForce) {
    sum.T += l.m_dEndTerm1;
    sumTTe += l.m_dEndTerm1;
  }
  LayBlock(tpl, 1, rule);
  SetItem(0, "小計");
  for (int slot : {1, 2, 5, 6, 15, 16, 17, 19}) SetItem(slot, "  -");
  SetItem(3, FormatValue(sumD, 7, 5, true));
  SetItem(4, FormatValue(sum.l, 7, 22, true));
  SetItem(7, FormatValue(sum.W, 8, 32, true));
  SetItem(8, FormatValue(sum.N, 8, 24, true));
  SetItem(9, FormatValue(sumNNe, 8, 24, true));
  SetItem(10, FormatValue(sum.U, 8, 31, true));
  SetItem(11, FormatValue(sum.S, 11, 28, true));
  SetItem(12, FormatValue(sum.Se, 11, 28, true));
  SetItem(13, FormatValue(sum.T, 11, 29, true));
  SetItem(14, FormatValue(sumTTe, 11, 29, true));
  if (run.crackKukan) {
    double left = kNone, right = kNone;
    run.RuAround(cf, left, right);
    SetItem(15, FormatValueBlank(left, 9, 27, kNone, true));
    SetItem(16, FormatValueBlank(right, 9, 27, kNone, true));
  }
  if (dash) {
    const RESULTSLICE& c = l.GetSlicePtr(cf)->GetResult();
    SetItem(11, FormatValue(c.S, 11, 28, true));
    SetItem(12, FormatValue(c.Se, 11, 28, true));
    SetItem(13, FormatValue(c.T + term1, 11, 29, true));
    SetItem(14, FormatValue(c.T + c.Te + term1, 11, 29, true));
    SetItem(17, FormatValue(c.fN, 9, 23, true));
    SetItem(19, FormatValue(c.fE, 9, 23, true));
  }
  LayBlock(tpl, 1, row);
  LayBlock(tpl, 1, rule);
  if (run.crackKukan) {
    if (m_nCalcType == 6 && m_nJanbuType == 0) return;
    LayBlock(kInfo, 1, m_nCalcType == 6 && m_nJanbuType == 2 ? "13" : "12");
  } else if (headCrackForce) {
    SetItem(13, FormatValue(l.m_dEndTerm1, 8, 26, true));
    LayBlock(kInfo, 1, "14");
  }
}

void CPrnStable::PrintSlicePicExp() {
  SetItem(0, m_strUnit);
  LayBlock("SlicePicExp.hfm", 1, "");
}
