// The seepage-flow report (print kind 18) on the recording engine: which
// parts print and where their pages start, the result page's blanks for a
// step without result, the power-of-ten form, the strength table of the
// seepage run's own arc case, the drainage layers in use; then a small
// levee rendered to PDF, PNG pages and a word-processor document.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <utility>

#include <filesystem>

#include "lib/base/recording_dc.h"
#include "lib/engine/arc_case.h"
#include "lib/pagelayout/docx_output.h"
#include "lib/planning/seepage/sause_data.h"
#include "lib/planning/seepage/sause_run.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/planning/seepage/seepage_state.h"
#include "report/driver/print_driver.h"
#include "report/driver/report_render.h"
#include "report/seepage/prn_sause_op.h"
#include "report_view_fixture.h"

namespace {

using reporttest::BlockTrace;
using Trace = std::vector<std::string>;

// Fixture with a seepage driver filled by hand: two rain stages, eight output rows and eight
// results, so that a test can lay out the report without running an analysis. A test changes the
// driver first, then calls Plan() and reads the block trace; a change made after Plan() is not in
// that trace.
class SauseReport : public ::testing::Test {
 protected:
  void SetUp() override {
    reporttest::UseSourceTemplates();
    view.modeKind = 18;
    view.GetTaisakukou()->SetMode(CTaisakukou::kSeepage);
    CSauseDriver& d = driver();
    d.m_pCase = view.SlipCase();
    d.m_strCaseName = d.m_pCase->GetCaseName();
    d.m_pList = view.GetConditionList();
    d.m_pArcCase = &arc;
    d.m_nKind = 0;
    d.m_strCaption = "堤防の降雨浸透";
    d.m_stages = {{0, 86400, 21600, 10, 8.0, 2.0}, {86400, 172800, 21600, 0, 9.5, 2.0}};
    // The rows follow the two stages. The first stage lasts 86400 s in steps of 21600 s, which
    // gives four rows with rain 10; the other four, up to 172800 s, are dry. Flows and factors
    // change with i, so that a value taken from the wrong row shows.
    for (int i = 0; i < 8; ++i) {
      CSauseRow row;
      row.m_dTime = 21600.0 * (i + 1);
      row.m_dRain = i < 4 ? 10 : 0;
      row.m_dFlow1 = 1.25 + i;
      row.m_dFlow2 = 0.5 + i;
      d.m_rows.push_back(row);
      auto r = std::make_unique<CSauseResultSuii>();
      r->m_dFsN = 1.412 - 0.031 * i;
      r->m_dFsE = 1.012 - 0.021 * i;
      d.m_results.push_back(std::move(r));
    }
    // The index counts from 0, so 5 is the sixth row: time 129600, flows 6.25 and 5.5, normal
    // factor 1.412 - 0.031 * 5 = 1.257. The result page tests look for these numbers.
    d.m_nSelected = 5;
  }
  CSauseDriver& driver() { return Seepage(*view.GetTaisakukou()).m_sause; }
  // Lays the report out and returns its blocks as text, or an empty trace when BeginPrinting
  // leaves the view without an engine. The print job stays open, so a test that plans again calls
  // EndPrinting first.
  Trace Plan() {
    qv::report::PrintJobInfo info;
    qv::report::BeginPrinting(view, info);
    return view.Engine() ? BlockTrace(*view.Engine()) : Trace{};
  }
  // Keeps the blocks whose text begins with the prefix, in their order. A prefix ending in a block
  // number also takes longer numbers: "x.hfm:1" would keep "x.hfm:12" too.
  static Trace Starting(const Trace& t, const std::string& prefix) {
    Trace out;
    for (const auto& b : t)
      if (b.rfind(prefix, 0) == 0) out.push_back(b);
    return out;
  }
  // Searches for the text anywhere in a block. Slots read as "number=text", so a test gives slot
  // and value together, such as "9=(m^3/day)".
  static bool Has(const Trace& t, const std::string& text) {
    return std::any_of(t.begin(), t.end(), [&](const auto& b) { return b.find(text) != std::string::npos; });
  }
  reporttest::TestView view;
  // The driver gets the address of this arc case. It is separate from the view's own arc, and the
  // strength test gives the two different kinds to tell them apart.
  CArcCase arc;
};

}  // namespace

