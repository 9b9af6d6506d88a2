#include "lib/controls/logic/clip_text.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ClipText, ParsesRowsAndCells) {
  struct Case {
    const char* text;
    ClipBlock rows;
  };
  const Case cases[] = {
      {"", {}},
      {"1", {{"1"}}},
      {"1\t2\n3\t4", {{"1", "2"}, {"3", "4"}}},
      {"1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}}},  // spreadsheet style, trailing break
      {"1\t\t3\n", {{"1", "", "3"}}},                  // empty middle cell
      {"a\r\rb", {{"a"}, {""}, {"b"}}},                // old Mac breaks, empty row kept
      {"\"x\ty\"\t2", {{"x\ty", "2"}}},                // quoted cell with a tab
      {"\"say \"\"hi\"\"\"", {{"say \"hi\""}}},
      {"5\" pipe\t1", {{"5\" pipe", "1"}}},  // a quote inside plain text stays
      {"\"open", {{"\"open"}}},              // unterminated quote is text
  };
  for (const Case& c : cases) EXPECT_EQ(ParseClipText(c.text), c.rows) << c.text;
}

TEST(ClipText, FormatRoundTrips) {
  const ClipBlock blocks[] = {
      {{"1.000", "2.000"}, {"", "4.5"}},
      {{"a\tb", "line\nbreak"}, {"\"q", "x"}},
      {{"only"}},
  };
  for (const ClipBlock& b : blocks) EXPECT_EQ(ParseClipText(FormatClipText(b)), b);
  EXPECT_EQ(FormatClipText({{"1", "2"}, {"3", "4"}}), "1\t2\n3\t4");
}

}  // namespace
}  // namespace qv
