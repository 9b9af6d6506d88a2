// The method selection: the earthquake lock of the standard-water method,
// enabling, the refusals before a calculation, and the choice written into
// every case.
#include <gtest/gtest.h>

#include "calc/method_select.h"
#include "calc_site.h"
#include "lib/sitemodel/unit_filter.h"
#include "lib/shell/prompt_recorder.h"

namespace qv {
namespace {

// The site is declared before the array and the logic that point into it. Members are destroyed in
// reverse order, so the site outlives both.
class MethodSelectTest : public ::testing::Test {
 protected:
  // The unit weight of water is static on CCase, so each test starts from 9.81, a value
  // GanmaWMessage accepts under SI units. A value between 0 and 2, such as 1.0, would refuse the
  // calculation before the tested check is reached.
  void SetUp() override {
    CUnitFilter::ResetDefaults();
    CCase::SetGanmaW(9.81);
  }
  // The tests write static values of CCase, which would otherwise reach the tests that run after
  // them.
  void TearDown() override { CCase::ResetStatics(); }

  // Copies the case pointers present at this moment, so a test adds its cases first. A case added
  // later is not in the array, and a second call would add the same pointers again. Init runs last
  // because it takes the initial choice from the data just set.
  MethodSelectLogic& Open(bool restricted = false) {
    for (CCase* c : site.Pointers()) cases.Add(c);
    logic.SetData(&cases, &site.list);
    logic.Init(restricted);
    return logic;
  }

  calctest::Sites site;
  CCaseArray cases;
  MethodSelectLogic logic;
  // The warnings Shown(), as "caption|text" ("app|text" under the program's name).
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const RecordingPrompts::Shown& b : prompts.shown)
      out.push_back((b.caption ? *b.caption : "app") + "|" + b.text);
    return out;
  }

  RecordingPrompts prompts;
};

TEST_F(MethodSelectTest, StandardWaterLocksTheEarthquakeOffAndOtherMethodsBringItBack) {
  CCase* c = site.AddCase("A");
  // This is the state the lock has to remember: it is hidden while a standard-water method is
  // chosen and expected back at the end.
  c->m_bQuake = 1;
  c->m_dKh = 0.2;
  Open();
  EXPECT_EQ(logic.Radios(), (MethodRadios{0, 0, 0}));
  EXPECT_TRUE(logic.EarthquakeBoxEnabled());
  EXPECT_FALSE(logic.ConditionsEnabled());

  logic.SetRadios({0, 1, 0});  // Fellenius, 基準水面法
  // Type 1 is shared by the standard-water and フィルダム methods, and the second number tells them
  // apart: radios {0, 1, 0} give 0 here.
  EXPECT_EQ(logic.Triple(), (MethodTriple{1, 0, -1}));
  EXPECT_EQ(logic.Earthquake(), 0);
  EXPECT_FALSE(logic.EarthquakeBoxEnabled());
  EXPECT_FALSE(logic.KhEnabled());
  EXPECT_TRUE(logic.ConditionsEnabled());
  // Another standard-water variant keeps the box locked and the old state.
  logic.SetRadios({2, 1, 0});
  EXPECT_EQ(logic.Earthquake(), 0);

  logic.SetRadios({2, 2, 0});  // フィルダム法
  // Going from one locked method to another must not save the state again. The second save would
  // store the forced 0 over the remembered 1, and this line would read 0.
  EXPECT_EQ(logic.Earthquake(), 1);
  EXPECT_TRUE(logic.EarthquakeBoxEnabled());
  EXPECT_TRUE(logic.WaterGroupEnabled());
  EXPECT_FALSE(logic.AnalysisGroupEnabled());

  // The water radio still holds 2, but this method has no water variants, so its group is disabled
  // and the choice plays no part.
  logic.SetRadios({6, 2, 0});  // simplified Janbu: the conditions button works
  EXPECT_TRUE(logic.ConditionsEnabled());
  EXPECT_FALSE(logic.WaterGroupEnabled());
  EXPECT_EQ(logic.ConditionsRequest(), MethodSelectLogic::Conditions::Janbu);
}

