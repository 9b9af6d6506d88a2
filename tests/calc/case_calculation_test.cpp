// The calculations of one case the reports read: the yield coefficients of
// a case's slices as sliced, and the mass after a Newmark displacement,
// each built once and found again until the run forgets them.
#include <gtest/gtest.h>

#include "calc/case_calculation.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/site_fixture.h"
#include "lib/engine/slice_list.h"

namespace {

using qv::CaseCalculation;
using qv::engine::testing::Site;

TEST(CaseCalculation, YieldCoefficientsOfTheSlicesAsSliced) {
  Site s;
  s.upper->SetValue(13, 6);
  s.upper->SetValue(14, 22);
  const long before = CSliceList::SlicingCount();
  CaseCalculation bound(&s.list, s.kase, CaseCalculation::OwnSurface{}, true);
  for (int strength : {0, 1, 0}) {
    SCOPED_TRACE(strength);
    // As the analysis finds it on a slicing of its own, to the bit.
    CCalcDriver d;
    d.SetDataPtr(&s.kase, &s.list);
    d.CreateCalc(&s.kase);
    CSliceList own;
    own.SetSliceArray(&s.list, &s.kase);
    const double ky = d.KeisanKhReverse(&own, 1.0, strength);
    ASSERT_TRUE(isvalids(ky));
    EXPECT_EQ(bound.Ky(strength), ky);
  }
  EXPECT_EQ(CSliceList::SlicingCount() - before, 4);  // the calculation's one and the three above
  EXPECT_NE(bound.Ky(0), bound.Ky(1));
  // A calculation that has run holds the run's results in its slices.
  CaseCalculation run(&s.list, s.kase, CaseCalculation::OwnSurface{});
  EXPECT_EQ(run.Ky(0), qv::kNoValue);
  // So does a bound one once its holder has it recalculated.
  EXPECT_FALSE(isvalids(bound.fsN));
  bound.Recalculate();
  EXPECT_EQ(bound.fsN, run.fsN);
  EXPECT_EQ(bound.Ky(0), qv::kNoValue);
}

TEST(CaseCalculations, MovedMassIsBuiltOnceUntilForgotten) {
  Site s;
  qv::CaseCalculations run(&s.list, {});
  int asked = 0;
  const CaseCalculation::AfterMove none{[&]() -> std::optional<qv::engine::SliceSet> {
    ++asked;
    return std::nullopt;
  }};
  const long before = CSliceList::SlicingCount();
  const CaseCalculation& moved = run.AfterMove(s.kase, 0, none);
  EXPECT_EQ(&run.AfterMove(s.kase, 0, none), &moved);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(moved.HasSlices()) << "no moved mass leaves no slices";
  // The case's own surface is the case's calculation.
  const CaseCalculation& own = run.AfterMove(s.kase, 0, {});
  EXPECT_EQ(&own, &run.Of(s.kase, 0));
  EXPECT_TRUE(own.HasSlices());
  EXPECT_TRUE(isvalids(own.fsN));
  EXPECT_EQ(CSliceList::SlicingCount() - before, 2);
  run.Forget();
  run.AfterMove(s.kase, 0, none);
  EXPECT_EQ(asked, 2);
}

}  // namespace
