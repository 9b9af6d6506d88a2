// The print preview of a report: the input-data report of the sample site
// planned through the report framework, shown in the preview window (a
// screenshot goes to build/report_preview.png), and the view's print state
// back to rest when the preview closes.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/print.h>

#include "app/app.h"
#include "app/klvwin_view.h"
#include "calc/result_list.h"
#include "gui_screenshot.h"
#include "lib/pagelayout/ins_all3.h"
#include "report/base/prn_klv.h"
#include "report/base/report_view.h"
#include "section_view_fixture.h"
#include "lib/shell/prompt_recorder.h"

namespace {

class ReportPreview : public qvtest::SectionViewTest {
 protected:
  void SetUp() override {
    CPrnKLV::SetTemplateFolderOverride(std::string(QV_SOURCE_DIR) + "/src/resources/PrnFiles");
    ASSERT_NO_FATAL_FAILURE(OpenSectionView("report preview"));
  }
  void TearDown() override {
    CloseSectionView();
    CPrnKLV::SetTemplateFolderOverride("");
  }
  static wxPreviewFrame* FindPreview() {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* p = dynamic_cast<wxPreviewFrame*>(w)) return p;
    return nullptr;
  }
  qv::RecordingPrompts prompts;
};

TEST_F(ReportPreview, InputDataReportOpensInThePreviewAndLeavesTheViewAtRest) {
  const SHOWINFO before = view->GetSliceDisplay();
  view->GetPrintState().picture.printKind = 100;
  view->OnFilePrintPreview();
  wxPreviewFrame* preview = FindPreview();
  ASSERT_NE(preview, nullptr) << (prompts.Texts().empty() ? "" : prompts.Texts()[0]);
  preview->SetSize(900, 1000);
  for (int i = 0; i < 20; ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(20);
  }
  EXPECT_TRUE(prompts.Texts().empty());
  // The plan is held while the preview shows it.
  CInsAll3* engine = view->GetReportView().PrintState().m_pInsAll.get();
  ASSERT_NE(engine, nullptr);
  EXPECT_GE(engine->GetPageCount(), 1);
  EXPECT_EQ(view->GetPrintState().picture.printKind, 100);
  EXPECT_TRUE(qvtest::SaveClientPng(preview, "report_preview.png"));

  preview->Close(true);
  for (int i = 0; i < 5; ++i) wxTheApp->Yield(true);
  wxTheApp->ProcessIdle();
  EXPECT_EQ(FindPreview(), nullptr);
  EXPECT_EQ(view->GetReportView().PrintState().m_pInsAll, nullptr);
  EXPECT_EQ(view->GetPrintState().picture.printKind, 0);
  EXPECT_EQ(view->GetSliceDisplay(), before);
}

// A landscape page (the slice sum table's chapter) on the portrait paper of
// the preview is drawn whole, smaller: build/report_preview_landscape.png.
TEST_F(ReportPreview, LandscapePageFitsOnPortraitPaper) {
  CCase* c = doc->GetCase();
  if (c->GetActive(3) < 0) GTEST_SKIP() << "the sample's case has no slip surface";
  qv::PrintSwitches s{};
  s[8] = 1;
  qv::SetResultPrintSwitches(s);
  view->GetReportView().SetPrintCase(c);
  view->OnFilePrintPreview();
  wxPreviewFrame* preview = FindPreview();
  ASSERT_NE(preview, nullptr);
  preview->SetSize(900, 1000);
  for (int i = 0; i < 20; ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(20);
  }
  CInsAll3* engine = view->GetReportView().PrintState().m_pInsAll.get();
  ASSERT_NE(engine, nullptr);
  // One landscape page per interval of the slip surface, then the
  // explanation page.
  ASSERT_GE(engine->GetPageCount(), 2);
  EXPECT_EQ(engine->GetPage(1)->orientation, qv::layout::Orientation::Landscape);
  EXPECT_TRUE(qvtest::SaveClientPng(preview, "report_preview_landscape.png"));
  preview->Close(true);
  for (int i = 0; i < 5; ++i) wxTheApp->Yield(true);
  qv::ResetResultPrintSwitches();
  EXPECT_EQ(view->GetReportView().PrintState().m_pInsAll, nullptr);
  EXPECT_EQ(view->GetPrintState().picture.printCase, nullptr);
}

}  // namespace
