// The boring dialog's grid: loading, adding and deleting rows, and the
// site's boring list replaced on OK.
#include <gtest/gtest.h>

#include "input/boring_grid.h"
#include "lib/controls/logic/grid_cells.h"
#include "lib/controls/logic/sheet_core.h"
#include "lib/sitemodel/condition_list.h"

namespace {

// Gives null for an element that is not a boring. The tests dereference the result unchecked, so i
// must be the index of one.
CSpBoring* Boring(CShapeArray& a, int i) { return dynamic_cast<CSpBoring*>(a.GetAt(i)); }

void AddBoring(CShapeArray& a, const std::string& name, double x, double depth, double collar) {
  auto b = std::make_unique<CSpBoring>();
  b->SetName(name);
  b->m_dX = x;
  b->m_dDepth = depth;
  // The collar height is value 0 of the boring, which the grid edits in column 4.
  b->m_dValues[0] = collar;
  a.Add(std::move(b));
}

// The grid is built on the core, so core has to stay declared before it: members are constructed
// in the order of their declaration. The borings go in by pointer on each Load and Store.
class BoringGridTest : public ::testing::Test {
 protected:
  qv::SheetCore core;
  qv::BoringGrid grid{core};
  CShapeArray borings;
  const qv::SheetModel& M() { return core.Model(); }
};

TEST_F(BoringGridTest, EmptySiteShowsOneRowAndOkMakesOneEmptyBoring) {
  grid.Load(&borings);
  EXPECT_EQ(M().MaxRows(), 1);
  grid.Store(&borings);
  ASSERT_EQ(borings.GetSize(), 1);
  const CSpBoring* b = Boring(borings, 0);
  EXPECT_EQ(b->GetName(), "");
  EXPECT_EQ(b->m_dX, 0.0);
  // The one row left blank still becomes a boring. Its X reads as 0, while depth and values come
  // back undefined, so a blank cell and a typed 0 stay apart there.
  EXPECT_FALSE(isvalids(b->m_dDepth));
  for (double v : b->m_dValues) EXPECT_FALSE(isvalids(v));
}

TEST_F(BoringGridTest, RoundTripKeepsValuesUndefinedAndAllDigits) {
  // One undefined depth and one value with five decimals: the two things a trip through cell text
  // could lose.
  AddBoring(borings, "B-1", 12.5, qv::kNoValue, 30.12345);
  AddBoring(borings, "B-2", 40.0, 15.0, 28.0);
  Boring(borings, 1)->m_dValues[12] = 9.5;
  grid.Load(&borings);
  EXPECT_EQ(M().Text(1, 2), "B-2");
  EXPECT_EQ(M().Text(2, 1), "");  // undefined depth: empty cell
  EXPECT_EQ(M().BackAt(4, 1), qv::Rgb(128, 255, 128));
  EXPECT_EQ(M().BackAt(16, 2), qv::Rgb(255, 255, 200));
  EXPECT_EQ(M().DecimalsAt(7, 1), 3);
  grid.Store(&borings);
  ASSERT_EQ(borings.GetSize(), 2);
  EXPECT_FALSE(isvalids(Boring(borings, 0)->m_dDepth));
  EXPECT_EQ(Boring(borings, 0)->m_dValues[0], 30.12345);  // untouched: not cut to 3 decimals
  EXPECT_EQ(Boring(borings, 1)->m_dX, 40.0);
  EXPECT_EQ(Boring(borings, 1)->m_dValues[12], 9.5);
  // A typed value replaces the stored one.
  grid.Load(&borings);
  // Typed as the user would, through the core, so that the grid takes the cell as edited and no
  // longer keeps the stored 30.12345.
  ASSERT_TRUE(core.UserEdit(4, 1, "31"));
  grid.Store(&borings);
  EXPECT_EQ(Boring(borings, 0)->m_dValues[0], 31.0);
}

TEST_F(BoringGridTest, AddInsertsAfterTheActiveRowAndDeleteRemovesIt) {
  // The rows differ in their names only, so the names below show the order.
  for (const char* n : {"A", "B", "C", "D"}) AddBoring(borings, n, 1, 2, 3);
  grid.Load(&borings);
  // Column 2 of row 3, which is "C". The new row becomes row 4 and pushes "D" down to row 5.
  core.SetActiveCell(2, 3);
  grid.AddRow();
  EXPECT_EQ(core.ActiveRow(), 4);
  EXPECT_EQ(core.ActiveCol(), 1);
  EXPECT_EQ(M().MaxRows(), 5);
  EXPECT_EQ(M().Text(1, 4), "");
  EXPECT_EQ(M().Text(1, 5), "D");
  // An inserted row needs the colours and decimals of its columns too, not just empty cells.
  EXPECT_EQ(M().BackAt(5, 4), qv::Rgb(200, 200, 255));
  EXPECT_EQ(M().DecimalsAt(2, 4), 3);
  // Row 1 is "A". With it gone, the blank row sits between "C" and "D".
  core.SetActiveCell(1, 1);
  grid.DeleteRow();
  grid.Store(&borings);
  ASSERT_EQ(borings.GetSize(), 4);
  const char* names[] = {"B", "C", "", "D"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(borings.GetAt(i)->GetName(), names[i]);
  // "D" was moved by the insertion and again by the deletion, and its numbers have to travel with
  // its name.
  EXPECT_EQ(Boring(borings, 3)->m_dValues[0], 3.0);

  while (grid.Rows() > 0) grid.DeleteRow();
  grid.DeleteRow();  // nothing left: no effect
  grid.Store(&borings);
  EXPECT_EQ(borings.GetSize(), 0);
}

}  // namespace
