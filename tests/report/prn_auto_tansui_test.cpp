// The impounded-water reports on the recording engine: item 5 of print
// kind 7 (the specified slip surface) and of kind 11 (repeated arcs).
// The block choice by method, seismic flag and template selector, the 40.0
// line counter of the result tables, the residual lines side by side and
// the page rule of the arc report; no impounded-water data lays nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "lib/pagelayout/docx_output.h"
#include "lib/planning/study_forms.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/shape_kinds.h"
#include "report/driver/report_render.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/sitemodel/case.h"
#include "lib/planning/impounded_water/impounded_water_state.h"
#include "report/driver/print_driver.h"
#include "report/planning/prn_auto_tansui.h"
#include "report/planning/prn_auto_tansui_enko.h"
#include "report_view_fixture.h"

namespace {

using qv::kNoValue;
using reporttest::BlockTrace;
using Trace = std::vector<std::string>;

// Rows of results: level, Fs, Pr, seismic Fs, seismic Pr.
void AddRows(CTansuiData& d, int direction, int n) {
  for (int i = 0; i < n; ++i) {
    CTansui t;
    t.m_dLevel = t.m_dLevel2 = 10.0 + i;
    if (direction == 1) t.m_dLevel2 = 30, t.m_dRatio = 50;
    t.m_dMinFs = 1.5 - 0.01 * i, t.m_dMaxPr = 10 + i, t.m_dMinFsE = 1.1, t.m_dMaxPrE = 20;
    t.m_bCalculated = 1;
    d.GetArray(direction).push_back(t);
  }
}

void Levels(CTansuiData& d) {
  const double e[5] = {30, 25, 20, 15, 10};
  for (int i = 0; i < 5; ++i) d.m_levels[i] = {e[i], 30, 2.5, 0.5, 1, i > 0, i > 0};
}

class TansuiReport : public ::testing::Test {
 protected:
  void SetUp() override {
    data.m_pCase = view.SlipCase();
    for (int& p : data.m_print) p = 0;
    data.m_print[5] = 1;
    Levels(data);
    data.GetTansuiBase() = {1.2, 1.0, 0.15, 0.1, 1.234, 21.5, 0};
  }
  void TearDown() override {
    ImpoundedWater(*view.GetTaisakukou()).m_pTansuiData = nullptr;
    CTansuiArc::SetPrintReport(0);
  }
  // Kind 7 with the data in the countermeasure object (none: null).
  Trace Plan7(bool withData = true) {
    ImpoundedWater(*view.GetTaisakukou()).m_pTansuiData = withData ? &data : nullptr;
    view.modeKind = 7;
    return Run();
  }
  Trace Run() {
    qv::report::PrintJobInfo info;
    qv::report::BeginPrinting(view, info);
    Trace out;
    for (const auto& b : BlockTrace(*view.Engine()))
      if (b.rfind("AutoTansui", 0) == 0 || b.rfind("CaseMemoT.hfm", 0) == 0 ||
          b.rfind("Gyokan.hfm:0", 0) == 0)
        out.push_back(b);
    qv::report::EndPrinting(view);
    return out;
  }
  static std::vector<std::string> Ids(const Trace& t) {
    std::vector<std::string> out;
    for (const auto& b : t) out.push_back(b.substr(0, b.find('[')));
    return out;
  }
  static int Count(const Trace& t, const std::string& id) {
    const auto ids = Ids(t);
    return static_cast<int>(std::count(ids.begin(), ids.end(), id));
  }
  static const std::string* Find(const Trace& t, const std::string& id, int nth = 0) {
    for (const auto& b : t)
      if (b.substr(0, b.find('[')) == id && nth-- == 0) return &b;
    return nullptr;
  }
  reporttest::TestView view;
  CTansuiData data;
};

TEST_F(TansuiReport, NoImpoundedWaterDataLaysNothing) {
  AddRows(data, 0, 3);
  EXPECT_TRUE(Plan7(false).empty());
  // Neither report object lays anything without its data.
  CInsAll3& e = reporttest::BeginPlan(view, false);
  CPrnAutoTansui slipReport;
  slipReport.SetView(&view);
  slipReport.PrintAll();
  CPrnAutoTansuiEnko arcs;
  arcs.SetView(&view);
  arcs.PrintAll();
  EXPECT_TRUE(BlockTrace(e).empty());
  view.PrintState().m_pInsAll.reset();
}

TEST_F(TansuiReport, BlocksFollowMethodSeismicFlagAndTemplateSelector) {
  struct Case {
    const char* what;
    int method, quake, perStratum, residual;
    const char *base, *head, *level, *slot4, *title;
  };
  const Case cases[] = {
      {"reference, normal", 0, 0, 0, 0, "AutoTansui.hfm:0", "AutoTansui.hfm:5", "AutoTansui.hfm:2",
       "   1.230", "基準水面法"},
      {"fill dam, seismic", 3, 1, 0, 0, "AutoTansui.hfm:1", "AutoTansui.hfm:8", "AutoTansui.hfm:2", "   -",
       "フィルダム法"},
      {"per stratum", 2, 0, 1, 0, "AutoTansui.hfm:0", "AutoTansui.hfm:5", "AutoTansuiTiso.hfm:2", "   1.230",
       "基準水面法"},
      {"residual line", 1, 0, 0, 1, "AutoTansui.hfm:0", "AutoTansui.hfm:5", "AutoTansuiNewWater.hfm:2",
       "   -", "フィルダム法"},
  };
  AddRows(data, 0, 3);
  AddRows(data, 1, 2);
  data.m_residual[0] = {"残留水位1", {CDPoint(0, 12), CDPoint(20, 14), CDPoint(40, 18)}};
  data.m_dRatio[0] = 1.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    data.m_nMethod = c.method;
    view.SlipCase()->m_bQuake = c.quake;
    data.GetTansuiBase().perStratum = c.perStratum;
    data.m_nResidualMode = c.residual;
    const Trace t = Plan7();
    ASSERT_NE(Find(t, c.base), nullptr);
    EXPECT_NE(Find(t, c.base)->find(std::string("4=") + c.slot4), std::string::npos) << *Find(t, c.base);
    ASSERT_NE(Find(t, "CaseMemoT.hfm:1"), nullptr);
    EXPECT_NE(Find(t, "CaseMemoT.hfm:1")->find(c.title), std::string::npos) << *Find(t, "CaseMemoT.hfm:1");
    EXPECT_EQ(Count(t, c.level), 1);
    EXPECT_EQ(Count(t, c.head), 2);  // rising and falling tables
    EXPECT_EQ(Count(t, "AutoTansuiTiso.hfm:6") > 0, c.perStratum == 1);
    // The residual line: ratio 1.0 prints 100 %, three rows between its
    // head and end.
    EXPECT_EQ(Count(t, "AutoTansuiTiso.hfm:10"), c.residual ? 3 : 0);
    if (c.residual) {
      EXPECT_NE(Find(t, "AutoTansuiTiso.hfm:12")->find("105=100.00 %"), std::string::npos)
          << *Find(t, "AutoTansuiTiso.hfm:12");
    }
    // The highest level has no second value, the lowest no third and fourth.
    const std::string level(c.level), row = level.substr(0, level.size() - 1) + "3";
    const std::string* highest = Find(t, row);
    ASSERT_NE(highest, nullptr);
    EXPECT_NE(highest->find("9=   －"), std::string::npos) << *highest;
    EXPECT_NE(highest->find("13=   －"), std::string::npos) << *highest;
    EXPECT_NE(Find(t, row, 4)->find("12=   －"), std::string::npos);
    // The graph page closes the report.
    EXPECT_EQ(Ids(t).back(), "AutoTansui.hfm:14");
  }
}

