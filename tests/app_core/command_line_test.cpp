#include "app/core/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
  std::vector<std::string> args;
  int mode;
  int hide;
  std::string dataPath;  // the batch input file
  std::string fileName;  // the file the start-up opens
  bool fileOpen;
  bool splash;
};

class CommandLineTable : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineTable, ParsesIntoModeHideAndFiles) {
  const Case& c = GetParam();
  CMyCommandLineInfo info;
  qv::ParseCommandLine(c.args, info);
  EXPECT_EQ(info.m_nMode, c.mode);
  EXPECT_EQ(info.m_bHide, c.hide);
  EXPECT_EQ(info.m_strDataPath, c.dataPath);
  EXPECT_EQ(info.m_strFileName, c.fileName);
  EXPECT_EQ(info.m_nShellCommand == CCommandLineInfo::FileOpen, c.fileOpen);
  EXPECT_EQ(info.m_bShowSplash, c.splash);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTable,
    ::testing::Values(
        Case{{}, 0, 0, "", "", false, true},
        Case{{"/data/site.kw5"}, 0, 0, "", "/data/site.kw5", true, true},
        Case{{"-gis", "/t/terrain.xml", "-hide"}, 2, 1, "/t/terrain.xml", "/t/terrain.xml", true,
             false},
        Case{{"-GIS", "a.xml"}, 2, 0, "a.xml", "a.xml", true, true},
        Case{{"-simple", "a.xml"}, 1, 0, "a.xml", "a.xml", true, true},
        Case{{"-SIMPLE", "a.xml", "b.xml"}, 1, 0, "b.xml", "a.xml", true, true},
        Case{{"-hide"}, 0, 1, "", "", false, false},
        Case{{"-HIDE", "site.kw5"}, 0, 1, "", "site.kw5", true, false},
        // Mixed case and unknown flags go to the generic part only.
        Case{{"-Gis", "-Hide", "-Simple", "-x"}, 0, 0, "", "", false, true},
        // A file before the mode flag is the open file, not the batch input.
        Case{{"site.kw5", "-simple"}, 1, 0, "", "site.kw5", true, true},
        // "gis" after a batch file empties it again.
        Case{{"-simple", "a.xml", "-gis"}, 2, 0, "", "a.xml", true, true},
        // A lone "-" is a plain parameter.
        Case{{"-"}, 0, 0, "", "-", true, true}));

}  // namespace