TEST_F(SauseReport, SwitchesChooseThePartsEachOnAPageOfItsOwn) {
  struct Case {
    std::array<int, 4> print;
    int kind;
    std::vector<std::string> firsts;  // the first block of each part, in order
  };
  // The switches stand for the result page, the conditions, the list and the characteristic
  // graphs, but the conditions print before the list and the result page before both. With kind 1
  // there is no result page: its switch is on in the second case without effect, and alone in the
  // last case it leaves nothing to print.
  const std::vector<Case> cases = {
      {{0, 1, 0, 0}, 0, {"ShintouryuJouken1.hfm:0"}},
      {{1, 1, 1, 1}, 1, {"ShintouryuJouken1.hfm:1", "ShintouryuItiran.hfm:10"}},
      {{1, 0, 1, 0}, 0, {"ShintouryuResult.hfm:0", "ShintouryuItiran.hfm:0"}},
      {{1, 0, 0, 0}, 1, {}},
  };
  for (const Case& c : cases) {
    driver().m_nPrint = c.print;
    driver().m_nKind = c.kind;
    const Trace t = Plan();
    qv::report::EndPrinting(view);
    // Every part but the first opens with a page break; the first takes the
    // page header alone.
    std::vector<std::string> firsts;
    int headers = 0;
    for (const auto& b : t) {
      if (b.rfind("CaseMemoT.hfm:0", 0) == 0) {
        ++headers;
        continue;
      }
      // The block's file and number stand before the "[" that opens its slots. Without a "[" find
      // gives npos and the whole text is kept. Comparing the complete id keeps block 1 and block
      // 10 of the same file apart.
      const std::string id = b.substr(0, b.find('['));
      if (id == "ShintouryuResult.hfm:0" || id == "ShintouryuJouken1.hfm:0" ||
          id == "ShintouryuJouken1.hfm:1" || id == "ShintouryuItiran.hfm:0" ||
          id == "ShintouryuItiran.hfm:10" || id == "ShintouryuHuhowa.hfm:0")
        firsts.push_back(id);
    }
    if (c.firsts.empty()) {
      EXPECT_TRUE(t.empty()) << "nothing at all, not even a page header";
      continue;
    }
    // Only the leading ids are compared, because a part may lay its opening block again or graph
    // pages may follow. The min keeps the range inside the vector: with one part printed and two
    // expected, one id is compared with two and the check fails normally.
    EXPECT_EQ(
        std::vector<std::string>(firsts.begin(), firsts.begin() + std::min(firsts.size(), c.firsts.size())),
        c.firsts);
    // A part that runs over several pages brings further headers, so the number of parts is only
    // the lower bound.
    EXPECT_GE(headers, static_cast<int>(c.firsts.size()));
  }
}

TEST_F(SauseReport, ResultPageBlanksAStepWithoutResult) {
  driver().m_nPrint = {1, 0, 0, 0};
  struct Case {
    const char* what;
    std::function<void(CSauseDriver&)> set;
    bool blankFs, blankTime;
  };
  // Time and factor come from different lists and blank separately. With the results cut to three,
  // index 5 still has a row and prints its time, but has no factor. A negative index must blank
  // both.
  const std::vector<Case> cases = {
      {"selected step in range", [](CSauseDriver&) {}, false, false},
      {"selected past the rows", [](CSauseDriver& d) { d.m_nSelected = 8; }, true, true},
      {"selected past the results", [](CSauseDriver& d) { d.m_results.resize(3); }, true, false},
      {"negative", [](CSauseDriver& d) { d.m_nSelected = -1; }, true, true},
  };
  for (const Case& c : cases) {
    // Puts the selection back to 5, which the case before may have moved; the case's own change
    // has to come after this.
    SetUp();
    driver().m_nPrint = {1, 0, 0, 0};
    c.set(driver());
    const Trace t = Starting(Plan(), "ShintouryuResult.hfm:0");
    qv::report::EndPrinting(view);
    ASSERT_EQ(t.size(), 1u) << c.what;
    // The expected text, 1.257, goes through the report's own formatter, so that padding and
    // rounding agree with the page.
    const std::string fs = CPrnKLV::FormatRoundedBlank(1.412 - 0.031 * 5, 6, 13, qv::kNoValue, true);
    EXPECT_EQ(Has(t, "5=" + fs), !c.blankFs) << c.what << ": " << t[0];
    // 129600 is the time of row 5, six steps of 21600 s.
    EXPECT_EQ(Has(t, "6=129600.00"), !c.blankTime) << c.what << ": " << t[0];
    // The unit belongs to the table and not to the step, so it stays when the values are blank.
    EXPECT_TRUE(Has(t, "9=(m^3/day)")) << c.what;
  }
  // A flow without value prints blank, not -900000...
  SetUp();
  driver().m_nPrint = {1, 0, 0, 0};
  // Row 5 is the selected one and its second flow goes to slot 8. The slot must be missing
  // altogether; the check for "e+32" catches the marker value printed as a number.
  driver().m_rows[5].m_dFlow2 = qv::kNoValue;
  const Trace t = Starting(Plan(), "ShintouryuResult.hfm:0");
  EXPECT_FALSE(Has(t, "8=")) << t[0];
  EXPECT_FALSE(Has(t, "e+32")) << t[0];
}

