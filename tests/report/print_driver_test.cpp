// The print driver on the sample site: the page plans of report kinds 0 and
// 100 (page headers, chapter titles, the section rule), the kind chosen for
// a job, the graph frames of a page and the view's state after every job.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "calc/arc_reverse_print_items.h"
#include "calc/repeat_grid.h"
#include "calc/result_list.h"
#include "lib/engine/arc_case.h"
#include "lib/sitemodel/case.h"
#include "lib/base/recording_dc.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/shell/prompt_recorder.h"
#include "report/base/prn_klv.h"
#include "report/driver/print_driver.h"
#include "report_view_fixture.h"

namespace {

using reporttest::BlockTrace;
using Trace = std::vector<std::string>;

class PrintDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    qv::PrintSwitches none{};
    qv::SetResultPrintSwitches(none);
  }
  void TearDown() override { qv::ResetResultPrintSwitches(); }
  void Switches(std::initializer_list<int> on) {
    qv::PrintSwitches s{};
    for (int i : on) s[static_cast<std::size_t>(i)] = 1;
    qv::SetResultPrintSwitches(s);
  }
  // Builds the plan of the view's kind and keeps the trace.
  Trace Plan() {
    qv::report::BeginPrinting(view, info);
    return view.Engine() ? BlockTrace(*view.Engine()) : Trace{};
  }
  // The page headers and chapter titles of the plan (the sections' own
  // content left out).
  Trace Headers() {
    Trace out;
    for (const std::string& b : Plan())
      if (b.rfind("CaseMemo", 0) == 0) out.push_back(b);
    return out;
  }
  std::vector<int> Spaces() {
    std::vector<int> out;
    for (const auto& t : view.PrintState().m_pInsAll->Trace())
      if (t.kind == qv::layout::TraceEntry::Kind::Space) out.push_back(t.space);
    return out;
  }

  reporttest::TestView view;
  qv::report::PrintJobInfo info;
};

TEST_F(PrintDriver, Kind0LaysAHeaderPerSectionAndBreaksByTheSwitches) {
  CCase* c = view.SlipCase();
  ASSERT_TRUE(c);
  view.SetPrintCase(c);
  Switches({0, 8, 9, 11});
  const std::string name = c->GetCaseName();
  const std::string memoT = "CaseMemoT.hfm:0[0=" + name + "]", memoY = "CaseMemoY.hfm:0[0=" + name + "]";
  Trace expected = {
      memoT,  // summary table (its title block repeats no header)
      memoT,  // its second page: the intervals
      memoY,  // slice sum table: new landscape page
      "CaseMemoY.hfm:1[1=スライス集計表]",
      memoY,
      memoY,
      memoY,
      memoY,
      memoY,  // its further intervals and the pages their slice rows fill
      memoT,  // the explanation page
      memoT,  // slice detail table: new portrait page
      "CaseMemoT.hfm:1[1=スライス詳細集計表]",
  };
  const Trace headers = Headers();
  ASSERT_GT(headers.size(), expected.size());
  // The detail table's further pages of 40 rows.
  const std::size_t detailPages = headers.size() - expected.size();
  for (std::size_t i = 0; i < detailPages; ++i) expected.push_back(memoT);
  EXPECT_EQ(headers, expected);
  std::vector<int> spaces = {1200, 1200, 600, 600, 600, 600, 600, 600, 600, 1200, 1200};
  spaces.insert(spaces.end(), detailPages, 1200);
  EXPECT_EQ(Spaces(), spaces);
  EXPECT_EQ(info.maxPage, static_cast<int>(10 + detailPages));
  EXPECT_EQ(view.Engine()->GetPage(2)->orientation, qv::layout::Orientation::Portrait);
  EXPECT_EQ(view.Engine()->GetPage(3)->orientation, qv::layout::Orientation::Landscape);
  qv::report::EndPrinting(view);
}