TEST_F(TansuiReport, ResultTablesBreakByTheLineCounter) {
  struct Case {
    int rising, falling;
    int heads;            // head blocks laid
    bool fallingOwnPage;  // the falling table starts a new page
  };
  // 36 rising rows fill a page, the 37th follows a foot, a new page and
  // the head; after 21 rising rows (counter 27 > 25) the falling table
  // starts on a page of its own, after 19 (counter 25) it does not.
  const Case cases[] = {{36, 0, 1, false}, {37, 0, 2, false}, {21, 2, 2, true}, {19, 2, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rising) + "/" + std::to_string(c.falling));
    data.GetArrayUp().clear();
    data.GetArrayDown().clear();
    AddRows(data, 0, c.rising);
    AddRows(data, 1, c.falling);
    const Trace t = Plan7();
    EXPECT_EQ(Count(t, "AutoTansui.hfm:5"), c.heads);
    EXPECT_EQ(Count(t, "AutoTansui.hfm:6"), c.rising + c.falling);
    const auto ids = Ids(t);
    if (c.falling) {
      const auto fallHead = std::find_if(
          t.begin(), t.end(), [](const auto& b) { return b.find("21=下降時") != std::string::npos; });
      ASSERT_NE(fallHead, t.end());
      const std::string before = (fallHead - 1)->substr(0, (fallHead - 1)->find('['));
      EXPECT_EQ(before == "CaseMemoT.hfm:0", c.fallingOwnPage) << before;
    }
    if (c.rising == 37) {
      const auto second =
          std::find(ids.begin() + 1 + (std::find(ids.begin(), ids.end(), "AutoTansui.hfm:5") - ids.begin()),
                    ids.end(), "AutoTansui.hfm:5");
      ASSERT_NE(second, ids.end());
      EXPECT_EQ(*(second - 1), "CaseMemoT.hfm:0");
      EXPECT_EQ(*(second - 2), "AutoTansui.hfm:7");
      EXPECT_EQ(std::count(ids.begin(), second, "AutoTansui.hfm:6"), 36);
    }
  }
}

