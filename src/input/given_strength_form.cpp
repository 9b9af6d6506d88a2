/*
 * Copies four strength values between the site's condition list and a plain form, turning negative
 * entries into the no-value sentinel only when Normalised is called.
 */
#include "input/given_strength_form.h"

#include "lib/base/sentinel.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/unit_filter.h"

namespace qv {

namespace {
// Zero counts as specified: 0.0 stays 0.0, while -5.0 becomes kNoValue.
double NotSpecifiedIfNegative(double v) { return (!isvalids(v) || v < 0.0) ? kNoValue : v; }
}  // namespace

GivenStrengthForm GivenStrengthForm::From(const CConditionList& s) {
  return {s.m_dSpecC1, s.m_dSpecPhi1, s.m_dSpecC2, s.m_dSpecPhi2};
}

GivenStrengthForm GivenStrengthForm::Normalised() const {
  return {NotSpecifiedIfNegative(c1), NotSpecifiedIfNegative(phi1), NotSpecifiedIfNegative(c2),
          NotSpecifiedIfNegative(phi2)};
}

// Stores the values as they stand, negatives included.
void GivenStrengthForm::WriteTo(CConditionList& s) const {
  s.m_dSpecC1 = c1;
  s.m_dSpecPhi1 = phi1;
  s.m_dSpecC2 = c2;
  s.m_dSpecPhi2 = phi2;
}

std::string CohesionUnitCaption() { return CUnitFilter::IsEnableSIUnit() != 0 ? "(kN/m{^2})" : "(tf/m{^2})"; }

}  // namespace qv