TEST_F(MethodSelectTest, AnEmptySeismicCoefficientRefusesEveryButton) {
  site.AddCase("A");
  Open();
  logic.SetEarthquake(1);
  // The coefficient is needed only while the earthquake is on, so both are set to reach the
  // refusal.
  logic.SetKh(NO_VALUE);
  EXPECT_EQ(logic.StartCalculation(), MethodSelectLogic::Result::BadKh);
  EXPECT_EQ(logic.Close(), MethodSelectLogic::Result::BadKh);
  // With a valid coefficient this method would open the Janbu conditions, so None below comes from
  // the refused coefficient and not from the method.
  logic.SetRadios({6, 0, 0});
  EXPECT_EQ(logic.ConditionsRequest(), MethodSelectLogic::Conditions::None);
  // Start, close and the conditions button each raise one warning of their own.
  ASSERT_EQ(Shown().size(), 3u);
  EXPECT_EQ(Shown()[0], "計算式の選択 (指定すべり計算)|水平震度係数の値が不正です");
  EXPECT_EQ(logic.NextStep(), -1);
  // The coefficient is checked before the choice is written, so the earthquake set to 1 above has
  // not reached the case.
  EXPECT_EQ(site.cases[0]->m_bQuake, 0);  // nothing written
}

TEST_F(MethodSelectTest, StartWritesTheChoiceIntoEveryCaseAndResetsTheirStrengthRecord) {
  // The two cases start with different settings, so equal values afterwards show that both were
  // overwritten. The record number 3 must fall back to -1.
  site.AddCase("A")->SetCFID(3);
  site.AddCase("B", 2);
  Open();
  logic.SetRadios({5, 0, 0});  // Bishop: the fixture's surface is one arc
  logic.SetEarthquake(1);
  logic.SetKh(0.15);
  logic.SetFormula(1);
  ASSERT_EQ(logic.StartCalculation(), MethodSelectLogic::Result::Ok);
  EXPECT_EQ(logic.NextStep(), 1);
  for (const auto& c : site.cases) {
    EXPECT_EQ(c->m_nCalcType, 4);
    EXPECT_EQ(c->m_nTansuiType, -1);
    EXPECT_EQ(c->m_bQuake, 1);
    EXPECT_EQ(c->m_dKh, 0.15);
    EXPECT_EQ(c->GetIsBunbo(), 1);
    EXPECT_EQ(c->GetCFID(), -1);
  }
  EXPECT_TRUE(Shown().empty());
}

TEST_F(MethodSelectTest, NoCaseSuitingTheMethodIsRefusedUnderTheMethodsName) {
  site.AddCase("A");
  Open();
  logic.SetRadios({4, 0, 0});  // R/a correction needs arc - line - arc
  // The method is written first and the suitable cases are counted afterwards, so this refusal
  // leaves a trace in the case, unlike the one for a bad coefficient.
  EXPECT_EQ(logic.StartCalculation(), MethodSelectLogic::Result::Refused);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(
      Shown()[0],
      "Fellenius法(R/a補正)|計算可能なｹｰｽがありません。\nFellenius法(R/a補正)ではすべり面が「円弧－直線－円弧」"
      "で構成されているｹｰｽのみが計算対象となります。");
  EXPECT_EQ(logic.NextStep(), -1);
  EXPECT_EQ(site.cases[0]->m_nCalcType, 3);  // the method stays written
}

