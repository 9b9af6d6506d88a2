// The coordinate grid: what the user's typing, pasting, row commands,
// interpolation and shifts do to the site's editable shape.
#include "input/grid_coord.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "input_fixture.h"
#include "lib/controls/logic/grid_cells.h"
#include "lib/shell/prompt_recorder.h"

using namespace inputtest;
using Pts = std::vector<std::pair<double, double>>;
// An ordinary number that equals itself, so undefined coordinates can be compared with == and
// listed among expected points.
constexpr double N = qv::kNoValue;

namespace {

// Site, recorder and core come before the grid, which is built on them and so must go first.
struct TerrainGrid : ::testing::Test {
  CConditionList site;
  Recorder rec;
  qv::InputHost host = MakeHost(&site, rec);
  qv::SheetCore core;
  std::unique_ptr<qv::CoordGrid> grid;
  std::vector<std::pair<int, int>> changes;  // every Change the grid raised

  // A terrain of the given points, editable, shown in the grid.
  void Show(const std::vector<CDPoint>& pts, int kind = kKindTopograph, int columns = 2) {
    const int i = AddShape(site, kind, "地形1", pts);
    site.SetEditable(kind, i);
    grid = std::make_unique<qv::CoordGrid>(core, host, kind, columns, "地形名");
    // The grid installs its change handler when it is constructed, so the wrapper has to go in
    // afterwards. It notes the cell and then passes the change on; without that call nothing would
    // reach the shape.
    auto apply = core.Events().change;
    core.Events().change = [this, apply](int c, int r) {
      changes.emplace_back(c, r);
      apply(c, r);
    };
    grid->SetShapeName(site.GetEditableShape(-1)->GetName(), kind, i);
    grid->ReloadGrid(i);
    // Clears what the setup itself recorded, so the counts in the tests start from 0. The recorder
    // is assigned in place because the host was built on this object.
    rec = Recorder{};
  }
  // Looked up on each call, as the tests change which shape is editable. It may be of another kind
  // than the one in the grid.
  CShape* Shape() { return site.GetEditableShape(-1); }
  std::string Cell(int c, int r) { return core.Model().Text(c, r); }
  // The cursor goes to the first corner before the block is drawn, as with a mouse drag.
  void Select(int col, int row, int col2, int row2) {
    core.UserMoveTo(col, row);
    core.UserSelectBlock(col, row, col2, row2);
  }
};

// Flat, falling, flat: five points put the append row at 6.
std::vector<CDPoint> Five() { return {{0, 10}, {10, 10}, {20, 5}, {30, 0}, {40, 0}}; }

TEST_F(TerrainGrid, TypedCellsBuildTheShapeRowByRow) {
  Show({});
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Type(core, 1, i + 1, std::to_string(i * 10)));
    ASSERT_TRUE(Type(core, 2, i + 1, std::to_string(20 - i)));
  }
  EXPECT_EQ(Points(Shape()), (Pts{{0, 20}, {10, 19}, {20, 18}}));
  // A new point's first coordinate asks for no redraw: only existing points do.
  EXPECT_EQ(rec.redraws, 3);
  // Each of the six cells changes the model, while only the three Y cells, whose point already
  // exists, ask for a redraw.
  EXPECT_EQ(rec.modified, 6);
  EXPECT_EQ(Cell(1, 2), "10.000");

  // X alone in the append row: a point whose Y is still undefined.
  ASSERT_TRUE(Type(core, 1, 4, "1.23456"));
  ASSERT_EQ(Shape()->GetSize(), 4);
  EXPECT_DOUBLE_EQ(Shape()->GetAt(3)->x, 1.235);  // the value as the cell shows it
  EXPECT_EQ(Shape()->GetAt(3)->y, N);
  EXPECT_EQ(Cell(2, 4), "");
}

TEST_F(TerrainGrid, NothingLandsBelowTheAppendRow) {
  Show({{0, 0}, {1, 1}});
  // Two points make row 3 the append row. Row 4 would leave a gap in the shape.
  EXPECT_FALSE(core.UserMoveTo(1, 4));  // the cursor cannot go there
  EXPECT_EQ(core.ActiveRow(), 1);
  grid->OnCellChanged(1, 4);  // nor does a change there reach the shape
  // Even with text in the cell, the handler must judge by the row.
  core.Model().SetText(1, 4, "5");
  grid->OnCellChanged(1, 4);
  EXPECT_EQ(Shape()->GetSize(), 2);
  EXPECT_TRUE(core.UserMoveTo(1, 3));  // the append row is reachable
  // Point numbers count from 0, so the append row is number 2, one past the last point.
  EXPECT_EQ(site.GetEditablePointId(), 2);
}

