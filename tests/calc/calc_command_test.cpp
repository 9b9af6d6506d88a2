// The specified-slip command: which cases it takes, each refusal with its
// message, and the step loop of the dialogs.
#include <gtest/gtest.h>

#include "calc/calc_command.h"
#include "calc_site.h"
#include "lib/engine/slice_list.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/prompt_recorder.h"

namespace qv {
namespace {

class CalcCommandTest : public ::testing::Test {
 protected:
  CalcCommandTest() {
    ctx.list = &site.list;
    ctx.collectCases = [this] { return site.Pointers(); };
    ctx.runStep = [this](int step, CCaseArray& cases) {
      steps.push_back(step);
      names.clear();
      for (int i = 0; i < cases.GetSize(); ++i) names.push_back(cases.GetCase(i)->GetCaseName());
      return script.empty() ? kStepEnd : [&] {
        int s = script.front();
        script.erase(script.begin());
        return s;
      }();
    };
  }

  calctest::Sites site;
  SpecifiedSlipContext ctx;
  // The boxes shown: "ask:" a question, "app:" a warning under the
  // program's name, "warn[caption]:" a warning with its own caption.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const RecordingPrompts::Shown& b : prompts.shown) {
      if (b.kind == PromptKind::YesNo) out.push_back("ask:" + b.text);
      else if (!b.caption) out.push_back("app:" + b.text);
      else out.push_back("warn[" + *b.caption + "]:" + b.text);
    }
    return out;
  }

  RecordingPrompts prompts;
  std::vector<int> steps;
  std::vector<int> script;  // the steps the dialogs return, in order
  std::vector<std::string> names;
};

TEST_F(CalcCommandTest, NoCaseAsksForANewCaseAndNoEndsWithTheFinalMessage) {
  EXPECT_EQ(RunSpecifiedSlipCalculation(ctx), 0);
  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_EQ(Shown()[0], std::string("ask:") + kNoCaseQuestion);
  EXPECT_EQ(Shown()[1], std::string("app:") + kNoCalculableCase);
  EXPECT_TRUE(steps.empty());
}

TEST_F(CalcCommandTest, YesOpensANewCaseAndGoesOnWithItOrEndsWhenCancelled) {
  prompts.fallback = IDYES;
  int created = 0;
  ctx.newCase = [&]() -> CCase* { return ++created == 1 ? nullptr : site.AddCase("新規"); };
  EXPECT_EQ(RunSpecifiedSlipCalculation(ctx), 0);  // cancelled: the command ends quietly
  EXPECT_EQ(Shown().size(), 1u);
  prompts.shown.clear();
  EXPECT_EQ(RunSpecifiedSlipCalculation(ctx), 1);
  EXPECT_EQ(Shown().size(), 1u);
  EXPECT_EQ(names, std::vector<std::string>{"新規"});
}

TEST_F(CalcCommandTest, CasesWithoutSlipSurfaceAreDroppedSilently) {
  site.AddCase("A");
  site.AddCase("繰返し")->SetInActiveAll(kKindSlideFace);
  site.AddCase("B");
  EXPECT_EQ(RunSpecifiedSlipCalculation(ctx), 1);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));

  site.cases.erase(site.cases.begin());
  site.cases.pop_back();
  EXPECT_EQ(RunSpecifiedSlipCalculation(ctx), 0);
  EXPECT_EQ(Shown(), std::vector<std::string>{std::string("app:") + kNoCalculableCase});
}

TEST_F(CalcCommandTest, TheFirstFailingCaseStopsTheCommandWithItsReason) {
  site.AddCase("良い");
  site.AddCase("地形なし")->SetInActiveAll(kKindTopograph);
  site.AddCase("後");
  EXPECT_EQ(RunSpecifiedSlipCalculation(ctx), 0);
  EXPECT_TRUE(steps.empty());
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], "warn[]:ｹｰｽ ”地形なし” にはｱｸﾃｨﾌﾞな地形が設定されていません。");

  // Missing unit weights (code 5) name their case the same way.
  site.cases.erase(site.cases.begin() + 1);
  site.upper->SetValue(CStratumProp::kGammaT, NO_VALUE);
  prompts.shown.clear();
  EXPECT_EQ(RunSpecifiedSlipCalculation(ctx), 0);
  EXPECT_EQ(Shown(), std::vector<std::string>{"warn[]:" + CSliceList::CheckMessage(5, "良い") +
                                              "\n地層 “上層” の湿潤重量 γt が未設定です。"});
}

// A case whose slip surface gives no slices (drawn above the ground) is
// left out with its reason; the other cases are calculated.
TEST_F(CalcCommandTest, ACaseWithoutSlicesIsLeftOutWithItsReasonAndTheOthersGoOn) {
  auto* air = static_cast<CSpSlideFace*>(site.list.CreateShape(kKindSlideFace));
  for (auto p : {CDPoint(10, 25), CDPoint(30, 28), CDPoint(50, 32)})
    air->InsertPoint(air->GetSize(), p, 0, 2, 0);
  const int airIndex = site.list.GetShapeSize(kKindSlideFace) - 1;
  const std::string reason =
      "すべり面が地表面より下を通っていません（すべり面が地形の上にあるか、地形と交わっていません）。";
  site.AddCase("前");
  CCase* up = site.AddCase("宙");
  up->SetInActiveAll(kKindSlideFace);
  up->SetActive(kKindSlideFace, airIndex, true);
  site.AddCase("後");
  EXPECT_EQ(RunSpecifiedSlipCalculation(ctx), 1);
  EXPECT_EQ(names, (std::vector<std::string>{"前", "後"}));
  EXPECT_EQ(Shown(), std::vector<std::string>{"warn[]:" + CSliceList::CheckMessage(8, "宙", reason) + "\n\n" +
                                              kOtherCasesGoOn});

  // Nothing left: the reasons, then the final message.
  site.cases.erase(site.cases.begin());
  site.cases.pop_back();
  prompts.shown.clear();
  steps.clear();
  EXPECT_EQ(RunSpecifiedSlipCalculation(ctx), 0);
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(Shown(), (std::vector<std::string>{"warn[]:" + CSliceList::CheckMessage(8, "宙", reason),
                                               std::string("app:") + kNoCalculableCase}));
}

TEST_F(CalcCommandTest, TheDialogsHandEachOtherTheStepUntilTheEnd) {
  site.AddCase("A");
  script = {1, 0, 1, 0, -1};  // calculate, back, calculate, back, close
  int redraws = 0;
  ctx.afterDialog = [&] { ++redraws; };
  EXPECT_EQ(RunSpecifiedSlipCalculation(ctx), 5);
  EXPECT_EQ(steps, (std::vector<int>{0, 1, 0, 1, 0}));
  EXPECT_EQ(redraws, 5);
  // An unknown step ends the loop.
  script = {7};
  steps.clear();
  EXPECT_EQ(RunSpecifiedSlipCalculation(ctx), 1);
}

}  // namespace
}  // namespace qv
