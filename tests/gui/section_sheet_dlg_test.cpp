// The section-sheet dialog without the CAD drawing: the layout loads from
// the flow data, a pattern change saves it and places the blocks, the
// arrows work in the manual pattern only, CAD output and A3 print say they
// are not there yet, and a CAD file that cannot be written is reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>

#include "lib/shell/globals.h"
#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/safty_danmen_cad_dlg.h"
#include "gui/gui_screenshot.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/safty_danmen.h"
#include "lib/shell/prompt_recorder.h"

namespace {

class SectionSheetDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prompts.agree = true;
    flow.m_nPaper = 3;
    flow.m_nScale = 500;
  }
  void TearDown() override {
    SetDataModified(0);
    CSaftyDanmenCadDlg::SetCadWriter({});
    CSaftyDanmenCadDlg::SetFileChooser({});
  }
  CConditionList list;
  CSaftyDanmen flow;
  qv::RecordingPrompts prompts;
};

TEST_F(SectionSheetDialogTest, LayoutPatternsAndManualNudge) {
  CSaftyDanmenCadDlg dlg(nullptr);
  dlg.SetData(&list, nullptr, &flow);
  dlg.LoadLayout();
  EXPECT_EQ(dlg.GetPaper()->GetSelection(), 3);
  EXPECT_EQ(dlg.GetScale()->GetValue(), 500);
  EXPECT_TRUE(dlg.GetPattern(0)->GetValue());
  EXPECT_FALSE(dlg.GetArrow(0)->IsEnabled());
  EXPECT_FALSE(dlg.GetMove(0)->IsEnabled());
  // Pattern B places the flow chart; the arrows do nothing there.
  dlg.GetPattern(1)->SetValue(true);
  dlg.OnLayoutChanged();
  EXPECT_EQ(flow.GetCadPos()->pattern, 1);
  EXPECT_DOUBLE_EQ(flow.GetCadPos()->x[1], 1.0);
  const sCadDanmenPos placed = *flow.GetCadPos();
  dlg.OnNudge(0);
  EXPECT_EQ(*flow.GetCadPos(), placed);
  // Manual: only the flagged block moves, from where pattern B put it.
  dlg.GetPattern(3)->SetValue(true);
  dlg.OnLayoutChanged();
  EXPECT_TRUE(dlg.GetArrow(0)->IsEnabled());
  dlg.GetMove(1)->SetValue(true);
  dlg.SaveLayout();
  SetDataModified(0);
  dlg.OnNudge(3);
  EXPECT_DOUBLE_EQ(flow.GetCadPos()->x[1], 1.1);
  EXPECT_TRUE(theDataModified);  // the layout is saved with the site
  EXPECT_DOUBLE_EQ(flow.GetCadPos()->x[0], placed.x[0]);
  dlg.GetPaper()->SetSelection(4);
  dlg.OnLayoutChanged();
  EXPECT_EQ(flow.m_nPaper, 4);
  dlg.Show();
  for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
  EXPECT_TRUE(qvtest::SaveClientPng(&dlg, "section_sheet_dialog.png"));
  dlg.Hide();
  EXPECT_TRUE(prompts.Texts().empty());
}

TEST_F(SectionSheetDialogTest, CadOutputAndPrintAnswerAndAFailedSaveIsReported) {
  {
    CSaftyDanmenCadDlg dlg(nullptr);
    dlg.SetData(&list, nullptr, &flow);
    dlg.LoadLayout();
    dlg.OnPrintA3();
    dlg.OnCadOutput();
    ASSERT_EQ(prompts.Texts().size(), 2u);
    EXPECT_EQ(prompts.Texts()[0], "安定解析断面図の A3 印刷はまだ使用できません。");
    EXPECT_EQ(prompts.Texts()[1].rfind("安定解析断面図のCAD出力はまだ使用できません。", 0), 0u);
    EXPECT_EQ(dlg.GetClosedCode(), wxID_OK);
  }
  prompts.shown.clear();
  CSaftyDanmenCadDlg::SetFileChooser([](wxWindow*) { return std::string("/no/such/dir/sheet.dxf"); });
  CSaftyDanmenCadDlg::SetCadWriter([](const std::string&, const CSaftyDanmenCadDlg&, std::string* error) {
    *error = "書き込みできません";
    return false;
  });
  CSaftyDanmenCadDlg dlg(nullptr);
  dlg.SetData(&list, nullptr, &flow);
  dlg.LoadLayout();
  dlg.OnCadOutput();
  ASSERT_EQ(prompts.Texts().size(), 1u);
  EXPECT_EQ(prompts.Texts()[0],
            "ファイル \"/no/such/dir/sheet.dxf\" に保存できませんでした。\n書き込みできません");
  // A cancelled file choice writes nothing and says nothing.
  prompts.shown.clear();
  CSaftyDanmenCadDlg::SetFileChooser([](wxWindow*) { return std::string(); });
  dlg.OnCadOutput();
  EXPECT_TRUE(prompts.Texts().empty());
}

}  // namespace
