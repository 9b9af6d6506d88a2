// The example levee (examples/seepage-levee.kw5) in a section view: the
// seepage dialog draws the chosen stratum's characteristic curves and the
// run's rain and factors (screenshots in the build folder), calculates, and
// prints its report to the preview (build/seepage_preview.png, the plan as
// build/reports/seepage-levee.pdf) and to a word-processor document, where
// pdftotext and python-docx find every step's time and safety factor.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/print.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/klvwin_view.h"
#include "calc/ui/calc_dialog_support.h"
#include "calc/ui/calc_safety_rate_dlg.h"
#include "lib/controls/spread_sheet.h"
#include "gui_screenshot.h"
#include "print_output_helpers.h"
#include "lib/engine/arc_case.h"
#include "lib/pagelayout/docx_output.h"
#include "lib/planning/seepage/sause_form.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/ui/sause_dlg.h"
#include "lib/shell/globals.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/case.h"
#include "lib/planning/seepage/seepage_state.h"
#include "report/base/prn_klv.h"
#include "report/base/report_view.h"
#include "report/driver/report_render.h"
#include "section_view_fixture.h"

namespace {

namespace fs = std::filesystem;
using qvtest::FindPreview;
using qvtest::Pump;

class SeepagePrint : public qvtest::SectionViewTest {
 protected:
  void SetUp() override {
    CPrnKLV::SetTemplateFolderOverride(std::string(QV_SOURCE_DIR) + "/src/resources/PrnFiles");
    ASSERT_NO_FATAL_FAILURE(OpenSectionView("seepage print", "examples/seepage-levee.kw5", 1));
    ASSERT_NE(theTaisakukou, nullptr);
    theTaisakukou->m_pCase = doc->GetCase();
    theTaisakukou->SetMode(CTaisakukou::kSeepage);
  }
  void TearDown() override {
    if (theTaisakukou) theTaisakukou->SetMode(CTaisakukou::kIdle);
    CloseSectionView();
    CPrnKLV::SetTemplateFolderOverride("");
  }
  static std::string Squeeze(std::string s) { return qvtest::Squeeze(std::move(s)); }
  static std::string PdfText(const std::string& pdf) { return qvtest::PdfText(pdf); }
  static std::string DocxText(const std::string& docx) { return Squeeze(qvtest::DocxText(docx)); }
  // Pixels of the window's client area near `colour`.
  static int PixelsNear(wxWindow* w, const std::string& png, unsigned char r, unsigned char g,
                        unsigned char b) {
    EXPECT_TRUE(qvtest::SaveClientPng(w, png));
    wxImage img(wxString::FromUTF8((fs::path(QV_BINARY_DIR) / png).string()), wxBITMAP_TYPE_PNG);
    int n = 0;
    for (int y = 0; img.IsOk() && y < img.GetHeight(); ++y)
      for (int x = 0; x < img.GetWidth(); ++x)
        if (std::abs(img.GetRed(x, y) - r) < 40 && std::abs(img.GetGreen(x, y) - g) < 40 &&
            std::abs(img.GetBlue(x, y) - b) < 40)
          ++n;
    return n;
  }
  qv::RecordingPrompts prompts;
};

TEST_F(SeepagePrint, LeveeDrawsItsGraphsAndPrintsStepTimesAndFactors) {
  CTaisakukou& t = *theTaisakukou;
  ASSERT_EQ(Seepage(t).m_sause.m_pCase, doc->GetCase());
  Seepage(t).m_sause.m_nPrint = {1, 1, 1, 1};
  qv::SauseForm form(t, theConditionList, {doc->GetArcCase(), theRepeatList});
  CSauseDlg dlg(frame, form, view);
  dlg.SetSize(1100, 950);
  dlg.Show();
  Pump(5);

  // The strata page: the first stratum's curves in the graph panel (the
  // blue Se curve and the red kr curve of the characteristic graph).
  wxNotebook* book = nullptr;
  for (wxWindow* w : dlg.GetChildren())
    if (auto* b = dynamic_cast<wxNotebook*>(w)) book = b;
  ASSERT_NE(book, nullptr);
  for (std::size_t i = 0; i < book->GetPageCount(); ++i)
    if (book->GetPageText(i) == wxString::FromUTF8("地層")) book->SetSelection(i);
  Pump(20);
  EXPECT_GT(PixelsNear(dlg.GetGraphPanel(), "seepage_dlg_curves.png", 0, 70, 200), 20);
  EXPECT_GT(PixelsNear(dlg.GetGraphPanel(), "seepage_dlg_curves.png", 200, 40, 40), 20);
  EXPECT_TRUE(qvtest::SaveClientPng(&dlg, "seepage_dlg_strata.png"));

  ASSERT_TRUE(dlg.Calculate()) << (prompts.Texts().empty() ? "" : prompts.Texts().back());
  const auto& rows = Seepage(t).m_sause.m_rows;
  ASSERT_EQ(rows.size(), 24u);
  ASSERT_EQ(Seepage(t).m_sause.m_results.size(), rows.size());
  Pump(20);
  EXPECT_TRUE(qvtest::SaveClientPng(dlg.GetRainPanel(), "seepage_dlg_rain.png"));

  // The section view draws the chosen step (the last: the flood) over the
  // site: the phreatic line and the river standing on its bed.
  Seepage(t).m_sause.m_nSelected = static_cast<int>(rows.size()) - 1;
  ASSERT_TRUE(ShowsSeepageResult(t));
  {
    const wxSize size = view->GetClientSize();
    wxBitmap bmp(size.x, size.y, 24);
    {
      wxMemoryDC mdc(bmp);
      view->PaintTo(mdc);
    }
    const wxImage img = bmp.ConvertToImage();
    img.SaveFile(wxString::FromUTF8((fs::path(QV_BINARY_DIR) / "seepage_view.png").string()),
                 wxBITMAP_TYPE_PNG);
    auto near = [&](int r, int g, int b) {
      int n = 0;
      for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x)
          n += std::abs(img.GetRed(x, y) - r) < 30 && std::abs(img.GetGreen(x, y) - g) < 30 &&
               std::abs(img.GetBlue(x, y) - b) < 30;
      return n;
    };
    EXPECT_GT(near(0, 40, 230), 100);   // phreatic line
    EXPECT_GT(near(0, 150, 220), 100);  // river level
  }

