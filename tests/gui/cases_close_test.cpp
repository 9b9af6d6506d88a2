// Closing case windows, a new site and the save question's Yes that ends
// in a cancelled Save As.
#include <optional>

#include <wx/app.h>

#include "app/app.h"
#include "app/child_frame.h"
#include "lib/shell/dialog_ids.h"
#include "app/core/globals.h"
#include "lib/shell/globals.h"
#include "lib/shell/messages.h"
#include "app/dialogs/input_new_data_dlg.h"
#include "app/file_commands.h"
#include "app/core/klvwin_doc.h"
#include "app/main_frame.h"
#include "calc/calc_results.h"
#include "cases_fixture.h"
#include "lib/engine/repeat_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/unit_filter.h"

namespace casetest {
namespace {

using Strings = std::vector<std::string>;

// Closing the input screen is refused with a message before the OK/Cancel question is reached, so
// the modified flag stays 0. The refusal is tried twice: through the window itself, and through
// the delete command, which acts on the active window.
TEST_F(CasesTest, TheInputScreenCannotBeClosed) {
  SetDataModified(0);
  EXPECT_FALSE(Frame()->CloseCaseWindow(Windows()[0]));
  EXPECT_EQ(Messages(), Strings{"入力画面は削除できません。"});
  EXPECT_TRUE(OkCancels().empty()) << "refused before any question";
  Frame()->OnDeleteCase();  // the command on the active (input-screen) window
  EXPECT_EQ(Titles(), Strings{"入力画面"});
  EXPECT_EQ(theDataModified, 0);
}

// The same close is answered first with Cancel, then with OK. The fixture's prompt callback reads
// ok_ at the moment of each question, so changing the member between the two attempts is enough.
TEST_F(CasesTest, ClosingACaseAsksAndOnOkRemovesItAndItsResults) {
  BuildSite();
  CCase* c = AddCase("常時", 0, 1, 0);
  ASSERT_NE(c, nullptr);
  AddPendingCalcResult(c, theConditionList);
  // A result counts only after its commit. The check for 1 below is the precondition that gives
  // the later 0 its meaning.
  CommitPendingCalcResults(theConditionList, 1);
  ASSERT_EQ(GetCalcResultCount(), 1);
  // Cleared after the case was added, so that the 0 after Cancel and the 1 after OK come from the
  // close alone.
  SetDataModified(0);

  ok_ = false;
  EXPECT_FALSE(Frame()->CloseCaseWindow(WindowOf(c)));
  EXPECT_EQ(OkCancels(), Strings{"[ 常時 ]を削除してもよいですか？"});
  EXPECT_EQ(Titles(), (Strings{"入力画面", "常時"}));
  EXPECT_EQ(GetCalcResultCount(), 1);
  EXPECT_EQ(theDataModified, 0);

  ok_ = true;
  // The second attempt takes the command instead of the window call. The added case is still the
  // active window, so it is the one removed.
  Frame()->OnDeleteCase();
  EXPECT_EQ(Titles(), Strings{"入力画面"});
  EXPECT_EQ(GetCalcResultCount(), 0);
  EXPECT_EQ(theDataModified, 1);
}

// The frame's last normal case and the repeat list's active case both point at the case, so
// closing it must reset both.
TEST_F(CasesTest, AClosedCaseIsNoLongerTheLastNormalCase) {
  BuildSite();
  CCase* c = AddCase("常時", 0, 1, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Frame()->GetLastNormalCase(), c);
  // Back on the input screen the tree shows the input screen's own case:
  // its check boxes are what that window draws.
  hookCalls_.clear();
  // The hook entries read "compos", the case name and the input flag. The list is emptied first,
  // so the absence of the entry for 常時 says something about this command only.
  Frame()->OnShowInputScreen();
  EXPECT_NE(std::find(hookCalls_.begin(), hookCalls_.end(), "compos 入力画面 1"), hookCalls_.end());
  EXPECT_EQ(std::find(hookCalls_.begin(), hookCalls_.end(), "compos 常時 1"), hookCalls_.end());
  Frame()->ActivateCaseWindow(WindowOf(c));
  EXPECT_EQ(theRepeatList->GetActiveCase(), c);
  ASSERT_TRUE(Frame()->CloseCaseWindow(WindowOf(c)));
  // From here on c is only compared as an address and must not be dereferenced, because the close
  // deleted the case.
  EXPECT_EQ(Frame()->GetLastNormalCase(), nullptr);
  EXPECT_NE(theRepeatList->GetActiveCase(), c);
  EXPECT_EQ(theRepeatList->GetActiveArcCase(), Frame()->GetActiveArcCase());
  // Activating the input screen now must not reach the deleted case.
  hookCalls_.clear();
  Frame()->HandleMessage(qv::UM_CASEACTIVATED, Windows()[0]->GetWindowNumber(), 0);
  Frame()->HandleMessage(qv::UM_CASEACTIVATED, Windows()[0]->GetWindowNumber(), 0);
  EXPECT_NE(std::find(hookCalls_.begin(), hookCalls_.end(), "compos 入力画面 1"), hookCalls_.end());
}

// Called with false, CloseAllCases asks nothing and takes the input screen along with the normal
// cases. The last window number falls back to -1, and theInteractiveClose must be 1 again at the
// end.
TEST_F(CasesTest, CloseAllCasesClosesSilentlyAndForgetsTheEditState) {
  BuildSite();
  ASSERT_NE(AddCase("常時", 0, 1, 0), nullptr);
  prompts_.shown.clear();
  theApp.CloseAllCases(false);
  EXPECT_TRUE(Windows().empty());
  EXPECT_TRUE(OkCancels().empty());
  EXPECT_EQ(Frame()->GetLastNormalCase(), nullptr);
  EXPECT_EQ(Frame()->GetLastWindowNumber(), -1);
  EXPECT_EQ(theInteractiveClose, 1);
  // With no window open a new case is the input screen again, and so is
  // the show-input-screen command.
  CCase* input = theApp.NewCase();
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->m_nInputScreen, 1);
  EXPECT_EQ(Titles(), Strings{"入力画面"});
  theApp.CloseAllCases(false);
  Frame()->OnShowInputScreen();
  EXPECT_EQ(Titles(), Strings{"入力画面"});
  ASSERT_NE(Frame()->GetActiveDocument(), nullptr);
  EXPECT_TRUE(Frame()->GetActiveDocument()->IsInputScreen());
  // BuildSite creates two shapes of kind 0. This input screen was opened after them, so its state
  // array must get its size of 2 when the case is made.
  EXPECT_EQ(Frame()->GetActiveCase()->GetStateSize(0), 2) << "sized to the site";
}

// Cancel at the save question must stop the command before anything is replaced. The unchanged
// pointer shows that the site object itself survived, and the modified flag stays 1.
TEST_F(CasesTest, NewSiteAsksFirstAndCancelKeepsTheSite) {
  BuildSite();
  ASSERT_NE(AddCase("常時", 0, 1, 0), nullptr);
  SetDataModified(1);
  answer_ = qv::IDCANCEL;
  CConditionList* before = theConditionList;
  theApp.OnNewSite();
  EXPECT_EQ(Questions().size(), 1u);
  EXPECT_EQ(theConditionList, before);
  EXPECT_EQ(Titles(), (Strings{"入力画面", "常時"}));
  EXPECT_EQ(theDataModified, 1);
}

// No at the save question drops the old site without saving it, and the settings dialog then opens
// once for the new one.
TEST_F(CasesTest, NewSiteStartsEmptyUnsavedAndInSiUnits) {
  BuildSite();
  ASSERT_NE(AddCase("常時", 0, 1, 0), nullptr);
  // The path, the modified flag and the unit switch get values a new site must not inherit, so the
  // checks below can see each reset.
  theDataPath = (dir_ / "old.kw5").string();
  SetDataModified(1);
  CUnitFilter::m_bSIUnit = 0;
  answer_ = qv::IDNO;
  int shown = 0;
  // The driver plays the user. GetFields hands out a form whose changes reach the dialog only
  // through SetFields, and xTo is already 100 before any input.
  CInputNewDataDlg::Driver::Set([&](CInputNewDataDlg& dlg) {
    ++shown;
    qv::SiteSettingsForm f = dlg.GetFields();
    EXPECT_EQ(f.xTo, 100.0);
    f.siteName = "新しい現場";
    dlg.SetFields(f);
    return dlg.TakeOK() ? qv::IDOK : qv::IDCANCEL;
  });
  theApp.OnNewSite();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Titles(), Strings{"入力画面"});
  EXPECT_EQ(theConditionList->GetShapeSize(0), 0);
  EXPECT_EQ(theConditionList->m_strSiteName, "新しい現場");
  EXPECT_TRUE(theDataPath.empty());
  EXPECT_EQ(CUnitFilter::m_bSIUnit, 1);
  EXPECT_EQ(theDataModified, 1) << "the site settings were taken";
  EXPECT_EQ(Frame()->GetTitle().utf8_string(), "Quenvale PRO Version5 - [無題]");
}

