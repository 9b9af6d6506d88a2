/*
 * Decides which report a print produces and keeps the slice display and print state consistent
 * around it. Resetting and restoring the slice display form a pair that shares the caller's saved
 * copy, and EndPrinting clears what a finished print leaves behind.
 */
#include "app/core/view_print_state.h"

namespace qv {

void ResetSliceDisplay(SHOWINFO& display, SHOWINFO* saved) {
  // The copy must come before the reset, or the defaults would be saved.
  if (saved) *saved = display;
  display = SHOWINFO{};
}

void RestoreSliceDisplay(SHOWINFO& display, const SHOWINFO* saved) {
  if (saved) display = *saved;
}

bool SliceDisplayEnabled(bool inputScreen, bool repeatCase) { return !inputScreen && !repeatCase; }

bool SliceDisplayChecked(const SHOWINFO& display, bool repeatCase) { return display[0] != 0 && !repeatCase; }

int PrintKindOf(int mode, bool repeatResultsShown, bool tansuiResult, bool repeatArcPrint) {
  if (mode == -1 && !repeatResultsShown && !tansuiResult) return 0;
  switch (mode) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    case 3: return 4;
    case 14: return 16;
    case 4: return 5;
    case 5: return 7;
    case 7: return 8;
    case 8: return 9;
    case 10: return 12;
    case 11: return 13;
    case 12: return 14;
    case 13: return 15;
    case 15:
    case 18: return 17;
    case 16: return repeatArcPrint ? 10 : 18;
    default: break;
  }
  // Reached by idle and unlisted modes. Repeated-arc results win: with both results present the
  // kind is 10, not 11.
  if (repeatResultsShown) return 10;
  return tansuiResult ? 11 : 0;
}

PrintCommandReport PrintCommandReportOf(const PrintCommandContext& c) {
  if (!c.repeatCase) return PrintCommandReport::SpecifiedSlipList;
  if (c.arcResults) return PrintCommandReport::RepeatedArcResults;
  if (c.tansuiResults) return PrintCommandReport::TansuiArcLevels;
  return PrintCommandReport::SpecifiedSlipList;
}

// The pointers are dropped without deleting anything. The work case, flags and point buffer keep
// their values.
void ViewPrintState::EndPrinting() {
  pageLayout = nullptr;
  wordOutput = nullptr;
  picture.printCase = nullptr;
  picture.printKind = 0;
}

}  // namespace qv
