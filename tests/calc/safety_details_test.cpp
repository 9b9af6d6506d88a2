// The result details: value cells, the twelve rows and the slice table
// that goes to the clipboard.
#include <gtest/gtest.h>

#include <sstream>

#include "calc/safety_details.h"
#include "calc_site.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/unit_filter.h"

namespace qv {
namespace {

// Checks how a case becomes the text of the result details: one number turned into a cell, the
// rows with their normal and seismic cells, and the tab-separated slice table. Each test that
// needs a case builds its own site, so no case data passes between tests. The unit settings are
// static, so they are put back to their defaults before each test.
class SafetyDetailsTest : public ::testing::Test {
 protected:
  void SetUp() override { CUnitFilter::ResetDefaults(); }
};

TEST_F(SafetyDetailsTest, ValueCellsShowOutOfRangeAndMissingValuesAsMarks) {
  struct Row {
    double v;
    int q;
    const char* text;
    bool centred;
  };
  // The limits are exclusive: 99999 is printed, while 100000 and -100000 become "########". Zero
  // is also marked for kind 13. There 0.0 and NO_VALUE give the same text, and only the centring
  // tells them apart. 9e32 counts as missing, just like NO_VALUE.
  const Row rows[] = {
      {1.234, 13, "1.23", false},       {0.0, 13, "########", false},  {100000, 13, "########", false},
      {-100000, 25, "########", false}, {99999, 25, "99999.0", false}, {-5.25, 25, "-5.3", false},
      {NO_VALUE, 3, "---", true},       {NO_VALUE, 10, "---", true},   {NO_VALUE, 11, "---", true},
      {NO_VALUE, 13, "########", true}, {9e32, 25, "########", true},  {NO_VALUE, 22, "########", true},
  };
  for (const Row& r : rows) {
    const DetailCell c = DetailValueCell(r.v, r.q);
    EXPECT_EQ(c.text, r.text) << r.v << " kind " << r.q;
    EXPECT_EQ(c.centred, r.centred) << r.v;
  }
}

TEST_F(SafetyDetailsTest, RowsShowDashesWhereTheCaseHasNoValue) {
  calctest::Sites site;
  CCase* c = site.AddCase("A");
  // Copied before the rows are built, so that the stored factor can be compared afterwards.
  CCase before = *c;
  auto rows = BuildDetailRows(c, &site.list);
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[0].symbol, "Fs");
  EXPECT_FALSE(rows[0].normal.centred);
  EXPECT_EQ(rows[1].normal.text, "---");  // no planned factor: p.Fs and Pr
  EXPECT_EQ(rows[2].normal.text, "---");
  EXPECT_EQ(rows[3].normal.text, "---");                                  // no C-φ record
  for (const auto& r : rows) EXPECT_EQ(r.seismic.text, "---") << r.desc;  // no earthquake
  EXPECT_EQ(rows[10].desc, "法線力");
  EXPECT_EQ(rows[2].unit, "kN/m");
  EXPECT_EQ(c->m_dFs, before.m_dFs);  // the case is not changed

  // The same case is now changed in place, and row 10 swaps its label with the calculation type.
  // The planned seismic factor stays unset, so row 1 keeps its dashes although row 0 now has a
  // seismic value.
  c->m_nCalcType = 5;
  c->m_bQuake = 1;
  c->m_dKh = 0.1;
  c->m_dPlanFsN = 1.2;
  rows = BuildDetailRows(c, &site.list);
  EXPECT_EQ(rows[10].desc, "修正係数");
  EXPECT_EQ(rows[10].symbol, "f0");
  EXPECT_EQ(rows[10].decimals, CUnitFilter::ValidDigit(24));
  EXPECT_NE(rows[2].normal.text, "---");
  EXPECT_EQ(rows[1].seismic.text, "---");  // no planned seismic factor
  EXPECT_NE(rows[0].seismic.text, "---");
}

TEST_F(SafetyDetailsTest, RepeatedArcCaseShowsTheChosenArcLikeASpecifiedSurface) {
  calctest::Sites site;
  CCase* specified = site.AddCase("A");
  const auto expected = BuildDetailRows(specified, &site.list);
  // Without this, two sets of dashes would match and the comparison below would prove nothing.
  ASSERT_NE(expected[0].normal.text, "---");
  CCase* repeated = site.AddCase("B");
  // With its only slide face inactive the case counts as a repeated one. It is then given that
  // same face as its chosen arc, so both cases must show equal normal values.
  repeated->SetInActive(kKindSlideFace, 0);
  ASSERT_TRUE(repeated->IsRepeatCaseSetting());
  repeated->SetRepSlideFace(static_cast<const CSpSlideFace*>(site.list.GetShape(kKindSlideFace, 0)));
  const auto rows = BuildDetailRows(repeated, &site.list);
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(rows[i].normal.text, expected[i].normal.text) << rows[i].desc;
}

TEST_F(SafetyDetailsTest, SliceTableHasAHeaderAndOneLinePerSlice) {
  calctest::Sites site;
  CCase* c = site.AddCase("A");
  CSliceList slices;
  // Slicing the case separately gives the expected line count without relying on the table itself.
  ASSERT_EQ(slices.SetSliceArray(&site.list, c), 0);
  const std::string text = SliceTableText(c, &site.list);
  std::istringstream in(text);
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(in, line)) lines.push_back(line);
  ASSERT_EQ(static_cast<int>(lines.size()), slices.GetSize() + 1);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(
      lines[0],
      "No. \t h1 \t h2 \t d \t l \t α \t hw \t y \t Gx \t Gy \t c \t φ \t A \t W \t N \t Ne \t U \t S \t Se \t T \t Te ");
  // 21 fields: number, 9 lengths, c, φ, 5 forces of two decimals, 4 of three.
  std::istringstream first(lines[1]);
  std::vector<std::string> cells;
  for (std::string cell; std::getline(first, cell, '\t');) cells.push_back(cell);
  ASSERT_EQ(cells.size(), 21u);
  EXPECT_EQ(cells[0], "1");
  EXPECT_EQ(cells[7], "-1.000");                          // no reference point
  // The difference counts the point and the digits after it: "20.0000" has length 7 with the point
  // at 2, giving 5.
  EXPECT_EQ(cells[11].size() - cells[11].find('.'), 5u);  // φ with four decimals
  // The slice values after a calculation, not zeros.
  EXPECT_NE(cells[13], "0.00");
  EXPECT_NE(cells[19], "0.000");  // T (Te is 0 without earthquake)
}

}  // namespace
}  // namespace qv
