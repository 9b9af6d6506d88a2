// The main frame's custom messages, one test each (UM_DELETESHAPE is in
// cases_shapes_test.cpp).
#include <algorithm>

#include <wx/aui/auibook.h>
#include <wx/statusbr.h>

#include "app/app.h"
#include "app/child_frame.h"
#include "app/core/globals.h"
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "app/klvwin_view.h"
#include "app/main_frame.h"
#include "cases_fixture.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"

namespace casetest {
namespace {

using Strings = std::vector<std::string>;
using qv::SendToMainFrame;

// Drives the main frame through SendToMainFrame and checks the outcome in three places: the value
// returned, the state of the cases and global lists, and the strings the fixture's hooks record in
// hookCalls_. The Messages fixture starts each test with two windows, the input screen at position
// 0 and case A in front. Strings and points travel as addresses cast to WPARAM, and some results
// are pointers cast back. A test that needs a hook's arguments puts its own lambda in that hook
// before sending the message.
bool Saw(const std::vector<std::string>& calls, const std::string& s) {
  return std::find(calls.begin(), calls.end(), s) != calls.end();
}

// Gives each test a built site and one active case on slip surface 0. If the ASSERT in SetUp
// fails, the test body does not run, so tests can use a_ without checking it.
class Messages : public CasesTest {
 protected:
  void SetUp() override {
    CasesTest::SetUp();
    BuildSite();
    a_ = AddCase("A", 0, 1, 0);
    ASSERT_NE(a_, nullptr);
    // Adding a case sets the modified flag and may record hook calls, so both are cleared last.
    // Later checks then see only what the test itself caused.
    SetDataModified(0);
    hookCalls_.clear();
  }
  CCase* a_ = nullptr;
};

TEST_F(Messages, NewCaseFromActiveCopiesItBehindTheActiveWindow) {
  // A was made without loads. Load 1 is switched on here so that the copy can be told from a
  // freshly made case.
  a_->SetActive(4, 1, false);
  const std::string name = "A2";
  auto* c = reinterpret_cast<CCase*>(
      SendToMainFrame(qv::UM_NEWCASEFROMACTIVE, reinterpret_cast<qv::WPARAM>(&name)));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetCaseName(), "A2");
  EXPECT_EQ(c->m_nInputScreen, 0);
  EXPECT_TRUE(c->IsActive(4, 1));
  // The copy's tab comes after A's, yet A stays the active case: tab order and activation are
  // separate.
  EXPECT_EQ(Titles(), (Strings{"入力画面", "A", "A2"}));
  EXPECT_EQ(Frame()->GetActiveCase(), a_) << "the formerly active window is in front";
  // A name already in use (or none) makes no second case.
  for (const std::string taken : {"A2", "入力画面", ""}) {
    EXPECT_EQ(SendToMainFrame(qv::UM_NEWCASEFROMACTIVE, reinterpret_cast<qv::WPARAM>(&taken)), 0);
  }
  // The input screen, A and A2: the three refused names added nothing.
  EXPECT_EQ(Windows().size(), 3u);
}

TEST_F(Messages, ClearRepeatResultEndsTheMouseModeAndRefreshesTheTrees) {
  theRepeatList->m_bMouseMode = 1;
  EXPECT_EQ(SendToMainFrame(qv::UM_CLEARREPEATRESULT), 0);
  EXPECT_EQ(theRepeatList->m_bMouseMode, 0);
  // The text after "compos" is the name of the case the trees were built from, or "-" when there
  // is no case window.
  EXPECT_TRUE(Saw(hookCalls_, "compos A 0"));
}

TEST_F(Messages, AdjustDataSizeSizesEveryCase) {
  // The site has one water level, so this makes two. In GetStateSize(2) below, 2 is the kind
  // (water), while the 2 it is compared with is the new count.
  theConditionList->CreateShape(2)->SetName("水位2");
  SendToMainFrame(qv::UM_ADJUSTDATASIZE);
  for (CChildFrame* w : Windows()) EXPECT_EQ(w->GetDocument()->GetCase()->GetStateSize(2), 2);
  EXPECT_TRUE(Saw(hookCalls_, "compos A 0"));
}

TEST_F(Messages, RefreshWorkspaceRebuildsFromTheActiveCase) {
  EXPECT_EQ(SendToMainFrame(qv::UM_REFRESHWORKSPACE), 0);
  // The whole list is compared, so one rebuild and no other recorded call is expected.
  EXPECT_EQ(hookCalls_, Strings{"compos A 0"});
}

TEST_F(Messages, ActivateCaseByName) {
  const std::string input = "入力画面", missing = "なし";
  // The result is the view of the activated window, not its case or frame.
  auto* view = reinterpret_cast<CKLVwinView*>(
      SendToMainFrame(qv::UM_ACTIVATECASE, reinterpret_cast<qv::WPARAM>(&input)));
  EXPECT_EQ(view, Windows()[0]->GetView());
  EXPECT_EQ(Frame()->GetActiveCase(), Windows()[0]->GetDocument()->GetCase());
  // An unknown name gives 0 and leaves the window activated before it in front.
  EXPECT_EQ(SendToMainFrame(qv::UM_ACTIVATECASE, reinterpret_cast<qv::WPARAM>(&missing)), 0);
  EXPECT_EQ(Frame()->GetActiveCase(), Windows()[0]->GetDocument()->GetCase());
}

TEST_F(Messages, RedrawIfAutoFollowsTheAutoRedrawFlag) {
  int redraws = 0;
  // Each call of this hook counts as one redraw.
  qv::GetFrameHooks().updateSlopeStartPoint = [&] { ++redraws; };
  wxCommandEvent cmd(wxEVT_MENU, qv::ID_REDRAW_IF_AUTO);
  Frame()->ProcessWindowEvent(cmd);
  EXPECT_EQ(redraws, 1);
  SendToMainFrame(qv::UM_SETAUTOREDRAW, 0);
  // With the flag off, neither the menu command nor the message redraws, so the count stays at the
  // 1 reached before. Switching the flag off does not redraw either.
  Frame()->ProcessWindowEvent(cmd);
  SendToMainFrame(qv::UM_REDRAW_IF_AUTO);
  EXPECT_EQ(redraws, 1);
}

TEST_F(Messages, AddPointGoesToTheInputWindow) {
  EXPECT_EQ(SendToMainFrame(qv::UM_ADDPOINT, 0), -1);
  std::vector<CDPoint> added;
  qv::GetFrameHooks().addPoint = [&](const CDPoint& p) {
    added.push_back(p);
    return 3;
  };
  // The hook is in place now, but a null point must be turned away before reaching it. The size of
  // 1 checked further down confirms that only the real point arrived.
  EXPECT_EQ(SendToMainFrame(qv::UM_ADDPOINT, 0), -1) << "a null point";
  EXPECT_EQ(theDataModified, 0);
  const CDPoint p(1.5, 2.5);
  // The hook's return value, 3 here, becomes the result of the message, and a point taken in sets
  // the modified flag.
  EXPECT_EQ(SendToMainFrame(qv::UM_ADDPOINT, reinterpret_cast<qv::WPARAM>(&p)), 3);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].x, 1.5);
  EXPECT_EQ(theDataModified, 1);
}

