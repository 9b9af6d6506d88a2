/*
 * Decides whether a back-analysis over repeated arcs can start, and turns its results and filters
 * into texts and plain values. The checks return a message for the user, and an empty string means
 * go on. Grid rows are built from the result points together with the arc case, which supplies the
 * least safety factor and the determined strength. The headers, the row builder and the sort keys
 * each rely on the same column order, so a column moved in one must move in the others.
 */
#include "calc/arc_reverse_grid.h"
#include "calc/repeat_grid.h"

#include <cstdio>

#include "lib/base/sentinel.h"
#include "lib/engine/arc_case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape.h"
#include "lib/sitemodel/stratum.h"
#include "lib/sitemodel/unit_filter.h"

namespace qv {
namespace {

std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

const CSpStratum* StratumAt(const CShapeArray* strata, int i) {
  return dynamic_cast<const CSpStratum*>(strata->GetAt(i));
}
}  // namespace

// The index i addresses the stratum list and the arc case's marks alike, so a shape that is not a
// stratum is skipped but still uses up its index. The first offending stratum decides the message.
// That no layer is marked can only be known after the loop, and null strata end there too.
std::string ArcReverseLayerCheck(const CArcCase& arc, const CShapeArray* strata) {
  bool anyMarked = false;
  const int n = strata ? strata->GetSize() : 0;
  for (int i = 0; i < n; ++i) {
    const CSpStratum* s = StratumAt(strata, i);
    if (!s) continue;
    const bool marked = arc.GetGyaku(i) == 1;
    const bool noPass = arc.IsActive(CArcCase::kNotStratum, i);
    if (marked && noPass)
      return "逆算する層 が 不通過層 になっているため計算できません。[不明層の設定] にて確認してください。";
    // A no-pass layer may lack strengths, and a marked one may too, since its strength is what the
    // analysis looks for.
    if (!marked && !noPass && (IsNoValue(s->GetPropValue(4)) || IsNoValue(s->GetPropValue(5))))
      return "逆算する層 以外で C、φが設定されていない層があります。[不明層の設定] にて確認してください。";
    anyMarked = anyMarked || marked;
  }
  if (!anyMarked) return "逆算する層 が設定されていません。[不明層の設定] にて確認してください。";
  return {};
}

// Only strength kinds 4 and 5 take their values from the site's specified pairs, the first and the
// second; other kinds pass unchecked. Without a site both values count as undefined, so those two
// kinds are refused.
std::string ArcReverseCrackCheck(const CArcCase& arc, const CConditionList* site) {
  if (!arc.m_nCrackKind) return {};
  const int k = arc.m_nCrackStrengthKind;
  if (k != 4 && k != 5) return {};
  // Specified strength 2 is checked against its own record: refusing it
  // outright would make a valid setting unusable.
  const double c = !site ? kNoValue : k == 4 ? site->m_dSpecC1 : site->m_dSpecC2;
  const double phi = !site ? kNoValue : k == 4 ? site->m_dSpecPhi1 : site->m_dSpecPhi2;
  if (IsNoValue(c) || IsNoValue(phi))
    return "亀裂部分の強度が正しく設定されていません。[亀裂の設定] にて確認してください。";
  return {};
}

std::string ArcReverseAssumedFsCheck(const CRepeateKey& key) {
  if (IsNoValue(key.m_dAssumedFs))
    return "仮定安全率が設定されていないため計算できません。[計算式の選択] にて確認してください。";
  return FormulaWaterCheck(key);
}

// Each check runs only while the message is still empty, so the user sees one reason at a time,
// layers first.
std::string ArcReverseFullCheck(const CArcCase& arc, const CShapeArray* strata, const CConditionList* site) {
  std::string m = ArcReverseLayerCheck(arc, strata);
  if (m.empty()) m = ArcReverseCrackCheck(arc, site);
  if (m.empty()) m = ArcReverseAssumedFsCheck(arc.m_key);
  return m;
}

std::string ArcReverseLayersText(const CArcCase& arc, const CShapeArray* strata) {
  std::string s;
  const int n = strata ? strata->GetSize() : 0;
  for (int i = 0; i < n; ++i) {
    const CSpStratum* st = StratumAt(strata, i);
    if (!st || arc.GetGyaku(i) != 1) continue;
    if (!s.empty()) s += ", ";
    s += st->GetPropString(0);
  }
  return s;
}

std::array<std::string, kArcReverseCols> ArcReverseGridHeaders(bool si) {
  const char* c = si ? "C(kN/m2)" : "C(tf/m2)";
  return {"表示",
          "中心X",
          "中心Y",
          "半径",
          "最大\n深度\n(m)",
          std::string("φ=0 時\n") + c,
          "C=0 時\nφ(°)",
          "C=0 時\ntanφ",
          std::string("粘着力\n") + c,
          "内部\n摩擦角\nφ(°)",
          "常時\n安全率"};
}

std::vector<ArcReverseRow> BuildArcReverseGrid(const CRepResultArray& results, const CArcCase& arc) {
  const int dC = CUnitFilter::ValidDigit(3), dPhi = CUnitFilter::ValidDigit(10),
            dTan = CUnitFilter::ValidDigit(11), dFs = CUnitFilter::ValidDigit(13);
  // An undefined value becomes an empty text, yet the cell still carries its column's decimals.
  auto cell = [](double v, int d, bool red = false) {
    return ArcReverseCell{IsNoValue(v) ? std::string() : Fixed(v, d), red, d};
  };
  std::vector<ArcReverseRow> rows;
  rows.reserve(results.size());
  for (const CRepMeshPoint* p : results) {
    // An undefined value never decides: no result is not the least one.
    const bool decides = !IsNoValue(p->m_dFsBack) && p->m_dFsBack == arc.m_dMinFsBack;
    ArcReverseRow r;
    r[0] = {p->m_nShow ? "1" : "0", false, 0};
    r[1] = cell(p->m_dX, 3);
    r[2] = cell(p->m_dY, 3);
    r[3] = cell(p->m_dR, 3);
    r[4] = cell(p->m_dDepth, 3);
    r[5] = cell(p->m_dC0, dC);
    r[6] = cell(p->m_dPhi0, dPhi);
    r[7] = cell(p->m_dTanPhi0, dTan);
    // Values are compared exactly, without tolerance, and rows that tie are all marked.
    // m_nDetermined picks cohesion (1) or friction angle (0), so at most one of these two cells is
    // red in a row.
    r[8] = cell(p->m_dC, dC, decides && arc.m_nDetermined == 1 && p->m_dC == arc.m_dDecC);
    r[9] = cell(p->m_dPhi, dPhi, decides && arc.m_nDetermined == 0 && p->m_dPhi == arc.m_dDecPhi);
    r[10] = cell(p->m_dFsBack, dFs, decides);
    rows.push_back(std::move(r));
  }
  return rows;
}

// Columns count from 1 and k from 0. The first four map to themselves, depth and safety factor
// have named keys, and the strength columns between are shifted by 4: column 6 gives k = 5 and key
// 9, column 10 gives k = 9 and key 13.
int ArcReverseSortKey(int col) {
  if (col < 1 || col > kArcReverseCols) return -1;
  const int k = col - 1;
  if (k == 10) return CRepMeshPoint::kKeyFsBack;
  if (k == 4) return CRepMeshPoint::kKeyDepth;
  return k > 4 ? k + 4 : k;
}

// The numbers 3 and 10 are the quantities that also set the decimals of the grid's cohesion and
// friction columns, while the depth limit has three decimals fixed here.
std::string ArcReverseConditionText(const CRepeateKey& key, int shown, int total) {
  std::vector<std::string> parts;
  if (key.m_bC0Filter) parts.push_back("C0≧" + CUnitFilter::ValidValStr(key.m_dC0Limit, 3));
  if (key.m_bPhi0Filter) parts.push_back("φ0≧" + CUnitFilter::ValidValStr(key.m_dPhi0Limit, 10));
  if (key.m_bDepthFilter) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3lf<深度 ", key.m_dDepthLimit);
    parts.push_back(buf);
  }
  if (key.m_bOverhang) parts.push_back("ｵｰﾊﾞｰﾊﾝｸﾞ除外");
  return qv::JoinConditionText(parts, shown, total);
}

