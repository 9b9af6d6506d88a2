// The template checker: every template in PrnFiles reads without a
// problem, and every report plan below lays only blocks that exist and
// that fit where the report's own row counters and space tests put them
// (no block had to break a page by itself).  A report added later adds its
// plans to Plans().
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "calc/arc_reverse_print_items.h"
#include "calc/repeat_grid.h"
#include "lib/engine/arc_case.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/impounded_water/tansui_arc.h"
#include "lib/sitemodel/case.h"
#include "lib/planning/seepage/sause_data.h"
#include "lib/sitemodel/shape_kinds.h"
#include "calc/result_list.h"
#include "lib/pagelayout/hfm_template.h"
#include "lib/planning/earthwork/earthwork_state.h"
#include "lib/planning/impounded_water/impounded_water_state.h"
#include "lib/planning/road/road_state.h"
#include "lib/planning/seepage/seepage_state.h"
#include "report/driver/print_driver.h"
#include "report_view_fixture.h"

namespace {

namespace fs = std::filesystem;

// One report to check. build fills a fresh view and starts printing, and leaves the engine in the
// view for the test to read; name labels the failures.
struct Plan {
  const char* name;
  std::function<void(reporttest::TestView&)> build;
};

// The switches are stored outside the view, so they stay on for the plans that follow until the
// test resets them after its loop.
void AllSwitches() {
  qv::PrintSwitches s;
  s.fill(1);
  qv::SetResultPrintSwitches(s);
}

// Kind 10 with the dialog's case copy standing in the view.
void PlanRepeatedArcs(reporttest::TestView& v) {
  // Case and kind are set first because BeginPrinting lays the pages, and the trace is read right
  // after build returns.
  v.PrintState().m_pArcPrintCase = v.SlipCase();
  v.modeKind = 10;
  qv::report::PrintJobInfo info;
  qv::report::BeginPrinting(v, info);
}

// Kind 3 with a full first page of rows and one more, normal or seismic.
void PlanRoad(reporttest::TestView& v, int quake) {
  CKiriMoriData& d = Road(*v.GetTaisakukou()).m_kiriMori;
  d.m_pCase = v.SlipCase();
  d.m_pCase->m_bQuake = quake;
  // Clearing first makes the row count exact: 37 is the 36 rows of a full page plus one, so the
  // last row needs a second page.
  d.m_rows[0].clear();
  for (int i = 0; i < 37; ++i) d.m_rows[0].push_back(std::make_unique<CKiriMoriRow>());
  v.modeKind = 3;
  qv::report::PrintJobInfo info;
  qv::report::BeginPrinting(v, info);
}

// Kind 18: a seepage run of 60 steps over every part, with preset faces,
// stages, observation points, characteristics and drainage layers.
void PlanSeepage(reporttest::TestView& v, int kind) {
  CTaisakukou* t = v.GetTaisakukou();
  t->SetMode(CTaisakukou::kSeepage);
  CSauseDriver& d = Seepage(*t).m_sause;
  d.m_pCase = v.SlipCase();
  d.m_pList = v.GetConditionList();
  d.m_pArcCase = v.arc;
  // A view may come without an arc case, and then the strength kind is left alone.
  if (v.arc) v.arc->m_nStrengthKind = 2;
  d.m_nKind = kind;
  d.m_nFaceSetting = 1;
  for (int f = 0; f < 2; ++f)
    for (int i = 0; i < 4; ++i) d.m_faces[f].push_back({10.0 * i, 30, 10.0 * i + 5, 29, "法面"});
  // Each stage starts where the one before it ends: i = 1 runs from 3600 to 7200, and the twelfth
  // ends at 43200.
  for (int i = 0; i < 12; ++i) d.m_stages.push_back({3600.0 * i, 3600.0 * (i + 1), 600, 5, 20, 10});
  for (int i = 0; i < 6; ++i) d.m_points.push_back({10.0 * i, 15});
  // A row and a result are pushed together, so one index means the same step in both lists. The
  // times run from 600 to 36000 and the factor falls from 1.3 to 1.241.
  for (int i = 0; i < 60; ++i) {
    CSauseRow row;
    row.m_dTime = 600.0 * (i + 1);
    d.m_rows.push_back(row);
    auto r = std::make_unique<CSauseResultSuii>();
    r->m_dFsN = 1.3 - 0.001 * i;
    d.m_results.push_back(std::move(r));
  }
  const std::vector<CStratumProp::SAU_TOKUSEI> curve(40, CStratumProp::SAU_TOKUSEI{0.5, 0.5});
  // The cast gives null when the active shape is missing or of another type; the loop condition
  // tests for that, so the strata then simply get no curves.
  const auto* terrain = dynamic_cast<const CSpTopograph*>(d.m_pCase->GetActiveShape(0, d.m_pList));
  for (int i = 0; terrain && terrain->GetPolyArray() && i < terrain->GetPolyArray()->GetSize(); ++i) {
    auto* s = dynamic_cast<CSpStratum*>(terrain->GetPolyArray()->GetAt(i));
    // Polygons that are no stratum, or that carry no properties, are passed over before the
    // properties are used.
    if (!s || !s->GetPropPtr()) continue;
    s->GetPropPtr()->m_strCharName = "特性";
    s->GetPropPtr()->SetSauTokusei(0, curve);
    s->GetPropPtr()->SetSauTokusei(1, curve);
  }
  for (int j = 0; j < 2; ++j) {
    auto l = std::make_unique<CSauseDrain>();
    l->m_prop.m_strName = "排水層";
    l->m_prop.m_strCharName = "砕石";
    // A drainage layer gets curve 0 only, while the strata above get both 0 and 1.
    l->m_prop.SetSauTokusei(0, curve);
    d.m_drains.push_back(std::move(l));
  }
  v.modeKind = 18;
  qv::report::PrintJobInfo info;
  qv::report::BeginPrinting(v, info);
}

// Impounded-water data at its fullest: 40 rising and 40 falling rows, the
// strata part and residual lines of 30 and 35 points.
void FullTansui(CTansuiData& d, CCase* c) {
  d.m_pCase = c;
  d.m_bQuake = 1;
  // All print choices are cleared before one is set, so the result does not depend on what d held
  // before.
  for (int& p : d.m_print) p = 0;
  d.m_print[5] = 1;
  d.GetTansuiBase().perStratum = 1;
  d.m_nResidualMode = 1;
  for (int i = 0; i < 5; ++i) d.m_levels[i] = {30.0 - i, 31, 1, 0.5, 1, 1, 1};
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < 30 + 5 * k; ++i) d.m_residual[k].points.push_back(CDPoint(i, 10 + 0.1 * i));
  // Rows are appended, so d must arrive with empty arrays for exactly 40 each way. The levels run
  // from 10 to 29.5 in steps of 0.5, and both the normal and the seismic results are filled.
  for (int dir : {0, 1})
    for (int i = 0; i < 40; ++i) {
      CTansui t;
      t.m_dLevel = t.m_dLevel2 = 10 + 0.5 * i;
      t.m_dMinFs = 1.2, t.m_dMaxPr = 100, t.m_dMinFsE = 1.0, t.m_dMaxPrE = 200;
      t.m_bCalculated = 1;
      d.GetArray(dir).push_back(t);
    }
}

