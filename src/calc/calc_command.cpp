#include "calc/calc_command.h"

#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"

namespace qv {

bool CollectCalculableCases(const SpecifiedSlipContext& ctx, CCaseArray& out) {
  out.RemoveAll();
  std::vector<CCase*> cases = ctx.collectCases ? ctx.collectCases() : std::vector<CCase*>{};
  if (cases.empty()) {
    if (ctx.messages.AskYesNo(kNoCaseQuestion) == 6 /* IDYES */) {
      if (!ctx.newCase || !ctx.newCase()) return false;
    }
    cases = ctx.collectCases ? ctx.collectCases() : std::vector<CCase*>{};
  }
  for (CCase* c : cases) {
    CSliceList slices;
    const int code = slices.CheckFsCalculatable(ctx.list, c);
    if (code == 0) {
      out.Add(c);
    } else if (code != 1) {
      // The first case that cannot be calculated stops the command.
      ctx.messages.Warn(CSliceList::CheckMessage(code, c->GetCaseName()), "");
      out.RemoveAll();
      return false;
    }
  }
  if (out.GetSize() == 0) {
    ctx.messages.AppWarn(kNoCalculableCase);
    return false;
  }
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
