// Switching the unit system converts every force, stress and unit weight of
// the site once, and leaves geometry, angles and factors alone.

#include <gtest/gtest.h>

#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"
#include "lib/sitemodel/unit_filter.h"
#include "site_fixture.h"

namespace {

struct UnitGuard {
  qv::UnitSettings saved = CUnitFilter::GetSettings();
  int si = CUnitFilter::m_bSIUnit;
  ~UnitGuard() {
    CUnitFilter::SetSettings(saved);
    CUnitFilter::m_bSIUnit = si;
  }
};

TEST(SiteUnitConversion, ToGravitationalAndBackScalesOnlyUnitDependentValues) {
  UnitGuard guard;
  CUnitFilter::ResetDefaults();
  CUnitFilter::SetCoefDigit(5);      // 9.80665
  CUnitFilter::EnableRoundValue(1);  // the unit command converts with rounding on: not to the digits shown
  auto site = sitetest::MakeSite();
  const CStratumProp* prop = site->GetStratumProp(0);
  ASSERT_NE(prop, nullptr);
  auto* load = static_cast<CSpOverLoad*>(site->GetShape(kKindOverLoad, 0));
  const CShape* terrain = site->GetShape(kKindTopograph, 0);
  const double k = 9.80665;

  CUnitFilter::m_bSIUnit = 0;
  site->ConvertSiUnit();
  EXPECT_NEAR(prop->GetValue(CStratumProp::kGammaT), 18 / k, 1e-12);
  EXPECT_NEAR(prop->GetValue(CStratumProp::kGammaSat), 19 / k, 1e-12);
  EXPECT_NEAR(prop->GetValue(CStratumProp::kC), 10 / k, 1e-12);
  EXPECT_NEAR(load->m_dLoad, 10 / k, 1e-12);
  EXPECT_NEAR(site->m_dSpecC1, 12.5 / k, 1e-12);
  // Angles and coordinates do not depend on the force unit.
  EXPECT_DOUBLE_EQ(prop->GetValue(CStratumProp::kPhi), 25);
  EXPECT_DOUBLE_EQ(site->m_dSpecPhi1, 20);
  EXPECT_DOUBLE_EQ(terrain->GetAt(2)->x, 40);
  EXPECT_DOUBLE_EQ(terrain->GetAt(2)->y, 20);
  EXPECT_DOUBLE_EQ(load->m_dXStart, 45);

  CUnitFilter::m_bSIUnit = 1;
  site->ConvertSiUnit();
  EXPECT_EQ(prop->GetValue(CStratumProp::kGammaT), 18);  // the values typed, exactly
  EXPECT_EQ(prop->GetValue(CStratumProp::kC), 10);
  EXPECT_EQ(load->m_dLoad, 10);
}

TEST(SiteUnitConversion, MissingValuesStayMissing) {
  UnitGuard guard;
  CUnitFilter::ResetDefaults();
  auto site = sitetest::MakeSite();
  site->m_dSpecC2 = NO_VALUE;
  CUnitFilter::m_bSIUnit = 0;
  site->ConvertSiUnit();
  EXPECT_FALSE(isvalids(site->m_dSpecC2));
}

}  // namespace
