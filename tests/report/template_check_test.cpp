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
#include "calc/result_list.h"
#include "lib/pagelayout/hfm_template.h"
#include "lib/planning/taisakukou.h"
#include "report/driver/print_driver.h"
#include "report_view_fixture.h"

namespace {

namespace fs = std::filesystem;

struct Plan {
  const char* name;
  std::function<void(reporttest::TestView&)> build;
};

void AllSwitches() {
  qv::PrintSwitches s;
  s.fill(1);
  qv::SetResultPrintSwitches(s);
}

// Kind 10 with the dialog's case copy standing in the view.
void PlanRepeatedArcs(reporttest::TestView& v) {
  v.PrintState().m_pArcPrintCase = v.SlipCase();
  v.modeKind = 10;
  qv::report::PrintJobInfo info;
  qv::report::BeginPrinting(v, info);
}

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
         for (qv::CaseRecord& rec : v.site->cases)
           if (rec.kase && rec.kase->m_bQuake) v.SetPrintCase(rec.kase.get());
         qv::report::PrintJobInfo info;
         qv::report::BeginPrinting(v, info);
       }},
      {"input data",
       [](reporttest::TestView& v) {
         v.SetPrintKindValue(100);
         qv::report::PrintJobInfo info;
         qv::report::BeginPrinting(v, info);
       }},
      {"soil removal, 63 rows, seismic",
       [](reporttest::TestView& v) {
         CHaidoData& d = v.GetTaisakukou()->m_haido;
         d.m_pCase = v.SlipCase();
         v.SlipCase()->m_bQuake = 1;
         for (int i = 0; i < 63; ++i) d.m_param[0].m_rows.push_back(std::make_unique<CBenchRow>());
         v.modeKind = 1;
         qv::report::PrintJobInfo info;
         qv::report::BeginPrinting(v, info);
       }},
      {"counterweight fill, 53 rows",
       [](reporttest::TestView& v) {
         CMoridoData& d = v.GetTaisakukou()->m_morido;
         d.m_pCase = v.SlipCase();
         d.m_nMethod = 1;
         for (int i = 0; i < 53; ++i) d.m_param[1].m_rows.push_back(std::make_unique<CBenchRow>());
         v.modeKind = 2;
         qv::report::PrintJobInfo info;
         qv::report::BeginPrinting(v, info);
       }},
      {"repeated arcs, every item",
       [](reporttest::TestView& v) {
         std::array<int, qv::RepeatPrintItems::kItems> items;
         items.fill(1);
         qv::RepeatPrintItems::Store(items);
         PlanRepeatedArcs(v);
       }},
      {"back-analysis by repeated arcs, every item",
       [](reporttest::TestView& v) {
         std::array<int, qv::ArcReversePrintItems::kItems> items;
         items.fill(1);
         qv::ArcReversePrintItems::Store(items);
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
    qv::layout::TemplateStore store(kFolder);
    const qv::layout::PageTemplate* t = store.Get(entry.path().filename().string());
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->blocks.empty()) << entry.path();
    for (const auto& e : store.Errors()) ADD_FAILURE() << e.ToString();
  }
  EXPECT_GT(files, 5);
}

TEST(TemplateCheck, EveryLaidBlockExistsAndFitsWhereTheReportPutsIt) {
  for (const Plan& plan : Plans()) {
    SCOPED_TRACE(plan.name);
    reporttest::TestView view;
    plan.build(view);
    ASSERT_TRUE(view.Engine());
    int blocks = 0;
    for (const auto& t : view.Engine()->Trace()) {
      if (t.kind != qv::layout::TraceEntry::Kind::Block) continue;
      ++blocks;
      EXPECT_TRUE(t.found) << t.file << " block \"" << t.block << "\" does not exist";
      EXPECT_FALSE(t.overflow) << t.file << " block \"" << t.block << "\" (" << t.height
                               << " twips) overflowed page " << t.page - 1;
    }
    EXPECT_GT(blocks, 0);
    qv::report::EndPrinting(view);
  }
  qv::ResetResultPrintSwitches();
  qv::RepeatPrintItems::Reset();
  qv::ArcReversePrintItems::Reset();
}

// The row counts the reports keep for a page hold with the line height of
// the templates (320 twips a row, after the page header and a column head
// of two rows).
TEST(TemplateCheck, PagesHoldTheRowsTheReportsCount) {
  qv::layout::TemplateStore store(kFolder);
  const int header = store.Get("CaseMemoT.hfm")->Find("0")->height;
  const int portrait = qv::layout::GeometryOf(qv::layout::Orientation::Portrait).contentH - header;
  const int landscape = qv::layout::GeometryOf(qv::layout::Orientation::Landscape).contentH - header;
  constexpr int kRow = 320;
  EXPECT_GE(portrait, (35 + 2) * kRow + 1500);  // counter lines, with captions and gaps
  EXPECT_GE(portrait, (36 + 2) * kRow);         // table rows after a 2-line head
  EXPECT_GE(portrait, (40 + 2) * kRow);         // slice-detail rows
  EXPECT_GE(landscape, (20 + 2) * kRow);        // landscape slice-sum rows
  EXPECT_GE(landscape, (15 + 2) * kRow + 2000);
}

}  // namespace
