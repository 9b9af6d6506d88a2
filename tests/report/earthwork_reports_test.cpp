// The soil-removal and counterweight-fill reports (print kinds 1 and 2) on
// the recording engine: block choice by method, block selector and seismic
// flag, the method's condition slots, the row slots and their formats, the
// 26/16-row first pages and 36-row later pages, skipped rows; then both
// rendered to PDF and to a word-processor document.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "lib/pagelayout/docx_output.h"
#include "lib/planning/earthwork/earthwork_designs.h"
#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"
#include "lib/planning/earthwork/earthwork_state.h"
#include "report/base/prn_klv.h"
#include "report/driver/print_driver.h"
#include "report/driver/report_render.h"
#include "report_view_fixture.h"

namespace {

// One laid block of a plan: name is the template file without its extension, a colon and the
// block, as in "HaidoKekka:4"; slots maps a slot number to the text printed there. The tests read
// slots with at(), so a slot the block did not fill throws and fails the test instead of comparing
// as an empty text.
struct Laid {
  std::string name;
  std::map<int, std::string> slots;
};

// Tests fill a parameter record through Param and Rows, have Plan lay the report out, then look at
// the resulting blocks by name. Plan leaves the print job open, so that the render calls can work
// on it; TearDown or the next Plan closes it.
class EarthworkReports : public ::testing::Test {
 protected:
  void SetUp() override {
    kase = view.SlipCase();
    ASSERT_TRUE(kase);
    // The seismic flag decides which table blocks are laid, so each test starts from the
    // non-seismic case and sets the flag itself if it wants the other.
    kase->m_bQuake = 0;
    Earthwork(T()).m_haido.m_pCase = kase;
    Earthwork(T()).m_morido.m_pCase = kase;
  }
  void TearDown() override { qv::report::EndPrinting(view); }
  CTaisakukou& T() { return *view.GetTaisakukou(); }
  // Also makes the method the current one of its design, which the report reads to choose blocks.
  // With two calls for one kind, the later call decides what is printed.
  CBenchParam& Param(int kind, int method) {
    auto& d = kind == 1 ? Earthwork(T()).m_haido.m_param : Earthwork(T()).m_morido.m_param;
    if (kind == 1) Earthwork(T()).m_haido.m_nMethod = method;
    else Earthwork(T()).m_morido.m_nMethod = method;
    return d[method];
  }
  // Replaces the rows by n made-up ones. The values that grow with i tell rows apart: row 0 has
  // width 3.25 and volume 100, row 1 has 4.25 and 110. No study runs, so the figures need not
  // agree with each other.
  static void Rows(CBenchParam& p, int n) {
    p.m_rows.clear();
    for (int i = 0; i < n; ++i) {
      auto r = std::make_unique<CBenchRow>();
      r->m_dN = 1.5 + 0.1 * i, r->m_dHeight = 5, r->m_dLevel = 12 + 0.5 * i, r->m_dWidth = 3.25 + i;
      r->m_dPointX = 30.5, r->m_dPointY = 20.25, r->m_dFsN = 1.1 + 0.01 * i, r->m_dPrN = 50 - i;
      r->m_dFsE = 0.9, r->m_dPrE = 80, r->m_dVolume = 100 + 10 * i;
      p.m_rows.push_back(std::move(r));
    }
  }
  // The plan: blocks of the two templates and the page headers.
  std::vector<Laid> Plan(int kind) {
    // Closes the job of an earlier call, so a test can plan several times in a row, as the case
    // loops do.
    qv::report::EndPrinting(view);
    view.modeKind = kind;
    qv::report::PrintJobInfo info;
    qv::report::BeginPrinting(view, info);
    std::vector<Laid> out;
    for (const auto& t : view.Engine()->Trace()) {
      if (t.kind != qv::layout::TraceEntry::Kind::Block) continue;
      // The page header's first block marks a new page.
      if (t.file.rfind("Haido", 0) != 0 && !(t.file == "CaseMemoT.hfm" && t.block == "0")) continue;
      // Drops the four characters of ".hfm" from the file name.
      Laid l{t.file.substr(0, t.file.size() - 4) + ":" + t.block, {}};
      for (const auto& [slot, text] : t.fields) l.slots[slot] = text;
      out.push_back(std::move(l));
    }
    return out;
  }
  static std::string Names(const std::vector<Laid>& plan) {
    std::string s;
    for (const Laid& l : plan) s += (s.empty() ? "" : " ") + l.name;
    return s;
  }
  // Returns the first block of that name, or null. The pointer goes into the given vector and is
  // dead once that vector is reassigned or destroyed.
  static const Laid* Find(const std::vector<Laid>& plan, const std::string& name) {
    for (const Laid& l : plan)
      if (l.name == name) return &l;
    return nullptr;
  }

