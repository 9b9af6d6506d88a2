// The spreadsheet grid window: what the user does through the wx grid
// (typing, moving, clicking, keys, the clipboard) reaches the dialog as the
// grid's events, and the window shows the cell store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include "lib/controls/grid_cells.h"
#include "lib/controls/spread_sheet.h"

namespace {

// A coordinate grid as the input pages use it: X and Y number columns with
// three decimals, two button columns, 8 rows, every event logged.
struct GridFixture : ::testing::Test {
  wxFrame* frame = nullptr;
  CSpreadSheet7* grid = nullptr;
  std::vector<std::string> log;

  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "grid", wxDefaultPosition, wxSize(500, 400));
    grid = new CSpreadSheet7(frame, wxID_ANY, 4, 8);
    frame->Show();
    SetColsDecPlaces(*grid, 1, 2, 3);
    grid->SetCellType(3, -1, qv::CellType::Button);
    grid->SetCellType(4, -1, qv::CellType::Button);
    auto& e = grid->Events();
    e.change = [this](int c, int r) { log.push_back("change " + Cell(c, r)); };
    e.leaveCell = [this](int c, int r, int nc, int nr, bool& cancel) {
      log.push_back("leave " + Cell(c, r) + ">" + Cell(nc, nr));
      cancel = nr > 5;  // like the coordinate grid past its append row
    };
    e.buttonClicked = [this](int c, int r, int down) {
      log.push_back("button " + Cell(c, r) + " " + std::to_string(down));
    };
    e.click = [this](int c, int r) { log.push_back("click " + Cell(c, r)); };
  }
  void TearDown() override { frame->Destroy(); }

  static std::string Cell(int c, int r) { return std::to_string(c) + "," + std::to_string(r); }
  wxGrid& G() { return *grid->GridWindow(); }
  // Types text into a cell through the grid's own editor.
  void Type(int col, int row, const std::string& text) {
    G().SetGridCursor(row - 1, col - 1);
    G().EnableCellEditControl();
    ASSERT_TRUE(G().IsCellEditControlShown()) << Cell(col, row);
    wxGridCellEditorPtr editor(G().GetCellEditor(row - 1, col - 1));
    auto* edit = wxDynamicCast(editor->GetWindow(), wxTextCtrl);
    ASSERT_NE(edit, nullptr);
    edit->SetValue(wxString::FromUTF8(text));
    grid->CommitEdit();
  }
  void Key(int wxKey) {
    wxKeyEvent k(wxEVT_KEY_DOWN);
    k.m_keyCode = wxKey;
    k.SetEventObject(&G());
    G().GetEventHandler()->ProcessEvent(k);
  }
  void LeftClick(int col, int row) {
    wxGridEvent e(G().GetId(), wxEVT_GRID_CELL_LEFT_CLICK, &G(), row - 1, col - 1);
    G().GetEventHandler()->ProcessEvent(e);
  }
};

TEST_F(GridFixture, TypedTextIsCheckedStoredAndReported) {
  Type(1, 1, "12.5");
  Type(2, 1, "abc");  // no number: refused
  grid->SetLock(1, 2, true);
  G().SetGridCursor(1, 0);
  EXPECT_FALSE(G().CanEnableCellControl());  // a locked cell opens no editor
  EXPECT_EQ(GetTextStr(*grid, 1, 1), "12.500");
  EXPECT_EQ(G().GetCellValue(0, 0), "12.500");  // the window shows the store
  EXPECT_EQ(GetText(*grid, 2, 1), NO_VALUE);
  std::vector<std::string> changes;
  for (const auto& l : log)
    if (l.rfind("change", 0) == 0) changes.push_back(l);
  EXPECT_EQ(changes, std::vector<std::string>{"change 1,1"});
}

