// The construction-stage reports (kinds 12 to 15): the stage tables' page
// breaks and labels, the judgements, the anchor table's row choice, the
// short and full forms, and the anchor-force pages' slots and block lists.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "laid_blocks.h"
#include "lib/engine/slice_list.h"
#include "lib/pagelayout/docx_output.h"
#include "lib/planning/branch_surface.h"
#include "lib/planning/construction/ground_before_cut.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/construction/construction_state.h"
#include "report/base/prn_klv.h"
#include "report/driver/print_driver.h"
#include "report/driver/report_render.h"
#include "report_view_fixture.h"

namespace {

using reporttest::LaidBlocks;
using reporttest::Shape;

constexpr double kNo = qv::kNoValue;

class ConstructionReports : public ::testing::Test {
 protected:
  void SetUp() override {
    reporttest::UseSourceTemplates();
    ASSERT_TRUE(view.GetTaisakukou());
    kase = view.SlipCase();
    ASSERT_TRUE(kase);
  }
  void TearDown() override {
    qv::report::EndPrinting(view);
    T().SetMode(CTaisakukou::kIdle);
    Construction(T()).m_pProjectKirido.reset();
    Construction(T()).m_pProjectMorido.reset();
    Construction(T()).m_pCutAnchor.reset();
    Construction(T()).m_anchor = CAnchorData();
  }
  CTaisakukou& T() { return *view.GetTaisakukou(); }
  void Plan(int mode, int kind) {
    qv::report::EndPrinting(view);
    T().SetMode(mode);
    view.modeKind = kind;
    qv::report::BeginPrinting(view, info);
    // Every block exists and fits where the report puts it.
    for (const auto& t : view.Engine()->Trace()) {
      if (t.kind != qv::layout::TraceEntry::Kind::Block) continue;
      EXPECT_TRUE(t.found) << t.file << " block \"" << t.block << "\" does not exist";
      EXPECT_FALSE(t.overflow) << t.file << " block \"" << t.block << "\" overflowed";
    }
  }
  // Anchors with a limit force over the middle of the mass [x0, x1]: rows
  // from 0.3 to 0.6 of it every 2 m, 2.5 m apart, θ 20°, planned Fs 1.5.
  static void SampleAnchors(CAnchorData& d, double x0, double x1) {
    d.m_dPlanFs = 1.5;
    d.m_nTendon = 3;
    d.m_dBondDiameter = 0.135, d.m_dBondStress = 400, d.m_dTendonDiameter = 0.0381, d.m_dTendonBond = 800;
    auto step = std::make_unique<CAnchorStepInfo>();
    step->m_dFromX = std::round(x0 + 0.3 * (x1 - x0));
    step->m_dToX = std::round(x0 + 0.6 * (x1 - x0));
    step->m_dPitch = 2, step->m_dSpacing = 2.5, step->m_dTheta = 20;
    d.m_steps.push_back(std::move(step));
  }
  // The report of print kind `kind` written as a word-processor document.
  bool Word(const std::string& path, int kind) {
    std::filesystem::remove(path);
    CInsAll3::SetWordOutputFactory(qv::layout::DocxOutput::Factory());
    qv::layout::DocxOutput::SetPathChooser([&] { return path; });
    view.SetPrintKindValue(0);
    view.modeKind = kind;
    const int pages = qv::report::OutputToWord(view);
    qv::layout::DocxOutput::SetPathChooser({});
    CInsAll3::SetWordOutputFactory({});
    return pages > 0 && std::filesystem::exists(path);
  }
  // The blocks of a template, with the page breaks ("|") or without.
  std::vector<reporttest::Laid> Paged(const std::string& file) { return LaidBlocks(*view.Engine(), file); }
  std::vector<reporttest::Laid> Of(const std::string& file) {
    auto all = Paged(file);
    std::erase_if(all, [](const reporttest::Laid& l) { return l.id == "|"; });
    return all;
  }