TEST_F(MethodSelectTest, RefusalTextsOfTheMethods) {
  EXPECT_EQ(
      NoCalculableCaseMessage({1, 0, -1}),
      "湛水計算の設定がされているｹｰｽがありません。\n設定を行うには[計算式固有の条件]ﾎﾞﾀﾝをｸﾘｯｸします。");
  EXPECT_EQ(
      NoCalculableCaseMessage({6, -1, 2}),
      "陥没帯下流壁の設定がされているｹｰｽがありません。\n設定を行うには[計算式固有の条件]ﾎﾞﾀﾝをｸﾘｯｸします。");
  EXPECT_EQ(
      NoCalculableCaseMessage({6, -1, 0}),
      "冠頭部亀裂の設定がされているｹｰｽがありません。\n設定を行うには[計算式固有の条件]ﾎﾞﾀﾝをｸﾘｯｸします。");
  EXPECT_EQ(
      NoCalculableCaseMessage({4, -1, -1}),
      "計算可能なｹｰｽがありません。\n簡易Bishop法ではすべり面が「単円弧」で構成されているｹｰｽのみが計算対象となります。");
  EXPECT_EQ(NoCalculableCaseMessage({2, -1, -1}), "計算可能なｹｰｽがありません。");
}

TEST_F(MethodSelectTest, UnitWeightOfWaterInOldUnitsIsRefusedUnderSIUnits) {
  EXPECT_EQ(GanmaWMessage(true, 1.0),
            "水の単位体積重量が γw=1.000(kN/m3) と設定されています。\n"
            "設定を変更するには、メニューの「設定」-「計算条件」を選択してください。");
  // The limits themselves pass: 0.0 and 2.0 give no text, while 1.0 between them does. A negative
  // value passes too.
  for (double ok : {9.81, 0.0, 2.0, -1.0}) EXPECT_EQ(GanmaWMessage(true, ok), "") << ok;
  EXPECT_EQ(GanmaWMessage(false, 1.0), "");

  site.AddCase("A");
  Open();
  // The value is changed after Open and still refuses the start, so it is read when the
  // calculation starts and not when the dialog data is set.
  CCase::SetGanmaW(1.0);
  EXPECT_EQ(logic.StartCalculation(), MethodSelectLogic::Result::Refused);
  EXPECT_EQ(Shown(), std::vector<std::string>{"app|" + GanmaWMessage(true, 1.0)});
  EXPECT_EQ(logic.NextStep(), -1);
}

TEST_F(MethodSelectTest, RestrictedModeChoosesSimplifiedJanbuAndLocksTheClassicMethods) {
  // Type 0 is one of the locked methods, so Init has to move the choice to radio 6, which stands
  // for type 5.
  site.AddCase("A", 0);
  Open(true);
  EXPECT_EQ(logic.Radios().method, 6);
  EXPECT_EQ(logic.Triple(), (MethodTriple{5, -1, -1}));
  for (int r = 0; r < kMethodRadioCount; ++r)
    EXPECT_EQ(logic.MethodRadioEnabled(r), r == 1 || r == 6 || r == 7) << r;

  // A second logic with its own array is needed because the first one took its cases before this
  // one was added. Type 6 belongs to radio 7, which stays enabled, so its analysis 2 is kept.
  MethodSelectLogic other;
  CCaseArray janbu;
  CCase* c = site.AddCase("B", 6);
  c->m_nJanbuType = 2;
  janbu.Add(c);
  other.SetData(&janbu, &site.list);
  other.Init(true);
  EXPECT_EQ(other.Radios(), (MethodRadios{7, 0, 2}));  // SHIN-Janbu kept
}

TEST_F(MethodSelectTest, ClosingWritesTheChoiceAndEnds) {
  site.AddCase("A");
  Open();
  logic.SetRadios({1, 0, 0});
  EXPECT_EQ(logic.Close(), MethodSelectLogic::Result::Ok);
  // Closing succeeds but still gives -1, where a successful start gives 1. The caller tells the
  // two apart by this number, not by the result.
  EXPECT_EQ(logic.NextStep(), -1);
  EXPECT_EQ(site.cases[0]->m_nCalcType, 9);
}

}  // namespace
}  // namespace qv
