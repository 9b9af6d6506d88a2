/*
 * Connects the specified-slip calculation to its dialogs: it copies the callbacks into a context
 * and supplies runStep, which opens the dialog for the step asked for and returns its modal
 * result.
 */
#include "calc/ui/specified_slip_command.h"

#include "calc/calc_command.h"
#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/calc_reverse_dlg.h"
#include "calc/ui/calc_safety_rate_simple_dlg.h"
#include "calc/ui/calc_select_expansion_dlg.h"
#include "lib/sitemodel/case.h"

namespace qv {

int RunSpecifiedSlipCommand(const SpecifiedSlipUi& ui) {
  SpecifiedSlipContext ctx;
  ctx.list = ui.list;
  ctx.collectCases = ui.collectCases;
  ctx.newCase = ui.newCase;
  ctx.afterDialog = ui.redraw;
  // Captures ui by reference, so ctx must not be used after this function returns.
  ctx.runStep = [&ui](int step, CCaseArray& cases) {
    if (step == kStepMethod) {
      CCalcSelectExpansionDlg dlg(ui.parent, ui.restricted);
      dlg.SetData(&cases, ui.list);
      return dlg.RunModal();
    }
    if (ui.restricted) {
      CCalcSafetyRateSimpleDlg dlg(ui.parent);
      // An unset activeCase callback gives a null case.
      dlg.SetData(&cases, ui.list, ui.activeCase ? ui.activeCase() : nullptr);
      return dlg.RunModal();
    }
    CCalcReverseDlg dlg(ui.parent);
    dlg.SetData(&cases, ui.list);
    return dlg.RunModal();
  };
  return RunSpecifiedSlipCalculation(ctx);
}

}  // namespace qv
