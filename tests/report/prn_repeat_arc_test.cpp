// The repeated-arc report on the sample site: nothing without an arc set,
// the first list page holds the budget's rows + 1 and later pages 36 with
// no block breaking a page on its own, marks only on exact extremes, the
// sections read the arc set and arc case they were given, the value texts,
// and printing leaves everything stored as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "calc/repeat_grid.h"
#include "lib/base/archive.h"
#include "lib/engine/arc_case.h"
#include "lib/engine/repeat/rep_mesh.h"
#include "lib/engine/repeat_list.h"
#include "lib/pagelayout/ins_all3.h"
#include "lib/sitemodel/condition_list.h"
#include "report/driver/print_driver.h"
#include "report/repeatarc/prn_repeat_arc.h"
#include "report_view_fixture.h"

namespace {

using reporttest::BlockTrace;
using Trace = std::vector<std::string>;

// The view's arc case with one centre range set and n synthetic results
// (Fs falling with the serial, so the last arc is the least).
struct RepeatArcReport : ::testing::Test {
  void Results(int n, bool seismic = false) {
    CRepeatList* list = view.GetRepeatList();
    list->SetActiveArcCase(nullptr);
    arc().Init(list);
    const int i = list->AddArc(0);
    while (arc().GetSize(CArcCase::kCentreRange) <= i) arc().Add(CArcCase::kCentreRange);
    arc().SetActive(CArcCase::kCentreRange, i, true);
    set = list->GetArcSet(i);
    set->SetName("中心範囲A");
    set->m_dX1 = 10, set->m_dY1 = 40, set->m_dX2 = 30, set->m_dY2 = 50, set->m_nCountX = 5,
    set->m_nCountY = 3;
    set->m_dFrom = 10, set->m_dTo = 20, set->m_nCount = 6;
    auto mesh = std::make_unique<CRepMesh>();
    mesh->m_points.resize(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
      CRepMeshPoint& p = mesh->m_points[static_cast<std::size_t>(k)];
      p.m_nStatus = kRepArcOk;
      p.m_nSerial = k;
      p.m_dX = 10 + k % 5, p.m_dY = 40 + k % 3, p.m_dR = 10 + k % 6;
      p.m_dFs = 3.0 - 0.001 * k;
      p.m_dPr = 10.0 * k;
      p.m_dDepth = 2.5;
      p.m_dXL = 0, p.m_dYL = 0, p.m_dXR = 5, p.m_dYR = 5;
      if (seismic) p.m_dFsE = p.m_dFs - 0.5, p.m_dPrE = p.m_dPr + 5;
    }
    mesh->FindExtremes();
    arc().m_key.m_bSeismic = seismic ? 1 : 0;
    arc().m_key.m_nDispMode = 0;
    arc().SetResultMesh(std::move(mesh), CArcCase::kPlainSearch);
    arc().SerialResult(&arc().m_results);
  }
  CArcCase& arc() { return *view.arc; }
  // The report as the print driver starts it (page space, slots, templates).
  CInsAll3& Start(CPrnRepeatArc& r, bool word = false) {
    CInsAll3& e = reporttest::BeginPlan(view, word);
    e.SetSpace(1200, 0);
    e.SetStart(&view.GetPageItems(), r.GetTemplatePath(""));
    r.SetView(&view);
    return e;
  }
  Trace Lay(CTansuiArc* tansui = nullptr) {
    CPrnRepeatArc r;
    Start(r);
    r.SetCase(view.kase);
    r.SetTansuiArc(tansui);
    r.PrintCaseMemo(false);
    r.PrintAll();
    rowsLeft = r.m_nRowsLeft;
    view.Engine()->SetEnd();
    return BlockTrace(*view.Engine());
  }
  // Row blocks between list heads.
  static std::vector<int> RowsPerPage(const Trace& t, const std::string& head, const std::string& row) {
    std::vector<int> out;
    for (const std::string& b : t) {
      if (b.rfind(head, 0) == 0 && (b.size() == head.size() || b[head.size()] == '[')) out.push_back(0);
      if (!out.empty() && b.rfind(row, 0) == 0 && (b.size() == row.size() || b[row.size()] == '['))
        ++out.back();
    }
    return out;
  }
  static int Count(const Trace& t, const std::string& block) {
    return static_cast<int>(std::count_if(t.begin(), t.end(), [&](const std::string& b) {
      return b.rfind(block, 0) == 0 && (b.size() == block.size() || b[block.size()] == '[');
    }));
  }