TEST_F(TerrainGrid, PasteRaisesOneChangePerCellInRowOrderAndAppends) {
  Show(Five());
  // Row 6 is the append row, so each line adds a point. The line break at the end of the text must
  // not add a fourth.
  core.UserMoveTo(1, 6);
  grid->PastePoints("50\t-1\n60\t-2\n70\t-3\n");
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{1, 6}, {2, 6}, {1, 7}, {2, 7}, {1, 8}, {2, 8}}));
  EXPECT_EQ(Shape()->GetSize(), 8);
  EXPECT_EQ(Points(Shape())[7], (std::pair<double, double>{70, -3}));
  // Redrawing is switched off for the paste and on again after it, instead of drawing once per
  // cell.
  EXPECT_EQ(rec.autoRedraw, (std::vector<int>{0, 1}));  // one redraw at the end
  EXPECT_GT(rec.modified, 0);
}

TEST_F(TerrainGrid, PasteOverwritesAndExtendsAcrossTheEnd) {
  Show({{0, 0}, {1, 1}});
  // The first line overwrites point 2, and the other two go beyond the end.
  core.UserMoveTo(1, 2);
  grid->PastePoints("5\t5\n6\t6\n7\t7");
  EXPECT_EQ(Points(Shape()), (Pts{{0, 0}, {5, 5}, {6, 6}, {7, 7}}));
}

TEST_F(TerrainGrid, PasteWithoutShapeLeavesNothingOnScreen) {
  Show({{0, 0}});
  site.SetEditable(kKindTopograph, -1);
  core.UserMoveTo(1, 1);
  grid->PastePoints("5\t5");
  // With no editable shape the paste stops before it writes a cell. Otherwise the screen would
  // show points the model does not have.
  EXPECT_EQ(Cell(1, 1), "0.000");  // untouched
  EXPECT_TRUE(rec.autoRedraw.empty());
}

TEST_F(TerrainGrid, CopyPasteRoundTripAndCut) {
  Show(Five());
  Select(1, 2, 2, 3);
  const std::string text = grid->CopyPoints();
  // Tab between columns and a line break between rows, none after the last. These are the cell
  // texts, so copying yields three decimals.
  EXPECT_EQ(text, "10.000\t10.000\n20.000\t5.000");
  core.UserMoveTo(1, 6);
  grid->PastePoints(text);
  EXPECT_EQ(Points(Shape()), (Pts{{0, 10}, {10, 10}, {20, 5}, {30, 0}, {40, 0}, {10, 10}, {20, 5}}));

  // The paste above has already counted changes, and only those of the cut matter now.
  rec.modified = 0;
  Select(1, 1, 2, 2);
  EXPECT_EQ(grid->CutPoints(), "0.000\t10.000\n10.000\t10.000");
  EXPECT_EQ(Points(Shape()), (Pts{{20, 5}, {30, 0}, {40, 0}, {10, 10}, {20, 5}}));
  EXPECT_EQ(Cell(1, 1), "20.000");  // the grid follows the shape
  EXPECT_GT(rec.modified, 0);
}

// Rows count from 1, and row2 belongs to the selection. Inserting adds as many empty points as
// rows are selected, in front of the first: rows 2 to 3 give two.
struct RowCase {
  const char* name;
  bool insert;
  int row, row2;
  Pts expect;
};

