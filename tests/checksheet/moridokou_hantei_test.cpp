/*
 * Drives the check-sheet record from two sides: its judgements, worked out from the row answers,
 * and its stored block. The judgement tests write answers into rows, call the Judge methods and
 * compare what they return with what they leave in the record. The archive tests fill a record,
 * turn it into bytes with Store and read those bytes, whole, cut or altered, into another record,
 * which IsDifferent then compares. Whether a block exists at all depends on the data-file version
 * in force, so these tests hold a VersionScope while they store and read.
 */
#include "checksheet/moridokou_hantei.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lib/base/archive.h"
#include "lib/sitemodel/doc_version.h"

namespace {

// Sets the data-file version in force for one test and restores it.
class VersionScope {
 public:
  // The old version is read in the initialiser, before the body replaces it. The destructor puts
  // it back even when an ASSERT leaves the test early, so one test's version does not leak into
  // the next.
  explicit VersionScope(int v) : before_(QklvGetDocVer()) { QklvSetDocVer(v); }
  ~VersionScope() { QklvSetDocVer(before_); }

 private:
  int before_;
};

// A check sheet with something different from the defaults in every field.
void FillEverything(CMoridokouHantei& h) {
  h.m_strSiteName = "現場Ａ";
  h.m_strRouteName = "国道１号";
  h.m_strRemarks = "備考";
  // Even rows get 1 and odd rows get 2, so row 26 holds 1, which later tests rely on.
  for (int r = 0; r < h.GetItemRowCount(); ++r) h.GetItemRow(r)->answer = 1 + r % 2;
  h.m_nManualFlag = {1, 0, 1, 0, 1};
  // This also fills the four performance texts, which is why they are not set separately here.
  h.SetImportance(2);
  h.m_nStabilityJudge = 1;
  h.m_strStabilityFormula = "修正Fellenius法";
  h.m_strStabilityFs = {"1.2", "1.1"};
  h.m_strStabilityLoad = {"自重", "自重＋載荷重"};
  h.m_nDeformationJudge = 2;
  h.m_strDeformationFormula = "一次元圧密計算";
  h.m_strSettlement = {"10cm", "5cm"};
  h.m_strSideDisplacement = {"3cm", "2cm"};
  h.m_strDeformationLoad = {"自重", "自重"};
  h.m_nSideDisplacementChoice = 1;
  h.m_nRainfallJudge = 2;
  h.m_strRainfallFormula = "簡易Bishop法";
  h.m_strRainfallFs = "1.2";
  h.m_strPoreMethod = "図解法による推定";
  h.m_nEstimationMethod = 3;
  h.m_nSeismicAutoJudge = {1, 2};
  h.m_nSeismicCheckKind = {0, 1};
  h.m_nSeismicJudge = {2, 1};
  h.m_strSeismicFormula = {"修正Fellenius法", "ニューマーク法"};
  h.m_strSeismicFs = {"1.0", ""};
  h.m_strSeismicAllowable = {"", "50cm"};
  h.m_strSeismicCoefficient = {"0.15", "0.25"};
  h.m_strSeismicWaveform = {"", "タイプⅠ"};
}

std::vector<std::uint8_t> Store(CMoridokouHantei& h) {
  CArchive ar(CArchive::Mode::Store);
  h.Serialize(ar);
  return ar.TakeBytes();
}

TEST(MoridokouHantei, DefaultsAndRows) {
  CMoridokouHantei h;
  // An ASSERT, because the loop below uses each row pointer without a null check.
  ASSERT_EQ(h.GetItemRowCount(), 27);
  for (int r = 0; r < 27; ++r) {
    EXPECT_EQ(h.GetItemRow(r)->answer, 0);
    EXPECT_EQ(h.GetItemRow(r)->GetAnswerText(), "考慮しない");
  }
  EXPECT_EQ(h.GetItemRow(27), nullptr);
  EXPECT_EQ(h.GetItemRow(-1), nullptr);
  // The rows fall into five groups starting at these indexes. JudgementRules follows the same
  // split: importance uses rows 0 and 1, stability row 6, deformation rows 8 and 9, rainfall rows
  // 11 and 18, and the seismic cases rows from 19 on.
  const int firstRows[] = {0, 5, 8, 11, 19};
  for (int g = 0; g < 5; ++g) EXPECT_EQ(h.FindFirstItemRow(g), firstRows[g]);
  EXPECT_EQ(h.FindFirstItemRow(5), -1);
  EXPECT_EQ(h.GetItemRow(3)->question.back(), ' ');  // the trailing blank is part of it
  EXPECT_EQ(h.GetItemRow(26)->choice[1], "行わない");
  // -1 means nothing chosen or judged yet. It is not the 0 that JudgeSeismic returns when it has
  // run and no row was considered.
  EXPECT_EQ(h.m_nEstimationMethod, -1);
  EXPECT_EQ(h.m_nSeismicAutoJudge[0], -1);
  EXPECT_EQ(h.m_nSeismicAutoJudge[1], -1);
  EXPECT_EQ(h.GetImportance(), 0);
  EXPECT_EQ(h.GetImportanceText(), "");
  EXPECT_EQ(h.m_strPerformance[0], "");
  EXPECT_EQ(h.GetItemList(0).size(), 5u);
  EXPECT_EQ(h.GetItemList(5).size(), 3u);

  FillEverything(h);
  h.GetItemList(0).clear();
  h.Reset();
  CMoridokouHantei fresh;
  // IsDifferent leaves the registered lists out, so the list emptied above needs its own size
  // check below.
  EXPECT_EQ(h.IsDifferent(fresh), 0);
  EXPECT_EQ(h.m_strSiteName, "");
  EXPECT_EQ(h.GetItemList(0).size(), 5u);
}

TEST(MoridokouHantei, ImportanceSetsThePerformanceTexts) {
  CMoridokouHantei h;
  h.SetImportance(1);
  EXPECT_EQ(h.m_strPerformance, (std::array<std::string, 4>{"性能１", "性能１", "性能１", "性能２"}));
  EXPECT_EQ(h.GetImportanceText(), "重要度１");
  h.SetImportance(2);
  EXPECT_EQ(h.m_strPerformance, (std::array<std::string, 4>{"性能１", "性能１", "性能２", "性能３"}));
  // A value other than a known importance clears the texts rather than keeping those of the
  // previous setting.
  h.SetImportance(7);
  EXPECT_EQ(h.m_strPerformance, (std::array<std::string, 4>{"", "", "", ""}));
  EXPECT_EQ(h.GetImportanceText(), "");
}

TEST(MoridokouHantei, JudgementRules) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> answers;  // row, answer
    int importance, stability, deformation, rainfall, seismic1, seismic2;
  };
  // Rows not named keep answer 0, not considered. Some answers outweigh others: row 1 answered 1
  // gives importance 2, but row 0 answered 1 brings it back to 1; row 18 answered 1 gives rainfall
  // 1, but row 11 answered 1 makes it 2. Row 26 touches level 2 only: with rows 19 and 20 at 1 and
  // 2, changing it from 1 to 2 moves the result from 1, 1 to 1, 2.
  const Case cases[] = {
      {"nothing considered", {}, 0, 0, 0, 0, 0, 0},
      {"no detour", {{1, 2}}, 1, 0, 0, 0, 0, 0},
      {"detour exists", {{1, 1}}, 2, 0, 0, 0, 0, 0},
      {"emergency road", {{0, 1}, {1, 1}}, 1, 0, 0, 0, 0, 0},
      {"standard drainage used", {{6, 1}, {18, 1}}, 0, 1, 0, 1, 0, 0},
      {"no standard drainage", {{6, 2}, {18, 2}}, 0, 2, 0, 2, 0, 0},
      {"rainfall prone", {{11, 1}, {18, 1}}, 0, 0, 0, 2, 0, 0},
      {"deformation", {{8, 1}, {9, 2}}, 0, 0, 2, 0, 0, 0},
      {"seismic, raised at level 2", {{19, 1}, {20, 2}, {26, 2}}, 0, 0, 0, 0, 1, 2},
      {"seismic, compaction not done", {{19, 1}, {20, 2}, {26, 1}}, 0, 0, 0, 0, 1, 1},
      {"seismic, secondary damage", {{19, 1}, {20, 1}, {26, 2}}, 0, 0, 0, 0, 1, 1},
      {"seismic, all not applicable", {{21, 2}, {22, 2}}, 0, 0, 0, 0, 2, 2},
  };
  for (const Case& c : cases) {
    CMoridokouHantei h;
    for (auto [row, answer] : c.answers) h.GetItemRow(row)->answer = answer;
    EXPECT_EQ(h.JudgeImportance(), c.importance) << c.what;
    // Without a manual flag a judgement is both returned and stored, so the two are checked side
    // by side.
    EXPECT_EQ(h.GetImportance(), c.importance) << c.what;
    EXPECT_EQ(h.JudgeStability(), c.stability) << c.what;
    EXPECT_EQ(h.m_nStabilityJudge, c.stability) << c.what;
    EXPECT_EQ(h.JudgeDeformation(), c.deformation) << c.what;
    EXPECT_EQ(h.JudgeRainfallStability(), c.rainfall) << c.what;
    EXPECT_EQ(h.m_nRainfallJudge, c.rainfall) << c.what;
    EXPECT_EQ(h.JudgeSeismic(0), c.seismic1) << c.what;
    EXPECT_EQ(h.JudgeSeismic(1), c.seismic2) << c.what;
    EXPECT_EQ(h.m_nSeismicAutoJudge[1], c.seismic2) << c.what;
  }
}

