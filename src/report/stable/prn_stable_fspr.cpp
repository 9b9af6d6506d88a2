// Print items 3 and 4 of the stability report: the safety factor and the
// required restraint force with the formulas of the case's method, and the
// effective resistance with its diagram.
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/unit_filter.h"
#include "report/stable/prn_stable.h"

namespace {

// Composes the formula pages by picking a template from the calculation type and then block
// numbers from the options, mostly by arithmetic on flags. PrintFsPr lays the safety factor for
// the normal case and, with m_nOption 1, for the seismic one, and goes on to the restraint force
// only if a planned factor is set. PrintEffectiveResistance is a separate entry that lays its
// formula and then the picture. The formula methods call SetFormulaSymbols before laying their
// blocks, and a withLegend flag keeps the legend to the last formula of a normal and seismic pair.
constexpr double kNone = qv::kNoValue;
constexpr const char* kChapter = "FsPrRuBun.hfm";

bool FelleniusFamily(int type) {
  // Types 3 to 6 are left out, so they get neither the introduction nor the table of sums.
  return type == 0 || type == 1 || type == 2 || type == 7 || type == 8 || type == 9;
}

}  // namespace

void CPrnStable::PrintFsPr() {
  if (!m_pCase) return;
  const int s = m_nOption;
  m_strTitle = "安全率計算";
  PrintChapterTitle(false);
  PrintFsIntroduction();
  PrintLineGap(1);
  m_strTitle = "常時";
  if (s == 1) PrintHeading(0);
  // Block 2 without the seismic option and 7 with it. The legend waits for the seismic formula
  // when one follows.
  LayBlock(kChapter, 1, Num(5 * s + 2));
  PrintFsFormula(false, s == 0);
  if (s == 1) {
    PrintLineGap(1);
    m_strTitle = "地震時";
    PrintHeading(0);
    LayBlock(kChapter, 1, "8");
    PrintFsFormula(true, true);
  }
  const bool n = qv::isvalids(m_pCase->m_dPlanFsN);
  const bool e = s == 1 && qv::isvalids(m_pCase->m_dPlanFsE);
  // Without a usable planned factor there is no restraint force to show, and the return comes
  // before the new page is opened.
  if ((s == 0 && !n) || (s == 1 && !n && !e)) return;
  NewPage(false);
  m_strTitle = "必要抑止力計算";
  PrintChapterTitle(false);
  if (n) {
    m_strTitle = "常時";
    if (e) PrintHeading(0);
    // The flag e counts as 0 or 1, giving block 3 when only the normal case is planned and 9 when
    // the seismic case follows.
    LayBlock(kChapter, 1, Num(6 * e + 3));
    PrintPrFormula(false, !e);
  }
  if (e) {
    if (n) PrintLineGap(1);
    m_strTitle = "地震時";
    if (n) PrintHeading(0);
    LayBlock(kChapter, 1, "10");
    PrintPrFormula(true, true);
  }
}

void CPrnStable::PrintFsIntroduction() {
  if (!FelleniusFamily(m_nCalcType)) return;
  LayBlock(kChapter, 1, Num(5 * m_nOption + 1));
  // Type 1 always prints the fill conditions; type 7 does so only when the case has m_bTschebWater
  // set to 1.
  if (m_nCalcType == 1 || (m_nCalcType == 7 && m_pCase && m_pCase->m_bTschebWater == 1)) {
    PrintFillConditions();
    PrintLineGap(2);
  }
  PrintSlideSumTable();
}

void CPrnStable::PrintFillConditions() {
  if (!m_pCase) return;
  std::string block = "0";
  // Block 0 stands without the seismic option; with it, type 7 and the fill dam method take 2 and
  // the rest take 1.
  if (m_nOption != 0) block = m_nCalcType == 7 || IsFillDamMethod() ? "2" : "1";
  SetItem(0, FormatValueBlank(m_pCase->m_dWaterLevel1, 8, 34, kNone, true));
  SetItem(1, FormatValueBlank(m_pCase->m_dFillAngle, 7, 2, kNone, true));
  SetItem(2, FormatValueBlank(m_pCase->m_dKh, 7, 21, kNone, true));
  LayBlock("FillJouken.hfm", 1, block);
}

