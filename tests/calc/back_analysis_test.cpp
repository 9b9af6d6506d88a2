// The back-analysis of the calculation dialog: use flags, the linked
// fields, C from depth, the several-case check and the C-φ records.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "calc/back_analysis.h"
#include "calc/calc_results.h"
#include "calc/safety_details.h"
#include "calc/specified_calc.h"
#include "calc_site.h"
#include "lib/engine/slice_list.h"
#include "lib/sitemodel/cfai.h"
#include "lib/sitemodel/unit_filter.h"
#include "lib/shell/dialog_ids.h"
#include "lib/shell/prompt_recorder.h"

namespace qv {
namespace {

// Tests add any extra shapes and cases to the site first, then call Open, which calculates the
// cases and attaches the back-analysis to the session. Prompts are recorded and answered from a
// list, so no window appears.
class BackAnalysisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The unit settings and the reverse mode are static and would otherwise carry over from one
    // test to the next.
    CUnitFilter::ResetDefaults();
    BackAnalysis::s_reverseMode = 0;
    site.SetCircle(30, 32, 26, 0);
  }
  void TearDown() override { ClearAllCalcResults(); }

  // Order matters: the session receives its data, prepares and calculates before the back-analysis
  // is attached and initialised on it. Cases already in the site are included, so the new "A", "B"
  // come after them.
  void Open(int n) {
    for (int i = 0; i < n; ++i) {
      CCase* c = site.AddCase(std::string(1, static_cast<char>('A' + i)));
      // Without an assumed factor a case cannot be ticked.
      c->m_dAssumedFs = 1.0;
    }
    CCaseArray cases;
    for (CCase* c : site.Pointers()) cases.Add(c);
    session.SetData(&cases, &site.list);
    session.Prepare();
    session.CalcAll();
    BackAnalysisHooks hooks;
    hooks.setModified = [this] { ++modified; };
    ba.Attach(&session, hooks, "安定計算");
    ba.Init();
  }

  calctest::Sites site;
  SpecifiedCalcSession session;
  BackAnalysis ba;
  RecordingPrompts prompts;
  // Counts the calls of the setModified hook.
  int modified = 0;
};

TEST_F(BackAnalysisTest, OneCaseModeLinksTheFieldsAlongTheCasesLine) {
  Open(2);
  ASSERT_TRUE(ba.SetUse(0, true));
  ASSERT_TRUE(ba.SetUse(1, true));
  EXPECT_EQ(ba.UseFlag(0), 0);  // one case only
  CCase* b = session.Case(1);
  // C from depth: SI units take C = h.
  const double h = session.Slices(1)->GetH(site.list.GetHMax());
  EXPECT_DOUBLE_EQ(ba.Fields().revC, CUnitFilter::RoundUnit(h, 3));
  // Valid pairs satisfy C/revC + tanφ/revTanφ = 1, so half of C leaves half of tanφ. The tolerance
  // below allows for the rounding of the fields.
  ba.SetRevC(b->m_dRevC / 2);
  // 1 means C was entered last and φ follows from it; entering φ turns it to 0.
  EXPECT_EQ(ba.CGiven(), 1);
  EXPECT_NEAR(ba.Fields().revTanPhi, b->m_dRevTanPhi / 2, 1e-3);
  EXPECT_NEAR(ba.Fields().revPhi, std::atan(ba.Fields().revTanPhi) * 180 / 3.1415926536, 1e-9);
  EXPECT_EQ(ba.Fields().adC, ba.Fields().revC);
  // With φ = 0 all resistance has to come from C, so C returns to the full intercept of the line.
  ba.SetRevPhi(0);
  EXPECT_EQ(ba.CGiven(), 0);
  EXPECT_NEAR(ba.Fields().revC, b->m_dRevC, 1e-3);
  // A negative tanφ is not accepted as a value: the linked fields become undefined and the check
  // answers Blank rather than Out.
  ba.SetRevTanPhi(-0.1);
  EXPECT_EQ(ba.Fields().revC, kNoValue);
  EXPECT_EQ(ba.Fields().revPhi, kNoValue);
  EXPECT_EQ(ba.CheckAdoptedValues(), Verdict::Blank);
}

TEST_F(BackAnalysisTest, TickingACaseWithoutAssumedFactorIsRefused) {
  Open(1);
  // Open had given the case 1.0, so the value is taken away afterwards.
  session.Case(0)->m_dAssumedFs = NO_VALUE;
  EXPECT_FALSE(ba.SetUse(0, true));
  EXPECT_EQ(ba.UseFlag(0), 0);
  ASSERT_EQ(prompts.Texts(PromptKind::Warning).size(), 1u);
  EXPECT_EQ(prompts.Texts(PromptKind::Warning)[0], "ｹｰｽ \"A\" の仮定安全率が設定されていません。");
  EXPECT_FALSE(ba.RegisterEnabled());
}

