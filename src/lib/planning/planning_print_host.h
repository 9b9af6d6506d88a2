#pragma once
// What a study dialog asks of the section view to print its report: the
// view builds the report of the mode in force (its print kind follows the
// countermeasure mode), so the report exists only while the dialog runs.
// The view implements it; the program installs how to find it for the
// view pointer a dialog is given (SetPlanningPrintHostFinder).

#include <functional>

class CPlanningPrintHost {
 public:
  virtual ~CPlanningPrintHost() = default;
  // The print dialog, then the printer.
  virtual void PrintStudyReport() = 0;
  // The print preview, application-modal above the dialog.
  virtual void PreviewStudyReport() = 0;
  // The report as a word-processor document (the user chooses where).
  virtual void WordStudyReport() = 0;
  // Repaints the section (the study's chosen row changed).
  virtual void RedrawView() {}
};

using PlanningPrintHostFinder = std::function<CPlanningPrintHost*(void* view)>;
void SetPlanningPrintHostFinder(PlanningPrintHostFinder finder);
// The host of the view; null when none was installed or the view is null.
CPlanningPrintHost* FindPlanningPrintHost(void* view);

// Print (0), Preview (1) or Word (2) of a study dialog through its host;
// without one the user is told so.
void RunStudyOutput(CPlanningPrintHost* host, int what);
