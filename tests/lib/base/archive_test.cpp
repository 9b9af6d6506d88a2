/*
 * Writes values into a storing CArchive, compares the bytes with layouts spelled out by hand, then
 * feeds them to a loading CArchive that must give the values back. The stream carries no type
 * tags, so reads have to follow the order and widths of the writes. Bad lengths, cut data and use
 * in the wrong direction must raise qv::ArchiveError with an offset, while trouble on disk raises
 * qv::FileError. The disk tests share a fixture that starts each one in an empty folder, so
 * counting its entries shows whether a save left a temporary behind.
 */
#include "lib/base/archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "lib/base/cp932.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The range is not checked, so n must not exceed b.size().
Bytes Prefix(const Bytes& b, size_t n) { return Bytes(b.begin(), b.begin() + static_cast<long>(n)); }

// A text of exactly n CP932 bytes made of two-byte and one-byte characters.
std::string TextOfBytes(size_t n) {
  // Each piece takes two bytes in CP932 but three in UTF-8, so s.size() is not the length asked
  // for. For n = 5 the loop adds two pieces and the half-width kana supplies the odd fifth byte.
  static const char* pieces[] = {"地", "層", "１", "㎡", "①", "～"};
  std::string s;
  for (size_t i = 0; i + 2 <= n; i += 2) s += pieces[(i / 2) % 6];
  if (n % 2) s += "ｱ";
  return s;
}

TEST(Archive, NumbersAreLittleEndian) {
  CArchive ar(CArchive::Mode::Store);
  // The braced types pick the width written: 4 + 4 + 2 + 2 + 1 bytes, then 8 for the double and 4
  // for the float, 25 in all with no padding.
  ar << std::int32_t{-2} << std::uint32_t{0x01020304} << std::int16_t{-3} << std::uint16_t{0xA1B2}
     << std::uint8_t{7} << 1.0 << 2.5f;
  const Bytes expected = {0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0xFD, 0xFF, 0xB2, 0xA1, 0x07,
                          0,    0,    0,    0,    0,    0,    0xF0, 0x3F, 0,    0,    0x20, 0x40};
  EXPECT_EQ(ar.Bytes(), expected);

  CArchive in(CArchive::Mode::Load, ar.Bytes());
  std::int32_t i32;
  std::uint32_t u32;
  std::int16_t i16;
  std::uint16_t u16;
  std::uint8_t u8;
  double d;
  float f;
  in >> i32 >> u32 >> i16 >> u16 >> u8 >> d >> f;
  EXPECT_EQ(i32, -2);
  EXPECT_EQ(u32, 0x01020304u);
  EXPECT_EQ(i16, -3);
  EXPECT_EQ(u16, 0xA1B2);
  EXPECT_EQ(u8, 7);
  EXPECT_EQ(d, 1.0);
  EXPECT_EQ(f, 2.5f);
  EXPECT_TRUE(in.AtEnd());
}

TEST(Archive, DoublesRoundTripBitExactly) {
  const double values[] = {-9e32,
                           9e32,
                           0.1,
                           -0.0,
                           1e-300,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::quiet_NaN()};
  CArchive ar(CArchive::Mode::Store);
  for (double v : values) ar << v;
  CArchive in(CArchive::Mode::Load, ar.Bytes());
  for (double v : values) {
    double r;
    in >> r;
    // NaN is unequal to itself, so it needs a test of its own; its payload bits are not compared.
    if (std::isnan(v)) {
      EXPECT_TRUE(std::isnan(r));
    } else {
      // -0.0 == 0.0 holds, so a lost sign would slip past the comparison below.
      EXPECT_EQ(std::signbit(r), std::signbit(v));
      EXPECT_EQ(r, v);
    }
  }
}