TEST_F(Messages, SetEditShapeSelectsItInTheInputWindow) {
  std::vector<int> selected;
  qv::GetFrameHooks().selectInputShape = [&](int k, int i) { selected = {k, i}; };
  SendToMainFrame(qv::UM_SETEDITSHAPE, 3, 1);
  EXPECT_EQ(theConditionList->GetEditableType(), 3);
  // With -1 as argument, the index returned is the one that goes with the editable type just
  // checked.
  EXPECT_EQ(theConditionList->GetEditableIndex(-1), 1);
  EXPECT_EQ(selected, (std::vector<int>{3, 1}));
  // Kind 7 is refused, so the editable type is still the 3 set before.
  SendToMainFrame(qv::UM_SETEDITSHAPE, 7, 0);
  EXPECT_EQ(theConditionList->GetEditableType(), 3) << "other kinds do nothing";
}

TEST_F(Messages, HideShapeAndEveryCaseFollowsTheBorings) {
  theConditionList->CreateShape(5)->SetName("B-1");
  // Every case needs a state for the new boring before it can be shown or hidden, so the sizes are
  // adjusted first.
  SendToMainFrame(qv::UM_ADJUSTDATASIZE);
  // The boring is shown first so that hiding it has something to change.
  SendToMainFrame(qv::UM_SHOWBORINGS);
  SendToMainFrame(qv::UM_HIDESHAPE, 5, 0);
  for (CChildFrame* w : Windows()) EXPECT_FALSE(w->GetDocument()->GetCase()->IsVisible(5, 0));
  // For the terrain only the active case is checked, whereas the boring above has to vanish from
  // every window's case.
  SendToMainFrame(qv::UM_HIDESHAPE, 0, 0);
  EXPECT_FALSE(a_->IsVisible(0, 0));
}

