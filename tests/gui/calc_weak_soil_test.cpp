// The embankment crack on soft ground through its dialog: a start without
// an embankment stratum is refused, the embankment-stratum dialog sets the
// fill and the crack depth, the search fills the grid with the deciding
// arc the engine gives for the crack, and a picture of the dialog after
// the calculation is saved.  The command asks before it clears results of
// another kind of arc calculation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "lib/shell/globals.h"
#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/calc_weak_soil_dlg.h"
#include "gui/gui_screenshot.h"
#include "lib/controls/spread_sheet.h"
#include "lib/engine/soft_ground_fixture.h"
#include "lib/engine/ui/repeat_weak_stratum_dlg.h"
#include "lib/sitemodel/unit_filter.h"
#include "lib/shell/prompt_recorder.h"

namespace {

class WeakSoilDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prompts.agree = true;
    ui.kase = &site.kase;
    ui.arcCase = &site.arc;
    ui.list = &site.list;
    ui.repeats = &site.repeats;
    ui.redraw = [this] { ++redraws; };
  }
  void TearDown() override {
    qv::SetCalcModalHook(nullptr);
    SetDataModified(0);
  }
  qv::testing::SoftGround site;
  qv::RepeatedArcUi ui;
  qv::RecordingPrompts prompts;
  int redraws = 0;
};

TEST_F(WeakSoilDialogTest, EmbankmentSetSearchedAndPictured) {
  bool ran = false;
  qv::SetCalcModalHook([&](wxDialog& d) -> int {
    if (auto* weak = dynamic_cast<CRepeatWeakStratumDlg*>(&d)) {
      // Stratum 1 (the fill) with a crack of 2 m; "(未設定)" comes first.
      EXPECT_EQ(weak->GetStratumChoice()->GetCount(), 4u);
      weak->GetStratumChoice()->SetSelection(1);
      weak->GetCrackBox()->SetValue(true);
      weak->GetDepthEdit()->SetValue("abc");
      EXPECT_FALSE(weak->TakeOK());  // not a number: nothing written
      EXPECT_EQ(site.arc.GetWeakSoil(), -1);
      weak->GetDepthEdit()->SetValue("2.0");
      EXPECT_TRUE(weak->TakeOK());
      return wxID_OK;
    }
    auto* dlg = dynamic_cast<CCalcWeakSoilDlg*>(&d);
    if (!dlg) return wxID_CANCEL;
    ran = true;
    EXPECT_FALSE(dlg->IsGraphButtonShown());
    EXPECT_EQ(dlg->GetCrackLabel(), "(未設定)");
    dlg->OnStart();
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"盛土地層が指定されていません。"});
    EXPECT_EQ(site.arc.GetResultMesh(), nullptr);
    prompts.shown.clear();
    dlg->OnCrack();
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"亀裂の深さには 0 以上の数値を入力してください。"});
    prompts.shown.clear();
    EXPECT_EQ(dlg->GetCrackLabel(), "盛土領域 ： 盛土\n( 最深部の亀裂 2.000 m )");
    dlg->OnStart();
    EXPECT_TRUE(prompts.Texts().empty()) << prompts.Texts().front();
    // The deciding arc is the one the engine's crack search gives.
    qv::testing::SoftGround direct;
    direct.MakeCrackCase(2.0);
    const CRepMeshPoint* least = direct.Run()->GetMinFs();
    EXPECT_EQ(site.arc.GetResultKind(), CArcCase::kEmbankmentCrack);
    EXPECT_EQ(site.arc.GetMinFs(), least->m_dFs);
    CSpreadSheet7* grid = dlg->GetResultGrid();
    EXPECT_EQ(grid->GetText(5, 1), CUnitFilter::ValidValStr(least->m_dFs, 13));
    EXPECT_EQ(std::stod(grid->GetText(4, 1)), least->m_dR);
    dlg->Show();
    for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
    EXPECT_TRUE(qvtest::SaveClientPng(dlg, "weak_soil_dialog.png"));
    dlg->Hide();
    return wxID_CANCEL;
  });
  qv::RunWeakSoilCommand(ui);
  EXPECT_TRUE(ran);
  // The case stays a crack case with its results and settings.
  EXPECT_EQ(site.arc.m_bSoftCrack, 1);
  EXPECT_EQ(site.arc.m_dCrackDepth, 2.0);
  EXPECT_NE(site.arc.GetResultMesh(), nullptr);
  EXPECT_GT(redraws, 0);
}

TEST_F(WeakSoilDialogTest, OtherResultsAreClearedOnlyOnYes) {
  int shown = 0;
  qv::SetCalcModalHook([&](wxDialog&) {
    ++shown;
    return wxID_CANCEL;
  });
  site.Run();  // a plain search's results
  prompts.agree = false;
  qv::RunWeakSoilCommand(ui);
  ASSERT_EQ(prompts.Texts().size(), 1u);
  EXPECT_EQ(prompts.Texts()[0],
            "「繰り返し円弧計算」で計算されているケースです。\n"
            "「軟弱地盤の盛土亀裂計算」に変更すると計算結果がクリアされますがよろしいですか？");
  EXPECT_EQ(shown, 0);
  EXPECT_NE(site.arc.GetResultMesh(), nullptr);
  EXPECT_EQ(site.arc.m_bSoftCrack, 0);
  prompts.agree = true;
  qv::RunWeakSoilCommand(ui);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(site.arc.GetResultMesh(), nullptr);
  // A crack case with results opens without a question.
  prompts.shown.clear();
  site.MakeCrackCase(2.0);
  site.Run();
  qv::RunWeakSoilCommand(ui);
  EXPECT_TRUE(prompts.Texts().empty());
  EXPECT_EQ(shown, 2);
  EXPECT_NE(site.arc.GetResultMesh(), nullptr);
}

}  // namespace
