// The anchor-force pages of CPrnAutoProjectAnchor: the design values of the
// current anchor stage (tendon, bond, force adopted) and the check of the
// total anchor force against the planned safety factor.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "lib/planning/construction/construction_state.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/unit_filter.h"
#include "report/base/cell_format.h"
#include "report/base/report_view.h"
#include "report/planning/prn_auto_project_anchor.h"

namespace {

constexpr const char* kFile[4] = {"KeikakuAnchor1.hfm", "KeikakuAnchor2.hfm", "KeikakuAnchor3.hfm",
                                  "KeikakuAnchor4.hfm"};
constexpr double kNone = qv::kNoValue;
using qv::isvalids;
using qv::report::RB;
using qv::report::RQ;

std::string Printf(const char* fmt, double v) {
  char b[64];
  std::snprintf(b, sizeof b, fmt, v);
  return b;
}

std::string FormatStr(double v, int width, int decimals) {
  char b[64];
  std::snprintf(b, sizeof b, "%*.*f", width, decimals, v);
  return b;
}

std::string Angle2(double v) { return isvalids(v) ? Printf("%.2f", v) : "-  "; }

// A value cell, "-" where the value was not given (a design force needs no
// bond values, yet their rows stay on the page).
std::string RBOrDash(double v, int width, int kind) {
  return isvalids(v) ? RB(v, width, kind)
                     : std::string(static_cast<std::size_t>(std::max(width - 1, 0)), ' ') + "-";
}

// tan φ as every page of the report prints it: with the digits of its kind.
std::string TanPhiText(double tanPhi, int width) {
  return FormatStr(tanPhi, width, CUnitFilter::ValidDigit(11));
}

// A force check of a given design force: "≦" and "OK" when td is within
// the allowable force, "＞" and "OUT" when above it, "-" without both.
std::pair<std::string, std::string> WithinAllowable(double td, double allowable) {
  if (!isvalids(td) || !isvalids(allowable)) return {"", "-"};
  return td <= allowable ? std::pair<std::string, std::string>{"≦", "OK"}
                         : std::pair<std::string, std::string>{"＞", "OUT"};
}

// A value of a formula line: without the padding of its column.
std::string Tight(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  return a == std::string::npos ? std::string("-") : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// β and tan φ of the formulas: those of the one row equivalent to the rows
// installed so far (rows crossing at different α or φ share no angle).
double Beta(const CAnchorData& d, long index) { return d.Get_EquivalentBeta(static_cast<int>(index)); }
double TanPhi(const CAnchorData& d, long index) { return d.Get_EquivalentTanPhi(static_cast<int>(index)); }

// What both pages read of the current anchor stage: the digits of the
// factors, the stage's index and row, its factor and the planned one.
struct Current {
  int dg;
  long index;
  const CAnchor* cur;
  double fs, planned;
};

Current CurrentStage(const CAnchorData& d) {
  const CAnchor* cur = d.GetArrayAnchor(d.m_nCurIndex);
  return {CUnitFilter::ValidDigit(13), d.m_nCurIndex, cur, cur ? cur->m_dFs : kNone, d.m_dPlanFs};
}

// The stage number in four columns (0 without a stage).
std::string StageText(const CAnchor* cur) {
  char b[16];
  std::snprintf(b, sizeof b, "%4d", cur ? cur->m_nStage : 0);
  return b;
}

}  // namespace

void CPrnAutoProjectAnchor::PrintAnchorForce() {
  const CAnchorData* d = Anchor();
  if (!d) return;
  const auto [dg, index, cur, fs, planned] = CurrentStage(*d);
  const CConditionList* list = m_pView ? m_pView->GetConditionList() : nullptr;
  auto orDash = [](const std::string& s) { return s.empty() ? std::string("-") : s; };

  // The values of the formula lines (also on the total-force page).
  PrintFormulaValues(*d, cur, Beta(*d, index), TanPhi(*d, index));
  // The design values.
  SetItem(101, list ? list->m_strSiteName : std::string());
  SetItem(102, list ? list->m_strLineName : std::string());
  SetItem(103, list ? list->m_strRemarks : std::string());
  SetItem(1, RB(planned, dg + 11, 13));
  SetItem(2, RB(cur ? cur->m_dN[0] : kNone, 14, 28));
  SetItem(3, RB(cur ? cur->m_dN[1] : kNone, 14, 29));
  if (d->m_nEffectKind == 0) {
    SetItem(4, "-");
  } else {
    const double tanPhi = TanPhi(*d, index),
                 phi = isvalids(tanPhi) ? std::atan(tanPhi) * 180.0 / M_PI : kNone;
    std::string text = isvalids(tanPhi) ? TanPhiText(tanPhi, 9) : "";
    if (isvalids(phi)) text += "  ( φ=" + FormatStr(phi, 0, CUnitFilter::ValidDigit(10)) + "°)";
    SetItem(4, text);
  }
  SetItem(5, RB(d->GetA(1), 5, 39));
  SetItem(28, StageText(cur));
  const double n3 = cur ? cur->m_dN[2] : kNone;
  SetItem(6, isvalids(n3) ? Printf("%.2f", n3) : "");
  SetItem(7, "(" + d->GetTextKakudo() + ")");
  SetItem(20, Angle2(d->Get_AveTheta(static_cast<int>(index))));
  SetItem(8, Angle2(Beta(*d, index)));
  SetItem(9, d->GetTextYokusi() + "効果");
  SetItem(10, orDash(d->m_strText[0]));
  SetItem(19, orDash(d->m_strText[1]));
  SetItem(11, orDash(d->m_strText[2]));
  SetItem(12, d->GetTextAncType());
  SetItem(26, RB(d->GetA(2), 8, 40));
  SetItem(27, isvalids(d->GetA(3)) ? RB(d->GetA(3), 8, 40) : "      -");
  SetItem(13, RBOrDash(d->GetA(4), 8, 40));
  SetItem(14, isvalids(d->GetA(5)) ? RB(d->GetA(5), 9, 39) : "      -");
  SetItem(15, RB(d->GetA(6), 9, 39));
  SetItem(16, RBOrDash(d->GetA(7), 8, 40));
  SetItem(17, RBOrDash(d->GetA(8), 8, 40));
  SetItem(18, isvalids(d->GetA(9)) ? Printf("%.0lf", d->GetA(9)) : "-");
  SetItem(21, RB(d->Get_Td(), 13, 41));
  SetItem(22, RQ(d->GetA(10), 13, 41));
  SetItem(23, RBOrDash(d->Get_MinTdForLa(), 13, 41));
  // A design force is checked against the tendon and the anchorage.
  SetItem(114, RBOrDash(d->Get_MinTendon(), 13, 41));
  const auto [tendonSign, tendonJudge] = WithinAllowable(d->Get_Td(), d->Get_MinTendon());
  const auto [bondSign, bondJudge] = WithinAllowable(d->Get_Td(), d->Get_MinTdForLa());
  SetItemPair(115, 116, tendonSign, tendonJudge);
  SetItemPair(117, 118, bondSign, bondJudge);
  SetItem(24, RB(fs, dg + 11, 13));
  // The judgement only when both factors have a value.
  const bool judged = isvalids(fs) && isvalids(planned);
  const bool ok = judged && fs >= planned;
  // The check line prints both factors as the rows above it do.
  SetItem(80, Tight(RB(fs, dg + 11, 13)) + (judged ? (ok ? " ≧" : " ＜") : ""));
  SetItem(81, Tight(RB(planned, dg + 11, 13)) + (judged ? (ok ? " … OK" : " … OUT") : ""));
  LayBlock(kFile[0], 1, d->m_nForceKind == 0 ? "0" : "3");
  LayBlock(kFile[0], 1, d->m_nForceKind == 0 ? "2" : "4");

  // The tendon.
  SetItem(10, d->m_strText[0]);
  SetItem(30, RB(d->GetA(2), 7, 40));
  SetItem(31, RB(d->GetA(3), 7, 40));
  SetItem(32, RB(d->GetA(11), 4, 39));
  SetItem(34, RB(d->GetA(12), 4, 39));
  SetItem(33, RB(d->GetA(13), 7, 39));
  SetItem(35, RB(d->GetA(14), 7, 39));
  SetItem(36, RB(d->Get_MinTendon(), 7, 39));
  const double ratio = d->GetRatio();
  SetItem(37, isvalids(ratio) ? Printf("%.0f", ratio * 100) : "-");
  SetItem(38, RB(ratio, 4, 39));
  SetItem(39, RQ(d->GetA(10), 7, 39));
  if (d->m_nForceKind == 0) LayBlock(kFile[1], 1, isvalids(d->GetA(3)) ? "0" : "1");

  // The bond.
  SetItem(50, RB(d->GetA(4), 6, 40));
  SetItem(51, RB(d->GetA(8), 7, 40));
  SetItem(52, RB(d->GetA(5), 5, 39));
  SetItem(53, RB(d->GetA(7), 5, 40));
  SetItem(56, RB(d->GetA(6), 5, 39));
  SetItem(54, isvalids(d->GetA(9)) ? Printf("%.0lf", d->GetA(9)) : "");
  SetItem(57, RQ(d->GetA(15), 11, 39));
  SetItem(58, RQ(d->GetA(16), 9, 39));
  SetItem(59, RB(d->Get_MinTdForLa(), 9, 39));
  SetItem(60, RB(d->Get_Td(), 8, 39));
  if (d->m_nForceKind == 0) LayBlock(kFile[2], 1, isvalids(d->GetA(15)) ? "0" : "1");
  NewPage(false);
  PrintTotalForceCheck();
}

void CPrnAutoProjectAnchor::PrintTotalForceCheck() {
  const CAnchorData* d = Anchor();
  if (!d) return;
  const auto [dg, index, cur, fs, planned] = CurrentStage(*d);
  if (GetItem(4) == "-") SetItem(4, "-" + std::string(10, ' '));
  const bool after = Mode() == CTaisakukou::kCutAnchorStage && m_bAfterWork;
  SetItem(85, after ? "総アンカー力の算出(施工後)" : "総アンカー力の算出");
  SetItem(86, after ? "安全率の照査(施工後)" : "安全率の照査");
  const double beta = Beta(*d, index), tanPhi = TanPhi(*d, index);
  SetItem(8, Angle2(beta));
  SetItem(20, Angle2(d->Get_AveTheta(static_cast<int>(index))));
  SetItem(61, RB(cur ? cur->m_dN[3] : kNone, 12, 41));
  SetItem(28, StageText(cur));
  SetItem(73, RB(fs, dg + 3, 13));
  SetItem(75, RB(planned, dg + 3, 13));
  SetItem(92, d->m_nEffectKind == 0 || !isvalids(beta) ? "0.0" : Printf("sin(%.2f)", beta));
  SetItem(91, d->m_nEffectKind == 1 || !isvalids(beta) ? "0.0" : Printf("cos(%.2f)", beta));
  SetItem(93, isvalids(tanPhi) ? TanPhiText(tanPhi, 8) : "-");
  PrintFormulaValues(*d, cur, beta, tanPhi);
  SetItem(74, "");
  SetItem(77, "");
  SetItem(76, "-");
  if (isvalids(planned) && isvalids(fs)) {
    const bool ok = fs >= planned;
    SetItem(74, ok ? "≧" : "＜");
    SetItem(76, ok ? "OK" : "OUT");
    SetItem(77, ok ? "いる。" : "いない。");
  }
  int n = 0;
  if (d->IsSameHorizonSpace(index) == 0) n += 2;
  if (d->m_nForceKind == 1) n += 1;
  std::string list = std::to_string(n) + ",11";
  switch (d->m_nFormSwitch * 100 + d->m_nEffectKind) {
    case 0: list += ",7"; break;
    case 1: list += ",8"; break;
    case 2: list += ",9"; break;
    case 100: list += ",4"; break;
    case 101: list += ",5"; break;
    case 102: list += ",6"; break;
    default: break;
  }
  LayBlock(kFile[3], 1, list);
}

// The values of the formula lines on the total-force page, each as the line
// prints it: P from n, Td and a; the two anchor terms from the printed P, β
// and tan φ; ΣS and ΣT of the stage.  The terms an effect kind leaves out
// are 0, like their sine or cosine (slots 91 and 92).
void CPrnAutoProjectAnchor::PrintFormulaValues(const CAnchorData& d, const CAnchor* cur, double beta,
                                               double tanPhi) {
  const double p = cur ? cur->m_dN[3] : kNone;
  SetItem(96, Tight(RB(cur ? cur->m_dN[0] : kNone, 14, 28)));
  SetItem(97, Tight(RB(cur ? cur->m_dN[1] : kNone, 14, 29)));
  SetItem(98, Tight(RB(p, 12, 41)));
  SetItem(99, Tight(RB(d.Get_Td(), 13, 41)));
  SetItem(104, Tight(RB(d.GetA(1), 5, 39)));
  SetItem(105, Tight(RB(d.Get_MinTendon(), 7, 39)));
  // n: the rows in place (where the cut ends is a stage without a row).
  int rows = 0;
  for (long k = 0; k <= d.m_nCurIndex && k < d.GetSizeAllAnchor(); ++k)
    if (const CAnchor* a = d.GetArrayAnchor(k); a && isvalids(a->m_dBeta)) ++rows;
  SetItem(106, std::to_string(rows));
  SetItem(109, Tight(RQ(d.GetA(15), 11, 39)));
  SetItem(110, Tight(RQ(d.GetA(16), 9, 39)));
  SetItem(111, Tight(RB(d.Get_MinTdForLa(), 9, 39)));
  SetItem(112, Tight(RB(d.GetA(6), 9, 39)));
  SetItem(113, Tight(RQ(d.GetA(10), 7, 39)));
  SetItem(108, isvalids(tanPhi) ? TanPhiText(tanPhi, 0) : "-");
  const bool ok = isvalids(p) && isvalids(beta);
  const double b = ok ? beta * M_PI / 180.0 : 0.0;
  const double restrain = ok && d.m_nEffectKind != 1 ? p * std::cos(b) : 0.0;
  const double tighten = ok && d.m_nEffectKind != 0 && isvalids(tanPhi) ? p * std::sin(b) * tanPhi : 0.0;
  SetItem(94, ok ? Tight(RB(restrain, 12, 28)) : "-");
  SetItem(95, ok ? Tight(RB(tighten, 12, 28)) : "-");
}