  // A project of n stages from 20 down to 20 − (n − 1), Fs 1.1 + 0.01 i.
  CProjectLineData& Project(std::unique_ptr<CProjectLineData>& slot, int kind, int n) {
    slot = std::make_unique<CProjectLineData>(kind);
    slot->m_pCase = kase;
    CProjectLineBase* b = slot->GetBase();
    b->m_pBaseCase = b->m_pPlanCase = kase;
    b->m_dPlanFs = 1.2;
    b->m_dUpper = 20;
    b->m_dLower = 20 - (n - 1);
    for (int i = 0; i < n; ++i) {
      auto s = std::make_unique<CProjectStage>();
      s->m_bComputed = 1;
      s->m_dElevation = 20 - i;
      s->m_dFs = 1.1 + 0.01 * i;
      s->m_dPr = 10;
      s->m_dCutVolume = s->m_dFillVolume = i * 2.0;
      b->m_stages.push_back(std::move(s));
    }
    return *slot;
  }

  // Anchor data of n stages (stage 0 the initial state).
  CAnchorData& Anchors(CAnchorData& d, int n) {
    d.m_pCase = kase;
    d.m_strCaseName = kase->GetCaseName();
    d.m_dPlanFs = 1.2;
    d.m_nForceKind = 1;
    d.m_dDesignTd = 300;
    for (int i = 0; i < n; ++i) {
      auto a = std::make_unique<CAnchor>();
      a->m_bComputed = 1;
      a->m_nStage = i;
      a->m_strLabel = i == 0 ? "当初状態" : "アンカー打設";
      a->m_dFs = 1.0 + 0.01 * i;
      if (i > 0) {
        a->m_ptAnchor = CDPoint(20 + i, 10 + i);
        a->m_dTheta = 20, a->m_dBeta = 45, a->m_dSpacing = 2, a->m_dLengthFree = 5;
        a->m_dTanPhi = 0.4, a->m_dPhi = 21.8;
      }
      d.m_anchors.push_back(std::move(a));
    }
    d.m_nCurIndex = n - 1;
    return d;
  }

  reporttest::TestView view;
  qv::report::PrintJobInfo info;
  CCase* kase = nullptr;
};

TEST_F(ConstructionReports, StageTablesBreakAfter30RowsThen35AndLabelTheEnds) {
  struct Case {
    int mode, kind, stages;
    const char* shape;
    const char* atUpper;
    const char* atLower;
    const char* closing;
  } cases[] = {
      {CTaisakukou::kCutStage, 12, 31, "7 3 4*30 5 | 3 4 5 8", "切土開始位置", "切土終了位置", "8"},
      {CTaisakukou::kFillStage, 13, 66, "7 3 4*30 5 | 3 4*35 5 | 3 4 5 9", "盛土終了位置", "盛土開始位置",
       "9"},
      {CTaisakukou::kCutStage, 12, 0, "7 8", "", "", "8"},
      {CTaisakukou::kFillStage, 13, 0, "7 9", "", "", "9"},
  };
  for (const auto& c : cases) {
    Project(c.kind == 12 ? Construction(T()).m_pProjectKirido : Construction(T()).m_pProjectMorido,
            c.kind == 12 ? CProjectLineData::kCut : CProjectLineData::kFill, c.stages);
    Plan(c.mode, c.kind);
    auto rows = Paged("KeikakuKiridoKekka.hfm");
    // The condition part leaves 36 lines: the table starts on a new page.
    ASSERT_FALSE(rows.empty());
    while (!rows.empty() && rows.front().id == "|") rows.erase(rows.begin());
    EXPECT_EQ(Shape(rows), c.shape) << c.kind;
    if (c.stages > 0) {
      std::vector<reporttest::Laid> table;
      for (const auto& r : rows)
        if (r.id == "4") table.push_back(r);
      EXPECT_EQ(table.front()[17], c.atUpper);
      EXPECT_EQ(table.back()[17], c.atLower);
      EXPECT_EQ(table.front()[11], "1");
      EXPECT_EQ(table.back()[16], "OK");    // 1.1 + 0.01·30 ≥ 1.2
      EXPECT_EQ(table.front()[16], "OUT");  // 1.1 < 1.2
    }
    Construction(T()).m_pProjectKirido.reset();
    Construction(T()).m_pProjectMorido.reset();
  }
}

TEST_F(ConstructionReports, StageJudgementsAndPlaceholders) {
  CProjectLineData& p = Project(Construction(T()).m_pProjectKirido, CProjectLineData::kCut, 4);
  CProjectLineBase* b = p.GetBase();
  b->m_dUpper = b->m_dLower = 20;  // both ends at the first stage: the upper label wins
  b->GetAt(1)->m_dFs = 1.2;        // equal to the planned factor: OK
  b->GetAt(2)->m_dFs = kNo;        // computed without a factor: placeholder, OUT
  b->GetAt(3)->m_bComputed = 0;    // not computed: "-"
  b->m_pPlanCase = nullptr;        // no planned terrain: its slots keep "-"
  Plan(CTaisakukou::kCutStage, 12);
  std::vector<reporttest::Laid> table;
  for (const auto& r : Of("KeikakuKiridoKekka.hfm"))
    if (r.id == "4") table.push_back(r);
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table[0][17], "切土開始位置");
  EXPECT_EQ(table[1][16], "OK");
  EXPECT_EQ(table[2][13], "-");
  EXPECT_EQ(table[2][16], "OUT");
  EXPECT_EQ(table[3][16], "-");
  const auto cond = Of("KeikakuKiridoJouken.hfm");
  ASSERT_FALSE(cond.empty());
  for (const auto& blk : cond)
    if (blk.id == "12") {
      for (int s : {92, 94, 97}) EXPECT_EQ(blk[s], "-") << s;
    }
}