TEST_F(SauseReport, ResultPageFlowUnitFollowsTheDischargeUnit) {
  // The last two units lie outside the known ones and fall back to the plain volume text.
  const std::vector<std::pair<int, std::string>> cases = {
      {CSauseDriver::kVolume, "(m^3)"},
      {CSauseDriver::kPerMinute, "(m^3/min)"},
      {CSauseDriver::kPerHour, "(m^3/h)"},
      {CSauseDriver::kPerDay, "(m^3/day)"},
      {4, "(m^3)"},
      {-1, "(m^3)"},
  };
  for (const auto& [unit, text] : cases) {
    driver().m_nPrint = {1, 0, 0, 0};
    driver().m_nFlowUnit = unit;
    const Trace t = Starting(Plan(), "ShintouryuResult.hfm:0");
    qv::report::EndPrinting(view);
    ASSERT_EQ(t.size(), 1u) << unit;
    // The closing parenthesis makes the match exact: "(m^3)" is not contained in "(m^3/min)".
    EXPECT_TRUE(Has(t, "9=" + text)) << unit << ": " << t[0];
  }
}

TEST_F(SauseReport, PowerOfTenFormRoundsToFourDigits) {
  struct Case {
    double v;
    const char *s, *x, *e;
  };
  // 12346 is 1.2346 × 10^4 and rounds to 1.235. 9.99996 would round to 10.000, so the mantissa
  // goes back to 1.000 and the exponent rises to 1. 1e-4 is an exact power, where a slightly low
  // logarithm would give the exponent -5. An exponent of 0 leaves both the "×10" and the exponent
  // blank.
  const std::vector<Case> cases = {{1.0, "1.000", "", ""},
                                   {0.00012346, "1.235", "×10", "-4"},
                                   {12346, "1.235", "×10", "4"},
                                   {0.0005, "5.000", "×10", "-4"},
                                   {9.99996, "1.000", "×10", "1"},
                                   {1e-4, "1.000", "×10", "-4"},
                                   {-0.00025, "-2.500", "×10", "-4"},
                                   {qv::kNoValue, "", "", ""}};
  // One report object serves all cases without a print job. Each call must therefore also clear
  // its items: the last case has to blank what -0.00025 left in all three.
  CPrnSauseOp r;
  r.SetView(&view);
  for (const Case& c : cases) {
    r.SetPowerOfTen(3, 4, 14, c.v);
    EXPECT_EQ(r.GetItem(3), c.s) << c.v;
    EXPECT_EQ(r.GetItem(4), c.x) << c.v;
    EXPECT_EQ(r.GetItem(14), c.e) << c.v;
  }
}