  reporttest::TestView view;
  CCase* kase = nullptr;
};

TEST_F(EarthworkReports, BlocksByMethodSelectorAndSeismicFlag) {
  // The table uses three consecutive HaidoKekka blocks: head, row, foot. They start at 0, plus 3
  // for selector 0 in any method but 1, plus 6 when seismic; fill method 3 with selector 0 and the
  // seismic flag thus gives 3 + 6 = 9, so blocks 9, 10 and 11. Methods 0, 2 and 3 also have one
  // conditions block per selector value, method 1 has block 3 for both.
  struct Case {
    int kind, method, select, quake;
    const char* plan;  // one row
  } cases[] = {
      {1, 0, 0, 0, "CaseMemoT:0 HaidoJouken:2 HaidoKekka:3 HaidoKekka:4 HaidoKekka:5"},
      {1, 0, 0, 1, "CaseMemoT:0 HaidoJouken:2 HaidoKekka:9 HaidoKekka:10 HaidoKekka:11"},
      {1, 0, 1, 0, "CaseMemoT:0 HaidoJouken:1 HaidoKekka:0 HaidoKekka:1 HaidoKekka:2"},
      // Method 1 finds the shoulder whatever its selector.
      {1, 1, 0, 0, "CaseMemoT:0 HaidoJouken:3 HaidoKekka:0 HaidoKekka:1 HaidoKekka:2"},
      {1, 1, 1, 1, "CaseMemoT:0 HaidoJouken:3 HaidoKekka:6 HaidoKekka:7 HaidoKekka:8"},
      {1, 2, 0, 0, "CaseMemoT:0 HaidoJouken:5 HaidoKekka:3 HaidoKekka:4 HaidoKekka:5"},
      {1, 3, 1, 0, "CaseMemoT:0 HaidoJouken:6 HaidoKekka:0 HaidoKekka:1 HaidoKekka:2"},
      // The fill lays its material block first.
      {2, 2, 1, 0, "CaseMemoT:0 HaidoJouken:8 HaidoJouken:4 HaidoKekka:0 HaidoKekka:1 HaidoKekka:2"},
      {2, 3, 0, 1, "CaseMemoT:0 HaidoJouken:8 HaidoJouken:7 HaidoKekka:9 HaidoKekka:10 HaidoKekka:11"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.method) + "/" + std::to_string(c.select));
    kase->m_bQuake = c.quake;
    CBenchParam& p = Param(c.kind, c.method);
    p.m_nSelect = c.select;
    // One row makes the row block appear exactly once in the expected text.
    Rows(p, 1);
    EXPECT_EQ(Names(Plan(c.kind)), c.plan);
  }
  // A method outside 0-3: headings and the table's head and foot only.
  Earthwork(T()).m_haido.m_nMethod = 4;
  // The last case of the loop left the flag at 1, which would lay blocks 9 and 11 here. The method
  // is set directly above because Param would also index the parameter records with 4.
  kase->m_bQuake = 0;
  EXPECT_EQ(Names(Plan(1)), "CaseMemoT:0 HaidoKekka:3 HaidoKekka:5");
}