TEST_F(Messages, ShowShapeInTheActiveCase) {
  // Kind 1 is the stratum line. Only the active case A shows it; the input screen's case keeps its
  // own state.
  SendToMainFrame(qv::UM_SHOWSHAPE, 1, 0);
  EXPECT_TRUE(a_->IsVisible(1, 0));
  EXPECT_FALSE(Windows()[0]->GetDocument()->GetCase()->IsVisible(1, 0));
}

TEST_F(Messages, SetShapeActiveIsExclusiveButForLoads) {
  SendToMainFrame(qv::UM_SETSHAPEACTIVE, 3, 0);
  // GetActive yields a single index, which suits kinds with one choice, such as slip surfaces.
  // Several loads can be active together, so they are asked one by one with IsActive.
  EXPECT_EQ(a_->GetActive(3), 0);
  EXPECT_FALSE(a_->IsActive(3, 1));
  SendToMainFrame(qv::UM_SETSHAPEACTIVE, 4, 0);
  SendToMainFrame(qv::UM_SETSHAPEACTIVE, 4, 1);
  EXPECT_TRUE(a_->IsActive(4, 0));
  EXPECT_TRUE(a_->IsActive(4, 1));
}

TEST_F(Messages, SetShapeInactive) {
  // Slip position 1 in AddCase is index 0, because position 0 stands for repeated arcs. After the
  // message, -1 means that no surface is chosen.
  ASSERT_EQ(a_->GetActive(3), 0);
  SendToMainFrame(qv::UM_SETSHAPEINACTIVE, 3, 0);
  EXPECT_EQ(a_->GetActive(3), -1);
}

TEST_F(Messages, CaseActivatedTakesTheActiveCase) {
  const int n = WindowOf(a_)->GetWindowNumber();
  // The first argument is the window number and the second is 1 for a window coming to the front.
  // The frame remembers the number, which is how it can skip the rebuild when the same window is
  // reported again.
  EXPECT_EQ(SendToMainFrame(qv::UM_CASEACTIVATED, n, 1), 1);
  EXPECT_TRUE(Saw(hookCalls_, "compos A 0"));
  EXPECT_EQ(Frame()->GetLastWindowNumber(), n);
  hookCalls_.clear();
  EXPECT_EQ(SendToMainFrame(qv::UM_CASEACTIVATED, n, 1), 1);
  EXPECT_FALSE(Saw(hookCalls_, "compos A 0")) << "same window: no rebuild";
  if (wxStatusBar* bar = Frame()->GetStatusBar()) {
    EXPECT_EQ(bar->GetStatusText(1).utf8_string(), "A");
  }
  EXPECT_TRUE(Saw(hookCalls_, "input 0"));
  hookCalls_.clear();
  // Number 0 differs from the remembered n, so the trees are rebuilt and the result is 0. Sending
  // the same again gives -1.
  EXPECT_EQ(SendToMainFrame(qv::UM_CASEACTIVATED, 0, 0), 0);
  EXPECT_TRUE(Saw(hookCalls_, "compos A 0"));
  EXPECT_EQ(SendToMainFrame(qv::UM_CASEACTIVATED, 0, 0), -1);
  // No case window: empty trees and the input window off.
  theApp.CloseAllCases(false);
  hookCalls_.clear();
  EXPECT_EQ(SendToMainFrame(qv::UM_CASEACTIVATED, 0, 0), -1);
  // Without a case the trees are built for "-" and the input window is switched off. The exact
  // comparison also fixes the order of the two calls.
  EXPECT_EQ(hookCalls_, (Strings{"compos - 0", "input 0"}));
  // Mouse input ends when another window comes to the front.
  ASSERT_NE(theApp.NewCase(), nullptr);
  theMouseInput = 1;
  SendToMainFrame(qv::UM_CASEACTIVATED, 12345, 1);
  EXPECT_EQ(theMouseInput, 0);
}