  // The details of the step: the values tab is filled.
  std::string fsCell;
  qv::SetCalcModalHook([&](wxDialog& d) {
    if (auto* details = dynamic_cast<CCalcSafetyRateDlg*>(&d)) fsCell = details->ValuesGrid()->GetText(5, 1);
    return wxID_CANCEL;
  });
  dlg.ShowDetails();
  qv::SetCalcModalHook(nullptr);
  EXPECT_FALSE(Squeeze(fsCell).empty());

  // Preview: the seepage report (kind 18), its plan kept while it shows.
  dlg.PrintReport(1);
  wxPreviewFrame* preview = FindPreview();
  ASSERT_NE(preview, nullptr) << (prompts.Texts().empty() ? "" : prompts.Texts().back());
  preview->SetSize(900, 1000);
  Pump(20);
  EXPECT_EQ(view->GetPrintState().picture.printKind, 18);
  EXPECT_TRUE(qvtest::SaveClientPng(preview, "seepage_preview.png"));
  const fs::path reports = fs::path(QV_BINARY_DIR) / "reports";
  fs::create_directories(reports);
  const std::string pdf = (reports / "seepage-levee.pdf").string();
  ASSERT_TRUE(qv::report::RenderPlanToPdf(view->GetReportView(), pdf));
  preview->Close(true);
  Pump(5);
  wxTheApp->ProcessIdle();

  const std::string docx = (reports / "seepage-levee.docx").string();
  fs::remove(docx);
  qv::layout::DocxOutput::SetPathChooser([&] { return docx; });
  dlg.PrintReport(2);
  qv::layout::DocxOutput::SetPathChooser({});
  ASSERT_TRUE(fs::exists(docx));

  const std::string pdfText = PdfText(pdf), docxText = DocxText(docx);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", rows[i].m_dTime);
    const std::string fs = Squeeze(
        CPrnKLV::FormatRoundedBlank(Seepage(t).m_sause.m_results[i]->m_dFsN, 6, 13, qv::kNoValue, true));
    ASSERT_FALSE(fs.empty());
    if (!pdfText.empty()) {
      EXPECT_NE(pdfText.find(time), std::string::npos) << time;
      EXPECT_NE(pdfText.find(fs), std::string::npos) << fs;
    }
    if (!docxText.empty()) {
      EXPECT_NE(docxText.find(time), std::string::npos) << time;
      EXPECT_NE(docxText.find(fs), std::string::npos) << fs;
    }
  }
  dlg.Destroy();
}

}  // namespace
