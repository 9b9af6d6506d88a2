// The frame's other commands of this group (dropped files, site settings,
// check sheet, mouse input) and the naming dialogs.
#include <filesystem>

#include "app/app.h"
#include "app/child_frame.h"
#include "app/core/command_ids.h"
#include "lib/shell/dialog_ids.h"
#include "app/core/globals.h"
#include "lib/shell/globals.h"
#include "app/dialogs/input_new_data_dlg.h"
#include "app/dialogs/name_dlgs.h"
#include "calc/ui/slide_name_dlg.h"
#include "app/klvwin_view.h"
#include "app/main_frame.h"
#include "cases_fixture.h"
#include "checksheet/moridokou_hantei.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"

namespace fs = std::filesystem;

namespace casetest {
namespace {

using Strings = std::vector<std::string>;

TEST_F(CasesTest, DroppedFilesOpenDataFilesAndSendMsDosFilesToTheImport) {
  fs::copy_file(fs::path(QV_SOURCE_DIR) / "examples/sample-site.kw5", dir_ / "site.kw5");
  fs::copy_file(fs::path(QV_SOURCE_DIR) / "examples/sample-site.kw5", dir_ / "SITE.KLV");
  // A data file named ".KLV" goes to the MS-DOS import, which refuses it.
  Frame()->OnDropFile((dir_ / "SITE.KLV").string());
  EXPECT_EQ(theDroppedPath, (dir_ / "SITE.KLV").string());
  EXPECT_TRUE(theDataPath.empty());
  EXPECT_EQ(Titles(), Strings{"入力画面"});
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("ＭＳ－ＤＯＳ"), std::string::npos);

