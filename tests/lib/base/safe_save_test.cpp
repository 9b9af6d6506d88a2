// The one save road of every writer: links written through, the old file
// kept on failure, the mode kept, read-only files only with consent, and
// every refusal naming the file with a Japanese reason.
#include "lib/base/safe_save.h"

#include <gtest/gtest.h>

#include "lib/base/outside_file.h"
#include "lib/base/save_test_util.h"

#include <fstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using savetest::EntriesIn;
using savetest::ModeOf;
using savetest::Put;
using savetest::Slurp;

class SafeSaveTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = savetest::FreshDir("qv_safe_save"); }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

TEST_F(SafeSaveTest, LinksAreWrittenThroughAndStayLinks) {
  fs::create_directories(dir_ / "real");
  Put(dir_ / "real" / "site.kw5", "old", 0640);
  // A relative link to an absolute one to the file: two hops.
  fs::create_symlink(dir_ / "real" / "site.kw5", dir_ / "abs.kw5");
  fs::create_symlink("abs.kw5", dir_ / "site.kw5");
  EXPECT_EQ(qv::SaveTargetOf(dir_ / "site.kw5"), dir_ / "real" / "site.kw5");

  qv::SafeSaveFile(dir_ / "site.kw5", "new");
  EXPECT_TRUE(fs::is_symlink(dir_ / "site.kw5"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "abs.kw5"));
  EXPECT_EQ(Slurp(dir_ / "real" / "site.kw5"), "new");
  EXPECT_EQ(ModeOf(dir_ / "real" / "site.kw5"), 0640u);
  // The temporary file lived beside the target and is gone.
  EXPECT_EQ(EntriesIn(dir_ / "real"), 1u);
  EXPECT_EQ(EntriesIn(dir_), 3u);

  // A dangling link gets its target created.
  fs::create_symlink("real/new.kw5", dir_ / "dangling.kw5");
  qv::SafeSaveFile(dir_ / "dangling.kw5", "made");
  EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.kw5"));
  EXPECT_EQ(Slurp(dir_ / "real" / "new.kw5"), "made");
}

TEST_F(SafeSaveTest, ModeIsKeptAndANewFileGetsTheUsualOne) {
  Put(dir_ / "a.xml", "old", 0600);
  qv::SafeSaveFile(dir_ / "a.xml", "new");
  EXPECT_EQ(ModeOf(dir_ / "a.xml"), 0600u);

  const mode_t mask = ::umask(022);
  ::umask(mask);
  qv::SafeSaveFile(dir_ / "fresh.xml", "new");
  EXPECT_EQ(ModeOf(dir_ / "fresh.xml"), 0666u & ~mask);
}

