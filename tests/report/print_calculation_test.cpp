// One calculation per case and print run: the full stability report of the
// sample site slices its case once, however many sections read it.
#include <gtest/gtest.h>

#include "calc/result_list.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "report/driver/print_driver.h"
#include "report_view_fixture.h"

namespace {

// Every item of the stability report on, through the print driver.
long SlicingsOfFullReport(int calcType) {
  qv::PrintSwitches on{};
  for (int i = 0; i <= 10; ++i) on[static_cast<std::size_t>(i)] = 1;
  qv::SetResultPrintSwitches(on);
  reporttest::TestView view;
  const bool prepared = reporttest::PrepareSeismicPrint(view, calcType) != nullptr;
  EXPECT_TRUE(prepared);
  if (!prepared) return -1;
  const long before = CSliceList::SlicingCount();
  qv::report::PrintJobInfo info;
  qv::report::BeginPrinting(view, info);
  const long slicings = CSliceList::SlicingCount() - before;
  EXPECT_GE(info.maxPage, 5);
  qv::report::EndPrinting(view);
  qv::ResetResultPrintSwitches();
  return slicings;
}

TEST(StableReportCalculation, FullReportSlicesItsCaseOnce) {
  for (int type : {0, 2, 4, 6}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(SlicingsOfFullReport(type), 1);
  }
}

}  // namespace
