// Cutting with anchors (mode 13): the stages follow the cut from the top
// down, zero force leaves every factor at its factor before installation,
// nothing to cut reduces to the anchor works of mode 12, the end of the cut
// without anchors is the cut project's last stage, the required force
// brings the end of the cut to the planned factor, the factor before a row
// is that of the excavated ground with the rows above it, and refused
// input names the field.

#include <gtest/gtest.h>

#include "lib/engine/slice_list.h"
#include "lib/planning/construction/construction_project.h"
#include "lib/planning/profile.h"
#include "lib/planning/study_forms.h"
#include "lib/planning/taisakukou.h"
#include "lib/planning/construction/construction_state.h"
#include "two_grounds_fixture.h"

namespace {

using planningtest::TwoGrounds;
constexpr double kNo = qv::kNoValue;

// A slope of 1:1 from 10 up to 30, cut back to a steep face from (18, 10)
// to (24, 22) and a bench at 22.  The planned slip runs under the face and
// ends on the bench; the old ground's is its end section carried up.
const std::vector<CDPoint> kOld{{0, 10}, {10, 10}, {30, 30}, {60, 30}};
const std::vector<CDPoint> kPlanned{{0, 10}, {18, 10}, {24, 22}, {60, 22}};
const std::vector<CDPoint> kSlipPlanned{{6, 10}, {10, 6}, {26, 6}, {34, 22}};
const std::vector<CDPoint> kSlipOld{{6, 10}, {10, 6}, {26, 6}, {38, 30}};

using CutAnchorTest = planningtest::SlicingByCorners;

std::unique_ptr<CAnchorStepInfo> Step(double x0, double x1, double pitch, double spacing, double theta) {
  auto s = std::make_unique<CAnchorStepInfo>();
  s->m_dFromX = x0, s->m_dToX = x1, s->m_dPitch = pitch, s->m_dSpacing = spacing, s->m_dTheta = theta;
  return s;
}

// Rows on the face at x = 19, 21, 23 (heads at 12, 16, 20), 2 m apart,
// θ = 20°, a design force per anchor; the cut from 30 down to 10.
CCutAnchorData Works(TwoGrounds& site, double td, double upper = 30, double lower = 10) {
  CCutAnchorData c;
  CProjectLineBase* b = c.m_project.GetBase();
  c.m_project.m_pCase = &site.plan;
  b->m_pBaseCase = &site.base;
  b->m_pPlanCase = &site.plan;
  b->m_dUpper = upper, b->m_dLower = lower;
  CAnchorData& d = c.m_anchor;
  d.m_dPlanFs = 1.5;
  d.m_nForceKind = 1;
  d.m_dDesignTd = td;
  d.m_steps.push_back(Step(19, 23, 2, 2, 20));
  return c;
}

// The cut project's factor at the check elevation e (from 30 down; at 30
// nothing is cut yet).
double ProjectFsAt(TwoGrounds& site, double e) {
  const bool first = e >= 30;
  if (first) e = 10;
  CProjectLineData p(CProjectLineData::kCut);
  p.m_pCase = &site.plan;
  CProjectLineBase* b = p.GetBase();
  b->m_pBaseCase = &site.base;
  b->m_pPlanCase = &site.plan;
  b->m_dUpper = 30, b->m_dLower = e, b->m_dStep = 30 - e;
  std::string msg;
  EXPECT_TRUE(RunProjectCheck(p, &site.list, &msg)) << msg;
  return b->GetSize() ? b->GetAt(first ? 0 : b->GetSize() - 1)->m_dFs : kNo;
}

TEST_F(CutAnchorTest, StagesFollowTheCutFromTheTopDown) {
  TwoGrounds site(kOld, kPlanned, kSlipOld, kSlipPlanned);
  CCutAnchorData c = Works(site, 300);
  std::string msg;
  ASSERT_TRUE(RunCutAnchorCheck(c, &site.list, &msg)) << msg;
  const CAnchorData& d = c.m_anchor;
  const CProjectLineBase* b = c.m_project.GetBase();
  ASSERT_EQ(d.GetSizeAllAnchor(), 5);
  ASSERT_EQ(b->GetSize(), 5);
  const char* labels[] = {"当初状態", "アンカー打設", "アンカー打設", "アンカー打設", "切土末端"};
  const double elevations[] = {kNo, 20, 16, 12, 10};
  for (long i = 0; i < 5; ++i) {
    const CAnchor* a = d.GetArrayAnchor(i);
    EXPECT_EQ(a->m_strLabel, labels[i]);
    EXPECT_EQ(a->m_nStage, i);
    EXPECT_EQ(a->m_nRowFlag, 1);
    EXPECT_EQ(a->m_bComputed, 1);
    EXPECT_DOUBLE_EQ(a->m_dElevation, elevations[i]) << i;
    EXPECT_DOUBLE_EQ(b->GetAt(static_cast<int>(i))->m_dElevation, elevations[i]) << i;
    // The rows stand on the face; the end of the cut has no angle of its own.
    EXPECT_EQ(a->m_ptAnchor.IsValidPoint(), i >= 1 && i <= 3) << i;
    EXPECT_EQ(qv::isvalids(d.Get_BetaAngle(static_cast<int>(i))), i >= 1 && i <= 3) << i;
    EXPECT_EQ(qv::isvalids(a->m_dFsBefore), i >= 1 && i <= 3) << i;
    if (i >= 1 && i <= 3) {
      EXPECT_NEAR(a->m_ptAnchor.y, elevations[i], 1e-12);
      EXPECT_GT(a->m_dFs, a->m_dFsBefore) << i;  // a row only helps
      EXPECT_NEAR(a->m_dForce, 150, 1e-12);
    }
  }
  // Cut volumes never fall; the end of the cut is the whole cut.
  for (int i = 1; i < 5; ++i) EXPECT_GE(b->GetAt(i)->m_dCutVolume, b->GetAt(i - 1)->m_dCutVolume - 1e-12);
  qv::earthwork::Line oldLine, planLine;
  for (auto q : kOld) oldLine.push_back(q.ToPt());
  for (auto q : kPlanned) planLine.push_back(q.ToPt());
  EXPECT_NEAR(b->GetAt(4)->m_dCutVolume, qv::earthwork::CutFillAreas(oldLine, planLine).cut, 1e-9);
  EXPECT_DOUBLE_EQ(b->GetAt(0)->m_dCutVolume, 0.0);
  EXPECT_EQ(d.m_nCurIndex, 4);
  EXPECT_EQ(b->m_nCurStage, 4);
  EXPECT_EQ(b->StageNearestReference(), 4);
  EXPECT_EQ(d.m_pCase, &site.base);  // the report's case: the ground before the works
}

TEST_F(CutAnchorTest, WithoutForceEveryStageIsTheCutProjects) {
  TwoGrounds site(kOld, kPlanned, kSlipOld, kSlipPlanned);
  CCutAnchorData c = Works(site, 1e-12);
  std::string msg;
  ASSERT_TRUE(RunCutAnchorCheck(c, &site.list, &msg)) << msg;
  const CAnchorData& d = c.m_anchor;
  for (long i = 1; i <= 3; ++i)
    EXPECT_NEAR(d.GetArrayAnchor(i)->m_dFs, d.GetArrayAnchor(i)->m_dFsBefore, 1e-9) << i;
  // Each state is the cut project's stage at the same elevation; the old
  // ground is its first stage (nothing cut at 30).
  const double elevations[] = {30, 20, 16, 12, 10};
  for (long i = 0; i < 5; ++i)
    EXPECT_NEAR(d.GetArrayAnchor(i)->m_dFs, ProjectFsAt(site, elevations[i]), 1e-9) << i;
  EXPECT_NEAR(d.GetArrayAnchor(4)->m_dFs, site.OwnFs(site.plan), 1e-9);
}

TEST_F(CutAnchorTest, NothingToCutIsTheAnchorWorksOfTheCase) {
  // Both cases on the planned terrain: every state is that ground.
  TwoGrounds site(kPlanned, kPlanned, kSlipPlanned, kSlipPlanned);
  CCutAnchorData c = Works(site, 300, 22, 10);
  std::string msg;
  ASSERT_TRUE(RunCutAnchorCheck(c, &site.list, &msg)) << msg;
  CAnchorData works;
  works.m_pCase = &site.plan;
  works.m_strCaseName = site.plan.GetCaseName();
  works.m_dPlanFs = 1.5, works.m_nForceKind = 1, works.m_dDesignTd = 300;
  works.m_steps.push_back(Step(19, 23, 2, 2, 20));
  ASSERT_TRUE(RunAnchorCheck(works, &site.list, &msg)) << msg;
  const CAnchorData& d = c.m_anchor;
  ASSERT_EQ(works.GetSizeAllAnchor(), 4);
  for (long i = 0; i < 4; ++i) {
    EXPECT_NEAR(d.GetArrayAnchor(i)->m_dFs, works.GetArrayAnchor(i)->m_dFs, 1e-9) << i;
    if (i > 0) {
      EXPECT_NEAR(d.GetArrayAnchor(i)->m_dFsBefore, works.GetArrayAnchor(i)->m_dFsBefore, 1e-9) << i;
    }
    EXPECT_NEAR(d.GetArrayAnchor(i)->m_dBeta, works.GetArrayAnchor(i)->m_dBeta, 1e-9) << i;
  }
  EXPECT_NEAR(d.GetArrayAnchor(4)->m_dFs, works.GetArrayAnchor(3)->m_dFs, 1e-9);
  EXPECT_NEAR(d.m_dRequiredTd, works.m_dRequiredTd, 1e-6);
}

TEST_F(CutAnchorTest, FactorBeforeARowIsTheExcavatedGroundWithTheRowsAbove) {
  // The ground excavated to the second row's head (16) as a case of its
  // own, with the first row only: mode 12 gives the factor before row 2.
  const std::vector<CDPoint> at16{{0, 10}, {10, 10}, {16, 16}, {21, 16}, {24, 22}, {60, 22}};
  TwoGrounds excavated(at16, at16, kSlipPlanned, kSlipPlanned);
  CAnchorData works;
  works.m_pCase = &excavated.plan;
  works.m_strCaseName = excavated.plan.GetCaseName();
  works.m_dPlanFs = 1.5, works.m_nForceKind = 1, works.m_dDesignTd = 300;
  works.m_steps.push_back(Step(23, 23, 2, 2, 20));
  std::string msg;
  ASSERT_TRUE(RunAnchorCheck(works, &excavated.list, &msg)) << msg;

  TwoGrounds site(kOld, kPlanned, kSlipOld, kSlipPlanned);
  CCutAnchorData c = Works(site, 300);
  ASSERT_TRUE(RunCutAnchorCheck(c, &site.list, &msg)) << msg;
  EXPECT_NEAR(c.m_anchor.GetArrayAnchor(2)->m_dFsBefore, works.GetArrayAnchor(1)->m_dFs, 1e-9);
}

TEST_F(CutAnchorTest, RequiredForceGivesThePlannedFactorAtTheEndOfTheCut) {
  for (int method : {0, 5})  // Fellenius, Janbu (Bishop takes circles only)
    for (int form : {0, 1}) {
      TwoGrounds site(kOld, kPlanned, kSlipOld, kSlipPlanned);
      site.base.m_nCalcType = site.plan.m_nCalcType = method;
      CCutAnchorData c = Works(site, 100);
      c.m_anchor.m_nFormSwitch = form;
      // Above the planned terrain's own factor, which the end of the cut has.
      const double planned = site.OwnFs(site.plan) + 0.3;
      c.m_anchor.m_dPlanFs = planned;
      std::string msg;
      ASSERT_TRUE(RunCutAnchorCheck(c, &site.list, &msg)) << msg;
      const double required = c.m_anchor.m_dRequiredTd;
      ASSERT_GT(required, 0) << method << " " << form;
      c.m_anchor.m_dDesignTd = required;
      ASSERT_TRUE(RunCutAnchorCheck(c, &site.list, &msg)) << msg;
      const CAnchor* end = c.m_anchor.GetArrayAnchor(c.m_anchor.GetSizeAllAnchor() - 1);
      EXPECT_EQ(end->m_strLabel, "切土末端");
      EXPECT_NEAR(end->m_dFs, planned, 1e-6) << "method " << method << " form " << form;
      // N4: the required force per metre of the three rows, 2 m apart.
      EXPECT_NEAR(end->m_dN[3], required * 1.5, 1e-9);
      // The stage list's required force where the cut ends is that force;
      // a row's is the force bringing its state to the planned Fs.
      EXPECT_NEAR(c.m_anchor.StageRequiredTd(c.m_anchor.GetSizeAllAnchor() - 1), required, 1e-9);
      const double first = c.m_anchor.StageRequiredTd(1);
      ASSERT_TRUE(qv::isvalids(first));
      if (first > 0) {
        c.m_anchor.m_dDesignTd = first;
        ASSERT_TRUE(RunCutAnchorCheck(c, &site.list, &msg)) << msg;
        EXPECT_NEAR(c.m_anchor.GetArrayAnchor(1)->m_dFs, planned, 1e-6)
            << "method " << method << " form " << form;
      }
    }
}

// Read again from the file (which keeps the last stage's required force
// only): every stage's comes back from the check run on a copy, unless an
// input changed since.
TEST_F(CutAnchorTest, AReopenedStudyGetsEveryStagesRequiredForce) {
  TwoGrounds site(kOld, kPlanned, kSlipOld, kSlipPlanned);
  CCutAnchorData c = Works(site, 100);
  c.m_anchor.m_dPlanFs = site.OwnFs(site.plan) + 0.3;
  std::string msg;
  ASSERT_TRUE(RunCutAnchorCheck(c, &site.list, &msg)) << msg;
  const long n = c.m_anchor.GetSizeAllAnchor();
  ASSERT_GT(n, 2);
  for (const double planFs : {c.m_anchor.m_dPlanFs, c.m_anchor.m_dPlanFs + 0.1}) {
    CCutAnchorData r;
    r.m_anchor.FromBytes(c.m_anchor.ToBytes());
    r.m_project.FromBytes(c.m_project.ToBytes());
    r.m_project.m_pCase = &site.plan;
    r.m_project.GetBase()->m_pBaseCase = &site.base;
    r.m_project.GetBase()->m_pPlanCase = &site.plan;
    r.m_anchor.m_pCase = &site.base;
    ASSERT_FALSE(qv::isvalids(r.m_anchor.GetArrayAnchor(1)->m_dRequiredTd));  // not in the file
    r.m_anchor.m_dPlanFs = planFs;
    RestoreStageRequiredTd(r, &site.list);
    const bool same = planFs == c.m_anchor.m_dPlanFs;
    for (long i = 1; i + 1 < n; ++i)
      if (same)
        EXPECT_EQ(r.m_anchor.GetArrayAnchor(i)->m_dRequiredTd, c.m_anchor.GetArrayAnchor(i)->m_dRequiredTd)
            << i;
      else EXPECT_FALSE(qv::isvalids(r.m_anchor.GetArrayAnchor(i)->m_dRequiredTd)) << i;
  }
}

TEST_F(CutAnchorTest, BadInputIsRefusedNamingTheField) {
  struct Case {
    const char* what;
    const char* expect;
    double upper, lower, x0, x1, theta;
    bool swapGrounds, noBase;
  } cases[] = {
      {"upper not above lower", "切土開始標高", 10, 10, 19, 23, 20, false, false},
      {"head below the end of the cut", "切土終了標高", 30, 14, 19, 23, 20, false, false},
      {"head above the old ground", "現況地形より上", 30, 10, 19, 23, 20, true, false},
      {"θ out of range", "打設角", 30, 10, 19, 23, 95, false, false},
      {"row beyond the slip", "すべり面と交わりません", 30, 10, 40, 40, 20, false, false},
      {"range off the ground", "地形線の外", 30, 10, 50, 70, 20, false, false},
      {"no base case", "現況地形のケース", 30, 10, 19, 23, 20, false, true},
  };
  for (const auto& k : cases) {
    TwoGrounds site = k.swapGrounds ? TwoGrounds(kPlanned, kOld, kSlipPlanned, kSlipOld)
                                    : TwoGrounds(kOld, kPlanned, kSlipOld, kSlipPlanned);
    CCutAnchorData c = Works(site, 300, k.upper, k.lower);
    CAnchorStepInfo& s = *c.m_anchor.m_steps[0];
    s.m_dFromX = k.x0, s.m_dToX = k.x1, s.m_dTheta = k.theta;
    if (k.noBase) c.m_project.GetBase()->m_pBaseCase = nullptr;
    std::string msg;
    EXPECT_FALSE(RunCutAnchorCheck(c, &site.list, &msg)) << k.what;
    EXPECT_NE(msg.find(k.expect), std::string::npos) << k.what << ": " << msg;
    EXPECT_EQ(c.m_anchor.GetSizeAllAnchor(), 0) << k.what;
    EXPECT_EQ(c.m_project.GetBase()->GetSize(), 0) << k.what;
  }
}

}  // namespace

