// The report base: slots, numbered headings, page headers, line gaps, the
// space test, the number formatters and the renaming of graph frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "lib/sitemodel/shape.h"
#include "lib/sitemodel/unit_filter.h"
#include "report/base/prn_klv.h"
#include "report_view_fixture.h"

namespace {

using reporttest::BlockTrace;

// Drives CPrnKLV directly, without a print job, so SetUp does the engine preparation itself.
class ReportBase : public ::testing::Test {
 protected:
  // The engine must exist before the first call of engine(), which dereferences the view's
  // pointer. The report is attached to the view last, once the engine is ready.
  void SetUp() override {
    view.PrintState().m_pInsAll = std::make_unique<CInsAll3>();
    engine().BeginPrinting();
    engine().SetSpace(1200, 0);
    engine().SetStart(&view.GetPageItems(), report.GetTemplatePath(""));
    report.SetView(&view);
  }
  CInsAll3& engine() { return *view.Engine(); }
  reporttest::TestView view;
  CPrnKLV report;
};

TEST_F(ReportBase, SetViewEmptiesTheSlotsAndBlocksKeepWhatWasLeft) {
  // Three stale texts stand in for an earlier report. SetView must both clear them and bring the
  // list to 256 slots, the size that makes slot 300 below out of range.
  view.items.assign(3, "old");
  report.SetView(&view);
  ASSERT_EQ(view.items.size(), 256u);
  EXPECT_EQ(view.items[0], "");
  report.m_strTitle = "表題";
  report.PrintHeading(0);
  report.PrintHeading(0);
  report.SetItem(300, "ignored");  // out of range: nothing happens
  EXPECT_EQ(BlockTrace(engine()), (std::vector<std::string>{"Midasi.hfm:0[0= 1.,1=表題]", "Gyokan.hfm:2",
                                                            "Midasi.hfm:0[0= 2.,1=表題]", "Gyokan.hfm:2"}));
}

// The counters hold the next number to be printed. Starting at 3, two chapter headings print 3.
// and 4. and leave 5, and the section heading then prints 5.1 with the counter as it stands.
TEST_F(ReportBase, HeadingsNumberByLevelAndTheLineCounterCountsBlocks) {
  report.m_nChapter = 3;
  report.m_strTitle = "計算";
  report.PrintHeading(0);
  report.PrintHeading(0);
  report.PrintHeading(1);
  report.PrintHeading(2);
  report.PrintHeading(7);  // no number, no numbering
  EXPECT_EQ(report.m_nChapter, 5);
  EXPECT_EQ(report.m_nSection, 2);
  EXPECT_EQ(report.m_nSubsection, 2);
  // Each heading is followed by a gap block, so headings sit at the even indices and gaps at the
  // odd ones.
  const auto trace = BlockTrace(engine());
  EXPECT_EQ(trace[0], "Midasi.hfm:0[0= 3.,1=計算]");
  EXPECT_EQ(trace[2], "Midasi.hfm:0[0= 4.,1=計算]");
  EXPECT_EQ(trace[4], "Midasi.hfm:1[0= 5.1,1=計算]");
  EXPECT_EQ(trace[6], "Midasi.hfm:2[0=(1),1=計算]");
  EXPECT_EQ(trace[8], "Midasi.hfm:7");  // no such block: nothing laid
  // Five headings and their gaps: 10 lines; a gap of 3 counts 1.
  EXPECT_DOUBLE_EQ(report.m_dLineCount, 10.0);
  report.PrintLineGap(3);
  EXPECT_DOUBLE_EQ(report.m_dLineCount, 11.0);
  report.m_strTitle = "章";
  // Besides printing the title this sets the chapter counter back to 1, so the headings after it
  // are numbered afresh.
  report.PrintChapterTitle(true);
  EXPECT_EQ(report.m_nChapter, 1);
  EXPECT_DOUBLE_EQ(report.m_dLineCount, 0.0);  // reset after the gap that follows the title
  EXPECT_EQ(BlockTrace(engine()).back(), "Gyokan.hfm:0");
}

// The page header writes the case name into slot 0, which the caller may be using. The text must
// be back in place after both headers, with the name shown and without.
TEST_F(ReportBase, PageHeaderShowsTheCaseNameOnlyWhenAskedAndKeepsSlotZero) {
  CCase c;
  c.SetCaseName("ケースA");
  report.SetCase(&c);
  report.SetItem(0, "keep");
  report.PrintCaseMemo(false);
  report.SetPrintCaseName(1);
  // Starts a landscape page, whose header comes from CaseMemoY.hfm instead of the portrait
  // CaseMemoT.hfm.
  report.NewPage(true);
  EXPECT_EQ(report.GetItem(0), "keep");
  EXPECT_DOUBLE_EQ(report.m_dLineCount, 0.0);
  EXPECT_EQ(BlockTrace(engine()),
            (std::vector<std::string>{"CaseMemoT.hfm:0", "CaseMemoY.hfm:0[0=ケースA]"}));
  engine().SetEnd();
  ASSERT_EQ(engine().GetPageCount(), 2);
  EXPECT_EQ(engine().GetPage(2)->orientation, qv::layout::Orientation::Landscape);
}

TEST_F(ReportBase, SummaryHeaderCarriesTheSite) {
  report.PrintSummaryHeader("安定計算書");
  const auto trace = BlockTrace(engine());
  ASSERT_EQ(trace.size(), 4u);
  EXPECT_NE(trace[0].find("KaniReport.hfm:0["), std::string::npos);
  EXPECT_NE(trace[0].find("3=安定計算書"), std::string::npos);
  EXPECT_EQ(trace[1], "CaseMemoT.hfm:0");
  EXPECT_EQ(trace[3], "Gyokan.hfm:2");
}

// Option 0 selects block 2 and option 1 block 3. Both are printed one after the other, so the slot
// checks at the end see the texts left by the second header.
TEST_F(ReportBase, AutoCaseHeaderNamesTheActiveShapesAndChoosesItsBlockByTheOption) {
  CCase* c = view.SlipCase();
  ASSERT_TRUE(c);
  c->m_dPlanFsN = 1.2;
  // -9e32 marks a value that is not set. It has to come out as blanks of the full column width,
  // here seven, and not as a number.
  c->m_dPlanFsE = -9e32;
  c->m_dKh = 0.15;
  report.SetCase(c);
  report.SetOption(0);
  report.PrintAutoCaseHeader();
  report.SetOption(1);
  report.PrintAutoCaseHeader();
  const auto trace = BlockTrace(engine());
  ASSERT_EQ(trace.size(), 4u);
  // Only the start of the recorded text is compared: the block number and slot 0 with the case
  // name.
  EXPECT_EQ(trace[0].rfind("AutoCase.hfm:2[0=" + c->GetCaseName(), 0), 0u) << trace[0];
  EXPECT_EQ(trace[2].rfind("AutoCase.hfm:3[", 0), 0u);
  EXPECT_EQ(trace[3], "Gyokan.hfm:2");
  const CShape* slip = c->GetActiveShape(3, view.GetConditionList());
  ASSERT_TRUE(slip);
  EXPECT_EQ(report.GetItem(3), slip->GetName());
  EXPECT_EQ(report.GetItem(5), "       ");  // no planned seismic Fs: blank
  EXPECT_NE(report.GetItem(4).find("1.2"), std::string::npos);
  EXPECT_NE(report.GetItem(6).find("0.15"), std::string::npos);
}

// Uses a template written for the test, so the remaining height is known exactly and does not
// depend on the real report templates.
TEST_F(ReportBase, SpaceTestNeedsTheHeightItAsks) {
  const auto dir = std::filesystem::path(QV_BINARY_DIR) / "test-templates";
  std::filesystem::create_directories(dir);
  const int content = qv::layout::GeometryOf(qv::layout::Orientation::Portrait).contentH;
  // Block a leaves exactly 900 of the page: a request for 900 still fits and 901 does not. Block b
  // then takes 1 more, so 900 no longer fits either. The stream is a temporary and closes at the
  // end of the statement, so the file is complete before the engine is pointed at its folder.
  std::ofstream(dir / "Fill.hfm") << "block a height=" << content - 900 << "\nend\nblock b height=1\nend\n";
  engine().SetStart(&view.GetPageItems(), dir.string());
  engine().SetPage("Fill.hfm", 1, "a");
  EXPECT_FALSE(report.NeedNewPage(900));
  EXPECT_TRUE(report.NeedNewPage(901));
  engine().SetPage("Fill.hfm", 1, "b");
  EXPECT_TRUE(report.NeedNewPage(900));
}

TEST(ReportNumbers, FormattersRoundByKindOrDigits) {
  // The digit setting is static and shared with every other test in the process, so it is saved
  // here and put back below. The checks in between are EXPECTs, which do not leave the function,
  // so the restore is reached even when one fails.
  const int saved = CUnitFilter::ValidDigit(3);
  CUnitFilter::SetValidC(2);
  EXPECT_EQ(CPrnKLV::FormatRounded(1.2345, 8, 3, true), "   1.230");  // rounded to 2, shown with 3
  EXPECT_EQ(CPrnKLV::FormatRounded(1.2345, 8, 2, false), "    1.23");
  // A half is rounded up: printf alone would round 2.5 to the even 2.
  EXPECT_EQ(CPrnKLV::FormatRounded(2.5, 4, 0, false), "   3");
  EXPECT_EQ(CPrnKLV::FormatRounded(2.4, 4, -1, false), "   2");  // step 1
  EXPECT_EQ(CPrnKLV::FormatValue(1.2345, 8, 3, true), "   1.235");
  EXPECT_EQ(CPrnKLV::FormatRoundedBlank(-9e32, 6, 2, -9e32, false), "      ");
  EXPECT_EQ(CPrnKLV::FormatValueBlank(9e32, 6, 2, 9e32, false), "      ");
  // The blank marker is whatever the caller passes, not a fixed constant: -1.0 prints as blanks
  // here because it was named as the marker.
  EXPECT_EQ(CPrnKLV::FormatValueBlank(-1.0, 6, 2, -1.0, false), "      ");
  EXPECT_EQ(CPrnKLV::GetUnitDigits(3), 3);
  CUnitFilter::SetValidC(saved);
  EXPECT_NEAR(CPrnKLV::TanDeg(45.0), 1.0, 1e-10);
  // The marker for a missing value passes through unchanged instead of going into the tangent, so
  // a later formatter can still recognize it and print blanks.
  EXPECT_EQ(CPrnKLV::TanDeg(-9e32), -9e32);
  EXPECT_EQ(CPrnKLV::RoundValue(9e32, 2, false), 9e32);
}

// A required force or length is never printed smaller than computed: it is
// rounded up at the last printed digit (every other value keeps the report
// rule, which would print 1.130 as 1.10 and 0.529 as 0.50).
TEST(ReportNumbers, RequiredQuantitiesRoundUpAtThePrintedDigits) {
  // The texts show two decimals, rounded towards the larger value: 0.80086 gives 80.086
  // hundredths, which becomes 81 and prints 0.81. For a negative value larger means closer to
  // zero, so -345.6 hundredths become -345.
  struct Case {
    double value;
    int width, kind;
    const char* text;
  } cases[] = {
      {1.130, 6, 39, "  1.13"},  // a bond length: exact stays
      {0.375, 6, 39, "  0.38"},        {0.529, 6, 39, "  0.53"},
      {0.80086, 6, 39, "  0.81"},      {1.1, 6, 39, "  1.10"},  // 1.1 is no more than 1.10 in binary
      {123.4501, 8, 25, "  123.46"},                            // a required restraint force
      {-3.456, 7, 25, "  -3.45"},                               // none needed: the larger figure
      {76.681, 8, 41, "   76.69"},                              // a required anchor force
      {qv::kNoValue, 6, 39, "      "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CPrnKLV::FormatRequiredBlank(c.value, c.width, c.kind), c.text) << c.value;
    // The missing value must be left out, because std::stod throws on a text of blanks. The small
    // tolerance covers the binary error of decimals such as 1.1.
    if (qv::isvalids(c.value)) {
      EXPECT_GE(std::stod(c.text), c.value - 1e-12) << c.value;
    }
  }
  EXPECT_EQ(CPrnKLV::FormatRoundedBlank(1.130, 6, 39, qv::kNoValue, true), "  1.10");  // the report rule
}

// Two frames with the same title are laid. Only the one laid last may get the suffix, which lets a
// caller rename a frame right after laying it. A name that no frame has must change nothing.
TEST_F(ReportBase, SuffixRenamesOnlyTheLastFrameOfThatName) {
  report.LayBlock("Picture.hfm", 1, "1");
  report.LayBlock("Picture.hfm", 1, "1");
  CPrnKLV::SuffixGraphFrameName(&engine(), "粘着力と内部摩擦角関係図", "3");
  CPrnKLV::SuffixGraphFrameName(&engine(), "無い", "1");
  engine().SetEnd();
  const auto frames = engine().GetPage(1)->GetGraphFrames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].title, "粘着力と内部摩擦角関係図");
  EXPECT_EQ(frames[1].title, "粘着力と内部摩擦角関係図3");
}

}  // namespace
