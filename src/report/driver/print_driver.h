#pragma once
// The print driver of the section view: which report a print job prints
// (the report kind), the whole page plan of that report built at the start
// of the job through the page-layout engine, the pages drawn one by one with
// the pictures and graphs their graph frames ask for, the view's state put
// back at the end of every job, and the word-processor output.
//
// The view calls it in the order of the print protocol:
//   PreparePrinting, BeginPrinting, PrintPage per page, EndPrinting.

#include "report/base/report_view.h"

namespace qv {
class DC;
}

namespace qv::report {

struct PrintJobInfo {
  bool preview = false;
  int minPage = 1;
  int maxPage = 1;
  int curPage = 1;
};

// Print-item groups: 0 the result list's switches, 1 the impounded-water
// data, 2 the repeated-arc print dialog, 3 the back-analysis by repeated
// arcs, 4 the impounded-water arc dialog.  Item n of the group (0 or 1).
int PrintItem(CReportView& view, int group, int item);
// True when an item before `item` is on in the group.
bool IsEarlierItemPrinted(CReportView& view, int group, int item);

// OnBeginPrinting: creates the engine (when the job has none), starts it,
// saves the slice display, chooses the kind and lays the report; the job's
// last page is the plan's page count (0 pages when nothing was laid).
void BeginPrinting(CReportView& view, PrintJobInfo& info);
// OnPrint: draws page info.curPage and its graph frames.
void PrintPage(CReportView& view, DC* dc, const PrintJobInfo& info);
// OnEndPrinting: ends and deletes the engine, frees the word-output marker,
// restores the slice display and clears the print case and kind.
void EndPrinting(CReportView& view);

// The graph frame of a page, by its title (one of the titles the report
// templates use); unknown titles draw nothing.
void DrawGraphFrame(CReportView& view, DC* graph, const std::string& title, const Rect& rect);

// The seepage report's frames (rain graphs, characteristic graphs by the
// number after their title, seepage pictures); false for another title.
bool DrawSeepageFrame(CReportView& view, DC* graph, const std::string& title, const Rect& rect);

// The scale bar and the printed slip surface's safety factors drawn over a
// printed section picture.
CReportView::SectionOverlay SectionMarks(CReportView& view);

// The report kinds' page plans (they lay into the view's engine).
void LayReport(CReportView& view, int kind);

// Writes the report of the view's print kind to a word-processor document
// through the engine (the destination is the engine's choice).  The view's
// print state is as after a print whatever happens.  Returns the number of
// pages written.
int OutputToWord(CReportView& view);

}  // namespace qv::report