TEST_F(BackAnalysisTest, SeveralCaseCheckJudgesEveryUsedCaseAndLeavesTheRecordsAlone) {
  Open(2);
  // Two records exist beforehand so that their number, counter and contents can be compared after
  // the checks.
  site.list.AddCF(1.0, 1.0);
  site.list.AddCF(2.0, 2.0);
  site.list.GetCFAt(1)->m_nCalcType = 0;
  // In this mode ticking the second case leaves the first one ticked.
  ba.SetMode(1);
  ba.SetUse(0, true);
  ba.SetUse(1, true);
  EXPECT_EQ(ba.UseFlag(0), 1);
  CCase* a = session.Case(0);
  CCase* b = session.Case(1);
  b->m_dAssumedFs = 1.2;
  b->m_nFsRelation = 1;  // needs Fs > 1.2
  a->m_nFsRelation = 0;  // needs Fs ≦ 1.0
  // A pair on A's line: A has Fs 1.0, so B (same surface) fails Fs > 1.2.
  ba.SetRevTanPhi(a->m_dRevTanPhi / 2);
  // Half of C and half of tanφ add up to 1 on A's line, so Fs is 1.0. A's condition 1.0 ≦ 1.0
  // holds but B's 1.0 > 1.2 does not, and one failing case makes the verdict Out.
  ba.SetRevC(a->m_dRevC / 2);
  EXPECT_EQ(ba.CheckAdoptedValues(), Verdict::Out);
  b->m_dAssumedFs = 0.9;  // Fs > 0.9 holds
  EXPECT_EQ(ba.CheckAdoptedValues(), Verdict::Ok);
  ASSERT_EQ(site.list.GetCFSize(), 2);
  EXPECT_EQ(site.list.GetCFCounter(), 2);
  EXPECT_EQ(site.list.GetCFAt(0)->m_dC, 1.0);
  EXPECT_EQ(site.list.GetCFAt(1)->m_nCalcType, 0);
}

TEST_F(BackAnalysisTest, RegistrationAsksForEachRecordOfTheSameCasesAndMethod) {
  Open(1);
  ASSERT_TRUE(ba.SetUse(0, true));
  ba.SetRevC(5.0);
  // Register returns the record number, counted from 1, and 0 when nothing was registered. GetCF
  // takes that number, while GetCFAt takes a position from 0.
  ASSERT_EQ(ba.Register(), 1);
  const SCF* first = site.list.GetCF(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_dC, 5.0);
  // The record stores φ in degrees, the field holds tanφ.
  EXPECT_NEAR(std::tan(first->m_dPhi * 3.1415926536 / 180), ba.Fields().adTanPhi, 1e-9);
  ASSERT_EQ(first->m_cases.GetSize(), 1);
  EXPECT_EQ(first->m_cases.GetAt(0)->m_dStrengthC, 5.0);
  EXPECT_EQ(session.Case(0)->GetCFID(), 1);  // applied to the case
  // The case is calculated with the registered pair, which lies on its line.
  EXPECT_NEAR(session.Case(0)->m_dFs, 1.0, 0.01);

  ba.SetRevC(4.0);
  prompts.answers = {IDNO};  // No: a new record
  ASSERT_EQ(ba.Register(), 2);
  ASSERT_EQ(prompts.Texts(PromptKind::YesNoCancel).size(), 1u);
  // rfind with position 0 tests for a prefix, so the remainder of the question is left open.
  EXPECT_EQ(prompts.Texts(PromptKind::YesNoCancel)[0].rfind(
                "C,φ番号[1] は、計算式、逆算に使用したｹｰｽが同じです。\n\n    C,φ番号[1] : C = 5.0", 0),
            0u);

  ba.SetRevC(3.0);
  // Emptied so that the count below covers this registration alone.
  prompts.shown.clear();
  prompts.answers = {IDNO, IDYES};  // No for 1, Yes for 2: record 2 is overwritten
  EXPECT_EQ(ba.Register(), 2);
  EXPECT_EQ(prompts.Texts(PromptKind::YesNoCancel).size(), 2u);
  EXPECT_EQ(site.list.GetCFSize(), 2);
  EXPECT_EQ(site.list.GetCF(2)->m_dC, 3.0);

  prompts.answers = {IDCANCEL};  // Cancel registers nothing
  EXPECT_EQ(ba.Register(), 0);
  EXPECT_EQ(site.list.GetCFSize(), 2);
  const auto rows = ba.CPhiRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].number, 2);
  EXPECT_EQ(rows[1].c, "3.0");
}