TEST_F(EarthworkReports, FirstPagesHold26And16RowsLaterPages36) {
  struct Case {
    int kind, rows;
    std::vector<int> perPage;
  } cases[] = {
      {1, 26, {26}}, {1, 27, {26, 1}}, {1, 26 + 36 + 1, {26, 36, 1}},
      {2, 16, {16}}, {2, 17, {16, 1}}, {2, 16 + 37, {16, 36, 1}},
  };
  // Expected counts follow from filling the first page, then 36 at a time: 53 fill rows give 16,
  // 36 and 1. Exactly 26 or 16 rows must not open a second, empty table.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.rows));
    Rows(Param(c.kind, 0), c.rows);
    const auto plan = Plan(c.kind);
    std::vector<int> pages;
    int heads = 0, feet = 0;
    for (std::size_t i = 0; i < plan.size(); ++i) {
      // Blocks 3 to 5 are the table of method 0 with selector 0 and no seismic flag; another
      // setting would leave pages empty. Each head opens a new count, and the rows after it go to
      // that count.
      if (plan[i].name == "HaidoKekka:3") {
        ++heads;
        pages.push_back(0);
        if (heads > 1) {  // foot, page header, head
          EXPECT_EQ(plan[i - 2].name, "HaidoKekka:5");
          EXPECT_EQ(plan[i - 1].name, "CaseMemoT:0");
          // A continued table repeats its headings, including slot 0, which names the quantity
          // that method 0 varies: the base level for the cut, the crest level for the fill.
          EXPECT_EQ(plan[i].slots.at(0), c.kind == 1 ? "基面高" : "天端高");
        }
      }
      if (plan[i].name == "HaidoKekka:4") ++pages.back();
      if (plan[i].name == "HaidoKekka:5") ++feet;
    }
    EXPECT_EQ(pages, c.perPage);
    // Every opened table is closed, on the last page as well.
    EXPECT_EQ(feet, heads);
  }
}

TEST_F(EarthworkReports, ConditionAndRowSlots) {
  // Soil removal, method 1: the base width varies; slot 2 with the
  // decimals of kind 33, slot 7 with those of kind 34; no shoulder slots.
  CBenchParam& p = Param(1, 1);
  p.m_dN = 1.5, p.m_dHeight = 7, p.m_dBermLength = 1.5, p.m_dBermRatio = 0.1, p.m_dLevel = 14.25;
  p.m_dStart = 2, p.m_dEnd = 6, p.m_dStep = 2, p.m_dPointX = 99, p.m_dPointY = 98;
  Rows(p, 2);
  p.m_rows.insert(p.m_rows.begin() + 1, nullptr);  // a missing row keeps its number
  auto plan = Plan(1);
  const Laid* cond = Find(plan, "HaidoJouken:3");
  ASSERT_TRUE(cond);
  EXPECT_EQ(cond->slots.at(5), "1: 1.5000");
  EXPECT_EQ(cond->slots.at(8), "  0.1000");
  EXPECT_EQ(cond->slots.at(17), "基面幅変化");
  EXPECT_EQ(cond->slots.at(20), "基面幅変化");
  std::vector<const Laid*> rows;
  for (const Laid& l : plan)
    if (l.name == "HaidoKekka:1") rows.push_back(&l);
  // Three entries, one of them null, give two printed rows; the second is numbered 3 by its place
  // in the list.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1]->slots.at(1), "   3");
  // Slot 2 shows the quantity the method varies and slot 7 the width. In method 1 both are the
  // width of row 0, 3.25, and differ only in the decimals their format kinds give.
  EXPECT_EQ(rows[0]->slots.at(2), CPrnKLV::FormatRoundedBlank(3.25, 8, 33, qv::kNoValue, true));
  EXPECT_EQ(rows[0]->slots.at(7), CPrnKLV::FormatRoundedBlank(3.25, 8, 34, qv::kNoValue, true));
  // The row after the null entry was built with i = 1, so its volume is 100 + 10 = 110.
  EXPECT_EQ(rows[1]->slots.at(14), CPrnKLV::FormatValueBlank(110, 10, 33, qv::kNoValue, true));
  const Laid* head = Find(plan, "HaidoKekka:0");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->slots.at(16), "切土量");
  EXPECT_EQ(head->slots.at(9), "法肩 X");

  // Counterweight fill, method 3: the gradient without "1:" in the rows;
  // material and treatments in block 8, an unset strength blank.
  CMoridoData& m = Earthwork(T()).m_morido;
  m.m_strName = "盛土材";
  m.m_strSoilName = "礫質土";
  m.m_dGammaT = 19, m.m_dGammaSat = 20, m.m_dPhi = 30, m.m_dC = 0;
  // The two treatments get different values, so their texts in slots 30 and 31 differ and a mix-up
  // shows.
  m.m_nToe = 2, m.m_nHead = 1, m.m_dToePhi = 35;
  Rows(Param(2, 3), 1);
  // Reassigning plan ends the life of the blocks that cond, rows and head point to; they must not
  // be read from here on.
  plan = Plan(2);
  const Laid* mat = Find(plan, "HaidoJouken:8");
  ASSERT_TRUE(mat);
  EXPECT_EQ(mat->slots.at(23), "盛土材");
  EXPECT_EQ(mat->slots.at(30), "水平からの角度");
  EXPECT_EQ(mat->slots.at(31), "水平からの角度指定");
  EXPECT_EQ(mat->slots.at(32), CPrnKLV::FormatRoundedBlank(35, 7, 10, qv::kNoValue, true));
  // A strength that was never set fills its column with seven blanks, the same width as the
  // printed 35 in slot 32.
  EXPECT_EQ(mat->slots.at(34), std::string(7, ' '));
  EXPECT_EQ(mat->slots.at(35), std::string(7, ' '));
  const Laid* row = Find(plan, "HaidoKekka:4");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->slots.at(2), "  1.5000");
  const Laid* fhead = Find(plan, "HaidoKekka:3");
  ASSERT_TRUE(fhead);
  EXPECT_EQ(fhead->slots.at(16), "盛土量");
  EXPECT_EQ(fhead->slots.at(0), "法勾配");
}

