/*
 * Pins the exact texts the program shows about itself: version, option names, window title,
 * recent-file entries and shortened paths. Apart from the entry names, which are read from an
 * array, each test calls a function and compares its whole result, so a changed word, separator or
 * bracket fails here.
 */
#include "app/core/app_info.h"

#include <gtest/gtest.h>

namespace {

TEST(AppInfo, VersionStringsByDigits) {
  EXPECT_EQ(GetVersionString(0), "5");
  EXPECT_EQ(GetVersionString(1), "5.0");
  EXPECT_EQ(GetVersionString(2), "5.03");
  // A negative digit count gives the full version, the same as 2.
  EXPECT_EQ(GetVersionString(-1), "5.03");
  EXPECT_EQ(qv::ApplicationName(), "Quenvale PRO Version5");
}

// The separator stands only between set flags: {1, 0, 1} skips the middle name without a doubled
// comma.
TEST(AppInfo, OptionNamesJoinOnlySetFlags) {
  struct {
    int flags[3];
    const char* text;
  } cases[] = {
      {{1, 1, 1}, "湛水地すべり緊急対応, 浸透流解析, 変形解析"},
      {{0, 1, 1}, "浸透流解析, 変形解析"},
      {{1, 0, 1}, "湛水地すべり緊急対応, 変形解析"},
      {{0, 0, 1}, "変形解析"},
      {{0, 0, 0}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(GetOptionNames(c.flags), c.text);
}

TEST(AppInfo, FrameTitleNamesFileWithoutFolderAndExtension) {
  const std::string app = "Quenvale PRO Version5";
  EXPECT_EQ(qv::FormatFrameTitle(app, ""), "Quenvale PRO Version5 - [無題]");
  EXPECT_EQ(qv::FormatFrameTitle(app, "/home/u/現場A.kw5"), "Quenvale PRO Version5 - [現場A]");
  // Only the last extension goes, so a dot inside the name survives.
  EXPECT_EQ(qv::FormatFrameTitle(app, "/d/site.v2.kw5"), "Quenvale PRO Version5 - [site.v2]");
  EXPECT_EQ(qv::FormatFrameTitle(app, "relative"), "Quenvale PRO Version5 - [relative]");
}

TEST(AppInfo, RecentEntryNames) {
  EXPECT_STREQ(theRecentEntryNames[0], "File1");
  EXPECT_STREQ(theRecentEntryNames[4], "File5");
}

// Whole folders are dropped from the front until the rest fits in 30 characters. Keeping
// "/projects" in the second row would make 33, and without it the result has 24. A file name that
// is too long by itself comes back uncut and without its folder.
TEST(AppInfo, AbbreviatePathKeepsRootAndTail) {
  struct {
    const char* path;
    const char* shortened;
  } cases[] = {
      {"/short/site.kw5", "/short/site.kw5"},
      {"/home/engineer/projects/2024/slope/site.kw5", "/.../2024/slope/site.kw5"},
      {"/home/engineer/projects/a_very_long_folder_name/site.kw5", "/.../site.kw5"},
      {"/x/a_file_name_that_is_longer_than_thirty.kw5", "a_file_name_that_is_longer_than_thirty.kw5"},
      // Counted in characters, not bytes.
      {"/データ/現場/斜面/二〇二四年度/第一工区/現場.kw5",
       "/データ/現場/斜面/二〇二四年度/第一工区/現場.kw5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qv::AbbreviatePath(c.path, 30), c.shortened) << c.path;
  }
}

}  // namespace
