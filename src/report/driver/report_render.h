#pragma once
// Headless rendering of a planned print job: every page of the view's
// engine drawn, with its graph frames, into a PDF file or into PNG images
// (the sample reports of the tests, the benchmark, any batch output).
// The plan must have been built (BeginPrinting); the job stays open.

#include <string>
#include <vector>

#include "report/base/report_view.h"

namespace qv::report {

// Writes the pages to a PDF, each page in its own orientation.  False when
// the file could not be written or there is no plan.
bool RenderPlanToPdf(CReportView& view, const std::string& path);

// Writes page n to stem + "-<n>.png" at ppi pixels per inch; returns the
// paths written.
std::vector<std::string> RenderPlanToPngs(CReportView& view, const std::string& stem, double ppi = 100.0);

}  // namespace qv::report