class TansuiLevelReportOfArcs : public TansuiReport {
 protected:
  Trace Plan11() {
    CTansuiArc::SetPrintReport(1);
    view.modeKind = 11;
    return Run();
  }
};

TEST_F(TansuiLevelReportOfArcs, ResidualLinesSideBySideAndThePageRuleComparesRows) {
  ASSERT_NE(view.tansui, nullptr);
  CTansuiData& d = view.tansui->GetData();
  Levels(d);
  d.m_nResidualMode = 1;
  d.m_residual[0] = {"残留1", {CDPoint(0, 12), CDPoint(20, 14), CDPoint(40, 18)}};
  d.m_residual[1] = {"残留2",
                     {CDPoint(0, 11), CDPoint(10, 12), CDPoint(20, 13), CDPoint(30, 15), CDPoint(40, 17)}};
  struct Case {
    int rows;
    bool newPage;
  };
  // n = 2 + 5 rows of the lines = 7: more than 16 − 7 = 9 rows start a new
  // page, 9 rows follow a zero-line gap.
  for (const Case c : {Case{9, false}, Case{10, true}}) {
    SCOPED_TRACE(c.rows);
    d.GetArrayUp().clear();
    d.GetArrayDown().clear();
    AddRows(d, 0, c.rows);
    d.GetArrayUp()[0].SetResultMesh(std::make_unique<CRepMesh>());  // the arc search's result
    ASSERT_EQ(view.tansui->IsResult(), c.rows);
    const Trace t = Plan11();
    ASSERT_EQ(Count(t, "AutoTansuiTiso.hfm:14"), 5);
    const std::string* row4 = Find(t, "AutoTansuiTiso.hfm:14", 3);
    EXPECT_EQ(row4->find("98="), std::string::npos) << *row4;  // only the second line's coordinates
    EXPECT_NE(row4->find("103="), std::string::npos) << *row4;
    EXPECT_NE(Find(t, "AutoTansuiTiso.hfm:13")->find("101=残留2"), std::string::npos);
    const auto ids = Ids(t);
    const auto end = std::find(ids.begin(), ids.end(), "AutoTansuiTiso.hfm:15");
    ASSERT_NE(end, ids.end());
    const std::string next = *std::find_if(
        end + 1, ids.end(), [](const auto& s) { return s == "CaseMemoT.hfm:0" || s == "Gyokan.hfm:0"; });
    EXPECT_EQ(next, c.newPage ? "CaseMemoT.hfm:0" : "Gyokan.hfm:0");
    EXPECT_NE(Find(t, "AutoTansui.hfm:0")->find("5=個々に計算"), std::string::npos);
  }
}