TEST_F(PrintDriver, Kind0StartsLandscapeWhenTheSliceSumComesFirst) {
  view.SetPrintCase(view.SlipCase());
  Switches({8});
  EXPECT_EQ(Headers(), (Trace{"CaseMemoY.hfm:0", "CaseMemoY.hfm:1[1=スライス集計表]", "CaseMemoY.hfm:0",
                              "CaseMemoY.hfm:0", "CaseMemoY.hfm:0", "CaseMemoY.hfm:0", "CaseMemoY.hfm:0",
                              "CaseMemoT.hfm:0"}));
  EXPECT_EQ(Spaces().front(), 600);
  EXPECT_EQ(info.maxPage, 7);
  qv::report::EndPrinting(view);
}

TEST_F(PrintDriver, Kind0DropsTheCaseNameFromTheComparisonListOn) {
  CCase* c = view.SlipCase();
  view.SetPrintCase(c);
  c->SetCFID(-1);
  // Back-analysis without a C-φ record is skipped, yet the next section
  // breaks the page because its switch is on.
  Switches({2, 3, 5, 6, 11});
  const std::string name = c->GetCaseName();
  // The safety-factor item carries the name on both of its chapters; the
  // comparison list and the input coordinates (with its stratum-line page)
  // do not.
  EXPECT_EQ(Headers(),
            (Trace{"CaseMemoT.hfm:0[0=" + name + "]", "CaseMemoT.hfm:1[1=安全率計算]",
                   "CaseMemoT.hfm:0[0=" + name + "]", "CaseMemoT.hfm:1[1=必要抑止力計算]", "CaseMemoT.hfm:0",
                   "CaseMemoT.hfm:1[1=計算結果一覧表]", "CaseMemoT.hfm:0", "CaseMemoT.hfm:0"}));
  int returns = 0;
  for (const auto& t : view.Engine()->Trace()) returns += t.kind == qv::layout::TraceEntry::Kind::Return;
  EXPECT_EQ(returns, 5);
  EXPECT_EQ(info.maxPage, 5);
  qv::report::EndPrinting(view);
}

TEST_F(PrintDriver, Kind0WithoutACaseLaysNothing) {
  Switches({0, 1});
  EXPECT_TRUE(Plan().empty());
  EXPECT_EQ(info.maxPage, 0);
  qv::report::EndPrinting(view);
}

TEST_F(PrintDriver, Kind100IsKeptAndLaysTheInputTables) {
  view.SetPrintKindValue(100);
  view.modeKind = 10;  // the mode's kind does not replace the input-data kind
  const Trace t = Plan();
  ASSERT_GE(t.size(), 5u);
  EXPECT_EQ(t[0], "CaseMemoT.hfm:0");
  EXPECT_EQ(t[1], "CaseMemoT.hfm:1[1=入力全データ]");
  EXPECT_EQ(t[2], "Gyokan.hfm:0");
  const CShape* terrain = view.GetConditionList()->GetShape(0, 0);
  ASSERT_TRUE(terrain);
  EXPECT_EQ(t[3], "IdvZahyo.hfm:0[0=" + terrain->GetName() + "]");
  // One caption per shape with points of kinds 0 to 2.
  int shapes = 0;
  for (int kind = 0; kind <= 2; ++kind)
    for (int i = 0; i < view.GetConditionList()->GetShapeArrayPtr(kind)->GetSize(); ++i)
      shapes += view.GetConditionList()->GetShape(kind, i)->GetSize() > 0;
  int captions = 0;
  for (const std::string& s : t) captions += s.rfind("IdvZahyo.hfm:0[", 0) == 0;
  EXPECT_EQ(captions, shapes);
  for (const auto& e : view.Engine()->Trace()) {
    EXPECT_FALSE(e.overflow) << e.file << ":" << e.block;
    if (e.kind == qv::layout::TraceEntry::Kind::Block) {
      EXPECT_TRUE(e.found) << e.file << ":" << e.block;
    }
  }
  qv::report::EndPrinting(view);
  EXPECT_EQ(view.GetPrintKindValue(), 0);
}

