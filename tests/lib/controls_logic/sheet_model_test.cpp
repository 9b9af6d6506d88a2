/*
 * Checks the grid's data model without a window: what a cell stores for a given text, what it
 * accepts from the user, and how rows, formats, lists, sizes and spans behave. Cells are addressed
 * column first, then row, with row 0 and column 0 as headers and -1 standing for a whole column or
 * row. The program's SetText is more lenient than AcceptUserText, which returns the text to store
 * or nothing.
 */
#include "lib/controls/logic/sheet_model.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(SheetModel, NumberCellsKeepWhatTheyShow) {
  SheetModel m(3, 5);
  m.SetCellType(1, -1, CellType::Number);
  m.SetDecimals(1, -1, 3);
  m.SetText(1, 1, "1.23456");
  // The text is rounded when it is stored, so the digits beyond the third decimal are gone for
  // later reads.
  EXPECT_EQ(m.Text(1, 1), "1.235");
  m.SetText(1, 2, "########");  // the program may show a marker text
  EXPECT_EQ(m.Text(1, 2), "########");
  // New decimals rewrite the numbers already there.
  m.SetDecimals(1, -1, 1);
  EXPECT_EQ(m.Text(1, 1), "1.2");
  // A cell's own decimals override its column until the column is set again.
  m.SetDecimals(1, 3, 4);
  m.SetText(1, 3, "2");
  EXPECT_EQ(m.Text(1, 3), "2.0000");
  m.SetDecimals(1, -1, 2);
  EXPECT_EQ(m.Text(1, 3), "2.00");
  // Check boxes hold "1" or "0".
  m.SetCellType(2, 1, CellType::CheckBox);
  // A text other than "1" can also mean checked: "5" is stored as "1", while the empty text
  // becomes "0".
  m.SetText(2, 1, "5");
  EXPECT_EQ(m.Text(2, 1), "1");
  m.SetText(2, 1, "");
  EXPECT_EQ(m.Text(2, 1), "0");
}

// Blanks in a number cell are accepted and stored as empty, which lets the user clear it. Headers
// are refused, and so are column 7 and row 4, which lie outside this grid of 6 by 3.
TEST(SheetModel, UserTextIsCheckedAgainstTheCell) {
  SheetModel m(6, 3);
  m.SetCellType(1, -1, CellType::Number);
  m.SetDecimals(1, -1, 3);
  m.SetLock(2, 1, true);
  m.SetCellType(3, -1, CellType::Button);
  m.SetCellType(4, -1, CellType::StaticText);
  m.SetCellType(5, 1, CellType::ComboBox);
  m.SetList(5, 1, {"Fs≦", "Fs＞"});
  struct Case {
    int col, row;
    const char* text;
    bool ok;
    const char* stored;
  };
  const Case cases[] = {
      {1, 1, "12.3456", true, "12.346"},
      {1, 1, "abc", false, ""},
      {1, 1, "  ", true, ""},
      {2, 1, "x", false, ""},
      {2, 2, "x", true, "x"},
      {3, 1, "x", false, ""},
      {4, 1, "x", false, ""},
      {5, 1, "Fs＞", true, "Fs＞"},
      {5, 1, "other", false, ""},
      {1, 0, "hdr", false, ""},
      {7, 1, "x", false, ""},
      {1, 4, "1", false, ""},
  };
  for (const Case& c : cases) {
    auto v = m.AcceptUserText(c.col, c.row, c.text);
    EXPECT_EQ(v.has_value(), c.ok) << c.col << "," << c.row << " " << c.text;
    if (c.ok && v) {
      EXPECT_EQ(*v, c.stored);
    }
  }
  // An editable combo box takes texts that are not in its list; the same "other" was refused in
  // the table above.
  m.SetComboEditable(5, 1, true);
  EXPECT_TRUE(m.AcceptUserText(5, 1, "other"));
}