  Frame()->OnDropFile((dir_ / "site.kw5").string());
  EXPECT_EQ(theDataPath, (dir_ / "site.kw5").string());
  EXPECT_GT(Windows().size(), 1u);
  // The opened cases are the documents' own.
  CCaseArray cases;
  EXPECT_EQ(Frame()->GetAllCases(&cases, true), static_cast<int>(Windows().size()));
  EXPECT_EQ(Windows()[0]->GetDocument()->IsInputScreen(), true);
}

TEST_F(CasesTest, SiteSettingsDialogShowsWidthsAndDirection) {
  theConditionList->m_dXMin = 10;
  theConditionList->m_dXMax = 60;
  CInputNewDataDlg::Driver::Set([](CInputNewDataDlg& dlg) {
    EXPECT_EQ(dlg.GetXWidthText(), "50.0");
    EXPECT_EQ(dlg.GetYWidthText(), "100.0");
    EXPECT_FALSE(dlg.IsDirectionEnabled()) << "automatic direction";
    qv::SiteSettingsForm f = dlg.GetFields();
    f.direction = 2;
    f.xFrom = 200;
    dlg.SetFields(f);
    EXPECT_TRUE(dlg.IsDirectionEnabled());
    EXPECT_EQ(dlg.GetXWidthText(), "140.0");
    EXPECT_TRUE(dlg.TakeOK());
    EXPECT_EQ(dlg.GetSlopeDirection(), 2);
    return qv::IDOK;
  });
  // A zoomed view is fitted again to show the new range.
  CKLVwinView* view = Windows()[0]->GetView();
  ASSERT_NE(view, nullptr);
  view->OnZoomIn();
  view->ZoomAtPoint({100, 100});
  ASSERT_TRUE(view->GetViewInf().m_bZoomed);
  Frame()->OnSiteSettings();
  EXPECT_FALSE(view->GetViewInf().m_bZoomed);
  EXPECT_EQ(theConditionList->m_dXMin, 60);
  EXPECT_EQ(theConditionList->m_dXMax, 200);
  EXPECT_EQ(theConditionList->GetNorimenProperty(), 2);
  EXPECT_EQ(theDataModified, 1);

  // The dialog shows the stored direction; going back to automatic alone is
  // a change to be saved.
  SetDataModified(0);
  CInputNewDataDlg::Driver::Set([](CInputNewDataDlg& dlg) {
    EXPECT_TRUE(dlg.IsDirectionEnabled()) << "manual direction";
    EXPECT_EQ(dlg.GetFields().direction, 2);
    qv::SiteSettingsForm f = dlg.GetFields();
    f.direction = 0;
    dlg.SetFields(f);
    EXPECT_TRUE(dlg.TakeOK());
    return qv::IDOK;
  });
  Frame()->OnSiteSettings();
  EXPECT_EQ(theConditionList->GetNorimenProperty(), 0);
  EXPECT_EQ(theDataModified, 1);
}

TEST_F(CasesTest, CheckSheetMarksModifiedOnlyWhenTheAnswersChanged) {
  qv::GetFrameHooks().checkSheetDialog = [] {};
  SetDataModified(0);
  Frame()->OnCheckSheet();
  EXPECT_EQ(theDataModified, 0);
  qv::GetFrameHooks().checkSheetDialog = [] { theMoridokouHantei->m_strRemarks = "変更"; };
  Frame()->OnCheckSheet();
  EXPECT_EQ(theDataModified, 1);
}

TEST_F(CasesTest, MouseInputAndStratumNamesToggle) {
  theMouseInput = 0;
  Frame()->OnMouseInput();
  EXPECT_EQ(theMouseInput, 1);
  wxUpdateUIEvent update(qv::ID_MOUSE_INPUT);
  Frame()->ProcessWindowEvent(update);
  EXPECT_TRUE(update.GetEnabled());
  EXPECT_TRUE(update.GetChecked());
  Frame()->OnMouseInput();
  EXPECT_EQ(theMouseInput, 0);
  // On a normal case window the command is off and switches the input off.
  BuildSite();
  ASSERT_NE(AddCase("A", 0, 1, 0), nullptr);
  theMouseInput = 1;
  wxUpdateUIEvent onCase(qv::ID_MOUSE_INPUT);
  Frame()->ProcessWindowEvent(onCase);
  EXPECT_FALSE(onCase.GetEnabled());
  EXPECT_EQ(theMouseInput, 0);
  const bool names = CSpStratum::m_bShowName;
  Frame()->OnStratumNames();
  EXPECT_EQ(CSpStratum::m_bShowName, !names);
  Frame()->OnStratumNames();
}

TEST_F(CasesTest, NamingDialogs) {
  BuildSite();
  CCase* a = AddCase("A", 0, 1, 0);
  ASSERT_NE(AddCase("B", 0, 1, 0), nullptr);
  CCaseArray cases;
  Frame()->GetAllCases(&cases, true);

  CChangeCaseNameDlg rename(Frame());
  rename.SetData(a, &cases);
  rename.SetNameText("入力画面");
  EXPECT_FALSE(rename.TakeOK());
  rename.SetNameText("B");
  EXPECT_FALSE(rename.TakeOK());
  rename.SetNameText("A");
  EXPECT_TRUE(rename.TakeOK());
  EXPECT_EQ(Messages(), (Strings{"\"入力画面\"は予約されています。\n違うケース名を入力してください",
                                 "\"B\" はすでに使われています。\n違うケース名を入力してください"}));

  CInputTreeDataDlg data(Frame());
  data.SetKind(0, 3);
  CInputTreeDataDlg::Driver::Set([](CInputTreeDataDlg& d) {
    EXPECT_EQ(d.GetNameText(), "新規すべり面データ");
    d.SetNameText("S-1");
    return d.TakeOK() ? qv::IDOK : qv::IDCANCEL;
  });
  EXPECT_EQ(data.DoModal(), qv::IDOK);
  EXPECT_EQ(data.GetDataName(), "S-1");
  CInputTreeDataDlg::Driver::Set(nullptr);

  CInputTreeDataDlg2 range(Frame(), 3);
  CInputTreeDataDlg2::Driver::Set([](CInputTreeDataDlg2& d) {
    EXPECT_EQ(d.GetNameText(), "中心範囲 4");
    d.SelectRangeType(2);
    return d.TakeOK() ? qv::IDOK : qv::IDCANCEL;
  });
  EXPECT_EQ(range.DoModal(), qv::IDOK);
  EXPECT_EQ(range.GetRangeType(), 2);
  CInputTreeDataDlg2::Driver::Set(nullptr);

  CSpSlideFace face;
  face.SetName("円弧");
  CSlideNameDlg slide(Frame());
  slide.SetSlideFace(&face);
  EXPECT_EQ(slide.GetNameText(), "円弧");
  slide.SetNameText("すべり面ＡＢＣＤＥ");  // 18 bytes in CP932
  EXPECT_FALSE(slide.TakeOK());
  EXPECT_EQ(face.GetName(), "円弧");
  slide.SetNameText("すべり面ＡＢＣ");  // 14 bytes
  EXPECT_TRUE(slide.TakeOK());
  EXPECT_EQ(face.GetName(), "すべり面ＡＢＣ");
}

// Enter anywhere but on OK goes on to the next control: the site settings
// and the new-centre-range dialogs stay open while the user moves through
// their fields with Enter.
TEST_F(CasesTest, EnterInTheSiteAndCentreRangeDialogsMovesOn) {
  auto pump = [] {
    for (int i = 0; i < 10; ++i) wxTheApp->Yield(true);
  };
  // Enter on a window; returns the window that has the focus afterwards.
  auto enterIn = [&](wxWindow* w) -> wxWindow* {
    w->SetFocus();
    pump();
    EXPECT_EQ(wxWindow::FindFocus(), w);
    wxKeyEvent k(wxEVT_CHAR_HOOK);
    k.m_keyCode = WXK_RETURN;
    k.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(k);
    pump();
    return wxWindow::FindFocus();
  };
  {
    CInputNewDataDlg dlg(Frame());
    dlg.SetConditionList(theConditionList);
    dlg.InitData();
    dlg.Show();
    pump();
    struct Case {
      int from;
      int to;
    };
    // X from -> X to, X to -> Y from, the site name -> the survey line name.
    for (const Case& c : {Case{1291, 1092}, Case{1092, 1094}, Case{1312, 1293}}) {
      SCOPED_TRACE(c.from);
      wxWindow* from = dlg.FindWindow(c.from);
      wxWindow* to = dlg.FindWindow(c.to);
      ASSERT_NE(from, nullptr);
      ASSERT_NE(to, nullptr);
      // A numeric edit is a panel around its text control.
      wxWindow* fromText = from->GetChildren().empty() ? from : from->GetChildren().front();
      wxWindow* now = enterIn(fromText);
      ASSERT_NE(now, nullptr);
      EXPECT_TRUE(now == to || to->IsDescendant(now));
    }
    dlg.Hide();
  }
  {
    CInputTreeDataDlg2 dlg(Frame(), 0);
    dlg.Show();
    pump();
    wxWindow* kinds = dlg.FindWindow(1184);
    ASSERT_NE(kinds, nullptr);
    wxWindow* now = enterIn(kinds);
    EXPECT_NE(now, kinds);
    EXPECT_NE(now, nullptr);
    dlg.Hide();
  }
}

}  // namespace
}  // namespace casetest
