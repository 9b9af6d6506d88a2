// The template workbook reader (errors name the file and line; fuzzed
// input never crashes) and the real report on it: keyword cells addressed
// and cleared, failures kept for the caller, the .xlsx writer's failure
// path, and the filled check sheets drawn to PNG in the build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "checksheet/moridokou_hantei.h"
#include "checksheet/sheets/moridokou_print.h"
#include "lib/base/cairo/cairo_dc.h"
#include "lib/xlsreport/template_xls_report.h"
#include "lib/xlsreport/xls_draw.h"
#include "lib/xlsreport/xls_writer.h"

namespace fs = std::filesystem;

// Fontconfig (under cairo's text) keeps its caches for the life of the
// process; the leak checker of the sanitizer build is told so.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace {

// The path is absolute, built from the QV_SOURCE_DIR macro, so the tests find the real template
// whatever directory they run in.
const std::string kTemplate = std::string(QV_SOURCE_DIR) + "/src/resources/PrnFiles/KLV帳票関連.xml";

// A file that cannot be opened gives an empty string and no error, so a caller has to check for
// that itself. Binary mode keeps the bytes as they are on disk.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Holds one plain cell and two keyword cells, so a test can fill one keyword and leave the other.
// The tests read the cells back by zero-based row and column: B2 is {1, 1} and B3 is {2, 1}.
const char* kSmall = R"(<workbook>
  <format id="v" border="1"/>
  <sheet name="S">
    <col cols="A:B" width="12"/>
    <cell ref="A1" text="見出し"/>
    <cell ref="B2" text="**name" format="v"/>
    <cell ref="B3" text="**unused" format="v"/>
  </sheet>
</workbook>)";

// The process id keeps test processes running side by side apart, but the same name used twice in
// one process overwrites the file. The temporary stream closes at the end of its statement, so the
// file is complete on return. The caller removes it.
fs::path WriteTemp(const std::string& name, const std::string& text) {
  const fs::path p = fs::temp_directory_path() / (name + std::to_string(::getpid()) + ".xml");
  std::ofstream(p, std::ios::binary) << text;
  return p;
}

}  // namespace

