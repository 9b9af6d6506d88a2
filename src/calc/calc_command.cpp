#include "calc/calc_command.h"

#include "lib/engine/slice_list.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/prompts.h"
#include "lib/sitemodel/case.h"

namespace qv {

namespace {
// The refusal of a case is shown with an empty title bar.
const PromptCaption kNoCaption = std::string();
}  // namespace

bool CollectCalculableCases(const SpecifiedSlipContext& ctx, CCaseArray& out) {
  out.RemoveAll();
  std::vector<CCase*> cases = ctx.collectCases ? ctx.collectCases() : std::vector<CCase*>{};
  if (cases.empty()) {
    if (PromptYesNo(kNoCaseQuestion) == IDYES) {
      if (!ctx.newCase || !ctx.newCase()) return false;
    }
    cases = ctx.collectCases ? ctx.collectCases() : std::vector<CCase*>{};
  }
  std::string unsliced;  // the cases whose slip surface gives no slices, with the reason
  for (CCase* c : cases) {
    CSliceList slices;
    const int code = slices.CheckFsCalculatable(ctx.list, c);
    if (code == 0) {
      out.Add(c);
    } else if (code == kCheckNoSlices) {
      // A slip surface of one case (above the ground, say) is that case's
      // own fault: the other cases are calculated.
      unsliced += (unsliced.empty() ? "" : "\n\n") +
                  CSliceList::CheckMessage(code, c->GetCaseName(), slices.GetReason());
    } else if (code != 1) {
      // Missing site data stops the command at the first case it shows in.
      PromptWarning(CSliceList::CheckMessage(code, c->GetCaseName(), slices.GetReason()), kNoCaption);
      out.RemoveAll();
      return false;
    }
  }
  if (out.GetSize() == 0) {
    if (!unsliced.empty()) PromptWarning(unsliced, kNoCaption);
    PromptWarning(kNoCalculableCase);
    return false;
  }
  if (!unsliced.empty()) PromptWarning(unsliced + "\n\n" + kOtherCasesGoOn, kNoCaption);
  return true;
}

int RunSpecifiedSlipCalculation(const SpecifiedSlipContext& ctx) {
  CCaseArray cases;
  if (!CollectCalculableCases(ctx, cases)) return 0;
  int dialogs = 0;
  int step = kStepMethod;
  while (step != kStepEnd) {
    if ((step == kStepMethod || step == kStepCalculate) && ctx.runStep) {
      step = ctx.runStep(step, cases);
      ++dialogs;
      if (ctx.afterDialog) ctx.afterDialog();
    } else {
      step = kStepEnd;
    }
  }
  return dialogs;
}

}  // namespace qv
