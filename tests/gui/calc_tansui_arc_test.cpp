// The impounded-water dialog over repeated arcs on a reservoir embankment:
// the search of two rising and two falling levels fills the level grid
// with each level's least safety factor (red below the planned factor),
// the direction radios switch the rows, the arc list shows a level's arcs,
// and pictures of the dialog and of the section with the levels are saved.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcmemory.h>

#include "lib/shell/globals.h"
#include "app/core/view_draw.h"
#include "calc/tansui_arc_logic.h"
#include "calc/ui/calc_arc_tansui_dlg.h"
#include "calc/ui/calc_arc_tansui_info_dlg.h"
#include "calc/safety_details.h"
#include "calc/ui/calc_safety_rate_dlg.h"
#include "calc/ui/slide_name_dlg.h"
#include "gui/slip_name_answer.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/repeat_small_dlgs.h"
#include "gui/gui_screenshot.h"
#include "lib/base/ui/wx_dc.h"
#include "lib/controls/spread_sheet.h"
#include "lib/planning/impounded_water/reservoir_fixture.h"
#include "lib/planning/ui/tansui_dlgs.h"
#include "lib/sitemodel/unit_filter.h"
#include "lib/shell/prompt_recorder.h"

namespace {

class TansuiArcDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The conditions are the fixture's: the conditions dialog answers OK.
    CTansuiArc::SetJoukenDialog([](CTansuiArc&) { return 1; });
    prompts.agree = true;
    ui.kase = &site.kase;
    ui.arcCase = &site.arc;
    ui.tansui = &site.tansui;
    ui.list = &site.list;
    ui.repeats = &site.repeats;
    ui.redraw = [this] { ++redraws; };
  }
  void TearDown() override {
    qv::InstallTansuiDialogs();  // the program's own dialogs again for later tests
    qv::SetCalcModalHook(nullptr);
    SetDataModified(0);
  }
  qv::testing::Reservoir site;
  qv::TansuiArcUi ui;
  qv::RecordingPrompts prompts;
  int redraws = 0;
};

void Settle(wxWindow* w) {
  for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
  w->Update();
}

TEST_F(TansuiArcDialogTest, LevelsCalculatedShownAndPictured) {
  bool ran = false, listed = false, printItems = false;
  qv::SetCalcModalHook([&](wxDialog& d) -> int {
    if (dynamic_cast<CCalcRepeatPrint*>(&d)) {
      printItems = true;
      return wxID_CANCEL;
    }
    if (auto* info = dynamic_cast<CCalcArcTansuiInfoDlg*>(&d)) {
      listed = true;
      // The level's arcs, least normal Fs first and in red.
      const auto& res = info->GetResults();
      EXPECT_GT(res.size(), 10u);
      EXPECT_EQ(info->GetGrid()->Model().ForeAt(4, 1), (qv::Colour{255, 0, 0}));
      for (std::size_t i = 1; i < res.size(); ++i) EXPECT_GE(res[i]->m_dFs, res[i - 1]->m_dFs);
      // The first row is selected for the view; its print items open.
      EXPECT_EQ(site.tansui.GetData().GetArrayDown()[1].GetResultMesh()->m_pSelect, res[0]);
      info->OnPrint();
      EXPECT_TRUE(printItems);
      return wxID_CANCEL;
    }
    auto* dlg = dynamic_cast<CCalcArcTansuiDlg*>(&d);
    if (!dlg) return wxID_CANCEL;
    ran = true;
    EXPECT_FALSE(dlg->IsLevelGridShown());  // nothing calculated yet
    EXPECT_EQ(dlg->GetMethodText(),
              "Fellenius法 - 基準水面法（地震時考慮）\n計算方法 - 残留間隙水圧の残留率を設定");
    dlg->OnStart();
    EXPECT_TRUE(dlg->IsLevelGridShown());
    EXPECT_EQ(site.tansui.IsResult(), 4);
    CSpreadSheet7* grid = dlg->GetLevelGrid();
    for (int dir : {0, 1}) {
      dlg->OnDirection(dir);
      const auto& levels = site.tansui.GetData().GetArray(dir);
      EXPECT_EQ(grid->GetMaxRows(), 2);
      for (int r = 1; r <= 2 && r <= grid->GetMaxRows(); ++r) {
        const CTansui& t = levels[static_cast<std::size_t>(r - 1)];
        EXPECT_EQ(std::stod(grid->GetText(1, r)), t.m_dLevel);
        EXPECT_EQ(grid->GetText(2, r), CUnitFilter::ValidValStr(t.m_dMinFs, 13));
        const qv::Colour want = t.m_dMinFs < 1.2 ? qv::Colour{255, 0, 0} : qv::Colour{0, 0, 255};
        EXPECT_EQ(grid->Model().ForeAt(2, r), want);
      }
    }
    // The falling level 12 m shown with its deciding arc.
    grid->SetActiveCell(2, 2);
    dlg->OnLevelCell(2, 2);
    EXPECT_EQ(site.tansui.GetDrawLevel(), 1);
    EXPECT_EQ(site.tansui.GetDrawDirection(), 1);
    dlg->OnArcInfo();
    dlg->Show();
    Settle(dlg);
    EXPECT_TRUE(qvtest::SaveClientPng(dlg, "tansui_arc_dialog.png"));
    dlg->Hide();
    return wxID_CANCEL;
  });
  qv::RunTansuiArcCommand(ui);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(listed);
  EXPECT_GT(redraws, 0);
  EXPECT_TRUE(prompts.Texts().empty()) << prompts.Texts().front();
  // Closing keeps the results; the arc case holds none of them.
  EXPECT_EQ(site.tansui.IsResult(), 4);
  EXPECT_EQ(site.arc.GetResultMesh(), nullptr);

  // The section with the falling levels, the chosen one, its residual
  // water line and its deciding arc, drawn by the view's drawing pass.
  site.tansui.m_bShowResult = 1;
  site.tansui.SetDrawWaterLevel(1, 0, 1);
  qv::SectionScene scene;
  scene.list = &site.list;
  scene.kase = &site.kase;
  scene.drawTansuiArc = [this](qv::DC* dc, ViewInf* vi, bool rightUpper) {
    site.tansui.Draw(dc, vi, &site.list, &site.kase, rightUpper);
  };
  wxBitmap bmp(900, 420, 24);
  {
    wxMemoryDC mem(bmp);
    mem.SetBackground(*wxWHITE_BRUSH);
    mem.Clear();
    qv::WxDC dc(mem);
    ViewInf vi;
    qv::PaintSection(&dc, vi, scene, {900, 420}, {0, 0});
  }
  EXPECT_TRUE(bmp.ConvertToImage().SaveFile(QV_BINARY_DIR "/tansui_section_levels.png", wxBITMAP_TYPE_PNG));
}

