// New case: the composition dialog, its refusals, Cancel, repeated-arc
// cases, and a picture of the dialog for a person to look at.
#include <algorithm>
#include <filesystem>

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "app/app.h"
#include "gui/gui_screenshot.h"
#include "app/child_frame.h"
#include "lib/shell/dialog_ids.h"
#include "app/core/globals.h"
#include "lib/shell/globals.h"
#include "app/dialogs/new_case_dlg.h"
#include "app/main_frame.h"
#include "cases_fixture.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"

namespace casetest {
namespace {

using Strings = std::vector<std::string>;

TEST_F(CasesTest, NewCaseDialogOffersTheSiteAndComposesTheCase) {
  BuildSite();
  CNewCaseDlg::Driver::Set([](CNewCaseDlg& dlg) {
    EXPECT_EQ(dlg.GetNameText(), "ケース1") << "the input screen counts";
    EXPECT_EQ(dlg.GetTerrainItems(), Strings{"地形1"}) << "a one-point terrain is not offered";
    EXPECT_EQ(dlg.GetSlideItems(), (Strings{"（繰返し円弧）", "すべり面1", "すべり面2"}));
    EXPECT_EQ(dlg.GetWaterItems(), (Strings{"（水位なし）", "水位1"}));
    EXPECT_EQ(dlg.GetTerrainSelection(), -1);
    EXPECT_FALSE(dlg.IsNoteShown());
    EXPECT_EQ(dlg.GetLoadRowCount(), 2);
    EXPECT_EQ(dlg.GetLoadText(1), "考慮せず");
    // The arguments are column, then row, with rows counted from 1. A click in column 2 toggles
    // the load, so this one switches on the second load, index 1 in the case.
    dlg.OnLoadGridClick(2, 2);
    EXPECT_EQ(dlg.GetLoadText(2), "考慮する");
    dlg.OnLoadGridClick(1, 1);  // the name column toggles nothing
    EXPECT_EQ(dlg.GetLoadText(1), "考慮せず");
    dlg.SelectTerrainItem(0);
    // The slip and water lists start with an entry that is no shape, so a shape's index is its
    // position less one: slip position 2 gives index 1 and water position 1 gives index 0.
    dlg.SelectSlideItem(2);
    dlg.SelectWaterItem(1);
    return dlg.TakeOK() ? qv::IDOK : qv::IDCANCEL;
  });
  CCase* c = theApp.NewCase();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Titles(), (Strings{"入力画面", "ケース1"}));
  EXPECT_EQ(Frame()->GetActiveCase(), c);
  EXPECT_EQ(c->GetCaseName(), "ケース1");
  EXPECT_EQ(c->GetActive(0), 0);
  EXPECT_EQ(c->GetActive(3), 1);
  EXPECT_EQ(c->GetActive(2), 0);
  EXPECT_FALSE(c->IsActive(4, 0));
  EXPECT_TRUE(c->IsActive(4, 1));
  EXPECT_TRUE(c->IsVisible(4, 1));
  EXPECT_FALSE(c->IsVisible(4, 0));
  EXPECT_EQ(theDataModified, 1);
  EXPECT_EQ(theInteractiveClose, 1);
  CCaseArray all;
  // The second argument says whether the input screen counts: one case without it, two with it.
  EXPECT_EQ(Frame()->GetAllCases(&all, false), 1);
  EXPECT_EQ(Frame()->GetAllCases(&all, true), 2);
}

TEST_F(CasesTest, NewCaseDialogRefusesEmptyAndDuplicateNamesAndMissingChoices) {
  BuildSite();
  ASSERT_NE(AddCase("常時", 0, 1, 0), nullptr);
  prompts_.shown.clear();
  CNewCaseDlg::Driver::Set([this](CNewCaseDlg& dlg) {
    // The number follows the count of cases including the input screen: that one and 常時 make 2.
    EXPECT_EQ(dlg.GetNameText(), "ケース2");
    // Each row has a single fault, so the message shows which check refused it. Terrain and slide
    // are list positions, with -1 for no choice.
    const struct {
      const char* name;
      int terrain, slide;
      const char* message;
    } refused[] = {
        {"", 0, 1, "ケース名は必ず入力してください。"},
        {"入力画面", 0, 1, "”入力画面” はすでに使われています。\n違うケース名を入力してください"},
        {"常時", 0, 1, "”常時” はすでに使われています。\n違うケース名を入力してください"},
        {"地震時", -1, 1, "地形を選択してください。"},
        {"地震時", 0, -1, "すべり面を選択してください。"},
    };
    for (const auto& r : refused) {
      // Cleared for every row, so the comparison below also proves that a refusal shows exactly
      // one message.
      prompts_.shown.clear();
      dlg.SetNameText(r.name);
      dlg.SelectTerrainItem(r.terrain);
      dlg.SelectSlideItem(r.slide);
      EXPECT_FALSE(dlg.TakeOK()) << r.name;
      EXPECT_EQ(Messages(), Strings{r.message});
      EXPECT_EQ(dlg.GetNameText(), r.name) << "the fields stay as entered";
    }
    // The same dialog goes on after five refusals, and only this accepted entry makes a case.
    dlg.SetNameText("地震時");
    dlg.SelectTerrainItem(0);
    dlg.SelectSlideItem(1);
    return dlg.TakeOK() ? qv::IDOK : qv::IDCANCEL;
  });
  ASSERT_NE(theApp.NewCase(), nullptr);
  EXPECT_EQ(Titles(), (Strings{"入力画面", "常時", "地震時"}));
}

TEST_F(CasesTest, CancelledNewCaseOpensNothing) {
  BuildSite();
  SetDataModified(0);
  CNewCaseDlg::Driver::Set([](CNewCaseDlg&) { return qv::IDCANCEL; });
  EXPECT_EQ(theApp.NewCase(), nullptr);
  EXPECT_EQ(Titles(), Strings{"入力画面"});
  EXPECT_EQ(theDataModified, 0);
  // The flag has to be 1 again after Cancel just as after OK.
  EXPECT_EQ(theInteractiveClose, 1);
}

TEST_F(CasesTest, RepeatedArcCaseHasNoSlipSurfaceAndAStarredTitle) {
  BuildSite();
  hookCalls_.clear();
  CCase* c = AddCase("円弧", 0, 0, 0);
  ASSERT_NE(c, nullptr);
  // Slip position 0 and water position 0 both leave their kind without an active shape, which is
  // stored as -1.
  EXPECT_EQ(c->GetActive(3), -1);
  EXPECT_EQ(c->GetActive(2), -1);
  EXPECT_EQ(c->IsRepeatCaseSetting(), 1);
  // The star belongs to the document's title, and the tab repeats it.
  EXPECT_EQ(WindowOf(c)->GetDocument()->GetTitle(), "*円弧");
  EXPECT_EQ(Frame()->GetNotebook()->GetPageText(1).utf8_string(), "*円弧");
  EXPECT_NE(std::find(hookCalls_.begin(), hookCalls_.end(), "tab 1"), hookCalls_.end());
}

TEST_F(CasesTest, RecomposingACaseKeepsItsNameOrRenamesIt) {
  BuildSite();
  // Load rows count from 1 here as in the dialog's grid, so {1} is the load at index 0, which the
  // click in the driver switches off again.
  CCase* c = AddCase("常時", 0, 1, 1, {1});
  ASSERT_NE(c, nullptr);
  CNewCaseDlg::Driver::Set([](CNewCaseDlg& dlg) {
    EXPECT_TRUE(dlg.IsNoteShown());
    EXPECT_EQ(dlg.GetTitle().utf8_string(), "ケース登録変更");
    EXPECT_EQ(dlg.GetNameText(), "常時");
    EXPECT_EQ(dlg.GetTerrainSelection(), 0);
    EXPECT_EQ(dlg.GetSlideSelection(), 1);
    EXPECT_EQ(dlg.GetWaterSelection(), 1);
    EXPECT_EQ(dlg.GetLoadText(1), "考慮する");
    dlg.SetNameText("常時2");
    dlg.SelectSlideItem(2);
    dlg.OnLoadGridClick(2, 1);
    return dlg.TakeOK() ? qv::IDOK : qv::IDCANCEL;
  });
  // Adding the case set the flag, so it is cleared to let the check at the end see only the
  // recomposition.
  SetDataModified(0);
  Frame()->OnChangeCaseEntry();
  // The case is changed in place: c still points to it, and its window's title follows the new
  // name.
  EXPECT_EQ(c->GetCaseName(), "常時2");
  EXPECT_EQ(WindowOf(c)->GetDocument()->GetTitle(), "常時2");
  EXPECT_EQ(c->GetActive(3), 1);
  EXPECT_FALSE(c->IsActive(4, 0));
  EXPECT_EQ(theDataModified, 1);
}

TEST_F(CasesTest, NewCaseDialogPicture) {
  BuildSite();
  CCaseArray cases;
  // The input screen is included because the proposed name counts it.
  Frame()->GetAllCases(&cases, true);
  CNewCaseDlg dlg(Frame());
  dlg.SetCaseData(theConditionList, &cases, nullptr);
  dlg.InitData();
  dlg.OnLoadGridClick(2, 1);
  dlg.Show();
  // Show returns at once, so pending events are handled here to let the window appear and paint
  // before the picture is taken.
  for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
  dlg.Update();
  EXPECT_TRUE(qvtest::SaveClientPng(&dlg, "new_case_dialog.png"));
  dlg.Hide();
}

}  // namespace
}  // namespace casetest
