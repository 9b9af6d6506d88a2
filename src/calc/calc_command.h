#pragma once
// The specified-slip calculation command: collects the calculable cases of
// the case windows, refuses with the reason of the first case whose site
// data is incomplete, leaves out (with their reasons) the cases whose slip
// surface gives no slices, and runs the loop of modal dialogs that hand each other a
// step number (0 method selection, 1 calculation, -1 end).
//
// Windows are reached only through the context's hooks, so that the section
// view calls this with its dialogs and tests call it with stand-ins; the
// questions and refusals go through the installed prompts.

#include <functional>
#include <vector>

#include <string>

class CCase;
class CCaseArray;
class CConditionList;

namespace qv {

inline constexpr int kStepMethod = 0;
inline constexpr int kStepCalculate = 1;
inline constexpr int kStepEnd = -1;

struct SpecifiedSlipContext {
  CConditionList* list = nullptr;
  // The cases of all case windows without the input screen, in window order.
  std::function<std::vector<CCase*>()> collectCases;
  // Opens a new case window (the new-case dialog); null when cancelled.
  std::function<CCase*()> newCase;
  // Runs the dialog of a step (0 or 1) with the cases and returns the next
  // step.
  std::function<int(int step, CCaseArray& cases)> runStep;
  // After each dialog (the view redraws).
  std::function<void()> afterDialog;
};

inline constexpr const char* kNoCaseQuestion =
    "計算可能なケースがありません。\nいま [ｹｰｽの新規作成]を行いますか？";
inline constexpr const char* kNoCalculableCase = "[指定すべり計算]ｺﾏﾝﾄﾞで計算可能なｹｰｽがありません。";
inline constexpr const char* kOtherCasesGoOn = "上のケースを除いて計算します。";
// The check code of a case whose slip surface gives no slices.
inline constexpr int kCheckNoSlices = 8;

// The calculable cases: cases whose check says "not a specified-slip case"
// are left out silently; cases whose slip surface gives no slices are left
// out with one message naming each and its reason, and the others go on;
// false (message shown) when a case fails for another reason (missing site
// data: the first such case's message, with the stratum at fault) or when
// none is left.
bool CollectCalculableCases(const SpecifiedSlipContext& ctx, CCaseArray& out);

// The whole command; returns the number of dialogs run.
int RunSpecifiedSlipCalculation(const SpecifiedSlipContext& ctx);

}  // namespace qv