TEST(MoridokouHantei, ManualFlagsKeepTheStoredJudgement) {
  CMoridokouHantei h;
  // Answers of 2 in rows 6 and 18 alone would judge stability and rainfall as 2, so the 1 returned
  // for them below is the stored value and not a computed one.
  for (int r = 0; r < 27; ++r) h.GetItemRow(r)->answer = 2;
  for (int g = 0; g < 5; ++g) h.SetManualFlag(g, 1);
  h.SetImportance(2);
  h.m_nStabilityJudge = 1;
  h.m_nDeformationJudge = 1;
  h.m_nRainfallJudge = 1;
  // Importance behaves differently from the others under a manual flag: stability, deformation and
  // rainfall return the stored value instead of the computed one.
  EXPECT_EQ(h.JudgeImportance(), 1);  // computed, returned, not applied
  EXPECT_EQ(h.GetImportance(), 2);
  EXPECT_EQ(h.JudgeStability(), 1);
  EXPECT_EQ(h.JudgeDeformation(), 1);
  EXPECT_EQ(h.JudgeRainfallStability(), 1);
  // This -1 is the initial value that the manual flag left untouched; the -1 of the next call is
  // the answer to a level outside 0 and 1.
  EXPECT_EQ(h.JudgeSeismic(0), -1);
  EXPECT_EQ(h.JudgeSeismic(2), -1);  // no such level
  h.SetManualFlag(9, 1);             // no such group: ignored
  EXPECT_EQ(h.GetManualFlag(9), 0);
}

