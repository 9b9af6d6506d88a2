// The reports of the uplift study and the two pile-range studies (kinds 5,
// 8 and 9): their page plans with the slots each block takes, the row
// breaks, the stratum-value texts, the pile-range graphs, and the studies of
// the sample site rendered to PDF and to a word-processor document.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "lib/base/recording_dc.h"
#include "lib/engine/slice_list.h"
#include "lib/pagelayout/docx_output.h"
#include "lib/planning/branch_surface.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/piles/piles_state.h"
#include "lib/planning/uplift/uplift_state.h"
#include "report/driver/print_driver.h"
#include "report/driver/report_render.h"
#include "report_view_fixture.h"

namespace {

constexpr double kNo = qv::kNoValue;

// One laid block: "file:block" and its fields' slot texts.
struct Laid {
  std::string name;
  std::map<int, std::string> slots;
};

class DesignReports : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(view.GetTaisakukou());
    kase = view.SlipCase();
    ASSERT_TRUE(kase);
    kase->m_bQuake = 0;
  }
  CTaisakukou& T() { return *view.GetTaisakukou(); }
  // The plan of a kind; the page headers show as "CaseMemoT.hfm:0".
  std::vector<Laid> Plan(int kind) {
    view.modeKind = kind;
    qv::report::BeginPrinting(view, info);
    std::vector<Laid> out;
    for (const auto& t : view.Engine()->Trace()) {
      if (t.kind != qv::layout::TraceEntry::Kind::Block) continue;
      Laid l{t.file + ":" + t.block, {}};
      for (const auto& [slot, text] : t.fields) l.slots[slot] = text;
      out.push_back(std::move(l));
    }
    return out;
  }
  // The names of the blocks of one template file, in order.
  static std::vector<std::string> Of(const std::vector<Laid>& plan, const std::string& file) {
    std::vector<std::string> out;
    for (const Laid& l : plan)
      if (l.name.rfind(file, 0) == 0) out.push_back(l.name);
    return out;
  }
  static const Laid* Find(const std::vector<Laid>& plan, const std::string& name) {
    for (const Laid& l : plan)
      if (l.name == name) return &l;
    return nullptr;
  }
  void TearDown() override {
    qv::report::EndPrinting(view);
    CSliceList::m_bEnRegDist = savedOn;
  }
  const int savedOn = CSliceList::m_bEnRegDist;
  static std::unique_ptr<CHaneageRow> HaneRow(double x) {
    auto r = std::make_unique<CHaneageRow>();
    r->m_dX = x, r->m_dY = 10, r->m_dAngle = 45, r->m_dFsN = 1.1, r->m_dPrN = 12.5;
    return r;
  }

  reporttest::TestView view;
  qv::report::PrintJobInfo info;
  CCase* kase = nullptr;
};

TEST_F(DesignReports, UpliftConditionsByModeAndWord) {
  CHaneageData& d = Uplift(T()).m_haneage;
  d.m_pCase = kase;
  struct Case {
    int mode, word;
    const char* block;
    const char* slot1;  // "" when the slot is not a field of the block
    const char* slot2;
  };
  const Case cases[] = {
      {1, 1, "Haneage.hfm:0", "水平", "  45.000"},
      {1, 2, "Haneage.hfm:0", "接線", "45-(地層φ/2)"},
      {1, 3, "Haneage.hfm:0", "接線", "  45.000"},  // a given angle from the tangent
      {0, 0, "Haneage.hfm:0", "水平", "45-(地層φ/2)"},
  };
  for (const Case& k : cases) {
    d.m_nCalcMode = k.mode;
    d.m_nDirection[k.mode] = k.word;
    d.m_rows[k.mode].clear();
    d.m_rows[k.mode].push_back(HaneRow(20));
    const auto plan = Plan(5);
    const Laid* b = Find(plan, k.block);
    ASSERT_TRUE(b) << k.mode << "/" << k.word;
    EXPECT_EQ(b->slots.at(1), k.slot1);
    EXPECT_EQ(b->slots.at(2), k.slot2);
    // Unset strength of the strata: the stratum-value text in all three.
    for (int s : {3, 4, 5}) EXPECT_EQ(b->slots.at(s), "  地層値");
    qv::report::EndPrinting(view);
  }
  // A given strength left unset prints blanks; the angle mode lays block 7
  // with its point, and slot 1 keeps what the case header left there.
  d.m_nStrengthSource[2] = 1;
  d.m_nCalcMode = 2;
  d.m_dPointX = 12.5, d.m_dPointY = 3.25;
  d.m_rows[2].clear();
  const auto plan = Plan(5);
  const Laid* b = Find(plan, "Haneage.hfm:7");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->slots.at(0), "はね上げ角度変化");
  EXPECT_EQ(b->slots.at(3), std::string(8, ' '));
  EXPECT_NE(b->slots.at(18).find("12.50"), std::string::npos) << b->slots.at(18);
  EXPECT_EQ(Find(plan, "Haneage.hfm:0"), nullptr);
}

