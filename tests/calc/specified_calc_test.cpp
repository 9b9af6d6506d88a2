// The calculation of the specified-slip dialogs: which cases are
// calculated, what reaches the result store and when, and the case grid.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/calc_results.h"
#include "calc/specified_calc.h"
#include "calc_site.h"
#include "lib/engine/calc_driver.h"
#include "lib/sitemodel/unit_filter.h"

namespace qv {
namespace {

class SpecifiedCalcTest : public ::testing::Test {
 protected:
  void SetUp() override { CUnitFilter::ResetDefaults(); }
  void TearDown() override { ClearAllCalcResults(); }

  void Open() {
    CCaseArray cases;
    for (CCase* c : site.Pointers()) cases.Add(c);
    session.SetData(&cases, &site.list);
    session.Prepare();
    session.CalcAll();
  }
  double DirectFs(CCase* c) {
    CCalcDriver d;
    d.CreateCalc(c);
    d.SetDataPtr(c, &site.list);
    double fs, fse, pr, pre;
    d.KeisanFsPr(&fs, &fse, &pr, &pre, NO_VALUE, NO_VALUE, nullptr);
    return fs;
  }

  calctest::Sites site;
  SpecifiedCalcSession session;
};

TEST_F(SpecifiedCalcTest, CasesNotSuitingTheMethodAreLeftOutAndTheOthersCalculated) {
  CCase* a = site.AddCase("A", 4);
  CCase* ra = site.AddCase("R/a", 3);  // needs arc - line - arc
  CCase* b = site.AddCase("B", 0);
  b->m_dPlanFsN = 1.5;
  Open();
  ASSERT_EQ(session.Size(), 2);
  EXPECT_EQ(session.Case(0), a);
  EXPECT_EQ(session.Case(1), b);
  EXPECT_EQ(ra->m_dFs, NO_VALUE);
  EXPECT_DOUBLE_EQ(a->m_dFs, DirectFs(a));
  EXPECT_TRUE(isvalids(b->m_dPr));
  EXPECT_EQ(GetPendingCalcResultArray()->GetSize(), 2);
  EXPECT_EQ(GetCalcResultCount(), 0);
}

TEST_F(SpecifiedCalcTest, TheLeavingButtonCommitsWhileCancelKeepsTheStoreAsItWas) {
  CCase* a = site.AddCase("A");
  Open();
  session.SetPlannedFs(0, false, 1.3);
  session.Commit();
  EXPECT_EQ(GetPendingCalcResultArray()->GetSize(), 0);
  ASSERT_EQ(GetCalcResultCount(), 1);
  EXPECT_EQ(GetCalcResult(0)->m_dPr, a->m_dPr);
  EXPECT_EQ(GetCalcResult(0)->m_dPlanFsN, 1.3);

  {  // Escape in a second pass: nothing it calculated survives
    SpecifiedCalcSession again;
    CCaseArray cases;
    cases.Add(a);
    again.SetData(&cases, &site.list);
    again.Prepare();
    again.CalcAll();
    again.SetPlannedFs(0, false, 2.0);
    EXPECT_EQ(GetPendingCalcResultArray()->GetSize(), 1);
    again.Discard();
  }
  EXPECT_EQ(GetPendingCalcResultArray()->GetSize(), 0);
  CommitPendingCalcResults(&site.list, 1);  // a later commit brings nothing back
  ASSERT_EQ(GetCalcResultCount(), 1);
  EXPECT_EQ(GetCalcResult(0)->m_dPlanFsN, 1.3);

  {  // a dialog destroyed without its leaving button drops its results too
    SpecifiedCalcSession closed;
    CCaseArray cases;
    cases.Add(a);
    closed.SetData(&cases, &site.list);
    closed.Prepare();
    closed.CalcAll();
  }
  EXPECT_EQ(GetPendingCalcResultArray()->GetSize(), 0);
}

TEST_F(SpecifiedCalcTest, APlannedFactorOfZeroClearsPlannedFactorAndRestraintForce) {
  CCase* a = site.AddCase("A");
  a->m_dPlanFsN = 1.2;
  Open();
  CaseGridRow row = MakeCaseGridRow(*a, &site.list, 0);
  EXPECT_EQ(row.plannedN, 1.2);
  EXPECT_EQ(row.prN, CUnitFilter::ValidValStr(CUnitFilter::RoundUnit(a->m_dPr, 25), 25));
  const std::string fs = row.fsN;

  session.SetPlannedFs(0, false, 0.0);
  row = MakeCaseGridRow(*a, &site.list, 0);
  EXPECT_EQ(a->m_dPlanFsN, NO_VALUE);
  EXPECT_EQ(row.plannedN, NO_VALUE);
  EXPECT_EQ(row.prN, "   ");
  EXPECT_EQ(row.fsN, fs);
  EXPECT_EQ(row.fsE, "Error!");  // no earthquake: no seismic result
  EXPECT_EQ(row.slip, site.face->GetName());
  EXPECT_EQ(row.water, site.list.GetShape(kKindWaterLevel, 0)->GetName());
}

TEST_F(SpecifiedCalcTest, ABackAnalysisCaseWithoutStrengthWaitsWithBlankResults) {
  site.SetCircle(30, 32, 26, 0);  // back-calculated strength
  CCase* a = site.AddCase("A");
  Open();
  EXPECT_EQ(session.Size(), 1);
  EXPECT_EQ(a->m_dFs, NO_VALUE);
  EXPECT_EQ(GetPendingCalcResultArray()->GetSize(), 0);
  const CaseGridRow row = MakeCaseGridRow(*a, &site.list, 1);
  EXPECT_TRUE(row.backAnalysis);
  EXPECT_EQ(row.use, 1);
  EXPECT_EQ(row.fsN, "      ");
}

// Every case whose grid row shows "Error!" or blanks has a note under the
// grid saying why and what to set; a case with all its results has none.
TEST_F(SpecifiedCalcTest, NotesSayWhyACaseShowsErrorOrBlanks) {
  auto* back = static_cast<CSpSlideFace*>(site.list.CreateShape(kKindSlideFace));
  back->SetName("逆算面");
  for (double a : {200.0, 250.0, 300.0}) {
    const double t = a * 3.14159265358979 / 180;
    back->InsertPoint(back->GetSize(), CDPoint(30 + 26 * std::cos(t), 32 + 26 * std::sin(t)), 1, 0,
                      0);  // back-analysed; one arc over both sections
  }
  back->SetOR(30, 32, 26);
  CCase* fine = site.AddCase("良い");
  fine->m_dPlanFsN = 1.2;
  CCase* waiting = site.AddCase("逆算待ち");
  waiting->SetInActiveAll(kKindSlideFace);
  waiting->SetActive(kKindSlideFace, site.list.GetShapeSize(kKindSlideFace) - 1, true);
  site.lower->SetValue(CStratumProp::kGammaSat, 0);  // every case on the site now shows "Error!"
  Open();
  ASSERT_EQ(session.Size(), 2);
  EXPECT_EQ(MakeCaseGridRow(*fine, &site.list, 0).fsN, "Error!");
  EXPECT_EQ(MakeCaseGridRow(*fine, &site.list, 0).prN, "Error!");
  EXPECT_EQ(session.Note(0),
            "ケース “良い”：地層 “下層” の飽和重量 γsat が 0.0 (kN/m3) です。0 より大きい値が必要です。"
            "[設定]-[地層の設定] で直してください。");
  EXPECT_EQ(MakeCaseGridRow(*waiting, &site.list, 0).fsN, "      ");
  EXPECT_EQ(
      session.Note(1).rfind("ケース “逆算待ち”：すべり面 “逆算面” の区間 1 の強度が「逆算」のため、", 0), 0u)
      << session.Note(1);
  EXPECT_NE(session.Note(1).find("「仮定安全 率 Fs」"), std::string::npos);
  EXPECT_NE(session.Note(1).find("「地層値」"), std::string::npos);
  EXPECT_EQ(session.Notes(), session.Note(0) + "\n" + session.Note(1));

  // Mended data: the fine case calculates and its note goes.
  site.lower->SetValue(CStratumProp::kGammaSat, 18.5);
  session.Discard();  // a new pass of the dialog
  Open();
  EXPECT_TRUE(isvalids(fine->m_dFs));
  EXPECT_EQ(session.Note(0), "");
  EXPECT_EQ(session.Notes(), session.Note(1));
}

TEST_F(SpecifiedCalcTest, MoreThanAHundredCasesAreCalculatedAndCommitted) {
  for (int i = 0; i < 150; ++i) site.AddCase("C" + std::to_string(i));
  Open();
  EXPECT_EQ(session.Size(), 150);
  session.Commit();
  EXPECT_EQ(GetCalcResultCount(), 150);
  EXPECT_EQ(GetCalcResult(149)->GetCaseName(), "C149");
}

TEST_F(SpecifiedCalcTest, ResultHeadersFollowTheUnitSystem) {
  EXPECT_EQ(CaseGridResultHeaders()[2], "常時\nPr(kN/m)");
  CUnitFilter::EnableSIUnit(0);
  EXPECT_EQ(CaseGridResultHeaders()[5], "地震時\nPr(tf/m)");
  CUnitFilter::EnableSIUnit(1);
}

}  // namespace
}  // namespace qv
