// How study dialogs find the section view's printing.
#include "lib/planning/planning_print_host.h"

namespace {
PlanningPrintHostFinder& Finder() {
  static PlanningPrintHostFinder f;
  return f;
}
}  // namespace

void SetPlanningPrintHostFinder(PlanningPrintHostFinder finder) { Finder() = std::move(finder); }

CPlanningPrintHost* FindPlanningPrintHost(void* view) { return view && Finder() ? Finder()(view) : nullptr; }
