#pragma once
// The section view's slice display and the state that printing reads and
// writes (the print driver, the screen print, the section picture).

#include "app/core/view_draw.h"
#include "lib/engine/slice_list.h"

namespace qv {

// Copies the display into saved (when given), then resets it to the
// default (only the slice numbers).
void ResetSliceDisplay(SHOWINFO& display, SHOWINFO* saved);
// Copies saved back (when given).
void RestoreSliceDisplay(SHOWINFO& display, const SHOWINFO* saved);

// Slice display toggle ("スライス図"): available in a case that is neither
// the input screen nor a repeated-arc case; checked when slices are shown.
bool SliceDisplayEnabled(bool inputScreen, bool repeatCase);
bool SliceDisplayChecked(const SHOWINFO& display, bool repeatCase);

// The report kind of the input-data report, set by its commands.
inline constexpr int kInputDataPrintKind = 100;

// The report kind of a print about to start, from the countermeasure mode
// (-1 idle), whether the repeated-arc results are shown, whether the
// case's impounded-water arc holds a result and the seepage result's
// repeated-arc print request.
int PrintKindOf(int countermeasureMode, bool repeatResultsShown, bool tansuiResult, bool repeatArcPrint);

// What the print command of a case window ("印刷 › 指定すべり…", Ctrl+P)
// prints for the case in front: a repeated-arc case prints the results it
// keeps (the print items of its search's results, or the report of its
// impounded-water levels); any other case chooses from the result list of
// the specified slips.  A further report the command should print for a
// case or a study's mode is decided here.
enum class PrintCommandReport { SpecifiedSlipList, RepeatedArcResults, TansuiArcLevels };
struct PrintCommandContext {
  bool repeatCase = false;     // the case has repeated-arc settings
  bool arcResults = false;     // its arc case keeps a search's arcs (a result mesh)
  bool tansuiResults = false;  // its impounded-water arc keeps levels' results
};
PrintCommandReport PrintCommandReportOf(const PrintCommandContext& c);

// Print state of the view.  The report pages (page-layout engine, word
// output) come with the print driver; the pointers here are not owned.
struct ViewPrintState {
  PrintPictureState picture;      // print kind, print case, point buffer, flags
  void* pageLayout = nullptr;     // the page-layout engine while a print runs
  void* wordOutput = nullptr;     // non-null while word-processor output runs
  CCase* calcCase = nullptr;      // the case copy of an open arc dialog
  Rect printFrame1, printFrame2;  // page geometry of the print driver

  // What the end of every print does: no engine, no word output, print case
  // and print kind back to 0.
  void EndPrinting();
};

}  // namespace qv
