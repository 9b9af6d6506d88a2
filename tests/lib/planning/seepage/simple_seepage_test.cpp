// The simple seepage setting on the rectangular dam: refused without an
// active water level; otherwise the phreatic line, from the upstream level
// falling to a seepage face above the downstream one, becomes a new active
// water level beside the user's, and the case's factor is computed on it.
#include <gtest/gtest.h>

#include "lib/planning/seepage/simple_seepage.h"
#include "lib/planning/seepage/seepage_fixture.h"
#include "lib/planning/step_runner.h"
#include "lib/shell/message_recorder.h"
#include "lib/shell/messages.h"

namespace qv {
namespace {

using testing::SeepageDam;

TEST(SimpleSeepage, RefusedWithoutAnActiveWaterLevel) {
  SeepageDam s;
  s.kase.SetInActiveAll(kKindWaterLevel);
  std::string msg;
  EXPECT_FALSE(RunSimpleSeepage(s.d, &s.list, nullptr, &msg));
  EXPECT_EQ(msg, "ケースにアクティブな水位線がないと、このコマンドは実行できません。");
  EXPECT_EQ(s.list.GetShapeSize(kKindWaterLevel), 1);
}

TEST(SimpleSeepage, PhreaticLineBecomesTheActiveLevelAndCarriesTheFactor) {
  SeepageDam s;
  s.d.m_stages.clear();  // the ends come from the water level alone
  SimpleSeepageResult r;
  std::string msg;
  MessageRecorder frame;  // stands in for the main frame while it lives
  ASSERT_TRUE(RunSimpleSeepage(s.d, &s.list, &r, &msg)) << msg;
  // The main frame fits every case to the new level and rebuilds the
  // workspace tree at once.
  EXPECT_EQ(frame.Count(UM_ADJUSTDATASIZE), 1);
  ASSERT_EQ(s.list.GetShapeSize(kKindWaterLevel), 2);
  EXPECT_EQ(r.waterIndex, 1);
  EXPECT_EQ(s.kase.GetActive(kKindWaterLevel), 1);
  EXPECT_EQ(s.list.GetShape(kKindWaterLevel, 0)->GetSize(), 2);  // the user's level kept
  EXPECT_EQ(s.list.GetShape(kKindWaterLevel, 1)->GetName(), "浸透流水位");
  ASSERT_GE(r.line.size(), 10u);
  EXPECT_NEAR(r.line.front().x, 0.0, 1e-9);
  EXPECT_NEAR(r.line.front().y, SeepageDam::kH1, 0.05);
  EXPECT_NEAR(r.line.back().x, SeepageDam::kL, 1e-9);
  EXPECT_GE(r.line.back().y, SeepageDam::kH2 - 1e-9);  // at or above the tail water
  for (std::size_t i = 1; i < r.line.size(); ++i) EXPECT_LE(r.line[i].y, r.line[i - 1].y + 1e-9);
  EXPECT_NEAR(r.discharge, SeepageDam::Charny(), 0.03 * SeepageDam::Charny());
  ASSERT_TRUE(isvalids(r.fsN)) << r.reason;
  CStepRunner again;
  ASSERT_TRUE(again.SetCase(&s.list, &s.kase, &msg));
  EXPECT_EQ(again.Run().fsN, r.fsN);
  // Under the straight user level the slip has another factor.
  s.kase.SetActive(kKindWaterLevel, 0, true);
  CStepRunner user;
  ASSERT_TRUE(user.SetCase(&s.list, &s.kase, &msg));
  EXPECT_NE(user.Run().fsN, r.fsN);
}

}  // namespace
}  // namespace qv