TEST_F(ConstructionReports, AnchorTableBreaksOnlyBeforeALaidRow) {
  struct Case {
    const char* what;
    int mode, stages;
    std::vector<int> hidden;
    const char* shape;
  } cases[] = {
      {"18 then 22 rows", CTaisakukou::kAnchorStage, 41, {}, "8 9 10*18 11 | 9 10*22 11 | 9 10 11"},
      // Stages past the first page are hidden: no page of head and foot alone.
      {"hidden tail", CTaisakukou::kAnchorStage, 25, {18, 19, 20, 21, 22, 23, 24}, "8 9 10*18 11"},
      // Mode 13 keeps the first and last stage even when hidden.
      {"cut ends", CTaisakukou::kCutAnchorStage, 5, {0, 1, 2, 3, 4}, "8 13 14*2 15"},
  };
  for (const auto& c : cases) {
    CAnchorData* d = &Construction(T()).m_anchor;
    if (c.mode == CTaisakukou::kCutAnchorStage) {
      Construction(T()).m_pCutAnchor = std::make_unique<CCutAnchorData>();
      d = &Construction(T()).m_pCutAnchor->m_anchor;
    }
    Anchors(*d, c.stages);
    d->m_nDesign = 0;
    for (int i : c.hidden) d->GetArrayAnchor(i)->m_nRowFlag = 0;
    Plan(c.mode, c.mode == CTaisakukou::kAnchorStage ? 14 : 15);
    auto rows = Paged("KeikakuAnchorKekka2.hfm");
    while (!rows.empty() && rows.back().id == "|") rows.pop_back();
    ASSERT_FALSE(rows.empty()) << c.what;
    while (!rows.empty() && rows.front().id == "|") rows.erase(rows.begin());
    EXPECT_EQ(Shape(rows), c.shape) << c.what;
    EXPECT_TRUE(Of("KeikakuAnchor1.hfm").empty()) << c.what;
    // The initial state prints "-" as its number and the hidden stages' flags decide the rest.
    for (const auto& r : rows)
      if ((r.id == "10" || r.id == "14") && r[30] == "当初状態") {
        EXPECT_EQ(r[21], "-");
      }
    Construction(T()).m_pCutAnchor.reset();
    Construction(T()).m_anchor = CAnchorData();
  }
}

