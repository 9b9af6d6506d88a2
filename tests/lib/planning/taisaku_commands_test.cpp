// The section view's countermeasure commands against a recording planning
// layer: which commands refuse, ask, wait for the idle mode and leave the
// mode set, what they pass to the mode's dialog, and the data each mode
// keeps in the data file.
#include <gtest/gtest.h>

#include "lib/base/archive.h"
#include "lib/engine/calc_res_array.h"
#include "lib/planning/newmark/newmark_command.h"
#include "lib/planning/taisaku_commands.h"
#include "lib/planning/taisakukou.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/view_inf.h"
#include "lib/planning/impounded_water/reservoir_fixture.h"
#include "lib/planning/seepage/seepage_state.h"

namespace qv {
namespace {

struct Call {
  int mode = -1;
  bool results = false, geology = false, arcCase = false, repeats = false, vi = false;
  bool inUse = false;  // IsUseTaisaku while the dialog runs
};

// Registers a recording dialog for every mode; the test's host answers the
// questions as told (prompts.agree) and records the boxes.
struct Recorder {
  std::vector<Call> calls;
  qv::RecordingPrompts prompts;
  testing::Reservoir site;
  CTaisakukou taisaku;
  CCalcResArray results;
  ViewInf vi;
  int geologyStandIn = 0;

  Recorder() {
    for (int m = 0; m <= 18; ++m)
      CTaisakukou::RegisterModeDialog(
          m,
          {[this](CTaisakukou& t, const CTaisakukou::ShowArgs& a) {
             calls.push_back({t.GetMode(), a.results != nullptr, a.geology != nullptr, a.arcCase != nullptr,
                              a.repeats != nullptr, a.vi != nullptr, t.IsUseTaisaku()});
             return 0;
           },
           {},
           {},
           {}});
    prompts.agree = true;
  }
  ~Recorder() {
    for (int m = 0; m <= 18; ++m) CTaisakukou::UnregisterModeDialog(m);
  }
  TaisakuHost Host() {
    TaisakuHost h;
    h.taisaku = &taisaku;
    h.list = &site.list;
    h.results = &results;
    h.geology = reinterpret_cast<CGeologyArray*>(&geologyStandIn);
    h.activeCase = &site.kase;
    h.arcCase = &site.arc;
    h.tansui = &site.tansui;
    h.repeats = &site.repeats;
    h.vi = &vi;
    return h;
  }
};

TEST(TaisakuCommands, ModeTable) {
  struct Row {
    int mode;
    bool geology;
    int modeAfter;
  };
  const Row rows[] = {{0, false, -1}, {1, true, -1},   {2, true, -1},   {4, false, -1},
                      {5, false, -1}, {7, false, -1},  {8, false, -1},  {10, false, -1},
                      {11, true, -1}, {12, false, -1}, {13, false, -1}, {14, false, -1}};
  // The anchor checks keep their mode only while their window stays open
  // (AnchorCheckHoldsTheModeUntilItsProjectIsClosed); these dialogs close.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    Recorder r;
    TaisakuHost h = r.Host();
    h.dataPath = "/data/site.kw5";
    EXPECT_TRUE(RunTaisakuCommand(row.mode, h));
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0].mode, row.mode);
    EXPECT_TRUE(r.calls[0].results);
    EXPECT_EQ(r.calls[0].geology, row.geology);
    EXPECT_FALSE(r.calls[0].arcCase || r.calls[0].repeats || r.calls[0].vi);
    EXPECT_EQ(r.taisaku.GetMode(), row.modeAfter);
    EXPECT_EQ(r.taisaku.m_pCase, &r.site.kase);
    EXPECT_EQ(r.taisaku.m_strDataPath, row.mode == 5 ? "/data/site.kw5" : "");
    // The construction-stage checks ask first.
    const bool asks = row.mode >= 10 && row.mode <= 13;
    EXPECT_EQ(r.prompts.Texts().size(), asks ? 1u : 0u);
  }
}

