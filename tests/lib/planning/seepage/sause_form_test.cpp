// The seepage dialog's logic: tables come back as typed or are refused
// naming row and column with nothing applied; the strata's coefficients
// and curves go into the site's property records; Calculate fills the step
// list; the details get a case copy under the selected step's phreatic line,
// dropped from the result block when the dialog goes.
#include <gtest/gtest.h>

#include "lib/planning/seepage/sause_form.h"
#include "lib/planning/seepage/seepage_fixture.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/seepage/seepage_state.h"

namespace qv {
namespace {

using testing::SeepageDam;

struct FormFixture {
  SeepageDam s;
  CTaisakukou t;
  FormFixture() {
    Seepage(t).m_sause = s.d;
    t.m_pCase = &s.kase;
  }
};

TEST(SauseForm, TablesRoundTripAndABadCellChangesNothing) {
  FormFixture f;
  SauseForm form(f.t, &f.s.list, {});
  const TextTable stages = {
      {"0", "3600", "600", "5", "8", "2"}, {"", "", "", "", "", ""}, {"3600", "7200", "1200", "", "9", ""}};
  std::string msg;
  ASSERT_TRUE(form.Set(SauseForm::kStages, stages, &msg)) << msg;
  ASSERT_EQ(Seepage(f.t).m_sause.m_stages.size(), 2u);  // the blank row dropped
  EXPECT_EQ(Seepage(f.t).m_sause.m_stages[1].m_dRain, 0.0);
  EXPECT_EQ(Seepage(f.t).m_sause.m_stages[1].m_dRight, kNoValue);
  EXPECT_EQ(form.Get(SauseForm::kStages)[1],
            (std::vector<std::string>{"3600", "7200", "1200", "0", "9", ""}));

  EXPECT_FALSE(form.Set(SauseForm::kStages, {{"0", "abc", "600", "0", "8", "2"}}, &msg));
  EXPECT_EQ(msg, "1 行目の “終了時刻(s)” には数値を入力してください。");
  EXPECT_EQ(Seepage(f.t).m_sause.m_stages.size(), 2u);

  ASSERT_TRUE(form.Set(SauseForm::kStrata, {{"砂質土", "2e-5", "1e-5", "0", "45", "10"}}, &msg)) << msg;
  EXPECT_EQ(f.s.prop->GetValue(15), 2e-5);
  EXPECT_EQ(f.s.prop->GetValue(22), 10);
  EXPECT_FALSE(form.Set(SauseForm::kStrata, {{"砂質土", "1e-5", "x", "0", "45", "10"}}, &msg));
  EXPECT_NE(msg.find("ky(m/s)"), std::string::npos);
  EXPECT_EQ(f.s.prop->GetValue(15), 2e-5);

  // Curves of kind 1 (the selector): curve 2 kr(s), curve 3 Se(s).
  ASSERT_TRUE(form.Set(SauseForm::kCurves,
                       {{"0", "1", "0", "1"}, {"1", "0.01", "1", "0.5"}, {"2", "1e-4", "", ""}}, &msg));
  EXPECT_EQ(f.s.prop->GetSauTokuseiSize(2), 3);
  EXPECT_EQ(f.s.prop->GetSauTokuseiSize(3), 2);
  EXPECT_EQ(form.Curve(0).back(), (std::pair<double, double>{2, 1e-4}));

  ASSERT_TRUE(form.Set(SauseForm::kDrains,
                       {{"ドレーン", "1", "14", "0.5", "20", "0.5", "1", "35", "5", "1e-3", "1e-3", "0"}},
                       &msg));
  ASSERT_EQ(Seepage(f.t).m_sause.m_drains.size(), 1u);
  EXPECT_EQ(Seepage(f.t).m_sause.m_drains[0]->m_dBand[2], 20);
  EXPECT_EQ(form.CurveOwners(), (std::vector<std::string>{"砂質土", "排水層 ドレーン"}));
}

TEST(SauseForm, CalculateFillsTheStepListAndDetailsGetTheStepsWater) {
  FormFixture f;
  {
    SauseForm form(f.t, &f.s.list, {});
    std::string msg;
    ASSERT_TRUE(form.Calculate({}, &msg)) << msg;
    const TextTable rows = form.StepRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].size(), form.StepColumns().size());
    EXPECT_FALSE(rows[0][3].empty());  // the safety factor
    ASSERT_TRUE(form.PrepareDetails(&msg)) << msg;
    ASSERT_NE(Seepage(f.t).m_pSeepageCase, nullptr);
    const CSpWaterLevel* w = Seepage(f.t).m_pSeepageCase->GetCalcWaterLevel();
    ASSERT_NE(w, nullptr);
    EXPECT_NEAR(w->GetAt(0)->y, SeepageDam::kH1, 0.05);
    EXPECT_FALSE(form.PrepareRepeatPrint(&msg));  // a specified-slip case
  }
  EXPECT_EQ(Seepage(f.t).m_pSeepageCase, nullptr);
}

}  // namespace
}  // namespace qv
