// The seepage dialog on the example levee (examples/seepage-levee.kw5; with
// QV_WRITE_EXAMPLES=1 the test writes it anew through the program's file
// writer): the file opens with its seepage record bound to its case, the
// dialog calculates the rain and flood stages into the step list
// (screenshot in the build folder), and a bad cell is refused naming page,
// row and column while what was typed stays; a specified-slip case has no
// repeated-arc print.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <wx/app.h>
#include <wx/grid.h>
#include <wx/listctrl.h>

#include "app/core/data_file.h"
#include "gui_screenshot.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/embankment_section.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/planning/ui/sause_dlg.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/doc_version.h"
#include "lib/planning/seepage/seepage_state.h"

namespace {

namespace fs = std::filesystem;
using namespace qv::testing;

fs::path ExamplePath() { return fs::path(QV_SOURCE_DIR) / "examples" / "seepage-levee.kw5"; }

// The levee: a 6 m embankment of fill on a sand foundation, river on the
// left; a day of rain, then a day of flood.
void WriteExample() {
  CConditionList list;
  list.m_dXMin = 0, list.m_dXMax = 90, list.m_dYMin = 0, list.m_dYMax = 20;
  CSpTopograph* terrain = AddTerrain(
      list, "堤防",
      {CDPoint(0, 10), CDPoint(30, 10), CDPoint(42, 16), CDPoint(48, 16), CDPoint(60, 10), CDPoint(90, 10)});
  const int fill = AddStratumProp(list, "盛土", 10, 28, 18, 20),
            sand = AddStratumProp(list, "砂層", 0, 35, 19, 20);
  AddStratum(terrain, {{30, 10}, {42, 16}, {48, 16}, {60, 10}}, fill);
  AddStratum(terrain, {{0, 10}, {30, 10}, {60, 10}, {90, 10}, {90, 0}, {0, 0}}, sand);
  list.BindStrata();
  list.m_dModelBottom = 0;
  for (auto [id, k] : {std::pair{fill, 1e-6}, std::pair{sand, 1e-5}}) {
    CStratumProp* p = list.GetStratumProp(id);
    p->SetValue(15, k), p->SetValue(16, k), p->SetValue(17, 1e-4), p->SetValue(21, 40), p->SetValue(22, 10);
    p->m_strCharName = id == fill ? "粘性土質盛土" : "砂";
    p->SetSauTokusei(2, {{0, 1}, {0.5, 0.3}, {1, 0.05}, {2, 0.005}, {5, 1e-4}, {20, 1e-6}});
    p->SetSauTokusei(3, {{0, 1}, {0.5, 0.8}, {1, 0.5}, {2, 0.3}, {5, 0.15}, {20, 0.05}});
  }
  auto* water = list.CreateShape(kKindWaterLevel);
  water->SetName("平常時");
  water->Add(CDPoint(0, 11)), water->Add(CDPoint(90, 9));
  auto* face = static_cast<CSpSlideFace*>(list.CreateShape(kKindSlideFace));
  face->SetName("裏法すべり");
  for (auto p : {CDPoint(44, 16), CDPoint(50, 9), CDPoint(58, 8.5), CDPoint(63, 10)})
    face->InsertPoint(face->GetSize(), p, 0, 2, 0);
  CCase input, levee;
  input.Init(&list);
  input.SetCaseName("入力画面");
  input.m_nInputScreen = 1;
  levee.Init(&list);
  levee.SetCaseName("堤防");
  levee.SetActive(kKindTopograph, 0, true);
  levee.SetActive(kKindWaterLevel, 0, true);
  levee.SetActive(kKindSlideFace, 0, true);
  // Every shape shown in both cases (the active ones are what the levee
  // case draws and computes with).
  for (int kind : {kKindTopograph, kKindWaterLevel, kKindSlideFace}) {
    input.SetVisible(true, kind, 0);
    levee.SetVisible(true, kind, 0);
  }
  levee.m_nCalcType = 2;
  levee.m_dPlanFsN = 1.2;
  CRepeatList repeats;
  CArcCase arc0, arc1;
  CTansuiArc t0, t1;
  CTaisakukou t;
  CSauseDriver& d = Seepage(t).m_sause;
  d.m_strCaseName = "堤防";
  d.m_strCaption = "降雨後の洪水";
  d.m_dMeshSize = 1.0;
  d.m_nCharSelector = 1;
  d.m_nFlowUnit = CSauseDriver::kPerDay;
  d.m_bFixRight = 1;
  d.m_stages = {{0, 86400, 7200, 10, 11, 9}, {86400, 172800, 7200, 0, 15, 9}};
  d.m_points = {{45, 12}, {55, 10.5}};
  qv::SiteSnapshot snap;
  snap.list = &list;
  snap.repeat = &repeats;
  snap.taisaku = &t;
  snap.cases = {{&input, &arc0, &t0}, {&levee, &arc1, &t1}};
  ASSERT_EQ(qv::SaveDataFile(ExamplePath(), kCurrentDocVersion, snap), "");
}

TEST(SeepageDialog, ExampleLeveeCalculatesFromTheDialog) {
  const char* write = std::getenv("QV_WRITE_EXAMPLES");
  if (write && std::string(write) == "1") {
    ASSERT_NO_FATAL_FAILURE(WriteExample());
  }
  qv::ReadOutcome r = qv::ReadDataFile(ExamplePath());
  ASSERT_EQ(r.status, qv::ReadStatus::Loaded) << r.message;
  qv::LoadedSite& site = *r.site;
  CTaisakukou& t = *site.taisaku;
  ASSERT_EQ(Seepage(t).m_sause.m_strCaseName, "堤防");
  ASSERT_NE(Seepage(t).m_sause.m_pCase, nullptr);
  EXPECT_EQ(Seepage(t).m_sause.m_stages.size(), 2u);
  // The sample opens with its shapes shown: the levee's slip surface and
  // water line can be seen, and hidden from the input screen's check boxes.
  for (const auto& rec : site.cases)
    for (int kind : {kKindTopograph, kKindWaterLevel, kKindSlideFace})
      EXPECT_TRUE(rec.kase->IsVisible(kind, 0)) << rec.kase->GetCaseName() << " kind " << kind;
  t.m_pCase = Seepage(t).m_sause.m_pCase;
  qv::RecordingPrompts prompts;

  qv::SauseForm form(t, site.list.get(), {});
  CSauseDlg dlg(nullptr, form, nullptr);
  dlg.Show();
  wxTheApp->Yield(true);
  ASSERT_TRUE(dlg.Calculate()) << (prompts.Texts().empty() ? "" : prompts.Texts().back());
  EXPECT_EQ(dlg.GetSteps()->GetItemCount(), 24);
  ASSERT_EQ(Seepage(t).m_sause.m_results.size(), 24u);
  for (const auto& res : Seepage(t).m_sause.m_results)
    EXPECT_TRUE(qv::isvalids(res->m_dFsN)) << res->m_strReason;
  // The flood lowers the land-side slope's factor below its dry start.
  EXPECT_LT(Seepage(t).m_sause.m_results.back()->m_dFsN, Seepage(t).m_sause.m_results.front()->m_dFsN);
  dlg.SetSize(1000, 900);
  for (int i = 0; i < 20; ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(20);
  }
  EXPECT_TRUE(qvtest::SaveClientPng(&dlg, "seepage_dlg.png"));

  // A specified-slip case has no search to print.
  dlg.ShowRepeatPrint();
  ASSERT_FALSE(prompts.Texts().empty());
  EXPECT_EQ(prompts.Texts().back(), "繰り返し円弧の設定がないケースです。");

  wxGrid* stages = dlg.GetGrid(qv::SauseForm::kStages);
  stages->SetCellValue(0, 2, "abc");
  EXPECT_FALSE(dlg.Calculate());
  ASSERT_FALSE(prompts.Texts().empty());
  EXPECT_EQ(prompts.Texts().back(), "ステージ: 1 行目の “Δt(s)” には数値を入力してください。");
  EXPECT_EQ(stages->GetCellValue(0, 2), "abc");
  EXPECT_EQ(Seepage(t).m_sause.m_rows.size(), 24u);  // the results stay
  dlg.Destroy();
}

}  // namespace
