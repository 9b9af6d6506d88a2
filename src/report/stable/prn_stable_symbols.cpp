// The slots a formula template may read: the legend texts, the case's
// settings, and the sums and results of the case recomputed by the engine,
// so that the numbers in a printed formula are the engine's own.
#include "calc/case_sums.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/unit_filter.h"
#include "report/stable/prn_stable.h"

namespace {

constexpr double kNone = qv::kNoValue;

struct Legend {
  int slot;
  const char* text;
};

constexpr Legend kLegend[] = {
    {20, "粘着力"},
    {21, "スライスのすべり面長さ"},
    {22, "法線力"},
    {23, "間隙水圧"},
    {24, "地すべり力"},
    {25, "内部摩擦角"},
    {26, "地震時の慣性力の法線成分"},
    {27, "地震時の慣性力の地すべり成分"},
    {28, "修正係数"},
    {29, "地盤水平震度係数"},
    {30, "すべり面傾斜角度"},
    {31, "水圧外力"},
    {32, "主働土圧"},
    {33, "スライス重量"},
    {34, "補正係数"},
    {35, "すべり面の半径"},
    {36, "円の中心から土圧作用点までの距離"},
    {37, "亀裂スライスの有効重量"},
    {38, "地すべり抵抗力"},
    {39, "安全率"},
    {40, "必要抑止力"},
    {41, "有効抵抗力"},
    {42, "計画安全率"},
    {43, "全てのスライス"},
    {44, "C,φが既知のスライス"},
    {45, "C,φを逆計算で求めているスライス"},
    {46, "地すべり抵抗力"},
    {49, "地すべり抵抗力"},
    {67, "スライス重心から中心までの垂直距離"},
    {68, "すべり面の半径"},
    {69, "水圧"},
    {70, "スライス幅"},
    {71, "スライス高さ"},
    {72, "土の湿潤単位体積重量"},
    {73, "土の飽和単位体積重量"},
    {74, "水の単位体積重量"},
    {75, "スライスの有効重量"},
    {76, "仮定安全率"},
    {93, "震度係数にかかわるスライス重量"},
};

// The case's settings and the legend texts.
void SetCaseSymbols(CPrnStable& r, const CCase& given) {
  r.SetItem(47, r.m_strUnit);
  r.SetItem(10, CPrnKLV::FormatValueBlank(given.m_dPlanFsN, 9, 14, kNone, true));
  r.SetItem(48, CPrnKLV::FormatValueBlank(given.m_dPlanFsE, 9, 14, kNone, true));
  // The fill-dam note names the angle; "-" says that none was given.
  r.SetItem(12,
            qv::isvalids(given.m_dFillAngle) ? CPrnKLV::FormatValue(given.m_dFillAngle, 5, 2, true) : "-");
  r.SetItem(94, CPrnKLV::FormatValueBlank(given.m_dKh, 5, 21, kNone, true));
  for (const Legend& l : kLegend) r.SetItem(l.slot, l.text);
}

// The first slice's strength, the engine's totals and results, and the
// terms the engine leaves on the slice list.
void SetResultSymbols(CPrnStable& r, const qv::CaseCalculation& calc) {
  const CSliceList& slices = calc.Slices();
  double sc = kNone, sphi = kNone;
  slices.GetCF(0, &sc, &sphi);
  r.SetItem(13, CPrnKLV::FormatRoundedBlank(sphi, 8, 10, kNone, true));
  const double tanPhi = qv::isvalids(sphi) ? CUnitFilter::RoundUnit(CPrnKLV::TanDeg(sphi), 11) : kNone;
  r.SetItem(14, CPrnKLV::FormatValueBlank(tanPhi, 8, 11, kNone, true));
  r.SetItem(15, CPrnKLV::FormatValueBlank(sc, 8, 3, kNone, true));

  r.SetItem(0, CPrnKLV::FormatValue(slices.GetTotalS(), 11, 28, true));
  r.SetItem(1, CPrnKLV::FormatValue(slices.GetTotalT(), 11, 29, true));
  r.SetItem(16, CPrnKLV::FormatValue(slices.GetTotalL(), 8, 22, true));
  r.SetItem(17, CPrnKLV::FormatValue(slices.GetTotalN(), 9, 24, true));
  r.SetItem(18, CPrnKLV::FormatValue(slices.GetTotalU(), 9, 31, true));
  r.SetItem(2, CPrnKLV::FormatRoundedBlank(calc.fsN, 9, 13, kNone, true));
  r.SetItem(3, CPrnKLV::FormatRequiredBlank(calc.prN, 9, 25));
  r.SetItem(5, CPrnKLV::FormatValue(slices.GetTotalSe(), 11, 28, true));
  r.SetItem(6, CPrnKLV::FormatValue(slices.GetTotalTTe(), 11, 29, true));
  r.SetItem(19, CPrnKLV::FormatValue(slices.GetTotalNNe(), 9, 24, true));
  r.SetItem(7, CPrnKLV::FormatRoundedBlank(calc.fsE, 9, 13, kNone, true));
  r.SetItem(8, CPrnKLV::FormatRequiredBlank(calc.prE, 9, 25));

  // The engine leaves these without value (-9e32) where the method has none:
  // printed blank rather than as a huge number.
  r.SetItem(11, CPrnKLV::FormatValueBlank(slices.m_dBackValue, 9, 9, kNone, true));
  r.SetItem(88, CPrnKLV::FormatValueBlank(slices.m_dEndTerm1, 9, 26, kNone, true));
  r.SetItem(89, CPrnKLV::FormatValue(slices.m_dWidthTerm, 8, 5, true));
  // Janbu's correction factor, which the Janbu formulas multiply by.
  r.SetItem(97, CPrnKLV::FormatValue(slices.m_dF0, 7, 4, false));
  r.SetItem(95, CPrnKLV::FormatValue(slices.m_dLengthTerm, 8, 22, true));
}

// The R/a correction's sums and points (Fellenius with R/a): kind 2 has no
// first R/a point.
void SetRaSymbols(CPrnStable& r, const CSliceList& slices, int kind) {
  auto sums = [&](int index, int sSlot, int seSlot, int tSlot, int tteSlot) {
    const auto i = static_cast<std::size_t>(index);
    r.SetItem(sSlot, CPrnKLV::FormatValue(slices.m_dRaS[i], 11, 28, true));
    r.SetItem(seSlot, CPrnKLV::FormatValue(slices.m_dRaSe[i], 11, 28, true));
    r.SetItem(tSlot, CPrnKLV::FormatValue(slices.m_dRaT[i], 11, 29, true));
    r.SetItem(tteSlot, CPrnKLV::FormatValue(slices.m_dRaT[i] + slices.m_dRaTe[i], 11, 29, true));
  };
  auto point = [&](int index, int xSlot, int ySlot) {
    const auto i = static_cast<std::size_t>(index);
    r.SetItem(xSlot, CPrnKLV::FormatValue(slices.m_dRaX[i], 8, 33, true));
    r.SetItem(ySlot, CPrnKLV::FormatValue(slices.m_dRaY[i], 8, 34, true));
  };
  if (kind == 2) {
    point(1, 52, 51);
    sums(2, 55, 61, 58, 64);
  } else {
    point(0, 52, 51);
    point(1, 54, 53);
    sums(0, 55, 61, 58, 64);
    sums(2, 56, 62, 59, 65);
  }
  sums(1, 57, 63, 60, 66);
  auto foot = [&](double v, int slot, int unitKind) {
    r.SetItem(slot, v == kNone ? std::string("   -") : CPrnKLV::FormatValue(v, 8, unitKind, true));
  };
  foot(slices.m_ptRa1.x, 80, 33);
  foot(slices.m_ptRa1.y, 81, 34);
  foot(slices.m_ptRa2.x, 82, 33);
  foot(slices.m_ptRa2.y, 83, 34);
}

// SHIN-Janbu's end terms: the collapse zone's wall (type 2) or the crown
// crack (type 0).
void SetCrackSymbols(CPrnStable& r, const qv::CaseCalculation& calc) {
  const CSliceList& slices = calc.Slices();
  const CCase& work = calc.Case();
  const double gw = CCase::GetGanmaW();
  if (work.m_nJanbuType == 2) {
    r.SetItem(80, CPrnKLV::FormatValue(slices.m_dEndWeight, 8, 32, true));
    r.SetItem(81, CPrnKLV::FormatValue(slices.m_dEndTerm2, 8, 8, true));
    r.SetItem(82, CPrnKLV::FormatValue(slices.m_dEndCoef, 8, 4, false));
    r.SetItem(83, CPrnKLV::FormatValue(work.m_dCollapseGammaT, 8, 16, true));
    r.SetItem(84, CPrnKLV::FormatValue(work.m_dCollapseGammaSat - gw, 8, 16, true));
    r.SetItem(85, CPrnKLV::FormatValue(gw, 8, 16, true));
    r.SetItem(86, CPrnKLV::FormatValue(work.m_dCollapseWall2, 8, 30, true));
    r.SetItem(87, CPrnKLV::FormatRounded(work.m_dCollapseAngle, 8, 10, true));
    r.SetItem(90, CPrnKLV::FormatValue(calc.Sums().crack.width, 8, 5, true));
    r.SetItem(91, CPrnKLV::FormatValue(work.m_dCollapseWall, 8, 35, true));
    r.SetItem(92, CPrnKLV::FormatValue(slices.m_dEndTerm2 + slices.m_dEndTerm3, 8, 8, true));
    r.SetItem(96, CPrnKLV::FormatValue(work.m_dCollapseGammaSat, 8, 16, true));
  } else if (work.m_nJanbuType == 0) {
    r.SetItem(80, CPrnKLV::FormatValue(slices.m_dEndWeight, 8, 32, true));
    r.SetItem(85, CPrnKLV::FormatValue(gw, 8, 16, true));
    r.SetItem(86, CPrnKLV::FormatValue(work.m_dCrownCrack2, 8, 30, true));
    r.SetItem(91, CPrnKLV::FormatValue(work.m_dCrownCrack, 8, 35, true));
  }
}

}  // namespace

void CPrnStable::SetSlidingForceSymbol() { SetItem(100, m_nOption ? "ΣT" : "ΣW・sinα"); }

void CPrnStable::SetFormulaSymbols(CCase* c) {
  const CCase* given = c ? c : m_pCase;
  if (!given) return;
  SetCaseSymbols(*this, *given);
  // The calculation runs on a copy with the report's method: the stored
  // case keeps its own settings and results.
  const qv::CaseCalculation& calc = *Calculation(given);
  SetResultSymbols(*this, calc);
  if (m_nCalcType == 3) SetRaSymbols(*this, calc.Slices(), GetRaTermKind(&calc.Case()));
  if (m_nCalcType == 6) SetCrackSymbols(*this, calc);
  SetItem(77, given->m_nFsRelation == 0 ? "≦" : "＞");
  SetItem(78, FormatValueBlank(given->m_dAssumedFs, 9, 38, kNone, true));
  SetItem(79, given->IsValidFsArea(calc.fsN) ? "...OK" : "...OUT");
  SetSlidingForceSymbol();
}
