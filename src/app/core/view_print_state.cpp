#include "app/core/view_print_state.h"

namespace qv {

void ResetSliceDisplay(SHOWINFO& display, SHOWINFO* saved) {
  if (saved) *saved = display;
  display = SHOWINFO{};
}

void RestoreSliceDisplay(SHOWINFO& display, const SHOWINFO* saved) {
  if (saved) display = *saved;
}

bool SliceDisplayEnabled(bool inputScreen, bool repeatCase) { return !inputScreen && !repeatCase; }

bool SliceDisplayChecked(const SHOWINFO& display, bool repeatCase) {
  return display[0] != 0 && !repeatCase;
}

void ViewPrintState::EndPrinting() {
  pageLayout = nullptr;
  wordOutput = nullptr;
  picture.printCase = nullptr;
  picture.printKind = 0;
}

}  // namespace qv
