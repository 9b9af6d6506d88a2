/*
 * Holds the unit system, rounding rules and decimals of the whole program and applies them to
 * values by quantity code. Info finds the row of a code, whose dimension decides caption and
 * conversion; decimals come from that row or, for the settable quantities, from g. The SI switch
 * lives apart in m_bSIUnit, so GetSettings merges it into the copy it returns and SetSettings
 * spreads a copy over both through the setters. Serialize checks a block it reads before handing
 * it to SetSettings.
 */
#include "lib/sitemodel/unit_filter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "lib/base/archive.h"
#include "lib/base/sentinel.h"
#include "lib/numformat/numformat.h"

namespace {

namespace q = qv::quantity;

// The physical dimension of a quantity: decides its caption and whether it
// changes with the unit system.
enum class Dim { None, Length, Area, Angle, Stress, UnitWeight, ForcePerMetre, Force };

struct QuantityInfo {
  int code;
  int digitsSI;   // decimals in SI units
  int digitsOld;  // decimals in the older units (tf values are ~10x smaller)
  Dim dim;
};

// Decimals of the quantities the user cannot set.  The settable ones
// (3, 4, 10, 13, 14, 25) are listed for their dimension only.
constexpr std::array<QuantityInfo, 40> kQuantities{{
    {q::kArea, 3, 3, Dim::Area},
    {q::kSliceAngle, 2, 2, Dim::Angle},
    {q::kCohesion, 1, 2, Dim::Stress},
    {q::kBackCohesion, 1, 2, Dim::Stress},
    {q::kSliceWidth, 3, 3, Dim::Length},
    {6, 3, 3, Dim::None},
    {7, 3, 3, Dim::None},
    {q::kCrackEnd2, 3, 3, Dim::None},
    {q::kCorrection, 3, 3, Dim::None},
    {q::kFrictionAngle, 1, 1, Dim::Angle},
    {q::kTanPhi, 3, 3, Dim::None},
    {q::kBackTanPhi, 3, 3, Dim::None},
    {q::kSafetyFactor, 2, 2, Dim::None},
    {q::kPlannedSafetyFactor, 2, 2, Dim::None},
    {q::kSaturatedWeight, 1, 2, Dim::UnitWeight},
    {q::kWetWeight, 1, 2, Dim::UnitWeight},
    {17, 3, 3, Dim::None},
    {q::kWaterDepth, 3, 3, Dim::Length},
    {q::kLeftHeight, 3, 3, Dim::Length},
    {q::kRightHeight, 3, 3, Dim::Length},
    {q::kSeismicCoefficient, 3, 3, Dim::None},
    {q::kLength, 3, 3, Dim::Length},
    {q::kSliceCorrection, 3, 3, Dim::None},
    {q::kNormalForce, 1, 2, Dim::ForcePerMetre},
    {q::kRestraintForce, 1, 2, Dim::ForcePerMetre},
    {q::kCrackEnd1, 1, 2, Dim::ForcePerMetre},
    {q::kPoreRatio, 3, 3, Dim::None},
    {q::kResistingForce, 1, 2, Dim::ForcePerMetre},
    {q::kSlidingForce, 1, 2, Dim::ForcePerMetre},
    {q::kCrack, 3, 3, Dim::Length},
    {q::kPorePressure, 1, 2, Dim::ForcePerMetre},
    {q::kDistributedLoad, 1, 2, Dim::Stress},
    {q::kX, 3, 3, Dim::Length},
    {q::kY, 3, 3, Dim::Length},
    {q::kCrackWall, 3, 3, Dim::Length},
    {q::kMisc38, 2, 2, Dim::None},
    {q::kAnchor, 1, 1, Dim::None},
    {q::kPercent, 1, 1, Dim::None},
    {q::kDesignAnchorForce, 1, 2, Dim::Force},
    {q::kNewmarkCoefficient, 3, 3, Dim::None},
}};

// Codes beyond the table (45, 46 and unknown ones).
constexpr QuantityInfo kAcceleration{q::kAcceleration, 1, 1, Dim::None};
constexpr QuantityInfo kTimeSeries{q::kTimeSeries, 4, 4, Dim::None};
constexpr QuantityInfo kUnknown{0, 3, 3, Dim::None};

// Always finds something: a code without a row, such as 42, gets kUnknown with 3 decimals and no
// dimension. The reference points to a constant and stays valid.
const QuantityInfo& Info(int code) {
  for (const QuantityInfo& i : kQuantities)
    if (i.code == code) return i;
  if (code == q::kAcceleration) return kAcceleration;
  if (code == q::kTimeSeries) return kTimeSeries;
  return kUnknown;
}

// The data file stores the index into this list, not the coefficient, so reordering it would
// change the meaning of saved files.
constexpr std::array<double, CUnitFilter::kCoefCount> kCoefs{10.0, 9.8, 9.81, 9.807, 9.8067, 9.80665};

// Its siUnit field is never read; GetSettings overwrites it in the copy.
qv::UnitSettings g;  // every setting but the SI switch, which is m_bSIUnit

// A converted value that lies within floating-point residue of a number
// of at most 10 significant digits is that number: converting back then
// gives the value typed (17.999999999999996 becomes 18).
double SnapToTyped(double v) {
  // Zero has no logarithm, and infinities and NaN have no digits to round.
  if (v == 0 || !std::isfinite(v)) return v;
  // For 17.999999999999996 e is 1 and scale 10^8, which keeps 8 decimals and so 10 significant
  // digits; the rounded value is 18.
  const int e = static_cast<int>(std::floor(std::log10(std::fabs(v))));
  const double scale = std::pow(10.0, 9 - e);
  const double typed = std::round(v * scale) / scale;
  // The relative limit separates residue from real digits: 17.999999999999996 is about 4e-15 from
  // 18 and snaps, while 18 / 9.80665 = 1.83548918336... is about 4e-10 from its 10-digit form and
  // stays in full precision.
  return std::fabs(typed - v) <= 1e-13 * std::fabs(v) ? typed : v;
}

int ClampDigits(int d) { return std::clamp(d, 0, CUnitFilter::kMaxDigits); }
int ValidRoundType(int t) { return (t >= 0 && t <= 2) ? t : 2; }

int RoundTypeOf(int code) {
  if (code == q::kSafetyFactor || code == q::kPlannedSafetyFactor) return g.roundTypeFs;
  if (code == q::kRestraintForce) return g.roundTypePr;
  return g.roundType;
}

}  // namespace