TEST_F(TerrainGrid, InsertAndDeleteSelectedRows) {
  const RowCase cases[] = {
      {"insert one", true, 2, 2, {{0, 10}, {N, N}, {10, 10}, {20, 5}, {30, 0}, {40, 0}}},
      {"insert two", true, 2, 3, {{0, 10}, {N, N}, {N, N}, {10, 10}, {20, 5}, {30, 0}, {40, 0}}},
      {"insert at append row", true, 6, 6, {{0, 10}, {10, 10}, {20, 5}, {30, 0}, {40, 0}, {N, N}}},
      {"delete one", false, 3, 3, {{0, 10}, {10, 10}, {30, 0}, {40, 0}}},
      {"delete three from the first", false, 2, 4, {{0, 10}, {40, 0}}},
      {"delete last", false, 5, 5, {{0, 10}, {10, 10}, {20, 5}, {30, 0}}},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh site and core for each case, since the one before has left its points, selection and
    // handlers behind. Show then builds a new grid on them.
    site = CConditionList();
    core = qv::SheetCore();
    Show(Five());
    Select(1, c.row, 2, c.row2);
    if (c.insert) grid->InsertSelectedPoints();
    else grid->DeleteSelectedPoints();
    EXPECT_EQ(Points(Shape()), c.expect);
    EXPECT_GT(rec.modified, 0);
    EXPECT_GT(rec.redraws, 0);
    // After a command on several rows the selection shrinks to the first of them. A block left
    // standing would cover rows that now hold other points.
    if (c.row2 > c.row) {
      EXPECT_EQ(core.Selection(), (qv::CellBlock{1, c.row, 1, c.row}));
    }
    // The grid shows the shape as it now is.
    for (int r = 1; r <= static_cast<int>(c.expect.size()); ++r)
      EXPECT_EQ(qv::GetText(core.Model(), 1, r), c.expect[r - 1].first) << r;
  }
}

TEST_F(TerrainGrid, RowCommandsPastTheEndChangeNothing) {
  Show(Five());
  // Five points allow insertion up to row 6. Row 8 is refused and does not count as a change.
  grid->InsertPointAt(1, 8);
  EXPECT_EQ(Shape()->GetSize(), 5);
  EXPECT_EQ(rec.modified, 0);
  site.SetEditable(kKindTopograph, -1);
  // The shape is still shown, but nothing is editable, so the delete has no target.
  grid->DeletePointAt(1, 1);
  EXPECT_EQ(site.GetShape(0, 0)->GetSize(), 5);
}

// The point in the given row moves onto the line through two reference points: its neighbours, or
// the two nearest rows when it is the first or last.
struct InterpCase {
  const char* name;
  std::vector<CDPoint> pts;
  int col, row;
  double expect;  // N: the cell and the point stay as they were
};

TEST_F(TerrainGrid, NumpadStarInterpolatesFromNeighbours) {
  // For instance, "last row" puts X 30 on the line through (0, 0) and (10, 10) and gets Y 30. In
  // "rounded", the line (0, 0) to (1, 3) has X 1/3 at Y 1, which the cell shows and the point
  // stores as 0.333.
  const InterpCase cases[] = {
      {"x in a middle row", {{0, 0}, {0, 5}, {10, 10}}, 1, 2, 5.0},
      {"y in a middle row", {{0, 0}, {5, 0}, {10, 10}}, 2, 2, 5.0},
      {"row 1 extrapolates from rows 2 and 3", {{0, 0}, {10, 10}, {20, 20}}, 2, 1, 0.0},
      {"row 1 x", {{3, 5}, {10, 10}, {20, 20}}, 1, 1, 5.0},
      {"last row from the two before", {{0, 0}, {10, 10}, {30, 0}}, 2, 3, 30.0},
      {"horizontal reference gives no x", {{0, 0}, {0, 5}, {10, 0}}, 1, 2, N},
      {"no y to interpolate x from", {{0, 0}, {3, N}, {10, 10}}, 1, 2, N},
      {"a reference point missing", {{0, 0}, {5, 5}, {N, 10}}, 2, 2, N},
      {"four decimals shown as three", {{0, 0}, {0, 1}, {3, 3}}, 1, 2, 1.0},
      {"rounded to the cell", {{0, 0}, {0, 1}, {1, 3}}, 1, 2, 0.333},
  };
  for (const InterpCase& c : cases) {
    SCOPED_TRACE(c.name);
    site = CConditionList();
    core = qv::SheetCore();
    Show(c.pts);
    // A copy, because the key press changes the point itself.
    const CDPoint before = *Shape()->GetAt(c.row - 1);
    core.UserMoveTo(c.col, c.row);
    // A variable and not a literal, as the handler can change the key code to tell that it
    // consumed the key.
    int key = qv::key::kMultiply;
    core.UserKeyDown(key, 0);
    const CDPoint& p = *Shape()->GetAt(c.row - 1);
    const double got = c.col == 1 ? p.x : p.y;
    // A level reference line or an undefined coordinate gives no answer. The point then keeps its
    // value and the data is not marked modified.
    if (c.expect == N) {
      EXPECT_EQ(got, c.col == 1 ? before.x : before.y);
      EXPECT_EQ(rec.modified, 0);
    } else {
      EXPECT_NEAR(got, c.expect, 1e-9);
      EXPECT_EQ(qv::GetText(core.Model(), c.col, c.row), got);
      EXPECT_GT(rec.modified, 0);
    }
  }
}