TEST(MoridokouHantei, RoundTripAtTheCurrentVersion) {
  VersionScope v(412);
  CMoridokouHantei h;
  FillEverything(h);
  const std::vector<std::uint8_t> bytes = Store(h);

  CMoridokouHantei back;
  back.m_strSiteName = "stale";
  CArchive in(CArchive::Mode::Load, bytes);
  back.Serialize(in);
  // Reading must use up exactly what storing wrote, or data following the block in an archive
  // would be read from the wrong place.
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(back.IsDifferent(h), 0);
  EXPECT_EQ(back.m_strSeismicWaveform[1], "タイプⅠ");
  EXPECT_EQ(back.GetItemRow(26)->answer, 1);
}

TEST(MoridokouHantei, BlockLayout) {
  VersionScope v(412);
  CMoridokouHantei h;
  h.m_strSiteName = "AB";
  const std::vector<std::uint8_t> bytes = Store(h);
  // "AB", two empty texts, then the row count 27 as a little-endian int.
  const std::vector<std::uint8_t> head{2, 'A', 'B', 0, 0, 27, 0, 0, 0};
  // Must hold before the first nine bytes are taken by iterator below.
  ASSERT_GT(bytes.size(), head.size());
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 9), head);
  // Texts of a fresh object are empty (1 byte each): 32 texts, 45 ints
  // (27 answers among them) -> 2 extra bytes for "AB".
  EXPECT_EQ(bytes.size(), 32u + 2u + 4u * (1u + 27u + 5u + 1u + 1u + 1u + 1u + 1u + 1u + 6u));
}

