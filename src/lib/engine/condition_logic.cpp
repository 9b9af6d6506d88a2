/*
 * Manages the input fields for the conditions specific to the Janbu and impounded-water methods.
 * SetData fills the fields from the first case of an array, the setters switch options and refresh
 * which fields are active, and Accept validates the input and then writes it into every case of
 * the array. The shared base runs these loops, and the derived classes supply the rules through
 * FieldActive, FieldOk and StoreInto. Fields are addressed by position, so the order in which
 * SetData pushes them must match the index constants.
 */
#include "lib/engine/condition_logic.h"

#include <algorithm>

#include "lib/base/sentinel.h"
#include "lib/engine/calc_driver.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/unit_filter.h"

namespace qv {
namespace {

namespace q = qv::quantity;

constexpr double kMaxLength = 999.999;
constexpr double kMaxElevation = 99999.999;
constexpr double kMaxUnitWeight = 99.999;

ConditionField MakeField(const char* label, int quantity, double value, double min, double max) {
  ConditionField f;
  f.label = label;
  f.quantity = quantity;
  f.value = Canonical(value);
  f.min = min;
  f.max = max;
  return f;
}

bool Given(double v) { return isvalids(v); }

std::string TitleFor(int type, int tansui, int janbu) {
  return "計算式固有の条件 (" + CCalcDriver::CalcNameFromID(type, tansui, janbu) + ")";
}

}  // namespace

// ---- common ------------------------------------------------------------------

std::string ConditionLogicBase::Validate(int* badField) const {
  // Stops at the first bad field, so badField and the message name the same one. Disabled fields
  // are skipped, which lets an unused field stay empty or out of range.
  for (int i = 0; i < FieldCount(); ++i) {
    if (!IsEnabled(i)) continue;
    const ConditionField& f = Field(i);
    // An empty value passes the range test; whether a field may be empty is left to FieldOk.
    const bool inRange = !Given(f.value) || (f.value >= f.min && f.value <= f.max);
    if (!inRange || !FieldOk(i)) {
      if (badField) *badField = i;
      return BadValueMessage(f.label);
    }
  }
  if (badField) *badField = -1;
  return {};
}

bool ConditionLogicBase::Accept(std::string* message, int* badField) {
  const std::string m = Validate(badField);
  if (message) *message = m;
  // Nothing is stored unless all enabled fields pass, so a refused input leaves every case
  // unchanged.
  if (!m.empty()) return false;
  if (cases_)
    for (int i = 0; i < cases_->GetSize(); ++i)
      if (CCase* c = cases_->GetCase(i)) StoreInto(*c);
  return true;
}

// Has to run again after any change to a switch that FieldActive reads, since Validate looks only
// at the stored flag.
void ConditionLogicBase::UpdateEnabled() {
  for (int i = 0; i < FieldCount(); ++i) fields_[static_cast<std::size_t>(i)].enabled = FieldActive(i);
}

// ---- Janbu methods -------------------------------------------------------------

bool JanbuConditionLogic::SetData(CCaseArray* cases, int type, int janbuType) {
  cases_ = cases;
  // Fields and kind are cleared before the checks, so a false return leaves no fields of an
  // earlier method behind.
  fields_.clear();
  kind_ = Kind::None;
  janbu_ = janbuType;
  const CCase* c = cases ? cases->GetCase(0) : nullptr;
  if (!c) return false;
  if (type == 5) kind_ = Kind::HeadCrack;
  else if (type == 6 && (janbuType == 0 || janbuType == 1)) kind_ = Kind::CrownCrack;
  else if (type == 6 && (janbuType == 2 || janbuType == 3)) kind_ = Kind::CollapseWall;
  else return false;
  title_ = TitleFor(type, -1, type == 6 ? janbuType : -1);
  switch (kind_) {
    case Kind::HeadCrack:
      headCrack_ = c->m_bHeadCrack ? 1 : 0;
      fields_.push_back(MakeField("頭部亀裂の深さ", q::kCrack, c->m_dHeadCrack, 0, kMaxLength));
      break;
    case Kind::CrownCrack:
      fields_.push_back(MakeField("冠頭部亀裂の深さ", q::kCrackWall, c->m_dCrownCrack, 0, kMaxLength));
      fields_.push_back(MakeField("亀裂内の水深", q::kCrack, c->m_dCrownCrack2, 0, kMaxLength));
      break;
    case Kind::CollapseWall:
      fields_.push_back(MakeField("下流壁の高さ", q::kCrackWall, c->m_dCollapseWall, 0, kMaxLength));
      fields_.push_back(MakeField("陥没帯の水深", q::kCrack, c->m_dCollapseWall2, 0, kMaxLength));
      // The limit stays below 90 degrees, where the tangent has no finite value.
      fields_.push_back(MakeField("陥没帯の内部摩擦角", q::kFrictionAngle, c->m_dCollapseAngle, 0, 89.9));
      fields_.push_back(
          MakeField("陥没帯の湿潤単位体積重量", q::kWetWeight, c->m_dCollapseGammaT, 0, kMaxUnitWeight));
      fields_.push_back(MakeField("陥没帯の飽和単位体積重量", q::kSaturatedWeight, c->m_dCollapseGammaSat, 0,
                                  kMaxUnitWeight));
      break;
    case Kind::None: break;
  }
  UpdateEnabled();
  return true;
}

void JanbuConditionLogic::SetHeadCrack(int on) {
  headCrack_ = on ? 1 : 0;
  UpdateEnabled();
}

std::string JanbuConditionLogic::GroupCaption() const {
  switch (kind_) {
    case Kind::HeadCrack: return "頭部亀裂";
    case Kind::CrownCrack: return "冠頭部亀裂";
    case Kind::CollapseWall: return "陥没帯下流壁";
    case Kind::None: break;
  }
  return {};
}

bool JanbuConditionLogic::FieldActive(int i) const {
  switch (kind_) {
    case Kind::HeadCrack: return headCrack_ != 0;
    case Kind::CollapseWall:
      return i <= kWallWater || janbu_ == 2;  // the fill pushes only in the single slide
    default: return true;
  }
}

bool JanbuConditionLogic::FieldOk(int i) const {
  const double v = Value(i);
  switch (kind_) {
    case Kind::HeadCrack: return Given(v) && v > 0;  // a crack that is switched on needs its depth
    case Kind::CrownCrack:
    case Kind::CollapseWall:
      // The wall height and its water depth are tested through the crack's index names, as both
      // kinds push depth first and water second. With a depth of 3.0, water at 3.0 passes and 3.1
      // fails. If the depth is empty, the water is not compared, and the depth field itself is
      // refused.
      if (i == kCrackDepth) return Given(v);
      if (i == kCrackWater) {
        // The water cannot stand higher than the crack or the wall is deep.
        return Given(v) && (!Given(Value(kCrackDepth)) || v <= Value(kCrackDepth));
      }
      if (i == kFillPhi) return Given(v);
      // The range from MakeField includes 0, so this test is what rules out a zero weight.
      return Given(v) && v > 0;  // unit weights
    case Kind::None: break;
  }
  return true;
}

void JanbuConditionLogic::StoreInto(CCase& c) const {
  switch (kind_) {
    case Kind::HeadCrack:
      c.m_bHeadCrack = headCrack_;
      // Switching the crack off keeps the depth already in the case, so it is there again when the
      // crack is switched back on.
      if (headCrack_) c.m_dHeadCrack = Value(kHeadCrackDepth);
      break;
    case Kind::CrownCrack:
      c.m_dCrownCrack = Value(kCrackDepth);
      c.m_dCrownCrack2 = Value(kCrackWater);
      break;
    case Kind::CollapseWall:
      c.m_dCollapseWall = Value(kWallHeight);
      c.m_dCollapseWall2 = Value(kWallWater);
      // For the other wall type these fields are disabled and unchecked, so the case keeps its own
      // fill values.
      if (janbu_ == 2) {
        c.m_dCollapseAngle = Value(kFillPhi);
        c.m_dCollapseGammaT = Value(kFillGammaT);
        c.m_dCollapseGammaSat = Value(kFillGammaSat);
      }
      break;
    case Kind::None: break;
  }
}

// ---- impounded water -------------------------------------------------------------

bool TansuiConditionLogic::SetData(CCaseArray* cases, int type, int tansuiType, int earthquake) {
  cases_ = cases;
  fields_.clear();
  tansui_ = tansuiType;
  earthquake_ = earthquake ? 1 : 0;
  const CCase* c = cases ? cases->GetCase(0) : nullptr;
  if (!c || type != 1 || tansuiType < 0 || tansuiType > 5) return false;
  title_ = TitleFor(type, tansuiType, -1);
  // A stored state outside 0 to 2 is pulled to the nearest end, for example 5 to 2, and Accept
  // writes the corrected state back.
  state_ = std::clamp(c->m_nWaterState, 0, 2);
  fields_.push_back(MakeField("湛水標高", q::kY, c->m_dWaterLevel1, -kMaxElevation, kMaxElevation));
  fields_.push_back(MakeField("変動後の湛水標高", q::kY, c->m_dWaterLevel2, -kMaxElevation, kMaxElevation));
  fields_.push_back(MakeField("盛土のり面の角度", q::kSliceAngle, c->m_dFillAngle, 0, 90));
  UpdateEnabled();
  return true;
}

void TansuiConditionLogic::SetWaterState(int state) {
  state_ = std::clamp(state, 0, 2);
  UpdateEnabled();
}

bool TansuiConditionLogic::FieldActive(int i) const {
  // The second level matters only in a nonzero water state, and the fill angle only for a fill-dam
  // type with the earthquake on.
  if (i == kLevel2) return state_ != 0;
  if (i == kFillAngle) return IsFillDam() && earthquake_ != 0;
  return true;
}

bool TansuiConditionLogic::FieldOk(int i) const {
  const double v = Value(i);
  // Narrows the inclusive range of 0 to 90 given in SetData: both 0 and 90 are refused here. The
  // levels, by contrast, may be negative but not empty.
  if (i == kFillAngle) return !Given(v) || (v > 0 && v < 90);  // may stay empty
  return Given(v);
}

void TansuiConditionLogic::StoreInto(CCase& c) const {
  c.m_dWaterLevel1 = Value(kLevel1);
  c.m_nWaterState = state_;
  // Fields not in use keep the case's values.
  if (IsEnabled(kLevel2)) c.m_dWaterLevel2 = Value(kLevel2);
  if (IsEnabled(kFillAngle)) c.m_dFillAngle = Value(kFillAngle);
}

}  // namespace qv
