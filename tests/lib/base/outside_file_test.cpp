/*
 * Checks how files from outside are read and refused, using real files, links and a FIFO in a
 * scratch folder that is set up and removed around each fixture test. CheckOutsideFile reports a
 * problem as a value and ReadOutsideFile throws, and the tests hold both to the same verdict and
 * message.
 */
#include "lib/base/outside_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class OutsideFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("qv_outside_file_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // The error_code overloads keep cleanup from throwing, for instance when a test never made
    // locked.txt.
    std::error_code ec;
    fs::permissions(dir_ / "locked.txt", fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }
  fs::path Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // path is returned.
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return dir_ / name;
  }
  fs::path dir_;
};

TEST_F(OutsideFile, ReadsARegularFileWhole) {
  // The explicit length keeps the bytes after the embedded zero. The cap is inclusive: 7 bytes
  // pass a cap of 7.
  fs::path p = Write("a.txt", std::string("abc\0def", 7));
  EXPECT_EQ(qv::ReadOutsideFile(p, 7), std::string("abc\0def", 7));
  EXPECT_EQ(qv::CheckOutsideFile(p, 7), qv::OutsideFileProblem::None);
  // Through a symbolic link too.
  fs::create_symlink(p, dir_ / "link.txt");
  EXPECT_EQ(qv::ReadOutsideFile(dir_ / "link.txt", 100).size(), 7u);
}

// Every kind of path that is no regular file, or too large, is refused with
// the file's name and without blocking (a FIFO with no writer would block a
// plain open for good).
TEST_F(OutsideFile, RefusesWhatIsNoRegularFileWithItsName) {
  fs::path fifo = dir_ / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::path locked = Write("locked.txt", "x");
  fs::permissions(locked, fs::perms::none);
  const bool root = ::geteuid() == 0;  // root reads any file
  struct Case {
    fs::path path;
    qv::OutsideFileProblem problem;
    std::size_t cap;
  } cases[] = {
      {dir_ / "missing.xml", qv::OutsideFileProblem::Missing, 100},
      {dir_, qv::OutsideFileProblem::Folder, 100},
      {fifo, qv::OutsideFileProblem::NotRegular, 100},
      {"/dev/zero", qv::OutsideFileProblem::NotRegular, 100},
      {Write("big.txt", std::string(101, 'x')), qv::OutsideFileProblem::TooLarge, 100},
      {locked, root ? qv::OutsideFileProblem::None : qv::OutsideFileProblem::Unreadable, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    std::string message;
    EXPECT_EQ(qv::CheckOutsideFile(c.path, c.cap, &message), c.problem);
    // Reached for the locked file when running as root, where there is no refusal to compare.
    if (c.problem == qv::OutsideFileProblem::None) continue;
    EXPECT_NE(message.find(c.path.string()), std::string::npos) << message;
    try {
      qv::ReadOutsideFile(c.path, c.cap);
      ADD_FAILURE() << "read";
    } catch (const qv::FileError& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
}

TEST(OutsideFileText, OsReasonsInJapanese) {
  EXPECT_EQ(qv::ErrnoTextJa(EACCES), "アクセスが拒否されました");
  EXPECT_EQ(qv::ErrnoTextJa(EISDIR), "フォルダーです");
  // An error code without a wording of its own must still give some text.
  EXPECT_FALSE(qv::ErrnoTextJa(EPROTO).empty());
}

}  // namespace