TEST(MoridokouHantei, OlderVersionsHaveNoBlock) {
  CMoridokouHantei h;
  FillEverything(h);
  for (int version : {104, 375, 390}) {
    // Declared inside the loop, so each pass restores the earlier version before the next one
    // starts.
    VersionScope v(version);
    EXPECT_TRUE(Store(h).empty()) << version;
    // Reading resets, reads nothing and leaves the archive where it was.
    CMoridokouHantei back;
    // Filled first, so that equality with a fresh record proves the reset and not just an
    // untouched object.
    FillEverything(back);
    CArchive in(CArchive::Mode::Load, {1, 2, 3});
    back.Serialize(in);
    EXPECT_EQ(in.Position(), 0u);
    EXPECT_EQ(back.IsDifferent(CMoridokouHantei()), 0) << version;
    EXPECT_EQ(back.m_nEstimationMethod, -1);
  }
  // 390 and 391 are the two sides of the boundary: the block exists from 391 on.
  VersionScope v(391);
  EXPECT_FALSE(Store(h).empty());
}

TEST(MoridokouHantei, ReadingDerivesPerformanceAndTakesJudgementsAsStored) {
  VersionScope v(412);
  CMoridokouHantei h;
  h.SetImportance(2);
  h.m_strPerformance = {"x", "y", "z", "w"};  // not what importance 2 gives
  h.m_nStabilityJudge = 2;                    // no answers would give 0
  // The altered texts are in the record when it is stored, yet the reader ends up with those
  // belonging to importance 2. The stability judgement is not worked out again in the same way.
  CArchive in(CArchive::Mode::Load, Store(h));
  CMoridokouHantei back;
  back.Serialize(in);
  EXPECT_EQ(back.m_strPerformance, (std::array<std::string, 4>{"性能１", "性能１", "性能２", "性能３"}));
  EXPECT_EQ(back.m_nStabilityJudge, 2);
}

TEST(MoridokouHantei, TruncatedOrMalformedBlockFailsCleanly) {
  VersionScope v(412);
  CMoridokouHantei h;
  FillEverything(h);
  const std::vector<std::uint8_t> bytes = Store(h);
  // The cuts give no data at all, an end inside the first text, an end halfway, and a block short
  // of only its last byte.
  for (std::size_t cut : {std::size_t{0}, std::size_t{5}, bytes.size() / 2, bytes.size() - 1}) {
    CMoridokouHantei back;
    FillEverything(back);
    CArchive in(CArchive::Mode::Load, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + cut));
    EXPECT_THROW(back.Serialize(in), qv::ArchiveError) << cut;
    EXPECT_EQ(back.IsDifferent(CMoridokouHantei()), 0) << cut;  // reset, not half read
  }
  // A negative or impossible row count.
  CMoridokouHantei empty;
  // With three empty texts of one byte each, the row count occupies bytes 3 to 6.
  std::vector<std::uint8_t> bad = Store(empty);
  // The top byte decides the little-endian value: 0xFF gives -1 and 0x7F gives 2147483647. Neither
  // may be taken as a number of rows to read.
  for (std::uint8_t b : {0xFF, 0x7F}) {
    bad[3] = 0xFF;
    bad[4] = 0xFF;
    bad[5] = 0xFF;
    bad[6] = b;
    CArchive in(CArchive::Mode::Load, bad);
    EXPECT_THROW(empty.Serialize(in), qv::ArchiveError);
  }
}

