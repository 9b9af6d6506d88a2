// The road cut-and-fill study run from its menu command on the sample
// site's case: the road's inputs typed into the dialog (the slope segments
// in its table), Calculate, the result list, the report in the print
// preview (screenshots go to the build folder), a refused slope value
// named in the message, and the report as PDF and word-processor document
// in build/reports.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/listctrl.h>
#include <wx/print.h>

#include <filesystem>

#include "app/core/command_ids.h"
#include "app/core/globals.h"
#include "app/klvwin_view.h"
#include "gui_screenshot.h"
#include "lib/base/sentinel.h"
#include "lib/planning/branch_surface.h"
#include "lib/planning/road/road_form.h"
#include "lib/planning/step_runner.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/ui/study_dlgs.h"
#include "lib/shell/globals.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/case.h"
#include "lib/planning/road/road_state.h"
#include "report/base/prn_klv.h"
#include "section_view_fixture.h"
#include "study_dialog_driver.h"

namespace {

class RoadDialog : public qvtest::SectionViewTest {
 protected:
  void SetUp() override {
    CPrnKLV::SetTemplateFolderOverride(std::string(QV_SOURCE_DIR) + "/src/resources/PrnFiles");
    ASSERT_NO_FATAL_FAILURE(OpenSectionView("road cut and fill"));
    ASSERT_TRUE(theTaisakukou);
  }
  void TearDown() override {
    if (theTaisakukou) theTaisakukou->SetMode(CTaisakukou::kIdle);
    CloseSectionView();
    CPrnKLV::SetTemplateFolderOverride("");
  }
  qv::RecordingPrompts prompts;
};

std::string Text(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

TEST_F(RoadDialog, RunsFromItsMenuCalculatesPreviewsAndPrints) {
  CCase* kase = doc->GetCase();
  kase->m_dPlanFsN = 1.5;
  // Over the sample's slip surface: centre positions across its middle at
  // the ground's height there.
  CStepRunner runner;
  std::string why;
  ASSERT_TRUE(runner.SetCase(theConditionList, kase, &why)) << why;
  const auto base = MakeBranchBase(runner.Input(), &why);
  ASSERT_TRUE(base) << why;
  const double x0 = std::min(base->xL, base->xR), x1 = std::max(base->xL, base->xR);
  const double xm = (x0 + x1) / 2, span = x1 - x0;
  const auto& ground = runner.Input().section.terrain;
  double ym = ground.front().y;
  for (std::size_t i = 0; i + 1 < ground.size(); ++i)
    if (ground[i].x <= xm && xm <= ground[i + 1].x)
      ym = ground[i].y +
           (ground[i + 1].y - ground[i].y) * (xm - ground[i].x) / (ground[i + 1].x - ground[i].x);

  bool calculated = false, previewed = false;
  qvtest::StudyDialogHook hook([&](CStudyDlg& dlg) {
    for (const auto& [label, text] : std::vector<std::pair<std::string, std::string>>{
             {"計算方法", "0"},
             {"左側 路面 水平距離", "3"},
             {"右側 路面 水平距離", "3"},
             {"左側 路面 勾配", "0.02"},
             {"右側 路面 勾配", "0.02"},
             {"固定値 (位置変化: 標高, 標高変化: 位置)", Text(ym)},
             {"開始", Text(xm - span / 4)},
             {"終了", Text(xm + span / 4)},
             {"ピッチ", Text(span / 8)},
             {"盛土材 湿潤重量 γt", "19"},
             {"盛土材 粘着力 c", "5"},
             {"盛土材 内部摩擦角 φ", "30"}})
      qvtest::TypeIntoStudyField(dlg, label, text);
    // Every side and group: one tier of 5 m at 1:1.5 (cut) or 1:1.8 (fill).
    for (int r = 0; r < CKiriMoriData::kSlopes; ++r) {
      qvtest::TypeIntoStudyControl(dlg.GetTableControl(1, r * 6 + 0), r < 6 ? "1.5" : "1.8");
      qvtest::TypeIntoStudyControl(dlg.GetTableControl(1, r * 6 + 1), "5");
      qvtest::TypeIntoStudyControl(dlg.GetTableControl(1, r * 6 + 4), "1");
    }
    SetDataModified(0);
    calculated = dlg.Calculate();
    if (!calculated) return;
    EXPECT_EQ(dlg.GetResults()->GetItemCount(), 5);
    EXPECT_EQ(theDataModified, 1);
    const auto& rows = Road(*theTaisakukou).m_kiriMori.m_rows[0];
    int computed = 0;
    for (const auto& r : rows) computed += r && qv::isvalids(r->m_dFsN);
    EXPECT_GT(computed, 0) << (rows.empty() || !rows[0] ? "" : rows[0]->m_strReason);
    wxTheApp->Yield(true);
    EXPECT_TRUE(qvtest::SaveClientPng(&dlg, "road_dlg.png"));
    dlg.PrintReport(1);
    if (wxPreviewFrame* preview = qvtest::FindPreviewFrame()) {
      previewed = true;
      preview->SetSize(900, 1000);
      for (int i = 0; i < 20; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
      }
      EXPECT_TRUE(qvtest::SaveClientPng(preview, "road_preview.png"));
      preview->Close(true);
      for (int i = 0; i < 5; ++i) wxTheApp->Yield(true);
    }
    // A count that is no whole number is refused naming its cell.
    const std::size_t before = prompts.Texts().size();
    qvtest::TypeIntoStudyControl(dlg.GetTableControl(1, 9 * 6 + 4), "1.5");
    EXPECT_FALSE(dlg.Calculate());
    ASSERT_GT(prompts.Texts().size(), before);
    EXPECT_NE(prompts.Texts().back().find("盛土 右側 1段目 回数"), std::string::npos)
        << prompts.Texts().back();
  });
  EXPECT_TRUE(view->RunCommand(qv::ID_ROAD_CUT_FILL));
  EXPECT_EQ(hook.shown, 1) << (prompts.Texts().empty() ? "" : prompts.Texts().back());
  EXPECT_TRUE(calculated) << (prompts.Texts().empty() ? "" : prompts.Texts().back());
  EXPECT_TRUE(previewed);
  EXPECT_EQ(theTaisakukou->GetMode(), CTaisakukou::kIdle);
}

}  // namespace