// The sample site's slip surface through mode 5's form: levels across the
// height of the mass, calculated and printed as kind 7 (the stability
// sections of the print cases and the impounded-water report) to PDF, page
// PNGs (the graph page among them) and a word-processor document.
// The sample site's impounded-water study calculated through its form and
// printed as kind 7 to PDF and page pictures, for every water method (the
// standard-water and fill-dam forms of the three Fellenius variants); the
// formula pages' U' carries the variant's length term, and every formula
// line gives its printed result from its printed terms.  Method 0 also as a
// word-processor document.
TEST_F(TansuiReport, SampleSiteCalculatedThroughTheFormAsPdfPngAndDocx) {
  // The length term of U' that each water method's formula prints.
  const char* const kTerm[6] = {"U'=u'・l",        "U'=u'・l",       "U'=u'・l・cos2α",
                                "U'=u'・l・cos2α", "U'=u'・d・cosα", "U'=u'・d・cosα"};
  for (int method = 0; method < 6; ++method) {
    SCOPED_TRACE("method " + std::to_string(method));
    CTaisakukou& t = *view.GetTaisakukou();
    CCase* kase = view.SlipCase();
    t.m_pCase = kase;
    const CShape* face = kase->GetActiveShape(kKindSlideFace, view.GetConditionList());
    ASSERT_NE(face, nullptr);
    double y0 = 1e300, y1 = -1e300;
    for (const CDPoint& p : face->Points()) y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    auto form = qv::MakeStudyForm(CTaisakukou::kTansuiSpecified, t, view.GetConditionList());
    ASSERT_TRUE(form);
    ASSERT_EQ(ImpoundedWater(t).m_pTansuiData, ImpoundedWater(t).m_tansui.get());
    CTansuiData& d = *ImpoundedWater(t).m_tansui;
    d.m_nMethod = method;
    d.m_dRatio[0] = 0.5;
    d.GetTansuiBase().plannedFsN = 1.2;
    d.m_levels[0] = {std::round(y1), kNoValue, std::max(1.0, std::round((y1 - y0) / 6)), kNoValue, 1, 0, 0};
    d.m_levels[4] = {std::round(y0), kNoValue, kNoValue, kNoValue, 1, 1, 1};
    std::string why;
    ASSERT_TRUE(form->Calculate(&why)) << why;
    ASSERT_GT(d.GetArrayUpNum(), 2);
    ASSERT_TRUE(isvalids(d.GetArrayUp()[0].m_dMinFs));
    for (int& p : d.m_print) p = 0;
    d.m_print[3] = d.m_print[5] = 1;
    // Only the first rising and falling rows print their sections.
    for (int dir : {0, 1})
      for (std::size_t i = 1; i < d.GetArray(dir).size(); ++i) d.GetArray(dir)[i].m_bPrint = 0;

    const std::string stem = reporttest::ReportsFolder() +
                             (method ? "/tansui-kind7-method" + std::to_string(method) : "/tansui-kind7");
    view.modeKind = 7;
    qv::report::PrintJobInfo info;
    qv::report::BeginPrinting(view, info);
    ASSERT_GT(info.maxPage, 2);
    ASSERT_TRUE(qv::report::RenderPlanToPdf(view, stem + ".pdf"));
    const auto pngs = qv::report::RenderPlanToPngs(view, stem, 60.0);
    qv::report::EndPrinting(view);
    EXPECT_EQ(static_cast<int>(pngs.size()), info.maxPage);  // the last is the graph page
    if (reporttest::HavePdfToText()) {
      const std::string text = reporttest::PageText(stem + ".pdf", 0);
      EXPECT_NE(text.find(reporttest::Squeeze(method % 2 ? "フィルダム法" : "基準水面法")),
                std::string::npos);
      EXPECT_NE(text.find("上昇時"), std::string::npos);
      // U' is whole wherever it is printed (the formula and the note).
      std::size_t n = 0;
      for (std::size_t at = text.find("U'=u'・"); at != std::string::npos;
           at = text.find("U'=u'・", at + 1), ++n)
        EXPECT_EQ(text.compare(at, std::string(kTerm[method]).size(), kTerm[method]), 0)
            << text.substr(at, 40);
      EXPECT_GE(n, 2u);
      // The fill-dam note names the angle, here none given: a dash, not a gap.
      if (method % 2) {
        EXPECT_NE(text.find("盛土角度-(°)"), std::string::npos);
      }
      const auto check = reporttest::CheckFormulas(stem + ".pdf");
      EXPECT_TRUE(check.closed) << check.output;
      EXPECT_GE(check.checked, 4) << check.output;
    }
    if (method == 0) {
      const std::string path = stem + ".docx";
      std::filesystem::remove(path);
      CInsAll3::SetWordOutputFactory(qv::layout::DocxOutput::Factory());
      qv::layout::DocxOutput::SetPathChooser([&] { return path; });
      view.SetPrintKindValue(0);
      EXPECT_GT(qv::report::OutputToWord(view), 0);
      qv::layout::DocxOutput::SetPathChooser({});
      CInsAll3::SetWordOutputFactory({});
      ASSERT_TRUE(std::filesystem::exists(path));
      if (reporttest::HavePythonDocx()) {
        EXPECT_NE(reporttest::DocxText(path).find("湛水計算"), std::string::npos);
      }
    }
    form.reset();
    EXPECT_EQ(ImpoundedWater(t).m_pTansuiData, nullptr);
  }
}

}  // namespace