TEST_F(TansuiArcDialogTest, OtherResultsAskFirstAndNoKeepsThem) {
  site.arc.m_bSoftCrack = 1;
  auto mesh = std::make_unique<CRepMesh>();
  mesh->m_points.resize(1);
  site.arc.SetResultMesh(std::move(mesh), CArcCase::kEmbankmentCrack);
  prompts.agree = false;
  EXPECT_EQ(qv::RunTansuiArcCommand(ui), 0);
  ASSERT_EQ(prompts.Texts().size(), 1u);
  EXPECT_EQ(prompts.Texts()[0],
            "「軟弱地盤の盛土亀裂計算」で計算されているケースです。\n"
            "「湛水自動計算（繰り返し円弧）」に変更すると計算結果がクリアされますがよろしいですか？");
  EXPECT_NE(site.arc.GetResultMesh(), nullptr);
}

// The arc list of a falling level, pressed as the user does: "詳細情報"
// fills the details with the arc's title, Fs and Pr (normal and seismic)
// as the search computed them and the slice totals; "すべり面登録" shows
// the arc's centre and radius and refuses a name the site cannot keep.
TEST_F(TansuiArcDialogTest, ArcListDetailsAndRegistrationThroughTheirButtons) {
  const CShapeArray& faces = *site.list.GetShapeArrayPtr(kKindSlideFace);
  const int surfaces = faces.GetSize();
  qvtest::SlipNameAnswer answer(prompts);
  int details = 0;
  qv::SetCalcModalHook([&](wxDialog& d) -> int {
    if (auto* name = dynamic_cast<CSlideNameDlg*>(&d)) return answer(*name);
    if (auto* dlg = dynamic_cast<CCalcSafetyRateDlg*>(&d)) {
      ++details;
      const CRepMeshPoint* arc = answer.arc;
      EXPECT_EQ(dlg->GetTitle().utf8_string().rfind("詳細情報 (" + site.kase.GetCaseName() + " : ", 0), 0u)
          << dlg->GetTitle().utf8_string();
      CSpreadSheet7* v = dlg->ValuesGrid();
      EXPECT_EQ(v->GetText(5, 1), qv::DetailValueCell(arc->m_dFs, qv::quantity::kSafetyFactor).text);
      EXPECT_EQ(v->GetText(5, 3), qv::DetailValueCell(arc->m_dPr, qv::quantity::kRestraintForce).text);
      EXPECT_EQ(v->GetText(6, 1), qv::DetailValueCell(arc->m_dFsE, qv::quantity::kSafetyFactor).text);
      EXPECT_EQ(v->GetText(6, 3), qv::DetailValueCell(arc->m_dPrE, qv::quantity::kRestraintForce).text);
      for (int row = 7; row <= 12; ++row) {
        EXPECT_FALSE(v->GetText(5, row).empty()) << row;
        EXPECT_NE(v->GetText(5, row), "########") << row;
      }
      EXPECT_EQ(dlg->InfoGrid()->GetText(1, 1), site.kase.GetCaseName());
      return wxID_CANCEL;
    }
    if (auto* info = dynamic_cast<CCalcArcTansuiInfoDlg*>(&d)) {
      const auto& res = info->GetResults();
      EXPECT_GT(res.size(), 2u);
      if (res.size() < 2) return wxID_CANCEL;
      info->SelectRow(2);  // the second arc, not the level's least
      answer.arc = res[1];
      qvtest::ClickButton(info, "詳細情報");
      qvtest::ClickButton(info, "すべり面登録");
      return wxID_CANCEL;
    }
    auto* dlg = dynamic_cast<CCalcArcTansuiDlg*>(&d);
    if (!dlg) return wxID_CANCEL;
    dlg->OnStart();
    dlg->OnDirection(1);
    dlg->GetLevelGrid()->SetActiveCell(2, 2);
    dlg->OnLevelCell(2, 2);
    dlg->OnArcInfo();
    return wxID_CANCEL;
  });
  qv::RunTansuiArcCommand(ui);
  EXPECT_EQ(details, 1);
  EXPECT_EQ(answer.asked, 1);
  ASSERT_EQ(faces.GetSize(), surfaces + 1);
  EXPECT_EQ(faces.GetAt(surfaces)->GetName(), qvtest::SlipNameAnswer::kTaken);
}

}  // namespace
