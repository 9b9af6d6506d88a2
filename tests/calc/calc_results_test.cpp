// The result store: pending and stored results, the printing choice, the
// per-shape bookkeeping and its data-file block.
#include <gtest/gtest.h>

#include "calc/calc_results.h"
#include "lib/base/archive.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/doc_version.h"

namespace {

// Drives the store of calculation results through its free functions, which work on state shared
// by the whole program. Cases built on a site with three slip surfaces are queued as pending,
// committed into the store, then renamed, deleted, stripped of shapes or sent through an archive
// and back. The document version is shared too and decides the block's layout, so it is set before
// each store or load. TearDown puts this state back, or one test's results would show up in the
// next. The last test covers the safety flow object on its own.
class CalcResultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Three surfaces make 2 the highest valid index, which the shape removal test uses.
    for (int i = 0; i < 3; ++i) site_.CreateShape(kKindSlideFace);
  }
  void TearDown() override {
    ClearAllCalcResults();
    SetCurrentCalcResultIndex(-1);
    QklvSetDocVer(kCurrentDocVersion);
  }

  CCase Case(const std::string& name, int calcType, double fs) {
    CCase c;
    c.Init(&site_);
    c.SetCaseName(name);
    c.m_nCalcType = calcType;
    c.m_dFs = fs;
    return c;
  }

  // Stores n results named "c0", "c1", ... and a one-step flow.
  void Fill(int n) {
    // Name, type and Fs all differ per result, because a commit keeps one result for equal
    // parameters. Fill(2) stores c0 with Fs 1.0 and c1 with Fs 2.0.
    for (int i = 0; i < n; ++i) {
      CCase c = Case("c" + std::to_string(i), i, 1.0 + i);
      AddPendingCalcResult(&c, &site_);
    }
    CommitPendingCalcResults(&site_, 1);
    GetSafetyFlow()->SetSize(1);
    GetSafetyFlow()->GetAt(0)->comment = "flow";
  }

  std::vector<std::uint8_t> Block(int version) {
    QklvSetDocVer(version);
    CArchive ar(CArchive::Mode::Store);
    SerializeCalcResults(ar);
    return ar.TakeBytes();
  }

  void Load(const std::vector<std::uint8_t>& bytes, int version) {
    QklvSetDocVer(version);
    CArchive ar(CArchive::Mode::Load, bytes);
    SerializeCalcResults(ar);
    // The loader must use up exactly the bytes written for this version; a leftover would shift
    // whatever follows the block in a data file.
    EXPECT_TRUE(ar.AtEnd());
  }

  CConditionList site_;
};

TEST_F(CalcResultsTest, PendingResultsReachTheStoreOnlyThroughACommit) {
  CCase c = Case("ケース1", 0, 1.25);
  AddPendingCalcResult(&c, &site_);
  c.m_dFs = 9.0;  // the caller keeps its own case
  EXPECT_EQ(GetCalcResultCount(), 0);

  CommitPendingCalcResults(&site_, 0);  // the result list: pending stays
  ASSERT_EQ(GetCalcResultCount(), 1);
  EXPECT_EQ(GetCalcResult(0)->m_dFs, 1.25);
  EXPECT_EQ(GetPendingCalcResultArray()->GetSize(), 1);
  // An index of 0 or more means the pending result is already found in the store, so the next
  // commit has a duplicate to deal with.
  EXPECT_GE(GetCalcResultArray()->GetIndexSameParam(GetPendingCalcResultArray()->GetAt(0), &site_, nullptr),
            0);

  CommitPendingCalcResults(&site_, 1);
  EXPECT_EQ(GetPendingCalcResultArray()->GetSize(), 0);
  EXPECT_EQ(GetCalcResultCount(), 1);  // the same parameters: one result
}

TEST_F(CalcResultsTest, CurrentResultIsGuardedAgainstAStaleIndex) {
  EXPECT_EQ(GetCurrentCalcResult(), nullptr);
  Fill(3);
  SetCurrentCalcResultIndex(2);
  EXPECT_EQ(GetCurrentCalcResult(), GetCalcResult(2));
  // Two results remain, but the current index is still 2, one past the last valid index 1. The
  // getter must check the range and return null.
  DeleteCaseFromCalcResults("c2");
  EXPECT_EQ(GetCalcResultCount(), 2);
  EXPECT_EQ(GetCurrentCalcResult(), nullptr);
}

TEST_F(CalcResultsTest, RenameDeleteAndShapeRemoval) {
  Fill(2);
  RenameCaseInCalcResults("c0", "新");
  EXPECT_EQ(GetCalcResult(0)->GetCaseName(), "新");
  // A result whose kind-3 list is shorter than the index stays as it was.
  GetCalcResult(0)->SetActive(kKindSlideFace, 2, true);
  // The higher index goes first, so the list shrinks from 3 to 2 to 1 with both indexes valid when
  // used.
  GetCalcResult(1)->RemoveShapeState(kKindSlideFace, 2);
  GetCalcResult(1)->RemoveShapeState(kKindSlideFace, 1);
  ASSERT_EQ(GetCalcResult(1)->GetStateSize(kKindSlideFace), 1);
  RemoveIndexFromCalcResults(kKindSlideFace, 2);
  EXPECT_EQ(GetCalcResult(0)->GetStateSize(kKindSlideFace), 2);
  // Only index 2 was active, so an inactive last entry shows that the right state was taken out.
  EXPECT_FALSE(GetCalcResult(0)->IsActive(kKindSlideFace, 1));
  EXPECT_EQ(GetCalcResult(1)->GetStateSize(kKindSlideFace), 1);
  // Brings the shortened list back to one state for each of the site's three surfaces.
  AdjustCalcResultsDatasize(&site_);
  EXPECT_EQ(GetCalcResult(1)->GetStateSize(kKindSlideFace), 3);
}

