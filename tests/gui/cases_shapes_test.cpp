// Shape commands: deleting a shape (UM_DELETESHAPE) with the cases that use
// it, and new shapes of each kind.
#include <algorithm>

#include "app/app.h"
#include "app/child_frame.h"
#include "app/core/globals.h"
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "app/main_frame.h"
#include "cases_fixture.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"

namespace casetest {
namespace {

using Strings = std::vector<std::string>;

// Checks that the site's shape lists, the state arrays of the cases and the open tabs stay in step
// when shapes are deleted or added. Shapes are addressed by kind and index, and GetShapeSize and
// GetStateSize of a kind must agree after each change. Deleting a slip surface also closes the
// cases in which it is active, after one OK/Cancel question that the fixture answers with ok_, so
// ok_ is set before the message is sent.
TEST_F(CasesTest, DeletingASlipSurfaceUsedByTwoCasesAsksOnceAndClosesBoth) {
  BuildSite();
  ASSERT_NE(AddCase("A", 0, 2, 0), nullptr);
  CCase* b = AddCase("B", 0, 1, 0);
  ASSERT_NE(AddCase("C", 0, 2, 0), nullptr);
  ASSERT_NE(b, nullptr);
  SetDataModified(0);

  // Cancel first: the result is 0, and tabs, shapes and the modified flag must all be as before.
  ok_ = false;
  EXPECT_EQ(qv::SendToMainFrame(qv::UM_DELETESHAPE, 3, 1), 0);
  EXPECT_EQ(
      OkCancels(),
      Strings{"”すべり面2”がアクティブになっているケース\n  ”A”,”C”\nも削除されます。よろしいですか？"});
  EXPECT_EQ(Titles(), (Strings{"入力画面", "A", "B", "C"}));
  EXPECT_EQ(theConditionList->GetShapeSize(3), 2);
  EXPECT_EQ(theDataModified, 0);

  ok_ = true;
  // Drops the question from the cancelled attempt, so that the count below covers only this one.
  prompts_.shown.clear();
  EXPECT_EQ(qv::SendToMainFrame(qv::UM_DELETESHAPE, 3, 1), 1);
  EXPECT_EQ(OkCancels().size(), 1u) << "asked once; the windows close without a question";
  EXPECT_EQ(Titles(), (Strings{"入力画面", "B"}));
  EXPECT_EQ(theConditionList->GetShapeSize(3), 1);
  EXPECT_EQ(b->GetStateSize(3), 1);
  // B used surface 0, which lies before the deleted index 1, so its choice keeps its number.
  EXPECT_EQ(b->GetActive(3), 0);
  EXPECT_EQ(theDataModified, 1);
  EXPECT_EQ(theInteractiveClose, 1);
}

TEST_F(CasesTest, DeletingAStratumLineAsksNothingAndClosesNothing) {
  BuildSite();
  CCase* a = AddCase("A", 0, 1, 0);
  ASSERT_NE(a, nullptr);
  // The line is made active in A to show that, unlike a slip surface, an active stratum line does
  // not tie the case to it.
  a->SetActive(1, 0, true);
  EXPECT_EQ(qv::SendToMainFrame(qv::UM_DELETESHAPE, 1, 0), 1);
  EXPECT_TRUE(OkCancels().empty());
  EXPECT_EQ(Titles(), (Strings{"入力画面", "A"}));
  EXPECT_EQ(theConditionList->GetShapeSize(1), 0);
  EXPECT_EQ(a->GetStateSize(1), 0);
  // A shape that does not exist is not deleted.
  EXPECT_EQ(qv::SendToMainFrame(qv::UM_DELETESHAPE, 1, 0), 0);
  EXPECT_EQ(qv::SendToMainFrame(qv::UM_DELETESHAPE, 9, 0), 0);
}

TEST_F(CasesTest, NewShapesAreNamedSizedAndEmptyOnesReused) {
  BuildSite();
  CCase* a = AddCase("A", 0, 1, 0);
  ASSERT_NE(a, nullptr);
  // Brings the input screen to the front, since a new water level is expected to show in the
  // active window's case.
  Frame()->OnShowInputScreen();
  CCase* input = Windows()[0]->GetDocument()->GetCase();
  int items = 0;
  qv::GetFrameHooks().addShapeItem = [&](int, const std::string&, int, int) { ++items; };
  SetDataModified(0);

  // The one-point terrain is taken up again instead of a new one.
  EXPECT_EQ(Frame()->NewShape(0), nullptr);
  EXPECT_EQ(theConditionList->GetShapeSize(0), 2);
  EXPECT_EQ(theConditionList->GetEditableType(), 0);
  EXPECT_EQ(theConditionList->GetEditableIndex(-1), 1);
  EXPECT_EQ(items, 0);

  CShape* load = Frame()->NewShape(4);
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(load->GetName(), "荷重3") << "numbered after the two named loads";
  EXPECT_EQ(theConditionList->GetShapeSize(4), 3);
  EXPECT_EQ(a->GetStateSize(4), 3);
  // Index 2 is the third load, after the two of the site. Case A gets a state for it too, but does
  // not show it.
  EXPECT_TRUE(input->IsVisible(4, 2)) << "a new load shows on the input screen";
  EXPECT_FALSE(a->IsVisible(4, 2));
  EXPECT_EQ(items, 1);
  EXPECT_EQ(theDataModified, 1);

  CShape* water = Frame()->NewShape(2);
  ASSERT_NE(water, nullptr);
  EXPECT_TRUE(input->IsVisible(2, 1)) << "the input screen is the active window";
  EXPECT_EQ(theConditionList->GetEditableIndex(-1), 1);
  EXPECT_EQ(theMouseInput, 0);
}

}  // namespace
}  // namespace casetest
