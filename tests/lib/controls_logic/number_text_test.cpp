/*
 * Checks how numbers turn into text and back, for finished values and for text still being typed.
 * ParseNumber judges a complete entry and FormatDecimals writes one out, while IsNumericPrefix and
 * NumberTypingRefusal judge an entry that may still grow. The tests share no state; the table rows
 * run in a loop and print their text when they fail.
 */
#include "lib/controls/logic/number_text.h"

#include <gtest/gtest.h>

#include "lib/base/sentinel.h"

namespace qv {
namespace {

// Blanks around the number and full-width digits are accepted, but the whole text must be used up:
// "12abc" and "1e" fail. 1e999 is refused because it overflows a double.
TEST(NumberText, ParseAcceptsWholeNumbersOnly) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {"12.5", true, 12.5}, {" -3 ", true, -3},       {"+.5", true, 0.5}, {"5.", true, 5},
      {"1e3", true, 1000},  {"１２．５", true, 12.5}, {"−2", true, -2},   {"", false, 0},
      {"  ", false, 0},     {"-", false, 0},          {".", false, 0},    {"12abc", false, 0},
      {"1,000", false, 0},  {"inf", false, 0},        {"nan", false, 0},  {"0x10", false, 0},
      {"1e", false, 0},     {"1e999", false, 0},
  };
  for (const Case& c : cases) {
    auto v = ParseNumber(c.text);
    EXPECT_EQ(v.has_value(), c.ok) << c.text;
    // Testing v as well keeps a wrongly refused text from dereferencing an empty optional; the
    // check above has already reported it.
    if (c.ok && v) {
      EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
    }
  }
}

TEST(NumberText, FormatFixedRoundsAndHidesTheSentinel) {
  EXPECT_EQ(FormatDecimals(1.23456, 3), "1.235");
  EXPECT_EQ(FormatDecimals(2, 0), "2");
  EXPECT_EQ(FormatDecimals(-0.0001, 3), "0.000");  // no "-0.000"
  EXPECT_EQ(FormatDecimals(-0.5, 1), "-0.5");
  EXPECT_EQ(FormatDecimals(kNoValue, 3), "");
  EXPECT_EQ(FormatDecimals(9e32, 3), "");
  EXPECT_EQ(FormatDecimals(1.5, -2), "2");  // decimals clamped to 0
}

// A prefix need not be a number yet, so "", "-" and "." pass here although ParseNumber refuses
// them. The reverse holds for "1e3", which parses but cannot be typed.
TEST(NumberText, NumericPrefixWhileTyping) {
  struct Case {
    const char* text;
    int decimals;
    bool negative;
    bool ok;
  };
  const Case cases[] = {
      {"", 3, true, true},      {"-", 3, true, true},       {"-", 3, false, false},  {".", 3, true, true},
      {"1.234", 3, true, true}, {"1.2345", 3, true, false}, {"1.", 0, true, false},  {"12", 0, true, true},
      {"1a", 3, true, false},   {"1-", 3, true, false},     {"1e3", 3, true, false}, {"０.５", 3, true, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsNumericPrefix(c.text, c.decimals, c.negative), c.ok) << c.text << " d" << c.decimals;
}

// An empty reason means the text is accepted. "-1.234" breaks both the sign and the decimals rule,
// and the sign is the one reported.
TEST(NumberText, RefusalSaysWhatIsWrong) {
  struct Case {
    const char* text;
    int decimals;
    bool negative;
    const char* reason;
  };
  const Case cases[] = {
      {"1.5", 2, false, ""},
      {"-1", 2, false, "負の値は入力できません。"},
      {"1.234", 2, true, "小数点以下は 2 桁までです。"},
      {"1.", 0, true, "整数を入力してください。"},
      {"1a", 2, true, "数値を入力してください。"},
      {"1-", 2, true, "数値を入力してください。"},
      {"-1.234", 2, false, "負の値は入力できません。"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NumberTypingRefusal(c.text, c.decimals, c.negative), c.reason) << c.text;
}

}  // namespace
}  // namespace qv
