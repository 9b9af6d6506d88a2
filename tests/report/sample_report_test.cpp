// A sample report of the sample site rendered like a print: a title page
// with the site and the section picture, then the input data; written to
// build/reports/ as PDF and page PNGs, and read back with pdftotext.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "lib/base/cairo/cairo_dc.h"
#include "lib/base/recording_dc.h"
#include "lib/pagelayout/docx_output.h"
#include "lib/sitemodel/condition_list.h"
#include "report/driver/print_driver.h"
#include "report/driver/report_render.h"
#include "report/stable/prn_all_input.h"
#include "report_view_fixture.h"

namespace {

using reporttest::HavePdfToText;
using reporttest::HavePythonDocx;
using reporttest::PageText;
using reporttest::RunCommand;
using reporttest::Squeeze;

// The sample plan: summary header, a heading, the section picture, then the
// input-data report on the following pages.
void PlanSample(reporttest::TestView& view, bool word = false) {
  CInsAll3& e = reporttest::BeginPlan(view, word);
  ASSERT_TRUE(e.IsContinue());
  view.SetPrintCase(view.SlipCase());
  CPrnKLV head;
  e.SetSpace(1200, 0);
  e.SetStart(&view.GetPageItems(), head.GetTemplatePath(""));
  head.SetView(&view);
  head.PrintSummaryHeader("安定計算書");
  head.m_strTitle = "断面図 (γ{_t} = 18 kN/m{^3})";
  head.PrintHeading(0);
  head.LayBlock("Picture.hfm", 1, "14");
  CPrnAllInput input;
  e.SetStart(&view.GetPageItems(), input.GetTemplatePath(""));
  input.SetView(&view);
  input.Print();
  e.SetEnd();
}

TEST(SampleReport, RendersToPdfAndPngsWithJapaneseTextAndTheSectionPicture) {
  reporttest::TestView view;
  PlanSample(view);
  CInsAll3& e = *view.Engine();
  ASSERT_GE(e.GetPageCount(), 2);
  const std::string stem = reporttest::ReportsFolder() + "/sample-report";
  ASSERT_TRUE(qv::report::RenderPlanToPdf(view, stem + ".pdf"));
  const auto pngs = qv::report::RenderPlanToPngs(view, stem, 100.0);
  ASSERT_EQ(static_cast<int>(pngs.size()), e.GetPageCount());

  // The section picture fills its frame on page 1: colour inside the frame.
  const auto frames = e.GetPage(1)->GetGraphFrames();
  ASSERT_EQ(frames.size(), 1u);
  qv::PngPage check(11906, 16838, 50.0);
  qv::report::PrintJobInfo first;
  qv::report::PrintPage(view, &check.Dc(), first);
  const qv::Rect f = frames[0].rect;
  int coloured = 0, total = 0;
  for (int y = -f.top * 50 / 1440; y < -f.bottom * 50 / 1440; y += 2)
    for (int x = f.left * 50 / 1440; x < f.right * 50 / 1440; x += 2, ++total)
      coloured += check.PixelAt(x, y) != qv::kWhite;
  EXPECT_GT(coloured, total / 20) << "the section picture is missing";
  EXPECT_EQ(view.sectionPictures, 3);  // PDF, PNG and the check

  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: run ./build.sh setup";
  const std::string page1 = PageText(stem + ".pdf", 1);
  const std::string page2 = PageText(stem + ".pdf", 2);
  const CConditionList& list = *view.GetConditionList();
  EXPECT_NE(page1.find("安定計算書"), std::string::npos) << page1;
  // The site name, in its words (the page's text comes in reading order).
  std::string site = list.m_strSiteName;
  for (std::size_t at; (at = site.find("\xE3\x80\x80")) != std::string::npos;) site.replace(at, 3, " ");
  std::istringstream words(site);
  for (std::string w; words >> w;) EXPECT_NE(page1.find(w), std::string::npos) << w << " in " << page1;
  EXPECT_NE(page1.find("断面図"), std::string::npos);
  EXPECT_NE(page1.find("-1"), std::string::npos);
  EXPECT_EQ(page1.find("入力全データ"), std::string::npos);
  EXPECT_NE(page2.find("入力全データ"), std::string::npos) << page2;
  EXPECT_NE(page2.find(Squeeze(list.GetShape(0, 0)->GetName())), std::string::npos) << page2;
  EXPECT_NE(page2.find("-2"), std::string::npos);
  // The Noto CJK faces travel inside the file (embedded subsets).
  const std::string fonts = RunCommand("pdffonts '" + stem + ".pdf'");
  EXPECT_NE(fonts.find("NotoSansCJK"), std::string::npos) << fonts;
  EXPECT_EQ(fonts.find(" no "), std::string::npos) << fonts;
  qv::report::EndPrinting(view);
}

// The same report as a word-processor document, read back by two readers
// that are not ours: python-docx (paragraph texts) and LibreOffice (which
// must lay it out on as many pages as we do).
class WordOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    CInsAll3::SetWordOutputFactory(qv::layout::DocxOutput::Factory());
    qv::layout::DocxOutput::SetPathChooser([this] { return path; });
  }
  void TearDown() override {
    qv::layout::DocxOutput::SetPathChooser({});
    CInsAll3::SetWordOutputFactory({});
  }
  // Paragraph and table texts of the document, one per line.
  std::string ReadBack() { return reporttest::DocxText(path); }
  // Pages of LibreOffice's PDF of the document, -1 when it failed.
  int LibreOfficePages() {
    const std::string out = reporttest::ReportsFolder() + "/lo";
    std::filesystem::create_directories(out);
    RunCommand("HOME='" + out + "' soffice --headless -env:UserInstallation=file://" + out +
               "/profile --convert-to pdf --outdir '" + out + "' '" + path + "' >/dev/null 2>&1");
    const std::string pdf = out + "/" + std::filesystem::path(path).stem().string() + ".pdf";
    const std::string info = RunCommand("pdfinfo '" + pdf + "' 2>/dev/null");
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
  }
  std::string path;
};

