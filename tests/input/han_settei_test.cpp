/*
 * Checks the factory values of CHanSettei, the reading of spans out of section names, and its byte
 * layout in memory and on disk. Edited() gives settings that differ from the defaults, and
 * WriteByLayout() builds their bytes field by field without calling Store, so storing and loading
 * are each compared with an independent copy of the layout. The file tests add a temporary
 * directory and check the status returned and that a failed load leaves the settings as they were.
 */
#include "input/han_settei.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "lib/base/archive.h"
#include "lib/base/sentinel.h"

namespace fs = std::filesystem;

namespace {

TEST(HanSettei, FactoryValues) {
  const CHanSettei s;
  EXPECT_EQ(s.Sunpou(0), CDataSunpou(150, 150, 105, "標準枠 150×150　スパン　1.150m×1.150m"));
  EXPECT_EQ(s.Sunpou(5), CDataSunpou(600, 600, 510, "標準枠 600×600　スパン　3.000m×3.000m"));
  // No two sections read alike, and each name gives its spans.
  for (int i = 0; i < 6; ++i) {
    // Starting j at i + 1 compares each pair once and never a name with itself.
    for (int j = i + 1; j < 6; ++j) EXPECT_NE(s.Sunpou(i).m_name, s.Sunpou(j).m_name) << i << " " << j;
    // Null outputs are accepted when only the answer "does this name hold spans" is wanted.
    EXPECT_TRUE(CDataSunpou::SpanOfName(s.Sunpou(i).m_name, nullptr, nullptr)) << i;
  }
  // Row 6 comes after the six factory sections but is still one of the ten rows stored, so it
  // reads as a blank record.
  EXPECT_EQ(s.Sunpou(6), CDataSunpou());
  EXPECT_EQ(s.Sunpou(9).m_b, qv::kNoValue);
  EXPECT_EQ(s.Juuryo(0, 3), CDataJuuryo("コンクリート＋鉄筋", 2.45, 24.5));
  EXPECT_EQ(s.Juuryo(1, 1), CDataJuuryo("植生土のう", 1.8, 18));
  EXPECT_EQ(s.Juuryo(1, 4), CDataJuuryo());
  EXPECT_EQ(s.Juuryo(0, 9).m_weightKn, qv::kNoValue);
}

TEST(HanSettei, SpansFromASectionName) {
  struct Case {
    const char* name;
    bool found;
    double lx, ly;
  };
  for (const Case& c :
       {Case{"標準枠スパン　1.200m×1.500m", true, 1.2, 1.5},
        Case{"標準枠 300×300　スパン　2.000m×2.000m", true, 2.0, 2.0}, Case{"枠 2m x 2.5m", true, 2.0, 2.5},
        Case{"枠 1.5ｍ×2ｍ", true, 1.5, 2.0}, Case{"枠 3ｍ＊1.2m", true, 3.0, 1.2},
        Case{"標準枠 300×300", false, 0, 0}, Case{"", false, 0, 0}, Case{"0m×1m", false, 0, 0}}) {
    double lx = 0, ly = 0;
    EXPECT_EQ(CDataSunpou::SpanOfName(c.name, &lx, &ly), c.found) << c.name;
    if (!c.found) continue;
    EXPECT_DOUBLE_EQ(lx, c.lx) << c.name;
    EXPECT_DOUBLE_EQ(ly, c.ly) << c.name;
  }
}

TEST(HanSettei, RestoringOneTableLeavesTheOther) {
  CHanSettei s;
  s.Juuryo(0, 0).m_weightKn = 22;
  s.Juuryo(1, 0).m_weightKn = 15;
  s.SetDefaultJuuryo(1);
  EXPECT_EQ(s.Juuryo(0, 0).m_weightKn, 22);
  EXPECT_EQ(s.Juuryo(1, 0).m_weightKn, 14);
}

// Hand-built stream in the file's field order.
CArchive WriteByLayout(const CHanSettei& s, const std::string& magic) {
  CArchive ar(CArchive::Mode::Store);
  // The number has a fixed 32-bit type because its width is part of the layout: it fills four
  // bytes after the magic.
  ar << magic << std::int32_t{100};
  for (int i = 0; i < 10; ++i) {
    const auto& r = s.Sunpou(i);
    ar << r.m_b << r.m_h << r.m_he << r.m_name;
  }
  // Both weight tables follow the sections, table 0 first, with blank rows written too.
  for (int t = 0; t < 2; ++t) {
    for (int i = 0; i < 10; ++i) {
      const auto& r = s.Juuryo(t, i);
      ar << r.m_name << r.m_weightTf << r.m_weightKn;
    }
  }
  return ar;
}

CHanSettei Edited() {
  CHanSettei s;
  // Fills rows the factory values leave blank, up to the last row 9, and empties one name so that
  // a zero-length string is stored as well.
  s.Sunpou(6) = {700, 650, 600, "特注枠"};
  s.Juuryo(0, 4) = {"軽量モルタル", 1.9, 19};
  s.Juuryo(1, 9) = {"客土", 1.6, 16};
  s.Sunpou(0).m_name.clear();
  return s;
}

TEST(HanSettei, StoresExactlyTheFileLayout) {
  const CHanSettei s = Edited();
  CArchive ar(CArchive::Mode::Store);
  s.Store(ar);
  EXPECT_EQ(ar.Bytes(), WriteByLayout(s, CHanSettei::kMagic).Bytes());
  // The magic is 54 bytes: a one-byte length, then the text.
  ASSERT_GT(ar.Bytes().size(), 59u);
  EXPECT_EQ(ar.Bytes()[0], 54);
  // 1 + 54 = 55 is the offset of the number's first byte; 100 found there means the low byte comes
  // first.
  EXPECT_EQ(ar.Bytes()[55], 100);
}

TEST(HanSettei, ReadsTheFileLayout) {
  CArchive in(CArchive::Mode::Load, WriteByLayout(Edited(), CHanSettei::kMagic).TakeBytes());
  CHanSettei s;
  EXPECT_EQ(s.Serialize(in), 1);
  EXPECT_EQ(s, Edited());
  // Nothing left over shows that the reader consumed every field the layout holds.
  EXPECT_TRUE(in.AtEnd());
}

class HanSetteiFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the directory, so tests of this fixture don't share files;
    // clearing it first removes what an interrupted run left.
    dir_ = fs::temp_directory_path() /
           (std::string("qv_han_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = dir_ / "klvHan.sti";
  }
  void TearDown() override { fs::remove_all(dir_); }
  void WriteBytes(const std::vector<std::uint8_t>& b) {
    // The unnamed stream is closed at the end of the statement, so the bytes are on disk before a
    // load opens the file.
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
  }
  std::vector<std::uint8_t> ReadBytes() {
    std::ifstream f(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }

  fs::path dir_, path_;
};

TEST_F(HanSetteiFile, RoundTrip) {
  qv::SaveHanSetteiFile(Edited(), path_);
  CHanSettei s;
  EXPECT_EQ(qv::LoadHanSetteiFile(s, path_), qv::HanFileStatus::Loaded);
  EXPECT_EQ(s, Edited());
}

TEST_F(HanSetteiFile, MissingFileChangesNothing) {
  // Starting from edited settings would expose a load that falls back to the defaults.
  CHanSettei s = Edited();
  EXPECT_EQ(qv::LoadHanSetteiFile(s, path_), qv::HanFileStatus::Missing);
  EXPECT_EQ(s, Edited());
}

TEST_F(HanSetteiFile, RefusedFilesChangeNothing) {
  auto good = WriteByLayout(Edited(), CHanSettei::kMagic).TakeBytes();
  // The wrong magic is also 54 bytes long, so its length alone can't give it away. The 58-byte
  // file stops one byte short of the 1 + 54 + 4 = 59 that precede the first section.
  const std::vector<std::vector<std::uint8_t>> refused = {
      WriteByLayout(Edited(), "QUENVALE_WAKUJUURYO_SETTEI_FILE_HEMLO_DEVELOPMENT_CORQ").TakeBytes(),
      std::vector<std::uint8_t>(good.begin(), good.end() - 1),  // truncated
      std::vector<std::uint8_t>(good.begin(), good.begin() + 58),
      {},
  };
  for (const auto& bytes : refused) {
    WriteBytes(bytes);
    CHanSettei s;
    EXPECT_EQ(qv::LoadHanSetteiFile(s, path_), qv::HanFileStatus::BadFormat);
    EXPECT_EQ(s, CHanSettei());
    EXPECT_EQ(ReadBytes(), bytes);  // reading leaves the file alone
  }
}

}  // namespace
