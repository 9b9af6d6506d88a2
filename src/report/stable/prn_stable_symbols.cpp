// The slots a formula template may read: the legend texts, the case's
// settings, and the sums and results of the case recomputed by the engine,
// so that the numbers in a printed formula are the engine's own.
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
    {20, "粘着力"}, {21, "スライスのすべり面長さ"}, {22, "法線力"}, {23, "間隙水圧"},
    {24, "地すべり力"}, {25, "内部摩擦角"}, {26, "地震時の慣性力の法線成分"},
    {27, "地震時の慣性力の地すべり成分"}, {28, "修正係数"}, {29, "地盤水平震度係数"},
    {30, "すべり面傾斜角度"}, {31, "水圧外力"}, {32, "主働土圧"}, {33, "スライス重量"},
    {34, "補正係数"}, {35, "すべり面の半径"}, {36, "円の中心から土圧作用点までの距離"},
    {37, "亀裂スライスの有効重量"}, {38, "地すべり抵抗力"}, {39, "安全率"}, {40, "必要抑止力"},
    {41, "有効抵抗力"}, {42, "計画安全率"}, {43, "全てのスライス"}, {44, "C,φが既知のスライス"},
    {45, "C,φを逆計算で求めているスライス"}, {46, "地すべり抵抗力"}, {49, "地すべり抵抗力"},
    {67, "スライス重心から中心までの垂直距離"}, {68, "すべり面の半径"}, {69, "水圧"}, {70, "スライス幅"},
    {71, "スライス高さ"}, {72, "土の湿潤単位体積重量"}, {73, "土の飽和単位体積重量"},
    {74, "水の単位体積重量"}, {75, "スライスの有効重量"}, {76, "仮定安全率"},
    {93, "震度係数にかかわるスライス重量"},
};

}  // namespace

void CPrnStable::SetSlidingForceSymbol() { SetItem(100, m_nOption ? "ΣT" : "ΣW・sinα"); }