// Answering Yes is not enough to go on: if no file is chosen, the prompt reports IDCANCEL, so
// callers that test for it keep the unsaved site.
TEST_F(CasesTest, YesThenCancelledSaveAsStopsTheCaller) {
  qv::InstallFileCommands(theApp);
  // An empty optional from the chooser stands for a Save As the user cancelled.
  qv::SetFileChooser([](const qv::FileDialogRequest&) { return std::optional<std::string>(); });
  SetDataModified(1);
  answer_ = qv::IDYES;
  EXPECT_EQ(theApp.SaveModifiedPrompt(), qv::IDCANCEL);
  EXPECT_EQ(theDataModified, 1);
  // A new site asked this way keeps the unsaved site.
  CConditionList* before = theConditionList;
  theApp.OnNewSite();
  EXPECT_EQ(theConditionList, before);

  // Yes with a save that goes through answers Yes.
  const std::string path = (dir_ / "saved.kw5").string();
  // The path is captured by value because the chooser stays installed until TearDown, after this
  // local is gone.
  qv::SetFileChooser([path](const qv::FileDialogRequest&) { return std::optional<std::string>(path); });
  EXPECT_EQ(theApp.SaveModifiedPrompt(), qv::IDYES);
  EXPECT_EQ(theDataModified, 0);
}

}  // namespace
}  // namespace casetest