TEST_F(DesignReports, UpliftTableBreaksAfter24RowsThen36) {
  CHaneageData& d = Uplift(T()).m_haneage;
  d.m_pCase = kase;
  d.m_nCalcMode = 1;
  for (int i = 0; i < 24 + 36 + 1; ++i) d.m_rows[1].push_back(i == 3 ? nullptr : HaneRow(i));
  kase->m_bQuake = 1;
  const auto plan = Plan(5);
  std::vector<std::string> table;
  for (const Laid& l : plan)
    if (l.name.rfind("Haneage.hfm:", 0) == 0 && l.name != "Haneage.hfm:0") table.push_back(l.name);
    else if (l.name == "CaseMemoT.hfm:0" && !table.empty()) table.push_back("page");
  // Seismic: blocks 4, 5, 6.  The null entry is skipped (60 rows), 24 on
  // the first page, 36 on the second: the last page holds none but closes.
  std::vector<std::string> want{"Haneage.hfm:4"};
  for (int i = 0; i < 24; ++i) want.push_back("Haneage.hfm:5");
  want.insert(want.end(), {"Haneage.hfm:6", "page", "Haneage.hfm:4"});
  for (int i = 0; i < 36; ++i) want.push_back("Haneage.hfm:5");
  want.push_back("Haneage.hfm:6");
  EXPECT_EQ(table, want);
  // The row number counts the skipped entry.
  int rows = 0;
  for (const Laid& l : plan)
    if (l.name == "Haneage.hfm:5" && ++rows == 4) {
      EXPECT_EQ(l.slots.at(10), "   5");
    }
  // The page header carries the case name (kind 5 sets the flag).
  const Laid* head = Find(plan, "CaseMemoT.hfm:0");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->slots.at(0), kase->GetCaseName());
}

TEST_F(DesignReports, PileResistanceLaysTwoBlocksAndNoCaseName) {
  CKuiTeikouData& d = Piles(T()).m_kuiTeikou;
  d.m_pCase = kase;
  d.m_dPlanFs = 1.2, d.m_dFs = 1.05, d.m_dPr = 150, d.m_dX[0] = 10, d.m_dX[1] = 20;
  const auto plan = Plan(8);
  EXPECT_EQ(Of(plan, "TaisakuPr.hfm"), (std::vector<std::string>{"TaisakuPr.hfm:0", "TaisakuPr.hfm:1"}));
  const Laid* b = Find(plan, "TaisakuPr.hfm:0");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->slots.at(0), kase->GetCaseName());
  EXPECT_EQ(b->slots.at(6), std::string(8, ' '));  // no second range
  for (const Laid& l : plan)
    if (l.name == "CaseMemoT.hfm:0") {
      EXPECT_EQ(l.slots.at(0), "") << "no case name in the page header";
    }
}

TEST_F(DesignReports, PileChecksBlocksBreaksAndStratumTexts) {
  CKuihaniData& d = Piles(T()).m_kuihani;
  d.m_pCase = kase;
  d.m_nCalcMode = 0;
  d.m_nKahouSource = 0, d.m_dKahouC = 5, d.m_dKahouPhi = kNo;  // c given, φ of the strata
  d.m_nHaneSource = 0;                                         // both unset: strata
  for (int i = 0; i < 24; ++i) {
    auto r = std::make_unique<CKuihaniRow>();
    r->m_dX = i;
    d.m_rows[0].push_back(std::move(r));
  }
  struct Case {
    int quake, variant;
    std::string strength, head, row, close;
    int firstPage;
  };
  for (const Case& k : {Case{0, 0, "1", "5", "6", "7", 24}, Case{1, 1, "4", "14", "15", "13", 23},
                        Case{0, 1, "3", "8", "9", "10", 23}, Case{1, 0, "2", "11", "12", "13", 24}}) {
    kase->m_bQuake = k.quake;
    d.m_nVariant = k.variant;
    const auto plan = Plan(9);
    const std::string f = "TaisakuHane.hfm:";
    std::vector<std::string> want{f + "0", f + k.strength, f + k.head};
    for (int i = 0; i < k.firstPage; ++i) want.push_back(f + k.row);
    want.push_back(f + k.close);
    if (k.firstPage < 24) want.insert(want.end(), {f + k.head, f + k.row, f + k.close});
    EXPECT_EQ(Of(plan, "TaisakuHane.hfm"), want) << k.quake << "/" << k.variant;
    const Laid* s = Find(plan, f + k.strength);
    ASSERT_TRUE(s);
    for (int slot : {8, 9, 10}) EXPECT_EQ(s->slots.at(slot), " 地層値");
    EXPECT_NE(s->slots.at(14).find("5.0"), std::string::npos) << s->slots.at(14);
    for (int slot : {15, 16}) EXPECT_EQ(s->slots.at(slot), " 地層値");
    EXPECT_EQ(s->slots.at(7), "45-(地層φ)/2");
    const Laid* r = Find(plan, f + "0");
    EXPECT_EQ(r->slots.at(4), "    -");
    EXPECT_EQ(r->slots.at(0), "杭水平距離変化");
    qv::report::EndPrinting(view);
  }
  // Mode 2: the elevation texts and an empty table.
  d.m_nCalcMode = 2;
  d.m_nVariant = 0;
  kase->m_bQuake = 0;
  const auto plan = Plan(9);
  EXPECT_EQ(Find(plan, "TaisakuHane.hfm:0")->slots.at(0), "杭標高変化");
  EXPECT_EQ(Find(plan, "TaisakuHane.hfm:6"), nullptr);
}