void CPrnStable::SetFormulaSymbols(CCase* c) {
  const CCase* given = c ? c : m_pCase;
  if (!given) return;
  SetItem(47, m_strUnit);
  SetItem(10, FormatValueBlank(given->m_dPlanFsN, 9, 14, kNone, true));
  SetItem(48, FormatValueBlank(given->m_dPlanFsE, 9, 14, kNone, true));
  SetItem(12, FormatValueBlank(given->m_dFillAngle, 5, 2, kNone, true));
  SetItem(94, FormatValueBlank(given->m_dKh, 5, 21, kNone, true));
  for (const Legend& l : kLegend) SetItem(l.slot, l.text);

  // The calculation runs on a copy with the report's method: the stored
  // case keeps its own settings and results.
  const qv::CaseCalculation& calc = *Calculation(given);
  CSliceList& slices = calc.Slices();
  const double fsN = calc.fsN, fsE = calc.fsE, prN = calc.prN, prE = calc.prE;
  CCase* work = &calc.Case();

  double sc = kNone, sphi = kNone;
  slices.GetCF(0, &sc, &sphi);
  SetItem(13, FormatRoundedBlank(sphi, 8, 10, kNone, true));
  const double tanPhi = qv::isvalids(sphi) ? CUnitFilter::RoundUnit(TanDeg(sphi), 11) : kNone;
  SetItem(14, FormatValueBlank(tanPhi, 8, 11, kNone, true));
  SetItem(15, FormatValueBlank(sc, 8, 3, kNone, true));

  SetItem(0, FormatValue(slices.GetTotalS(), 11, 28, true));
  SetItem(1, FormatValue(slices.GetTotalT(), 11, 29, true));
  SetItem(16, FormatValue(slices.GetTotalL(), 8, 22, true));
  SetItem(17, FormatValue(slices.GetTotalN(), 9, 24, true));
  SetItem(18, FormatValue(slices.GetTotalU(), 9, 31, true));
  SetItem(2, FormatRoundedBlank(fsN, 9, 13, kNone, true));
  SetItem(3, FormatValueBlank(prN, 9, 25, kNone, true));
  SetItem(5, FormatValue(slices.GetTotalSe(), 11, 28, true));
  SetItem(6, FormatValue(slices.GetTotalTTe(), 11, 29, true));
  SetItem(19, FormatValue(slices.GetTotalNNe(), 9, 24, true));
  SetItem(7, FormatRoundedBlank(fsE, 9, 13, kNone, true));
  SetItem(8, FormatValueBlank(prE, 9, 25, kNone, true));

  // The engine leaves these without value (-9e32) where the method has none:
  // printed blank rather than as a huge number.
  SetItem(11, FormatValueBlank(slices.m_dBackValue, 9, 9, kNone, true));
  SetItem(88, FormatValueBlank(slices.m_dEndTerm1, 9, 26, kNone, true));
  SetItem(89, FormatValue(slices.m_dWidthTerm, 8, 5, true));
  // Janbu's correction factor, which the Janbu formulas multiply by.
  SetItem(97, FormatValue(slices.m_dF0, 7, 4, false));
  SetItem(95, FormatValue(slices.m_dLengthTerm, 8, 22, true));

  if (m_nCalcType == 3) {
    const int k = GetRaTermKind(work);
    auto sums = [&](int index, int sSlot, int seSlot, int tSlot, int tteSlot) {
      const auto i = static_cast<std::size_t>(index);
      SetItem(sSlot, FormatValue(slices.m_dRaS[i], 11, 28, true));
      SetItem(seSlot, FormatValue(slices.m_dRaSe[i], 11, 28, true));
      SetItem(tSlot, FormatValue(slices.m_dRaT[i], 11, 29, true));
      SetItem(tteSlot, FormatValue(slices.m_dRaT[i] + slices.m_dRaTe[i], 11, 29, true));
    };
    auto point = [&](int index, int xSlot, int ySlot) {
      const auto i = static_cast<std::size_t>(index);
      SetItem(xSlot, FormatValue(slices.m_dRaX[i], 8, 33, true));
      SetItem(ySlot, FormatValue(slices.m_dRaY[i], 8, 34, true));
    };
    if (k == 2) {
      point(1, 52, 51);
      sums(2, 55, 61, 58, 64);
    } else {
      point(0, 52, 51);
      point(1, 54, 53);
      sums(0, 55, 61, 58, 64);
      sums(2, 56, 62, 59, 65);
    }
    sums(1, 57, 63, 60, 66);
    auto foot = [&](double v, int slot, int kind) {
      SetItem(slot, v == kNone ? std::string("   -") : FormatValue(v, 8, kind, true));
    };
    foot(slices.m_ptRa1.x, 80, 33);
    foot(slices.m_ptRa1.y, 81, 34);
    foot(slices.m_ptRa2.x, 82, 33);
    foot(slices.m_ptRa2.y, 83, 34);
  }

  const double gw = CCase::GetGanmaW();
  if (m_nCalcType == 6 && work->m_nJanbuType == 2) {
    double width = 0;
    for (int i = slices.m_nCrackFirst; i >= 0 && i <= slices.m_nCrackLast && i < slices.GetSize(); ++i)
      width += slices.GetSlicePtr(i)->GetWidth();
    SetItem(80, FormatValue(slices.m_dEndWeight, 8, 32, true));
    SetItem(81, FormatValue(slices.m_dEndTerm2, 8, 8, true));
    SetItem(82, FormatValue(slices.m_dEndCoef, 8, 4, false));
    SetItem(83, FormatValue(work->m_dCollapseGammaT, 8, 16, true));
    SetItem(84, FormatValue(work->m_dCollapseGammaSat - gw, 8, 16, true));
    SetItem(85, FormatValue(gw, 8, 16, true));
    SetItem(86, FormatValue(work->m_dCollapseWall2, 8, 30, true));
    SetItem(87, FormatRounded(work->m_dCollapseAngle, 8, 10, true));
    SetItem(90, FormatValue(width, 8, 5, true));
    SetItem(91, FormatValue(work->m_dCollapseWall, 8, 35, true));
    SetItem(92, FormatValue(slices.m_dEndTerm2 + slices.m_dEndTerm3, 8, 8, true));
    SetItem(96, FormatValue(work->m_dCollapseGammaSat, 8, 16, true));
  } else if (m_nCalcType == 6 && work->m_nJanbuType == 0) {
    SetItem(80, FormatValue(slices.m_dEndWeight, 8, 32, true));
    SetItem(85, FormatValue(gw, 8, 16, true));
    SetItem(86, FormatValue(work->m_dCrownCrack2, 8, 30, true));
    SetItem(91, FormatValue(work->m_dCrownCrack, 8, 35, true));
  }

  SetItem(77, given->m_nFsRelation == 0 ? "≦" : "＞");
  SetItem(78, FormatValueBlank(given->m_dAssumedFs, 9, 38, kNone, true));
  SetItem(79, given->IsValidFsArea(fsN) ? "...OK" : "...OUT");
  SetSlidingForceSymbol();
}