TEST(MoridokouHantei, OtherRowCountsStayAlignedAndBadAnswersReadAsNotConsidered) {
  VersionScope v(412);
  // A block with 29 rows (the last two unknown to us) and an answer of 5.
  CArchive out(CArchive::Mode::Store);
  out.WriteString("site");
  out.WriteString("");
  out.WriteString("");
  out << std::int32_t{29};
  for (int r = 0; r < 29; ++r) out << std::int32_t{r == 4 ? 5 : 2};
  CMoridokouHantei tail;
  tail.m_nManualFlag = {1, 1, 1, 1, 1};
  tail.m_strSeismicWaveform[1] = "end";
  // The cut below removes 3 + 4 * 28 = 115 bytes. This works only while the site name, route name
  // and remarks of `tail` are empty, so the values to recognise are set in fields stored after the
  // answers.
  std::vector<std::uint8_t> rest = Store(tail);
  // Drop the three texts and 28 ints of the head of a fresh block.
  rest.erase(rest.begin(), rest.begin() + 3 + 4 * 28);
  for (std::uint8_t b : rest) out << b;

  CArchive in(CArchive::Mode::Load, out.TakeBytes());
  CMoridokouHantei back;
  back.Serialize(in);
  // The two surplus answers are read and dropped. The manual flag and the waveform text checked
  // below come after them, and would be wrong if the reader had stopped at 27.
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(back.m_strSiteName, "site");
  EXPECT_EQ(back.GetItemRow(3)->answer, 2);
  // 5 is outside the answers 0 to 2 and becomes 0, while its neighbour in row 3 keeps its 2.
  EXPECT_EQ(back.GetItemRow(4)->answer, 0);
  EXPECT_EQ(back.GetManualFlag(4), 1);
  EXPECT_EQ(back.m_strSeismicWaveform[1], "end");
}

TEST(MoridokouHantei, CopyAndIsDifferent) {
  CMoridokouHantei h;
  FillEverything(h);
  CMoridokouHantei copy;
  copy.Copy(&h);
  EXPECT_EQ(copy.IsDifferent(&h), 0);
  // A null record counts as different, and copying from one leaves the target as it was.
  EXPECT_EQ(copy.IsDifferent(nullptr), 1);
  copy.Copy(nullptr);  // nothing happens
  EXPECT_EQ(copy.IsDifferent(h), 0);

  struct Change {
    const char* what;
    void (*apply)(CMoridokouHantei&);
  };
  // Each change must move away from what FillEverything set: row 26 held 1, flag 3 held 0, and the
  // last performance text came from importance 2.
  const Change changes[] = {
      {"answer", [](CMoridokouHantei& c) { c.GetItemRow(26)->answer = 0; }},
      {"manual flag", [](CMoridokouHantei& c) { c.SetManualFlag(3, 1); }},
      {"site name case", [](CMoridokouHantei& c) { c.m_strRouteName += "a"; }},
      {"condition text", [](CMoridokouHantei& c) { c.m_strSeismicWaveform[0] = "x"; }},
      {"estimation method", [](CMoridokouHantei& c) { c.m_nEstimationMethod = -1; }},
      {"adopted seismic", [](CMoridokouHantei& c) { c.m_nSeismicJudge[1] = -1; }},
      {"performance text", [](CMoridokouHantei& c) { c.m_strPerformance[3] = ""; }},
  };
  for (const Change& c : changes) {
    // A fresh copy for each change, so one difference cannot hide that another goes unnoticed. The
    // comparison is made in both directions.
    CMoridokouHantei changed;
    changed.Copy(h);
    c.apply(changed);
    EXPECT_NE(changed.IsDifferent(h), 0) << c.what;
    EXPECT_NE(h.IsDifferent(changed), 0) << c.what;
  }
  // Registered lists are neither copied nor compared.
  CMoridokouHantei lists;
  lists.Copy(h);
  lists.GetItemList(2).push_back("追加");
  EXPECT_EQ(lists.IsDifferent(h), 0);
  // After another copy the target still has its own four factory entries, so the emptied source
  // list was not carried over.
  h.GetItemList(1).clear();
  lists.Copy(h);
  EXPECT_EQ(lists.GetItemList(1).size(), 4u);
}

}  // namespace
