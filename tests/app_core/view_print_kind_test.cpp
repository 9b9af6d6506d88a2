// The report kind of a print from the countermeasure mode and the results
// on show, and the slice display around printing.
#include <gtest/gtest.h>

#include "app/core/view_print_state.h"

namespace {

TEST(ViewPrintKind, FollowsTheModeThenTheResultsOnShow) {
  struct Case {
    int mode;
    bool repeatShown, tansui, repeatPrint;
    int kind;
  };
  const Case cases[] = {
      {-1, false, false, false, 0},
      {-1, true, true, false, 10},
      {-1, false, true, false, 11},
      {0, false, false, false, 1},
      {1, false, false, false, 2},
      {2, false, false, false, 3},
      {3, false, false, false, 4},
      {14, false, false, false, 16},
      {4, false, false, false, 5},
      {5, false, false, false, 7},
      {7, false, false, false, 8},
      {8, false, false, false, 9},
      {10, false, false, false, 12},
      {11, false, false, false, 13},
      {12, true, true, false, 14},
      {13, false, false, false, 15},
      {15, false, false, false, 17},
      {18, false, false, false, 17},
      {16, false, false, false, 18},
      {16, false, false, true, 10},
      // Modes without a report of their own fall back to the results on show.
      {6, false, false, false, 0},
      {9, true, false, false, 10},
      {17, false, true, false, 11},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qv::PrintKindOf(c.mode, c.repeatShown, c.tansui, c.repeatPrint), c.kind) << c.mode;
}

TEST(ViewPrintKind, SliceDisplayIsResetAroundPrintingAndRestored) {
  SHOWINFO shown;
  shown[0] = 1;
  shown[3] = 1;
  SHOWINFO display = shown, saved;
  qv::ResetSliceDisplay(display, &saved);
  EXPECT_EQ(display, SHOWINFO{});
  EXPECT_EQ(saved, shown);
  qv::RestoreSliceDisplay(display, &saved);
  EXPECT_EQ(display, shown);
  qv::RestoreSliceDisplay(display, nullptr);
  EXPECT_EQ(display, shown);
}

}  // namespace