TEST_F(SauseReport, StrengthsComeFromTheSeepageRunsArcCase) {
  driver().m_nPrint = {0, 1, 0, 0};
  arc.m_nStrengthKind = 2;                      // by stratum
  // The view may have no arc of its own. Where it has one, its kind differs from the driver's, so
  // the trace shows which of the two was read.
  if (view.arc) view.arc->m_nStrengthKind = 4;  // the printing window's own
  const Trace t = Plan();
  EXPECT_GT(Starting(t, "ShintouryuJouken4.hfm:10").size(), 1u);
  EXPECT_FALSE(Has(t, "指定値1"));
}

TEST_F(SauseReport, DrainageLayersNotInUseGetNoRowAndNoPage) {
  CSauseDriver& d = driver();
  d.m_nPrint = {0, 1, 0, 1};
  for (int j = 0; j < 3; ++j) {
    auto l = std::make_unique<CSauseDrain>();
    l->m_prop.m_strName = "排水層" + std::to_string(j + 1);
    l->m_prop.m_strCharName = "砕石";
    l->m_prop.SetValue(15, 1e-3);
    l->m_prop.SetSauTokusei(0, {{0, 1}, {0.5, 0.2}});
    l->m_prop.SetSauTokusei(1, {{0.2, 1e-4}, {1, 1}});
    // The middle layer is the one switched off, because only then does the numbering show: the
    // remaining rows must read 1 and 3, not 1 and 2.
    l->m_bUse = j != 1;
    d.m_drains.push_back(std::move(l));
  }
  const Trace t = Plan();
  const Trace rows = Starting(t, "ShintouryuJouken3_Haisui.hfm:2");
  ASSERT_EQ(rows.size(), 2u);
  // The comma ends the slot's text, so that "0=1," does not match a number such as 10.
  EXPECT_TRUE(Has({rows[0]}, "0=1,"));
  EXPECT_TRUE(Has({rows[1]}, "0=3,"));
  // Graph pages: layers 1 and 3 (frames numbered 0 and 2).
  EXPECT_EQ(Starting(t, "ShintouryuHuhowa.hfm:12").size(), 2u);
}