TEST(XlsTemplate, BadTemplatesAreNamedWithFileAndLine) {
  struct Case {
    const char* name;
    std::string xml;
    std::string says;
  };
  const Case cases[] = {
      {"broken xml", "<workbook>\n<sheet name=\"S\">\n<cell ref=\"A1\"\n</workbook>", "4 行目"},
      {"no workbook", "<book/>", "<workbook>"},
      {"no sheets", "<workbook/>", "シートがありません"},
      {"bad reference", "<workbook>\n<sheet name=\"S\">\n<cell ref=\"1A\" text=\"x\"/></sheet></workbook>",
       "3 行目"},
      {"unknown format",
       "<workbook><sheet name=\"S\">\n\n<cell ref=\"A1\" format=\"nope\"/></sheet></workbook>", "3 行目"},
      {"huge range",
       "<workbook><sheet name=\"S\"><cell ref=\"A1:XFD1048576\" merge=\"1\"/></sheet></workbook>",
       "大きすぎます"},
      {"overlapping merges",
       "<workbook><sheet name=\"S\"><cell ref=\"A1:B2\" merge=\"1\"/><cell ref=\"B2:C3\" merge=\"1\"/></sheet></workbook>",
       "重なっています"},
      {"two sheets one name", "<workbook><sheet name=\"S\"/><sheet name=\"S\"/></workbook>", "二つあります"},
      {"bad width", "<workbook><sheet name=\"S\"><col cols=\"A\" width=\"wide\"/></sheet></workbook>",
       "width"},
  };
  // Each case gets a fresh template and message, so no text left by an earlier case can satisfy a
  // later one.
  for (const Case& c : cases) {
    qv::XlsTemplate t;
    std::string error;
    EXPECT_FALSE(qv::ParseXlsTemplate(c.xml, "t.xml", t, error)) << c.name;
    EXPECT_NE(error.find("t.xml"), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
  }
  qv::XlsTemplate t;
  std::string error;
  EXPECT_FALSE(qv::LoadXlsTemplate("/nonexistent/KLV帳票関連.xml", t, error));
  EXPECT_NE(error.find("/nonexistent/KLV帳票関連.xml"), std::string::npos);
}

TEST(XlsTemplate, FuzzedTemplatesGiveATemplateOrAMessage) {
  const std::string xml = ReadAll(kTemplate);
  ASSERT_FALSE(xml.empty());
  // Either outcome is accepted, but a half result is not: success needs at least one sheet, and a
  // failure message must begin with the template's name, not merely contain it.
  auto check = [](const std::string& text) {
    qv::XlsTemplate t;
    std::string error;
    if (qv::ParseXlsTemplate(text, "f.xml", t, error)) {
      EXPECT_FALSE(t.sheets.empty());
    } else {
      EXPECT_EQ(error.find("テンプレート「f.xml」"), 0u) << error;
    }
  };
  // Tries each proper prefix, from the empty text to one byte short of the whole file. Cuts also
  // fall inside multi-byte UTF-8 characters. The work grows with the square of the template's
  // size.
  for (std::size_t n = 0; n < xml.size(); ++n) check(xml.substr(0, n));
  // The fixed seed makes each run try the same texts, so a failure can be repeated. The standard
  // fixes the output of mt19937 but not that of its distributions, hence the plain remainders
  // below.
  std::mt19937 rng(27);
  // Markup characters and reference parts hit the parser's decisions. The last three bytes form
  // one UTF-8 character but are drawn singly, which gives broken sequences.
  const std::string alphabet = "<>/=\"':AZ09*- \n\xE3\x81\x82";
  for (int round = 0; round < 300; ++round) {
    // Each round starts again from the whole template and makes four edits. An erase takes at most
    // 8 bytes, so the text cannot become empty here and the remainder by its size stays defined.
    std::string m = xml;
    for (int k = 0; k < 4; ++k) {
      const std::size_t at = rng() % m.size();
      switch (rng() % 3) {
        case 0: m[at] = alphabet[rng() % alphabet.size()]; break;
        case 1: m.erase(at, 1 + rng() % 8); break;
        default: m.insert(at, std::string(1, alphabet[rng() % alphabet.size()])); break;
      }
    }
    check(m);
  }
}

TEST(TemplateXlsReport, KeywordCellsFilledUnwrittenClearedFailuresKept) {
  const fs::path path = WriteTemp("small", kSmall);
  qv::TemplateXlsReport r;
  r.Create();
  r.PutFileName(path.string());
  r.StartFile();
  r.PageBegin("S", "1-99");
  r.Cell("**name", 0, 0).PutValue("A地区");
  r.PageEnd();
  EXPECT_EQ(r.ErrorNo(), 0) << r.ErrorMessage();
  ASSERT_EQ(r.Book().sheets.size(), 1u);
  const qv::XlsSheet& s = r.Book().sheets[0];
  EXPECT_EQ(s.cells.at({1, 1}).text, "A地区");
  // B3 was never addressed, so its keyword must be gone once the page is closed.
  EXPECT_EQ(s.cells.at({2, 1}).text, "");  // never "**unused" on paper
  EXPECT_EQ(s.cells.at({0, 0}).text, "見出し");

  r.StartFile();
  r.PageBegin("S", "1-99");
  r.Cell("**nowhere", 0, 0).PutValue("x");
  EXPECT_NE(r.ErrorMessage().find("**nowhere"), std::string::npos);
  r.PageBegin("T", "1-99");
  EXPECT_NE(r.ErrorMessage().find("**nowhere"), std::string::npos);  // the first error stays
  EXPECT_EQ(r.SetPrinter(1, 0), 0);

  // Since the first error stays, this run can only report sheet T if StartFile drops the error
  // kept from the run before.
  r.StartFile();
  r.PageBegin("T", "1-99");
  EXPECT_NE(r.ErrorMessage().find("シート「T」"), std::string::npos);
  EXPECT_NE(r.ErrorMessage().find(path.string()), std::string::npos);

  r.PutFileName("/nonexistent.xml");
  r.StartFile();
  EXPECT_NE(r.ErrorMessage().find("/nonexistent.xml"), std::string::npos);
  fs::remove(path);
}

TEST(XlsWriter, UnwritablePathIsNamed) {
  qv::XlsBook book;
  qv::XlsSheet s;
  s.name = "S";
  book.sheets.push_back(s);
  std::string error;
  // A missing directory makes the write fail even for a user whom file permissions do not stop.
  EXPECT_FALSE(qv::WriteXlsx(book, "/nonexistent/dir/out.xlsx", error));
  EXPECT_NE(error.find("/nonexistent/dir/out.xlsx"), std::string::npos);
}

TEST(CheckSheetWorkbook, EverySheetRendersToPng) {
  CMoridokouHantei h;
  h.m_strSiteName = "〇〇地区盛土";
  h.m_strRouteName = "国道１２３号";
  // The answers alternate 1, 2, 1, 2 down the rows, so both values occur. They are set before
  // JudgeImportance is called.
  for (int i = 0; i < h.GetItemRowCount(); ++i) h.GetItemRow(i)->answer = 1 + i % 2;
  h.JudgeImportance();
  h.m_strStabilityFormula = "簡易Bishop法";
  h.m_nSeismicJudge = {1, 2};
  qv::TemplateXlsReport r;
  r.Create();
  r.PutFileName(kTemplate);
  r.StartFile();
  r.PutPageTitle(h.m_strSiteName);
  qv::checksheet::WriteSummarySheet(r, h);
  qv::checksheet::WriteConditionSheet(r, h);
  qv::checksheet::WriteImportanceSheet(r, h);
  qv::checksheet::WriteCheckListSheet(r, h);
  ASSERT_EQ(r.ErrorNo(), 0) << r.ErrorMessage();
  ASSERT_EQ(r.Book().sheets.size(), 4u);
  const fs::path dir = fs::path(QV_BINARY_DIR) / "reports";
  fs::create_directories(dir);
  int index = 0;
  for (const qv::XlsSheet& s : r.Book().sheets) {
    // A twip is 1/1440 inch; an A4 width of 210 mm, for example, is about 11906 twips.
    const qv::Size twips = qv::PaperTwips(s.page);
    qv::PngPage png(twips.cx, twips.cy, 100);
    // The page is painted white first, so that black found by the scan below comes from the
    // sheet's own drawing.
    png.Dc().FillSolidRect({0, 0, png.WidthPixels(), png.HeightPixels()}, qv::kWhite);
    qv::DrawXlsSheet(r.Book().formats, s, png.Dc(), {0, 0, png.WidthPixels(), png.HeightPixels()});
    const fs::path file = dir / ("checksheet_" + std::to_string(++index) + ".png");
    ASSERT_TRUE(png.Save(file.string()));
    // Something was drawn inside the margins: a border line of the table.
    bool ink = false;
    // Samples every second pixel in both directions, leaves out an 80-pixel rim and stops both
    // loops at the first pure black pixel.
    for (int y = 80; y < png.HeightPixels() - 80 && !ink; y += 2)
      for (int x = 80; x < png.WidthPixels() - 80 && !ink; x += 2) ink = png.PixelAt(x, y) == qv::kBlack;
    EXPECT_TRUE(ink) << s.name;
  }
}

// Rows grow to the lines their wrapped texts need (full-width characters
// counting double against the cell's width) and never shrink.
TEST(XlsRowHeights, GrowToTheWrappedTextOnly) {
  struct Case {
    const char* what;
    std::string text;
    bool wrap;
    bool mergedTwoRows;
    bool grows;
  };
  std::string ja;
  for (int i = 0; i < 30; ++i) ja += "盛";  // 30 full-width characters: 60 units
  // Taking 13 points a line, as the check below does, 60 units in a width of 42 need two lines, or
  // 26 points: more than one 20-point row but less than the 40 points of two merged rows. Forty
  // Latin letters are 40 units and fit on one line. Three short lines need 39 points.
  const Case cases[] = {
      {"short text", "盛土", true, false, false},
      {"long text, wrapping", ja, true, false, true},
      {"long text, not wrapping", ja, false, false, false},
      {"long text over two rows", ja, true, true, false},
      {"Latin letters count single", std::string(40, 'a'), true, false, false},
      {"line ends", "a\nb\nc", true, false, true},
  };
  for (const Case& c : cases) {
    std::vector<qv::XlsFormat> formats(2);
    formats[1].wrap = c.wrap;
    qv::XlsSheet s;
    s.colWidths[0] = 40;  // 285 px: 42 half-em units of a 10-point text
    s.rowHeights = {{0, 20.0}, {1, 20.0}};
    s.cells[{0, 0}] = {c.text, 1};
    // The order is first row, first column, last row, last column: rows 0 to 1 of column 0.
    if (c.mergedTwoRows) s.merges.push_back({0, 0, 1, 0});
    qv::FitRowHeights(formats, s);
    const double height = s.RowHeight(0) + (c.mergedTwoRows ? s.RowHeight(1) : 0);
    if (c.grows) {
      EXPECT_GE(height, 2 * 10 * 1.3) << c.what;
    } else {
      EXPECT_DOUBLE_EQ(s.RowHeight(0), 20.0) << c.what;
    }
    // Row 1 has no text of its own, so it keeps its height in every case, even when the row above
    // grows.
    EXPECT_DOUBLE_EQ(s.RowHeight(1), 20.0) << c.what;
  }
}

// Sheets begun after the title carry it in the head ("&" written "&&")
// and are numbered on at the foot.
TEST(XlsPageTitle, HeadsAndNumbersTheSheets) {
  const fs::path dir = fs::temp_directory_path() / ("qv_xls_title_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "t.xml").string();
  std::ofstream(path) << kSmall;
  qv::TemplateXlsReport r;
  r.PutFileName(path);
  r.StartFile();
  // Begun before the title is set, this sheet gets no head, yet it counts: the next one is
  // numbered 2.
  r.PageBegin("S", "");
  r.PageEnd();
  r.PutPageTitle("A&B 地区");
  r.PageBegin("S", "");
  r.PageEnd();
  r.PageBegin("S", "");
  r.PageEnd();
  ASSERT_EQ(r.Book().sheets.size(), 3u);
  EXPECT_EQ(r.Book().sheets[0].page.header, "");
  // In Excel's head and foot codes &L and &C begin the left and centre parts and &P is the page
  // number, so a literal ampersand has to be doubled.
  EXPECT_EQ(r.Book().sheets[1].page.header, "&LA&&B 地区");
  EXPECT_EQ(r.Book().sheets[1].page.footer, "&C- &P -");
  EXPECT_EQ(r.Book().sheets[1].page.firstPageNumber, 2);
  EXPECT_EQ(r.Book().sheets[2].page.firstPageNumber, 3);
  r.StartFile();  // a new run forgets the title
  r.PageBegin("S", "");
  EXPECT_EQ(r.Book().sheets[0].page.footer, "");
  fs::remove_all(dir);
}
