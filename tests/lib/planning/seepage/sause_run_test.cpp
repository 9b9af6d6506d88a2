// Running the seepage analysis of a case: the steady dam's discharge and
// the safety factor on its seepage, a transient run with its rows, flows and
// observation heads, refused inputs named by stratum, layer or row and
// field with the earlier results kept, a cancel keeping them too, and the
// repeated-arc search per step with its least-Fs arc accepted and its mesh
// recomputed for the print.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "lib/planning/seepage/sause_run.h"
#include "lib/planning/seepage/seepage_fixture.h"
#include "lib/planning/step_runner.h"

namespace qv {
namespace {

using testing::SeepageDam;

TEST(SauseRun, SteadyDamGivesCharnyDischargeAndAFactorBelowTheWaterLevelOne) {
  SeepageDam s;
  std::string msg;
  ASSERT_TRUE(RunSause(s.d, &s.list, {}, {}, &msg)) << msg;
  ASSERT_EQ(s.d.m_rows.size(), 1u);
  const CSauseRow& row = s.d.m_rows[0];
  // Charny gives 1e-5 × (8² − 2²) / (2 × 20) = 1.5e-5 m³/s per metre. Times 86400 that is 1.296 a
  // day, the unit the fixture selects, so the 3 % band below is about 0.039.
  const double q = SeepageDam::Charny() * 86400.0;  // per day
  EXPECT_NEAR(row.m_dFlow2, q, 0.03 * q);
  // Steady flow stores nothing, so the two flows must balance far more closely than either has to
  // match the formula.
  EXPECT_NEAR(row.m_dFlow1, row.m_dFlow2, 1e-6 * q);
  EXPECT_EQ(static_cast<int>(row.m_dHead.size()), s.d.m_nMeshNodes);
  ASSERT_EQ(s.d.m_results.size(), 1u);
  const double fs = s.d.m_results[0]->m_dFsN;
  ASSERT_TRUE(isvalids(fs)) << s.d.m_results[0]->m_strReason;
  // The same slip dry stands higher than on the seepage.
  s.kase.SetInActiveAll(kKindWaterLevel);
  CStepRunner dryRunner;
  ASSERT_TRUE(dryRunner.SetCase(&s.list, &s.kase, &msg)) << msg;
  EXPECT_GT(dryRunner.Run().fsN, fs);
}

TEST(SauseRun, TransientRowsCarryTimesRainFlowsAndObservationHeads) {
  SeepageDam s;
  s.UseMildCurves();
  s.d.m_nKind = 0;
  s.d.m_dMeshSize = 1.0;
  // 7200 / 1800 gives four steps and (10800 − 7200) / 1800 two more, hence six rows. Each row is
  // timed at the end of its step, so the first is at 1800 and not at 0.
  s.d.m_stages = {{0, 7200, 1800, 20, SeepageDam::kH1, SeepageDam::kH2},
                  {7200, 10800, 1800, 0, 9, SeepageDam::kH2}};
  // The third point lies at x = 50, past the dam's 20 m. It still gets an entry in each row,
  // holding kNoValue, so head indices keep matching point indices.
  s.d.m_points = {{10, 1}, {10, 9.9}, {50, 5}};
  s.d.m_nFlowUnit = CSauseDriver::kVolume;
  std::string msg;
  std::vector<double> seen;
  // The callback's comma expression stores the progress and returns true, which lets the run go
  // on; false would cancel it.
  ASSERT_TRUE(RunSause(
      s.d, &s.list, {}, [&](double f) { return seen.push_back(f), true; }, &msg))
      << msg;
  ASSERT_EQ(s.d.m_rows.size(), 6u);
  EXPECT_EQ(s.d.m_rows[0].m_dTime, 1800);
  EXPECT_EQ(s.d.m_rows[5].m_dTime, 10800);
  EXPECT_EQ(s.d.m_rows[0].m_dRain, 20);
  EXPECT_EQ(s.d.m_rows[5].m_dRain, 0);
  // Volumes grow; the deep point is under water, the third outside.
  EXPECT_GT(s.d.m_rows[5].m_dFlow1, s.d.m_rows[0].m_dFlow1);
  EXPECT_GT(s.d.m_rows[0].m_dObsHead[0], 0.0);
  EXPECT_EQ(s.d.m_rows[0].m_dObsHead[2], kNoValue);
  ASSERT_EQ(s.d.m_results.size(), 6u);
  for (const auto& r : s.d.m_results) EXPECT_TRUE(isvalids(r->m_dFsN)) << r->m_strReason;
  EXPECT_EQ(s.d.m_nSelected, 0);  // a selection within the rows stays
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 1.0);
}

TEST(SauseRun, RefusedInputNamesTheFieldAndKeepsTheResults) {
  struct Case {
    const char* what;
    std::function<void(SeepageDam&)> spoil;
    const char* expect;
  };
  const std::vector<Case> cases = {
      {"kx missing", [](SeepageDam& s) { s.prop->SetValue(15, kNoValue); }, "地層 “砂質土” の透水係数 kx"},
      {"ky zero", [](SeepageDam& s) { s.prop->SetValue(16, 0); }, "透水係数 ky"},
      {"Ss negative", [](SeepageDam& s) { s.prop->SetValue(17, -1e-4); }, "比貯留係数 Ss が負"},
      {"theta", [](SeepageDam& s) { s.prop->SetValue(22, 40); }, "θr が飽和体積含水率 θs 以上"},
      {"curve not monotone",
       [](SeepageDam& s) {
         s.prop->SetSauTokusei(3, {{0, 1}, {1, 0.5}, {2, 0.6}});
       },
       "不飽和特性曲線 3: 曲線が単調ではありません"},
      {"kr zero",
       [](SeepageDam& s) {
         s.prop->SetSauTokusei(2, {{0, 1}, {1, 0}});
       },
       "比透水係数 kr が 0 より大きく"},
      {"kr above one",
       [](SeepageDam& s) {
         s.prop->SetSauTokusei(2, {{0, 1.5}});
       },
       "比透水係数 kr"},
      {"drain outside",
       [](SeepageDam& s) {
         auto dr = std::make_unique<CSauseDrain>();
         dr->m_prop.m_strName = "ドレーン";
         dr->m_prop.SetValue(15, 1e-3), dr->m_prop.SetValue(16, 1e-3);
         // The band reaches x = 25 where the dam ends at 20. The coefficients are set above so
         // that a missing one is not what gets refused.
         dr->m_dBand = {15, 1, 25, 1, 0.5};
         dr->m_dTheta = {30, 5};
         s.d.m_drains.push_back(std::move(dr));
       },
       "排水層 1 “ドレーン” が断面の外"},
      {"stage gap",
       [](SeepageDam& s) {
         // The fixture's stage ends at 3600, so a start at 4000 leaves 400 s uncovered.
         s.d.m_stages.push_back({4000, 5000, 100, 0, 8, 2});
       },
       "ステージ表の行 2 の開始時刻"},
      {"dt zero", [](SeepageDam& s) { s.d.m_stages[0].m_dDt = 0; }, "ステージ表の行 1 の時間間隔 Δt"},
      {"mesh", [](SeepageDam& s) { s.d.m_dMeshSize = 0; }, "メッシュサイズ"},
  };
  for (const Case& c : cases) {
    SeepageDam s;
    s.d.m_nKind = 0;
    // A marker row takes the place of earlier results: 123 is no step time of the fixture's stage
    // (600, 1200 and so on to 3600), so a row written by the refused run would show.
    s.d.m_rows.push_back({});
    s.d.m_rows[0].m_dTime = 123;
    c.spoil(s);
    std::string msg;
    EXPECT_FALSE(RunSause(s.d, &s.list, {}, {}, &msg)) << c.what;
    EXPECT_NE(msg.find(c.expect), std::string::npos) << c.what << ": " << msg;
    ASSERT_EQ(s.d.m_rows.size(), 1u) << c.what;
    EXPECT_EQ(s.d.m_rows[0].m_dTime, 123) << c.what;
  }
}

TEST(SauseRun, CancelKeepsTheEarlierResults) {
  SeepageDam s;
  std::string msg;
  ASSERT_TRUE(RunSause(s.d, &s.list, {}, {}, &msg));
  const double before = s.d.m_rows[0].m_dFlow2;
  // The second run is transient: carried through, it would leave six rows (3600 / 600), so the
  // single row checked below can only be the steady one.
  s.UseMildCurves();
  s.d.m_nKind = 0;
  s.d.m_stages[0].m_dRain = 30;
  // The callback returns true twice and false on its third call, so the run has to report progress
  // at least three times to be stopped.
  int calls = 0;
  EXPECT_FALSE(RunSause(
      s.d, &s.list, {}, [&](double) { return ++calls < 3; }, &msg));
  EXPECT_NE(msg.find("中止"), std::string::npos) << msg;
  ASSERT_EQ(s.d.m_rows.size(), 1u);
  EXPECT_EQ(s.d.m_rows[0].m_dFlow2, before);
}

TEST(SauseRun, RepeatedArcsAcceptTheLeastFactorAndTheMeshComesBackForThePrint) {
  SeepageDam s;
  s.kase.SetInActiveAll(kKindSlideFace);  // repeated-arc settings
  CArcSetRadius* set = testing::AddCentreRange(s.repeats, s.arc);
  set->m_dX1 = 12, set->m_dX2 = 16, set->m_nCountX = 3;
  set->m_dY1 = 14, set->m_dY2 = 18, set->m_nCountY = 2;
  set->m_dFrom = 6, set->m_dTo = 10, set->m_nCount = 3;
  s.UseMildCurves();
  s.d.m_nKind = 0;
  s.d.m_dMeshSize = 1.0;
  s.d.m_stages = {{0, 3600, 1800, 10, SeepageDam::kH1, SeepageDam::kH2}};
  const SauseArcs arcs{&s.arc, &s.repeats};
  std::string msg;
  ASSERT_TRUE(RunSause(s.d, &s.list, arcs, {}, &msg)) << msg;
  ASSERT_EQ(s.d.m_results.size(), 2u);
  const CRepMeshPoint* acc = s.d.m_results[1]->GetAcceptData();
  ASSERT_NE(acc, nullptr) << s.d.m_results[1]->m_strReason;
  EXPECT_EQ(s.d.m_results[1]->m_dFsN, acc->m_dFs);
  EXPECT_EQ(s.d.m_results[1]->GetResultMesh(), nullptr);  // not kept after the run
  EXPECT_EQ(s.arc.GetResultMesh(), nullptr);              // the user's arc case untouched
  ASSERT_TRUE(RecomputeStepSearch(s.d, 1, &s.list, arcs, &msg)) << msg;
  const CRepMesh* mesh = s.d.m_results[1]->GetResultMesh();
  ASSERT_NE(mesh, nullptr);
  // Points that are not valid are passed over. If none were valid, 1e30 would remain and the
  // comparison after the loop would fail.
  double least = 1e30;
  for (int i = 0; i < mesh->GetSize(); ++i)
    if (mesh->GetAt(i)->IsValid()) least = std::min(least, mesh->GetAt(i)->m_dFs);
  // The equality is exact: the recomputed search must reproduce the accepted factor to the last
  // bit, not merely come close to it.
  EXPECT_EQ(least, acc->m_dFs);
  // The run left steps 0 and 1, so step 7 does not exist and is refused.
  EXPECT_FALSE(RecomputeStepSearch(s.d, 7, &s.list, arcs, &msg));
}

}  // namespace
}  // namespace qv