TEST_F(Messages, SetArcActiveAndInactive) {
  // A uses a slip surface, not repeated arcs, yet its window still has an arc case that keeps
  // these states.
  SendToMainFrame(qv::UM_SETARCACTIVE, 0, 2);
  EXPECT_TRUE(Frame()->GetActiveArcCase()->IsActive(0, 2));
  SendToMainFrame(qv::UM_SETARCINACTIVE, 0, 2);
  EXPECT_FALSE(Frame()->GetActiveArcCase()->IsActive(0, 2));
}

TEST_F(Messages, AddRepeatElementGoesToTheListAndEveryArcCase) {
  CArcCase* input = Windows()[0]->GetDocument()->GetArcCase();
  CArcCase* arc = Frame()->GetActiveArcCase();
  // The first argument picks the kind and the second the way of adding. The result is the new
  // element's index within its kind: kind 0 gives 0, kind 3 starts its own count at 0, and the
  // second element of kind 0 gives 1.
  EXPECT_EQ(SendToMainFrame(qv::UM_ADDREPEATELEMENT, 0, 0), 0);
  EXPECT_EQ(SendToMainFrame(qv::UM_ADDREPEATELEMENT, 3, 0), 0);
  EXPECT_EQ(SendToMainFrame(qv::UM_ADDREPEATELEMENT, 0, 1), 1);
  EXPECT_EQ(theRepeatList->GetRepeatSize(0), 2);
  // The list's current position moves to the element added last, here kind 0, index 1.
  EXPECT_EQ(theRepeatList->m_nCurKind, 0);
  EXPECT_EQ(theRepeatList->m_nCurIndex, 1);
  EXPECT_EQ(arc->GetSize(0), 2);
  // Elements arrive active in the arc case, so a new one counts at once without a further message.
  EXPECT_TRUE(arc->IsActive(0, 1));
  EXPECT_TRUE(arc->IsActive(3, 0));
  EXPECT_EQ(input->GetSize(0), 0) << "the input screen takes no repeated-arc state";
  EXPECT_EQ(SendToMainFrame(qv::UM_ADDREPEATELEMENT, 0, 9), -1) << "an unknown way is refused";
  EXPECT_EQ(theRepeatList->GetRepeatSize(0), 2);
}

TEST_F(Messages, SetWorkspaceModeEnablesTheArcTabForRepeatedArcCases) {
  SendToMainFrame(qv::UM_SETWORKSPACEMODE, 1);
  // A has a slip surface, so the arc tab is disabled (last figure 0) although mode 1 also selects
  // it.
  EXPECT_EQ(hookCalls_, (Strings{"tab 1", "enable tab 1 0"}));
  ASSERT_NE(AddCase("円弧", 0, 0, 0), nullptr);
  // Adding a repeated-arc case selects the arc tab by itself, so that call is cleared before the
  // next message.
  hookCalls_.clear();
  SendToMainFrame(qv::UM_SETWORKSPACEMODE, 5);
  // Mode 5 selects no tab, but the enabled state is still refreshed, now to 1 because the active
  // case uses repeated arcs.
  EXPECT_EQ(hookCalls_, (Strings{"enable tab 1 1"}));
}

TEST_F(Messages, DeleteEditPointDeletesTheOneBefore) {
  std::vector<int> deleted;
  qv::GetFrameHooks().deletePointAt = [&](int p) {
    deleted.push_back(p);
    return true;
  };
  // At point 0 there is nothing before it to delete, so the result is -1 and the hook is not
  // called.
  theConditionList->SetEditablePointId(0);
  EXPECT_EQ(SendToMainFrame(qv::UM_DELETEEDITPOINT), -1);
  EXPECT_TRUE(deleted.empty());
  theConditionList->SetEditablePointId(2);
  SendToMainFrame(qv::UM_DELETEEDITPOINT);
  // The hook is handed the editable point's id as it stands: 2 goes in and 2 arrives.
  EXPECT_EQ(deleted, std::vector<int>{2});
}

TEST_F(Messages, FileVersionInForce) {
  theDocVersion = 302;
  EXPECT_EQ(SendToMainFrame(qv::UM_GETFILEVERSION), 302);
  // theDocVersion is a global shared with other tests, so it is set back to the current version,
  // 412.
  theDocVersion = 412;
}

TEST_F(Messages, CurrentVersion) { EXPECT_EQ(SendToMainFrame(qv::UM_GETCURRENTVERSION), 412); }