TEST_F(CalcResultsTest, ClearEmptiesResultsPendingAndFlow) {
  Fill(2);
  CCase c = Case("p", 0, 1.0);
  AddPendingCalcResult(&c, &site_);
  ClearAllCalcResults();
  EXPECT_EQ(GetCalcResultCount(), 0);
  EXPECT_EQ(GetPendingCalcResultArray()->GetSize(), 0);
  EXPECT_EQ(GetSafetyFlow()->GetSize(), 0);
}

// Loading replaces the stored results; the flow travels from version 370,
// and a file below it leaves no flow of the previous site behind.
TEST_F(CalcResultsTest, BlockByVersion) {
  struct Row {
    int version;
    int flowSteps;
  };
  for (Row row : {Row{412, 1}, Row{370, 1}, Row{369, 0}, Row{104, 0}}) {
    SCOPED_TRACE(row.version);
    Fill(2);
    const auto bytes = Block(row.version);
    ClearAllCalcResults();
    // Three results against the block's two: a load that appended would give 5, not 2.
    Fill(3);  // the previous site's results and flow
    CCase pending = Case("p", 0, 1.0);
    AddPendingCalcResult(&pending, &site_);
    Load(bytes, row.version);
    EXPECT_EQ(GetCalcResultCount(), 2);
    EXPECT_EQ(GetCalcResult(1)->m_dFs, 2.0);
    EXPECT_EQ(GetSafetyFlow()->GetSize(), row.flowSteps);
    // Pending results are not part of the block, so a load leaves the queue alone.
    EXPECT_EQ(GetPendingCalcResultArray()->GetSize(), 1);
    // Storing what was just loaded must reproduce the block byte for byte, which also covers
    // fields not compared above.
    EXPECT_EQ(Block(row.version), bytes);
    ClearAllCalcResults();
  }
}

TEST_F(CalcResultsTest, DamagedBlockChangesNothing) {
  Fill(2);
  auto bytes = Block(412);
  ClearAllCalcResults();
  Fill(3);
  // Cuts the block near its start, in the middle and one byte short. In the last case the read may
  // fail only at the very end, so the store may be replaced only after everything has been read.
  for (std::size_t n : {std::size_t{2}, bytes.size() / 2, bytes.size() - 1}) {
    QklvSetDocVer(412);
    CArchive ar(CArchive::Mode::Load, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + n));
    EXPECT_THROW(SerializeCalcResults(ar), qv::ArchiveError);
    EXPECT_EQ(GetCalcResultCount(), 3);
    EXPECT_EQ(GetSafetyFlow()->GetAt(0)->comment, "flow");
  }
}

TEST(SaftyDanmen, LayoutSurvivesAndStepsComeBackUnlinked) {
  CConditionList site;
  CCase result;
  result.SetCaseName("対策後");
  result.m_nCalcType = 4;
  result.SetCFID(-1);
  CSaftyDanmen flow;
  // A size above the limit is clamped to kMaxSteps, not refused.
  flow.SetSize(12);
  EXPECT_EQ(flow.GetSize(), CSaftyDanmen::kMaxSteps);
  flow.SetSize(2);
  flow.SetCaseParam(1, &result, &site);
  flow.GetAt(1)->comment = "抑止杭";
  flow.m_remarks[3] = "備考";
  flow.m_nScale = 500;
  flow.GetCadPos()->pattern = 3;
  flow.GetCadPos()->move[2] = 1;
  flow.GetCadPos()->y[2] = 3.1;
  CArchive out(CArchive::Mode::Store);
  flow.Serialize(out);
  CSaftyDanmen back;
  CArchive in(CArchive::Mode::Load, out.TakeBytes());
  back.Serialize(in);
  EXPECT_TRUE(back.IsSameData(flow));
  EXPECT_EQ(back.GetAt(1)->caseName, "対策後");
  EXPECT_EQ(back.GetAt(1)->calcKind, 4);
  // The step keeps the case name and type as its own data; the pointer to a result is not restored
  // by a load.
  EXPECT_EQ(back.GetAt(1)->result, nullptr);
  // A null case clears the step's name but keeps the comment typed for it.
  flow.SetCaseParam(1, nullptr, &site);
  EXPECT_EQ(flow.GetAt(1)->caseName, "");
  EXPECT_EQ(flow.GetAt(1)->comment, "抑止杭");
  flow.RemoveAll();
  EXPECT_TRUE(flow.IsSameData(CSaftyDanmen()));
}

}  // namespace