TEST(Archive, StringLengthPrefixLayout) {
  // Lengths up to 254 fit in one byte. From 255 a 0xFF escape precedes a 16-bit length, which
  // serves up to 65533; from 65534 three 0xFF bytes precede a 32-bit one. So 70000 = 0x11170 is
  // written as FF FF FF 70 11 01 00.
  const struct {
    size_t len;
    Bytes prefix;
  } cases[] = {
      {0, {0x00}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {256, {0xFF, 0x00, 0x01}},
      {65533, {0xFF, 0xFD, 0xFF}},
      {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  for (const auto& c : cases) {
    const std::string text = TextOfBytes(c.len);
    // The prefix counts CP932 bytes, so the helper's text is checked first; a wrong length here
    // would make the layout checks below meaningless.
    ASSERT_EQ(qv::Cp932Length(text), c.len);
    CArchive ar(CArchive::Mode::Store);
    ar.WriteString(text);
    const Bytes& b = ar.Bytes();
    ASSERT_EQ(b.size(), c.prefix.size() + c.len) << c.len;
    EXPECT_EQ(Prefix(b, c.prefix.size()), c.prefix) << c.len;
    // The body is the bare CP932 text; together with the size check above this rules out a
    // terminator.
    EXPECT_EQ(std::string(b.begin() + static_cast<long>(c.prefix.size()), b.end()), qv::Utf8ToCp932(text));

    CArchive in(CArchive::Mode::Load, b);
    EXPECT_EQ(in.ReadString(), text) << c.len;
    EXPECT_TRUE(in.AtEnd());
    EXPECT_FALSE(in.HadInvalidText());
  }
}

TEST(Archive, StringsOfMixedScriptsRoundTrip) {
  const std::string texts[] = {"地層１", "㎡", "①", "～", "ｱｸﾃｨﾌﾞ", "", "QUENVALE_DOC", "C:\\data\\斜面.kw5"};
  CArchive ar(CArchive::Mode::Store);
  for (const auto& t : texts) ar << t;
  // A number after the last string shows that the string reads consumed exactly their own bytes.
  ar << std::int32_t{412};
  EXPECT_FALSE(ar.HadLossyText());
  CArchive in(CArchive::Mode::Load, ar.TakeBytes());
  for (const auto& t : texts) {
    std::string r;
    in >> r;
    EXPECT_EQ(r, t);
  }
  std::int32_t v;
  in >> v;
  EXPECT_EQ(v, 412);
}

TEST(Archive, LossyAndInvalidTextIsFlagged) {
  CArchive ar(CArchive::Mode::Store);
  // The euro sign has no CP932 code and is stored as "?". That is valid text when loaded, so only
  // the storing archive's flag can tell of the loss.
  ar.WriteString("a€");
  EXPECT_TRUE(ar.HadLossyText());
  ar.WriteRawString("\x92");  // a lead byte without its trail
  CArchive in(CArchive::Mode::Load, ar.Bytes());
  EXPECT_EQ(in.ReadString(), "a?");
  // The flag is checked between the two reads because it must come from the second string alone.
  EXPECT_FALSE(in.HadInvalidText());
  EXPECT_EQ(in.ReadString(), "\xEF\xBF\xBD");
  EXPECT_TRUE(in.HadInvalidText());
}

TEST(Archive, RawStringsKeepBytes) {
  // The explicit length keeps the bytes after the embedded zero, where a plain literal would end.
  const std::string raw("\x82\xa0\x00\xff\x5c", 5);
  CArchive ar(CArchive::Mode::Store);
  ar.WriteRawString(raw);
  CArchive in(CArchive::Mode::Load, ar.Bytes());
  EXPECT_EQ(in.ReadRawString(), raw);
}

TEST(Archive, CountLayoutAndRoundTrip) {
  // A count takes two bytes up to 0xFFFE. 0xFFFF is the escape for a 32-bit count, so 0xFFFF
  // itself already needs the long form of six bytes.
  const struct {
    size_t n;
    Bytes bytes;
  } cases[] = {
      {0, {0, 0}},
      {0xFFFE, {0xFE, 0xFF}},
      {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0}},
      {0x10000, {0xFF, 0xFF, 0, 0, 1, 0}},
  };
  for (const auto& c : cases) {
    CArchive ar(CArchive::Mode::Store);
    ar.WriteCount(c.n);
    EXPECT_EQ(ar.Bytes(), c.bytes);
    CArchive in(CArchive::Mode::Load, ar.Bytes());
    // With the argument 0 a count may stand with no data behind it; the default argument refuses
    // that, as the truncation test relies on.
    EXPECT_EQ(in.ReadCount(0), c.n);
  }
}

// A stream with one of every kind of value, cut at every offset: each read
// either succeeds on complete data or throws ArchiveError, never more.
TEST(Archive, TruncatedStreamFailsCleanlyAtEveryOffset) {
  CArchive ar(CArchive::Mode::Store);
  ar << std::int32_t{412} << "QUENVALE_DOC" << 3.25 << std::uint16_t{9} << TextOfBytes(300)
     << std::int16_t{-1};
  // The two positions bracket the long string, prefix included, so that the loop below can thin
  // out the cuts inside it.
  const size_t bigStart = ar.Position();
  ar << TextOfBytes(70000);
  const size_t bigEnd = ar.Position();
  ar << std::uint8_t{1} << 1.5f;
  ar.WriteCount(3);
  const Bytes full = ar.TakeBytes();

  // Must mirror the writes above one for one; a changed order would misread the stream and throw
  // for the wrong reason.
  auto readAll = [](CArchive& in) {
    std::int32_t i;
    std::string s;
    double d;
    std::uint16_t u;
    std::int16_t h;
    std::uint8_t b;
    float f;
    in >> i >> s >> d >> u >> s >> h >> s >> b >> f;
    (void)in.ReadCount();
  };
  {
    CArchive in(CArchive::Mode::Load, full);
    EXPECT_THROW(readAll(in), qv::ArchiveError);  // the count of 3 has no items behind it
  }
  // Stops short of full.size(), so at least one byte is lacking each time and every cut tried has
  // to throw.
  for (size_t cut = 0; cut < full.size(); ++cut) {
    // Inside the long string's body every cut fails alike: sample it.
    if (cut > bigStart + 16 && cut + 16 < bigEnd && cut % 997 != 0) continue;
    CArchive in(CArchive::Mode::Load, Prefix(full, cut));
    try {
      readAll(in);
      ADD_FAILURE() << "no error at cut " << cut;
    } catch (const qv::ArchiveError& e) {
      // Neither the reported offset nor the read position may lie beyond the data that was there.
      EXPECT_LE(e.Offset(), cut);
      EXPECT_LE(in.Position(), cut);
    }
  }
}

TEST(Archive, AbsurdLengthsAreRejectedWithoutAllocating) {
  // A length larger than the rest of the data is blamed on the start of the string: {05, 'a', 'b'}
  // claims five bytes, has two and reports offset 0. In the last row the 16-bit length itself is
  // cut, so the error points to where that length begins, offset 1.
  const struct {
    Bytes bytes;
    size_t offset;
  } cases[] = {
      {{0x05, 'a', 'b'}, 0},
      {{0xFF, 0x10, 0x00}, 0},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0},  // 4 GiB - 1
      {{0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80}, 0},  // 2 GiB
      {{0xFF, 0xFF}, 1},                                // cut inside the prefix
  };
  for (const auto& c : cases) {
    CArchive in(CArchive::Mode::Load, c.bytes);
    try {
      (void)in.ReadString();
      ADD_FAILURE() << "no error";
    } catch (const qv::ArchiveError& e) {
      EXPECT_EQ(e.Offset(), c.offset);
      EXPECT_NE(std::string(e.what()).find("offset"), std::string::npos);
    }
  }
  // The long form gives a count of 0x7FFFFFFF with only three bytes behind it.
  CArchive counts(CArchive::Mode::Load, Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3});
  EXPECT_THROW((void)counts.ReadCount(8), qv::ArchiveError);
}