TEST_F(EarthworkReports, BothReportsAsPdfAndDocx) {
  // 30 and 20 rows exceed the first pages of 26 and 16, so both documents contain a continued
  // table. Selector 1 gives the cut the other table layout than the fill.
  Rows(Param(1, 0), 30);
  Param(1, 0).m_nSelect = 1;
  Rows(Param(2, 0), 20);
  Earthwork(T()).m_morido.m_strName = "盛土材";
  const bool pdf = reporttest::HavePdfToText(), docx = reporttest::HavePythonDocx();
  for (int kind : {1, 2}) {
    SCOPED_TRACE(kind);
    const std::string stem = reporttest::ReportsFolder() + "/earthwork-kind" + std::to_string(kind);
    Plan(kind);
    ASSERT_TRUE(qv::report::RenderPlanToPdf(view, stem + ".pdf"));
    qv::report::RenderPlanToPngs(view, stem, 60.0);
    qv::report::EndPrinting(view);
    const std::string title = kind == 1 ? "排土工計算" : "押え盛土工計算";
    const std::string volume = kind == 1 ? "切土量" : "盛土量";
    if (pdf) {
      const std::string text = reporttest::PageText(stem + ".pdf", 0);
      EXPECT_NE(text.find(reporttest::Squeeze(title)), std::string::npos) << text;
      EXPECT_NE(text.find(reporttest::Squeeze(volume)), std::string::npos) << text;
      EXPECT_NE(text.find("3.25"), std::string::npos) << text;
    }
    const std::string path = stem + ".docx";
    // Removes the result of an earlier run, so that the existence check below proves this run
    // wrote the file.
    std::filesystem::remove(path);
    CInsAll3::SetWordOutputFactory(qv::layout::DocxOutput::Factory());
    qv::layout::DocxOutput::SetPathChooser([&] { return path; });
    view.SetPrintKindValue(0);
    view.modeKind = kind;
    EXPECT_GT(qv::report::OutputToWord(view), 0);
    // The factory and the chooser are static and outlive the test, and the chooser's lambda holds
    // a reference to path, which dies with this pass of the loop. Both are reset before the ASSERT
    // below, which could leave the test early.
    qv::layout::DocxOutput::SetPathChooser({});
    CInsAll3::SetWordOutputFactory({});
    ASSERT_TRUE(std::filesystem::exists(path));
    if (docx) {
      const std::string text = reporttest::DocxText(path);
      EXPECT_NE(text.find(title), std::string::npos);
      EXPECT_NE(text.find(volume), std::string::npos);
    }
  }
}

}  // namespace