TEST_F(Messages, InputTabChangedSelectsInTheTreeAndMakesItEditable) {
  std::vector<int> selected;
  qv::GetFrameHooks().selectShapeItem = [&](int k, int i) { selected = {k, i}; };
  // The mirror image of UM_SETEDITSHAPE: both set the editable shape, but this one moves the
  // selection in the tree instead of in the input window.
  SendToMainFrame(qv::UM_INPUTTABCHANGED, 4, 1);
  EXPECT_EQ(selected, (std::vector<int>{4, 1}));
  EXPECT_EQ(theConditionList->GetEditableType(), 4);
  EXPECT_EQ(theConditionList->GetEditableIndex(-1), 1);
}

TEST_F(Messages, ShapeRenamedRenamesTheTreeItem) {
  std::string renamed;
  qv::GetFrameHooks().renameShapeItem = [&](const std::string& n, int k, int i) {
    renamed = n + " " + std::to_string(k) + " " + std::to_string(i);
  };
  theConditionList->SetEditable(3, 1);
  // The message carries only kind and index. The name handed to the hook comes from the site,
  // where slip surface 1 is すべり面2.
  SendToMainFrame(qv::UM_SHAPERENAMED, 3, 1);
  EXPECT_EQ(renamed, "すべり面2 3 1");
}

TEST_F(Messages, ReloadGridOfAPage) {
  std::vector<int> reloaded;
  qv::GetFrameHooks().reloadGrid = [&](int k, int i) { reloaded = {k, i}; };
  SendToMainFrame(qv::UM_RELOADGRID, 2, 0);
  EXPECT_EQ(reloaded, (std::vector<int>{2, 0}));
  // Emptied so that the values left by the water page cannot pass for a second reload.
  reloaded.clear();
  SendToMainFrame(qv::UM_RELOADGRID, 5, 0);
  EXPECT_TRUE(reloaded.empty()) << "borings have no page";
}

TEST_F(Messages, ShowBoringsInEveryCase) {
  theConditionList->CreateShape(5)->SetName("B-1");
  SendToMainFrame(qv::UM_ADJUSTDATASIZE);
  SendToMainFrame(qv::UM_SHOWBORINGS);
  for (CChildFrame* w : Windows()) EXPECT_TRUE(w->GetDocument()->GetCase()->IsVisible(5, 0));
}

TEST_F(Messages, SetModified) {
  // A non-zero value such as 5 is stored as 1, so the flag can be compared with 1.
  SendToMainFrame(qv::UM_SETMODIFIED, 5);
  EXPECT_EQ(theDataModified, 1);
  SendToMainFrame(qv::UM_SETMODIFIED, 0);
  EXPECT_EQ(theDataModified, 0);
}

TEST_F(Messages, SetAutoRedrawRedrawsWhenSwitchedOn) {
  int redraws = 0;
  qv::GetFrameHooks().updateSlopeStartPoint = [&] { ++redraws; };
  SendToMainFrame(qv::UM_SETAUTOREDRAW, 0);
  EXPECT_EQ(Frame()->GetAutoRedraw(), 0);
  EXPECT_EQ(redraws, 0);
  // Switching on redraws at once, as changes may have gone undrawn while the flag was off.
  SendToMainFrame(qv::UM_SETAUTOREDRAW, 1);
  EXPECT_EQ(Frame()->GetAutoRedraw(), 1);
  EXPECT_EQ(redraws, 1);
}

TEST_F(Messages, GetCaseNamesAppendsWithoutTheInputScreen) {
  ASSERT_NE(AddCase("B", 0, 1, 0), nullptr);
  std::vector<std::string> names{"前から"};
  // The result counts the names appended, 2, not the vector's size, 3. The entry already there is
  // kept, so a caller wanting only case names passes an empty vector.
  EXPECT_EQ(SendToMainFrame(qv::UM_GETCASENAMES, reinterpret_cast<qv::WPARAM>(&names)), 2);
  EXPECT_EQ(names, (Strings{"前から", "A", "B"}));
}

TEST_F(Messages, GetStatusBar) {
  // Compared as integers, so the check also holds for a frame without a status bar, where both
  // sides are 0.
  EXPECT_EQ(SendToMainFrame(qv::UM_GETSTATUSBAR), reinterpret_cast<qv::LRESULT>(Frame()->GetStatusBar()));
}

TEST_F(Messages, ClosePlanDialogs) { EXPECT_EQ(SendToMainFrame(qv::UM_CLOSEPLANDIALOGS), 0); }

}  // namespace
}  // namespace casetest
