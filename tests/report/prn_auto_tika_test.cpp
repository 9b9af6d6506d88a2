// The groundwater-level study report (print kind 4) on the recording
// engine: conditions per calculation mode, row numbering with skipped
// rows, the 26/36-row page breaks and the seismic blocks; then the same
// plan rendered to PDF and read back.
#include <gtest/gtest.h>

#include <algorithm>

#include "lib/planning/taisakukou.h"
#include "lib/sitemodel/case.h"
#include "lib/planning/groundwater/groundwater_state.h"
#include "report/driver/print_driver.h"
#include "report/driver/report_render.h"
#include "report_view_fixture.h"

namespace {

using reporttest::BlockTrace;
using Trace = std::vector<std::string>;

// Each test fills the groundwater data of the view's plan and lets Plan() lay the report on the
// recording engine. It then checks the recorded blocks as strings of the form
// file:block[slot=text,...], so the expectations cover block order and slot contents.
class AutoTikaReport : public ::testing::Test {
 protected:
  // Binds the groundwater data to the view's own slip case, so a test switches the seismic blocks
  // by changing m_bQuake on that same case. The flag starts at 0, which makes the normal layout
  // the default.
  void SetUp() override {
    view.modeKind = 4;
    data().m_pCase = view.SlipCase();
    data().m_strCaseName = view.SlipCase()->GetCaseName();
    view.SlipCase()->m_bQuake = 0;
  }
  CGroundWaterData& data() { return Groundwater(*view.GetTaisakukou()).m_groundWater; }
  // Appends n rows without clearing the vector first, so a caller that fills the same data twice
  // must clear it. The values step with the index, which makes a row recognizable in the output:
  // index 4 has m_dFsN 1.04 and m_dPrN 96.
  void Rows(std::vector<std::unique_ptr<CGroundWaterRow>>& rows, int n) {
    for (int i = 0; i < n; ++i) {
      auto r = std::make_unique<CGroundWaterRow>();
      r->m_dLevel = 10.0 - 0.5 * i;
      r->m_dFsN = 1.0 + 0.01 * i;
      r->m_dPrN = 100 - i;
      r->m_dFsE = 0.9 + 0.01 * i;
      r->m_dPrE = 200 - i;
      rows.push_back(std::move(r));
    }
  }
  // Runs the whole print job and returns its trace. Without an engine the trace is empty, so the
  // tests fail on their block checks instead of dereferencing null.
  Trace Plan() {
    qv::report::PrintJobInfo info;
    qv::report::BeginPrinting(view, info);
    return view.Engine() ? BlockTrace(*view.Engine()) : Trace{};
  }
  // The blocks of "UnderWater.hfm" and the page headers, in order.
  static Trace Own(const Trace& t) {
    Trace out;
    for (const auto& b : t)
      if (b.rfind("UnderWater.hfm", 0) == 0 || b.rfind("CaseMemoT.hfm", 0) == 0) out.push_back(b);
    return out;
  }
  // Matches by prefix, because a recorded block may carry its slot texts in brackets after the
  // block number.
  static int Count(const Trace& t, const std::string& prefix) {
    return static_cast<int>(
        std::count_if(t.begin(), t.end(), [&](const auto& b) { return b.rfind(prefix, 0) == 0; }));
  }
  reporttest::TestView view;
};

TEST_F(AutoTikaReport, ModeOneBreaksAfterRow26AndNumbersByIndex) {
  data().m_nCalcMode = 1;
  data().m_dX1 = 5, data().m_dY1 = 20, data().m_dX2 = 40, data().m_dY2 = 12;
  data().m_dLevel[0] = 20, data().m_dLevel[1] = 5, data().m_dLevel[2] = 0.5;
  data().m_nShift = CGroundWaterData::kExtend;
  Rows(data().m_rows1, 31);
  // Index 3 is the row that would be numbered 4. Of the 31 slots 30 rows remain to be printed, 26
  // on the first page and 4 on the second.
  data().m_rows1[3].reset();  // a row not computed: a gap in the numbering
  const Trace t = Own(Plan());
  // Conditions: the line, the levels and the method in block 1.
  const auto cond =
      std::find_if(t.begin(), t.end(), [](const auto& b) { return b.rfind("UnderWater.hfm:1[", 0) == 0; });
  ASSERT_NE(cond, t.end());
  EXPECT_NE(cond->find("10=延長"), std::string::npos) << *cond;
  EXPECT_NE(cond->find("9=  0.5000"), std::string::npos) << *cond;
  // Header, 26 rows, closing, page header, header, 4 rows, closing.
  const auto head =
      std::find_if(t.begin(), t.end(), [](const auto& b) { return b.rfind("UnderWater.hfm:2", 0) == 0; });
  ASSERT_NE(head, t.end());
  EXPECT_NE(head->find("15=kN"), std::string::npos) << *head;
  // From here the indices are relative to the table head: table[1] to table[26] are the rows of
  // the first page, 27 its closing, 28 the page header, 29 the repeated head and 30 to 33 the
  // remaining rows.
  Trace table(head, t.end());
  ASSERT_EQ(table.size(), 1u + 26 + 1 + 1 + 1 + 4 + 1);
  EXPECT_EQ(Count(Trace(table.begin() + 1, table.begin() + 27), "UnderWater.hfm:3"), 26);
  EXPECT_NE(table[3].find("11=   3"), std::string::npos) << table[3];
  EXPECT_NE(table[4].find("11=   5"), std::string::npos) << table[4];  // 4 was skipped
  // The 26th printed row bears number 27: the break counts printed rows, while the number comes
  // from the index and so includes the gap.
  EXPECT_NE(table[26].find("11=  27"), std::string::npos) << table[26];
  EXPECT_EQ(table[27].rfind("UnderWater.hfm:4", 0), 0u);
  EXPECT_EQ(table[28].rfind("CaseMemoT.hfm:0", 0), 0u);
  EXPECT_EQ(table[29].rfind("UnderWater.hfm:2", 0), 0u);
  EXPECT_NE(table[30].find("11=  28"), std::string::npos) << table[30];
  EXPECT_NE(table[33].find("11=  31"), std::string::npos) << table[33];
  EXPECT_EQ(table.back().rfind("UnderWater.hfm:4", 0), 0u);
  // Normal case: no seismic blocks.
  EXPECT_EQ(Count(t, "UnderWater.hfm:5") + Count(t, "UnderWater.hfm:6"), 0);
}

// Runs the calculation modes against the seismic flag on one view, so each pass must set again
// whatever the previous one changed.
TEST_F(AutoTikaReport, ModesSeismicBlocksAndKeptSlots) {
  struct Case {
    int mode, shift, quake;
    const char* condBlock;  // "" for none
    const char* rowBlock;
    int rows;
  };
  // Mode 0 prints the three rows of m_rows0 and mode 1 the two of m_rows1; the different counts
  // show which vector was used. With the seismic flag the rows move from block 3 to block 6.
  const Case cases[] = {
      {0, 0, 0, "UnderWater.hfm:0", "UnderWater.hfm:3", 3},
      {0, 0, 1, "UnderWater.hfm:0", "UnderWater.hfm:6", 3},
      {1, 2, 1, "UnderWater.hfm:1", "UnderWater.hfm:6", 2},
      {5, 0, 0, "", "UnderWater.hfm:3", 0},  // an unknown mode: empty table
  };
  for (const Case& c : cases) {
    data().m_nCalcMode = c.mode;
    data().m_nShift = c.shift;
    data().m_dLower[0] = 0, data().m_dLower[1] = 1, data().m_dLower[2] = 0.5;
    data().m_dLevel[0] = 20, data().m_dLevel[1] = 19, data().m_dLevel[2] = 1;
    // Rows() only appends, so without clearing, the second pass would already find six rows in
    // m_rows0.
    data().m_rows0.clear();
    data().m_rows1.clear();
    Rows(data().m_rows0, 3);
    Rows(data().m_rows1, 2);
    view.SlipCase()->m_bQuake = c.quake;
    const Trace t = Own(Plan());
    SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.quake));
    EXPECT_EQ(Count(t, c.rowBlock), c.rows);
    // Both condition blocks are counted together, so a mode that printed the other mode's block as
    // well would fail here. The unknown mode must print neither.
    EXPECT_EQ(Count(t, "UnderWater.hfm:0") + Count(t, "UnderWater.hfm:1"), *c.condBlock ? 1 : 0);
    for (const auto& b : t) {
      if (!*c.condBlock || b.rfind(c.condBlock, 0) != 0) continue;
      if (c.mode == 0) {
        EXPECT_NE(b.find("2=  0.5000"), std::string::npos) << b;
      }
      // Shift 2 leaves slot 10 with what was there (the case header's text).
      if (c.mode == 1) {
        EXPECT_EQ(b.find("10=延長"), std::string::npos) << b;
        EXPECT_EQ(b.find("10=平行"), std::string::npos) << b;
      }
    }
    if (c.quake) {
      EXPECT_EQ(Count(t, "UnderWater.hfm:5"), 1);
      EXPECT_EQ(Count(t, "UnderWater.hfm:7"), 1);
    }
  }
}

TEST_F(AutoTikaReport, RendersToPdfWithItsRows) {
  data().m_nCalcMode = 0;
  data().m_dLower[0] = 0, data().m_dLower[1] = 2, data().m_dLower[2] = 0.5;
  Rows(data().m_rows0, 5);
  // The plan has to be laid before RenderPlanToPdf, which is given only the view and the target
  // path. The returned trace is not needed here.
  Plan();
  const std::string pdf = reporttest::ReportsFolder() + "/groundwater-study.pdf";
  ASSERT_TRUE(qv::report::RenderPlanToPdf(view, pdf));
  // The skip comes after the rendering check, so a machine without the tool still tests that the
  // PDF is produced.
  if (!reporttest::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
  const std::string text = reporttest::PageText(pdf, 1);
  // The numbers belong to the last of the five rows: 1.0 + 0.01 * 4 = 1.04 and 100 - 4 = 96.0.
  // Finding them shows that the table was printed to its end.
  for (const char* want : {"地下水位変化計算", "1.04", "96.0"})
    EXPECT_NE(text.find(want), std::string::npos) << want << " in " << text;
}

}  // namespace