TEST(TaisakuCommands, RefusalsLeaveTheModeAsItWas) {
  Recorder r;
  TaisakuHost h = r.Host();
  r.site.kase.m_nCalcType = 3;  // Fellenius with Ra correction
  for (int m : {1, 2}) EXPECT_FALSE(RunTaisakuCommand(m, h));
  EXPECT_TRUE(RunTaisakuCommand(0, h));  // the others run
  r.site.kase.m_nCalcType = 0;
  // No active water level: the groundwater command has stored the case.
  r.taisaku.m_pCase = nullptr;
  EXPECT_FALSE(RunTaisakuCommand(3, h));
  EXPECT_EQ(r.taisaku.m_pCase, &r.site.kase);
  EXPECT_FALSE(RunTaisakuCommand(17, h));
  h.siUnits = false;
  EXPECT_FALSE(RunTaisakuCommand(12, h));
  h.siUnits = true;
  r.prompts.agree = false;
  EXPECT_FALSE(RunTaisakuCommand(10, h));
  EXPECT_EQ(r.calls.size(), 1u);
  EXPECT_EQ(r.taisaku.GetMode(), CTaisakukou::kIdle);
  ASSERT_EQ(r.prompts.Texts().size(), 6u);
  EXPECT_NE(r.prompts.Texts()[0].find("押え盛土工計算ができません"), std::string::npos);
  EXPECT_NE(r.prompts.Texts()[1].find("道路切盛計算ができません"), std::string::npos);
  EXPECT_NE(r.prompts.Texts()[2].find("地下水位変化の自動計算はできません"), std::string::npos);
  EXPECT_EQ(r.prompts.Texts()[3], "ケースにアクティブな水位線がないと、このコマンドは実行できません。");
  EXPECT_NE(r.prompts.Texts()[4].find("SI単位系のみ"), std::string::npos);
}

TEST(TaisakuCommands, AnchorCheckHoldsTheModeUntilItsProjectIsClosed) {
  Recorder r;
  // The anchor check's window stays open beside the view.
  bool open = false;
  CTaisakukou::ModeDialog anchors;
  anchors.show = [&open](CTaisakukou&, const CTaisakukou::ShowArgs&) { return (open = true), 0; };
  anchors.isOpen = [&open](const CTaisakukou&) { return open; };
  CTaisakukou::RegisterModeDialog(12, anchors);
  TaisakuHost h = r.Host();
  ASSERT_TRUE(RunTaisakuCommand(12, h));
  EXPECT_EQ(r.taisaku.GetMode(), 12);
  EXPECT_TRUE(r.taisaku.IsUseTaisaku());
  // Seepage and the Newmark command over the specified slip wait, and say why.
  EXPECT_FALSE(RunTaisakuCommand(16, h));
  EXPECT_FALSE(RunNewmarkCommand(h));
  ASSERT_EQ(r.prompts.Texts().size(), 3u);
  EXPECT_EQ(r.prompts.Texts()[1],
            "「アンカー施工時の安定度照査」のダイアログが開いています。閉じてから実行してください。");
  // Closing the project ends the check: idle, and the study's data stays.
  r.taisaku.SetModeData(12, {1, {1, 2, 3}});
  r.taisaku.m_bDrawing = 1;
  open = false;
  DeleteTaisakuProject(h, false);
  EXPECT_EQ(r.taisaku.GetMode(), CTaisakukou::kIdle);
  EXPECT_EQ(r.taisaku.m_bDrawing, 0);
  ASSERT_NE(r.taisaku.GetModeData(12), nullptr);
  EXPECT_EQ(r.taisaku.GetModeData(12)->bytes, (std::vector<std::uint8_t>{1, 2, 3}));
  // Seepage passes the arc case, the list and the transform always, the
  // stored results only without repeated-arc settings; with a result it stays set.
  CTaisakukou::RegisterModeDialog(
      16, {[&r](CTaisakukou& t, const CTaisakukou::ShowArgs& a) {
             r.calls.push_back({t.GetMode(), a.results != nullptr, a.geology != nullptr, a.arcCase != nullptr,
                                a.repeats != nullptr, a.vi != nullptr, t.IsUseTaisaku()});
             if (Seepage(t).m_sause.m_rows.empty()) Seepage(t).m_sause.m_rows.emplace_back();
             return 0;
           },
           {},
           {},
           {}});
  ASSERT_TRUE(RunTaisakuCommand(16, h));
  EXPECT_TRUE(r.calls.back().arcCase && r.calls.back().repeats && r.calls.back().vi &&
              r.calls.back().results);
  EXPECT_EQ(r.taisaku.GetMode(), 16);
  // In use while its dialog runs; once it is closed the mode only chooses
  // the report, and the program's other commands are free.
  EXPECT_TRUE(r.calls.back().inUse);
  EXPECT_FALSE(r.taisaku.IsUseTaisaku());
  // A second seepage run waits, saying what holds it and what frees it.
  const std::size_t said = r.prompts.Texts().size();
  EXPECT_FALSE(RunTaisakuCommand(17, h));
  ASSERT_EQ(r.prompts.Texts().size(), said + 1);
  EXPECT_NE(r.prompts.Texts().back().find("「浸透流解析（オプション）」の結果"), std::string::npos);
  EXPECT_NE(r.prompts.Texts().back().find("「排土工計算」"), std::string::npos);
  // The seepage dialog itself opens again over what its mode keeps.
  const std::size_t shown = r.calls.size();
  ASSERT_TRUE(RunTaisakuCommand(16, h));
  EXPECT_EQ(r.calls.size(), shown + 1);
  EXPECT_EQ(r.taisaku.GetMode(), 16);
  // Any other countermeasure command sets the mode and back to idle.
  ASSERT_TRUE(RunTaisakuCommand(0, h));
  EXPECT_EQ(r.taisaku.GetMode(), CTaisakukou::kIdle);
  ASSERT_TRUE(RunTaisakuCommand(16, h));
  DeleteTaisakuProject(h, true);
  h.repeatSetting = true;
  ASSERT_TRUE(RunTaisakuCommand(16, h));
  EXPECT_FALSE(r.calls.back().results);
}

