/*
 * Checks how soil records are kept in a file between runs, and how they are edited in a grid. Each
 * file test gets its own folder with a program and a user location, reads at "start" and writes at
 * "exit". The status from reading steers the later write: a file that could not be understood is
 * left as it is, and the data goes to the user's folder if that has no damaged file as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "input/geology_array.h"
#include "input/geology_list.h"
#include "lib/base/archive.h"
#include "lib/controls/logic/sheet_core.h"

namespace fs = std::filesystem;

namespace {

class GeologyFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process number and test name keep tests that run at the same time out of each other's
    // folders.
    dir = fs::temp_directory_path() / ("qv_geology_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    // Only the program folder is made. The user folder is missing at first, so writing there has
    // to create it.
    fs::create_directories(dir / "prog");
    loc.programDir = dir / "prog";
    loc.userDataDir = dir / "user";
    CGeologyArray::SetFileLocation(loc);
  }
  void TearDown() override {
    // The location is static and would otherwise point later tests at the folder deleted here.
    CGeologyArray::SetFileLocation({});
    fs::remove_all(dir);
  }
  static std::vector<CGeologyData> Sample() {
    // The second record has an undefined value and wide characters, which both have to survive the
    // file.
    return {{"砂質土", 19.0, 20.0, 30.0, 0.0}, {"粘性土（やわらかい）", 16.0, 17.0, qv::kNoValue, 15.0}};
  }
  static std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path dir;
  qv::GeologyFileLocation loc;
};

TEST_F(GeologyFile, RoundTripThroughStartAndExit) {
  {
    CGeologyArray a;
    a.ReadData();
    EXPECT_EQ(a.GetReadStatus(), qv::GeologyFileStatus::Missing);
    // No file: the shipped records.
    EXPECT_EQ(a.GetData(), CGeologyArray::FactoryRecords());
    a.SetData(Sample());
    a.WriteData();
  }
  EXPECT_TRUE(fs::exists(loc.ProgramFile()));
  CGeologyArray b;
  b.ReadData();
  EXPECT_EQ(b.GetReadStatus(), qv::GeologyFileStatus::Loaded);
  EXPECT_EQ(b.GetData(), Sample());
  // Two records have indices 0 and 1. Past the end the array answers null.
  EXPECT_EQ(b.GetAt(2), nullptr);
}

TEST_F(GeologyFile, ADamagedFileIsRefusedAndNeverOverwritten) {
  CGeologyArray good;
  good.SetData(Sample());
  good.Save(dir / "good");
  const std::string whole = Bytes(dir / "good");
  // Each row spoils a good file in one way. The first replaces the length byte and the magic text
  // and keeps the rest.
  struct Row {
    const char* what;
    std::string bytes;
  } rows[] = {
      {"other magic", std::string("\x05HELLO") + whole.substr(1 + std::string(CGeologyArray::kMagic).size())},
      {"truncated", whole.substr(0, whole.size() - 3)},
      {"trailing bytes", whole + "x"},
      {"empty", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The unnamed stream closes at the end of the statement, so the bytes are on disk before
    // ReadData opens the file.
    std::ofstream(loc.ProgramFile(), std::ios::binary) << r.bytes;
    CGeologyArray a;
    a.ReadData();
    EXPECT_EQ(a.GetReadStatus(), qv::GeologyFileStatus::BadFormat);
    EXPECT_EQ(a.GetSize(), 0);
    a.SetData(Sample());
    a.WriteData();
    EXPECT_EQ(Bytes(loc.ProgramFile()), r.bytes);
    // The edits go to the user's folder instead, which the next start reads.
    CGeologyArray b;
    b.ReadData();
    EXPECT_EQ(b.GetData(), Sample());
    // Otherwise the next row would find this copy and load it instead of failing on the damaged
    // file.
    fs::remove(loc.UserFile());
  }
}

TEST_F(GeologyFile, ADamagedUserCopyIsKeptToo) {
  fs::create_directories(loc.userDataDir);
  std::ofstream(loc.UserFile(), std::ios::binary) << "garbage";
  CGeologyArray a;
  a.ReadData();
  a.SetData(Sample());
  a.WriteData();
  // Both the damaged copy and the empty program folder stay as they were: the refusal does not
  // send the data elsewhere.
  EXPECT_EQ(Bytes(loc.UserFile()), "garbage");
  EXPECT_FALSE(fs::exists(loc.ProgramFile()));
}

TEST_F(GeologyFile, WithoutALocationNothingIsReadOrWritten) {
  CGeologyArray::SetFileLocation({});
  CGeologyArray a;
  a.ReadData();
  a.SetData(Sample());
  a.WriteData();
  EXPECT_FALSE(fs::exists(loc.ProgramFile()));
  EXPECT_FALSE(fs::exists(loc.UserFile()));
}

TEST(GeologyListGrid, EditedRowsAndTheChosenRecord) {
  qv::SheetCore core;
  qv::GeologyList list(core);
  list.Init({{"砂", 18, 19, 30, 0}, {"粘土", 16, 17, 0, 20}}, true);
  EXPECT_EQ(core.Model().Text(qv::GeologyList::kColGammaT, 0), "湿潤重量 γt (kN/m3)");
  // Two records plus the spare rows below them, in which new ones are typed.
  EXPECT_EQ(core.Model().MaxRows(), 2 + qv::GeologyList::kSpareRows);
  // A new record in a spare row; a wholly emptied row is dropped.
  ASSERT_TRUE(core.UserMoveTo(1, 5));
  ASSERT_TRUE(core.UserEdit(1, 5, "礫"));
  ASSERT_TRUE(core.UserEdit(2, 5, "20"));
  EXPECT_EQ(list.Chosen()->m_strName, "礫");
  EXPECT_EQ(list.Chosen()->m_dGammaSat, qv::kNoValue);
  ASSERT_TRUE(core.UserMoveTo(1, 1));
  for (int c = 1; c <= qv::GeologyList::kColCount; ++c) core.UserEdit(c, 1, "");
  // The active row decides the choice, and it is now the emptied row 1.
  EXPECT_FALSE(list.Chosen().has_value());
  const auto items = list.Read();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].m_strName, "粘土");
  EXPECT_EQ(items[0].m_dC, 20.0);
  EXPECT_EQ(items[1].m_dGammaT, 20.0);
}

}  // namespace
