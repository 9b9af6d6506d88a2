/*
 * Turns an arc case, its level results and its strata into the texts and grid cells that the
 * impounded-water and embankment-crack dialogs show. Nothing here keeps state: the caller passes
 * in the objects to read and gets back strings, rows or an index. An empty string from a question
 * or check means that there is nothing to ask or to report, so callers can go straight on. Missing
 * numbers are recognised with isvalids and become blank cells, and the cell builders share one
 * helper for rounding and decimals.
 */
#include "calc/tansui_arc_logic.h"

#include <cstdio>

#include "lib/base/cp932.h"
#include "lib/engine/arc_case.h"
#include "lib/planning/impounded_water/tansui_data.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape.h"
#include "lib/sitemodel/stratum.h"
#include "lib/sitemodel/unit_filter.h"

namespace qv {
namespace {

// Middle part of the questions: the kind of the existing results goes in front, the consequence of
// changing follows.
constexpr char kAsked[] = "で計算されているケースです。\n";
constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kBlue = Rgb(0, 0, 255);

bool HasResults(const CArcCase& arc) { return !arc.m_results.empty() || arc.GetResultMesh(); }

std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// The decimals are set even when the text stays empty, so a blank cell still carries the format of
// its quantity.
TansuiCell ValueCell(double v, int q, bool valid) {
  TansuiCell c;
  c.decimals = CUnitFilter::ValidDigit(q);
  if (valid && isvalids(v)) c.text = CUnitFilter::ValidValStr(v, q);
  return c;
}

}  // namespace

std::string TansuiChangeQuestion(const CArcCase& arc) {
  if (!HasResults(arc)) return {};
  std::string kind;
  // The Newmark flag matters only when neither the back-analysis nor the crack flag is set;
  // otherwise those two decide the name.
  const bool back = arc.m_bBackAnalysis != 0, crack = arc.m_bSoftCrack != 0;
  if (crack && !back) kind = "「軟弱地盤の盛土亀裂計算」";
  else if (back && !crack) kind = "「繰り返し円弧によるCφ逆算」";
  else if (!back && !crack)
    kind = arc.m_bNewmark ? "「繰り返し円弧計算(ニューマーク法)」" : "「繰り返し円弧計算」";
  return kind + kAsked +
         "「湛水自動計算（繰り返し円弧）」に変更すると計算結果がクリアされますがよろしいですか？";
}

bool IsCrackCase(const CArcCase& arc) { return arc.m_bSoftCrack && !arc.m_bBackAnalysis && !arc.m_bNewmark; }

std::string WeakSoilChangeQuestion(const CArcCase& arc) {
  if (IsCrackCase(arc) || !HasResults(arc)) return {};
  std::string kind;
  const bool back = arc.m_bBackAnalysis != 0, crack = arc.m_bSoftCrack != 0;
  if (back && !crack) kind = "「繰り返し円弧によるCφ逆算」";
  else if (!back && !crack)
    kind = arc.m_bNewmark ? "「繰り返し円弧計算(ニューマーク法)」" : "「繰り返し円弧計算」";
  return kind + kAsked + "「軟弱地盤の盛土亀裂計算」に変更すると計算結果がクリアされますがよろしいですか？";
}

std::string TansuiResultQuestion(const std::string& commandName) {
  return std::string("「湛水自動計算 (繰り返し円弧)」") + kAsked + commandName +
         "に変更すると計算結果がクリアされますがよろしいですか？";
}

std::string TansuiStrengthCheck(const CArcCase& arc, const CConditionList* site) {
  // Kinds 4 and 5 choose the first and the second specified pair; any other kind passes unchecked.
  // Without a site both values count as missing, so the message appears.
  const int k = arc.m_nStrengthKind;
  if (k != 4 && k != 5) return {};
  const double c = !site ? kNoValue : k == 4 ? site->m_dSpecC1 : site->m_dSpecC2;
  const double phi = !site ? kNoValue : k == 4 ? site->m_dSpecPhi1 : site->m_dSpecPhi2;
  if (!isvalids(c) || !isvalids(phi))
    return "すべり面強度が正しく設定されていません。[すべり面強度] にて確認してください。";
  return {};
}

std::string TansuiMethodText(const CTansuiData& data, int fallMethod) {
  std::string s = TansuiMethodName(data.m_nMethod);
  if (data.IsQuake()) s += "（地震時考慮）";
  return s + "\n計算方法 - " + TansuiFallMethodName(fallMethod);
}

std::array<std::string, kTansuiLevelCols> TansuiLevelHeaders(bool si) {
  const std::string unit = si ? "Pr(kN/m)" : "Pr(tf/m)";
  return {"湛水標高\nWL(m)", "常時\n最小安全率\nFs", "常時\n最大抑止力\n" + unit, "地震時\n最小安全率\nFs",
          "地震時\n最大抑止力\n" + unit};
}

std::vector<TansuiLevelRow> BuildTansuiLevelRows(const CTansuiData& data, int direction) {
  std::vector<TansuiLevelRow> rows;
  const bool quake = data.IsQuake() != 0;
  const auto& base = data.GetTansuiBase();
  // With a planned factor of 1.20, an Fs of 1.15 turns red and 1.20 itself stays blue. Without a
  // planned factor a present value is blue; an empty cell keeps the default black.
  auto fsCell = [](double fs, double planned) {
    TansuiCell c = ValueCell(fs, 13, true);
    if (!c.text.empty()) c.colour = isvalids(planned) && fs < planned ? kRed : kBlue;
    return c;
  };
  for (const CTansui& t : data.GetArray(direction)) {
    TansuiLevelRow r;
    r[0].text = isvalids(t.m_dLevel) ? Fixed(t.m_dLevel, 3) : std::string();
    r[1] = fsCell(t.m_dMinFs, base.plannedFsN);
    r[2] = ValueCell(t.m_dMaxPr, 25, true);
    r[3] = quake ? fsCell(t.m_dMinFsE, base.plannedFsE) : ValueCell(kNoValue, 13, false);
    r[4] = ValueCell(t.m_dMaxPrE, 25, quake);
    rows.push_back(r);
  }
  return rows;
}

int TansuiSelectedLevel(int activeRow, int rows) {
  // With 3 rows, active row 3 gives level 2, while row 0 (the headings) and row 4 both give -1.
  return activeRow - 1 >= 0 && activeRow - 1 < rows ? activeRow - 1 : -1;
}

std::array<std::string, kTansuiArcCols> TansuiArcHeaders(bool si) {
  const std::string unit = si ? "(kN/m)" : "(tf/m)";
  return {"中心X",
          "中心Y",
          "半径",
          "常時\n安全率",
          "常時\n抑止力\n" + unit,
          "最大\n深度\n(m)",
          "地震時\n安全率",
          "地震時\n抑止力\n" + unit};
}

std::vector<TansuiArcRow> BuildTansuiArcRows(const CRepResultArray& results, const CTansui& level,
                                             bool seismic) {
  std::vector<TansuiArcRow> rows;
  auto fsCell = [](double v, bool red) {
    // Both bounds are exclusive: 0, negative values and 100000 or more leave the cell blank.
    TansuiCell c = ValueCell(v, 13, v > 0 && v < 100000);
    if (red && !c.text.empty()) c.colour = kRed;
    return c;
  };
  auto prCell = [](double v, bool red) {
    // Unlike the safety factor, a zero or negative force is shown, as long as its magnitude stays
    // below 100000.
    TansuiCell c = ValueCell(v, 25, v > -100000 && v < 100000);
    if (red && !c.text.empty()) c.colour = kRed;
    return c;
  };
  for (int i = 0; i < static_cast<int>(results.size()); ++i) {
    const CRepMeshPoint& p = *results[static_cast<std::size_t>(i)];
    TansuiArcRow r;
    r[0].text = Fixed(p.m_dX, 3);
    r[1].text = Fixed(p.m_dY, 3);
    r[2].text = Fixed(p.m_dR, 3);
    // The level stores its deciding arcs as positions in the list, so the results must be in the
    // order those positions were counted in. Sorting them first would colour the wrong rows.
    r[3] = fsCell(p.m_dFs, i == level.m_nMinFs);
    r[4] = prCell(p.m_dPr, i == level.m_nMaxPr);
    r[5].text = isvalids(p.m_dDepth) ? Fixed(p.m_dDepth, 3) : std::string();
    // Without the seismic state the last two cells stay default: no text, black, 3 decimals.
    if (seismic) {
      r[6] = fsCell(p.m_dFsE, i == level.m_nMinFsE);
      r[7] = prCell(p.m_dPrE, i == level.m_nMaxPrE);
    }
    rows.push_back(r);
  }
  return rows;
}

std::string WeakSoilText(const CArcCase& arc, const CShapeArray* strata, double crackDepth) {
  const int i = arc.GetWeakSoil();
  const int n = strata ? strata->GetSize() : 0;
  if (i < 0 || i >= n) return "(未設定)";
  auto name = [&](int k) {
    auto* s = dynamic_cast<const CSpStratum*>(strata->GetAt(k));
    return s ? s->GetPropString(0) : std::string();
  };
  std::string text = "盛土領域 ： ";
  // Crack kind 0 names the chosen stratum alone; any other kind lists the strata from 0 down to
  // it, so index 2 gives three names joined by "、".
  if (!arc.m_nCrackKind) return text + name(i);
  for (int k = 0; k <= i; ++k) text += (k ? "、" : "") + name(k);
  // The length counts the bytes of the text as it is stored (Shift-JIS).
  const std::size_t bytes = Cp932Length(text);
  // At 41 bytes the crack depth goes on a second line; from 42 on it follows after two blanks.
  text += bytes < 42 ? "\n" : "  ";
  char buf[64];
  std::snprintf(buf, sizeof buf, "( 最深部の亀裂 %.3lf m )", crackDepth);
  return text + buf;
}

std::string WeakSoilCheck(const CArcCase& arc, const CShapeArray* strata, double crackDepth) {
  // Each later check overwrites the message of an earlier one. With no embankment stratum chosen
  // and a single stratum present, the message about needing two strata is returned, and a bad
  // crack depth outranks both.
  std::string msg;
  const int n = strata ? strata->GetSize() : 0;
  if (arc.GetWeakSoil() == -1) msg = "盛土地層が指定されていません。";
  else if (arc.GetWeakSoil() >= n)
    msg = "盛土地層の指定が地層の数を超えています。[亀裂の設定] にて確認してください。";
  if (n < 2) msg = "この計算をするためには、地層が2層以上必要です。";
  if (arc.m_nCrackKind) {
    if (!isvalids(crackDepth)) msg = "亀裂の深さが指定されていません。";
    else if (crackDepth == 0.0) msg = "亀裂の深さは 0.0m にできません。";
  }
  return msg;
}

}  // namespace qv
