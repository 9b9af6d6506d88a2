// Head-end terms of the Janbu methods: crack water, crown-crack zone and
// the earth pressure of a collapse zone, on a slip surface whose head is a
// steep straight section from (46, 12) up to the crown at (50, 20).

#include <gtest/gtest.h>

#include <cmath>

#include "lib/engine/calc_driver.h"
#include "lib/engine/head_terms.h"
#include "lib/engine/slice_list.h"
#include "site_fixture.h"

namespace qv::engine {
namespace {

class ShinJanbu : public ::testing::Test {
 protected:
  void SetUp() override {
    CSliceList::m_bEnRegDist = 1;
    CSliceList::m_regDist = 0.5;
    CCase::SetGanmaW(9.81);
    s.face->RemoveAll();
    s.face->SetOR(kNoValue, kNoValue, kNoValue);
    int i = 0;
    for (auto p : {CDPoint(12, 10), CDPoint(30, 5), CDPoint(46, 12), CDPoint(50, 20)})
      s.face->InsertPoint(i++, p, 0, 2, 0);
  }
  // The case as type (type, janbu), sliced and calculated.
  double Fs(int type, int janbu, CSliceList& sl, double* fsE = nullptr) {
    s.kase.m_nCalcType = type;
    s.kase.m_nJanbuType = janbu;
    EXPECT_EQ(sl.SetSliceArray(&s.list, &s.kase), 0);
    CCalcDriver d;
    d.CreateCalc(&s.kase);
    d.SetDataPtr(&s.kase, &s.list);
    double n = kNoValue, e = kNoValue;
    d.KeisanFs(&n, &e, &sl);
    if (fsE) *fsE = e;
    return n;
  }
  void SetCollapseZone(double h, double hw) {
    s.kase.m_dCollapseWall = h;
    s.kase.m_dCollapseWall2 = hw;
    s.kase.m_dCollapseAngle = 30;
    s.kase.m_dCollapseGammaT = 18;
    s.kase.m_dCollapseGammaSat = 20;
  }
  testing::Site s;
};

TEST(HeadTerms, HandComputedTerms) {
  CCase c;
  c.m_nCalcType = 5;
  c.m_bHeadCrack = 1;
  c.m_dHeadCrack = 2;
  EXPECT_NEAR(HeadTermsOf(c, 9.81, 0).term1, 19.62, 1e-12);
  c.m_bHeadCrack = 0;
  EXPECT_FALSE(HeadTermsOf(c, 9.81, 0).crack);

  c.m_nCalcType = 6;
  c.m_nJanbuType = 0;
  c.m_dCrownCrack = 3;
  struct {
    double given, water;
  } waters[] = {{1, 1}, {kNoValue, 3}, {5, 3}, {-1, 0}};  // missing: full; held to the depth
  for (auto w : waters) {
    c.m_dCrownCrack2 = w.given;
    const HeadTerms h = HeadTermsOf(c, 9.81, 0.2);
    EXPECT_DOUBLE_EQ(h.water, w.water) << w.given;
    EXPECT_NEAR(h.term1, 0.5 * 9.81 * w.water * w.water, 1e-12);
    EXPECT_EQ(h.term2, 0.0);
    EXPECT_EQ(h.term3, 0.0);
  }

  // Single slide: wall 4 m, 1 m of water, fill φ 30°, γt 18, γsat 20.
  c.m_nJanbuType = 2;
  c.m_dCollapseWall = 4;
  c.m_dCollapseWall2 = 1;
  c.m_dCollapseAngle = 30;
  c.m_dCollapseGammaT = 18;
  c.m_dCollapseGammaSat = 20;
  // Effective stress integral ½·18·3² + 18·3·1 + ½·(20 − 9.81)·1² = 140.095.
  HeadTerms h = HeadTermsOf(c, 9.81, 0.15);
  EXPECT_NEAR(h.term1, 4.905, 1e-12);
  EXPECT_NEAR(h.coef, 1.0 / 3.0, 1e-12);
  EXPECT_NEAR(h.term2, 140.095 / 3.0, 1e-9);
  // Mononobe–Okabe at kh 0.15: K_AE = 0.432938343.
  EXPECT_NEAR(SeismicActiveCoefficient(30, 0.15), 0.4329383431, 1e-9);
  EXPECT_NEAR(h.term3, (0.4329383431127 - 1.0 / 3.0) * 140.095, 1e-8);
  EXPECT_NEAR(SeismicActiveCoefficient(30, 0.0), ActiveCoefficient(30), 1e-14);
  EXPECT_EQ(HeadTermsOf(c, 9.81, 0).term3, 0.0);
  // Integrated slide: the fill moves with the mass; only its water pushes.
  c.m_nJanbuType = 3;
  h = HeadTermsOf(c, 9.81, 0.15);
  EXPECT_NEAR(h.term1, 4.905, 1e-12);
  EXPECT_EQ(h.term2, 0.0);
  EXPECT_EQ(h.coef, 0.0);
  // No wall: no crack at all.
  c.m_dCollapseWall = 0;
  EXPECT_FALSE(HeadTermsOf(c, 9.81, 0.15).crack);
}

TEST_F(ShinJanbu, WithoutCrackEveryTypeIsSimplifiedJanbu) {
  CSliceList base;
  const double janbu = Fs(5, -1, base);
  ASSERT_TRUE(isvalids(janbu));
  s.kase.m_dCrownCrack = 0;
  s.kase.m_dCollapseWall = kNoValue;
  for (int j = 0; j < 4; ++j) {
    CSliceList sl;
    EXPECT_DOUBLE_EQ(Fs(6, j, sl), janbu) << j;
    EXPECT_FALSE(sl.m_bCrack) << j;
    EXPECT_EQ(sl.m_dEndTerm1, kNoValue) << j;
    EXPECT_EQ(sl.m_dEndTerm2, 0.0) << j;
  }
}

TEST_F(ShinJanbu, CrownCrackTakesTheCohesionWithinItsDepth) {
  s.kase.m_dCrownCrack = 3;
  s.kase.m_dCrownCrack2 = 0;  // dry crack
  CSliceList sl, plain;
  const double fs = Fs(6, 1, sl);
  const double janbu = Fs(5, -1, plain);
  ASSERT_EQ(sl.GetSize(), plain.GetSize());
  // The crack range is the head section: 4 m wide, 8.944 m long.
  ASSERT_TRUE(sl.m_bCrack);
  EXPECT_EQ(sl.m_nCrackLast, sl.GetSize() - 1);
  EXPECT_EQ(sl.GetSlicePtr(sl.m_nCrackFirst)->Core().x0, 46.0);
  EXPECT_NEAR(sl.m_dWidthTerm, 4.0, 1e-9);
  EXPECT_NEAR(sl.m_dLengthTerm, std::sqrt(80.0), 1e-9);
  EXPECT_EQ(sl.m_dEndTerm1, 0.0);
  // Bases above 20 − 3 = 17 m lose their cohesion, the others keep it.
  int cracked = 0;
  for (int i = 0; i < sl.GetSize(); ++i) {
    const Slice& a = sl.Core().slices[i];
    const bool inZone = 0.5 * (a.yb0 + a.yb1) >= 17.0;
    EXPECT_EQ(a.c, inZone ? 0.0 : plain.Core().slices[i].c) << i;
    cracked += inZone;
  }
  EXPECT_GT(cracked, 0);
  EXPECT_LT(fs, janbu);
  // The core takes the cohesion off by itself, as the repeated-arc search
  // calls it on slices that still carry it.
  s.kase.m_nCalcType = 6;
  s.kase.m_nJanbuType = 1;
  CCalcDriver d;
  d.SetDataPtr(&s.kase, &s.list);
  MethodParams p;
  ASSERT_TRUE(d.MethodFor(&plain, &p));
  EXPECT_EQ(p.crackZoneDepth, 3.0);
  EXPECT_NEAR(ComputeFs(plain.Core(), p, State::kNormal).fs, fs, 1e-12);
  // Water in the crack pushes the mass further.
  s.kase.m_dCrownCrack2 = 2;
  CSliceList wet;
  EXPECT_LT(Fs(6, 1, wet), fs);
  EXPECT_NEAR(wet.m_dEndTerm1, 0.5 * 9.81 * 4, 1e-12);
}

TEST_F(ShinJanbu, InitialSlideShowsTheCrackRangeAsOneSlice) {
  s.kase.m_dCrownCrack = 3;
  s.kase.m_dCrownCrack2 = 1.5;
  s.kase.m_bQuake = 1;
  s.kase.m_dKh = 0.1;
  CSliceList irregular, initial;
  double eIrr, eIni;
  const double fIrr = Fs(6, 1, irregular, &eIrr);
  const double fIni = Fs(6, 0, initial, &eIni);
  EXPECT_DOUBLE_EQ(fIni, fIrr);
  EXPECT_DOUBLE_EQ(eIni, eIrr);
  const int a = initial.m_nCrackFirst, b = initial.m_nCrackLast;
  ASSERT_LT(a, b);
  double S = 0, T = 0, Se = 0, Te = 0;
  for (int i = a; i <= b; ++i) {
    const RESULTSLICE& r = irregular.GetSlicePtr(i)->GetResult();
    S += r.S;
    T += r.T;
    Se += r.Se;
    Te += r.Te;
  }
  const RESULTSLICE& head = initial.GetSlicePtr(a)->GetResult();
  EXPECT_NEAR(head.S, S, 1e-9);
  EXPECT_NEAR(head.T, T, 1e-9);
  EXPECT_NEAR(head.Se, Se, 1e-9);
  EXPECT_NEAR(head.Te, Te, 1e-9);
  for (int i = a + 1; i <= b; ++i) EXPECT_EQ(initial.GetSlicePtr(i)->GetResult().S, 0.0);
  EXPECT_NEAR(initial.GetTotalS(), irregular.GetTotalS(), 1e-9);
  EXPECT_NEAR(initial.GetTotalTTe(), irregular.GetTotalTTe(), 1e-9);
  // A single circle, all crack range, keeps its slices' own forces.
  s.SetCircle(30, 32, 26);
  CSliceList circle1, circle0;
  Fs(6, 1, circle1);
  Fs(6, 0, circle0);
  ASSERT_GT(circle0.GetSize(), 1);
  for (int i = 0; i < circle0.GetSize(); ++i)
    EXPECT_EQ(circle0.GetSlicePtr(i)->GetResult().S, circle1.GetSlicePtr(i)->GetResult().S) << i;
}

TEST_F(ShinJanbu, SingleSlideBalancesTheSumsWithTheHeadTerms) {
  SetCollapseZone(4, 1);
  s.kase.m_bQuake = 1;
  s.kase.m_dKh = 0.15;
  CSliceList sl;
  double fsE;
  const double fs = Fs(6, 2, sl, &fsE);
  EXPECT_NEAR(sl.m_dEndTerm1, 4.905, 1e-12);
  EXPECT_NEAR(sl.m_dEndTerm2, 140.095 / 3.0, 1e-9);
  EXPECT_NEAR(sl.m_dEndTerm3, (0.4329383431127 - 1.0 / 3.0) * 140.095, 1e-8);
  EXPECT_NEAR(sl.m_dEndCoef, 1.0 / 3.0, 1e-12);
  // The printed sums: Fs = f0 · ΣS / (ΣT + term1 + term2), and seismic with term3.
  EXPECT_NEAR(fs, sl.m_dF0 * sl.GetTotalS() / (sl.GetTotalT() + sl.m_dEndTerm1 + sl.m_dEndTerm2), 1e-9);
  EXPECT_NEAR(
      fsE, sl.m_dF0 * sl.GetTotalSe() / (sl.GetTotalTTe() + sl.m_dEndTerm1 + sl.m_dEndTerm2 + sl.m_dEndTerm3),
      1e-9);
  // No cohesion is taken off under a collapse zone.
  CSliceList plain;
  Fs(5, -1, plain);
  for (int i = 0; i < sl.GetSize(); ++i) EXPECT_EQ(sl.Core().slices[i].c, plain.Core().slices[i].c);
  // The integrated slide has the water alone and stands better.
  CSliceList whole;
  EXPECT_GT(Fs(6, 3, whole), fs);
  EXPECT_EQ(whole.m_dEndTerm2, 0.0);
  EXPECT_TRUE(whole.m_bCrack);

  // The restraint force vanishes at the factor, in both forms.
  s.kase.m_nJanbuType = 2;
  CCalcDriver d;
  d.CreateCalc(&s.kase);
  d.SetDataPtr(&s.kase, &s.list);
  for (int bunbo : {0, 1}) {
    s.kase.SetIsBunbo(bunbo);
    double pn, pe;
    d.KeisanPr(&pn, &pe, fs, fsE, &sl);
    EXPECT_NEAR(pn, 0.0, 1e-7) << bunbo;
    EXPECT_NEAR(pe, 0.0, 1e-7) << bunbo;
  }

  // A single circle has its whole mass as crack range, and the same balance.
  s.SetCircle(30, 32, 26);
  CSliceList circle;
  const double fc = Fs(6, 2, circle);
  EXPECT_TRUE(circle.m_bCrack);
  EXPECT_EQ(circle.m_nCrackFirst, 0);
  EXPECT_EQ(circle.m_nCrackLast, circle.GetSize() - 1);
  EXPECT_NEAR(
      fc, circle.m_dF0 * circle.GetTotalS() / (circle.GetTotalT() + circle.m_dEndTerm1 + circle.m_dEndTerm2),
      1e-9);
}

TEST_F(ShinJanbu, AVerticalHeadSectionMakesTheNextSectionTheCrackRange) {
  s.face->RemoveAll();
  int i = 0;
  for (auto p : {CDPoint(12, 10), CDPoint(30, 5), CDPoint(46, 12), CDPoint(46, 20)})
    s.face->InsertPoint(i++, p, 0, 2, 0);
  CSliceList dry, wet;
  const double fsDry = Fs(5, -1, dry);
  ASSERT_TRUE(dry.m_bCrack);
  EXPECT_EQ(dry.m_nCrackLast, dry.GetSize() - 1);
  EXPECT_EQ(dry.GetSlicePtr(dry.m_nCrackFirst)->Core().x0, 30.0);
  EXPECT_NEAR(dry.m_dWidthTerm, 16.0, 1e-9);
  EXPECT_EQ(dry.m_dEndTerm1, 0.0);  // a crack without water: a force of 0
  s.kase.m_bHeadCrack = 1;
  s.kase.m_dHeadCrack = 8;
  const double fsWet = Fs(5, -1, wet);
  EXPECT_NEAR(wet.m_dEndTerm1, 0.5 * 9.81 * 64, 1e-9);
  EXPECT_NEAR(fsWet, wet.m_dF0 * wet.GetTotalS() / (wet.GetTotalT() + wet.m_dEndTerm1), 1e-9);
  EXPECT_LT(fsWet, fsDry);
}

TEST_F(ShinJanbu, SingleSlideNeedsTheFillOfTheCollapseZone) {
  CCalcDriver d;
  s.kase.m_nCalcType = 6;
  s.kase.m_nJanbuType = 2;
  SetCollapseZone(4, 1);
  d.SetDataPtr(&s.kase, &s.list);
  EXPECT_EQ(d.CheckCaseParams(), 1);
  s.kase.m_dCollapseGammaSat = kNoValue;
  EXPECT_EQ(d.CheckCaseParams(), 0);
  s.kase.m_nJanbuType = 3;  // the integrated slide does without it
  d.SetDataPtr(&s.kase, &s.list);
  EXPECT_EQ(d.CheckCaseParams(), 1);
}

}  // namespace
}  // namespace qv::engine
