// The case windows as views over the program's case list: opening,
// selecting, closing, tiling and a new site keep the list's documents and
// its active case in step with the tabs.
#include <wx/aui/auibook.h>

#include "app/app.h"
#include "app/child_frame.h"
#include "app/core/case_list.h"
#include "app/core/klvwin_doc.h"
#include "app/main_frame.h"
#include "cases_fixture.h"
#include "lib/shell/globals.h"

namespace casetest {
namespace {

// Every tab's document is in the list and nothing else is; the selected
// tab's document is the list's active one.
void ExpectListFollowsTabs(CMainFrame* frame, const char* when) {
  qv::CaseList& list = theApp.GetCaseList();
  const std::vector<CChildFrame*> windows = frame->GetCaseWindows();
  ASSERT_EQ(list.GetCount(), static_cast<int>(windows.size())) << when;
  for (CChildFrame* w : windows) EXPECT_GE(list.IndexOf(w->GetDocument()), 0) << when;
  CChildFrame* selected = frame->GetActiveCaseWindow();
  ASSERT_NE(selected, nullptr) << when;
  EXPECT_EQ(list.GetActiveDocument(), selected->GetDocument()) << when;
  EXPECT_EQ(frame->GetActiveCase(), list.GetActiveCase()) << when;
}

TEST_F(CasesTest, TheTabsAreViewsOverTheCaseList) {
  BuildSite();
  CCase* a = AddCase("A", 0, 1, 0);
  CCase* b = AddCase("B", 0, 2, 0);
  ASSERT_TRUE(a && b);
  ExpectListFollowsTabs(Frame(), "opened");
  EXPECT_EQ(theApp.GetCaseList().GetActiveCase(), b);

  Frame()->GetNotebook()->SetSelection(1);  // the user picks A's tab
  ExpectListFollowsTabs(Frame(), "selected");
  EXPECT_EQ(theApp.GetCaseList().GetActiveCase(), a);

  Frame()->TileCaseWindows();
  ExpectListFollowsTabs(Frame(), "tiled");
  Frame()->CascadeCaseWindows();
  ExpectListFollowsTabs(Frame(), "cascaded");

  // Closing the active window: the tab the notebook selects next is the
  // list's active case.
  ok_ = true;
  ASSERT_TRUE(Frame()->CloseCaseWindow(WindowOf(a)));
  ExpectListFollowsTabs(Frame(), "closed");
  EXPECT_EQ(Titles(), (std::vector<std::string>{"入力画面", "B"}));

  answer_ = qv::IDNO;
  theApp.ResetSite();
  ExpectListFollowsTabs(Frame(), "new site");
  EXPECT_TRUE(theApp.GetCaseList().GetDocument(0)->IsInputScreen());
}

}  // namespace
}  // namespace casetest
