#include "lib/controls/logic/sheet_core.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// A grid of 4 columns (2 number columns, a button column, a locked column)
// that records every event as a line of text.
struct Fixture : ::testing::Test {
  SheetCore g{4, 6};
  std::vector<std::string> log;
  void SetUp() override {
    g.Model().SetCellType(1, -1, CellType::Number);
    g.Model().SetCellType(2, -1, CellType::Number);
    g.Model().SetDecimals(1, -1, 3);
    g.Model().SetDecimals(2, -1, 3);
    g.Model().SetCellType(3, -1, CellType::Button);
    g.Model().SetLock(4, -1, true);
    auto& e = g.Events();
    e.change = [this](int c, int r) { log.push_back("change " + Cell(c, r)); };
    e.leaveCell = [this](int c, int r, int nc, int nr, bool&) {
      log.push_back("leave " + Cell(c, r) + ">" + Cell(nc, nr));
    };
    e.buttonClicked = [this](int c, int r, int down) {
      log.push_back("button " + Cell(c, r) + " " + std::to_string(down));
    };
    e.click = [this](int c, int r) { log.push_back("click " + Cell(c, r)); };
    e.blockSelected = [this](int c, int r, int c2, int r2) {
      log.push_back("block " + Cell(c, r) + ":" + Cell(c2, r2));
    };
  }
  static std::string Cell(int c, int r) { return std::to_string(c) + "," + std::to_string(r); }
};

TEST_F(Fixture, PasteRaisesOneChangePerChangedCellInRowOrder) {
  g.Model().SetText(1, 2, "5.000");  // already holds what is pasted below
  g.SetActiveCell(1, 2);
  int n = g.UserPaste("1\t2\tx\ty\n5\tabc\n3\t4\t\t\t9\n");
  // Row 2: 1 and 2 go in; the button and the locked cell refuse.  Row 3:
  // "5" goes in, "abc" is no number.  Row 4: 3 and 4; the fifth column is
  // outside the grid.
  EXPECT_EQ(n, 5);
  EXPECT_EQ(log,
            (std::vector<std::string>{"change 1,2", "change 2,2", "change 1,3", "change 1,4", "change 2,4"}));
  EXPECT_EQ(g.Model().Text(1, 2), "1.000");
  EXPECT_EQ(g.Model().Text(2, 3), "");
  EXPECT_EQ(g.Model().Text(4, 2), "");
}

TEST_F(Fixture, PasteStopsAtTheLastRowAndSeesEarlierHandlers) {
  // A handler that empties the grid on its first call: later cells are
  // still offered one by one against the grid as it then is.
  g.Events().change = [this](int c, int r) {
    log.push_back("change " + Cell(c, r));
    if (log.size() == 1) g.Model().SetLock(1, -1, true);
  };
  g.SetActiveCell(1, 5);
  g.UserPaste("1\t2\n3\t4\n5\t6");
  EXPECT_EQ(log, (std::vector<std::string>{"change 1,5", "change 2,5", "change 2,6"}));
}

TEST_F(Fixture, LeaveCellCanKeepTheActiveCell) {
  g.Events().leaveCell = [this](int c, int r, int nc, int nr, bool& cancel) {
    log.push_back("leave " + Cell(c, r) + ">" + Cell(nc, nr));
    cancel = nr > 3;
  };
  EXPECT_TRUE(g.UserMoveTo(2, 3));
  EXPECT_FALSE(g.UserMoveTo(1, 4));
  EXPECT_EQ(g.ActiveCol(), 2);
  EXPECT_EQ(g.ActiveRow(), 3);
  EXPECT_FALSE(g.UserMoveTo(1, 99));  // outside the grid: no event at all
  EXPECT_EQ(log, (std::vector<std::string>{"leave 1,1>2,3", "leave 2,3>1,4"}));
  // Program moves raise nothing.
  g.SetActiveCell(1, 6);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(Fixture, LeaveRowReportsTheRowsState) {
  struct Seen {
    int row;
    bool last, changed, full;
    int newRow;
    bool newLast;
  };
  std::vector<Seen> seen;
  g.Events().leaveRow = [&](int row, bool last, bool changed, bool full, int nr, bool nl, bool&) {
    seen.push_back({row, last, changed, full, nr, nl});
  };
  g.UserMoveTo(2, 1);  // same row: no LeaveRow
  g.UserEdit(2, 1, "7");
  g.UserMoveTo(2, 6);
  g.UserMoveTo(1, 5);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].changed);
  EXPECT_FALSE(seen[0].full);
  EXPECT_EQ(seen[0].newRow, 6);
  EXPECT_TRUE(seen[0].newLast);
  EXPECT_TRUE(seen[1].last);
  EXPECT_FALSE(seen[1].changed);
}

TEST_F(Fixture, LockedAndStaticCellsRefuseUserInput) {
  EXPECT_FALSE(g.UserEdit(4, 1, "x"));
  EXPECT_FALSE(g.UserEdit(1, 1, "abc"));
  EXPECT_TRUE(g.UserEdit(1, 1, "2"));
  EXPECT_TRUE(g.UserEdit(1, 1, "2.000"));  // same text: no second Change
  g.UserClick(4, 1);                       // locked: Click only
  g.Model().SetLock(3, 2, true);
  g.UserClick(3, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"change 1,1", "click 4,1", "click 3,2"}));
}

