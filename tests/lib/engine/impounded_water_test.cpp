// The reservoir level of the impounded-water methods: the level before a
// change of the water, or the level a rising or falling reservoir has come to.

#include <gtest/gtest.h>

#include "lib/engine/calc_driver.h"
#include "lib/engine/slice_list.h"
#include "site_fixture.h"

namespace qv::engine {
namespace {

double Fs(testing::Site& s) {
  CSliceList sl;
  EXPECT_EQ(sl.SetSliceArray(&s.list, &s.kase), 0);
  CCalcDriver d;
  d.CreateCalc(&s.kase);
  d.SetDataPtr(&s.kase, &s.list);
  double n = kNoValue, e;
  d.KeisanFs(&n, &e, &sl);
  return n;
}

TEST(ImpoundedWater, ARisingOrFallingReservoirStandsAtItsSecondLevel) {
  CSliceList::m_bEnRegDist = 1;
  CSliceList::m_regDist = 0.5;
  CCase::SetGanmaW(9.81);
  testing::Site s;
  s.kase.m_nCalcType = 1;
  s.kase.m_nTansuiType = 0;
  auto at = [&](int state, double l1, double l2) {
    s.kase.m_nWaterState = state;
    s.kase.m_dWaterLevel1 = l1;
    s.kase.m_dWaterLevel2 = l2;
    return Fs(s);
  };
  const double low = at(0, -100, kNoValue), high = at(0, 15, kNoValue);
  ASSERT_NE(low, high);
  EXPECT_DOUBLE_EQ(at(2, 15, -100), low);   // fallen below the mass
  EXPECT_DOUBLE_EQ(at(1, -100, 15), high);  // risen to 15 m
  EXPECT_DOUBLE_EQ(at(0, 15, -100), high);  // no change: the second level is unused

  CCalcDriver d;
  at(2, 15, kNoValue);
  d.SetDataPtr(&s.kase, &s.list);
  EXPECT_EQ(d.CheckCaseParams(), 0);  // a fall without the level it falls to
  s.kase.m_dWaterLevel2 = 10;
  EXPECT_EQ(d.CheckCaseParams(), 1);
}

}  // namespace
}  // namespace qv::engine