void CPrnStable::PrintSlideSumTable() {
  if (!m_pCase) return;
  const qv::CaseSums* sums = Sums();
  if (!sums || sums->strengthGroups.empty()) return;
  const std::vector<RESULTSLICE>& groups = sums->strengthGroups;
  SetFormulaSymbols(nullptr);
  const int multi = groups.size() > 1 ? 1 : 0;
  const int noU = m_nTansuiMode == 2 && !m_pCase->IsEnableU() ? 1 : 0;
  // Blocks come in groups of four: head, row without seismic, row with seismic, foot. Several
  // strength groups shift the group by 4 and a disabled U by 8. Two groups with U disabled and
  // m_nOption 1 use head 12, row 14 and foot 15.
  const std::string head = Num(4 * multi + 8 * noU);
  const std::string row = Num(1 + m_nOption + 4 * multi + 8 * noU);
  const std::string foot = Num(3 + 4 * multi + 8 * noU);
  auto layHead = [&] {
    if (m_nOption == 1) LayBlock("Genba.hfm", 0, "2");
    SetItem(47, m_strUnit);
    LayBlock("SlideSum.hfm", 1, head);
  };
  layHead();
  int rows = 0;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const RESULTSLICE& g = groups[i];
    SetItem(50, FormatValue(static_cast<double>(i + 1), 4, 0, false));
    SetItem(13, FormatRoundedBlank(g.phi, 8, 10, kNone, true));
    SetItem(14, FormatValueBlank(CUnitFilter::RoundUnit(TanDeg(g.phi), 11), 8, 11, kNone, true));
    SetItem(15, FormatValueBlank(g.c, 8, 3, kNone, true));
    SetItem(16, FormatValue(g.l, 8, 22, true));
    SetItem(17, FormatValue(g.N, 9, 24, true));
    SetItem(18, FormatValue(g.U, 9, 31, true));
    SetItem(0, FormatValue(g.S, 11, 28, true));
    SetItem(1, FormatValue(g.T, 11, 29, true));
    SetItem(19, FormatValue(g.N - g.Ne, 9, 24, true));
    SetItem(5, FormatValue(g.Se, 11, 28, true));
    SetItem(6, FormatValue(g.T + g.Te, 11, 29, true));
    // The break is tested before laying, so a page takes 21 rows and the 22nd opens the next one.
    // That row's items are already set at this point, so layHead must not touch the row slots; it
    // sets only slot 47.
    if (rows > 20) {
      LayBlock("SlideSum.hfm", 1, foot);
      NewPage(false);
      layHead();
      rows = 0;
    }
    LayBlock("SlideSum.hfm", 1, row);
    ++rows;
  }
  LayBlock("SlideSum.hfm", 1, foot);
  // More than 10 rows on the last page leave too little room for what follows, so the next piece
  // starts on a new page.
  if (rows > 10) NewPage(false);
}

void CPrnStable::PrintFsFormula(bool seismic, bool withLegend) {
  const bool s = seismic, w = withLegend;
  SetFormulaSymbols(nullptr);
  std::string f, l;
  // Fills f with the formula's block and l with the legend's block for this load case.
  GetFormulaBlocks(f, l, s ? 1 : 0, nullptr);
  const std::string t = GetFormulaTemplate(m_nCalcType, m_nTansuiType, 0);
  const int type = m_nCalcType;
  if (type == 1 || type == 7) {
    LayBlock(t, 1, f);
    if (!w) return;
    if ((type == 1 && IsKijunMethod()) || (type == 1 && s && IsFillDamMethod()) || type == 7) NewPage(false);
    else PrintLineGap(2);
    LayBlock(t, 1, type == 1 ? "6" : "10");
    if (type == 1 && !s && IsFillDamMethod()) NewPage(false);
    else PrintLineGap(1);
    LayBlock(t, 1, l);
    return;
  }
  if (type == 6) {
    LayBlock(t, 1, f);
    if (!w) return;
    PrintLineGap(1);
    // For m_nJanbuType 2 the explanation is longer and is split by page breaks, whose places
    // differ between the normal and the seismic formula.
    if (m_nJanbuType == 2) {
      LayBlock(t, 1, "12");
      if (s) NewPage(false);
    }
    LayBlock("ShinJanbu2.hfm", 0, Num(m_nJanbuType + 1));
    LayBlock(t, 1, "11");
    if (m_nJanbuType == 2) {
      if (!s) NewPage(false);
      LayBlock(t, 1, "14");
      if (s) LayBlock(t, 1, "10");
      LayBlock(t, 1, "15");
      if (s) NewPage(false);
    } else if (m_nJanbuType == 0) {
      LayBlock(t, 1, "13");
      if (s) NewPage(false);
    }
    LayBlock(t, 1, l);
    if (m_nJanbuType == 1 || m_nJanbuType == 3) LayBlock("ShinJanbu2.hfm", 1, "0");
    return;
  }
  LayBlock(t, 1, f);
  if (!w) return;
  if (s) NewPage(false);
  else PrintLineGap(1);
  if (type == 5) {
    const qv::CaseCalculation* calc = Calculation();
    // Without a calculation the block for no crack is used.
    LayBlock(t, 0, calc && calc->Slices().m_bCrack ? "5" : "4");
  }
  LayBlock(t, 1, l);
  if (type == 3) LayBlock(t, 1, "6");
  if (s) {
    if (type == 0 || type == 2 || type == 8) LayBlock("SetumeiT.hfm", 1, "5");
    if (type == 4) LayBlock("SetumeiT.hfm", 1, "6,7");
  }
}