int CUnitFilter::m_bSIUnit = 1;

// m_bSIUnit is public and may be given any nonzero value, so it is reduced to 0 or 1 here.
int CUnitFilter::IsEnableSIUnit() { return m_bSIUnit ? 1 : 0; }

int CUnitFilter::EnableSIUnit(int si) {
  const int before = IsEnableSIUnit();
  m_bSIUnit = si ? 1 : 0;
  return before;
}

int CUnitFilter::EnableRoundValue(int on) {
  const int before = g.roundValue;
  g.roundValue = on ? 1 : 0;
  return before;
}

int CUnitFilter::IsEnableRoundValue() { return g.roundValue; }

int CUnitFilter::GetRoundType() { return g.roundType; }
void CUnitFilter::SetRoundType(int type) { g.roundType = ValidRoundType(type); }
int CUnitFilter::GetRoundTypeFs() { return g.roundTypeFs; }
void CUnitFilter::SetRoundTypeFs(int type) { g.roundTypeFs = ValidRoundType(type); }
int CUnitFilter::GetRoundTypePr() { return g.roundTypePr; }
void CUnitFilter::SetRoundTypePr(int type) { g.roundTypePr = ValidRoundType(type); }

void CUnitFilter::SetValidFs(int digits) { g.digitsFs = ClampDigits(digits); }
void CUnitFilter::SetValidFAI(int digits) { g.digitsFai = ClampDigits(digits); }
void CUnitFilter::SetValidC(int digits) { g.digitsC = ClampDigits(digits); }
void CUnitFilter::SetValidPr(int digits) { g.digitsPr = ClampDigits(digits); }

// Settable quantities show the same number of decimals in both systems. The others follow the
// system in force: kWetWeight has 1 decimal in SI units and 2 in the older ones.
int CUnitFilter::ValidDigit(int code) {
  switch (code) {
    case q::kSafetyFactor:
    case q::kPlannedSafetyFactor: return g.digitsFs;
    case q::kFrictionAngle: return g.digitsFai;
    case q::kCohesion:
    case q::kBackCohesion: return g.digitsC;
    case q::kRestraintForce: return g.digitsPr;
    default: {
      const QuantityInfo& i = Info(code);
      return IsEnableSIUnit() ? i.digitsSI : i.digitsOld;
    }
  }
}

double CUnitFilter::RoundUnit2(double v, int code) {
  return qv::RoundToDecimals(v, ValidDigit(code), qv::RoundModeFromInt(RoundTypeOf(code)));
}

double CUnitFilter::RoundUnit(double v, int code) { return g.roundValue ? RoundUnit2(v, code) : v; }

// Ignores both the rounding switch and the rounding rules. With rule 1 (down) and 2 decimals,
// RoundUnit2 turns a safety factor of 1.196 into 1.19, but the text made directly from 1.196 reads
// 1.20; a caller who wants the rule applied rounds first.
std::string CUnitFilter::ValidValStr(double v, int code) { return qv::FormatFixed(v, ValidDigit(code)); }

int CUnitFilter::GetCoefDigit() { return g.coefDigit; }

void CUnitFilter::SetCoefDigit(int index) { g.coefDigit = (index >= 0 && index < kCoefCount) ? index : -1; }

double CUnitFilter::GetCoefItem(int index) {
  return (index >= 0 && index < kCoefCount) ? kCoefs[static_cast<std::size_t>(index)] : kDefaultCoef;
}

// An index of -1 fails the range check in GetCoefItem and so yields kDefaultCoef.
double CUnitFilter::GetCoefValue() { return GetCoefItem(g.coefDigit); }