TEST_F(ConstructionReports, AnchorFormsByDesignAndStageFlags) {
  struct Case {
    int design, stageCheck;
    long index;
    bool conditions, table, force;
  } cases[] = {
      {1, 0, 3, false, false, true},  // short form: the force pages and the drawing only
      {0, 1, 3, true, true, false},
      {1, 1, 3, true, true, true},
      {1, 1, -1, true, true, false},  // no current stage: no force pages
  };
  for (const auto& c : cases) {
    Anchors(Construction(T()).m_anchor, 4);
    Construction(T()).m_anchor.m_nDesign = c.design;
    Construction(T()).m_anchor.m_nStageCheck = c.stageCheck;
    Construction(T()).m_anchor.m_nCurIndex = c.index;
    Plan(CTaisakukou::kAnchorStage, 14);
    EXPECT_EQ(!Of("KeikakuAnchorJouken.hfm").empty() && Of("KeikakuAnchorJouken.hfm")[0].id == "0",
              c.conditions);
    EXPECT_EQ(!Of("KeikakuAnchorKekka2.hfm").empty(), c.table);
    EXPECT_EQ(!Of("KeikakuAnchor4.hfm").empty(), c.force);
    if (c.force) {
      const auto last = Of("KeikakuAnchorJouken.hfm");
      ASSERT_FALSE(last.empty());
      EXPECT_EQ(last.back().id, "1");  // the drawing page closes the report
    }
    Construction(T()).m_anchor = CAnchorData();
  }
}

TEST_F(ConstructionReports, ForcePagesSlotsAndBlockLists) {
  struct Case {
    int effect, form, forceKind;
    bool sameSpacing;
    double fs;
    const char* list;
    const char* slot4;  // its start on the KeikakuAnchor1 page
    const char* s91;
    const char* s92;
    const char* judge;
  } cases[] = {
      {0, 0, 0, true, 1.2, "0 11 7", "-", "cos(45.00)", "0.0", "OK"},
      {2, 1, 1, false, 1.1, "3 11 6", "0.400  ( φ=21.8", "cos(45.00)", "sin(45.00)", "OUT"},
      {1, 0, 1, true, 1.3, "1 11 8", "0.400  ( φ=21.8", "0.0", "sin(45.00)", "OK"},
      {3, 0, 0, true, 1.2, "0 11", "0.400  ( φ=21.8", "", "", ""},
  };
  for (const auto& c : cases) {
    CAnchorData& d = Anchors(Construction(T()).m_anchor, 3);
    d.m_nEffectKind = c.effect;
    d.m_nFormSwitch = c.form;
    d.m_nForceKind = c.forceKind;
    d.m_nStageCheck = 0;
    if (!c.sameSpacing) d.GetArrayAnchor(2)->m_dSpacing = 3;
    d.GetArrayAnchor(2)->m_dFs = c.fs;
    Plan(CTaisakukou::kAnchorStage, 14);
    const auto page = Of("KeikakuAnchor4.hfm");
    std::string ids;
    for (const auto& b : page) ids += (ids.empty() ? "" : " ") + b.id;
    EXPECT_EQ(ids, c.list) << c.effect << c.form;
    ASSERT_FALSE(page.empty());
    if (page.size() > 2) {  // the formula block
      EXPECT_EQ(page[2][91], c.s91);
      EXPECT_EQ(page[2][92], c.s92);
      EXPECT_EQ(page[2][76], c.judge);
    }
    const auto first = Of("KeikakuAnchor1.hfm");
    ASSERT_FALSE(first.empty());
    // The friction text: "-" for restraining only, else tan φ and φ.
    EXPECT_EQ(first[0][4].substr(0, std::string(c.slot4).size()), c.slot4) << first[0][4];
    if (c.fs == 1.2) {
      EXPECT_NE(first.back()[80].find("≧"), std::string::npos) << first.back()[80];
      EXPECT_NE(first.back()[81].find("… OK"), std::string::npos) << first.back()[81];
    }
    EXPECT_EQ(Of("KeikakuAnchor2.hfm").empty(), c.forceKind != 0);
    Construction(T()).m_anchor = CAnchorData();
  }
}

