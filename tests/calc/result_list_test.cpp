// The result list: bringing the stored results up to the site on opening,
// telling which were dropped, the rows it shows and the print switches.
#include <gtest/gtest.h>

#include "calc/calc_results.h"
#include "calc/result_list.h"
#include "calc_site.h"
#include "lib/sitemodel/cfai.h"
#include "lib/sitemodel/unit_filter.h"

namespace qv {
namespace {

class ResultListTest : public ::testing::Test {
 protected:
  void SetUp() override { CUnitFilter::ResetDefaults(); }
  void TearDown() override {
    ClearAllCalcResults();
    ResetResultPrintSwitches();
  }
  // A stored result of the case with stale values.
  void Store(CCase* c) {
    c->m_dFs = 9.99;
    AddPendingCalcResult(c, &site.list);
    CommitPendingCalcResults(&site.list, 1);
  }

  calctest::Sites site;
  ResultListSession list;
};

TEST_F(ResultListTest, OpeningRecalculatesAndReportsWhatItDropsAndWhy) {
  CCase* ok = site.AddCase("良い");
  CCase* rev = site.AddCase("逆算");  // back-analysis case whose record is gone
  CCase* bare = site.AddCase("地形なし");
  Store(ok);
  Store(rev);
  Store(bare);
  site.SetCircle(30, 32, 26, 0);  // the surface is now back-calculated
  GetCalcResult(1)->SetCFID(7);   // no such record
  GetCalcResult(0)->SetCFID(-1);
  site.list.AddCF(10.0, 20.0);  // record 1: the first result takes it
  GetCalcResult(0)->SetCFID(1);
  GetCalcResult(2)->SetInActive(kKindTopograph, 0);

  list.Open(&site.list, true);
  ASSERT_EQ(GetCalcResultCount(), 1);
  EXPECT_EQ(GetCalcResult(0)->GetCaseName(), "良い");
  EXPECT_NE(GetCalcResult(0)->m_dFs, 9.99);  // recalculated with its record's strength
  EXPECT_EQ(GetCalcResult(0)->m_dStrengthC, 10.0);
  EXPECT_EQ(GetCalcResult(0)->m_dStrengthPhi, 20.0);
  ASSERT_EQ(list.Dropped().size(), 2u);
  EXPECT_EQ(list.Dropped()[0].caseName, "逆算");
  EXPECT_EQ(list.Dropped()[1].caseName, "地形なし");
  const std::string msg = DroppedResultsMessage(list.Dropped());
  EXPECT_NE(msg.find("逆算"), std::string::npos);
  EXPECT_NE(msg.find("C,φ番号が削除されています"), std::string::npos);
  EXPECT_NE(msg.find("アクティブな地形"), std::string::npos);
  EXPECT_EQ(DroppedResultsMessage({}), "");
}

TEST_F(ResultListTest, JustCalculatedResultsAreKeptAndMarkedUntilTheFirstRefill) {
  site.SetCircle(30, 32, 26, 0);  // every case back-analyses the surface
  const int id = site.list.AddCF(10.0, 20.0)->m_nID;
  CCase* a = site.AddCase("A");
  CCase* b = site.AddCase("B");
  CCase* c = site.AddCase("C");
  for (CCase* k : {a, b, c}) k->SetCFID(id);
  Store(a);
  for (CCase* k : {b, c}) AddPendingCalcResult(k, &site.list);
  // Two pending back-analysis results in a row without a record: neither
  // reaches the store.
  for (CCase* k : {site.AddCase("R1"), site.AddCase("R2")}) AddPendingCalcResult(k, &site.list);
  list.Open(&site.list, false);
  EXPECT_TRUE(list.CommittedNewResults());
  EXPECT_EQ(GetPendingCalcResultArray()->GetSize(), 0);
  ASSERT_EQ(list.Rows().size(), 3u);
  EXPECT_FALSE(list.Rows()[0].latest);
  EXPECT_TRUE(list.Rows()[1].latest);
  EXPECT_TRUE(list.Rows()[2].latest);
  ASSERT_TRUE(list.DeleteRow(1));
  EXPECT_FALSE(list.DeleteRow(3));
  ASSERT_EQ(list.Rows().size(), 2u);
  EXPECT_FALSE(list.Rows()[0].latest || list.Rows()[1].latest);
  // Opened again with nothing calculated since: nothing new is kept.
  ResultListSession again;
  again.Open(&site.list, true);
  EXPECT_FALSE(again.CommittedNewResults());
}

TEST_F(ResultListTest, RowsShowDashesWhereAValueDoesNotApply) {
  CCase* a = site.AddCase("A");
  a->m_bQuake = 0;
  a->m_dFsE = 1.2;  // stored but the seismic case is off
  CCase* b = site.AddCase("B");
  b->m_bQuake = 1;
  b->m_dKh = 0.1;
  b->m_dPlanFsN = 1.2;
  Store(a);
  Store(b);
  GetCalcResult(0)->m_dFs = NO_VALUE;
  const auto rows = BuildResultRows(&site.list, false);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].cells[0], "---");
  EXPECT_EQ(rows[0].cells[3], "Error!");
  for (int col : {4, 5, 6, 7, 8}) {
    EXPECT_EQ(rows[0].cells[col], "---") << col;
    EXPECT_TRUE(rows[0].centred[col]);
  }
  EXPECT_EQ(rows[1].cells[4], "1.20");
  EXPECT_NE(rows[1].cells[5], "---");
  EXPECT_NE(rows[1].cells[6], "---");
  EXPECT_EQ(rows[1].cells[7], "---");  // no planned seismic factor
  EXPECT_EQ(ResultColumnHeaders()[2], "常時\nPr(kN/m)");
}

TEST_F(ResultListTest, DeleteAllKeepsTheCPhiListUnlessAsked) {
  Store(site.AddCase("A"));
  site.list.AddCF(10.0, 20.0);
  list.Open(&site.list, true);
  list.DeleteAll(false);
  EXPECT_EQ(GetCalcResultCount(), 0);
  EXPECT_EQ(site.list.GetCFSize(), 1);
  list.DeleteAll(true);
  EXPECT_EQ(site.list.GetCFSize(), 0);
  EXPECT_FALSE(list.HasResults());
}

TEST_F(ResultListTest, PrintSwitchesStartAsSetAndNeedOneReportItem) {
  const int initial[] = {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
  for (int n = 0; n < 12; ++n) EXPECT_EQ(GetResultPrintSwitch(n), initial[n]) << n;
  EXPECT_EQ(GetResultPrintSwitch(12), 0);
  EXPECT_EQ(GetResultPrintSwitch(-1), 0);
  PrintSwitches onlyName{};
  onlyName[11] = 1;
  EXPECT_EQ(CheckPrintItems(onlyName), "印刷項目を1つ以上選択してください。");
  PrintSwitches coords{};
  coords[10] = 1;
  EXPECT_EQ(CheckPrintItems(coords), "");
  SetResultPrintSwitches(coords);
  EXPECT_EQ(GetResultPrintSwitch(0), 0);
  EXPECT_EQ(GetResultPrintSwitch(10), 1);
}

}  // namespace
}  // namespace qv