TEST(Archive, ErrorNamesWhatAndWhere) {
  CArchive in(CArchive::Mode::Load, Bytes{1, 2, 3, 4, 5, 6});
  std::int32_t v;
  in >> v;
  try {
    double d;
    in >> d;
    FAIL();
  } catch (const qv::ArchiveError& e) {
    EXPECT_EQ(e.Offset(), 4u);
    EXPECT_STREQ(e.what(),
                 "unexpected end of data while reading a double (8 bytes needed, 2 left) at offset 4");
  }
  // The failed read consumed nothing: the position stays just after the 4-byte integer, with both
  // leftover bytes still unread.
  EXPECT_EQ(in.Position(), 4u);
  EXPECT_EQ(in.Remaining(), 2u);
}

TEST(Archive, WrongDirectionIsAnError) {
  CArchive store(CArchive::Mode::Store);
  std::int32_t v;
  EXPECT_THROW(store >> v, qv::ArchiveError);
  CArchive load(CArchive::Mode::Load, Bytes{});
  EXPECT_THROW(load << std::int32_t{1}, qv::ArchiveError);
  // The refused write added no data to the loading archive.
  EXPECT_TRUE(load.AtEnd());
}

class ArchiveFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests running at the same time out of each other's folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("qv_archive_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier run with the same process id may have left files that would upset the entry
    // counts.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    // Owner rights are added first, since a folder without write permission cannot be emptied. The
    // error_code overloads keep the cleanup from throwing.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ec);
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path dir_;
};

