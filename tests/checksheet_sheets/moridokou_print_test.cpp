// What the output writes, on the recording report: sheets, keywords and
// values in order, the seismic level blocks, and the failure paths.
#include <gtest/gtest.h>

#include "checksheet/moridokou_hantei.h"
#include "checksheet/sheets/moridokou_print.h"
#include "lib/shell/prompt_recorder.h"
#include "lib/xlsreport/recording_xls_report.h"

using namespace qv::checksheet;
using Pairs = std::vector<std::pair<std::string, std::string>>;

namespace {

// Keeps the order and repetitions of the report, so a comparison also catches a keyword written
// twice or in the wrong place.
std::vector<std::string> Keywords(const Pairs& values) {
  std::vector<std::string> k;
  for (const auto& [key, value] : values) k.push_back(key);
  return k;
}

// Returns the first match. The marker tells a keyword that was never written from one written with
// an empty value, which several tests expect.
std::string ValueOf(const Pairs& values, const std::string& keyword) {
  for (const auto& [key, value] : values)
    if (key == keyword) return value;
  return "<none>";
}

}  // namespace

TEST(CheckSheetOutput, SummaryKeywordsInOrder) {
  CMoridokouHantei h;
  h.m_strSiteName = "A地区";
  h.SetImportance(2);
  h.m_nSeismicJudge = {1, 1};
  // Level 1 is checked by safety factor and level 2 by allowable deformation, yet both write the
  // same five keywords apart from the level digit.
  h.m_nSeismicCheckKind = {0, 1};
  qv::RecordingXlsReport r;
  WriteSummarySheet(r, h);
  EXPECT_EQ(r.Sheets(), (std::vector<std::string>{"盛土工指針検討総括表"}));
  EXPECT_EQ(r.calls.front(), "PageBegin 盛土工指針検討総括表 1-99");
  EXPECT_EQ(r.calls.back(), "PageEnd");
  // The full sequence is compared, not just the set of keywords. Each performance text comes ahead
  // of the block it belongs to, and the level 1 block is complete before the level 2 one begins.
  EXPECT_EQ(Keywords(r.Values()),
            (std::vector<std::string>{"**genbamei",           "**rosenmei",          "**bikou",
                                      "**juuyoudohantei_str", "**ninniseinou0",      "**p2_syousahouhou",
                                      "**p2_fs_str0",         "**p2_fs_str1",        "**p2_kajuu0",
                                      "**p2_kajuu1",          "**p3_syousahouhou",   "**p3_tinkaryou_str0",
                                      "**p3_tinkaryou_str1",  "**p3_sokuhou_henni0", "**p3_sokuhou_henni1",
                                      "**p3_kajuu0",          "**p3_kajuu1",         "**ninniseinou1",
                                      "**p4_syousahouhou",    "**p4_fs_str",         "**p4_suiatu_str",
                                      "**ninniseinou2",       "**p5_syousahouhou0",  "**p5_fs_str0",
                                      "**p5_suihei_sindo0",   "**anzen_or_henkei0",  "**sindo_or_hakei0",
                                      "**ninniseinou3",       "**p5_syousahouhou1",  "**p5_fs_str1",
                                      "**p5_suihei_sindo1",   "**anzen_or_henkei1",  "**sindo_or_hakei1"}));
  EXPECT_EQ(ValueOf(r.Values(), "**genbamei"), "A地区");
  EXPECT_EQ(ValueOf(r.Values(), "**juuyoudohantei_str"), "重要度２");
  // Importance 2 gives the fourth performance text 性能３, and keyword digit 3 is that fourth text.
  EXPECT_EQ(ValueOf(r.Values(), "**ninniseinou3"), "性能３");
  EXPECT_EQ(r.calls[1], "Cell **genbamei 0 0");
}

TEST(CheckSheetOutput, TickedBoxesChooseTheSheets) {
  struct Case {
    bool summary, checks;
    std::vector<std::string> sheets;
  };
  // The first box stands for one sheet and the second for three. With both ticked the summary
  // comes first.
  const Case cases[] = {
      {true, false, {"盛土工指針検討総括表"}},
      {false, true, {"照査条件表", "重要度判定チェックリスト", "検討チェックリスト"}},
      {true, true, {"盛土工指針検討総括表", "照査条件表", "重要度判定チェックリスト", "検討チェックリスト"}},
  };
  for (const Case& c : cases) {
    qv::RecordingPrompts prompts;
    CMoridokouHantei h;
    qv::RecordingXlsReport r;
    EXPECT_TRUE(PreviewCheckSheets(r, h, c.summary, c.checks));
    EXPECT_EQ(r.Sheets(), c.sheets);
    EXPECT_EQ(r.calls.front(), "StartFile");
    // The caption is set after the sheets are written and just before the preview opens, which is
    // the final call.
    EXPECT_EQ(r.calls[r.calls.size() - 2], "ViewCaption 盛土工検討");
    EXPECT_EQ(r.calls.back(), "PreView -1 -1 1024 768");
    EXPECT_TRUE(prompts.shown.empty());
  }
}