TEST_F(DesignReports, PileRangeGraphsDrawFromTheFramesOfTheirPage) {
  CSliceList::m_bEnRegDist = 1;
  CKuiTeikouData& d = Piles(T()).m_kuiTeikou;
  d.m_pCase = kase;
  kase->m_dPlanFsN = 1.2;
  std::string why;
  ASSERT_TRUE(RunPileResistanceStudy(d, view.GetConditionList(), &why)) << why;
  Plan(8);
  const auto frames = view.Engine()->GetPage(view.Engine()->GetPageCount())->GetGraphFrames();
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[2].title, "杭範囲凡例");
  qv::RecordingDC dc({1440, 1440, {11906, 16838}}, true);
  qv::report::PrintJobInfo page;
  page.curPage = view.Engine()->GetPageCount();
  qv::report::PrintPage(view, &dc, page);
  EXPECT_NE(dc.FindText("杭範囲"), nullptr);
  EXPECT_NE(dc.FindText("有効抵抗力図"), nullptr);  // the figure over the two frames
}

// The three studies on the sample site's case, printed to PDF and to a
// word-processor document: the rows are in both.
TEST_F(DesignReports, StudiesOfTheSampleSiteAsPdfAndDocx) {
  CSliceList::m_bEnRegDist = 1;
  kase->m_dPlanFsN = 1.5;
  std::string why;
  CHaneageData& h = Uplift(T()).m_haneage;
  h.m_pCase = kase;
  h.m_nCalcMode = 1;
  CStepRunner runner;
  ASSERT_TRUE(runner.SetCase(view.GetConditionList(), kase, &why)) << why;
  const auto base = MakeBranchBase(runner.Input(), &why);
  ASSERT_TRUE(base) << why;
  const double x0 = std::min(base->xL, base->xR), x1 = std::max(base->xL, base->xR);
  h.m_dRange[1][0] = std::round(x0 + 1), h.m_dRange[1][1] = std::round(x1 - 1), h.m_dRange[1][2] = 2;
  ASSERT_TRUE(RunUpliftStudy(h, view.GetConditionList(), &why)) << why;
  CKuiTeikouData& p = Piles(T()).m_kuiTeikou;
  p.m_pCase = kase;
  ASSERT_TRUE(RunPileResistanceStudy(p, view.GetConditionList(), &why)) << why;
  CKuihaniData& k = Piles(T()).m_kuihani;
  k.m_pCase = kase;
  for (int i = 0; i < 3; ++i) k.m_dRange[0][i] = h.m_dRange[1][i];
  k.m_dHanePlanFs[0] = k.m_dKahouPlanFs[0] = 1.2;
  k.m_dKahouAngle = 60;
  ASSERT_TRUE(RunPileCheckStudy(k, view.GetConditionList(), &why)) << why;

  const bool pdf = reporttest::HavePdfToText(), docx = reporttest::HavePythonDocx();
  for (int kind : {5, 8, 9}) {
    const std::string stem = reporttest::ReportsFolder() + "/design-kind" + std::to_string(kind);
    Plan(kind);
    ASSERT_TRUE(qv::report::RenderPlanToPdf(view, stem + ".pdf"));
    qv::report::RenderPlanToPngs(view, stem, 60.0);
    qv::report::EndPrinting(view);
    const std::string title = CTaisakukou::ModeCaption(kind == 5 ? 4 : kind == 8 ? 7 : 8);
    // A row's X as the table prints it.
    const std::string x = kind == 8 ? "" : std::to_string(static_cast<int>(h.m_dRange[1][0]));
    if (pdf) {
      const std::string text = reporttest::PageText(stem + ".pdf", 0);
      EXPECT_NE(text.find(reporttest::Squeeze(title)), std::string::npos) << kind << text;
      if (!x.empty()) {
        EXPECT_NE(text.find(x + "."), std::string::npos) << kind << text;
      }
    }
    // The same as a word-processor document.
    const std::string path = stem + ".docx";
    std::filesystem::remove(path);
    CInsAll3::SetWordOutputFactory(qv::layout::DocxOutput::Factory());
    qv::layout::DocxOutput::SetPathChooser([&] { return path; });
    view.SetPrintKindValue(0);
    view.modeKind = kind;
    EXPECT_GT(qv::report::OutputToWord(view), 0);
    qv::layout::DocxOutput::SetPathChooser({});
    CInsAll3::SetWordOutputFactory({});
    ASSERT_TRUE(std::filesystem::exists(path)) << kind;
    if (docx) {
      const std::string text = reporttest::DocxText(path);
      EXPECT_NE(text.find(title), std::string::npos) << kind;
      if (!x.empty()) {
        EXPECT_NE(text.find(x + "."), std::string::npos) << kind << text;
      }
    }
  }
}

}  // namespace
