/*
 * Checks the file-name rules for saving with tables of inputs and expected results: which
 * extensions count as old, which name is suggested for the current or an older format, and which
 * version and filter each old format has.
 */
#include <gtest/gtest.h>

#include "app/core/file_names.h"

namespace {

TEST(FileNames, OldExtensionsAnyCase) {
  for (const char* ext : {".k45", ".KW4", ".kw3", ".Kw2", ".klw", ".KLV"})
    EXPECT_TRUE(qv::IsOldExtension(ext)) << ext;
  for (const char* ext : {".kw5", "", ".txt", "kw3", ".kw"}) EXPECT_FALSE(qv::IsOldExtension(ext)) << ext;
}

TEST(FileNames, SaveAsSuggestion) {
  // Only the ending changes, and the k keeps its case: .K45 becomes .Kw5.
  const std::pair<const char*, const char*> rows[] = {
      {"", "無題"},
      {"/d/斜面.kw3", "/d/斜面.kw5"},
      {"/d/a.K45", "/d/a.Kw5"},
      {"/d/a.klw", "/d/a.kw5"},
      {"/d/a.kw5", "/d/a.kw5"},
  };
  for (auto [path, expected] : rows) EXPECT_EQ(qv::SuggestSaveAsName(path), expected) << path;
}

TEST(FileNames, OlderVersionSuggestsTheSitesOwnNameAndFolder) {
  const std::pair<const char*, const char*> rows[] = {
      {"", "無題"},
      {"/d/斜面.kw5", "/d/斜面.klw"},
      {"/d/a.kw3", "/d/a.klw"},
      {"/d/a", "/d/a.klw"},
  };
  for (auto [path, expected] : rows) EXPECT_EQ(qv::SuggestOldVersionName(path, "klw"), expected) << path;
}

TEST(FileNames, OldVersionFormats) {
  // Formats are numbered from 1 to 4; the numbers on either side give null.
  EXPECT_EQ(qv::GetOldVersionFormat(0), nullptr);
  EXPECT_EQ(qv::GetOldVersionFormat(5), nullptr);
  const int versions[] = {104, 200, 302, 375};
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(qv::GetOldVersionFormat(n)->version, versions[n - 1]);
  EXPECT_STREQ(qv::GetOldVersionFormat(3)->filter, "Quenvale Version3 DataFile (*.kw3)|*.kw3||");
}

}  // namespace
