/*
 * Pins the conversion between UTF-8 and CP932 with tables of texts and expected results. On the
 * way to CP932 a character without a code or a malformed byte becomes "?"; on the way back a bad
 * byte becomes U+FFFD, and a flag reports either. Length, representability and truncation follow
 * the same replacement rule, so they agree with what a conversion would write.
 */
#include "lib/base/cp932.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

struct Sample {
  const char* utf8;
  const char* cp932Hex;  // expected bytes
};

std::string Hex(const std::string& s) {
  static const char* d = "0123456789abcdef";
  std::string h;
  // Unsigned matters: a negative char such as 0x92 would give a negative index into the digits.
  for (unsigned char c : s) {
    h += d[c >> 4];
    h += d[c & 15];
  }
  return h;
}

TEST(Cp932, ConvertsCharactersPlainShiftJisLacks) {
  const Sample cases[] = {
      {"abc", "616263"}, {"地層１", "926e91778250"}, {"①", "8740"},  {"㎡", "8775"},
      {"～", "8160"},    {"ｱｸﾃｨﾌﾞ", "b1b8c3a8ccde"}, {"髙", "fbfc"}, {"\\", "5c"},
      {"", ""},
  };
  for (const Sample& c : cases) {
    // Starts at the opposite of the expected value, so a conversion that never sets the flag fails
    // the test.
    bool lossless = false;
    std::string bytes = qv::Utf8ToCp932(c.utf8, &lossless);
    EXPECT_EQ(Hex(bytes), c.cp932Hex) << c.utf8;
    EXPECT_TRUE(lossless) << c.utf8;
    bool ok = false;
    EXPECT_EQ(qv::Cp932ToUtf8(bytes, &ok), c.utf8);
    EXPECT_TRUE(ok);
    EXPECT_EQ(qv::Cp932Length(c.utf8), bytes.size());
    EXPECT_TRUE(qv::IsCp932Representable(c.utf8));
  }
}

TEST(Cp932, UnrepresentableAndMalformedBecomeQuestionMarks) {
  // Malformed input costs one "?" per byte: the two bytes of the cut sequence give two, making
  // four bytes with the kanji before them.
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"a€b", "a?b"},
      {"😀", "?"},
      {"x\xff"
       "y",
       "x?y"},                       // stray byte
      {"地\xe5\x9c", "\x92\x6e??"},  // truncated sequence at the end
  };
  for (const auto& c : cases) {
    bool lossless = true;
    EXPECT_EQ(qv::Utf8ToCp932(c.in, &lossless), c.out) << c.in;
    EXPECT_FALSE(lossless) << c.in;
    EXPECT_EQ(qv::Cp932Length(c.in), c.out.size());
    EXPECT_FALSE(qv::IsCp932Representable(c.in));
  }
}

TEST(Cp932, InvalidBytesBecomeReplacementCharacter) {
  const std::string fffd = "\xEF\xBF\xBD";
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"\x92", fffd},  // lead byte without trail
      {"a\x92", "a" + fffd},
      {"\x92"
       " ",
       fffd + " "},  // bad trail is read again on its own
      {"\xa0"
       "b",
       fffd + "b"},  // undefined single byte
  };
  for (const auto& c : cases) {
    bool ok = true;
    EXPECT_EQ(qv::Cp932ToUtf8(c.in, &ok), c.out) << Hex(c.in);
    EXPECT_FALSE(ok) << Hex(c.in);
  }
}

TEST(Cp932, TruncationNeverSplitsACharacter) {
  // The limit counts CP932 bytes. Three two-byte characters cut at 5 leave two of them, 4 bytes,
  // rather than half of the third.
  const struct {
    const char* in;
    size_t max;
    const char* out;
  } cases[] = {
      {"地層１", 6, "地層１"}, {"地層１", 5, "地層"}, {"地層１", 4, "地層"},
      {"地層１", 3, "地"},     {"地層１", 1, ""},     {"地層１", 0, ""},
      {"aｱ地b", 3, "aｱ"},      {"aｱ地b", 4, "aｱ地"},  {"", 5, ""},
      {"a€b", 2, "a€"},  // the unrepresentable character counts as its "?"
  };
  for (const auto& c : cases) {
    std::string t = qv::TruncateToCp932Bytes(c.in, c.max);
    EXPECT_EQ(t, c.out) << c.in << " / " << c.max;
    EXPECT_LE(qv::Cp932Length(t), c.max);
  }
}

TEST(Cp932, ConcurrentConversionsDoNotInterfere) {
  std::vector<std::thread> threads;
  // Each thread writes only its own slot, and the slots are read after the joins, so no lock is
  // needed.
  std::vector<int> failures(8, 0);
  for (int t = 0; t < 8; ++t) {
    // t is captured by value because the loop goes on changing it while the threads run.
    threads.emplace_back([t, &failures] {
      const std::string text = t % 2 ? "地層①～㎡ｱｸﾃｨﾌﾞ" : "abc斜面";
      for (int i = 0; i < 2000; ++i) {
        if (qv::Cp932ToUtf8(qv::Utf8ToCp932(text)) != text) ++failures[t];
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int f : failures) EXPECT_EQ(f, 0);
}

}  // namespace
