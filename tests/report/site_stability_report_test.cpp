// The stability report of the sample site as the program prints it: the
// print driver lays the print items of the result list for the site's
// slip-surface case (and of the repeated-arc print after a real search),
// the section pictures come from the view's own section drawer, and the
// pages go to build/reports/ as PDF and PNGs.  The text read back with
// pdftotext carries the site's and the calculation's values.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "calc/case_calculation.h"
#include "calc/repeat_grid.h"
#include "calc/slice_figure.h"
#include "calc/result_list.h"
#include "lib/base/recording_dc.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/calc_driver.h"
#include "lib/engine/repeat/arc_set.h"
#include "lib/engine/repeat/rep_mesh.h"
#include "lib/engine/repeat_list.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum.h"
#include "lib/sitemodel/unit_filter.h"
#include "report/base/prn_klv.h"
#include "report/driver/print_driver.h"
#include "report/driver/report_render.h"
#include "report_view_fixture.h"

namespace {

using reporttest::PageText;
using reporttest::RunCommand;

// A value as a report prints it with the digits of its unit kind, without
// the leading blanks.
std::string Printed(double v, int kind) {
  const std::string t = CPrnKLV::FormatValue(v, 7 + CUnitFilter::ValidDigit(kind), kind, true);
  return t.substr(t.find_first_not_of(' '));
}

// The text of a page in its printed lines, without blanks: a label and
// its value stay together.
std::string LaidOutPage(const std::string& pdf, int page) {
  const std::string p = std::to_string(page);
  return reporttest::Squeeze(RunCommand("pdftotext -layout -f " + p + " -l " + p + " '" + pdf + "' -"));
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// The engine's safety factors of a case, on a copy of it.
void EngineFs(const CCase& kase, CConditionList* list, double* fsN, double* fsE) {
  CCase work(kase);
  CSliceList slices;
  ASSERT_EQ(slices.SetSliceArray(list, &work), 0);
  CCalcDriver driver;
  driver.CreateCalc(&work);
  driver.SetDataPtr(&work, list);
  driver.KeisanFs(fsN, fsE, &slices);
}

class SiteStabilityReport : public ::testing::Test {
 protected:
  void SetUp() override {
    kase = view.SlipCase();
    ASSERT_TRUE(kase);
  }
  void TearDown() override {
    qv::report::EndPrinting(view);
    qv::ResetResultPrintSwitches();
  }
  // Lays the planned job and renders it as name.pdf and name-<n>.png.
  int Render(const std::string& name) {
    qv::report::PrintJobInfo info;
    qv::report::BeginPrinting(view, info);
    pdf = reporttest::ReportsFolder() + "/" + name + ".pdf";
    EXPECT_TRUE(qv::report::RenderPlanToPdf(view, pdf));
    const auto pngs = qv::report::RenderPlanToPngs(view, reporttest::ReportsFolder() + "/" + name, 100.0);
    EXPECT_EQ(static_cast<int>(pngs.size()), info.maxPage);
    return info.maxPage;
  }
  // The first page whose text holds `what` (0: none).
  int PageWith(const std::string& what, int pages) {
    for (int p = 1; p <= pages; ++p)
      if (PageText(pdf, p).find(what) != std::string::npos) return p;
    return 0;
  }

  reporttest::TestView view;
  CCase* kase = nullptr;
  std::string pdf;
};

TEST_F(SiteStabilityReport, EveryPrintItemOfTheSampleSite) {
  qv::PrintSwitches s{};
  for (int i : {0, 1, 3, 4, 6, 7, 8, 9, 10, 11}) s[static_cast<std::size_t>(i)] = 1;
  qv::SetResultPrintSwitches(s);
  view.SetPrintCase(kase);
  const int pages = Render("site-stability-report");
  ASSERT_GE(pages, 10);
  if (!reporttest::HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  CConditionList* list = view.GetConditionList();
  double fsN = qv::kNoValue, fsE = qv::kNoValue;
  EngineFs(*kase, list, &fsN, &fsE);
  ASSERT_TRUE(qv::isvalids(fsN));
  const std::string fs = Printed(fsN, 13);

  // Summary: one page header, the site's boxes, the section with its scale
  // bar and the slip surface named with the safety factor of the table.
  const std::string page1 = LaidOutPage(pdf, 1);
  EXPECT_EQ(Count(page1, "QuenvalePRO5"), 1) << page1;
  for (const std::string& box : {list->m_strSiteName, list->m_strLineName, list->m_strRemarks})
    EXPECT_NE(page1.find(reporttest::Squeeze(box)), std::string::npos) << box << " in " << page1;
  EXPECT_NE(page1.find("10m縮尺"), std::string::npos) << page1;
  const std::string face = reporttest::Squeeze(kase->GetActiveShape(kKindSlideFace, list)->GetName());
  EXPECT_NE(page1.find(face + "Fs=" + fs), std::string::npos) << page1;
  EXPECT_NE(page1.find("安全率Fs=" + fs), std::string::npos) << page1;

  // Conditions: every stratum of the case's terrain with its names, γt and
  // γsat; the known strengths are those of the strata the surface crosses.
  const int conditions = PageWith("1.単位体積重量", pages);
  ASSERT_GT(conditions, 0);
  const std::string cond = PageText(pdf, conditions);
  const auto* terrain = dynamic_cast<const CSpTopograph*>(kase->GetActiveShape(kKindTopograph, list));
  ASSERT_TRUE(terrain);
  for (int i = 0; i < terrain->GetPolyArray()->GetSize(); ++i) {
    const auto* st = dynamic_cast<const CSpStratum*>(terrain->GetPolyArray()->GetAt(i));
    const std::string row = reporttest::Squeeze(st->GetPropString(0) + st->GetPropString(1)) +
                            Printed(st->GetPropValue(CStratumProp::kGammaT), 16) +
                            Printed(st->GetPropValue(CStratumProp::kGammaSat), 15);
    EXPECT_NE(cond.find(row), std::string::npos) << row << " in " << cond;
  }
  // The water unit weight is the site file's, on every page that names it.
  EXPECT_NE(cond.find("γw=" + Printed(CCase::GetGanmaW(), 38)), std::string::npos) << cond;
  EXPECT_EQ(Count(PageText(pdf, 0), "γw="), Count(PageText(pdf, 0), "γw=" + Printed(CCase::GetGanmaW(), 38)));
  EXPECT_NE(cond.find("表土10.0020.000.3640"), std::string::npos) << cond;
  EXPECT_NE(cond.find("砂質土5.0030.000.5770"), std::string::npos) << cond;

  // The slice sum table: its slice rows (No h1 h2 d l α hw W N U S T Ru Ru)
  // add up to the summary's ΣS and ΣT within their rounding, and ΣS/ΣT to
  // the printed safety factor.
  const int sums = PageWith("スライス集計表", pages);
  ASSERT_GT(sums, 0);
  const int explanation = PageWith("【スライス集計表の記号】", pages);
  ASSERT_GT(explanation, sums);
  std::istringstream lines(RunCommand("pdftotext -layout -f " + std::to_string(sums) + " -l " +
                                      std::to_string(explanation) + " '" + pdf + "' -"));
  double sumS = 0, sumT = 0;
  int rows = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<double> v;
    bool numbers = true;
    for (std::string w; words >> w;) {
      char* end = nullptr;
      v.push_back(std::strtod(w.c_str(), &end));
      numbers = numbers && end && *end == '\0';
    }
    if (!numbers || v.size() != 14) continue;
    ++rows;
    EXPECT_EQ(v[0], rows) << line;
    sumS += v[10];
    sumT += v[11];
  }
  ASSERT_GT(rows, 10);
  CSliceList slices;
  CCase work(*kase);
  ASSERT_EQ(slices.SetSliceArray(list, &work), 0);
  EXPECT_EQ(rows, slices.GetSize());
  const std::string all = PageText(pdf, 0);
  const double tolerance = 0.005 * rows + 0.005;
  CCalcDriver driver;
  driver.CreateCalc(&work);
  driver.SetDataPtr(&work, list);
  double n = 0, e = 0;
  driver.KeisanFs(&n, &e, &slices);
  EXPECT_NEAR(sumS, slices.GetTotalS(), tolerance);
  EXPECT_NEAR(sumT, slices.GetTotalT(), tolerance);
  EXPECT_EQ(Printed(sumS / sumT, 13), fs);
  EXPECT_NE(all.find("ΣS=" + Printed(slices.GetTotalS(), 28)), std::string::npos);
}

// The same site by simplified Bishop with a seismic coefficient: the
// section names both safety factors of the summary's table.
TEST_F(SiteStabilityReport, BishopSeismicSummaryNamesBothSafetyFactors) {
  kase->m_nCalcType = 4;
  kase->m_bQuake = 1;
  kase->m_dKh = 0.15;
  kase->m_dPlanFsE = 1.0;
  qv::PrintSwitches s{};
  for (int i : {0, 1, 11}) s[static_cast<std::size_t>(i)] = 1;
  qv::SetResultPrintSwitches(s);
  view.SetPrintCase(kase);
  ASSERT_GE(Render("site-stability-bishop-seismic"), 3);
  if (!reporttest::HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  double fsN = qv::kNoValue, fsE = qv::kNoValue;
  EngineFs(*kase, view.GetConditionList(), &fsN, &fsE);
  ASSERT_TRUE(qv::isvalids(fsN) && qv::isvalids(fsE));
  const std::string page1 = LaidOutPage(pdf, 1);
  EXPECT_EQ(Count(page1, "QuenvalePRO5"), 1) << page1;
  EXPECT_NE(page1.find("Fs=" + Printed(fsN, 13) + "Fs(地震時)=" + Printed(fsE, 13)), std::string::npos)
      << page1;
  EXPECT_NE(page1.find("安全率Fs=" + Printed(fsN, 13)), std::string::npos) << page1;
  EXPECT_NE(page1.find("安全率Fs=" + Printed(fsE, 13)), std::string::npos) << page1;
}

// The slice figure of the sample site's slip surface (printed mapping):
// the stratum boundaries inside the mass dashed, the water level in blue
// where it stands above the base, and a Ru axis whose zero reads "0".
TEST_F(SiteStabilityReport, SliceFigureShowsStrataWaterAndAPlainZero) {
  CConditionList* list = view.GetConditionList();
  CCase work(*kase);
  qv::RecordingDC dc;
  dc.SetMapMode(qv::MapMode::LoMetric);
  CSliceFigure fig;
  fig.SetTarget(qv::Rect{0, -100, 18000, -24000}, &dc);
  const qv::CaseCalculation calc(list, work, qv::CaseCalculation::OwnSurface{});
  ASSERT_TRUE(fig.Draw(calc));
  const auto texts = dc.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "0"), texts.end());
  for (const std::string& t : texts)
    EXPECT_FALSE(!t.empty() && t[0] == '-' && t.find_first_not_of("-0.") == std::string::npos) << t;
  const auto lines = [&](auto pred) {
    return dc.CountIf([&](const qv::DrawRecord& r) { return r.op == qv::DrawOp::Line && pred(r.pen()); });
  };
  EXPECT_GT(lines([](const qv::Pen& p) { return p.colour == qv::Rgb(0, 0, 255); }), 3u) << "no water level";
  EXPECT_GT(lines([](const qv::Pen& p) { return p.style == qv::PenStyle::Dash; }), 3u)
      << "no stratum boundary";
}

// A real search over the sample site's repeated-arc case: the summary of
// the repeated-arc print shows the deciding circle with its safety factor
// over the section, the one the result list marks least.
TEST_F(SiteStabilityReport, CriticalCircleOfASearchOnTheSummary) {
  CCase* repeatCase = view.kase;
  ASSERT_TRUE(repeatCase);
  repeatCase->SetInActiveAll(kKindSlideFace);
  ASSERT_EQ(repeatCase->IsRepeatCaseSetting(), 1);
  CRepeatList* repeat = view.GetRepeatList();
  CArcCase* arc = view.arc;
  const int i = repeat->AddArc(0);
  while (arc->GetSize(CArcCase::kCentreRange) <= i) arc->Add(CArcCase::kCentreRange);
  arc->SetActive(CArcCase::kCentreRange, i, true);
  CArcSetRadius* set = repeat->GetArcSet(i);
  set->m_dX1 = 25, set->m_dY1 = 32, set->m_dX2 = 45, set->m_dY2 = 48;
  set->m_nCountX = 4, set->m_nCountY = 4;
  set->m_dFrom = 15, set->m_dTo = 35, set->m_nCount = 5;
  set->SetDataPtr(repeatCase, view.GetConditionList(), arc, repeat);
  ASSERT_NE(set->CalcRepeat(nullptr, nullptr, 0, 0), nullptr);
  double least = qv::kNoValue;
  const CRepMeshPoint* deciding = arc->DecidingArc(&least);
  ASSERT_TRUE(deciding);

  CCase printed(*repeatCase);
  printed.SetRepSlideFace(deciding->TransSpSlide().get());
  std::array<int, 12> flags{};
  for (int k : {0, 4, 11}) flags[static_cast<std::size_t>(k)] = 1;
  ASSERT_TRUE(qv::RepeatPrintItems::Store(flags));
  view.PrintState().m_pArcPrintCase = &printed;
  view.modeKind = 10;
  const int pages = Render("site-repeated-arc-report");
  ASSERT_GE(pages, 2);
  if (!reporttest::HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const std::string fs = CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(least, 13), 13);
  const std::string page1 = LaidOutPage(pdf, 1);
  EXPECT_EQ(Count(page1, "QuenvalePRO5"), 1) << page1;
  EXPECT_NE(page1.find("縮尺"), std::string::npos) << page1;
  EXPECT_NE(page1.find("Fs=" + fs), std::string::npos) << page1;
  // The summary's own safety factor is the deciding circle's.
  EXPECT_NE(page1.find("安全率Fs=" + Printed(least, 13)), std::string::npos) << page1;
}

}  // namespace