TEST_F(TerrainGrid, ShiftMovesOnlyTheOfferedAxisOfTheSelectedRows) {
  Show({{0, 0}, {1, N}, {2, 2}, {3, 3}});
  rec.dlgDx = 1.5;
  rec.dlgDy = 2.0;
  // The dialog would return a dY of 2 as well, but it must not be applied since only X was
  // offered. Y staying 0 and 2 shows that.
  Select(1, 1, 1, 3);  // column 1 only: X offered, Y not
  grid->CorrectSelectedPoints();
  EXPECT_EQ(rec.dlgOffered, (std::vector<std::pair<bool, bool>>{{true, false}}));
  EXPECT_EQ(Points(Shape()), (Pts{{1.5, 0}, {2.5, N}, {3.5, 2}, {3, 3}}));
  EXPECT_EQ(Cell(1, 2), "2.500");
  // The cursor ends on the last shifted row, 3.
  EXPECT_EQ(core.Selection(), (qv::CellBlock{1, 3, 1, 3}));
  // Three points moved, yet the shift counts as one change.
  EXPECT_EQ(rec.modified, 1);

  rec = Recorder{};
  rec.dlgDx = 0.0;
  rec.dlgDy = -1.0;
  Select(1, 2, 2, 2);             // both columns: both offered; dX 0 leaves X alone;
  grid->CorrectSelectedPoints();  // an empty Y stays empty
  EXPECT_EQ(Points(Shape())[1], (std::pair<double, double>{2.5, N}));
  // A dX of 0 and an undefined Y together leave the point as it was, so nothing is marked.
  EXPECT_EQ(rec.modified, 0);

  // The dialog is cancelled with a shift already typed in, which must be ignored.
  rec.dlgOk = false;
  rec.dlgDy = 5;
  Select(2, 1, 2, 1);
  grid->CorrectSelectedPoints();
  EXPECT_EQ(Points(Shape())[0], (std::pair<double, double>{1.5, 0}));
}

TEST_F(TerrainGrid, CursorAndBlockFollowTheEditablePoint) {
  Show(Five());
  EXPECT_TRUE(core.UserMoveTo(1, 4));
  EXPECT_EQ(site.GetEditablePointId(), 3);
  EXPECT_EQ(grid->CurrentRow(), 4);
  core.UserSelectBlock(1, 4, 2, 9);  // past the last point: cut back
  // Five points end the block at row 5. The site gets its two ends as point numbers 3 and 4.
  EXPECT_EQ(core.Selection(), (qv::CellBlock{1, 4, 2, 5}));
  EXPECT_EQ(site.GetEditablePointId(), 3);
  EXPECT_EQ(site.GetEditablePointId2(), 4);
  core.UserMouseDown(qv::kLeftButton, 0, 0, 0);
  // A click ends the block, and -1 stands for "no second end".
  EXPECT_EQ(site.GetEditablePointId2(), -1);

  // Enter: column 1 -> column 2 -> next row's column 1.
  core.UserMoveTo(1, 2);
  int key = qv::key::kReturn;
  core.UserKeyDown(key, 0);
  EXPECT_EQ(core.ActiveCol(), 2);
  // Set again before each press, since the handler may have changed the variable.
  key = qv::key::kReturn;
  core.UserKeyDown(key, 0);
  EXPECT_EQ(core.ActiveCol(), 1);
  EXPECT_EQ(core.ActiveRow(), 3);
  EXPECT_EQ(site.GetEditablePointId(), 2);
  key = qv::key::kDelete;
  core.UserKeyDown(key, 0);
  EXPECT_EQ(Shape()->GetSize(), 4);
  EXPECT_EQ(key, 0);  // consumed: the grid does not clear the cell on top
}

TEST_F(TerrainGrid, CellsLandInTheShapeThePageShows) {
  Show({{0, 0}});
  AddShape(site, kKindBoring, "B-1", {{5, 5}});
  // Shape() now returns the boring, so the terrain is fetched by kind and index below. The grid
  // must likewise write to the shape it shows and not to the editable one.
  site.SetEditable(kKindBoring, 0);  // a boring selected elsewhere
  ASSERT_TRUE(Type(core, 1, 1, "7"));
  EXPECT_EQ(Shape()->GetAt(0)->x, 5);  // the boring is untouched
  EXPECT_EQ(site.GetShape(kKindTopograph, 0)->GetAt(0)->x, 7);
}