std::string CUnitFilter::DblToStr(double v) {
  if (!std::isfinite(v)) return {};
  char buf[40];
  // Fifteen significant digits hide the binary residue of a typed decimal, so 9.8067 prints as
  // typed. The longest result, with sign, point and a three-digit exponent, fits well within the
  // buffer.
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

// ConvertValue relies on this list: a new dimension that varies with the unit system must be added
// here, or its values would pass unconverted, and in UnitCaption for its caption.
bool CUnitFilter::IsUnitDependent(int code) {
  switch (Info(code).dim) {
    case Dim::Stress:
    case Dim::UnitWeight:
    case Dim::ForcePerMetre:
    case Dim::Force: return true;
    default: return false;
  }
}

// Neither looks at the system in force nor changes it, so the caller must know which system v is
// in; converting twice divides or multiplies twice. The way back restores a value only with the
// same coefficient.
double CUnitFilter::ConvertValue(double v, int code, int toSI) {
  if (!IsUnitDependent(code) || !qv::isvalids(v)) return v;
  const double coef = GetCoefValue();
  // Not rounded to the decimals shown: 18 kN/m3 kept as 1.84 tf/m3 would
  // move every safety factor of the site.
  return SnapToTyped(toSI ? v * coef : v / coef);
}

const char* CUnitFilter::ForceUnit() { return IsEnableSIUnit() ? "kN" : "tf"; }

std::string CUnitFilter::UnitCaption(int code) {
  const std::string f = ForceUnit();
  switch (Info(code).dim) {
    case Dim::Stress: return "(" + f + "/m{^2})";
    case Dim::UnitWeight: return "(" + f + "/m{^3})";
    case Dim::ForcePerMetre: return "(" + f + "/m)";
    case Dim::Force: return "(" + f + ")";
    case Dim::Length: return "(m)";
    case Dim::Area: return "(m{^2})";
    case Dim::Angle: return "(°)";
    case Dim::None: break;
  }
  return {};
}

qv::UnitSettings CUnitFilter::GetSettings() {
  qv::UnitSettings s = g;
  s.siUnit = IsEnableSIUnit();
  return s;
}

// Out-of-range values are repaired, not refused: a rounding type of 5 becomes 2, 12 decimals
// become 10 and a coefficient index of 9 becomes -1.
void CUnitFilter::SetSettings(const qv::UnitSettings& s) {
  EnableSIUnit(s.siUnit);
  EnableRoundValue(s.roundValue);
  SetRoundType(s.roundType);
  SetRoundTypeFs(s.roundTypeFs);
  SetRoundTypePr(s.roundTypePr);
  SetValidFs(s.digitsFs);
  SetValidFAI(s.digitsFai);
  SetValidC(s.digitsC);
  SetValidPr(s.digitsPr);
  SetCoefDigit(s.coefDigit);
}

// The defaults are the member initialisers of UnitSettings; the SI switch is reset with them.
void CUnitFilter::ResetDefaults() { SetSettings(qv::UnitSettings{}); }

void CUnitFilter::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    const qv::UnitSettings s = GetSettings();
    // This order is the file format: the positions match v[0] to v[8] in the reading branch, so
    // both must change together.
    for (int v : {s.roundValue, s.roundType, s.roundTypeFs, s.roundTypePr, s.digitsFs, s.digitsFai, s.digitsC,
                  s.digitsPr, s.coefDigit})
      ar << static_cast<std::int32_t>(v);
    return;
  }
  // Kept so that an error names the start of the block rather than the place where reading
  // stopped.
  const std::size_t start = ar.Position();
  std::int32_t v[9];
  for (std::int32_t& x : v) ar >> x;
  auto bad = [&](const char* what) {
    throw qv::ArchiveError(std::string("unit settings: invalid ") + what, start);
  };
  // The checks are needed because SetSettings would quietly repair a bad value instead of
  // reporting it. Each failed check throws before SetSettings is reached, so the settings in force
  // stay untouched.
  if (v[0] != 0 && v[0] != 1) bad("rounding switch");
  for (int i = 1; i <= 3; ++i)
    if (v[i] < 0 || v[i] > 2) bad("rounding rule");
  for (int i = 4; i <= 7; ++i)
    if (v[i] < 0 || v[i] > kMaxDigits) bad("number of decimals");
  // -1 is valid and means that no coefficient has been chosen.
  if (v[8] < -1 || v[8] >= kCoefCount) bad("conversion coefficient");
  qv::UnitSettings s;
  // Without this, s would keep its default of 1 and SetSettings would switch a program running in
  // the older units to SI.
  s.siUnit = IsEnableSIUnit();  // stored elsewhere in the data file
  s.roundValue = v[0];
  s.roundType = v[1];
  s.roundTypeFs = v[2];
  s.roundTypePr = v[3];
  s.digitsFs = v[4];
  s.digitsFai = v[5];
  s.digitsC = v[6];
  s.digitsPr = v[7];
  s.coefDigit = v[8];
  SetSettings(s);
}
