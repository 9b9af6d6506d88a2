// The sums of a calculation's slices that the printed sections show: the
// intervals, their summary total and the strength groups each add up to the
// engine's totals of the whole slip mass, and a calculation adds them once.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/case_calculation.h"
#include "calc/case_sums.h"
#include "calc_site.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/stratum.h"

namespace {

void ExpectSameTotal(double sum, double engine, const char* what) {
  EXPECT_NEAR(sum, engine, 1e-9 * (1.0 + std::fabs(engine))) << what;
}

TEST(CaseSums, IntervalsTotalAndGroupsAddUpToTheEnginesTotals) {
  struct Method {
    int type;
    bool sameStrength;  // both strata of one c and φ: one strength group
  } methods[] = {{0, false}, {2, false}, {4, false}, {0, true}};
  for (const Method& m : methods) {
    SCOPED_TRACE(m.type);
    calctest::Sites site;
    CCase* kase = site.AddCase("A", m.type);
    kase->m_bQuake = 1;
    kase->m_dKh = 0.15;
    if (m.sameStrength) {
      site.lower->SetValue(CStratumProp::kC, site.upper->GetValue(CStratumProp::kC));
      site.lower->SetValue(CStratumProp::kPhi, site.upper->GetValue(CStratumProp::kPhi));
    }
    const qv::CaseCalculation calc(&site.list, *kase, m.type, {});
    ASSERT_TRUE(calc.HasSlices());
    const CSliceList& slices = calc.Slices();
    const qv::CaseSums& sums = calc.Sums();
    ASSERT_EQ(static_cast<int>(sums.intervals.size()), slices.GetKukanSize());
    ASSERT_EQ(sums.summaryCount, slices.GetKukanSize());

    qv::SliceTableSum table;
    for (const qv::IntervalSums& in : sums.intervals) {
      ASSERT_TRUE(in.ok);
      table.l += in.table.l, table.N += in.table.N, table.NNe += in.table.NNe, table.U += in.table.U;
      table.S += in.table.S, table.Se += in.table.Se, table.T += in.table.T, table.TTe += in.table.TTe;
      ExpectSameTotal(in.summary.l, in.table.l, "an interval's two length sums");
      ExpectSameTotal(in.width, in.table.width, "an interval's two widths");
    }
    ExpectSameTotal(table.l, slices.GetTotalL(), "l");
    ExpectSameTotal(table.N, slices.GetTotalN(), "N");
    ExpectSameTotal(table.NNe, slices.GetTotalNNe(), "N - Ne");
    ExpectSameTotal(table.U, slices.GetTotalU(), "U");
    ExpectSameTotal(table.S, slices.GetTotalS(), "S");
    ExpectSameTotal(table.Se, slices.GetTotalSe(), "Se");
    ExpectSameTotal(table.T, slices.GetTotalT(), "T");
    ExpectSameTotal(table.TTe, slices.GetTotalTTe(), "T + Te");
    const RESULTSLICE& total = sums.summaryTotal;
    ExpectSameTotal(total.S, slices.GetTotalS(), "summary S");
    ExpectSameTotal(total.T + total.Te, slices.GetTotalTTe(), "summary T + Te");
    ExpectSameTotal(sums.summaryWidth, slices.GetTotalWidth(), "summary width");

    double groupS = 0, groupT = 0;
    for (const RESULTSLICE& g : sums.strengthGroups) groupS += g.S, groupT += g.T;
    ExpectSameTotal(groupS, slices.GetTotalS(), "groups S");
    ExpectSameTotal(groupT, slices.GetTotalT(), "groups T");
    EXPECT_EQ(sums.strengthGroups.size(), m.sameStrength ? 1u : 2u);
    EXPECT_EQ(sums.knownStrengths.size(), 2u);  // named by stratum either way
  }
}

// The sections read the one sum the calculation added: neither reading
// again nor reading after the calculation slices anything.
TEST(CaseSums, ACalculationAddsItsSumsOnce) {
  calctest::Sites site;
  CCase* kase = site.AddCase("A");
  const qv::CaseCalculation calc(&site.list, *kase, 0, {});
  const long before = CSliceList::SlicingCount();
  const qv::CaseSums* first = &calc.Sums();
  EXPECT_EQ(&calc.Sums(), first);
  EXPECT_EQ(CSliceList::SlicingCount(), before);
  EXPECT_FALSE(first->intervals.empty());
}

}  // namespace