  reporttest::TestView view;
  CArcSetRadius* set = nullptr;
  int rowsLeft = 0;
};

TEST_F(RepeatArcReport, NoArcSetLaysNothing) {
  CRepeatList* list = view.GetRepeatList();
  arc().Init(list);
  arc().ResetStatusFlags();
  CPrnRepeatArc r;
  Start(r);
  r.PrintAll();
  EXPECT_TRUE(BlockTrace(*view.Engine()).empty());
  EXPECT_EQ(r.PrintArcSetConditions(nullptr, &arc()), 0);
  EXPECT_TRUE(BlockTrace(*view.Engine()).empty());
}

TEST_F(RepeatArcReport, FirstPageTakesTheBudgetPlusOneThen36AndNoBlockBreaksAPage) {
  Results(100);
  arc().m_nCrackKind = 1;  // a crack set: budget 15
  arc().m_dCrackX = 20, arc().m_dCrackAngle = 10, arc().m_dCrackLength = 3;
  arc().m_nCrackStrengthKind = 4;
  const Trace t = Lay();
  EXPECT_EQ(rowsLeft, 15);
  EXPECT_EQ(RowsPerPage(t, "EnkoKekka.hfm:3", "EnkoKekka.hfm:4"), (std::vector<int>{16, 36, 36, 12}));
  EXPECT_EQ(Count(t, "EnkoKekka.hfm:0"), 1);  // the crack
  EXPECT_EQ(Count(t, "EnkoKekka.hfm:9"), 1);  // the closing note
  // Every page was started by the report (its header), none by the engine.
  EXPECT_EQ(view.Engine()->GetPageCount(), Count(t, "CaseMemoT.hfm:0"));
  // The list's four pages, then the pictures of the arcs on a page of their
  // own (no contour page: these centres form no grid).
  EXPECT_EQ(view.Engine()->GetPageCount(), 5);
  EXPECT_EQ(Count(t, "Picture.hfm:26"), 1);
  EXPECT_EQ(Count(t, "Picture.hfm:28"), 0);
}

TEST_F(RepeatArcReport, ManyLinesBreakBeforeTheDisplayConditionsAndGive32Rows) {
  Results(40);
  CRepeatList* list = view.GetRepeatList();
  for (int k = 0; k < 20; ++k) {
    const int i = list->AddNotLine();
    while (arc().GetSize(CArcCase::kNotLine) <= i) arc().Add(CArcCase::kNotLine);
    arc().SetActive(CArcCase::kNotLine, i, true);
  }
  const Trace t = Lay();
  EXPECT_EQ(rowsLeft, 31);
  EXPECT_EQ(RowsPerPage(t, "EnkoKekka.hfm:3", "EnkoKekka.hfm:4"), (std::vector<int>{32, 8}));
  EXPECT_EQ(Count(t, "EnkoJouken.hfm:7"), 20);
  EXPECT_EQ(view.Engine()->GetPageCount(), Count(t, "CaseMemoT.hfm:0"));
}

TEST_F(RepeatArcReport, EqualExtremesAreAllMarkedNearOnesNot) {
  Results(6, true);
  CRepMesh& mesh = *arc().GetResultMesh();
  const double least = mesh.m_points[5].m_dFs;
  mesh.m_points[2].m_dFs = least;          // the same least Fs
  mesh.m_points[3].m_dFs = least + 1e-12;  // prints equal, is not
  mesh.m_points[4].m_dFsE =
      mesh.m_points[5].m_dFsE;  // least seismic on a row with least normal? no: row 5 holds both
  mesh.FindExtremes();
  const Trace t = Lay();
  // Report option 1 (seismic): normal least Fs → block 0 of EnkoKekka2.
  EXPECT_EQ(Count(t, "EnkoKekka2.hfm:0"), 2);
  EXPECT_EQ(Count(t, "EnkoKekka.hfm:12"), 2);  // least seismic Fs on rows 4 and 5
  EXPECT_EQ(Count(t, "EnkoKekka2.hfm:1"), 1);
  EXPECT_EQ(Count(t, "EnkoKekka.hfm:7"), 6);
  // The mark lies right before its row.
  const auto at = std::find_if(t.begin(), t.end(),
                               [](const std::string& b) { return b.rfind("EnkoKekka2.hfm:0", 0) == 0; });
  ASSERT_NE(at, t.end());
  EXPECT_EQ(at[1].rfind("EnkoKekka.hfm:7[14=   3", 0), 0u) << at[1];
}

TEST_F(RepeatArcReport, EmptyResultListLaysHeadEndAndNote) {
  Results(0);
  const Trace t = Lay();
  EXPECT_EQ(Count(t, "EnkoKekka.hfm:3"), 1);
  EXPECT_EQ(Count(t, "EnkoKekka.hfm:4"), 0);
  EXPECT_EQ(Count(t, "EnkoKekka.hfm:5"), 1);
  EXPECT_EQ(Count(t, "EnkoKekka.hfm:9"), 1);
}

TEST(RepeatArcTexts, ValueColumnsAndResidualRatio) {
  EXPECT_EQ(CPrnRepeatArc::FsText(0.0), "#########");
  EXPECT_EQ(CPrnRepeatArc::FsText(100000.0), "#########");
  EXPECT_EQ(CPrnRepeatArc::FsText(-9e32), "#########");
  EXPECT_NE(CPrnRepeatArc::FsText(1.25), "#########");
  // −99999.999 is out of range for the normal force, in range for the seismic one.
  EXPECT_EQ(CPrnRepeatArc::PrText(-99999.999, false), "#########");
  EXPECT_NE(CPrnRepeatArc::PrText(-99999.999, true), "#########");
  EXPECT_EQ(CPrnRepeatArc::PrText(-9e32, true), "#########");
  struct Row {
    double ratio;
    bool perStratum;
    const char* text;
  };
  for (const Row& r :
       {Row{0.5, false, "50"}, Row{0.125, false, "12"}, Row{0.29, false, "29"}, Row{0.57, false, "57"},
        Row{0.0, false, "－"}, Row{0.3, true, "地層値"}, Row{0.0, true, "－"}, Row{-9e32, false, "－"}})
    EXPECT_EQ(CPrnRepeatArc::ResidualRatioText(r.ratio, r.perStratum), r.text) << r.ratio;
  EXPECT_EQ(CPrnRepeatArc::MethodName(8), "修正Fellenius法(道路土工式)");
  EXPECT_EQ(CPrnRepeatArc::TansuiMethodText(6), "");
}

// The Newmark report prints the conditions of its own arc set and arc
// case: the sections must not read the document's.
TEST_F(RepeatArcReport, ConditionsReadTheArcSetAndArcCaseGiven) {
  Results(3);
  CRepeatList* list = view.GetRepeatList();
  for (const char* name : {"通過線P", "通過線Q"}) {
    const int i = list->AddPassLine();
    list->RenameRepSet(CArcCase::kPassLine, i, name);
    arc().Add(CArcCase::kPassLine);
  }
  arc().SetActive(CArcCase::kPassLine, 0, true);  // the document's: P
  CArcCase other(arc());
  other.SetActive(CArcCase::kPassLine, 0, false);
  other.SetActive(CArcCase::kPassLine, 1, true);  // the analysis's: Q
  list->SetActiveArcCase(&arc());
  CPrnRepeatArc r;
  Start(r);
  r.SetCase(view.kase);
  const int lines = r.PrintArcSetConditions(list->GetActiveArcset(&other), &other);
  const Trace t = BlockTrace(*view.Engine());
  EXPECT_EQ(Count(t, "EnkoJouken.hfm:7"), 1);
  const auto row = std::find_if(t.begin(), t.end(),
                                [](const std::string& b) { return b.rfind("EnkoJouken.hfm:7", 0) == 0; });
  ASSERT_NE(row, t.end());
  EXPECT_NE(row->find("通過線Q"), std::string::npos) << *row;
  EXPECT_EQ(lines, 10 + 1 + 2);  // one passing line
  EXPECT_EQ(Count(t, "EnkoJouken.hfm:0"), 1);
}

// The options line of the range for the four combinations of the half-
// pitch mesh and the perimeter tracing: block 9 with the text only when
// one is on, and two lines more in the estimate.
TEST_F(RepeatArcReport, OptionsLineForEachCombination) {
  struct Row {
    int halfPitch, traceCount;
    std::string text;
  };
  Results(5);
  for (const Row& c :
       {Row{0, 0, ""}, Row{1, 0, "ピッチ1/2のメッシュ作成"}, Row{0, -1, "外周追跡する(回数制限なし)"},
        Row{1, 3, "ピッチ1/2のメッシュ作成、外周追跡する(3回)"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CPrnRepeatArc::ArcSetOptionsText(c.halfPitch, c.traceCount), c.text);
    set->m_nHalfPitch = c.halfPitch, set->m_nTraceCount = c.traceCount;
    CPrnRepeatArc r;
    Start(r);
    r.SetCase(view.kase);
    const int lines = r.PrintArcSetConditions(set, &arc());
    const Trace t = BlockTrace(*view.Engine());
    const bool on = !c.text.empty();
    EXPECT_EQ(Count(t, "EnkoJouken.hfm:9"), on ? 1 : 0);
    EXPECT_EQ(r.m_bOptionLine, on ? 1 : 0);
    EXPECT_EQ(lines, on ? 12 : 10);
    if (on) {
      const auto row = std::find_if(t.begin(), t.end(),
                                    [](const std::string& b) { return b.rfind("EnkoJouken.hfm:9", 0) == 0; });
      ASSERT_NE(row, t.end());
      EXPECT_NE(row->find(c.text), std::string::npos) << *row;
    }
  }
}

std::vector<std::uint8_t> Bytes(CArcCase& a) {
  CArchive ar(CArchive::Mode::Store);
  a.Serialize(ar);
  return ar.TakeBytes();
}

// Kind 10 with the report item: the arc case and the case stay as they
// were stored, byte for byte.
TEST_F(RepeatArcReport, PrintingChangesNothingStored) {
  Results(50);
  qv::RepeatPrintItems::Store({0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1});
  view.PrintState().m_pArcPrintCase = view.kase;
  view.modeKind = 10;
  const auto before = Bytes(arc());
  const std::vector<std::uint8_t> caseBefore = [&] {
    CArchive ar(CArchive::Mode::Store);
    view.kase->Serialize(ar);
    return ar.TakeBytes();
  }();
  qv::report::PrintJobInfo info;
  qv::report::BeginPrinting(view, info);
  const Trace t = BlockTrace(*view.Engine());
  EXPECT_EQ(Count(t, "EnkoKekka.hfm:4"), 50);
  qv::report::EndPrinting(view);
  EXPECT_EQ(Bytes(arc()), before);
  CArchive ar(CArchive::Mode::Store);
  view.kase->Serialize(ar);
  EXPECT_EQ(ar.TakeBytes(), caseBefore);
  qv::RepeatPrintItems::Reset();
}

}  // namespace

#include "lib/base/recording_dc.h"
#include "lib/pagelayout/docx_output.h"
#include "report/driver/report_render.h"

namespace {

// The sample site's report: PDF with page PNGs and a word-processor
// document in build/reports/; the least-Fs row is found with its mark.
TEST_F(RepeatArcReport, SampleRendersToPdfAndDocxWithTheMarkedRow) {
  Results(60);
  set->m_nHalfPitch = 1, set->m_nTraceCount = 3;
  const std::string stem = reporttest::ReportsFolder() + "/repeat-arc-report";
  Lay();
  ASSERT_TRUE(qv::report::RenderPlanToPdf(view, stem + ".pdf"));
  const auto pngs = qv::report::RenderPlanToPngs(view, stem, 60.0);
  EXPECT_EQ(static_cast<int>(pngs.size()), view.Engine()->GetPageCount());
  if (reporttest::HavePdfToText()) {
    const std::string text = reporttest::PageText(stem + ".pdf", 0);
    // Row 60 holds the least Fs (3.0 − 0.059) and the largest Pr.
    EXPECT_NE(text.find("最小安全率"), std::string::npos) << text;
    EXPECT_NE(text.find("60"), std::string::npos);
    EXPECT_NE(text.find("繰り返し円弧計算結果一覧"), std::string::npos);
    EXPECT_NE(reporttest::Squeeze(text).find("ピッチ1/2のメッシュ作成、外周追跡する(3回)"), std::string::npos)
        << text;
  }
  // The same plan into a .docx.
  const std::string docx = stem + ".docx";
  std::filesystem::remove(docx);
  CInsAll3::SetWordOutputFactory(qv::layout::DocxOutput::Factory());
  qv::layout::DocxOutput::SetPathChooser([docx] { return docx; });
  CPrnRepeatArc r;
  Start(r, true);
  r.SetCase(view.kase);
  r.PrintCaseMemo(false);
  r.PrintAll();
  CInsAll3& e = *view.Engine();
  e.SetEnd();
  qv::RecordingDC memory;
  for (int n = 1; n <= e.GetPageCount() && e.IsContinue(); ++n) {
    qv::report::PrintJobInfo info;
    info.curPage = n;
    qv::report::PrintPage(view, &memory, info);
    memory.Clear();
  }
  qv::report::EndPrinting(view);
  qv::layout::DocxOutput::SetPathChooser({});
  CInsAll3::SetWordOutputFactory({});
  ASSERT_TRUE(std::filesystem::exists(docx));
  if (!reporttest::HavePythonDocx()) GTEST_SKIP() << "python3-docx is not installed: run ./build.sh setup";
  const std::string text = reporttest::DocxText(docx);
  EXPECT_NE(text.find("最小安全率"), std::string::npos) << text;
}

}  // namespace

#include "lib/planning/impounded_water/tansui_arc.h"

namespace {

// Kind 11 (impounded-water arcs without their own report): the repeated-
// arc report at item 4 with the arc's method block; without an active
// water level no list at all, with one the list and its marks.
TEST_F(RepeatArcReport, Kind11PrintsTheImpoundedWaterArcAndNeedsAnActiveLevel) {
  Results(8);
  ASSERT_NE(view.tansui, nullptr);
  CTansuiArc& tansui = *view.tansui;
  tansui.SetArcCase(&arc());
  qv::RepeatPrintItems::Store({0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1});
  view.PrintState().m_pArcPrintCase = view.kase;
  view.modeKind = 11;
  tansui.SetDrawWaterLevel(-1, 0, -1);
  qv::report::PrintJobInfo info;
  qv::report::BeginPrinting(view, info);
  Trace t = BlockTrace(*view.Engine());
  qv::report::EndPrinting(view);
  EXPECT_EQ(Count(t, "EnkoJouken.hfm:0"), 1);
  EXPECT_EQ(Count(t, "EnkoKekka2.hfm:12"), 1);
  EXPECT_EQ(Count(t, "EnkoKekka.hfm:3"), 0);

  CTansui level;
  level.m_dLevel = level.m_dLevel2 = 22;
  level.m_dMinFs = arc().GetMinFs(false);
  tansui.GetData().GetArrayUp().push_back(level);
  tansui.SetDrawWaterLevel(static_cast<int>(tansui.GetData().GetArrayUp().size()) - 1, 0, 0);
  view.modeKind = 11;
  qv::report::BeginPrinting(view, info);
  t = BlockTrace(*view.Engine());
  qv::report::EndPrinting(view);
  EXPECT_EQ(Count(t, "EnkoKekka.hfm:4"), 8);
  EXPECT_EQ(Count(t, "EnkoKekka.hfm:10"), 1);  // the level's least Fs

  // A falling level prints its residual ratio, or "地層値" when the ratios
  // are given per stratum.
  level.m_dRatio = 30;
  tansui.GetData().GetArrayDown().push_back(level);
  tansui.SetDrawWaterLevel(static_cast<int>(tansui.GetData().GetArrayDown().size()) - 1, 0, 1);
  for (const auto& [perStratum, text] : {std::pair{0, "11=30"}, std::pair{1, "11=地層値"}}) {
    tansui.GetData().GetTansuiBase().perStratum = perStratum;
    view.modeKind = 11;
    qv::report::BeginPrinting(view, info);
    t = BlockTrace(*view.Engine());
    qv::report::EndPrinting(view);
    const auto method = std::find_if(
        t.begin(), t.end(), [](const std::string& b) { return b.rfind("EnkoKekka2.hfm:12", 0) == 0; });
    ASSERT_NE(method, t.end());
    EXPECT_NE(method->find(text), std::string::npos) << *method;
  }
  qv::RepeatPrintItems::Reset();
}

}  // namespace

namespace {

// A back-analysis arc case: the strata block, the method block with the
// assumed factor, its own display conditions and the C–φ list, with the
// arc whose c is the determined one marked.
TEST_F(RepeatArcReport, BackAnalysisListsTheArcsCAndPhi) {
  Results(5);
  arc().m_bBackAnalysis = 1;
  arc().m_key.m_dAssumedFs = 1.05;
  CRepMesh& mesh = *arc().GetResultMesh();
  for (int k = 0; k < 5; ++k) mesh.m_points[static_cast<std::size_t>(k)].m_dC = 10.0 + k;
  arc().m_nDetermined = 1;
  arc().m_dDetC = 13.0;
  const Trace t = Lay();
  // Its pictures: the arc of least Fs without and with the contour.
  for (const char* b : {"EnkoJouken.hfm:13", "EnkoKekka2.hfm:3", "EnkoKekka2.hfm:4", "EnkoKekka2.hfm:5",
                        "EnkoKekka2.hfm:7", "EnkoKekka2.hfm:8", "Picture.hfm:27"})
    EXPECT_EQ(Count(t, b), 1) << b;
  EXPECT_EQ(Count(t, "Picture.hfm:26"), 0);
  EXPECT_EQ(Count(t, "EnkoKekka2.hfm:6"), 5);
  EXPECT_EQ(Count(t, "EnkoKekka.hfm:3"), 0);
}

}  // namespace