// The levee of the sample site with a day of rain and a day of flood: the
// whole report to PDF, page PNGs and a word-processor document.
TEST_F(SauseReport, SampleLeveePrintsToPdfPngsAndDocx) {
  using reporttest::Squeeze;
  CSauseDriver& d = driver();
  d.m_nPrint = {1, 1, 1, 1};
  // Characteristics (kind 0: Se(s), kr(Se)) for the first and the third
  // stratum; the second has none.
  CConditionList* list = view.GetConditionList();
  const auto* terrain = dynamic_cast<const CSpTopograph*>(d.m_pCase->GetActiveShape(0, list));
  ASSERT_TRUE(terrain && terrain->GetPolyArray());
  const int strata = terrain->GetPolyArray()->GetSize();
  ASSERT_GE(strata, 1);
  // Every stratum conducts water (kind 1 curves: kr(s), Se(s)); the first
  // and the third carry a characteristic name, so they get graph pages.
  std::vector<int> withCurves;
  // Entries that are no stratum or have no property record are skipped, and they stay out of
  // withCurves too, so no graph page is expected for them.
  for (int i = 0; i < strata; ++i) {
    auto* s = dynamic_cast<CSpStratum*>(terrain->GetPolyArray()->GetAt(i));
    CStratumProp* rec = s ? s->GetPropPtr() : nullptr;
    if (!rec) continue;
    rec->m_strCharName = i % 2 == 0 ? "砂質土" + std::to_string(i + 1) : "";
    // Dividing by i + 1 gives each stratum its own value: 2.5e-5, then 1.25e-5, and so on.
    rec->SetValue(15, 2.5e-5 / (i + 1));
    rec->SetValue(16, 1.2e-5 / (i + 1));
    rec->SetValue(17, 1e-4);
    rec->SetValue(21, 40);
    rec->SetValue(22, 5);
    // Curves 2 and 3 belong to characteristic kind 1, which the selector below chooses; the
    // drainage test fills 0 and 1 for kind 0.
    rec->SetSauTokusei(2, {{0, 1}, {0.5, 0.3}, {1, 0.05}, {2, 0.005}, {5, 1e-4}, {20, 1e-6}});
    rec->SetSauTokusei(3, {{0, 1}, {0.5, 0.8}, {1, 0.5}, {2, 0.3}, {5, 0.15}, {20, 0.05}});
    if (i % 2 == 0) withCurves.push_back(i);
  }
  // Half a day of rain at 10 mm/h, then half a day of high water on the
  // left, on a 2 m mesh: the report prints the run itself.
  d.m_nCharSelector = 1;
  d.m_dMeshSize = 2.0;
  d.m_stages = {{0, 43200, 10800, 10, 20.0, 10.0}, {43200, 86400, 10800, 0, 24.0, 10.0}};
  // Drops the fixture's invented rows and results, so that the numbers printed below are those of
  // the run.
  d.m_rows.clear();
  d.m_results.clear();
  d.m_pArcCase = nullptr;
  std::string message;
  ASSERT_TRUE(RunSause(d, list, {}, {}, &message)) << message;
  // Each stage of 43200 s has steps of 10800 s, so two stages give 4 + 4 rows.
  ASSERT_EQ(d.m_rows.size(), 8u);
  // The sixth step ends at 6 * 10800 = 64800 s, the time looked for in the word-processor document
  // below.
  d.m_nSelected = 5;
  d.SetShowMesh(0, 0, 0);
  ASSERT_FALSE(Plan().empty());
  CInsAll3& e = *view.Engine();
  // Every characteristic page's frame carries its stratum's number.
  std::vector<std::string> titles;
  // Pages are numbered from 1, so the loop includes the page count itself.
  for (int p = 1; p <= e.GetPageCount(); ++p)
    for (const auto& f : e.GetPage(p)->GetGraphFrames()) titles.push_back(f.title);
  // The number in the title is the index from 0: the first stratum has 0 and the third has 2.
  for (int i : withCurves)
    EXPECT_NE(std::find(titles.begin(), titles.end(), "不飽和浸透特性グラフ図" + std::to_string(i)),
              titles.end())
        << "stratum " << i;
  const std::string stem = reporttest::ReportsFolder() + "/seepage-report";
  // Both renderings work on the plan made above and the page count is read from its engine, so
  // EndPrinting comes after them.
  ASSERT_TRUE(qv::report::RenderPlanToPdf(view, stem + ".pdf"));
  EXPECT_EQ(static_cast<int>(qv::report::RenderPlanToPngs(view, stem).size()), e.GetPageCount());
  qv::report::EndPrinting(view);

  // The text checks need an outside tool and are left out where it is missing; the rendering
  // itself is tested in either case.
  if (reporttest::HavePdfToText()) {
    const std::string all = reporttest::PageText(stem + ".pdf", 0);
    for (std::size_t i = 0; i < d.m_rows.size(); ++i) {
      char time[32];
      std::snprintf(time, sizeof time, "%.2f", d.m_rows[i].m_dTime);
      EXPECT_NE(all.find(time), std::string::npos) << time;
      const std::string fs =
          Squeeze(CPrnKLV::FormatRoundedBlank(d.m_results[i]->m_dFsN, 6, 13, qv::kNoValue, true));
      EXPECT_NE(all.find(fs), std::string::npos) << fs;
    }
    EXPECT_NE(all.find("非定常流解析"), std::string::npos);
    EXPECT_NE(all.find("×10"), std::string::npos);
    // A run without the seismic case: its factor and kh read "-" (line by
    // line, as the page reads).
    if (!d.m_nSeismic) {
      // The -layout option keeps what stands on one printed line together, so the "-" follows its
      // label directly.
      const std::string lines = Squeeze(reporttest::RunCommand("pdftotext -layout '" + stem + ".pdf' -"));
      EXPECT_NE(lines.find("地震時-設計水平震度kh-"), std::string::npos) << lines;
    }
  }

  const std::string docx = reporttest::ReportsFolder() + "/seepage-report.docx";
  // Removes the document of an earlier run, so that the exists check below proves this run wrote
  // one. A missing file is no error here.
  std::filesystem::remove(docx);
  // Factory and path chooser are static and outlive the test, and the chooser refers to the local
  // docx. Both are emptied right after the output. The check between them is an EXPECT, because an
  // ASSERT would return before that.
  CInsAll3::SetWordOutputFactory(qv::layout::DocxOutput::Factory());
  qv::layout::DocxOutput::SetPathChooser([&] { return docx; });
  EXPECT_GT(qv::report::OutputToWord(view), 1);
  qv::layout::DocxOutput::SetPathChooser({});
  CInsAll3::SetWordOutputFactory({});
  ASSERT_TRUE(std::filesystem::exists(docx));
  if (reporttest::HavePythonDocx()) {
    const std::string text = Squeeze(reporttest::DocxText(docx));
    EXPECT_NE(text.find("64800.00"), std::string::npos) << text;
  }
}

