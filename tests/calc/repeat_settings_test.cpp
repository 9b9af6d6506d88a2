// The settings of a centre range and of a line as the dialogs read them:
// bad texts are refused with a message and change nothing; complete
// settings pass the engine's check, incomplete ones give its code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/repeat_settings.h"
#include "lib/engine/repeat/arc_set.h"
#include "lib/engine/repeat/rep_element.h"

namespace {
qv::ArcSetFields Fields(std::vector<std::pair<int, std::string>> set) {
  qv::ArcSetFields f{"20", "30", "30", "40", "3", "3", "15", "25", "3", "", "", "", "", "1"};
  for (auto& [i, v] : set) f[static_cast<size_t>(i)] = v;
  return f;
}

TEST(RepeatSettings, CentreRangeFieldsAndCheckCodes) {
  struct Case {
    int way;
    std::vector<std::pair<int, std::string>> fields;
    bool refused;  // a message, nothing written
    int check;
  };
  const std::vector<Case> cases{
      {0, {}, false, CArcSet::kCheckOk},
      {0, {{6, ""}}, false, CArcSet::kCheckRadius},
      {0, {{0, "abc"}}, true, 0},
      {0, {{4, "-1"}}, true, 0},
      {0, {{4, "0"}, {5, "0"}}, false, CArcSet::kCheckOk},  // one centre per axis
      {0, {{8, "0"}}, true, 0},                             // radii are a count, not divisions
      {0, {{5, "2.5"}}, true, 0},
      {1, {{6, "5"}, {7, "8"}}, false, CArcSet::kCheckOk},
      {2, {}, false, CArcSet::kCheckPassPoint},
      {2, {{9, "25"}, {10, "12"}}, false, CArcSet::kCheckOk},
      {3, {{9, "10"}, {10, "10"}, {11, "10"}, {12, "10"}}, false, CArcSet::kCheckPassPoint},
      {3,
       {{0, "junk"}, {9, "10"}, {10, "10"}, {11, "40"}, {12, "20"}},
       false,
       CArcSet::kCheckOk},  // way 3 has no grid
      {4, {{9, "20"}, {10, "10"}, {11, "40"}, {12, "20"}, {13, "4"}}, false, CArcSet::kCheckOk},
      {4, {{9, "20"}, {10, "10"}, {11, "40"}, {12, ""}}, false, CArcSet::kCheckPassRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "way " << c.way << " first field "
                                    << (c.fields.empty() ? -1 : c.fields[0].first));
    CArcSetRadius set(c.way);
    const CArcSetRadius before = set;
    const std::string msg = qv::WriteArcSetFields(Fields(c.fields), &set);
    EXPECT_EQ(!msg.empty(), c.refused) << msg;
    if (c.refused) {
      EXPECT_TRUE(set == before);
      continue;
    }
    EXPECT_EQ(set.CheckCondition(), c.check);
  }
}

TEST(RepeatSettings, FieldsRoundTripAndCaptionsByWay) {
  CArcSetRadius set(0);
  ASSERT_EQ(qv::WriteArcSetFields(Fields({}), &set), "");
  EXPECT_EQ(qv::ReadArcSetFields(set)[6], "15.000");
  EXPECT_EQ(qv::ReadArcSetFields(set)[9], "");
  EXPECT_TRUE(qv::ArcSetFieldCaptions(3)[0].empty());
  EXPECT_FALSE(qv::ArcSetFieldCaptions(4)[13].empty());
  EXPECT_EQ(qv::ArcSetFieldCaptions(1)[6], "最下点標高（開始）");
}

// The dialog asks for divisions: 20 to 44 in 24 divisions is a centre every
// 1.0, 25 of them, and the set (and so the file) keeps those 25 points.
TEST(RepeatSettings, DivisionsGiveOneMoreCentre) {
  struct Case {
    std::string from, to, divisions;
    int points;
    double step;
  };
  const std::vector<Case> cases{
      {"20", "44", "24", 25, 1.0}, {"40", "64", "12", 13, 2.0}, {"30", "30", "0", 1, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from + "-" + c.to + " / " + c.divisions);
    CArcSetRadius set(0);
    ASSERT_EQ(
        qv::WriteArcSetFields(Fields({{0, c.from}, {2, c.to}, {4, c.divisions}, {5, c.divisions}}), &set),
        "");
    EXPECT_EQ(set.m_nCountX, c.points);
    EXPECT_EQ(set.m_nCountY, c.points);
    const CArcSetRadius::Trials t = set.MakeTrials();
    ASSERT_EQ(t.cols, c.points);
    ASSERT_EQ(t.rows, c.points);
    EXPECT_DOUBLE_EQ(t.nodeX.front(), std::stod(c.from));
    EXPECT_DOUBLE_EQ(t.nodeX[static_cast<size_t>(c.points - 1)], std::stod(c.to));
    if (c.points > 1) {
      EXPECT_NEAR(t.nodeX[1] - t.nodeX[0], c.step, 1e-12);
    }
    EXPECT_EQ(qv::ReadArcSetFields(set)[4], c.divisions);  // read back as typed
  }
  // A pass range of 4 divisions is 5 pass points per centre.
  CArcSetRadius range(4);
  ASSERT_EQ(qv::WriteArcSetFields(Fields({{9, "20"}, {10, "10"}, {11, "40"}, {12, "20"}, {13, "4"}}), &range),
            "");
  EXPECT_EQ(range.m_nRangeCount, 5);
  EXPECT_EQ(range.TrialCount(), 4L * 4 * 5);
  EXPECT_EQ(qv::ReadArcSetFields(range)[13], "4");
  // A set as older files hold it (points) shows its divisions.
  CArcSetRadius stored(0);
  stored.m_nCountX = 25, stored.m_nCountY = 1;
  EXPECT_EQ(qv::ReadArcSetFields(stored)[4], "24");
  EXPECT_EQ(qv::ReadArcSetFields(stored)[5], "0");
}

// The search options: off reads as unchecked and empty; a trace count is a
// whole number from 1 or empty (no limit); way 3 keeps none.
TEST(RepeatSettings, SearchOptionsFromTheDialogFields) {
  struct Case {
    qv::ArcSetOptionFields f;
    bool ok;
    int halfPitch, traceCount;
  };
  const Case cases[] = {
      {{false, false, "abc"}, true, 0, 0},  // the count is not read when tracing is off
      {{true, false, ""}, true, 1, 0},     {{false, true, ""}, true, 0, -1},
      {{true, true, " 3 "}, true, 1, 3},   {{false, true, "0"}, false, 0, 0},
      {{false, true, "2.5"}, false, 0, 0}, {{false, true, "-1"}, false, 0, 0},
      {{false, true, "x"}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.f.traceCount);
    const std::string msg = qv::CheckArcSetOptions(c.f);
    EXPECT_EQ(msg.empty(), c.ok) << msg;
    if (!c.ok) {
      EXPECT_NE(msg.find("外周追跡の回数"), std::string::npos);
      continue;
    }
    CArcSetRadius set(0);
    qv::ApplyArcSetOptions(c.f, &set);
    EXPECT_EQ(set.m_nHalfPitch, c.halfPitch);
    EXPECT_EQ(set.m_nTraceCount, c.traceCount);
    const qv::ArcSetOptionFields back = qv::ReadArcSetOptions(set);
    EXPECT_EQ(back.halfPitch, c.halfPitch != 0);
    EXPECT_EQ(back.trace, c.traceCount != 0);
    EXPECT_EQ(back.traceCount, c.traceCount > 0 ? std::to_string(c.traceCount) : "");
  }
  CArcSetRadius twoPoints(3);
  qv::ApplyArcSetOptions({true, true, "4"}, &twoPoints);
  EXPECT_FALSE(twoPoints.HasSearchOptions());
}

TEST(RepeatSettings, LinePoints) {
  CRepLine line;
  EXPECT_EQ(qv::WriteLinePoints("0, 10\n\n20,12.5\n", &line), "");
  ASSERT_EQ(line.m_points.size(), 2u);
  EXPECT_EQ(line.m_points[1].y, 12.5);
  EXPECT_EQ(qv::LinePointsText(line), "0.000, 10.000\n20.000, 12.500\n");
  const std::string msg = qv::WriteLinePoints("1, 2\n3 x\n", &line);
  EXPECT_EQ(msg.rfind("2 行目", 0), 0u);
  EXPECT_EQ(line.m_points.size(), 2u);  // unchanged
  EXPECT_EQ(line.m_points[0].x, 0.0);
}
}  // namespace