int ArcReverseCountAll(const CArcCase& arc) {
  if (!arc.GetResultMesh()) return 0;
  // The filters are switched off in a copy, so the caller's arc case keeps its own settings.
  CArcCase copy = arc;
  CRepeateKey& k = copy.m_key;
  k.m_bC0Filter = k.m_bPhi0Filter = k.m_bDepthFilter = k.m_nDispMode = k.m_bOverhang = 0;
  // The plain search's filters are not offered here and must not hide
  // results from the count either.
  k.m_bFsFilter = k.m_bPrFilter = 0;
  CRepResultArray all;
  return copy.SerialResult(&all);
}

ArcReverseFilterFields ReadArcReverseFilter(const CRepeateKey& key) {
  // Filled by position: the order must match the struct's fields, as swapped fields of the same
  // type would still compile.
  return {key.m_bC0Filter, key.m_bPhi0Filter, key.m_bDepthFilter, key.m_bOverhang,
          key.m_dC0Limit,  key.m_dPhi0Limit,  key.m_dDepthLimit};
}

// Limits are written even when their switch is off, so a limit is still there when its filter is
// switched on again.
void WriteArcReverseFilter(const ArcReverseFilterFields& f, CRepeateKey* key) {
  if (!key) return;
  key->m_bC0Filter = f.c0;
  key->m_bPhi0Filter = f.phi0;
  key->m_bDepthFilter = f.depth;
  key->m_bOverhang = f.overhang;
  key->m_dDepthLimit = f.depthLimit;
  key->m_dC0Limit = f.c0Limit;
  key->m_dPhi0Limit = f.phi0Limit;
}

std::string ArcReverseCaseDataMessage(int code) {
  switch (code) {
    case 0:
    case 6: return {};
    case 3: return "[地層認識]を行ってから計算をはじめてください。";
    case 4: return "地層の属性をすべて入力してください。";
    case 5: return "地層の 湿潤重量、飽和重量 をすべて入力してください。";
    default: return "「繰り返し円弧によるCφ逆算」を開始できません。";
  }
}
}  // namespace qv