TEST_F(TerrainGrid, AnEditEndingAfterAnotherShapeWasSelectedGoesToItsRows) {
  Show({{0, 0}, {10, 0}});
  CShape* shown = Shape();
  const int other = AddShape(site, kKindTopograph, "地形2", {{0, 5}, {10, 5}});
  // The grid's editor still holds "7" for row 1, column 2 when the frame
  // makes the other terrain editable and reloads the grid.
  std::string pending = "7";
  // The text is taken out of pending before the edit runs, so a second call finds nothing to
  // commit.
  grid->commitEdit = [&] {
    if (!pending.empty()) core.UserEdit(2, 1, std::exchange(pending, ""));
  };
  site.SetEditable(kKindTopograph, other);
  // The reload has to finish the open edit first, while the rows still belong to the old shape.
  // Done later, the 7 would land in the new terrain's row 1.
  grid->ReloadGrid(other);
  EXPECT_EQ(shown->GetAt(0)->y, 7);
  EXPECT_EQ(Shape()->GetAt(0)->y, 5);
  EXPECT_EQ(Cell(2, 1), "5.000");
  // One change in all: loading another shape is no edit.
  EXPECT_EQ(rec.modified, 1);
  // Typed afterwards, a cell goes to the shape now shown.
  ASSERT_TRUE(Type(core, 2, 2, "6"));
  EXPECT_EQ(Shape()->GetAt(1)->y, 6);
  EXPECT_EQ(shown->GetAt(1)->y, 0);

  // A shape deleted under a pending edit takes nothing and nothing else does.
  pending = "9";
  // The shape shown in the grid leaves the array while its edit is still open. Row 1 of the first
  // terrain must not receive the 9, so its Y stays at 7.
  site.GetShapeArrayPtr(kKindTopograph)->Detach(other);
  site.SetEditable(kKindTopograph, 0);
  grid->ReloadGrid(0);
  EXPECT_EQ(Shape(), shown);
  EXPECT_EQ(shown->GetAt(0)->y, 7);
}

TEST_F(TerrainGrid, LeavingWithoutShapeIsRefused) {
  Show(Five());
  site.SetEditable(kKindTopograph, -1);
  // The failed move also empties the grid, so no points without a shape stay on screen.
  EXPECT_FALSE(core.UserMoveTo(1, 2));
  EXPECT_EQ(Cell(1, 1), "");  // reloaded empty
}

TEST_F(TerrainGrid, NamesAreRequiredAndMadeUnique) {
  qv::RecordingPrompts prompts;
  // Added first and so at index 0. The grid's terrain is index 1, which the rename notice below
  // reports.
  AddShape(site, kKindTopograph, "河川", {{0, 0}});
  Show(Five());
  grid->NameEdited("");
  grid->CommitName();
  EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"地形名を入力してください"}));
  EXPECT_EQ(Shape()->GetName(), "地形1");
  // The refused name still counts as pending, so the next commit tries again.
  EXPECT_TRUE(grid->IsNameChanged());

  std::string shown;
  grid->showName = [&](const std::string& s) { shown = s; };
  grid->NameEdited("河川");
  grid->CommitName();
  EXPECT_NE(Shape()->GetName(), "河川");
  // rfind with position 0 tests the beginning only: the typed name is kept and something is added
  // to make it unique.
  EXPECT_EQ(Shape()->GetName().rfind("河川", 0), 0u);
  // The name field has to show the name as stored, which differs from the typed one.
  EXPECT_EQ(shown, Shape()->GetName());
  EXPECT_EQ(rec.renamed, (std::vector<std::pair<int, int>>{{0, 1}}));
  EXPECT_FALSE(grid->IsNameChanged());
  EXPECT_EQ(rec.modified, 1);
}

