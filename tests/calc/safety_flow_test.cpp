// The safety-factor flow composed from stored results: steps link to the
// stored result of the same name, method and C-φ number, an unlinked step
// shows nothing, and the grids show "---   " where there is no value.
#include <gtest/gtest.h>

#include "calc/safety_flow.h"
#include "lib/engine/calc_res_array.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/cfai.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/safty_danmen.h"
#include "lib/sitemodel/unit_filter.h"

namespace qv {
namespace {

CCase Result(const char* name, int type, double fs, double pr, bool quake, double planned = 1.2) {
  CCase c;
  c.SetCaseName(name);
  c.m_nCalcType = type;
  c.m_dFs = fs;
  c.m_dPr = pr;
  c.m_dPlanFsN = planned;
  c.m_bQuake = quake ? 1 : 0;
  c.m_dFsE = quake ? fs * 0.8 : kNoValue;
  c.m_dPrE = quake ? pr * 2 : kNoValue;
  c.m_dPlanFsE = quake ? 1.0 : kNoValue;
  return c;
}

TEST(SafetyFlow, StepsComposedFromStoredResults) {
  CConditionList list;
  SCF* cf = list.AddCF(5, 20);
  CCalcResArray results;
  CCase before = Result("対策前", 0, 0.98, 120, true);
  CCase after = Result("対策後", 0, 1.25, 0, false, kNoValue);
  CCase withCf = Result("対策前", 0, 1.05, 80, false);
  withCf.SetCFID(cf->m_nID);
  for (const CCase* c : {&before, &after, &withCf}) results.Add(c, &list);

  CSaftyDanmen flow;
  StoreFlowSteps(flow, 4, {"", "排土工", "押え盛土"});
  const struct {
    const char* name;
    int type, cf;
  } steps[] = {{"対策前", 0, -1}, {"対策後", 0, -1}, {"対策前", 0, cf->m_nID}, {"消えたケース", 0, -1}};
  for (int i = 0; i < 4; ++i) {
    flow.GetAt(i)->caseName = steps[i].name;
    flow.GetAt(i)->calcKind = steps[i].type;
    flow.GetAt(i)->cfNumber = steps[i].cf;
  }
  LinkFlowSteps(flow, results, &list);
  EXPECT_EQ(flow.GetAt(0)->result, results.GetAt(0));
  EXPECT_EQ(flow.GetAt(1)->result, results.GetAt(1));
  EXPECT_EQ(flow.GetAt(2)->result, results.GetAt(2));  // the C-φ number tells the two apart
  EXPECT_EQ(flow.GetAt(3)->result, nullptr);

  const auto rows = FlowStepRows(flow, &list);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0][1], "対策前");
  EXPECT_EQ(rows[0][3], CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(0.98, 13), 13));
  EXPECT_EQ(rows[0][5], CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(120, 25), 25));
  EXPECT_NE(rows[0][4], "---   ");
  EXPECT_EQ(rows[1][2], "排土工");
  EXPECT_EQ(rows[1][4], "---   ");  // no seismic case
  EXPECT_EQ(rows[1][5], "---   ");  // no planned factor: no required force
  EXPECT_EQ(rows[2][0], std::to_string(cf->m_nID));
  EXPECT_EQ(rows[3], FlowStepRow{});  // unlinked: empty cells

  const auto pick = FlowPickRows(results, &list);
  ASSERT_EQ(pick.size(), 3u);
  EXPECT_EQ(pick[0][0], "");
  EXPECT_EQ(pick[2][0], std::to_string(cf->m_nID));

  // A smaller count drops the last steps; comments follow the rows.
  StoreFlowSteps(flow, 2, {"", "変更"});
  EXPECT_EQ(flow.GetSize(), 2);
  EXPECT_EQ(flow.GetAt(1)->comment, "変更");
  StoreFlowSteps(flow, 12, {});
  EXPECT_EQ(flow.GetSize(), CSaftyDanmen::kMaxSteps);
}

}  // namespace
}  // namespace qv
