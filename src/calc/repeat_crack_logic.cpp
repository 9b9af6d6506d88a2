/*
 * Moves the tension-crack settings between an arc case and text fields. SetData fills the fields,
 * Check returns a message for the first one that cannot be taken, and Apply writes them back.
 * Check and Apply are separate calls: Apply does not run Check itself. The terrain and site
 * pointers from SetData are kept but not owned, so both must outlive the object's use.
 */
#include "calc/repeat_crack_logic.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "lib/base/sentinel.h"
#include "lib/engine/arc_case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape.h"

namespace qv {
namespace {

std::string Fixed(double v) {
  if (!isvalids(v)) return {};
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

// strtod stops at the first character it cannot use, and only blanks may follow: "12.5 " gives
// 12.5, while "12.5m" and "" fail. *v stays untouched on failure.
bool ToNumber(const std::string& s, double* v) {
  const char* b = s.c_str();
  char* e = nullptr;
  const double d = std::strtod(b, &e);
  if (e == b) return false;
  while (*e == ' ') ++e;
  // strtod also accepts "inf" and "nan", so the finite test is needed.
  if (*e || !std::isfinite(d)) return false;
  *v = d;
  return true;
}

}  // namespace

void RepeatCrackLogic::SetData(const CArcCase* arc, const CShape* terrain, const CConditionList* site,
                               int mode) {
  m_pTerrain = terrain;
  m_pSite = site;
  m_kinds = mode == 1 ? std::vector<int>{0, 1, 2, 3, 4, 5} : std::vector<int>{2, 3, 4, 5};
  m_f = {};
  // Without an arc case the fields keep the defaults just assigned.
  if (!arc) return;
  m_f.crack = arc->m_nCrackKind == 1 ? 1 : 0;
  m_f.x = Fixed(arc->m_dCrackX);
  m_f.angle = Fixed(arc->m_dCrackAngle);
  m_f.length = Fixed(arc->m_dCrackLength);
  m_f.strengthKind = arc->m_nCrackStrengthKind;
  bool offered = false;
  for (int k : m_kinds) offered = offered || k == m_f.strengthKind;
  // A stored kind that the mode does not offer, such as 1 in mode 0, becomes 4, since both lists
  // end in 5.
  if (!offered) m_f.strengthKind = m_kinds.back() == 5 ? 4 : m_kinds.front();
}

std::string RepeatCrackLogic::StrengthName(int kind) {
  static const char* const names[] = {"逆算値",       "逆算値 C = 0", "地層値",
                                      "地層値 C = 0", "指定値１",     "指定値２"};
  return kind >= 0 && kind <= 5 ? names[kind] : std::string();
}

// Stops at the first field that fails, so use the three outputs only when it returns true.
bool RepeatCrackLogic::Parse(double* x, double* angle, double* length) const {
  return ToNumber(m_f.x, x) && ToNumber(m_f.angle, angle) && ToNumber(m_f.length, length);
}

std::string RepeatCrackLogic::Check() const {
  if (m_f.crack != 1) return {};
  double x = 0, angle = 0, length = 0;
  if (!ToNumber(m_f.x, &x)) return "亀裂上端のX座標を数値で入力してください。";
  // x must be parsed first, because the terrain height is looked up at it.
  if (!m_pTerrain || !isvalids(m_pTerrain->GetY(x))) return "亀裂上端のX座標が地形の範囲外です。";
  if (!ToNumber(m_f.angle, &angle) || angle < 0.0 || angle >= 90.0)
    return "亀裂の角度(鉛直から)は 0 以上 90 未満の数値で入力してください。";
  if (!ToNumber(m_f.length, &length) || !(length > 0.0) || length >= 1e6)
    return "亀裂の長さは 0 より大きい数値で入力してください。";
  if (m_f.strengthKind == 4 || m_f.strengthKind == 5) {
    const bool one = m_f.strengthKind == 4;
    // Without a site both values count as missing, so a specified strength is refused.
    const double c = !m_pSite ? kNoValue : one ? m_pSite->m_dSpecC1 : m_pSite->m_dSpecC2;
    const double phi = !m_pSite ? kNoValue : one ? m_pSite->m_dSpecPhi1 : m_pSite->m_dSpecPhi2;
    if (!isvalids(c) || !isvalids(phi)) return "亀裂部分の強度の指定値の C、φ が入力されていません。";
  }
  return {};
}

// The old values are saved first, because the result comes from comparing them with what the case
// holds afterwards. If the placement is unusable, the old geometry stays, while the crack switch
// is still written.
bool RepeatCrackLogic::Apply(CArcCase* arc) const {
  if (!arc) return false;
  const int kind = arc->m_nCrackKind, strength = arc->m_nCrackStrengthKind;
  const double oldX = arc->m_dCrackX, oldAngle = arc->m_dCrackAngle, oldLength = arc->m_dCrackLength;
  arc->m_nCrackKind = m_f.crack == 1 ? 1 : 0;
  double x = 0, angle = 0, length = 0;
  // With the crack off, a placement typed in full is kept for later.
  if (Parse(&x, &angle, &length) && CArcCase::IsCrackGeometryValid(x, angle, length)) {
    arc->m_dCrackX = x;
    arc->m_dCrackAngle = angle;
    arc->m_dCrackLength = length;
  }
  // With the crack off the stored strength kind stays as it was.
  if (arc->m_nCrackKind == 1) arc->m_nCrackStrengthKind = m_f.strengthKind;
  return arc->m_nCrackKind != kind || arc->m_dCrackX != oldX || arc->m_dCrackAngle != oldAngle ||
         arc->m_dCrackLength != oldLength || arc->m_nCrackStrengthKind != strength;
}

std::string RepeatCrackLogic::PlacementText() const {
  double x = 0, angle = 0, length = 0;
  if (!m_pTerrain || !Parse(&x, &angle, &length) || !CArcCase::IsCrackGeometryValid(x, angle, length))
    return {};
  // A temporary case carries the typed values, so the preview leaves the real arc case alone.
  CArcCase probe;
  probe.m_dCrackX = x;
  probe.m_dCrackAngle = angle;
  probe.m_dCrackLength = length;
  const CDPoint top = probe.GetCrackTop(m_pTerrain);
  if (!top.IsValidPoint()) return {};
  // The bottom leans under the mass; the dialog shows both leanings' y,
  // which is the same.
  const CDPoint bottom = probe.GetCrackBottom(m_pTerrain, true);
  return "上端 (" + Fixed(top.x) + ", " + Fixed(top.y) + ")  下端の標高 " + Fixed(bottom.y);
}

}  // namespace qv
