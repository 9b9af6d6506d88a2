// The Newmark analysis on a site: the yield coefficient with peak and
// residual strengths (the seismic Fs there is 1), the repeated-arc kind's
// ky list and its selected arc's sliding, the R/a kind on an
// arc–straight–arc surface, and the method checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include <cmath>

#include "lib/engine/calc_driver.h"
#include "lib/engine/repeat_fixture.h"
#include "lib/engine/slice_list.h"
#include "lib/planning/newmark/newmark_analysis.h"
#include "lib/planning/newmark/newmark_form.h"
#include "lib/planning/newmark/newmark_common.h"

namespace qv {
namespace {

using engine::testing::RepeatSite;
using engine::testing::Site;

// Residual strengths below the peak ones; the upper stratum's peak given.
void SetStrengths(Site& s) {
  s.upper->SetValue(11, 9);
  s.upper->SetValue(12, 26);
  s.upper->SetValue(13, 6);
  s.upper->SetValue(14, 22);
  s.lower->SetValue(13, 12);  // φ residual not given: the stratum's 18°
}

// A rectangular pulse of amplitude kh (0.01 s samples, 1 s), then 9 s at rest.
engine::newmark::Accelerogram Pulse(double kh) {
  engine::newmark::Accelerogram a;
  a.name = "pulse";
  for (int i = 0; i <= 1000; ++i) {
    a.t.push_back(0.01 * i);
    a.a.push_back(i <= 100 ? kh * CCase::GetGalUnit() : 0.0);
  }
  return a;
}

double SeismicFs(Site& s, double kh) {
  s.kase.m_dKh = kh;
  s.kase.m_bQuake = 1;
  CCalcDriver d;
  d.SetDataPtr(&s.kase, &s.list);
  d.CreateCalc(&s.kase);
  double n = 0, e = 0;
  d.KeisanFs(&n, &e, nullptr);
  return e;
}

TEST(NewmarkAnalysis, YieldCoefficientGivesFsOneWithPeakAndResidualStrengths) {
  Site s;
  s.kase.m_nCalcType = 2;
  SetStrengths(s);
  CCalcDriver d;
  d.SetDataPtr(&s.kase, &s.list);
  d.CreateCalc(&s.kase);
  const double peak = d.KeisanKhReverse(nullptr, 1.0, 0), residual = d.KeisanKhReverse(nullptr, 1.0, 1);
  ASSERT_TRUE(isvalids(peak));
  ASSERT_TRUE(isvalids(residual));
  EXPECT_LE(residual, peak);
  // The ordinary calculation with the stratum values set to the strengths
  // used gives Fs = 1 at ky.
  s.upper->SetValue(CStratumProp::kC, 9);
  s.upper->SetValue(CStratumProp::kPhi, 26);
  EXPECT_NEAR(SeismicFs(s, peak), 1.0, 1e-6);
  s.upper->SetValue(CStratumProp::kC, 6);
  s.upper->SetValue(CStratumProp::kPhi, 22);
  s.lower->SetValue(CStratumProp::kC, 12);
  EXPECT_NEAR(SeismicFs(s, residual), 1.0, 1e-6);
}

struct ArcsFixture {
  RepeatSite r;
  CNewmarkCommon nm;
  ArcsFixture() {
    r.kase.m_nCalcType = 2;
    SetStrengths(r);
    nm.SetData(nullptr, &r.list, &r.kase, &r.repeats, &r.arc);
  }
};

TEST(NewmarkAnalysis, RepeatedArcsListEveryKyAndSlideTheLeast) {
  ArcsFixture f;
  f.nm.m_bResidual = 1;
  ASSERT_EQ(CalcNewmarkArcList(f.nm), "");
  const auto& l = f.r.arc.m_newmarkArcs;
  ASSERT_GT(l.all.size(), 5u);
  for (const auto& a : l.all)
    if (isvalids(a.kyPeak) && isvalids(a.kyResidual)) {
      EXPECT_LE(a.kyResidual, a.kyPeak + 1e-12) << a.serial;
    }
  ASSERT_EQ(l.selected, l.LeastKy());
  const auto* sel = l.Selected();
  ASSERT_NE(sel, nullptr);

  // At or below ky nothing moves; above it the arc turns.
  f.nm.AddRecord(Pulse(sel->kyPeak * 0.99));
  ASSERT_EQ(CalcNewmarkRecord(f.nm), "");
  EXPECT_EQ(f.nm.GetFinalResult()->GetRot(), 0.0);
  EXPECT_EQ(f.nm.m_cont.GetRadius(), sel->r);
  EXPECT_NEAR(f.nm.m_dKyPeak, sel->kyPeak, 1e-9);
  f.nm.AddRecord(Pulse(sel->kyPeak + 0.1));
  ASSERT_EQ(CalcNewmarkRecord(f.nm), "");
  const double still = f.nm.GetFinalResult()->GetRot();
  EXPECT_GT(still, 0.0);
  EXPECT_TRUE(f.nm.HasResult());
  // Residual strength after the start: ky of the later steps is the residual one.
  EXPECT_NEAR(f.nm.GetFinalResult()->GetNowKy(), sel->kyResidual, 1e-9);

  // The moved arc recomputed after each moving step turns less: the mass
  // moves toward its rest position.
  f.nm.m_bMovedArc = 1;
  ASSERT_EQ(CalcNewmarkRecord(f.nm), "");
  EXPECT_LT(f.nm.GetFinalResult()->GetRot(), still);
  EXPECT_GT(f.nm.GetFinalResult()->GetNowKy(), sel->kyResidual);
  ASSERT_EQ(f.nm.GetFinalResult()->GetVel(), 0.0);  // it came to rest
  EXPECT_EQ(NewmarkRestRotation(f.nm), f.nm.GetFinalResult()->GetRot());
  const auto moved = MakeCalcDriverAfterMoveEnko(f.nm, NewmarkRestRotation(f.nm));
  ASSERT_TRUE(moved.has_value());
  EXPECT_EQ(moved->name, "変化後円弧");
  EXPECT_NEAR(moved->state.ky, f.nm.GetFinalResult()->GetNowKy(), 1e-9);
  // The drawn arc: its ends stay on the circle, turned by θ about the
  // centre the way the mass slides (clockwise on this slope rising to the right).
  const double theta = f.nm.GetFinalResult()->GetRot();
  const auto turned = TurnedArc(f.nm, theta);
  ASSERT_TRUE(turned.has_value());
  EXPECT_NEAR(std::hypot(turned->xl - sel->x, turned->yl - sel->y), sel->r, 1e-9);
  const double before = std::atan2(sel->yl - sel->y, sel->xl - sel->x);
  const double after = std::atan2(turned->yl - sel->y, turned->xl - sel->x);
  EXPECT_NEAR(before - after, theta, 1e-9);  // clockwise: the mass slides to the left

  // The result line names the arc analysed; the graph's motion passes
  // through every sample of the series (residual strength and moved arc on).
  const NewmarkForm form(f.nm, &f.r.list);
  char arc[128];
  std::snprintf(arc, sizeof arc, "円弧 中心 (%.3f, %.3f) R = %.3f m", sel->x, sel->y, sel->r);
  EXPECT_EQ(form.ResultText().rfind(arc, 0), 0u) << form.ResultText();
  const NewmarkForm::Series g = form.Graph();
  ASSERT_GT(g.motionT.size(), g.t.size());
  for (std::size_t i = 0; i < g.t.size(); ++i) {
    const auto at = std::find(g.motionT.begin(), g.motionT.end(), g.t[i]);
    ASSERT_NE(at, g.motionT.end()) << g.t[i];
    EXPECT_EQ(g.motionDisp[static_cast<std::size_t>(at - g.motionT.begin())], g.disp[i]);
  }
  for (std::size_t i = 1; i < g.motionDisp.size(); ++i)
    EXPECT_GE(g.motionDisp[i], g.motionDisp[i - 1] - 1e-12);
}

TEST(NewmarkAnalysis, MethodChecksNameWhatIsNeededAndChangeNothing) {
  ArcsFixture f;
  f.r.kase.m_nCalcType = 0;
  const std::string m = CalcNewmarkArcList(f.nm);
  EXPECT_NE(m.find("修正Fellenius法"), std::string::npos);
  EXPECT_TRUE(f.r.arc.m_newmarkArcs.empty());
  f.r.arc.m_key.m_nFormula = 8;  // the search's own formula decides
  EXPECT_EQ(NewmarkRepeatParamsMessage(f.r.arc, &f.r.kase), "");
  // No record: refused, nothing kept.
  EXPECT_NE(CalcNewmarkRecord(f.nm), "");
  EXPECT_FALSE(f.nm.HasResult());
  // The R/a kind on a single arc is refused.
  Site s;
  s.kase.m_nCalcType = 3;
  EXPECT_NE(NewmarkSlipParamsMessage(&s.list, &s.kase), "");
}

TEST(NewmarkAnalysis, RaKindSlidesTheArcLineArcSurface) {
  CSliceList::m_bEnRegDist = 1;
  CSliceList::m_regDist = 0.5;
  Site s;
  s.SetArcLineArc();
  ASSERT_EQ(NewmarkSlipParamsMessage(&s.list, &s.kase), "");
  CNewmarkCommon nm;
  nm.SetData(nullptr, &s.list, &s.kase, nullptr, nullptr);
  ASSERT_EQ(nm.WhatNM(), 18);
  // The R/a kind's ky is the kh at which the corrected seismic Fs is 1.
  CCalcDriver d;
  d.SetDataPtr(&s.kase, &s.list);
  d.CreateCalc(&s.kase);
  const double ky = d.KeisanKhReverse(nullptr, 1.0, 0);
  ASSERT_TRUE(isvalids(ky));
  EXPECT_NEAR(SeismicFs(s, ky), 1.0, 1e-6);

  nm.AddRecord(Pulse(ky + 0.1));
  ASSERT_EQ(CalcNewmarkRecord(nm), "");
  EXPECT_NEAR(nm.m_dKyPeak, ky, 1e-9);
  EXPECT_GT(nm.GetFinalResult()->GetDisplacement(1.0), 0.0);
  EXPECT_TRUE(nm.m_ra[0].IsCalcParamData());
  EXPECT_FALSE(nm.m_ra[1].IsCalcParamData());  // the line
  EXPECT_TRUE(nm.m_ra[2].IsCalcParamData());
  EXPECT_GT(nm.m_ra[1].GetMoment(false), 0.0);
  EXPECT_NEAR(nm.m_ra[0].m_dRa, 1.0, 1e-9);  // the toe arc leaves the line tangentially
  EXPECT_GT(nm.m_ra[2].m_dRa, 1.0);
  // Form: the result line and the graph follow the run.
  NewmarkForm form(nm, &s.list);
  EXPECT_NE(form.ResultText().find("最終変位"), std::string::npos);
  EXPECT_EQ(form.Graph().t.size(), 1001u);

  // The moved surface: nothing moves at x = 0; at x the line slides by x
  // toward the lower (left) end and each arc turns as one body, its end at
  // the line going along with it.
  const auto still = NewmarkMovedRaSurface(nm, 0.0);
  const auto moved = NewmarkMovedRaSurface(nm, 0.5);
  for (std::size_t k = 0; k < 3; ++k) {
    ASSERT_GE(still[k].size(), 2u) << k;
    ASSERT_EQ(moved[k].size(), still[k].size()) << k;
  }
  EXPECT_NEAR(still[0].back().x, still[1].front().x, 1e-9);  // the sections meet
  EXPECT_NEAR(still[1].back().y, still[2].front().y, 1e-9);
  for (std::size_t i = 0; i < still[1].size(); ++i) {
    EXPECT_NEAR(std::hypot(moved[1][i].x - still[1][i].x, moved[1][i].y - still[1][i].y), 0.5, 1e-9);
    EXPECT_LT(moved[1][i].x, still[1][i].x);
  }
  for (std::size_t k : {std::size_t{0}, std::size_t{2}}) {
    // An arc turns as one body: the spacing of its samples is kept.
    for (std::size_t i = 0; i + 1 < moved[k].size(); ++i)
      EXPECT_NEAR(std::hypot(moved[k][i + 1].x - moved[k][i].x, moved[k][i + 1].y - moved[k][i].y),
                  std::hypot(still[k][i + 1].x - still[k][i].x, still[k][i + 1].y - still[k][i].y), 1e-9);
    // Its end at the line goes along with the line, by x·R/a.
    const qv::Pt before = k == 0 ? still[k].back() : still[k].front();
    const qv::Pt after = k == 0 ? moved[k].back() : moved[k].front();
    EXPECT_NEAR(std::hypot(after.x - before.x, after.y - before.y), 0.5 * nm.m_ra[k].m_dRa, 1e-3) << k;
    EXPECT_LT(after.x, before.x) << k;
  }
}

}  // namespace
}  // namespace qv