// The list is built once and its plans run in this order. Each gets its own view, but settings
// kept outside the view carry over from one plan to the next.
const std::vector<Plan>& Plans() {
  static const std::vector<Plan> plans = {
      {"stability report, every item",
       [](reporttest::TestView& v) {
         AllSwitches();
         v.SetPrintCase(v.SlipCase());
         qv::report::PrintJobInfo info;
         qv::report::BeginPrinting(v, info);
       }},
      {"stability report of the seismic case, every item",
       [](reporttest::TestView& v) {
         AllSwitches();
         // Records without a case are skipped, and if several cases are seismic the last one is
         // printed.
         for (qv::CaseRecord& rec : v.site->cases)
           if (rec.kase && rec.kase->m_bQuake) v.SetPrintCase(rec.kase.get());
         qv::report::PrintJobInfo info;
         qv::report::BeginPrinting(v, info);
       }},
      {"input data",
       [](reporttest::TestView& v) {
         // This report is chosen by the print kind, not by modeKind as the planning reports below
         // are.
         v.SetPrintKindValue(100);
         qv::report::PrintJobInfo info;
         qv::report::BeginPrinting(v, info);
       }},
      {"road cut and fill", [](reporttest::TestView& v) { PlanRoad(v, 0); }},
      {"road cut and fill, seismic", [](reporttest::TestView& v) { PlanRoad(v, 1); }},
      {"soil removal, 63 rows, seismic",
       [](reporttest::TestView& v) {
         CHaidoData& d = Earthwork(*v.GetTaisakukou()).m_haido;
         d.m_pCase = v.SlipCase();
         v.SlipCase()->m_bQuake = 1;
         for (int i = 0; i < 63; ++i) d.m_param[0].m_rows.push_back(std::make_unique<CBenchRow>());
         v.modeKind = 1;
         qv::report::PrintJobInfo info;
         qv::report::BeginPrinting(v, info);
       }},
      {"counterweight fill, 53 rows",
       [](reporttest::TestView& v) {
         CMoridoData& d = Earthwork(*v.GetTaisakukou()).m_morido;
         d.m_pCase = v.SlipCase();
         d.m_nMethod = 1;
         // The rows go into the parameter set whose index equals m_nMethod, here 1.
         for (int i = 0; i < 53; ++i) d.m_param[1].m_rows.push_back(std::make_unique<CBenchRow>());
         v.modeKind = 2;
         qv::report::PrintJobInfo info;
         qv::report::BeginPrinting(v, info);
       }},
      {"repeated arcs, every item",
       [](reporttest::TestView& v) {
         std::array<int, qv::RepeatPrintItems::kItems> items;
         items.fill(1);
         // Must be stored before the plan is laid, since PlanRepeatedArcs starts printing at once.
         qv::RepeatPrintItems::Store(items);
         PlanRepeatedArcs(v);
       }},
      {"impounded water on the specified slip, fullest",
       [](reporttest::TestView& v) {
         // Static because the view's planning data keeps its address, which must stay valid after
         // this function returns and until printing has ended.
         static CTansuiData d;
         // Starts from empty data again, since FullTansui appends and a second run in one process
         // would otherwise double the rows.
         d = CTansuiData();
         FullTansui(d, v.SlipCase());
         v.SlipCase()->m_bQuake = 1;
         ImpoundedWater(*v.GetTaisakukou()).m_pTansuiData = &d;
         v.modeKind = 7;
         qv::report::PrintJobInfo info;
         qv::report::BeginPrinting(v, info);
       }},
      {"impounded water over repeated arcs, fullest",
       [](reporttest::TestView& v) {
         FullTansui(v.tansui->GetData(), v.GetCase());
         // Needs the rows that FullTansui has just added, because it indexes the first rising one.
         v.tansui->GetData().GetArrayUp()[0].SetResultMesh(std::make_unique<CRepMesh>());
         // A static flag, on only while this plan is laid and put back to 0 below so that it does
         // not reach later plans.
         CTansuiArc::SetPrintReport(1);
         v.modeKind = 11;
         qv::report::PrintJobInfo info;
         qv::report::BeginPrinting(v, info);
         CTansuiArc::SetPrintReport(0);
       }},
      {"seepage report of an unsteady run, every part", [](reporttest::TestView& v) { PlanSeepage(v, 0); }},
      {"seepage report of a steady run, every part", [](reporttest::TestView& v) { PlanSeepage(v, 1); }},
      {"back-analysis by repeated arcs, every item",
       [](reporttest::TestView& v) {
         std::array<int, qv::ArcReversePrintItems::kItems> items;
         items.fill(1);
         qv::ArcReversePrintItems::Store(items);
         // Apart from the item set, this flag is the only difference from the repeated-arcs plan,
         // and it has to be set before the pages are laid.
         v.arc->m_bBackAnalysis = 1;
         PlanRepeatedArcs(v);
       }},
  };
  return plans;
}