bool HaveLibreOffice() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }

TEST_F(WordOutput, SampleReportAsDocxReadsBackWithItsTextsAndPages) {
  path = reporttest::ReportsFolder() + "/sample-report.docx";
  std::filesystem::remove(path);
  reporttest::TestView view;
  PlanSample(view, true);
  CInsAll3& e = *view.Engine();
  const int pages = e.GetPageCount();
  ASSERT_GE(pages, 2);
  qv::RecordingDC memory;
  for (int n = 1; n <= pages && e.IsContinue(); ++n) {
    qv::report::PrintJobInfo info;
    info.curPage = n;
    qv::report::PrintPage(view, &memory, info);
    memory.Clear();
  }
  qv::report::EndPrinting(view);
  ASSERT_TRUE(std::filesystem::exists(path));
  // The section picture is in the document as an image.
  // (names of zip members stand in the archive uncompressed)
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(bytes.find("word/media/image1.png"), std::string::npos);
  EXPECT_NE(bytes.find("word/document.xml"), std::string::npos);

  if (!HavePythonDocx()) GTEST_SKIP() << "python3-docx is not installed: run ./build.sh setup";
  const std::string text = ReadBack();
  const CConditionList& list = *view.GetConditionList();
  for (const std::string& want : {std::string("安定計算書"), std::string("入力全データ"), list.m_strSiteName,
                                  list.GetShape(0, 0)->GetName(), std::string("30.0000")})
    EXPECT_NE(text.find(want), std::string::npos) << want << " in\n" << text;

  if (!HaveLibreOffice()) GTEST_SKIP() << "LibreOffice (soffice) is not installed: run ./build.sh setup";
  EXPECT_EQ(LibreOfficePages(), pages);
}

TEST_F(WordOutput, InputDataThroughTheDriverAndACancelledDestination) {
  reporttest::TestView view;
  view.SetPrintKindValue(100);
  path = reporttest::ReportsFolder() + "/input-data.docx";
  std::filesystem::remove(path);
  const int pages = qv::report::OutputToWord(view);
  EXPECT_GE(pages, 1);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(view.GetPrintKindValue(), 0);
  EXPECT_EQ(view.Engine(), nullptr);

  // The user cancels the save dialog: nothing is written, nothing is left.
  path.clear();
  view.SetPrintKindValue(100);
  EXPECT_EQ(qv::report::OutputToWord(view), 0);
  EXPECT_EQ(view.Engine(), nullptr);
  EXPECT_EQ(view.GetPrintKindValue(), 0);
}

}  // namespace