// The seepage frames on the recording device context: each draws its graph
// or picture and puts back what it changed for the drawing.
TEST_F(SauseReport, SeepageFramesDrawAndPutTheDisplayBack) {
  CSauseDriver& d = driver();
  CTaisakukou* t = view.GetTaisakukou();
  CConditionList* list = view.GetConditionList();
  const auto* terrain = dynamic_cast<const CSpTopograph*>(d.m_pCase->GetActiveShape(0, list));
  ASSERT_TRUE(terrain && terrain->GetPolyArray() && terrain->GetPolyArray()->GetSize() > 0);
  auto* s0 = dynamic_cast<CSpStratum*>(terrain->GetPolyArray()->GetAt(0));
  ASSERT_TRUE(s0 && s0->GetPropPtr());
  // Only curves 0 and 1 of the first stratum are filled, which is what the graph titled with 0
  // draws. The title with -1 names no stratum and the drainage graph has no layer, so those two
  // are accepted but draw no polyline.
  s0->GetPropPtr()->SetSauTokusei(0, {{0, 1}, {1, 0.5}, {3, 0.2}});
  s0->GetPropPtr()->SetSauTokusei(1, {{0.2, 1e-4}, {0.6, 1e-2}, {1, 1}});
  view.kase = d.m_pCase;
  // The three switches are not all equal, so a frame that puts back a uniform setting instead of
  // the former one is noticed.
  d.SetShowMesh(0, 1, 1);
  t->m_bDrawing = 0;
  // Polylines: the factors of the rain graphs of mode 1, the curves of a
  // characteristic graph; -1: a section picture, not counted.
  struct Case {
    const char* title;
    int drawsLines;
  };
  const std::vector<Case> cases = {{"安全率と降雨の選択", 1},       {"降雨波形", 0},
                                   {"安全率と降雨の経時変化図", 1}, {"不飽和浸透特性グラフ図0", 1},
                                   {"不飽和浸透特性グラフ図-1", 0}, {"排水層グラフ図0", 0},
                                   {"浸透流初期画面", -1},          {"定常流解析結果画面", -1},
                                   {"浸透流結果画面", -1},          {"非定常解析時メッシュ図", -1},
                                   {"定常解析時メッシュ図", -1}};
  for (const Case& c : cases) {
    // A new recorder for each frame keeps the polylines of one frame out of the next count.
    qv::RecordingDC dc;
    EXPECT_TRUE(qv::report::DrawSeepageFrame(view, &dc, c.title, {1000, -1000, 9000, -5000})) << c.title;
    if (c.drawsLines >= 0) {
      EXPECT_EQ(dc.Count(qv::DrawOp::Polyline) > 0, c.drawsLines == 1) << c.title;
    }
    // Starting from -1 makes a value that GetShowMesh did not write fail the comparison.
    int m0 = -1, m1 = -1, m2 = -1;
    d.GetShowMesh(m0, m1, m2);
    EXPECT_EQ(std::vector<int>({m0, m1, m2}), std::vector<int>({0, 1, 1})) << c.title;
    EXPECT_EQ(d.m_nResultDisplay, 1) << c.title;
    EXPECT_EQ(t->m_bDrawing, 0) << c.title;
    EXPECT_FALSE(view.GetSpecialDraw()) << c.title;
  }
  qv::RecordingDC other;
  // A title that is no seepage frame must be refused with false, so the caller can tell it was not
  // drawn.
  EXPECT_FALSE(qv::report::DrawSeepageFrame(view, &other, "断面図", {0, 0, 100, 100}));
}