TEST(SheetModel, InsertAndDeleteRowsKeepTheRowCount) {
  SheetModel m(2, 4);
  for (int r = 1; r <= 4; ++r) m.SetText(1, r, std::to_string(r));
  m.SetBackColor(2, 2, Rgb(1, 2, 3));
  // The rows 1, 2, 3, 4 become 1, empty, 2, 3.
  m.InsertRows(2, 1);
  EXPECT_EQ(m.MaxRows(), 4);
  EXPECT_EQ(m.Text(1, 2), "");
  EXPECT_EQ(m.Text(1, 3), "2");
  EXPECT_EQ(m.BackAt(2, 3), Rgb(1, 2, 3));  // the format moved with its row
  EXPECT_EQ(m.Text(1, 4), "3");             // row "4" fell off the end
  // Rows 1 and 2 go, the rest moves up and empty rows fill the end: 1, empty, 2, 3 becomes 2, 3,
  // empty, empty. The coloured row 3 is now row 1, so row 3 is back to the default colour.
  m.DeleteRows(1, 2);
  EXPECT_EQ(m.Text(1, 1), "2");
  EXPECT_EQ(m.Text(1, 2), "3");
  EXPECT_EQ(m.Text(1, 3), "");
  EXPECT_EQ(m.BackAt(2, 3), SheetModel::kDefaultBack);
  // Column formats reach inserted rows.
  m.SetCellType(2, -1, CellType::Number);
  m.InsertRows(1, 1);
  EXPECT_EQ(m.TypeAt(2, 1), CellType::Number);
  // Out-of-range requests change nothing.
  m.InsertRows(9, 1);
  m.DeleteRows(0, 1);
  EXPECT_EQ(m.Text(1, 2), "2");
}

TEST(SheetModel, HeadersListsAndClearing) {
  SheetModel m(3, 3);
  EXPECT_EQ(m.Text(2, 0), "B");
  EXPECT_EQ(m.Text(0, 3), "3");
  m.SetText(1, 0, "X座標 (m)");
  EXPECT_EQ(m.Text(1, 0), "X座標 (m)");
  EXPECT_EQ(m.Text(2, 0), "B");  // the other headers keep their labels
  m.SetCellType(3, 1, CellType::ComboBox);
  m.SetList(3, 1, {"", "重要度１", "重要度２"});
  // List indexes count from 0, so 2 picks the third entry. An index past the end, such as 7 below,
  // clears the cell and reads back as -1.
  m.SetListIndex(3, 1, 2);
  EXPECT_EQ(m.Text(3, 1), "重要度２");
  m.SetListIndex(3, 1, 7);
  EXPECT_EQ(m.ListIndex(3, 1), -1);
  EXPECT_EQ(m.Text(3, 1), "");
  m.SetText(3, 1, "重要度１");
  // Setting a text that is in the list also selects that entry.
  EXPECT_EQ(m.ListIndex(3, 1), 1);
  m.SetText(1, 1, "a");
  m.SetLock(1, 1, true);
  // Four times -1 means the whole grid; the last argument limits the clearing to the data.
  m.ClearRange(-1, -1, -1, -1, true);
  EXPECT_EQ(m.Text(1, 1), "");
  EXPECT_TRUE(m.LockedAt(1, 1));  // data only: the format stays
  m.ClearRange(1, 1, 1, 1, false);
  EXPECT_FALSE(m.LockedAt(1, 1));
}

TEST(SheetModel, WidthsAndHeightsInTheGridsUnits) {
  SheetModel m(2, 2);
  m.SetCharWidthPx(7);
  m.SetColWidth(1, 10);
  // 10 characters of 7 px plus 4 px make 74.
  EXPECT_EQ(m.ColWidthPx(1), 74);
  EXPECT_NEAR(m.ColWidth(1), 10, 0.01);
  m.SetUnits(SheetUnits::Twips);
  m.SetRowHeight(2, 255);
  // At 15 twips to the pixel (1440 per inch, 96 dpi), 255 twips are 17 px.
  EXPECT_EQ(m.RowHeightPx(2), 17);
  m.SetColHidden(2, true);
  EXPECT_TRUE(m.ColHidden(2));
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(SheetModel, CellSpansCoverTheirBlockAndReplaceOverlaps) {
  SheetModel m(6, 4);
  // The last two arguments are sizes, not a corner: 3 columns from column 2 end at column 4.
  // SpanAt returns the block with both corners, whichever covered cell is asked for.
  m.AddCellSpan(2, 1, 3, 1);  // "判定" over columns 2 to 4
  EXPECT_EQ(m.SpanAt(4, 1), (CellBlock{2, 1, 4, 1}));
  EXPECT_FALSE(m.SpanAt(5, 1));
  m.AddCellSpan(4, 1, 1, 2);  // overlaps: the first span goes
  EXPECT_FALSE(m.SpanAt(2, 1));
  EXPECT_EQ(m.SpanAt(4, 2), (CellBlock{4, 1, 4, 2}));
  m.RemoveCellSpan(4, 1);
  EXPECT_FALSE(m.SpanAt(4, 2));
}

}  // namespace
}  // namespace qv
