// A sample report of the sample site rendered like a print: a title page
// with the site and the section picture, then the input data; written to
// build/reports/ as PDF and page PNGs, and read back with pdftotext.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>

#include "lib/base/cairo/cairo_dc.h"
#include "lib/sitemodel/condition_list.h"
#include "report/driver/print_driver.h"
#include "report/driver/report_render.h"
#include "report/stable/prn_all_input.h"
#include "report_view_fixture.h"

namespace {

std::string Squeeze(std::string s) {
  for (const std::string blank : {" ", "\n", "\xE3\x80\x80"}) {
    for (std::size_t at; (at = s.find(blank)) != std::string::npos;) s.erase(at, blank.size());
  }
  return s;
}

std::string RunCommand(const std::string& cmd) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
  if (!p) return out;
  std::array<char, 4096> buf;
  while (std::size_t n = fread(buf.data(), 1, buf.size(), p.get())) out.append(buf.data(), n);
  return out;
}

// The text of a page without blanks (pdftotext spaces texts by position).
std::string PageText(const std::string& pdf, int page) {
  std::string text = RunCommand("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" +
                                pdf + "' -");
  return Squeeze(text);
}

bool HavePdfToText() { return std::system("command -v pdftotext >/dev/null 2>&1") == 0; }

// The sample plan: summary header, a heading, the section picture, then the
// input-data report on the following pages.
void PlanSample(reporttest::TestView& view) {
  auto& st = view.PrintState();
  st.m_pInsAll = std::make_unique<CInsAll3>();
  CInsAll3& e = *st.m_pInsAll;
  e.SetSoejiFlag(1);
  e.SetPrintPageNum(1);
  ASSERT_TRUE(e.BeginPrinting());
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
  qv::report::EndPrinting(view);
}

}  // namespace