TEST_F(ConstructionReports, NoJudgementWithoutBothFactors) {
  CAnchorData& d = Anchors(Construction(T()).m_anchor, 2);
  d.m_nStageCheck = 0;
  d.GetArrayAnchor(1)->m_dFs = kNo;
  Plan(CTaisakukou::kAnchorStage, 14);
  const auto first = Of("KeikakuAnchor1.hfm");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.back()[80], "-");
  EXPECT_EQ(first.back()[81].find("OK"), std::string::npos);
  EXPECT_EQ(first.back()[81].find("OUT"), std::string::npos);
  const auto check = Of("KeikakuAnchor4.hfm");
  ASSERT_GE(check.size(), 3u);
  EXPECT_EQ(check[2][76], "-");
  EXPECT_EQ(check[2][77], "");
}

TEST_F(ConstructionReports, NothingWithoutData) {
  for (int kind : {12, 13, 14, 15}) {
    Plan(kind - 2, kind);
    for (const char* f : {"KeikakuKiridoKekka.hfm", "KeikakuAnchorJouken.hfm", "KeikakuAnchor1.hfm"})
      EXPECT_TRUE(Of(f).empty()) << kind << f;
  }
}

// A design anchor force above what its tendon allows, without bond values:
// the page prints "-" where a value was not given, checks Td against the
// tendon's allowable force (OUT), names the stage beside the rows installed,
// and prints tan φ alike on both pages.  Required quantities round up.
TEST_F(ConstructionReports, DesignForcePagesCheckTheTendonAndShowWhatWasNotGiven) {
  if (!reporttest::HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  CAnchorData& d = Anchors(Construction(T()).m_anchor, 4);
  d.m_nStageCheck = 0;
  d.m_dDesignTd = 400;
  d.m_tendons = {CTendon{"細径", 183.0, kNo}};
  d.m_nTendon = 0;
  d.m_dBondDiameter = d.m_dTendonDiameter = d.m_dTendonBond = kNo;
  d.m_dRequiredTd = 76.681;
  for (long i = 1; i < d.GetSizeAllAnchor(); ++i) d.GetArrayAnchor(i)->m_dTanPhi = 0.541131;
  const std::string stem = reporttest::ReportsFolder() + "/construction-design-force";
  Plan(CTaisakukou::kAnchorStage, 14);
  ASSERT_TRUE(qv::report::RenderPlanToPdf(view, stem + ".pdf"));
  qv::report::RenderPlanToPngs(view, stem, 60.0);
  // Line by line, as the page reads.
  const std::string text =
      reporttest::Squeeze(reporttest::RunCommand("pdftotext -layout '" + stem + ".pdf' -"));
  const std::string ta =
      reporttest::Squeeze(CPrnKLV::FormatRoundedBlank(d.Get_MinTendon(), 7, 39, kNo, true));
  // The factors of the stage and the plan, as their rows print them.
  const std::string fs = reporttest::Squeeze(
      CPrnKLV::FormatRoundedBlank(d.GetArrayAnchor(d.m_nCurIndex)->m_dFs, 9, 13, kNo, true));
  const std::string fsp = reporttest::Squeeze(CPrnKLV::FormatRoundedBlank(d.m_dPlanFs, 9, 13, kNo, true));
  struct Want {
    const char* what;
    std::string text;
  } wants[] = {
      {"dA not given", "削孔径dA-mm"},
      {"ds not given", "テンドン径ds-mm"},
      {"τba not given", "付着応力度τba-kN/m2"},
      {"tendon check", "Td=400.00＞Ta=" + ta + "kN判定OUT"},
      {"anchorage check without bond", "Tla=-kN判定-"},
      {"stage beside rows", "施工段階3(打設済み3段)"},
      {"tan φ on the first page", "tanφ0.541(φ="},
      {"Tla not given", "定着長から決まる許容力-kN"},
      {"tan φ on the total-force page", "tanφ=0.541"},
      {"required force rounded up", "必要アンカー力Treq76.69kN"},
      {"factor row", "アンカー打設後の安全率Fs" + fs},
      {"factor check with the rows' digits", "Fs=" + fs + "＜Fsp=" + fsp + "…OUT"},
  };
  for (const Want& w : wants)
    EXPECT_NE(text.find(w.text), std::string::npos) << w.what << ": " << w.text << "\n" << text;
  EXPECT_EQ(text.find("0.541131"), std::string::npos);
}

// The anchor check of the sample site's case, printed to PDF (with page
// pictures) and to a word-processor document: the title and the stage
// table's first row are in both.
TEST_F(ConstructionReports, AnchorCheckOfTheSampleSiteAsPdfAndDocx) {
  const int savedOn = CSliceList::m_bEnRegDist;
  CSliceList::m_bEnRegDist = 1;
  std::string why;
  CStepRunner runner;
  ASSERT_TRUE(runner.SetCase(view.GetConditionList(), kase, &why)) << why;
  const auto base = MakeBranchBase(runner.Input(), &why);
  ASSERT_TRUE(base) << why;
  const double x0 = std::min(base->xL, base->xR), x1 = std::max(base->xL, base->xR);
  CAnchorData& d = Construction(T()).m_anchor;
  d.m_pCase = kase;
  d.m_strCaseName = kase->GetCaseName();
  d.m_pList = view.GetConditionList();
  SampleAnchors(d, x0, x1);
  ASSERT_TRUE(RunAnchorCheck(d, view.GetConditionList(), &why)) << why;
  CSliceList::m_bEnRegDist = savedOn;

  const bool pdf = reporttest::HavePdfToText(), docx = reporttest::HavePythonDocx();
  const std::string stem = reporttest::ReportsFolder() + "/construction-kind14";
  Plan(CTaisakukou::kAnchorStage, 14);
  ASSERT_TRUE(qv::report::RenderPlanToPdf(view, stem + ".pdf"));
  qv::report::RenderPlanToPngs(view, stem, 60.0);
  EXPECT_GE(view.sectionPictures, 2);  // the drawing frames of the conditions and of the last page
  qv::report::EndPrinting(view);
  const std::string title = "アンカー工施工時の安定度照査";
  if (pdf) {
    const std::string text = reporttest::PageText(stem + ".pdf", 0);
    EXPECT_NE(text.find(reporttest::Squeeze(title)), std::string::npos) << text;
    // Every formula of the force pages gives its printed result from its
    // printed terms: β = α + θ, Ta, Td / Ta, la, lsa, Tla, Td, P, the two
    // anchor terms and Fs.
    const auto check = reporttest::CheckFormulas(stem + ".pdf");
    EXPECT_TRUE(check.closed) << check.output;
    EXPECT_GE(check.checked, 12) << check.output;
    // The diameters show their design values (mm) and the factors theirs.
    for (const char* want : {"135.00mm", "38.10mm", "65.00%"})
      EXPECT_NE(text.find(want), std::string::npos) << want;
  }
  const std::string path = stem + ".docx";
  ASSERT_TRUE(Word(path, 14));
  if (docx) {
    const std::string text = reporttest::DocxText(path);
    EXPECT_NE(text.find(title), std::string::npos);
    EXPECT_NE(text.find("当初状態"), std::string::npos);
    EXPECT_NE(text.find("総アンカー力の算出"), std::string::npos);
  }
}

// A cut into the sample site's case held by anchors (mode 13), printed to
// PDF (with page pictures: frame 18 shows the ground where the cut ends
// and every row) and to a word-processor document: the first and last
// states and the factors are in both.
TEST_F(ConstructionReports, CutWithAnchorsOfTheSampleSiteAsPdfAndDocx) {
  const int savedOn = CSliceList::m_bEnRegDist;
  CSliceList::m_bEnRegDist = 1;
  CConditionList* list = view.GetConditionList();
  std::string why;
  CStepRunner runner;
  ASSERT_TRUE(runner.SetCase(list, kase, &why)) << why;
  const auto base = MakeBranchBase(runner.Input(), &why);
  ASSERT_TRUE(base) << why;
  const double x0 = std::min(base->xL, base->xR), x1 = std::max(base->xL, base->xR);
  // The ground before the works: 3 m more over the middle of the mass.
  auto before = planningtest::GroundBeforeCut(*list, *kase, x0 + 0.2 * (x1 - x0), x0 + 0.8 * (x1 - x0), 3.0);
  ASSERT_TRUE(before);
  kase->AdjustDatasize(list);
  Construction(T()).m_pCutAnchor = std::make_unique<CCutAnchorData>();
  CCutAnchorData& c = *Construction(T()).m_pCutAnchor;
  c.m_project.m_pCase = kase;
  CProjectLineBase* b = c.m_project.GetBase();
  b->m_pBaseCase = before.get();
  b->m_pPlanCase = kase;
  CAnchorData& d = c.m_anchor;
  SampleAnchors(d, x0, x1);
  // From above the raised ground down to the lowest head.
  double low = 1e300, high = -1e300;
  for (double x = d.m_steps[0]->m_dFromX; x <= d.m_steps[0]->m_dToX + 1e-9; x += 2)
    low = std::min(low, *qv::YAtX(runner.Input().section.terrain, x));
  for (const qv::Pt& q : runner.Input().section.terrain) high = std::max(high, q.y);
  b->m_dUpper = std::ceil(high + 3), b->m_dLower = std::floor(low);
  ASSERT_TRUE(RunCutAnchorCheck(c, list, &why)) << why;
  CSliceList::m_bEnRegDist = savedOn;
  const long n = d.GetSizeAllAnchor();
  ASSERT_GE(n, 3);

  const bool pdf = reporttest::HavePdfToText(), docx = reporttest::HavePythonDocx();
  const std::string stem = reporttest::ReportsFolder() + "/construction-kind15";
  Plan(CTaisakukou::kCutAnchorStage, 15);
  ASSERT_TRUE(qv::report::RenderPlanToPdf(view, stem + ".pdf"));
  qv::report::RenderPlanToPngs(view, stem, 60.0);
  EXPECT_GE(view.sectionPictures, 2);
  qv::report::EndPrinting(view);
  // The factors as the result table prints them.
  std::vector<std::string> factors;
  for (long i : {0L, n - 1})
    factors.push_back(reporttest::Squeeze(
        CPrnKLV::FormatValueBlank(d.GetArrayAnchor(i)->m_dFs, 8, 13, qv::kNoValue, true)));
  const std::string title = "切土 + アンカー工施工時の安定度照査";
  if (pdf) {
    const std::string text = reporttest::PageText(stem + ".pdf", 0);
    for (const std::string& s :
         {reporttest::Squeeze(title), std::string("当初状態"), std::string("切土末端")})
      EXPECT_NE(text.find(s), std::string::npos) << s;
    for (const std::string& f : factors) EXPECT_NE(text.find(f), std::string::npos) << f;
    const auto check = reporttest::CheckFormulas(stem + ".pdf");
    EXPECT_TRUE(check.closed) << check.output;
    EXPECT_GE(check.checked, 12) << check.output;
  }
  const std::string path = stem + ".docx";
  ASSERT_TRUE(Word(path, 15));
  if (docx) {
    const std::string text = reporttest::Squeeze(reporttest::DocxText(path));
    for (const std::string& s :
         {reporttest::Squeeze(title), std::string("当初状態"), std::string("切土末端")})
      EXPECT_NE(text.find(s), std::string::npos) << s;
    for (const std::string& f : factors) EXPECT_NE(text.find(f), std::string::npos) << f;
  }
}

}  // namespace