// Real studies of the sample site through the print driver: the
// conditions block prints the record's own values beside the rows the
// study computed.
TEST_F(EarthworkReports, RealStudiesOfTheSampleSitePrintTheirConditions) {
  // Sets what the conditions block prints, except the level: method 0 varies that one over the
  // range from start to end. Selector 0 goes with the given point px, py.
  auto set = [](CBenchParam& p, double start, double end, double step, double n, double h, double width,
                double px, double py) {
    p.m_dStart = start, p.m_dEnd = end, p.m_dStep = step;
    p.m_dN = n, p.m_dHeight = h, p.m_dWidth = width, p.m_dBermLength = 1.0, p.m_dBermRatio = 0.05;
    p.m_dPointX = px, p.m_dPointY = py, p.m_nSelect = 0;
  };
  CHaidoData& cut = Earthwork(T()).m_haido;
  cut.m_nMethod = 0;
  set(cut.m_param[0], 26, 28, 1, 1.0, 2.0, 3.0, 20.0, 30.0);
  std::string why;
  // Unlike Rows, the study computes the rows itself from the record, replacing made-up figures
  // with real ones.
  ASSERT_TRUE(RunHaidoStudy(cut, view.GetConditionList(), &why)) << why;
  CMoridoData& fill = Earthwork(T()).m_morido;
  fill.m_nMethod = 0;
  fill.m_strName = "盛土材";
  fill.m_dGammaT = 19, fill.m_dGammaSat = 20, fill.m_dPhi = 30, fill.m_dC = 0;
  set(fill.m_param[0], 16, 18, 1, 1.5, 2.0, 4.0, 58.0, 15.0);
  ASSERT_TRUE(RunMoridoStudy(fill, view.GetConditionList(), &why)) << why;
  for (int kind : {1, 2}) {
    SCOPED_TRACE(kind);
    const CBenchParam& p = kind == 1 ? cut.m_param[0] : fill.m_param[0];
    ASSERT_FALSE(p.m_rows.empty());
    // The first row's safety factor is searched for in the PDF text at the end, so it has to
    // exist; a row without one reports its reason.
    ASSERT_TRUE(qv::isvalids(p.m_rows.front()->m_dFsN)) << p.m_rows.front()->m_strReason;
    const std::string stem = reporttest::ReportsFolder() + "/earthwork-study-kind" + std::to_string(kind);
    Plan(kind);
    ASSERT_TRUE(qv::report::RenderPlanToPdf(view, stem + ".pdf"));
    qv::report::RenderPlanToPngs(view, stem, 100.0);
    qv::report::EndPrinting(view);
    // GTEST_SKIP returns from the whole test, so without the tool the run ends in the first pass,
    // after kind 1 has been rendered.
    if (!reporttest::HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // The -layout option keeps a label and its value on one line; squeezing out the blanks then
    // makes them adjacent. Width 3 and shoulder 20, 30 read as "基面幅3.0000法肩20.000030.0000".
    const std::string text =
        reporttest::Squeeze(reporttest::RunCommand("pdftotext -layout '" + stem + ".pdf' -"));
    // 法勾配 1:n, 法高, 小段幅, 小段勾配, 基面(天端)幅, 法肩(法尻) and the range.
    for (const std::string& want :
         {std::string("法勾配1:") + (kind == 1 ? "1.0000" : "1.5000"), std::string("法高(m)2.0000"),
          std::string("小段幅(m)1.0000"), std::string("小段勾配0.0500"),
          std::string(kind == 1 ? "基面幅3.0000法肩20.000030.0000" : "天端幅4.0000法尻58.000015.0000"),
          std::string(kind == 1 ? "開始26.0000終了28.0000ピッチ1.0000"
                                : "開始16.0000終了18.0000ピッチ1.0000")})
      EXPECT_NE(text.find(want), std::string::npos) << want << " in\n" << text.substr(0, 1500);
    // The first row's safety factor, as the study computed it.
    const std::string fs = CPrnKLV::FormatValueBlank(p.m_rows.front()->m_dFsN, 8, 13, qv::kNoValue, true);
    EXPECT_NE(text.find(reporttest::Squeeze(fs)), std::string::npos);
  }
}
