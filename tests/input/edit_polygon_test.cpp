/*
 * Checks that vertices edited in a grid reach each shape of the site that shares them. The fixture
 * builds two strata with a common line and opens an editor on the first one. Typing changes the
 * editor's working copy and the highlighted point, while the site's shapes wait for Apply or for a
 * polygon switch answered with OK. The tests therefore look at the shapes before and after that
 * step, and count the modified callback.
 */
#include <gtest/gtest.h>

#include "input/edit_polygon.h"
#include "lib/controls/logic/sheet_core.h"
#include "lib/shell/prompt_recorder.h"
#include "strata_site.h"

namespace {

// The first terrain recognised into an upper and a lower stratum that share
// the stratum line's vertices (0, 6) and (60, 4).
class PolygonEditor : public ::testing::Test {
 protected:
  // The order matters: the polygons must exist before they get their property numbers, and the
  // strata are bound before the editor loads polygon 0. The assertion stops the setup when the
  // terrain does not yield exactly two polygons, since Poly(1) is used right after it.
  void SetUp() override {
    int t = 0;
    ASSERT_EQ(site.list.CreateTisoPoly(&t), 2);
    site.AddProp("上");
    site.AddProp("下");
    site.Poly(0)->SetPropID(0);
    site.Poly(1)->SetPropID(1);
    site.list.BindStrata();
    editor = std::make_unique<qv::EditPolygon>(core, site.list, &site.kase);
    editor->modified = [this] { ++modified; };
    editor->Load(0);
  }
  // Row of the working copy's vertex at (x, y), 0 when none.
  int RowOf(double x, double y) const {
    // Grid rows count from 1 and points from 0, hence i + 1. That leaves 0 free to mean "none",
    // which the tests use as false.
    const CShape* w = editor->WorkingCopy();
    for (int i = 0; i < w->GetSize(); ++i)
      if (*w->GetAt(i) == CDPoint(x, y)) return i + 1;
    return 0;
  }
  // Edits X and then Y like a user, and stops at the first step the grid refuses. Between the two
  // edits the vertex stands at the new X with the old Y.
  bool Type(int row, double x, double y) {
    return core.UserMoveTo(1, row) && core.UserEdit(1, row, std::to_string(x)) &&
           core.UserEdit(2, row, std::to_string(y));
  }
  static bool Has(const CShape* s, double x, double y) {
    for (const CDPoint& p : s->Points())
      if (p == CDPoint(x, y)) return true;
    return false;
  }
  CShape* Line() { return site.list.GetShape(kKindStratumLine, 0); }

  stratatest::Site site;
  qv::SheetCore core;
  // Declared after site and core, which it works on, so it is destroyed before them.
  std::unique_ptr<qv::EditPolygon> editor;
  qv::RecordingPrompts prompts;  // the switch question answered Cancel unless told
  int modified = 0;
};

TEST_F(PolygonEditor, ASharedVertexMovesInEveryShape) {
  EXPECT_EQ(editor->PolygonNames(), (std::vector<std::string>{"上", "下"}));
  const int row = RowOf(0, 6);
  ASSERT_GT(row, 0);
  ASSERT_TRUE(Type(row, 0, 7));
  // The highlight already follows the typed position, although the polygons still hold (0, 6).
  EXPECT_EQ(site.list.GetSpecialPoint(), CDPoint(0, 7));
  EXPECT_FALSE(Has(site.Poly(0), 0, 7));  // nothing moves before applying
  EXPECT_GT(editor->Apply(), 0);
  EXPECT_EQ(modified, 1);
  // The old position must be gone as well: a shape holding both points would have gained a vertex
  // instead of moving one.
  for (const CShape* s : {static_cast<CShape*>(site.Poly(0)), static_cast<CShape*>(site.Poly(1)), Line()}) {
    EXPECT_TRUE(Has(s, 0, 7));
    EXPECT_FALSE(Has(s, 0, 6));
  }
}

TEST_F(PolygonEditor, SwappedAndChainedMovesDoNotRunIntoEachOther) {
  // Both rows are looked up before any typing. After the first move two vertices of the working
  // copy stand at (60, 4), and RowOf would return whichever comes first.
  const int a = RowOf(0, 6), b = RowOf(60, 4);
  ASSERT_TRUE(a && b);
  // Swap the line's two ends: moving one at a time would merge them.
  ASSERT_TRUE(Type(a, 60, 4));
  ASSERT_TRUE(Type(b, 0, 6));
  editor->Apply();
  EXPECT_EQ(*Line()->GetAt(0), CDPoint(60, 4));
  EXPECT_EQ(*Line()->GetAt(1), CDPoint(0, 6));
}

TEST_F(PolygonEditor, AnEmptiedCellNeverMovesAVertex) {
  const int row = RowOf(0, 6);
  ASSERT_TRUE(core.UserMoveTo(1, row));
  ASSERT_TRUE(core.UserEdit(1, row, ""));
  // The old X is back in the cell, so the edit counts as no change and Apply has nothing to move.
  EXPECT_EQ(core.Model().Text(1, row), "0.0000");
  EXPECT_FALSE(editor->IsChanged());
  EXPECT_EQ(editor->Apply(), 0);
  EXPECT_EQ(modified, 0);
  EXPECT_TRUE(Has(Line(), 0, 6));
}

TEST_F(PolygonEditor, SwitchingPolygonsAsksOnceAndCancelKeepsTheEdit) {
  ASSERT_TRUE(Type(RowOf(0, 6), 0, 7));
  EXPECT_FALSE(editor->SelectPolygon(1));
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{qv::EditPolygon::kSwitchQuestion});
  EXPECT_EQ(editor->Current(), 0);
  EXPECT_TRUE(editor->IsChanged());
  EXPECT_TRUE(Has(Line(), 0, 6));
  // With OK as the answer, the same call applies the pending edit before it moves on to polygon 1.
  prompts.fallback = qv::IDOK;
  EXPECT_TRUE(editor->SelectPolygon(1));
  EXPECT_EQ(editor->Current(), 1);
  EXPECT_TRUE(Has(Line(), 0, 7));
  // Unchanged: no question.
  prompts.shown.clear();
  EXPECT_TRUE(editor->SelectPolygon(0));
  EXPECT_TRUE(prompts.Texts().empty());
}

TEST_F(PolygonEditor, ClosingUnregistersTheHighlightedPoint) {
  EXPECT_TRUE(site.list.GetSpecialPoint().IsValidPoint());
  // Destroying the editor is the closing here. The site's list outlives it, so the point must be
  // withdrawn from there.
  editor.reset();
  EXPECT_FALSE(site.list.GetSpecialPoint().IsValidPoint());
}

}  // namespace
