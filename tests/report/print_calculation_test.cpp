// One calculation per case and state: the full stability report of the
// sample site, laid and drawn with the pictures of its pages, slices its
// case once, however many sections and pictures read it; so does the answer
// to an outside program's safety-factor request and a batch run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/core/case_list.h"
#include "app/core/data_file.h"
#include "app/core/gis_link.h"
#include "app/core/model_objects.h"
#include "calc/result_list.h"
#include "interchange/ipc_core.h"
#include "lib/base/recording_dc.h"
#include "lib/base/sentinel.h"
#include "lib/engine/slice_list.h"
#include "lib/shell/globals.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/shape_kinds.h"
#include "report/driver/print_driver.h"
#include "report/driver/report_render.h"
#include "report_view_fixture.h"

namespace {

namespace fs = std::filesystem;

// Every item of the stability report on and the slices shown, through the
// print driver: the report laid, then every page drawn with its pictures
// (the section with slices and the safety factors over it, the effective-
// resistance figure), once on a recording page and once into
// build/reports/full-report-method<calcType>.pdf.
long SlicingsOfFullReport(int calcType) {
  qv::PrintSwitches on{};
  for (int i = 0; i <= 10; ++i) on[static_cast<std::size_t>(i)] = 1;
  qv::SetResultPrintSwitches(on);
  reporttest::TestView view;
  view.show[0] = 1;
  const bool prepared = reporttest::PrepareSeismicPrint(view, calcType) != nullptr;
  EXPECT_TRUE(prepared);
  if (!prepared) return -1;
  const long before = CSliceList::SlicingCount();
  qv::report::PrintJobInfo info;
  qv::report::BeginPrinting(view, info);
  EXPECT_GE(info.maxPage, 5);
  qv::RecordingDC page({1440, 1440, {11906, 16838}}, true);
  bool figure = false;
  for (info.curPage = info.minPage; info.curPage <= info.maxPage; ++info.curPage) {
    qv::report::PrintPage(view, &page, info);
    figure = figure || page.FindText("有効抵抗力図") != nullptr;
    page.Clear();
  }
  const std::string pdf =
      reporttest::ReportsFolder() + "/full-report-method" + std::to_string(calcType) + ".pdf";
  EXPECT_TRUE(qv::report::RenderPlanToPdf(view, pdf));
  const long slicings = CSliceList::SlicingCount() - before;
  // The pictures were drawn: the section with its slices and the figure.
  EXPECT_NE(std::find(view.sliceSwitchAtPicture.begin(), view.sliceSwitchAtPicture.end(), 1),
            view.sliceSwitchAtPicture.end());
  EXPECT_TRUE(figure);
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

// The safety-factor request of an outside program and the batch run, on the
// window-less case list over the common terrain-data sample, in a folder of
// their own (the result files land in the current one).
class RequestCalculation : public ::testing::Test {
 protected:
  void SetUp() override {
    m_old = fs::current_path();
    m_dir = fs::temp_directory_path() / ("qv_request_calc_" + std::to_string(getpid()));
    fs::create_directories(m_dir);
    fs::current_path(m_dir);
    host.ResetSite();
    qv::ipc::SetRequestHandler(
        [this](const std::string& c, const std::string& p) { return qv::OnDdeRequest(host, c, p); });
  }
  void TearDown() override {
    qv::ipc::SetRequestHandler({});
    host.CloseAll();
    qv::DeleteModelObjects();
    SetDataModified(0);
    m_statics.Apply();
    fs::current_path(m_old);
    fs::remove_all(m_dir);
  }
  // The slicings one request starts, and its answer.
  static long SlicingsOfRequest(std::string* answer) {
    const long before = CSliceList::SlicingCount();
    *answer = qv::ipc::DdeExecuteCommand(qv::ipc::kCmdCalcFs).text;
    return CSliceList::SlicingCount() - before;
  }
  const std::string kSample = std::string(QV_SOURCE_DIR) + "/examples/common-terrain-slope.xml";
  qv::FileStatics m_statics = qv::FileStatics::Capture();
  qv::CaseList host;
  fs::path m_dir, m_old;
};

TEST_F(RequestCalculation, TheAnswerSlicesTheActiveCaseOnce) {
  ASSERT_TRUE(qv::ipc::DdeExecuteCommand("DDE_FILEOPEN_XML," + kSample).processed);
  CCase* active = host.GetActiveCase();
  ASSERT_NE(active, nullptr);
  std::string answer;
  EXPECT_EQ(SlicingsOfRequest(&answer), 1);
  EXPECT_NE(answer, qv::kNoValueText);
  EXPECT_TRUE(isvalids(active->m_dFs));
  // A case without a slip surface answers "Error" for the reason its one
  // slicing gave.
  active->SetInActiveAll(kKindSlideFace);
  EXPECT_EQ(SlicingsOfRequest(&answer), 1);
  EXPECT_EQ(answer, qv::kNoValueText);

  const long before = CSliceList::SlicingCount();
  std::string err;
  EXPECT_EQ(qv::RunGisBatch(host, kSample, &err), qv::kBatchOk) << err;
  EXPECT_EQ(CSliceList::SlicingCount() - before, 1);
}

}  // namespace