TEST(CheckSheetOutput, CheckListValues) {
  CMoridokouHantei h;
  h.GetItemRow(6)->answer = 2;  // drainage not used: stability to be checked
  h.GetItemRow(8)->answer = 1;  // deformation may be left out
  h.GetItemRow(26)->answer = 2;
  h.m_nSeismicJudge = {1, 2};
  qv::RecordingXlsReport r;
  // The record is not only read here: writing the sheet runs the automatic judgements on it.
  WriteCheckListSheet(r, h);
  const Pairs v = r.Values();
  // Row 5 was not answered, so it prints the text for answer 0.
  EXPECT_EQ(ValueOf(v, "**check5"), "考慮しない");
  EXPECT_EQ(ValueOf(v, "**check6"), "用いない");
  EXPECT_EQ(ValueOf(v, "**check26"), "行う");
  EXPECT_EQ(ValueOf(v, "**antei1"), "安定照査を行う");
  EXPECT_EQ(ValueOf(v, "**henkei"), "変形照査を行わない");
  // No rainfall row was answered, so the judgement is 0 and its cell is written empty instead of
  // being left out.
  EXPECT_EQ(ValueOf(v, "**antei2"), "");
  // The level texts follow the adopted judgements set above, 1 and 2, not the automatic ones.
  EXPECT_EQ(ValueOf(v, "**lev1"), "レベル１の検討を行う");
  EXPECT_EQ(ValueOf(v, "**lev2"), "レベル２の検討を行わない");
  // Rows 5 to 26 make 22 check cells, followed by five judgement cells. The five importance rows
  // are not on this sheet.
  EXPECT_EQ(Keywords(v).size(), 22u + 5u);
  // Writing the check list stored the automatic judgements.
  EXPECT_EQ(h.m_nStabilityJudge, 2);
}

TEST(CheckSheetOutput, SeismicLevelBlocks) {
  struct Case {
    const char* name;
    int adopted, kind;
    Pairs expected;  // the level-1 block
    std::string lev1;
  };
  // The check kind decides what goes under the shared keywords: kind 0 writes the safety factor
  // and coefficient, kind 1 the allowable deformation and waveform, each with matching captions.
  // An unknown kind writes the formula alone. If the level is not adopted, whether by 2 or by -1,
  // the formula cell says so and the other four are written as empty.
  const Case cases[] = {
      {"by safety factor",
       1,
       0,
       {{"**p5_syousahouhou0", "修正Fellenius法"},
        {"**p5_fs_str0", "1.0"},
        {"**p5_suihei_sindo0", "0.12"},
        {"**anzen_or_henkei0", "安全率"},
        {"**sindo_or_hakei0", "設計水平震度"}},
       "レベル１の検討を行う"},
      {"by allowable deformation",
       1,
       1,
       {{"**p5_syousahouhou0", "修正Fellenius法"},
        {"**p5_fs_str0", "50cm"},
        {"**p5_suihei_sindo0", "L1波"},
        {"**anzen_or_henkei0", "許容変形量"},
        {"**sindo_or_hakei0", "地震波形"}},
       "レベル１の検討を行う"},
      {"other kind: formula only", 1, 7, {{"**p5_syousahouhou0", "修正Fellenius法"}}, "レベル１の検討を行う"},
      {"may be left out",
       2,
       0,
       {{"**p5_syousahouhou0", "検討を行わない"},
        {"**p5_fs_str0", ""},
        {"**p5_suihei_sindo0", ""},
        {"**anzen_or_henkei0", ""},
        {"**sindo_or_hakei0", ""}},
       "レベル１の検討を行わない"},
      {"no selection (-1)",
       -1,
       0,
       {{"**p5_syousahouhou0", "検討を行わない"},
        {"**p5_fs_str0", ""},
        {"**p5_suihei_sindo0", ""},
        {"**anzen_or_henkei0", ""},
        {"**sindo_or_hakei0", ""}},
       "レベル１の検討を行わない"},
  };
  for (const Case& c : cases) {
    CMoridokouHantei h;
    h.m_nSeismicJudge = {c.adopted, 0};
    h.m_nSeismicCheckKind = {c.kind, 0};
    // All five texts are filled in every case, so an empty cell in the result comes from the rules
    // and not from empty data.
    h.m_strSeismicFormula[0] = "修正Fellenius法";
    h.m_strSeismicFs[0] = "1.0";
    h.m_strSeismicCoefficient[0] = "0.12";
    h.m_strSeismicAllowable[0] = "50cm";
    h.m_strSeismicWaveform[0] = "L1波";
    qv::RecordingXlsReport r;
    WriteConditionSheet(r, h);
    Pairs level1;
    // Picks the level 1 block out of the whole sheet: the keyword must end in 0 and contain p5_ or
    // _or_. So **p2_fs_str0 is left out for its page and **p5_fs_str1 for its level.
    for (const auto& kv : r.Values())
      if (kv.first.back() == '0' &&
          (kv.first.find("p5_") != std::string::npos || kv.first.find("_or_") != std::string::npos))
        level1.push_back(kv);
    EXPECT_EQ(level1, c.expected) << c.name;
    // A second report, so that values of the condition sheet cannot mix with those of the check
    // list.
    qv::RecordingXlsReport list;
    WriteCheckListSheet(list, h);
    EXPECT_EQ(ValueOf(list.Values(), "**lev1"), c.lev1) << c.name;
  }
}