TEST_F(GridFixture, LeaveCellCancelKeepsTheCursor) {
  grid->SetActiveCell(1, 5);
  log.clear();
  G().MoveCursorDown(false);  // the arrow key's move: cancelled past row 5
  EXPECT_EQ(grid->GetActiveRow(), 5);
  EXPECT_EQ(G().GetGridCursorRow(), 4);
  G().MoveCursorUp(false);
  EXPECT_EQ(grid->GetActiveRow(), 4);
  EXPECT_EQ(G().GetGridCursorRow(), 3);
  EXPECT_EQ(log, (std::vector<std::string>{"leave 1,5>1,6", "leave 1,5>1,4"}));
  // The program's own moves raise nothing.
  grid->SetActiveCell(2, 8);
  EXPECT_EQ(G().GetGridCursorRow(), 7);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(GridFixture, PasteRaisesChangePerCellInRowOrderThroughTheClipboard) {
  SetText(*grid, 1, 1, 1.0, 3);
  SetText(*grid, 2, 1, 2.0, 3);
  SetText(*grid, 1, 2, NO_VALUE, 3);
  SetText(*grid, 2, 2, 4.25, 3);
  grid->SetSelection(1, 1, 2, 2);
  grid->ClipboardCopy();
  grid->SetActiveCell(1, 4);
  log.clear();
  grid->ClipboardPaste();
  EXPECT_EQ(log, (std::vector<std::string>{"change 1,4", "change 2,4", "change 2,5"}));
  EXPECT_EQ(GetTextStr(*grid, 1, 4), "1.000");
  EXPECT_EQ(GetTextStr(*grid, 1, 5), "");
  EXPECT_EQ(G().GetCellValue(4, 1), "4.250");
  // A block from a spreadsheet (CR LF, trailing break) into the grid's end:
  // rows past the last one are dropped.
  log.clear();
  grid->SetActiveCell(1, 7);
  grid->PasteText("7\t8\r\n9\t10\r\n11\t12\r\n");
  EXPECT_EQ(log, (std::vector<std::string>{"change 1,7", "change 2,7", "change 1,8", "change 2,8"}));
}

TEST_F(GridFixture, CutClearsOnlyWhatReachedTheClipboard) {
  SetText(*grid, 1, 3, 5.0, 3);
  SetText(*grid, 3, 3, std::string("直線"));
  grid->SetSelection(1, 3, 3, 3);
  grid->ClipboardCut();
  EXPECT_EQ(GetTextStr(*grid, 1, 3), "");
  EXPECT_EQ(GetTextStr(*grid, 3, 3), "直線");  // buttons are not data
  wxClipboardLocker lock;
  ASSERT_TRUE(!!lock);
  wxTextDataObject data;
  ASSERT_TRUE(wxTheClipboard->GetData(data));
  EXPECT_EQ(data.GetText().utf8_string(), "5.000\t\t");
}

TEST_F(GridFixture, InsertAndDeleteRowsShowInTheWindow) {
  for (int r = 1; r <= 3; ++r) SetText(*grid, 1, r, double(r), 3);
  grid->InsertRows(2, 1);
  EXPECT_EQ(G().GetCellValue(1, 0), "");
  EXPECT_EQ(G().GetCellValue(2, 0), "2.000");
  EXPECT_EQ(G().GetNumberRows(), 8);
  grid->DeleteRows(1, 2);
  EXPECT_EQ(G().GetCellValue(0, 0), "2.000");
  EXPECT_EQ(G().GetCellValue(1, 0), "3.000");
  grid->SetMaxRows(3);
  EXPECT_EQ(G().GetNumberRows(), 3);
  grid->SetColHidden(4, true);
  EXPECT_FALSE(G().IsColShown(3));
  grid->SetColHidden(4, false);
  EXPECT_TRUE(G().IsColShown(3));
  grid->AddCellSpan(2, 1, 3, 2);
  int rows = 0, cols = 0;
  G().GetCellSize(0, 1, &rows, &cols);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(cols, 3);
  EXPECT_EQ(G().GetCellSize(1, 3, &rows, &cols), wxGrid::CellSpan_Inside);
  SetText(*grid, 1, 0, std::string("X座標 (m)"));
  EXPECT_EQ(G().GetColLabelValue(0).utf8_string(), "X座標 (m)");
}

TEST_F(GridFixture, ButtonsCheckBoxesAndLockedCellsAnswerClicks) {
  grid->SetCellType(2, 1, qv::CellType::CheckBox);
  grid->SetLock(4, 2, true);
  log.clear();
  LeftClick(3, 2);
  LeftClick(4, 2);  // locked: the click only
  LeftClick(2, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"leave 1,1>3,2", "click 3,2", "button 3,2 1", "leave 3,2>4,2",
                                           "click 4,2", "leave 4,2>2,1", "click 2,1", "button 2,1 1"}));
  EXPECT_EQ(GetTextStr(*grid, 2, 1), "1");
  // A cancelled move into a cell gives no click either.
  log.clear();
  LeftClick(3, 7);
  EXPECT_EQ(log, (std::vector<std::string>{"leave 2,1>3,7"}));
}

TEST_F(GridFixture, KeyDownGetsPlatformKeyCodesAndMayTakeTheKey) {
  std::vector<int> keys;
  grid->Events().keyDown = [&](int& key, int) {
    keys.push_back(key);
    if (key == qv::key::kReturn && grid->GetActiveCol() == 1) {
      grid->SetActiveCell(2, grid->GetActiveRow());  // Enter: X -> Y, as the point grid does
    }
  };
  grid->SetActiveCell(1, 2);
  Key(WXK_RETURN);
  EXPECT_EQ(grid->GetActiveCol(), 2);
  EXPECT_EQ(grid->GetActiveRow(), 2);  // the grid did not move down as well
  Key(WXK_NUMPAD_MULTIPLY);
  Key(WXK_INSERT);
  EXPECT_EQ(keys, (std::vector<int>{13, 106, 45}));
  // Enter while editing: the typed value is applied before KeyDown.
  G().SetGridCursor(2, 0);
  log.clear();
  keys.clear();
  G().EnableCellEditControl();
  wxGridCellEditorPtr editor(G().GetCellEditor(2, 0));
  auto* edit = wxDynamicCast(editor->GetWindow(), wxTextCtrl);
  ASSERT_NE(edit, nullptr);
  edit->SetValue("3");
  grid->Events().keyDown = [&](int& key, int) {
    keys.push_back(key);
    log.push_back("key");
  };
  Key(WXK_RETURN);
  EXPECT_EQ(log.front(), "change 1,3");
  EXPECT_EQ(log.at(1), "key");
}

}  // namespace