const std::string kFolder = std::string(QV_SOURCE_DIR) + "/src/resources/PrnFiles";

TEST(TemplateCheck, EveryTemplateFileReadsCleanly) {
  int files = 0;
  for (const auto& entry : fs::directory_iterator(kFolder)) {
    if (entry.path().extension() != ".hfm") continue;
    ++files;
    // A new store for each file keeps its error list to the problems of that file.
    qv::layout::TemplateStore store(kFolder);
    const qv::layout::PageTemplate* t = store.Get(entry.path().filename().string());
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->blocks.empty()) << entry.path();
    for (const auto& e : store.Errors()) ADD_FAILURE() << e.ToString();
  }
  // Keeps the test from passing on an empty or wrong folder, where the loop would check nothing;
  // at least six templates must have been read.
  EXPECT_GT(files, 5);
}

TEST(TemplateCheck, EveryLaidBlockExistsAndFitsWhereTheReportPutsIt) {
  for (const Plan& plan : Plans()) {
    SCOPED_TRACE(plan.name);
    reporttest::TestView view;
    plan.build(view);
    ASSERT_TRUE(view.Engine());
    // Counted so that a plan that lays nothing fails instead of passing with no block to check.
    int blocks = 0;
    for (const auto& t : view.Engine()->Trace()) {
      if (t.kind != qv::layout::TraceEntry::Kind::Block) continue;
      ++blocks;
      EXPECT_TRUE(t.found) << t.file << " block \"" << t.block << "\" does not exist";
      // The message names the page before t.page, the one the block did not fit on: a block
      // recorded on page 3 is reported as overflowing page 2.
      EXPECT_FALSE(t.overflow) << t.file << " block \"" << t.block << "\" (" << t.height
                               << " twips) overflowed page " << t.page - 1;
    }
    EXPECT_GT(blocks, 0);
    qv::report::EndPrinting(view);
  }
  // The plans changed these settings outside their views, so they are put back for the tests that
  // follow.
  qv::ResetResultPrintSwitches();
  qv::RepeatPrintItems::Reset();
  qv::ArcReversePrintItems::Reset();
}

