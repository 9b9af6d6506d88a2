#include "app/core/frame_profile.h"

#include <gtest/gtest.h>

namespace {

const char* kSection = "Quenvale_Info";

TEST(FrameProfile, FirstRunUsesDefaultsAndMarksTheLayout) {
  qv::MemoryProfile p;
  const auto v = qv::ReadFrameProfile(p, "/work/here");
  EXPECT_TRUE(v.firstRun);
  EXPECT_TRUE(v.siUnit);
  EXPECT_EQ(v.boringStartup, 0);
  EXPECT_EQ(v.lastDirectory, "/work/here");
  EXPECT_DOUBLE_EQ(v.ganmaW, 10.0);
  EXPECT_EQ(p.GetInt(kSection, "Version", -1), 100);
  EXPECT_EQ(p.GetInt(kSection, "ShowComand", -1), 1);
  EXPECT_EQ(qv::ReadShowCommand(p), 1);
  // The second start is not a first run and keeps a stored show command.
  p.WriteInt(kSection, "ShowComand", 3);
  EXPECT_FALSE(qv::ReadFrameProfile(p, "/").firstRun);
  EXPECT_EQ(qv::ReadShowCommand(p), 3);
}

TEST(FrameProfile, GanmaWDefaultFollowsUnitsAndRejectsDamage) {
  struct {
    int siUnit;
    const char* stored;  // nullptr: missing
    double expected;
  } cases[] = {
      {1, nullptr, 10.0}, {0, nullptr, 1.0},  {1, "9.81", 9.81},
      {0, "0.981", 0.981}, {1, "abc", 10.0}, {0, "0", 1.0}, {1, "-5", 10.0},
  };
  for (const auto& c : cases) {
    qv::MemoryProfile p;
    p.WriteInt(kSection, "SIUnit", c.siUnit);
    if (c.stored) p.WriteString(kSection, "Ganma_W", c.stored);
    const auto v = qv::ReadFrameProfile(p, "/");
    EXPECT_EQ(v.siUnit, c.siUnit != 0);
    EXPECT_DOUBLE_EQ(v.ganmaW, c.expected) << (c.stored ? c.stored : "(missing)");
  }
}

TEST(FrameProfile, ExitWritesEveryValueAndTheNextStartReadsThem) {
  qv::MemoryProfile p;
  qv::WriteFrameProfile(p, {true, false, 1, "/data/slopes", 9.81});
  EXPECT_EQ(p.GetInt(kSection, "ShowComand", -1), 3);
  EXPECT_EQ(p.GetInt(kSection, "SIUnit", -1), 0);
  EXPECT_EQ(p.GetInt(kSection, "BoringStartup", -1), 1);
  EXPECT_EQ(p.GetString(kSection, "LasDirectry", ""), "/data/slopes");
  EXPECT_EQ(p.GetString(kSection, "Ganma_W", ""), "9.810000");

  const auto v = qv::ReadFrameProfile(p, "/elsewhere");
  EXPECT_FALSE(v.siUnit);
  EXPECT_EQ(v.boringStartup, 1);
  EXPECT_EQ(v.lastDirectory, "/data/slopes");
  EXPECT_DOUBLE_EQ(v.ganmaW, 9.81);

  qv::WriteFrameProfile(p, {false, true, 0, "/", 10.0});
  EXPECT_EQ(p.GetInt(kSection, "ShowComand", -1), 1);
}

}  // namespace
