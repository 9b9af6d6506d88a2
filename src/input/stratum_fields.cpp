#include "input/stratum_fields.h"

#include "input/tiso_prop_list.h"
#include "lib/base/sentinel.h"
#include "lib/sitemodel/stratum.h"
#include "lib/sitemodel/unit_filter.h"

namespace qv {

namespace {

using L = TisoPropList;
namespace q = quantity;

// The limits keep out what makes the calculation fail or means nothing:
// a unit weight must weigh something, cohesion and the increase of strength
// cannot be negative, and tan φ must stay finite.
const std::vector<StratumField> kFields = {
    {L::kColGammaT, CStratumProp::kGammaT, "湿潤重量 γt", "kN/m3", "tf/m3", " ", q::kWetWeight, 0, 0.0, 99.9,
     true},
    {L::kColGammaSat, CStratumProp::kGammaSat, "飽和重量 γsat", "kN/m3", "tf/m3", " ", q::kSaturatedWeight, 0,
     0.0, 99.9, true},
    {L::kColPhi, CStratumProp::kPhi, "内部 摩擦角 φ", "°", "°", "", q::kFrictionAngle, 0, 0.0, 89.9, false},
    {L::kColC, CStratumProp::kC, "粘着力 C、C0", "kN/m2", "tf/m2", " ", q::kCohesion, 0, 0.0, 99999.9, false},
    {L::kColK, CStratumProp::kIncK, "係数 k", "", "", "", 0, 4, 0.0, 9999.9999, false},
    {L::kColH, CStratumProp::kIncH, "基準標高 H", "m", "m", "", 0, 4, -99999.9999, 99999.9999, false},
    {L::kColResidual, CStratumProp::kResidual, "地層別 残留率", "％", "％", " ", 0, 4, 0.0, 100.0, false},
};

}  // namespace

const std::vector<StratumField>& StratumFields() { return kFields; }

const StratumField* FindStratumField(int column) {
  for (const StratumField& f : kFields)
    if (f.column == column) return &f;
  return nullptr;
}

int FieldDecimals(const StratumField& f) {
  return f.quantity ? CUnitFilter::ValidDigit(f.quantity) : f.decimals;
}

std::string FieldUnit(const StratumField& f, bool siUnits) { return siUnits ? f.unitSI : f.unitOld; }

std::string FieldHeader(const StratumField& f, bool siUnits) {
  const std::string unit = FieldUnit(f, siUnits);
  return unit.empty() ? std::string(f.caption) : f.caption + std::string(f.unitJoin) + "(" + unit + ")";
}

std::string CheckStratumValue(const StratumField& f, double v, bool siUnits) {
  if (!isvalids(v)) return {};
  const bool low = f.minOpen ? v <= f.min : v < f.min;
  if (!low && v <= f.max) return {};
  // The limits as people write them: no trailing zeros.
  const std::string lo = CUnitFilter::DblToStr(f.min), hi = CUnitFilter::DblToStr(f.max);
  const std::string range = f.minOpen ? lo + " より大きく " + hi + " 以下の値" : lo + " ～ " + hi + " の値";
  const std::string unit = FieldUnit(f, siUnits);
  return std::string(f.caption) + " には " + range + (unit.empty() ? "" : " (" + unit + ")") +
         " を入力してください。";
}

}  // namespace qv