TEST_F(ArchiveFile, SaveThenLoadGivesTheSameBytes) {
  CArchive ar(CArchive::Mode::Store);
  ar << std::int32_t{412} << "地層１";
  const auto path = dir_ / "斜面.kw5";
  ar.SaveFile(path);
  CArchive in = CArchive::LoadFile(path);
  EXPECT_TRUE(in.IsLoading());
  EXPECT_EQ(in.Bytes(), ar.Bytes());
  // Saving again replaces the file and leaves no temporary behind.
  CArchive ar2(CArchive::Mode::Store);
  ar2 << std::int32_t{1};
  ar2.SaveFile(path);
  EXPECT_EQ(CArchive::LoadFile(path).Bytes(), ar2.Bytes());
  // The braces stand for the end iterator, so the distance is the number of entries in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(ArchiveFile, EmptyFileLoadsAsEmptyArchive) {
  const auto path = dir_ / "empty.kw5";
  std::ofstream(path).close();
  EXPECT_TRUE(CArchive::LoadFile(path).AtEnd());
}

TEST_F(ArchiveFile, MissingFileIsAFileError) {
  EXPECT_THROW(CArchive::LoadFile(dir_ / "none.kw5"), qv::FileError);
  CArchive ar(CArchive::Mode::Store);
  // Saving does not create a missing parent folder.
  EXPECT_THROW(ar.SaveFile(dir_ / "no_such_dir" / "x.kw5"), qv::FileError);
  // A folder in the file's place cannot be replaced; no temporary is left.
  std::filesystem::create_directory(dir_ / "folder.kw5");
  EXPECT_THROW(ar.SaveFile(dir_ / "folder.kw5"), qv::FileError);
  // The one entry is the folder made above.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

// A write that fails part-way (here: the file-size limit standing in for a
// full disk) must leave the previous file as it was, and no temporary.
TEST_F(ArchiveFile, FailedSaveKeepsThePreviousFile) {
  const auto path = dir_ / "keep.kw5";
  CArchive old(CArchive::Mode::Store);
  old << std::int32_t{375} << "地層１";
  old.SaveFile(path);

  CArchive big(CArchive::Mode::Store);
  big.WriteString(TextOfBytes(200000));
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Only the soft limit is lowered, which lets the process raise it again afterwards without
  // privileges.
  struct rlimit small = saved;
  small.rlim_cur = 4096;
  // SIGXFSZ would end the process by default; once ignored, the write past 4096 bytes returns an
  // error that SaveFile can report.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  EXPECT_THROW(big.SaveFile(path), qv::FileError);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  // Limit and handler are put back before the checks, so that later file writes in this process
  // are not affected.
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(CArchive::LoadFile(path).Bytes(), old.Bytes());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

}  // namespace