TEST(CheckSheetOutput, SideDisplacementOnlyWhenChosen) {
  // The stored displacement texts are the same in both passes. When the choice is off a dash is
  // printed in their place, not an empty cell.
  for (int choice : {0, 1}) {
    CMoridokouHantei h;
    h.m_nSideDisplacementChoice = choice;
    h.m_strSideDisplacement = {"5cm", "10cm"};
    qv::RecordingXlsReport r;
    WriteConditionSheet(r, h);
    EXPECT_EQ(ValueOf(r.Values(), "**p3_sokuhou_henni0"), choice ? "5cm" : "―");
    EXPECT_EQ(ValueOf(r.Values(), "**p3_sokuhou_henni1"), choice ? "10cm" : "―");
  }
}

TEST(CheckSheetOutput, NothingTickedTellsAndWritesNothing) {
  qv::RecordingPrompts prompts;
  CMoridokouHantei h;
  qv::RecordingXlsReport r;
  EXPECT_FALSE(PrintCheckSheets(r, h, false, false));
  EXPECT_FALSE(PreviewCheckSheets(r, h, false, false));
  // Both calls stop before StartFile, so the report sees nothing at all, and each shows its own
  // message.
  EXPECT_TRUE(r.calls.empty());
  ASSERT_EQ(prompts.shown.size(), 2u);
  EXPECT_EQ(prompts.shown[0].text, "印刷する項目をオンにしてください");
}

TEST(CheckSheetOutput, PrinterChoiceAndFailures) {
  // Shared by the three blocks below. The last one expects exactly one message, so the successful
  // print before it must have shown none either.
  qv::RecordingPrompts prompts;
  CMoridokouHantei h;
  {
    qv::RecordingXlsReport r;
    r.printerAnswer = 0;  // the printer dialog cancelled
    EXPECT_FALSE(PrintCheckSheets(r, h, true, false));
    // The printer is asked for only after the sheets are written. Cancelling ends the output there
    // with false but without a message, since it is the user's own choice.
    EXPECT_EQ(r.calls.back(), "SetPrinter 1 0");
    EXPECT_TRUE(prompts.shown.empty());
  }
  {
    qv::RecordingXlsReport r;
    EXPECT_TRUE(PrintCheckSheets(r, h, true, false));
    EXPECT_EQ(r.calls.back(), "DoPrint Quenvale 盛土工検討 0 -1");
  }
  {
    qv::RecordingXlsReport r;
    // The report's error is looked at after the sheets are written and before the printer is asked
    // for, and its text reaches the user unchanged.
    r.errorNo = 1;
    r.errorMessage = "テンプレート「x.xml」を開けません";
    EXPECT_FALSE(PrintCheckSheets(r, h, true, false));
    EXPECT_EQ(r.calls.back(), "PageEnd");  // no printer, no print
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, qv::PromptKind::Error);
    EXPECT_EQ(prompts.shown[0].text, r.errorMessage);
  }
}