void CPrnStable::PrintPrFormula(bool seismic, bool withLegend) {
  const int s = seismic ? 1 : 0;
  // a is the formula, b an extra block used only by type 6, and c the legend. Type 3 seismic with
  // m_nBunbo 1 and an Ra term gives a = 1 + 2 + 8 = 11 and c = 7; type 6 normal with m_nJanbuType
  // 2 gives b = 8 and c = 12.
  int a = s + 2 * m_nBunbo, b = -1, c = s + 6;
  if (m_nCalcType == 6) {
    b = s + 2 * m_nJanbuType + 4;
    c = s + 12;
  } else if (m_nCalcType == 3 && GetRaTermKind(nullptr) != 0) {
    a = s + 2 * m_nBunbo + 8;
  }
  SetFormulaSymbols(nullptr);
  const std::string t = GetFormulaTemplate(m_nCalcType, m_nTansuiType, 1);
  LayBlock(t, 1, Num(a));
  if (!withLegend) return;
  if (m_nCalcType == 3 && s) NewPage(false);
  if (m_nCalcType == 6) LayBlock(t, 0, Num(b));
  PrintLineGap(2);
  LayBlock(t, 1, Num(c));
  if (m_nCalcType == 6 && m_nJanbuType == 2) LayBlock(t, 1, "14");
  if (m_nCalcType == 6 && m_nJanbuType == 0) LayBlock(t, 1, "15");
}

// ---- effective resistance -----------------------------------------------------------

void CPrnStable::PrintEffectiveResistance() {
  if (!m_pCase) return;
  m_strTitle = "有効抵抗力計算式";
  PrintChapterTitle(false);
  LayBlock(kChapter, 1, "4");
  // This item is printed for the normal case only, with its legend.
  PrintEffectiveResistanceFormula(false, true);
  NewPage(false);
  m_strTitle = "スライス分割図と有効抵抗力図";
  PrintChapterTitle(false);
  PrintResistancePicture();
}

void CPrnStable::PrintEffectiveResistanceFormula(bool seismic, bool withLegend) {
  if (!m_pCase) return;
  const int s = seismic ? 1 : 0;
  const int noU = m_nTansuiMode == 2 && !m_pCase->IsEnableU() ? 1 : 0;
  const bool janbu = m_nCalcType == 6;
  // Only type 6 distinguishes seismic here: m_nJanbuType 2 gives block 6, or 7 for seismic. Other
  // types take 2, or 6 when U is disabled.
  const int b = janbu ? s + 2 * m_nJanbuType + 2 : 2 + 4 * noU;
  const int c = janbu ? 10 : 4;
  SetFormulaSymbols(nullptr);
  const std::string t = GetFormulaTemplate(m_nCalcType, m_nTansuiType, 2);
  LayBlock(t, 1, "0");
  LayBlock(t, 1, Num(b));
  if (withLegend) {
    PrintLineGap(2);
    LayBlock(t, 1, Num(c));
  }
  if (janbu && m_nJanbuType == 2) LayBlock(t, 1, "11");
  if (janbu && m_nJanbuType == 0) LayBlock(t, 1, "12");
}

void CPrnStable::PrintResistancePicture() { LayBlock("Picture.hfm", 1, "2"); }
