// The message bytes of the server: the layout wx's IPC client writes, every
// cut of a message waiting for more, and claimed lengths refused before
// their bytes arrive.
#include <gtest/gtest.h>

#include <string>

#include "interchange/ipc_wire.h"

namespace {

using namespace qv::ipc::wire;
using namespace std::string_literals;

// Bytes as wx's client sends them (little-endian counts).
struct Row {
  const char* what;
  std::string bytes;
  std::uint8_t code;
  std::string name, data;
  std::uint8_t format;
} const kMessages[] = {
    {"connect", "\x0a\x03\0\0\0abc"s, kConnect, "abc", "", 0},
    {"execute", "\x01\x11\x04\0\0\0DDE\0"s, kExecute, "", "DDE\0"s, kFormatUtf8},
    {"request", "\x02\x02\0\0\0it\x01"s, kRequest, "it", "", kFormatText},
    {"poke", "\x03\x01\0\0\0i\x14\x02\0\0\0xy"s, kPoke, "i", "xy", 20},
    {"advise start", "\x04\x01\0\0\0i"s, kAdviseStart, "i", "", 0},
    {"advise stop", "\x07\0\0\0\0"s, kAdviseStop, "", "", 0},
    {"disconnect", "\x0b"s, kDisconnect, "", "", 0},
};

TEST(IpcWire, MessagesAndEveryCutOfThem) {
  for (const Row& r : kMessages) {
    Message m;
    std::size_t used = 0;
    // Followed by the next message's first byte: only its own bytes taken.
    ASSERT_EQ(ParseMessage(r.bytes + "\x0b", 100, &m, &used), Parse::Complete) << r.what;
    EXPECT_EQ(used, r.bytes.size()) << r.what;
    EXPECT_EQ(m.code, r.code);
    EXPECT_EQ(m.name, r.name) << r.what;
    EXPECT_EQ(m.data, r.data) << r.what;
    EXPECT_EQ(m.format, r.format) << r.what;
    for (std::size_t n = 0; n < r.bytes.size(); ++n) {
      EXPECT_EQ(ParseMessage(r.bytes.substr(0, n), 100, &m, &used), Parse::Incomplete) << r.what << " " << n;
    }
  }
  // What the encoders write is what the parser (and wx) read.
  Message m;
  std::size_t used = 0;
  ASSERT_EQ(ParseMessage(EncodeExecute("DDE_ENDPROCESS"), 100, &m, &used), Parse::Complete);
  EXPECT_EQ(TextOf(m.format, m.data), "DDE_ENDPROCESS");
  EXPECT_EQ(EncodeRequest("it"), kMessages[2].bytes);
  EXPECT_EQ(EncodeNamed(kConnect, "abc"), kMessages[0].bytes);
  EXPECT_EQ(EncodeReply("1.5"),
            "\x08\x04\0\0\0"
            "1.5\0"s);
}

TEST(IpcWire, ClaimsAboveTheLimitAndUnknownCodes) {
  struct Case {
    std::string bytes;
    Parse expect;
    std::uint32_t claimed;
  } const cases[] = {
      {"\x02\xf0\xff\xff\xff"s, Parse::TooLarge, 0xfffffff0u},    // ~4 GB item, nothing more sent
      {"\x01\x01\0\0\0\x04"s, Parse::TooLarge, 0x04000000u},      // 64 MB execute data
      {"\x03\x01\0\0\0i\x01\x65\0\0\0"s, Parse::TooLarge, 101u},  // poke data one above
      {"\x0a\x64\0\0\0"s, Parse::Incomplete, 0},                  // at the limit: waits
      {"\x05"s, Parse::Unknown, 0},
      {"\x08\0\0\0\0"s, Parse::Unknown, 0},
      {"\xff"s, Parse::Unknown, 0},
  };
  for (const Case& c : cases) {
    Message m;
    std::size_t used = 0;
    std::uint32_t claimed = 0;
    EXPECT_EQ(ParseMessage(c.bytes, 100, &m, &used, &claimed), c.expect) << c.claimed;
    EXPECT_EQ(claimed, c.claimed);
  }
}

TEST(IpcWire, ExecuteTextInEachFormat) {
  struct Case {
    std::uint8_t format;
    std::string data, text;
  } const cases[] = {
      {kFormatUtf8, "DDE_FILEOPEN_XML,/\xe5\xae\x89.xml\0"s, "DDE_FILEOPEN_XML,/\xe5\xae\x89.xml"},
      {kFormatText, "abc\0junk"s, "abc"},
      {kFormatText, "abc", "abc"},                                                       // no NUL
      {kFormatUtf16, "a\0\x89\x5b=\xd8\x00\xde\0\0"s, "a\xe5\xae\x89\xf0\x9f\x98\x80"},  // a, 安, U+1F600
      {kFormatUtf32, "a\0\0\0\x89\x5b\0\0\0\0\0\0"s, "a\xe5\xae\x89"},
      {kFormatUtf16, "\x00\xd8"s, "\xef\xbf\xbd"},  // a lone surrogate
      {20, "x\0y"s, "x"},                           // private: bytes
  };
  for (const Case& c : cases) EXPECT_EQ(TextOf(c.format, c.data), c.text) << int(c.format);
}

}  // namespace