TEST_F(SafeSaveTest, ReadOnlyFileOnlyWithConsentAndStaysReadOnly) {
  Put(dir_ / "ro.ini", "old", 0444);
  EXPECT_TRUE(qv::IsReadOnlyFile(dir_ / "ro.ini"));
  fs::create_symlink("ro.ini", dir_ / "link.ini");
  EXPECT_TRUE(qv::IsReadOnlyFile(dir_ / "link.ini"));
  try {
    qv::SafeSaveFile(dir_ / "link.ini", "new");
    FAIL() << "a read-only file was replaced without consent";
  } catch (const qv::SaveError& e) {
    EXPECT_EQ(e.Problem(), qv::SaveProblem::ReadOnly);
    EXPECT_NE(std::string(e.what()).find((dir_ / "link.ini").string()), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("読み取り専用"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Slurp(dir_ / "ro.ini"), "old");

  qv::SafeSaveFile(dir_ / "link.ini", "new", qv::ReadOnlyFile::Replace);
  EXPECT_EQ(Slurp(dir_ / "ro.ini"), "new");
  EXPECT_EQ(ModeOf(dir_ / "ro.ini"), 0444u);
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.ini"));
  EXPECT_NE(qv::ReadOnlyReplaceQuestion(dir_ / "ro.ini").find("読み取り専用の設定はそのまま残ります"),
            std::string::npos);
}

// What stands in the way of a save, and what the user is told: the file's
// name and a Japanese reason, the old state untouched, no temporary left.
TEST_F(SafeSaveTest, RefusalsNameTheFileWithAJapaneseReason) {
  fs::create_directory(dir_ / "folder.dxf");
  ASSERT_EQ(::mkfifo((dir_ / "pipe.dxf").c_str(), 0644), 0);
  fs::create_symlink("loop2.dxf", dir_ / "loop1.dxf");
  fs::create_symlink("loop1.dxf", dir_ / "loop2.dxf");
  Put(dir_ / "plain", "x");
  struct Case {
    fs::path path;
    qv::SaveProblem problem;
    const char* reason;
  } cases[] = {
      {dir_ / "folder.dxf", qv::SaveProblem::Folder, "フォルダー"},
      {dir_ / "pipe.dxf", qv::SaveProblem::NotRegular, "通常のファイルではありません"},
      {dir_ / "loop1.dxf", qv::SaveProblem::LinkLoop, "シンボリックリンクが循環しています"},
      {dir_ / "none" / "a.dxf", qv::SaveProblem::Io, "保存先のフォルダー"},
      {dir_ / "plain" / "a.dxf", qv::SaveProblem::Io, "フォルダーではありません"},
  };
  const std::size_t before = EntriesIn(dir_);
  for (const Case& c : cases) {
    try {
      qv::SafeSaveFile(c.path, "new");
      ADD_FAILURE() << c.path << " was written";
    } catch (const qv::SaveError& e) {
      const std::string what = e.what();
      EXPECT_EQ(e.Problem(), c.problem) << what;
      EXPECT_NE(what.find(c.path.string()), std::string::npos) << what;
      EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << what;
      EXPECT_EQ(what.find("Success"), std::string::npos) << what;
    }
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "folder.dxf"));
  EXPECT_EQ(EntriesIn(dir_), before);
}

// A write that fails part-way (the file-size limit standing in for a full
// disk), or a library that gives up: the old file stays, no temporary.
TEST_F(SafeSaveTest, FailedWritesKeepTheOldFile) {
  Put(dir_ / "keep.klv", "old", 0640);
  std::string what;
  try {
    savetest::FileSizeLimit full(16);
    qv::SafeSaveFile(dir_ / "keep.klv", std::string(4096, 'n'));
  } catch (const qv::SaveError& e) {
    what = e.what();
  }
  EXPECT_NE(what.find("ファイルが大きすぎます"), std::string::npos) << what;
  EXPECT_EQ(Slurp(dir_ / "keep.klv"), "old");

  {
    qv::SafeSave save(dir_ / "keep.klv");
    std::ofstream(save.TempPath(), std::ios::binary) << "half";
    EXPECT_THROW(save.Fail(0, "ライブラリが失敗しました"), qv::SaveError);
  }
  {
    qv::SafeSave abandoned(dir_ / "keep.klv");
    abandoned.Write("half");
  }
  EXPECT_EQ(Slurp(dir_ / "keep.klv"), "old");
  EXPECT_EQ(ModeOf(dir_ / "keep.klv"), 0640u);
  EXPECT_EQ(EntriesIn(dir_), 1u);
}

// A library may write the temporary file itself, even as a new file of its
// own renamed into place; the commit still keeps the target's mode.
TEST_F(SafeSaveTest, ALibraryMayWriteTheTemporaryFile) {
  Put(dir_ / "book.xlsx", "old", 0604);
  qv::SafeSave save(dir_ / "book.xlsx");
  Put(dir_ / "other", "library output", 0600);
  fs::rename(dir_ / "other", save.TempPath());
  save.Commit();
  EXPECT_EQ(Slurp(dir_ / "book.xlsx"), "library output");
  EXPECT_EQ(ModeOf(dir_ / "book.xlsx"), 0604u);
  EXPECT_EQ(EntriesIn(dir_), 1u);
}

TEST(SafeSaveReasons, CommonOsReasonsAreJapanese) {
  for (int err :
       {EACCES, EPERM, ENOENT, EISDIR, ENOTDIR, EROFS, ENOSPC, EDQUOT, EFBIG, EIO, EINVAL, ENXIO, 0}) {
    const std::string text = qv::ErrnoTextJa(err);
    EXPECT_FALSE(text.empty());
    EXPECT_GE(static_cast<unsigned char>(text[0]), 0x80u) << err << " " << text;  // not English
  }
  EXPECT_NE(qv::ErrnoTextJa(EHOSTDOWN).find("システムエラー"), std::string::npos);
}

}  // namespace