TEST_F(PrintDriver, EveryJobLeavesTheViewAsItWas) {
  view.show[0] = 1;
  view.show[3] = 7;
  const SHOWINFO before = view.show;
  view.modeKind = 6;  // a kind that lays nothing
  Plan();
  EXPECT_EQ(view.GetPrintKindValue(), 6);
  EXPECT_EQ(info.maxPage, 0);
  view.show[0] = 0;
  view.SetSpecialDraw(true);
  view.SetPrintCase(view.SlipCase());
  qv::report::EndPrinting(view);
  EXPECT_EQ(view.show, before);
  EXPECT_FALSE(view.GetSpecialDraw());
  EXPECT_EQ(view.GetPrintCase(), nullptr);
  EXPECT_EQ(view.GetPrintKindValue(), 0);
  EXPECT_EQ(view.Engine(), nullptr);

  // A word output whose document has nowhere to go plans nothing and
  // leaves no word-mode engine behind for the next print.
  view.SetPrintKindValue(100);
  EXPECT_EQ(qv::report::OutputToWord(view), 0);
  EXPECT_EQ(view.Engine(), nullptr);
  EXPECT_EQ(view.GetPrintKindValue(), 0);
  EXPECT_EQ(view.show, before);
}

TEST_F(PrintDriver, GraphFramesGetTheirPicturesByTitle) {
  view.SetPrintCase(view.SlipCase());
  view.PrintState().m_pInsAll = std::make_unique<CInsAll3>();
  CInsAll3& e = *view.Engine();
  e.BeginPrinting();
  CPrnKLV r;
  e.SetSpace(1200, 0);
  e.SetStart(&view.GetPageItems(), r.GetTemplatePath(""));
  r.SetView(&view);
  r.LayBlock("Picture.hfm", 1, "14");  // 断面図
  r.LayBlock("Picture.hfm", 1, "3");   // スライス付断面図
  e.SetEnd();
  view.show[0] = 1;
  qv::RecordingDC dc({1440, 1440, {11906, 16838}}, true);
  qv::report::PrintJobInfo page;
  qv::report::PrintPage(view, &dc, page);
  // The section picture clears the slice switch; the picture with slices
  // turns it on for its drawing only, with the default display.
  EXPECT_EQ(view.sliceSwitchAtPicture, (std::vector<int>{0, 1}));
  EXPECT_EQ(view.show[0], 0);
  EXPECT_GT(dc.Drawings().size(), 10u);
  // Frames that only record their rectangle, and unknown titles.
  qv::RecordingDC g;
  qv::report::DrawGraphFrame(view, &g, "有効抵抗力のスライス分割図", {1, -2, 3, -4});
  qv::report::DrawGraphFrame(view, &g, "有効抵抗力図と杭範囲表示図", {5, -6, 7, -8});
  qv::report::DrawGraphFrame(view, &g, "未知の図", {0, 0, 100, -100});
  qv::report::DrawGraphFrame(view, &g, "不飽和浸透特性グラフ図-1", {0, 0, 100, -100});
  EXPECT_TRUE(g.Drawings().empty());
  EXPECT_EQ(view.PrintState().m_rectSliceDivision, (qv::Rect{1, -2, 3, -4}));
  EXPECT_EQ(view.PrintState().m_rectPileRange, (qv::Rect{5, -6, 7, -8}));
  // The seepage graphs draw their axes also before any run.
  qv::report::DrawGraphFrame(view, &g, "降雨波形", {0, 0, 4000, -3000});
  EXPECT_NE(g.FindText("降雨強度 (mm/h)"), nullptr);
  qv::report::EndPrinting(view);
}

}  // namespace