// Choosing a stage in the list makes it the one the view draws (the anchors
// installed so far on that stage's ground) and the anchor-force pages print.
TEST_F(CutAnchorTest, ChoosingAStageRowMakesItTheCurrentStage) {
  TwoGrounds site(kOld, kPlanned, kSlipOld, kSlipPlanned);
  CTaisakukou t;
  t.m_pCase = &site.plan;
  Construction(t).m_pCutAnchor = std::make_unique<CCutAnchorData>(Works(site, 300));
  const auto saved = CTaisakukou::SetSiteCaseLister([&site] {
    return std::vector<CCase*>{&site.plan, &site.base};
  });
  auto form = qv::MakeStudyForm(CTaisakukou::kCutAnchorStage, t, &site.list);
  std::string msg;
  ASSERT_TRUE(form->Calculate(&msg)) << msg;
  const CAnchorData& d = Construction(t).m_pCutAnchor->m_anchor;
  const CProjectLineBase* b = Construction(t).m_pCutAnchor->m_project.GetBase();
  EXPECT_EQ(form->ShownRow(), 4);  // after a check: the end of the cut
  for (int row : {2, 0, 4}) {
    t.m_bDrawing = 0;
    ASSERT_TRUE(form->ChooseRow(row)) << row;
    EXPECT_EQ(d.m_nCurIndex, row);
    EXPECT_EQ(b->m_nCurStage, row);
    EXPECT_EQ(t.m_bDrawing, 1);
    EXPECT_EQ(form->ShownRow(), row);
  }
  // Stage 2 stands at 16: the printed frame picks it by the reference point.
  ASSERT_TRUE(form->ChooseRow(2));
  EXPECT_EQ(b->StageNearestReference(), 2);
  EXPECT_FALSE(form->ChooseRow(5));
  EXPECT_FALSE(form->ChooseRow(-1));
  EXPECT_EQ(d.m_nCurIndex, 2);
  CTaisakukou::SetSiteCaseLister(saved);
}
