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
        Case{{}, 0, 0, "", "", false, true}, Case{{"/data/site.kw5"}, 0, 0, "", "/data/site.kw5", true, true},
        Case{{"-gis", "/t/terrain.xml", "-hide"}, 2, 1, "/t/terrain.xml", "/t/terrain.xml", true, false},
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

// Command lines that cannot run end with the usage status before anything
// starts: a batch needs exactly its one file (a stray argument is not
// silently taken as the file), and windows need a display.
TEST(CommandLine, ProblemsAreNamedBeforeAnythingStarts) {
  struct Problem {
    std::vector<std::string> args;
    bool display;
    const char* says;  // empty: the command line runs
  } cases[] = {
      {{"-gis", "a.xml", "-hide"}, false, ""},
      {{"-gis", "a.xml"}, true, ""},
      {{}, true, ""},
      {{"-hide"}, false, ""},
      {{"-gis", "a.xml", "stray"}, true, "ファイルは 1 つだけ指定してください（“a.xml”、“stray”）。"},
      {{"site.kw5", "-gis", "a.xml", "-hide"}, false, "（“site.kw5”、“a.xml”）"},
      {{"-gis", "-hide"}, false, "-gis または -simple の後に共通地形データのファイルを指定してください。"},
      {{"-simple", "a.xml", "-gis"}, true, "ファイルを指定してください"},
      {{"-gis", "a.xml"}, false, "-hide を付けてください"},
      {{"site.kw5"}, false, "画面（DISPLAY）がないため"},
  };
  for (const Problem& p : cases) {
    CMyCommandLineInfo info;
    qv::ParseCommandLine(p.args, info);
    const std::string problem = qv::CommandLineProblem(info, p.display);
    SCOPED_TRACE(problem);
    if (*p.says == 0) {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(p.says), std::string::npos);
      EXPECT_NE(problem.find("usage: quenva5"), std::string::npos);
    }
  }
}

}  // namespace
