// The input-data report of the sample site printed end to end from the
// section view's commands "入力データ" and "入力データ (Word出力)": the
// print job's pages go to build/reports/input-data-command.pdf (a PDF
// printer stands in for the printing framework's), the word-processor
// output to build/reports/input-data-command.docx, and every coordinate of
// the site's terrain lines is read back from both.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/core/command_ids.h"
#include "app/klvwin_view.h"
#include "lib/base/recording_dc.h"
#include "lib/pagelayout/docx_output.h"
#include "lib/shell/globals.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape.h"
#include "report/base/prn_klv.h"
#include "report/driver/report_render.h"
#include "print_output_helpers.h"
#include "section_view_fixture.h"

namespace {

// Runs a shell command and returns what it writes to standard output. A command that cannot be
// started gives an empty string, just like one that prints nothing, and the exit status is
// dropped, so the tests check that the tool is there before they call this.
std::string Output(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    // Appends by byte count, so a buffer without a terminating zero is fine; a count of 0 ends the
    // loop.
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// The text without blanks and line ends (the readers space texts by their
// position).
std::string Squeezed(std::string s) {
  std::string out;
  // Goes byte by byte, which keeps UTF-8 intact: the four dropped characters are ASCII and never
  // occur inside a multi-byte character. The form feed is what pdftotext puts between pages.
  for (char c : s)
    if (c != ' ' && c != '\n' && c != '\t' && c != '\f') out += c;
  return out;
}

using qvtest::PdfPrinter;

class InputDataReport : public qvtest::SectionViewTest {
 protected:
  void SetUp() override {
    CPrnKLV::SetTemplateFolderOverride(std::string(QV_SOURCE_DIR) + "/src/resources/PrnFiles");
    std::filesystem::create_directories(folder);
    ASSERT_NO_FATAL_FAILURE(OpenSectionView("input data report"));
  }
  void TearDown() override {
    // The driver, the path chooser and the template folder are static settings that outlive the
    // fixture, so each is put back here. The chooser of the Word test also refers to a local of
    // that test and must not stay installed.
    CKLVwinView::SetPrintDriver(CKLVwinView::MakeReportPrintDriver());
    qv::layout::DocxOutput::SetPathChooser({});
    CloseSectionView();
    CPrnKLV::SetTemplateFolderOverride("");
  }
  // Every coordinate of the site's terrain lines as the report prints it.
  std::vector<std::string> TerrainCoordinates() const {
    std::vector<std::string> out;
    const CShapeArray* lines = theConditionList->GetShapeArrayPtr(0);
    // A site without a terrain array gives an empty list. Otherwise x and y of each point are
    // formatted by the report's own function and squeezed like the text that is searched, so
    // padding cannot cause a mismatch.
    for (int i = 0; lines && i < lines->GetSize(); ++i)
      for (int j = 0; j < lines->GetAt(i)->GetSize(); ++j) {
        const CDPoint* p = lines->GetAt(i)->GetAt(j);
        out.push_back(Squeezed(CPrnKLV::FormatRounded(p->x, 8, 33, true)));
        out.push_back(Squeezed(CPrnKLV::FormatRounded(p->y, 8, 34, true)));
      }
    return out;
  }
  const std::string folder = std::string(QV_BINARY_DIR) + "/reports";
  qv::RecordingPrompts prompts;
};

TEST_F(InputDataReport, PrintCommandWritesEveryTerrainCoordinateToThePdf) {
  const std::string pdf = folder + "/input-data-command.pdf";
  // A file left by an earlier run must not satisfy the checks below.
  std::filesystem::remove(pdf);
  auto printer = std::make_unique<PdfPrinter>(pdf);
  // Ownership moves to the view class on the next line; this plain pointer stays usable until
  // TearDown installs another driver.
  PdfPrinter* job = printer.get();
  CKLVwinView::SetPrintDriver(std::move(printer));
  EXPECT_TRUE(view->RunCommand(qv::ID_PRINT_INPUT_DATA));
  EXPECT_EQ(job->kind, 100);
  EXPECT_GE(job->pages, 1);
  ASSERT_TRUE(job->written);
  EXPECT_EQ(view->GetPrintState().picture.printKind, 0);
  EXPECT_TRUE(prompts.Texts().empty());

  // Skipping only here lets the checks of the command itself run on a machine without the reader.
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
  const std::string text = Squeezed(Output("pdftotext -layout '" + pdf + "' -"));
  EXPECT_NE(text.find("入力全データ"), std::string::npos);
  const auto coords = TerrainCoordinates();
  // Without a coordinate the loop below would pass without checking anything.
  ASSERT_FALSE(coords.empty());
  for (const std::string& c : coords) EXPECT_NE(text.find(c), std::string::npos) << c;
}

TEST_F(InputDataReport, WordCommandWritesEveryTerrainCoordinateToTheDocx) {
  const std::string docx = folder + "/input-data-command.docx";
  std::filesystem::remove(docx);
  qv::layout::DocxOutput::SetPathChooser([&docx] { return docx; });
  EXPECT_TRUE(view->RunCommand(qv::ID_WORD_INPUT_DATA));
  ASSERT_TRUE(std::filesystem::exists(docx));
  EXPECT_EQ(view->GetPrintState().picture.printKind, 0);
  EXPECT_TRUE(prompts.Texts().empty());

  if (std::system("/usr/bin/python3 -c 'import docx' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-docx is not installed";
  // The script prints the paragraphs and then the table cells, because python-docx leaves table
  // text out of d.paragraphs. A single \n becomes a real line break in the script, while the
  // doubled one reaches Python as an escape.
  const std::string text =
      Squeezed(Output("/usr/bin/python3 -c 'import docx,sys\nd=docx.Document(sys.argv[1])\n"
                      "print(\"\\n\".join(p.text for p in d.paragraphs))\n"
                      "print(\"\\n\".join(c.text for t in d.tables for r in t.rows for c in r.cells))' '" +
                      docx + "'"));
  EXPECT_NE(text.find("入力全データ"), std::string::npos);
  for (const std::string& c : TerrainCoordinates()) EXPECT_NE(text.find(c), std::string::npos) << c;
}

}  // namespace
