// How study dialogs find the section view's printing.
#include "lib/planning/planning_print_host.h"

#include "lib/shell/prompts.h"

namespace {
// Held in a function-local static, so it is built on first use, even when the finder is installed
// during static start-up.
PlanningPrintHostFinder& Finder() {
  static PlanningPrintHostFinder f;
  return f;
}
}  // namespace

void SetPlanningPrintHostFinder(PlanningPrintHostFinder finder) { Finder() = std::move(finder); }

// The finder is tested first because calling an empty std::function throws.
CPlanningPrintHost* FindPlanningPrintHost(void* view) { return view && Finder() ? Finder()(view) : nullptr; }

void RunStudyOutput(CPlanningPrintHost* host, int what) {
  if (!host) {
    qv::PromptInfo("印刷できる画面がありません。");
    return;
  }
  if (what == 0) host->PrintStudyReport();
  if (what == 1) host->PreviewStudyReport();
  if (what == 2) host->WordStudyReport();
}
