// The soil-removal and counterweight-fill dialogs, each run from its menu
// command on the sample site's case: inputs set from the case's own ground,
// Calculate, the result list, the report in the print preview (screenshots
// of the dialog and the preview go to the build folder), a refused field
// named in the message.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/listctrl.h>

#include "app/core/command_ids.h"
#include "app/core/globals.h"
#include "app/klvwin_view.h"
#include "gui_screenshot.h"
#include "lib/planning/branch_surface.h"
#include "lib/planning/profile.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/ui/study_dlgs.h"
#include "lib/shell/globals.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/case.h"
#include "report/base/prn_klv.h"
#include "section_view_fixture.h"
#include "study_dialog_driver.h"

namespace {

class EarthworkDialogs : public qvtest::SectionViewTest {
 protected:
  void SetUp() override {
    CPrnKLV::SetTemplateFolderOverride(std::string(QV_SOURCE_DIR) + "/src/resources/PrnFiles");
    ASSERT_NO_FATAL_FAILURE(OpenSectionView("earthwork dialogs"));
    ASSERT_TRUE(theTaisakukou);
  }
  void TearDown() override {
    if (theTaisakukou) theTaisakukou->SetMode(CTaisakukou::kIdle);
    CloseSectionView();
    CPrnKLV::SetTemplateFolderOverride("");
  }
  qv::RecordingPrompts prompts;
};

std::string Num(double v) { return std::to_string(v); }

TEST_F(EarthworkDialogs, EachRunsFromItsMenuCalculatesAndPreviewsItsReport) {
  CCase* kase = doc->GetCase();
  kase->m_dPlanFsN = 1.5;
  // The sample case's mass: its head and toe on the ground.
  CStepRunner runner;
  std::string why;
  ASSERT_TRUE(runner.SetCase(theConditionList, kase, &why)) << why;
  const auto base = MakeBranchBase(runner.Input(), &why);
  ASSERT_TRUE(base) << why;
  const auto& ground = runner.Input().section.terrain;
  const double head = qv::earthwork::LineY(ground, base->HeadX());
  const double toe = qv::earthwork::LineY(ground, base->ToeX());
  ASSERT_GT(head, toe + 2);
  struct Case {
    int mode, command;
    std::vector<std::pair<std::string, std::string>> inputs;
    const char* volume;  // the grid's volume column
  } cases[] = {
      // Base widths on a base 1 m under the head, the outer end found.
      {CTaisakukou::kSoilRemoval,
       qv::ID_SOIL_REMOVAL,
       {{"計算方法", "1"},
        {"基面高", Num(head - 1)},
        {"法高", "5"},
        {"法勾配 1:n", "1"},
        {"小段幅", "1"},
        {"小段勾配", "0"},
        {"開始", "2"},
        {"終了", "6"},
        {"ピッチ", "2"}},
       "切土量"},
      // Crown heights at the toe, the crown's inner end on the slope.
      {CTaisakukou::kCounterweightFill,
       qv::ID_COUNTERWEIGHT_FILL,
       {{"計算方法", "0"},
        {"天端内端", "1"},
        {"盛土材", "1"},
        {"天端幅", "3"},
        {"法高", "5"},
        {"法勾配 1:n", "1.5"},
        {"小段幅", "1"},
        {"小段勾配", "0"},
        {"開始", Num(toe + 0.5)},
        {"終了", Num(toe + 1.5)},
        {"ピッチ", "0.5"}},
       "盛土量"},
  };
  for (const Case& k : cases) {
    const std::string tag = "mode " + std::to_string(k.mode);
    bool calculated = false, previewed = false;
    qvtest::StudyDialogHook hook([&](CStudyDlg& dlg) {
      for (const auto& [label, text] : k.inputs) qvtest::TypeIntoStudyField(dlg, label, text);
      SetDataModified(0);
      calculated = dlg.Calculate();
      if (!calculated) return;
      EXPECT_EQ(dlg.GetResults()->GetItemCount(), 3) << tag;
      EXPECT_EQ(dlg.GetForm().Columns()[9], k.volume);
      for (const auto& row : dlg.GetForm().Rows()) EXPECT_EQ(row.back(), "") << tag;  // every row computed
      EXPECT_EQ(theDataModified, 1) << tag;
      wxTheApp->Yield(true);
      EXPECT_TRUE(qvtest::SaveClientPng(&dlg, "earthwork_dlg_mode" + std::to_string(k.mode) + ".png"));
      dlg.PrintReport(1);
      wxPreviewFrame* preview = qvtest::FindPreviewFrame();
      if (!preview) return;
      previewed = true;
      preview->SetSize(900, 1000);
      for (int i = 0; i < 20; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
      }
      EXPECT_TRUE(qvtest::SaveClientPng(preview, "earthwork_preview_mode" + std::to_string(k.mode) + ".png"));
      preview->Close(true);
      for (int i = 0; i < 5; ++i) wxTheApp->Yield(true);
      const std::size_t before = prompts.Texts().size();
      qvtest::TypeIntoStudyField(dlg, "小段幅", "abc");
      EXPECT_FALSE(dlg.Calculate()) << tag;
      ASSERT_GT(prompts.Texts().size(), before) << tag;
      EXPECT_NE(prompts.Texts().back().find("小段幅"), std::string::npos) << prompts.Texts().back();
    });
    EXPECT_TRUE(view->RunCommand(k.command)) << tag;
    EXPECT_EQ(hook.shown, 1) << tag << (prompts.Texts().empty() ? "" : prompts.Texts().back());
    EXPECT_TRUE(calculated) << tag << (prompts.Texts().empty() ? "" : prompts.Texts().back());
    EXPECT_TRUE(previewed) << tag;
    EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle) << tag;
  }
}

}  // namespace