TEST_F(TerrainGrid, AddPointOverwritesTheEditablePointOrAppends) {
  Show({{0, 0}, {1, 1}});
  // Number 1 is an existing point, so the first call overwrites it and moves on to number 2. That
  // is past the end, so the second call appends.
  site.SetEditablePointId(1);
  EXPECT_EQ(grid->AddPoint(CDPoint(5, 6)), 2);
  EXPECT_EQ(Points(Shape()), (Pts{{0, 0}, {5, 6}}));
  EXPECT_EQ(site.GetEditablePointId(), 2);
  EXPECT_EQ(grid->AddPoint(CDPoint(7, 8)), 3);
  EXPECT_EQ(Points(Shape()), (Pts{{0, 0}, {5, 6}, {7, 8}}));
  EXPECT_EQ(Cell(2, 3), "8.000");
  // The cursor waits in the append row for the next point.
  EXPECT_EQ(core.ActiveRow(), 4);
  EXPECT_EQ(rec.modified, 2);
}

TEST_F(TerrainGrid, SlipSurfaceRowsShowSectionsAndHideHalfPoints) {
  Show({{0, 10}, {5, N}, {10, 5}, {20, 0}, {30, 0}}, kKindSlideFace, 4);
  auto* face = dynamic_cast<CSpSlideFace*>(Shape());
  // Point 2, shown in row 3, starts an arc. The arc needs a middle point, so row 4 has no section
  // style of its own.
  face->SetStyle(2, 1);
  face->SetStrengthType(0, 2);
  // Style and strength were set on the shape directly, so the grid has to be loaded again to show
  // them.
  grid->ReloadGrid(0);
  EXPECT_EQ(Cell(1, 2), "");  // a point with an undefined coordinate
  EXPECT_EQ(Cell(3, 1), "直線");
  EXPECT_EQ(Cell(3, 3), "円弧");
  EXPECT_EQ(core.Model().ForeAt(3, 3), qv::Rgb(255, 0, 0));
  EXPECT_EQ(Cell(3, 4), "円弧");  // the arc's middle point: grey and locked
  EXPECT_TRUE(core.Model().LockedAt(3, 4));
  EXPECT_EQ(core.Model().ForeAt(3, 4), qv::Rgb(128, 128, 128));
  EXPECT_EQ(Cell(4, 1), "地層値");
  EXPECT_EQ(Cell(4, 6), "逆算");  // rows without points keep the defaults

  // Deleting the arc's start shows the next row's own style again.
  grid->DeletePointAt(1, 3);
  // The former middle point moves up to row 3. It is no longer part of an arc, so its own style
  // returns and the lock goes.
  EXPECT_EQ(Cell(3, 3), "直線");
  EXPECT_FALSE(core.Model().LockedAt(3, 3));
  EXPECT_EQ(face->GetSize(), 4);
}

// Every edit that changes the model marks the data modified, so that the
// save prompt cannot lose it.
TEST_F(TerrainGrid, EveryModelEditMarksTheDataModified) {
  using Edit = std::function<void(TerrainGrid&)>;
  // Add a row here for each new command that edits the model. "interpolate" is a special case: on
  // the line (10, 10) to (30, 0), Y 5 gives X 20, which the point already has, and the edit is
  // marked all the same.
  const std::pair<const char*, Edit> edits[] = {
      {"type", [](TerrainGrid& t) { Type(t.core, 1, 2, "99"); }},
      {"paste",
       [](TerrainGrid& t) {
         t.core.UserMoveTo(1, 6);
         t.grid->PastePoints("1\t2");
       }},
      {"insert",
       [](TerrainGrid& t) {
         t.Select(1, 2, 1, 2);
         t.grid->InsertSelectedPoints();
       }},
      {"delete",
       [](TerrainGrid& t) {
         t.Select(1, 2, 1, 2);
         t.grid->DeleteSelectedPoints();
       }},
      {"cut",
       [](TerrainGrid& t) {
         t.Select(1, 2, 2, 3);
         t.grid->CutPoints();
       }},
      {"shift",
       [](TerrainGrid& t) {
         t.rec.dlgDx = 1;
         t.grid->CorrectSelectedPoints();
       }},
      {"interpolate",
       [](TerrainGrid& t) {
         t.core.UserMoveTo(1, 3);
         t.grid->InterpolateCell();
       }},
      {"pick", [](TerrainGrid& t) { t.grid->AddPoint(CDPoint(1, 1)); }},
      {"rename",
       [](TerrainGrid& t) {
         t.grid->NameEdited("谷");
         t.grid->CommitName();
       }},
  };
  for (const auto& [name, edit] : edits) {
    SCOPED_TRACE(name);
    site = CConditionList();
    core = qv::SheetCore();
    // Also resets the recorder, so the count checked below comes from this edit alone.
    Show(Five());
    edit(*this);
    EXPECT_GT(rec.modified, 0);
  }
}

}  // namespace