TEST_F(BackAnalysisTest, RegisteringWithoutAdoptedValuesAndDeletingWithNo) {
  Open(1);
  EXPECT_EQ(ba.Register(), 0);
  EXPECT_EQ(prompts.Texts(PromptKind::Warning), std::vector<std::string>{"採用値の欄が未入力です。"});
  site.list.AddCF(1.0, 10.0);
  site.list.GetCFAt(0)->m_nCalcType = 0;
  const int before = modified;
  prompts.answers = {IDNO};
  EXPECT_FALSE(ba.DeleteRecord(1));
  EXPECT_EQ(site.list.GetCFSize(), 1);
  EXPECT_EQ(modified, before + 1);  // marked modified whatever the answer
  prompts.answers = {IDYES};
  EXPECT_TRUE(ba.DeleteRecord(1));
  EXPECT_EQ(site.list.GetCFSize(), 0);
}

TEST_F(BackAnalysisTest, ApplyingASeveralCaseRecordSwitchesModeAndCalculatesItsCases) {
  Open(2);
  SCF rec;
  rec.m_nMode = 1;
  rec.m_dC = 6.0;
  rec.m_dPhi = 20.0;
  rec.m_nCalcType = 0;
  CCase copy(*session.Case(1));
  // Differs from the live case's 1.0, so the later check shows that the record's factor and
  // relation are copied back to the case.
  copy.m_dAssumedFs = 1.1;
  copy.m_nFsRelation = 1;
  rec.m_cases.AddCopy(copy);
  site.list.AddCF(&rec, 2, -1);
  ba.ClickRecord(1);
  EXPECT_EQ(ba.Mode(), 1);
  // A is not among the record's cases, so switching the mode does not tick it.
  EXPECT_EQ(ba.UseFlag(0), 0);
  EXPECT_EQ(ba.UseFlag(1), 1);
  CCase* b = session.Case(1);
  EXPECT_EQ(b->GetCFID(), 1);
  EXPECT_EQ(b->m_dAssumedFs, 1.1);
  EXPECT_EQ(b->m_nFsRelation, 1);
  EXPECT_EQ(b->m_dStrengthC, 6.0);
  EXPECT_TRUE(isvalids(b->m_dFs));
  // A record supplies adopted values only; the entry fields are left undefined.
  EXPECT_EQ(ba.Fields().revC, kNoValue);
  EXPECT_DOUBLE_EQ(ba.Fields().adTanPhi, CUnitFilter::RoundUnit(std::tan(20.0 * 3.1415926536 / 180), 11));

  ba.CalcAllWithRecord(1);
  // Calculating all applies the record to A too, although the record does not contain it.
  EXPECT_EQ(session.Case(0)->GetCFID(), 1);
  EXPECT_TRUE(isvalids(session.Case(0)->m_dFs));
}

// A record's strength is applied and calculated only where the slip surface
// has a back-analysed section; an ordinary case keeps no C-φ number, so its
// results are not listed or detailed under the record's C and φ.
TEST_F(BackAnalysisTest, RecordsReachOnlyBackAnalysisCases) {
  // Has the points and circle of the site's own surface but no back-analysed section, as the
  // IsIncludeRev assertion confirms.
  auto* plain = static_cast<CSpSlideFace*>(site.list.CreateShape(kKindSlideFace));
  for (int i = 0; i < site.face->GetSize(); ++i) plain->InsertPoint(i, *site.face->GetAt(i), 1, 2, 0);
  plain->SetOR(30, 32, 26);
  // Added before Open, so "A" is the last case of the site and can be fetched with back().
  CCase* n = site.AddCase("N");
  n->SetActive(kKindSlideFace, 1, true);
  Open(1);
  ASSERT_FALSE(n->IsIncludeRev(&site.list));
  SCF rec;
  rec.m_nMode = 1;
  rec.m_dC = 6.0;
  rec.m_dPhi = 20.0;
  rec.m_nCalcType = 0;
  for (CCase* c : {session.Case(0), session.Case(1)}) rec.m_cases.AddCopy(*c);  // N had been used once
  site.list.AddCF(&rec, 2, -1);
  CCase* a = site.cases.back().get();
  const double plainC = n->m_dStrengthC;

  const struct {
    const char* action;
    std::function<void()> run;
  } actions[] = {
      {"row clicked", [&] { ba.ClickRecord(1); }},
      {"一括計算", [&] { ba.CalcAllWithRecord(1); }},
  };
  for (const auto& act : actions) {
    SCOPED_TRACE(act.action);
    // Both numbers go back to -1, no record, so the second action cannot pass on what the first
    // one left.
    n->SetCFID(-1);
    a->SetCFID(-1);
    act.run();
    EXPECT_EQ(a->GetCFID(), 1);
    EXPECT_TRUE(isvalids(a->m_dFs));
    EXPECT_EQ(n->GetCFID(), -1);
    EXPECT_EQ(n->m_dStrengthC, plainC);
    EXPECT_EQ(ba.UseFlag(session.IndexOf(n)), 0);
    const auto rows = BuildDetailRows(n, &site.list);
    EXPECT_EQ(rows[3].normal.text, "---");  // no back-analysed C for it
  }
}

}  // namespace
}  // namespace qv
