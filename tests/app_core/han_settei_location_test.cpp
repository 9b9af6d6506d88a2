/*
 * Checks which copy of the klvHan.sti settings is read and which places a save may write to, given
 * a program folder and a user folder. The fixture points both at a temporary root where only the
 * program folder exists, so a test can create the user copy and watch the read path switch. A
 * separate test loads the file the build installs.
 */
#include "app/core/han_settei_location.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class HanSetteiLocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("qv_han_loc_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The folder name depends only on the seed and the test name, so an aborted run can leave the
    // same folder behind.
    fs::remove_all(root_);
    fs::create_directories(root_ / "prog");
    loc_.programDir = root_ / "prog";
    loc_.userDataDir = root_ / "user";
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
  qv::HanSetteiLocation loc_;
};

TEST_F(HanSetteiLocationTest, ReadsTheUserCopyFirst) {
  EXPECT_EQ(loc_.ReadPath(), root_ / "prog" / "klvHan.sti");
  fs::create_directories(loc_.userDataDir);
  std::ofstream(loc_.UserFile()) << "x";
  EXPECT_EQ(loc_.ReadPath(), root_ / "user" / "klvHan.sti");
}

TEST_F(HanSetteiLocationTest, WriteTargetsNeverIncludeARefusedFile) {
  using S = qv::HanFileStatus;
  const fs::path prog = loc_.ProgramFile(), user = loc_.UserFile();
  struct {
    fs::path read;
    S status;
    std::vector<fs::path> targets;
  } cases[] = {
      {prog, S::Missing, {prog, user}}, {prog, S::Loaded, {prog, user}}, {prog, S::BadFormat, {user}},
      {user, S::Loaded, {user}},        {user, S::BadFormat, {}},
  };
  // BadFormat drops the file that was read: from prog that leaves user alone, from user it leaves
  // an empty list.
  for (const auto& c : cases) {
    EXPECT_EQ(loc_.WriteTargets(c.read, c.status), c.targets) << c.read;
  }
}

}  // namespace

namespace {

// A fresh install starts without the notice that the file is missing: the
// build puts a readable one beside the program.
TEST(HanSetteiInstall, TheBuildPutsAReadableFileBesideTheProgram) {
#ifndef QV_PROGRAM_BUILT
  GTEST_SKIP() << "no program in this build";
#endif
  const fs::path installed = fs::path(QV_BINARY_DIR) / "src" / "app" / CHanSettei::kFileName;
  ASSERT_TRUE(fs::exists(installed)) << installed;
  CHanSettei s;
  EXPECT_EQ(qv::LoadHanSetteiFile(s, installed), qv::HanFileStatus::Loaded);
}

}  // namespace