// The row counts the reports keep for a page hold with the line height of
// the templates (320 twips a row, after the page header and a column head
// of two rows).
TEST(TemplateCheck, PagesHoldTheRowsTheReportsCount) {
  qv::layout::TemplateStore store(kFolder);
  // The header's height is taken from the template itself, so a taller header shrinks the room
  // tested below.
  const int header = store.Get("CaseMemoT.hfm")->Find("0")->height;
  const int portrait = qv::layout::GeometryOf(qv::layout::Orientation::Portrait).contentH - header;
  const int landscape = qv::layout::GeometryOf(qv::layout::Orientation::Landscape).contentH - header;
  constexpr int kRow = 320;
  EXPECT_GE(portrait, (35 + 2) * kRow + 1500);  // counter lines, with captions and gaps
  EXPECT_GE(portrait, (36 + 2) * kRow);         // table rows after a 2-line head
  // The tightest portrait bound: 42 * 320 = 13440 twips, against 13340 for the counter lines and
  // 12160 for the table rows.
  EXPECT_GE(portrait, (40 + 2) * kRow);         // slice-detail rows
  EXPECT_GE(landscape, (20 + 2) * kRow);        // landscape slice-sum rows
  // The tightest landscape bound: 17 * 320 + 2000 = 7440 twips, against 7040 for the slice-sum
  // rows.
  EXPECT_GE(landscape, (15 + 2) * kRow + 2000);
}

}  // namespace
