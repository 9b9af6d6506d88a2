// The grid cell helpers, the numeric field and the label mark-up.
#include <gtest/gtest.h>

#include "lib/base/sentinel.h"
#include "lib/controls/logic/grid_cells.h"
#include "lib/controls/logic/label_markup.h"
#include "lib/controls/logic/numeric_field.h"

namespace qv {
namespace {

TEST(GridCells, NumbersAndTheSentinel) {
  SheetModel g(10, 3);
  SetText(g, 1, 1, 12.34567, 3);
  SetText(g, 2, 1, kNoValue, 3);
  SetText(g, 3, 1, 9e32, 3);
  SetText(g, 4, 1, 7);
  SetText(g, 5, 1, std::string("########"), 1);
  EXPECT_EQ(GetTextStr(g, 1, 1), "12.346");
  EXPECT_EQ(GetTextStr(g, 2, 1), "");
  EXPECT_EQ(GetTextStr(g, 3, 1), "");
  EXPECT_EQ(GetTextStr(g, 4, 1), "7");
  EXPECT_EQ(g.AlignAt(5, 1), HAlign::Center);
  EXPECT_DOUBLE_EQ(GetText(g, 1, 1), 12.346);
  EXPECT_EQ(GetText(g, 2, 1), kNoValue);
  EXPECT_EQ(GetText(g, 2, 1, 0.0), 0.0);
  EXPECT_EQ(GetText(g, 5, 1, -1.0), -1.0);  // a marker text is no number
  // Number columns show their own decimals.
  SetColsDecPlaces(g, 6, 7, 2);
  SetText(g, 6, 1, 1.0, 4);
  EXPECT_EQ(GetTextStr(g, 6, 1), "1.00");
  SetCellDecPlaces(g, 7, 2, 4);
  SetText(g, 7, 2, 1.0, 1);
  EXPECT_EQ(GetTextStr(g, 7, 2), "1.0000");
  SetBackColor(g, 1, 1, Rgb(255, 0, 0));
  SetLock(g, 1, 1, true);
  EXPECT_EQ(g.BackAt(1, 1), Rgb(255, 0, 0));
  EXPECT_FALSE(g.IsEditable(1, 1));
}

TEST(NumericField, EmptyIsNoValueAndTypingIsFiltered) {
  NumericField f;
  f.SetDecimals(3);
  f.SetRange(-999.999, 9999.999);
  EXPECT_EQ(f.Value(), kNoValue);
  EXPECT_TRUE(f.Type("-"));
  EXPECT_EQ(f.Value(), kNoValue);
  EXPECT_TRUE(f.Type("-1.5"));
  EXPECT_FALSE(f.Type("-1.5x"));
  EXPECT_FALSE(f.Type("-1.5555"));
  EXPECT_EQ(f.Text(), "-1.5");
  EXPECT_EQ(f.Finish(), NumericField::Commit::Accepted);
  EXPECT_EQ(f.Text(), "-1.500");
  EXPECT_DOUBLE_EQ(f.Value(), -1.5);
  // Out of range: refused, the accepted value comes back.
  EXPECT_TRUE(f.Type("99999"));
  EXPECT_EQ(f.Finish(), NumericField::Commit::OutOfRange);
  EXPECT_EQ(f.Text(), "-1.500");
  // Emptied by the user: no value.
  EXPECT_TRUE(f.Type(""));
  EXPECT_EQ(f.Finish(), NumericField::Commit::Accepted);
  EXPECT_EQ(f.Value(), kNoValue);
  f.SetValue(kNoValue);
  EXPECT_EQ(f.Text(), "");
  f.SetValue(2.0);
  EXPECT_EQ(f.Text(), "2.000");
  EXPECT_FALSE(f.SetText("abc"));
  EXPECT_EQ(f.Text(), "2.000");
}

TEST(NumericField, PositiveRangeRefusesTheMinusSign) {
  NumericField f;
  f.SetDecimals(0);
  f.SetRange(0.1, 99999.999);
  EXPECT_FALSE(f.Type("-"));
  EXPECT_FALSE(f.Type("1."));
  EXPECT_TRUE(f.Type("0"));
  EXPECT_EQ(f.Finish(), NumericField::Commit::OutOfRange);  // 0 < 0.1
  EXPECT_EQ(f.Text(), "");
}

// Dialogs write a field back after every keystroke; the text being typed
// must survive that, or the next "." and digits land in the wrong place.
TEST(NumericField, ValueWrittenBackWhileTypingKeepsTheTypedText) {
  NumericField f;
  f.SetDecimals(3);
  f.SetRange(-10, 10);
  for (const char* typed : {"1", "1.", "1.2"}) {
    ASSERT_TRUE(f.Type(typed));
    f.SetValue(f.Value());
    EXPECT_EQ(f.Text(), typed);
  }
  EXPECT_EQ(f.Finish(), NumericField::Commit::Accepted);
  // The echo of a value outside the range does not make Finish keep it.
  ASSERT_TRUE(f.Type("12"));
  f.SetValue(12.0);
  EXPECT_EQ(f.Finish(), NumericField::Commit::OutOfRange);
  EXPECT_EQ(f.Text(), "1.200");
  ASSERT_TRUE(f.Type("-"));  // not yet a number: the dialog writes back "no value"
  f.SetValue(kNoValue);
  EXPECT_EQ(f.Text(), "-");
  ASSERT_TRUE(f.Type("-2"));
  f.SetValue(5.0);  // a different value from the program replaces the text
  EXPECT_EQ(f.Text(), "5.000");
  EXPECT_FALSE(f.IsTyping());
  EXPECT_EQ(f.Finish(), NumericField::Commit::Unchanged);
  EXPECT_EQ(f.RangeText(), "入力範囲は -10.000 ～ 10.000 です。");
}

TEST(LabelMarkup, ParsesScriptsAndKeepsStrayBraces) {
  using R = std::vector<MarkupRun>;
  const RunKind N = RunKind::Normal, S = RunKind::Super, B = RunKind::Sub;
  struct Case {
    const char* text;
    R runs;
  };
  const Case cases[] = {
      {"(kN/m{^2})", R{{"(kN/m", N}, {"2", S}, {")", N}}},
      {"(tf/m{^3})", R{{"(tf/m", N}, {"3", S}, {")", N}}},
      {"γ{_max}", R{{"γ", N}, {"max", B}}},
      {"{^2}{^3}", R{{"23", S}}},
      {"a{b}c", R{{"a{b}c", N}}},
      {"m{^2", R{{"m{^2", N}}},
      {"{^{^2}}", R{{"{^", N}, {"2", S}, {"}", N}}},
      {"x{^}y", R{{"xy", N}}},
      {"", R{}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseLabelMarkup(c.text), c.runs) << c.text;
  EXPECT_EQ(PlainLabelText("(kN/m{^2})"), "(kN/m2)");
}

TEST(LabelMarkup, LayoutRaisesAndLowersScripts) {
  // Normal text: 10 px per character, ascent 12, descent 3; scripts 6 px,
  // ascent 8, descent 2.
  auto measure = [](const std::string& s, bool small) {
    int n = static_cast<int>(s.size());
    return small ? TextMetrics{6 * n, 8, 2} : TextMetrics{10 * n, 12, 3};
  };
  LabelLayout l = LayoutLabel(ParseLabelMarkup("m{^2}x{_i}"), measure);
  ASSERT_EQ(l.runs.size(), 4u);
  EXPECT_EQ(l.runs[1].x, 10);
  EXPECT_EQ(l.runs[1].shift, -4);  // top of the 2 at the top of the m
  EXPECT_TRUE(l.runs[1].small);
  EXPECT_EQ(l.runs[2].x, 16);
  EXPECT_EQ(l.runs[3].shift, 3);
  EXPECT_EQ(l.width, 32);
  EXPECT_EQ(l.ascent, 12);
  EXPECT_EQ(l.descent, 5);  // the subscript reaches below the normal text
}

}  // namespace
}  // namespace qv
