#pragma once
// The specified-strengths dialog ("指定強度の設定") without its window: the
// four values it shows, and what OK writes back to the site.

#include <string>

class CConditionList;

namespace qv {

struct GivenStrengthForm {
  double c1, phi1, c2, phi2;
  static GivenStrengthForm From(const CConditionList& site);
  // A negative or empty value means "not specified".
  GivenStrengthForm Normalised() const;
  void WriteTo(CConditionList& site) const;
};
// "(kN/m{^2})" with SI units, "(tf/m{^2})" otherwise.
std::string CohesionUnitCaption();

}  // namespace qv
