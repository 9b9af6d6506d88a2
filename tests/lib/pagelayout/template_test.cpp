// The template format: blocks, items, mark-up, and the messages for bad
// lines.
#include <gtest/gtest.h>

#include "lib/pagelayout/hfm_template.h"
#include "lib/pagelayout/text_markup.h"

namespace {

using namespace qv::layout;

// One template exercises every item keyword, and the order of its lines fixes the indexes used
// below: text 0, field 1, rule 2, box 3, frame 4. The leading # line yields neither an item nor an
// error.
TEST(PageTemplate, ReadsBlocksWithTheirItems) {
  std::vector<TemplateError> errors;
  const PageTemplate t =
      ParseTemplate("T.hfm",
                    "# a comment\n"
                    "block 0 height=600\n"
                    "text x=10 y=20 w=300 size=12 bold mincho align=center \"見出し \\\"A\\\"\"\n"
                    "field slot=7 x=100 y=50 w=900 align=right\n"
                    "rule x1=0 y1=5 x2=900 y2=5 width=0\n"
                    "box x=0 y=0 w=900 h=600\n"
                    "frame x=0 y=0 w=900 h=500 title=\"断面図\"\n"
                    "end\n"
                    "block 12 height=0\nend\n",
                    errors);
  // The message is built only when the check fails, so errors[0] is not read while the list is
  // empty.
  EXPECT_TRUE(errors.empty()) << errors[0].ToString();
  ASSERT_EQ(t.blocks.size(), 2u);
  const TemplateBlock* b = t.Find("0");
  // Stops the test here, since b is dereferenced from the next line on.
  ASSERT_TRUE(b);
  EXPECT_EQ(b->height, 600);
  ASSERT_EQ(b->items.size(), 5u);
  // In the template the inner quotes are written as \", which keeps them from ending the text; the
  // backslashes are gone from the parsed item.
  EXPECT_EQ(b->items[0].text, "見出し \"A\"");
  EXPECT_TRUE(b->items[0].style.bold && b->items[0].style.mincho);
  EXPECT_EQ(b->items[0].style.points, 12.0);
  EXPECT_EQ(b->items[0].style.align, Align::Center);
  EXPECT_EQ(b->items[1].slot, 7);
  EXPECT_EQ(b->items[1].style.align, Align::Right);
  // An explicit width=0 is accepted and kept as zero.
  EXPECT_EQ(b->items[2].lineWidth, 0);
  EXPECT_EQ(b->items[4].kind, ItemKind::Frame);
  EXPECT_EQ(b->items[4].text, "断面図");
  EXPECT_TRUE(t.Find("12"));
  // Identifiers match whole, so "1" must not find block "12".
  EXPECT_FALSE(t.Find("1"));
}

TEST(PageTemplate, BadLinesAreReportedWithFileAndLine) {
  std::vector<TemplateError> errors;
  const PageTemplate t = ParseTemplate("Bad.hfm",
                                       "text x=0 \"outside\"\n"
                                       "block 0 height=100\n"
                                       "field x=0\n"
                                       "frame x=0 y=0 w=10 h=10\n"
                                       "text x=abc \"t\"\n"
                                       "circle x=0\n"
                                       "text \"unterminated\n"
                                       "block 0 height=5\n",
                                       errors);
  std::vector<std::string> got;
  for (const TemplateError& e : errors) got.push_back(e.ToString());
  const std::vector<std::string> want = {
      "Bad.hfm:1: text outside a block",       "Bad.hfm:3: field needs slot=0..255",
      "Bad.hfm:4: frame needs a title",        "Bad.hfm:5: \"x\" needs a whole number",
      "Bad.hfm:6: unknown keyword \"circle\"", "Bad.hfm:7: unterminated quote",
      "Bad.hfm:8: block \"0\" has no end",     "Bad.hfm:8: block \"0\" is defined twice",
  };
  EXPECT_EQ(got, want);
  ASSERT_EQ(t.blocks.size(), 1u);
  // The faulty field, frame and text lines are dropped, not kept as half-filled items.
  EXPECT_TRUE(t.blocks[0].items.empty());
}

TEST(TextMarkup, SplitsSuperAndSubscripts) {
  using qv::MarkupRun, qv::RunKind, qv::PlainLabelText;
  using R = std::vector<MarkupRun>;
  EXPECT_EQ(SplitMarkup("(kN/m{^2})"),
            (R{{"(kN/m", RunKind::Normal}, {"2", RunKind::Super}, {")", RunKind::Normal}}));
  // Nothing follows the closing brace, so no empty Normal run is added at the end.
  EXPECT_EQ(SplitMarkup("γ{_sat}"), (R{{"γ", RunKind::Normal}, {"sat", RunKind::Sub}}));
  // Braces that open no mark-up, and unclosed ones, are text.
  EXPECT_EQ(SplitMarkup("{x} {^"), (R{{"{x} {^", RunKind::Normal}}));
  // Passing false turns splitting off, and the braces stay in the text.
  EXPECT_EQ(SplitMarkup("m{^2}", false), (R{{"m{^2}", RunKind::Normal}}));
  EXPECT_EQ(PlainLabelText("k{_h}=0.15 m{^3}"), "kh=0.15 m3");
  EXPECT_TRUE(SplitMarkup("").empty());
}

}  // namespace