TEST_F(Fixture, RefusedTextIsReportedWithItsReason) {
  g.Events().validate = [](int c, int, const std::string& text) {
    return c == 2 && !text.empty() && text[0] == '-' ? std::string("正の値にしてください") : std::string();
  };
  EXPECT_EQ(g.RefusalReason(1, 1, "abc"), "数値を入力してください。");
  EXPECT_EQ(g.RefusalReason(2, 1, "-1"), "正の値にしてください");
  EXPECT_EQ(g.RefusalReason(4, 1, "x"), "") << "a locked cell needs no explanation";
  EXPECT_FALSE(g.UserEdit(2, 1, "-1"));
  ASSERT_EQ(g.LastRefusals().size(), 1u);
  EXPECT_EQ(g.LastRefusals()[0].reason, "正の値にしてください");
  EXPECT_TRUE(g.UserEdit(2, 1, "1"));
  EXPECT_TRUE(g.LastRefusals().empty());
  // A paste reports every refused cell of the block; the others are taken.
  g.SetActiveCell(1, 2);
  EXPECT_EQ(g.UserPaste("x\t-3\n4\t5\n"), 2);
  ASSERT_EQ(g.LastRefusals().size(), 2u);
  EXPECT_EQ(g.LastRefusals()[0].col, 1);
  EXPECT_EQ(g.LastRefusals()[1].col, 2);
  EXPECT_EQ(g.Model().Text(2, 2), "");
  EXPECT_EQ(g.Model().Text(2, 3), "5.000");
}

TEST_F(Fixture, ButtonsAndCheckBoxesAnswerClicks) {
  g.Model().SetCellType(2, 1, CellType::CheckBox);
  g.UserClick(3, 1);
  g.UserClick(2, 1);
  g.UserClick(2, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"click 3,1", "button 3,1 1", "click 2,1", "button 2,1 1",
                                           "click 2,1", "button 2,1 0"}));
  EXPECT_EQ(g.Model().Text(2, 1), "0");
}

TEST_F(Fixture, CopyAndCutTheSelection) {
  g.Model().SetText(1, 1, "1");
  g.Model().SetText(2, 1, "2");
  g.Model().SetText(3, 1, "直線");
  g.Model().SetText(4, 1, "keep");
  g.SetSelection(1, 1, 4, 1);
  EXPECT_EQ(g.CopyText(), "1.000\t2.000\t\tkeep");
  EXPECT_EQ(g.UserCut(), "1.000\t2.000\t\tkeep");
  EXPECT_EQ(log, (std::vector<std::string>{"change 1,1", "change 2,1"}));
  EXPECT_EQ(g.Model().Text(3, 1), "直線");  // buttons and locked cells stay
  EXPECT_EQ(g.Model().Text(4, 1), "keep");
  // The cut text pastes back.
  g.SetActiveCell(1, 1);
  g.UserPaste("1.000\t2.000");
  EXPECT_EQ(g.Model().Text(2, 1), "2.000");
}

TEST_F(Fixture, BlockSelectionFollowsTheMode) {
  g.UserSelectBlock(2, 4, 1, 2);
  EXPECT_EQ(g.Selection(), (CellBlock{1, 2, 2, 4}));
  g.UserSelectBlock(1, 2, 2, 4);  // unchanged: no second event
  EXPECT_EQ(log, (std::vector<std::string>{"block 1,2:2,4"}));
  g.SetMode(SelectMode::SingleRow);
  g.UserMoveTo(2, 5);
  EXPECT_EQ(g.Selection(), (CellBlock{1, 5, 4, 5}));
  g.UserSelectBlock(1, 1, 2, 3);  // a drag cannot widen a single-row selection
  EXPECT_EQ(g.Selection(), (CellBlock{1, 5, 4, 5}));
}

TEST_F(Fixture, KeyDownHandlerMayTakeTheKey) {
  g.Events().keyDown = [this](int& key, int) {
    if (key == key::kReturn && g.ActiveCol() == 1) g.SetActiveCell(2, g.ActiveRow());
    if (key == key::kMultiply) key = 0;
  };
  int k = key::kReturn;
  EXPECT_FALSE(g.UserKeyDown(k, 0));  // the handler moved: no default move
  EXPECT_EQ(g.ActiveCol(), 2);
  k = key::kReturn;
  EXPECT_TRUE(g.UserKeyDown(k, 0));
  k = key::kMultiply;
  EXPECT_FALSE(g.UserKeyDown(k, 0));
}

TEST_F(Fixture, RowsInsertedAndDeletedKeepTheCursorInside) {
  g.SetActiveCell(2, 6);
  g.Model().SetText(1, 6, "9");
  g.InsertRows(1, 2);
  EXPECT_EQ(g.Model().Text(1, 6), "");  // pushed out: the row count is fixed
  g.Model().SetMaxRows(3);
  g.ClampToGrid();
  EXPECT_EQ(g.ActiveRow(), 3);
}

}  // namespace
}  // namespace qv