TEST(TaisakuCommands, AModeWithoutItsDialogSaysSoAndStaysIdle) {
  CTaisakukou t;
  qv::RecordingPrompts prompts;
  std::vector<std::pair<void*, unsigned>> sent;
  CTaisakukou::SetViewMessageHook([&](void* v, unsigned m, long) { sent.emplace_back(v, m); });
  for (int m : {12, 16}) {
    t.SetMode(m);
    EXPECT_EQ(t.ShowDlg(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(t.GetMode(), CTaisakukou::kIdle);
  }
  ASSERT_EQ(prompts.Texts().size(), 2u);
  EXPECT_NE(prompts.Texts()[0].find("「アンカー施工時の安定度照査」"), std::string::npos);
  // A dialog that closes its project tells the view.
  int view = 0;
  t.ProjectClosed(&view, true);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].second, CTaisakukou::kDeleteFillProject);
  CTaisakukou::SetViewMessageHook({});
}

TEST(TaisakuCommands, NewmarkOverArcsAsksBeforeClearingOtherResults) {
  Recorder r;
  TaisakuHost h = r.Host();
  h.repeatSetting = true;
  CCase copy;
  ASSERT_TRUE(r.site.Calculate(copy));
  ASSERT_EQ(r.site.tansui.IsResult(), 4);
  // A method the Newmark search cannot take is refused before anything
  // is asked: the results stay.
  r.site.arc.m_key.m_nFormula = -1;
  r.site.kase.m_nCalcType = 0;
  EXPECT_FALSE(RunNewmarkCommand(h));
  ASSERT_EQ(r.prompts.Texts().size(), 1u);
  EXPECT_NE(r.prompts.Texts()[0].find("の場合のみ計算できます"), std::string::npos) << r.prompts.Texts()[0];
  EXPECT_EQ(r.site.tansui.IsResult(), 4);
  r.site.kase.m_nCalcType = 2;
  r.prompts.shown.clear();
  r.prompts.agree = false;
  EXPECT_FALSE(RunNewmarkCommand(h));
  EXPECT_EQ(r.site.tansui.IsResult(), 4);
  EXPECT_EQ(r.site.arc.m_bNewmark, 0);
  ASSERT_EQ(r.prompts.Texts().size(), 1u);
  EXPECT_EQ(r.prompts.Texts()[0],
            "「湛水自動計算（繰り返し円弧）」で計算されているケースです。\n"
            "「繰り返し円弧計算(ニューマーク法)」に変更すると計算結果がクリアされますがよろしいですか？");
  r.prompts.agree = true;
  EXPECT_TRUE(RunNewmarkCommand(h));
  EXPECT_EQ(r.site.tansui.IsResult(), 0);
  EXPECT_EQ(r.site.arc.m_bNewmark, 1);
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_EQ(r.calls[0].mode, 15);
  EXPECT_EQ(r.taisaku.GetMode(), CTaisakukou::kIdle);
  EXPECT_EQ(r.site.arc.m_bNewmarkDlg, 0);
  // A Newmark case is not asked again.
  EXPECT_EQ(NewmarkClearQuestion(r.site.arc, &r.site.tansui), "");
}

}  // namespace
}  // namespace qv