namespace {

// Kind 10 for the plain search (group 2) and the back-analysis (group 3):
// the first switched-on section opens with the page header alone, every
// later one with a new page; item 4 (the repeated-arc report) prints the
// view's case, and the print case stays the view's case after it, while
// the other sections print the dialog's case copy.
TEST_F(PrintDriver, Kind10SectionRuleAndItem4sCaseChange) {
  CCase copy(*view.SlipCase());
  copy.SetCaseName("ダイアログの複写");
  struct Row {
    const char* what;
    int group;
    std::vector<int> items;
    bool viewCaseAfter;
  };
  const Row rows[] = {
      {"search 1, 4, 5", 2, {1, 4, 5, 11}, true},
      {"search 1, 5", 2, {1, 5, 11}, false},
      {"back-analysis 1, 4", 3, {1, 4, 11}, true},
      {"back-analysis 3, 5", 3, {3, 5, 11}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    std::array<int, 12> flags{};
    for (int i : r.items) flags[static_cast<std::size_t>(i)] = 1;
    if (r.group == 2) {
      ASSERT_TRUE(qv::RepeatPrintItems::Store(flags));
    }
    if (r.group == 3) {
      ASSERT_TRUE(qv::ArcReversePrintItems::Store(flags));
    }
    view.arc->m_bBackAnalysis = r.group == 3 ? 1 : 0;
    view.arc->m_bSoftCrack = 0;
    view.PrintState().m_pArcPrintCase = &copy;
    view.modeKind = 10;
    qv::report::BeginPrinting(view, info);
    // Page headers with the new pages before them: "|" a new page.
    std::vector<std::string> heads;
    bool newPage = false;
    for (const auto& t : view.Engine()->Trace()) {
      if (t.kind == qv::layout::TraceEntry::Kind::Return) newPage = true;
      if (t.kind != qv::layout::TraceEntry::Kind::Block) continue;
      if ((t.file == "CaseMemoT.hfm" || t.file == "CaseMemoY.hfm") && t.block == "0") {
        std::string name;
        for (const auto& [slot, text] : t.fields)
          if (slot == 0) name = text;
        heads.push_back((newPage ? "|" : "") + name);
      }
      newPage = false;
    }
    ASSERT_FALSE(heads.empty());
    EXPECT_EQ(heads.front(), "ダイアログの複写");  // the first section: its header alone
    const std::string viewHead = "|" + view.GetCase()->GetCaseName();
    const bool item4 = std::find(heads.begin(), heads.end(), viewHead) != heads.end();
    EXPECT_EQ(item4, r.viewCaseAfter);
    EXPECT_EQ(view.GetPrintCase() == view.GetCase(), r.viewCaseAfter);
    // Every later section starts on a new page of the dialog's case or,
    // for item 4, of the view's case.
    for (std::size_t i = 1; i < heads.size(); ++i) EXPECT_EQ(heads[i][0], '|') << i << " " << heads[i];
    qv::report::EndPrinting(view);
  }
  qv::RepeatPrintItems::Reset();
  qv::ArcReversePrintItems::Reset();
  view.arc->m_bBackAnalysis = 0;
}

}  // namespace

namespace {

// A template that is there but cannot be read (here a folder in its place)
// is told once, naming it, and the job goes on without its blocks; a
// template that is merely missing stays silent as before.
TEST_F(PrintDriver, ATemplateThatCannotBeReadIsToldNotTakenAsEmpty) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qv_print_templates_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "CaseMemoT.hfm");
  CPrnKLV::SetTemplateFolderOverride(folder.string());
  qv::RecordingPrompts prompts;
  CCase* c = view.SlipCase();
  ASSERT_TRUE(c);
  view.SetPrintCase(c);
  Switches({0});
  Plan();
  const auto errors = prompts.Texts(qv::PromptKind::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find((folder / "CaseMemoT.hfm").string()), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("フォルダー"), std::string::npos) << errors[0];
  qv::report::EndPrinting(view);
  reporttest::UseSourceTemplates();
  std::filesystem::remove_all(folder);
}

}  // namespace
