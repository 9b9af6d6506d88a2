// The parts of a slice that the slice detail table lists: strata cut at the
// water line and at the impounded-water reference level.  Their areas and
// weights add up to the slice's own, for ordinary and impounded-water
// slicing alike, and each part's weight is its unit weight times its area.
#include <gtest/gtest.h>

#include "lib/engine/slice_list.h"
#include "site_fixture.h"

namespace {

using qv::engine::testing::Site;

struct Sums {
  int cutByWater = 0, buoyant = 0;
};

Sums CheckParts(const CSliceList& slices, const Site& site, double ref) {
  Sums out;
  EXPECT_GT(slices.GetSize(), 10);
  for (int i = 0; i < slices.GetSize(); ++i) {
    SCOPED_TRACE(i);
    const CSlice& s = *slices.GetSlicePtr(i);
    EXPECT_GT(s.GetPartCount(), 0);
    double area = 0, weight = 0, left = 0, right = 0;
    bool wet = false, dry = false;
    for (int k = 0; k < s.GetPartCount(); ++k) {
      const CSlice::Part& p = *s.GetPart(k);
      area += s.GetArea(k);
      weight += s.GetWeight(k);
      left += p.heightLeft;
      right += p.heightRight;
      EXPECT_NEAR(p.weight, p.gamma * p.area, 1e-9);
      const CStratumProp* prop = p.name == "上層" ? site.upper : site.lower;
      const double g =
          p.moist ? prop->GetValue(CStratumProp::kGammaT) : prop->GetValue(CStratumProp::kGammaSat);
      const bool below = qv::isvalids(ref) && p.gamma < g - 1e-9;
      EXPECT_NEAR(p.gamma, below ? g - CCase::GetGanmaW() : g, 1e-9);
      out.buoyant += below;
      (p.moist ? dry : wet) = true;
    }
    out.cutByWater += wet && dry;
    EXPECT_NEAR(area, s.GetArea(-1), 1e-9 * s.GetArea(-1));
    EXPECT_NEAR(weight, s.GetWeight(-1), 1e-9 * s.GetWeight(-1));
    EXPECT_NEAR(weight, s.Core().w, 1e-9 * s.Core().w);
    // The side heights cover the slice's sides.
    EXPECT_NEAR(left, s.GetDepthLeft(), 1e-9);
    EXPECT_NEAR(right, s.GetDepthRight(), 1e-9);
  }
  return out;
}

TEST(SliceParts, PartsAddUpToTheSliceAreaAndWeight) {
  Site site;
  CSliceList slices;
  ASSERT_EQ(slices.SetSliceArray(&site.list, &site.kase), 0);
  const Sums s = CheckParts(slices, site, qv::kNoValue);
  EXPECT_GT(s.cutByWater, 0);  // the water line cuts strata of some slices
  EXPECT_EQ(s.buoyant, 0);
  // The load row shows the surcharge: here the water ponded on the toe.
  int ponded = 0;
  for (int i = 0; i < slices.GetSize(); ++i) {
    const CSlice& sl = *slices.GetSlicePtr(i);
    ponded += sl.GetWeightExtract() > 0;
    EXPECT_NEAR(sl.GetLoad() * sl.GetWidth(), sl.Core().q, 1e-9);
  }
  EXPECT_GT(ponded, 0);
}

TEST(SliceParts, ImpoundedWaterPartsTakeTheBuoyancyBelowTheReservoir) {
  Site site;
  site.kase.m_nCalcType = 1;
  site.kase.m_nWaterState = 1;
  site.kase.m_dWaterLevel1 = site.kase.m_dWaterLevel2 = 13.0;
  CSliceList slices;
  ASSERT_EQ(slices.SetSliceArray(&site.list, &site.kase), 0);
  const Sums s = CheckParts(slices, site, 13.0);
  EXPECT_GT(s.buoyant, 0);
}

}  // namespace
