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
      {1, nullptr, 10.0}, {0, nullptr, 1.0}, {1, "9.81", 9.81}, {0, "0.981", 0.981},
      {1, "abc", 10.0},   {0, "0", 1.0},     {1, "-5", 10.0},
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

TEST(FrameProfile, TheFirstWindowFitsTheDisplaysClientArea) {
  struct Case {
    qv::Rect window, area, fitted;
  };
  const qv::Rect screen{0, 27, 1400, 900};  // a 1400 x 900 screen under a 27-pixel panel
  for (const Case& c : {
           // Fits: kept where it is.
           Case{{50, 60, 1250, 860}, screen, {50, 60, 1250, 860}},
           // 15 pixels too tall: as tall as the area, centred in it.
           Case{{0, 0, 1200, 888}, screen, {100, 27, 1300, 900}},
           // Too large both ways: the whole area.
           Case{{0, 0, 1600, 1200}, screen, {0, 27, 1400, 900}},
           // Off the area: brought in and centred.
           Case{{-300, 0, 900, 800}, screen, {100, 63, 1300, 863}},
           // A second display to the right.
           Case{{1500, 100, 2500, 700}, {1400, 0, 3320, 1080}, {1500, 100, 2500, 700}},
       }) {
    EXPECT_EQ(qv::FitWindowToArea(c.window, c.area), c.fitted);
  }
  // No area known: the window as it is.
  EXPECT_EQ(qv::FitWindowToArea({0, 0, 1200, 800}, {}), (qv::Rect{0, 0, 1200, 800}));
}

}  // namespace
