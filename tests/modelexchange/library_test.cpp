// The shared library as a client loads it: the states of its exchange
// state, files loaded through it, and statics of its own.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "datafile/site_reader.h"
#include "lib/sitemodel/doc_version.h"
#include "mx_fixtures.h"
#include "mx_library.h"

namespace {

class LibraryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    lib_.Exit();
    filetest::OpenSite none;
    filetest::ResetAppState(none);
  }
  mxtest::Library lib_;
};

const double kX[] = {0, 10, 20}, kY[] = {10, 10, 5};

// What each state answers: (shape count of kind 0, blank count, Load of a
// good file).
TEST_F(LibraryTest, StatesAnswerAsTheirModelAndCaseAllow) {
  const std::string file = mxtest::SampleFile(412);
  const struct {
    const char* state;
    std::function<void(mxtest::Library&)> enter;
    int shapeCount;
    int load;
  } cases[] = {
      {"no model", [](mxtest::Library& l) { l.Exit(); }, -1, 0},
      {"no model after a second Exit", [](mxtest::Library& l) { l.Exit(), l.Exit(); }, -1, 0},
      {"empty model", [](mxtest::Library& l) { l.Init(); }, -1, 1},
      {"empty model after a second Init", [](mxtest::Library& l) { l.Init(), l.Init(); }, -1, 1},
      {"model with a current case", [](mxtest::Library& l) { l.Init(), l.AddShape(0, 3, kX, kY); }, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    c.enter(lib_);
    EXPECT_EQ(lib_.GetShapeCount(0), c.shapeCount);
    EXPECT_EQ(lib_.Load(file.c_str()), c.load);
    // After a Load alone there is a model but no case to ask.
    if (c.load) {
      EXPECT_EQ(lib_.GetShapeCount(0), -1);
    }
  }
  EXPECT_EQ(lib_.Load(nullptr), 0);
}

TEST_F(LibraryTest, InitAfterAFullModelStartsAfreshButKeepsTheBottom) {
  lib_.Init();
  lib_.AddShape(0, 3, kX, kY);
  const int styles[] = {0, 0, 0};
  ASSERT_NE(lib_.SetSlideShape(3, kX, kY, styles), 0);
  double x, y;
  lib_.GetNode(0, &x, &y);
  lib_.Init();
  EXPECT_EQ(lib_.GetShapeCount(0), -1);
  EXPECT_EQ(lib_.GetSlidePointsCount(), -1);
  EXPECT_EQ(lib_.GetModelBottom(), 0.0);
  char text[32];
  std::memset(text, 1, sizeof text);
  EXPECT_EQ(lib_.Test(text), 1);
  EXPECT_EQ(std::memcmp(text, "H_QklvIn.dll Test", 18), 0);
  EXPECT_EQ(text[18], 1);
}

TEST_F(LibraryTest, ExportsNeverWriteThroughNull) {
  lib_.Init();
  lib_.AddShape(6, 3, kX, kY);
  EXPECT_EQ(lib_.Test(nullptr), 1);
  EXPECT_EQ(lib_.GetCoordinats(6, 0, nullptr, nullptr, nullptr), 3);
  EXPECT_EQ(lib_.GetShapeName(6, 0, nullptr), 1);
  EXPECT_EQ(lib_.GetTisoProperty(nullptr, 0), -1);
  lib_.GetCasePac(nullptr);
  EXPECT_EQ(lib_.GetPolygonNodes(nullptr, nullptr), 3);
  EXPECT_EQ(lib_.GetPolygonLink(0, nullptr), 3);
  EXPECT_EQ(lib_.GetNode(0, nullptr, nullptr), 1);
}

TEST_F(LibraryTest, LoadLeavesTheHostsSettingsAlone) {
  const std::string file = mxtest::SampleFile(412);
  const qv::FileStatics host = qv::FileStatics::Capture();
  const int hostVersion = QklvGetDocVer();
  lib_.Init();
  ASSERT_EQ(lib_.Load(file.c_str()), 1);
  // The full sample site carries settings that differ from a new program's.
  EXPECT_TRUE(qv::FileStatics::Capture() == host);
  EXPECT_EQ(QklvGetDocVer(), hostVersion);
}

}  // namespace
