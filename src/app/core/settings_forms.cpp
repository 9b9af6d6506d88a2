/*
 * Carries settings between their stores and plain form structs that the dialogs edit. From or
 * Current fills a form, the dialog changes it, and Apply or WriteTo puts the values back. Some of
 * the stores are static state of CCase, CSliceList, CUnitFilter and CSpSlideFace; others are a
 * CConditionList or SHOWINFO passed in by the caller. An Apply that can refuse shows a prompt and
 * returns false. Digit radios hold an index, not a digit count, so reader, writer and captions
 * must share the same offsets.
 */
#include "app/core/settings_forms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "lib/shell/globals.h"
#include "lib/base/sentinel.h"
#include "lib/engine/slice_list.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/prompts.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/unit_filter.h"

namespace qv {

namespace {
// Asked afresh on each call, so the captions built on it follow the unit system in force at that
// moment.
bool Si() { return CUnitFilter::IsEnableSIUnit() != 0; }
}  // namespace

// ---- calculation conditions ----------------------------------------------------------

const std::vector<std::string>& GalItems() {
  // The leading blanks belong to the combo text and do no harm when parsed, because strtod skips
  // white space. The order matters: GalItemIndex falls back on position 1.
  static const std::vector<std::string> items{"1000", " 980", " 981", " 980.7", " 980.67", " 980.665"};
  return items;
}

int GalItemIndex(double gal) {
  const auto& items = GalItems();
  // The closest neighbours, 980.67 and 980.665, lie 0.005 apart, so the tolerance of 1e-9 can
  // never match two items.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (std::fabs(std::strtod(items[i].c_str(), nullptr) - gal) <= 1e-9) return static_cast<int>(i);
  return 1;
}

std::string HCaption() { return Si() ? "\"C = h\"\n に設定するとき" : "\"C = 1/10h\"\n に設定するとき"; }
std::string WaterUnitCaption() { return Si() ? "(kN/m3)" : "(tf/m3)"; }

CalcConditionForm CalcConditionForm::From(const CConditionList& site) {
  CalcConditionForm f;
  f.nu0 = CCase::GetNU0();
  f.fitWtoG = site.GetFitWtoG();
  f.hMax = site.GetHMax() ? 1 : 0;
  f.ganmaW = CCase::GetGanmaW();
  f.quakeKaju = CCase::GetQuakeKaju();
  // The form holds text, not the stored number. A stored 979 matches no item and is shown as "
  // 980".
  f.galText = GalItems()[static_cast<std::size_t>(GalItemIndex(CCase::GetGalUnit()))];
  f.kyMinusTo0 = CCase::GetKyMinusTo0();
  return f;
}

bool CalcConditionForm::Apply(CConditionList& site) const {
  char* end = nullptr;
  const double gal = std::strtod(galText.c_str(), &end);
  // The end pointer stays at the start when the text holds no number, which catches an empty
  // field. strtod also accepts "inf" and "nan", hence the isfinite test. Zero and negative factors
  // are refused as well.
  const bool galOk = end != galText.c_str() && std::isfinite(gal) && gal > 0.0;
  if (!galOk) {
    // A conversion factor that is no number would break every seismic load.
    PromptWarning(kNotEnteredMsg);
    return false;
  }
  // Must run before SetGalUnit below, since it compares the typed factor with the one still
  // stored. It only informs and does not stop the OK.
  if (std::fabs(gal - CCase::GetGalUnit()) > 1e-9)
    PromptInfo("震度係数の換算値を変更しました。必要に応じて再計算してください。");
  // Asked before the first setter runs, so a Cancel here leaves all settings as they were.
  if (nu0 == 0 && PromptOkCancel(" \"N-U < 0.0\" の場合、\"N-U = 0.0\" とすることが推奨されています。\n"
                                 "このまま進めてよろしいですか？\n\n") != IDOK)
    return false;
  CCase::SetNU0(nu0);
  site.SetFitWtoG(fitWtoG);
  site.SetHMax(hMax);
  // A weight of zero is accepted; only a negative value or one that isvalids rejects is refused.
  if (!isvalids(ganmaW) || ganmaW < 0.0) {
    PromptWarning(kNotEnteredMsg);
    return false;
  }
  CCase::SetGanmaW(ganmaW);
  CCase::SetQuakeKaju(quakeKaju);
  CCase::SetGalUnit(gal);
  CCase::SetKyMinusTo0(kyMinusTo0);
  SetDataModified(1);
  return true;
}

// ---- slice width -----------------------------------------------------------------------

SliceWidthForm SliceWidthForm::Current() { return {CSliceList::m_bEnRegDist != 0, CSliceList::m_regDist}; }

bool SliceWidthForm::Apply() const {
  // Checked even with the limit switched off, because the width is stored in either case. Zero
  // passes this test; with the limit on, WidthProblem has the last word.
  if (!isvalids(width) || width < 0.0) {
    PromptWarning(kNotEnteredMsg);
    return false;
  }
  // A width in use cuts every slip surface: below the narrowest one the
  // calculations take it would only cost time and memory.  Off, the value
  // is kept as it is.
  if (enabled) {
    // WidthProblem answers with the text to show, and an empty string means the width is
    // acceptable.
    if (const std::string why = CSliceList::WidthProblem(width); !why.empty()) {
      PromptWarning(why);
      return false;
    }
  }
  CSliceList::m_regDist = width;
  CSliceList::m_bEnRegDist = enabled ? 1 : 0;
  SetDataModified(1);
  return true;
}

// ---- units -------------------------------------------------------------------------------

std::array<std::string, 3> PrDigitCaptions(int system) {
  // Radio i stands for i digits in SI and i + 1 in the older units, the same shift UnitForm
  // applies to prIndex. The system comes in as an argument because the dialog can show a system
  // that is not yet in force.
  if (system == 0) return {"0桁", "1桁", "2桁"};
  return {"1桁", "2桁", "3桁"};
}
std::array<std::string, 3> CDigitCaptions(int system) {
  // Radio i stands for i + 1 digits in SI and i + 2 in the older units, matching cIndex in
  // UnitForm.
  if (system == 0) return {"1桁", "2桁", "3桁"};
  return {"2桁", "3桁", "4桁"};
}
std::string PrGroupCaption(int system) { return system == 0 ? "抑止力 Pr (kN/m)" : "抑止力 Pr (tf/m)"; }
std::string CGroupCaption(int system) {
  return system == 0 ? "粘着力 C (kN/㎡) の小数点以下有効桁数" : "粘着力 C (tf/㎡) の小数点以下有効桁数";
}
const std::array<const char*, 6>& CoefItems() {
  static const std::array<const char*, 6> items{"10", "9.8", "9.81", "9.807", "9.8067", "9.80665"};
  return items;
}

UnitForm UnitForm::Current() {
  UnitForm f;
  f.system = Si() ? 0 : 1;
  // Kept apart from system so that CoefEnabled and Apply can tell whether the user has switched
  // units.
  f.systemAtOpen = f.system;
  f.coefIndex = CUnitFilter::GetCoefDigit();
  f.round = CUnitFilter::IsEnableRoundValue() != 0;
  f.roundType = CUnitFilter::GetRoundType();
  f.roundTypeFs = CUnitFilter::GetRoundTypeFs();
  f.roundTypePr = CUnitFilter::GetRoundTypePr();
  // Each index below is the stored digit count less the lowest count its radios offer, clamped so
  // that one radio is always selected. Three digits for C give 3 - 1 - 0 = 2 in SI but 3 - 1 - 1 =
  // 1 in the older units.
  const int older = f.system == 0 ? 0 : 1;
  f.fsIndex = std::clamp(CUnitFilter::ValidDigit(13) - 2, 0, 2);
  f.faiIndex = std::clamp(CUnitFilter::ValidDigit(10), 0, 4);
  f.prIndex = std::clamp(CUnitFilter::ValidDigit(25) - older, 0, 2);
  f.cIndex = std::clamp(CUnitFilter::ValidDigit(3) - 1 - older, 0, 2);
  return f;
}

bool UnitForm::Apply() const {
  // A coefficient is demanded only when the system changes; the default of -1 is then refused
  // before anything is written.
  if (system != systemAtOpen && (coefIndex < 0 || coefIndex >= CUnitFilter::kCoefCount)) {
    PromptWarning("(t) <-> (kN) の変換係数が設定されていません。");
    return false;
  }
  // Taken from the system now chosen, not the one at opening, so the stored digits agree with the
  // captions of the new system. With prIndex 1, SI stores 1 digit and the older units store 2.
  const int older = system == 0 ? 0 : 1;
  CUnitFilter::EnableSIUnit(system == 0 ? 1 : 0);
  CUnitFilter::SetValidFs(fsIndex + 2);
  CUnitFilter::SetValidFAI(faiIndex);
  CUnitFilter::SetValidPr(prIndex + older);
  CUnitFilter::SetValidC(cIndex + 1 + older);
  CUnitFilter::SetCoefDigit(coefIndex);
  CUnitFilter::EnableRoundValue(round ? 1 : 0);
  CUnitFilter::SetRoundType(roundType);
  CUnitFilter::SetRoundTypeFs(roundTypeFs);
  CUnitFilter::SetRoundTypePr(roundTypePr);
  SetDataModified(1);
  return true;
}

// ---- grid ---------------------------------------------------------------------------------

GridForm GridForm::From(const CConditionList& s) {
  GridForm f;
  f.mode = s.m_nGridMode;
  // The axes span the section's range: the one "現場の設定" sets and the
  // view draws.
  f.x1 = s.m_dXMin;
  f.x2 = s.m_dXMax;
  f.y1 = s.m_dYMin;
  f.y2 = s.m_dYMax;
  f.stepX = s.m_dGridPitchX;
  f.stepY = s.m_dGridPitchY;
  f.labelX = s.m_dLabelPitchX;
  f.labelY = s.m_dLabelPitchY;
  return f;
}

std::string GridForm::Width(double a, double b) {
  if (!isvalids(a) || !isvalids(b)) return {};
  char buf[64];
  // The absolute difference lets the ends be typed in either order: 2.5 and 10 give "7.5".
  std::snprintf(buf, sizeof buf, "%.1lf", std::fabs(a - b));
  return buf;
}

bool GridForm::Apply(CConditionList& s) const {
  // An empty range end or a step of zero or less would leave the axes
  // without an extent or draw lines without end: refused.
  for (double v : {x1, x2, y1, y2, stepX, stepY, labelX, labelY}) {
    // All eight values are checked before the first write, so a refusal leaves the site untouched.
    if (!isvalids(v)) {
      PromptWarning(kNotEnteredMsg);
      return false;
    }
  }
  for (double v : {stepX, stepY, labelX, labelY}) {
    // Written as a negated comparison so that a NaN, which compares false with everything, is
    // refused too.
    if (!(v > 0.0)) {
      PromptWarning("間隔には 0 より大きい値を入力してください。");
      return false;
    }
  }
  // The ends may be typed in either order; 50 and -10 are stored as -10 and 50, so the minimum
  // never exceeds the maximum.
  const double xLo = std::min(x1, x2), xHi = std::max(x1, x2);
  const double yLo = std::min(y1, y2), yHi = std::max(y1, y2);
  // Has to be worked out before the assignments below overwrite the old values. The mode is not
  // compared, so switching only the display does not mark the data as modified.
  const bool changed = xLo != s.m_dXMin || xHi != s.m_dXMax || yLo != s.m_dYMin || yHi != s.m_dYMax ||
                       stepX != s.m_dGridPitchX || stepY != s.m_dGridPitchY || labelX != s.m_dLabelPitchX ||
                       labelY != s.m_dLabelPitchY;
  if (changed) SetDataModified(1);
  s.m_dGridPitchX = stepX;
  s.m_dGridPitchY = stepY;
  s.m_dLabelPitchX = labelX;
  s.m_dLabelPitchY = labelY;
  s.m_dXMin = xLo;
  s.m_dXMax = xHi;
  s.m_dYMin = yLo;
  s.m_dYMax = yHi;
  // The data file keeps a second copy of the range; it stays in step.
  s.m_dGridXMin = xLo;
  s.m_dGridXMax = xHi;
  s.m_dGridYMin = yLo;
  s.m_dGridYMax = yHi;
  s.m_nGridMode = mode;
  return true;
}

// ---- slice information --------------------------------------------------------------------

SliceInfoForm SliceInfoForm::From(const SHOWINFO& s) {
  SliceInfoForm f;
  // Form item i is SHOWINFO item i + 1. Item 0 there is not read, since WriteTo derives it from
  // the others.
  for (int i = 0; i < 11; ++i) f.items[i] = s.items[i + 1] != 0;
  return f;
}

void SliceInfoForm::WriteTo(SHOWINFO& s) const {
  bool any = false;
  for (int i = 0; i < 11; ++i) {
    s.items[i + 1] = items[i] ? 1 : 0;
    any = any || items[i];
  }
  s.items[0] = any ? 1 : 0;
}

// ---- slip-surface extension ---------------------------------------------------------------

std::string StrengthMethodName(int m) {
  static const char* const names[] = {"逆算", "逆算 C = 0", "地層値", "地層値 C = 0", "指定値１", "指定値２"};
  // The range test guards the array, and it also gives "" for the -1 that stands for an unchanged
  // strength.
  return (m >= 0 && m < 6) ? names[m] : "";
}

SlideStretchForm SlideStretchForm::Current() {
  SlideStretchForm f;
  f.typeTail = CSpSlideFace::stretchTypeTail;
  f.typeHead = CSpSlideFace::stretchTypeHead;
  f.angleTail = CSpSlideFace::stretchAngleTail;
  f.angleHead = CSpSlideFace::stretchAngleHead;
  // A negative stored method means that the strength is kept. The method then reads as 0, a valid
  // choice for the control, and Apply turns the flag back into -1.
  f.keepTail = CSpSlideFace::stretchStrengthTail < 0;
  f.keepHead = CSpSlideFace::stretchStrengthHead < 0;
  f.strengthTail = f.keepTail ? 0 : CSpSlideFace::stretchStrengthTail;
  f.strengthHead = f.keepHead ? 0 : CSpSlideFace::stretchStrengthHead;
  return f;
}

// Nothing is refused here and the data is not marked as modified. The angles are written even for
// types whose angle field is disabled, so a typed angle is not lost.
void SlideStretchForm::Apply() const {
  CSpSlideFace::stretchTypeTail = typeTail;
  CSpSlideFace::stretchTypeHead = typeHead;
  CSpSlideFace::stretchAngleTail = angleTail;
  CSpSlideFace::stretchAngleHead = angleHead;
  CSpSlideFace::stretchStrengthTail = keepTail ? -1 : strengthTail;
  CSpSlideFace::stretchStrengthHead = keepHead ? -1 : strengthHead;
}

}  // namespace qv
