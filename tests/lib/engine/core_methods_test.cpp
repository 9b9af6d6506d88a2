#include <gtest/gtest.h>

#include <cmath>

#include "lib/engine/core/methods.h"
#include "core_fixtures.h"

namespace qv::engine {
namespace {

using testing::FlatSite;
using testing::SlopeSite;
using testing::Slices;

constexpr Method kAll[] = {Method::kFellenius, Method::kModifiedFellenius, Method::kBishop, Method::kJanbu};

double Fs(SliceSet& set, Method m, double kh = 0, State st = State::kNormal) {
  MethodParams p;
  p.method = m;
  p.kh = kh;
  return ComputeFs(set, p, st).fs;
}

// Two slices by hand: flat ground y = 10, a V-shaped surface
// (2,10) – (4,6) – (8,10), γ = 20, c = 10, φ = 30°, water at y = 8.
TEST(CoreMethods, TwoSlicesByHand) {
  const Section sec = FlatSite({10, 30, 20, 20}, 8.0);
  SliceSet set = Slices(sec, SlipSurface::MakePolyline({{2, 10}, {4, 6}, {8, 10}}), 0);
  ASSERT_EQ(set.size(), 4u);  // the water line at y = 8 cuts both sections
  const double t = std::tan(30 * kPi / 180), gw = 9.81;
  // Hand sums per quarter: base from (x0,y0) to (x1,y1), soil from the base to 10.
  struct Q {
    double x0, y0, x1, y1;
  } qs[] = {{2, 10, 3, 8}, {3, 8, 4, 6}, {4, 6, 6, 8}, {6, 8, 8, 10}};
  double sT = 0, sF = 0, sM = 0;
  for (const auto& q : qs) {
    const double b = q.x1 - q.x0, dy = q.y1 - q.y0, l = std::hypot(b, dy);
    const double sinA = dy / l, cosA = b / l;  // the mass slides left: rising to the right drives
    const double ym = 0.5 * (q.y0 + q.y1);
    const double W = 20 * (10 - ym) * b, u = std::max(0.0, gw * (8 - ym));
    sT += W * sinA;
    sF += 10 * l + (W * cosA - u * l) * t;
    sM += 10 * l + (W - u * b) * cosA * t;
  }
  EXPECT_NEAR(Fs(set, Method::kFellenius), sF / sT, 1e-12);
  EXPECT_NEAR(Fs(set, Method::kModifiedFellenius), sM / sT, 1e-12);
  const SliceSums sums = Sum(set);  // the last run was modified Fellenius
  EXPECT_NEAR(sums.s, sM, 1e-9);
  EXPECT_NEAR(sums.t, sT, 1e-9);
}

TEST(CoreMethods, FrictionlessCircleWithoutWaterGivesOneFactorForAllCircularMethods) {
  const Section sec = SlopeSite(25, 0, 30, 0, false);
  SliceSet set = Slices(sec, SlipSurface::MakeCircle(30, 32, 26), 0.5);
  const double f = Fs(set, Method::kFellenius);
  ASSERT_TRUE(isvalids(f));
  EXPECT_NEAR(Fs(set, Method::kModifiedFellenius), f, 1e-12);
  EXPECT_NEAR(Fs(set, Method::kBishop), f, 1e-9);
}

TEST(CoreMethods, JanbuCorrectionFactorByMaterial) {
  struct Case {
    double c, phi, b1;
  } cases[] = {{20, 0, 0.69}, {0, 30, 0.31}, {10, 25, 0.50}};
  for (const auto& k : cases) {
    const Section sec = SlopeSite(k.c, k.phi, k.c, k.phi);
    SliceSet set = Slices(sec, SlipSurface::MakeCircle(30, 32, 26));
    const double r = set.chordDepth / set.chordLength;
    const double f0 = 1 + k.b1 * (r - 1.4 * r * r);
    EXPECT_NEAR(JanbuF0(set), f0, 1e-9) << k.c << " " << k.phi;
    MethodParams p;
    p.method = Method::kJanbu;
    const FsResult res = ComputeFs(set, p, State::kNormal);
    EXPECT_NEAR(res.f0, f0, 1e-9);
    EXPECT_NEAR(res.fs / res.f0, Sum(set).s / Sum(set).t, 1e-9);  // F0 from horizontal equilibrium
  }
}

TEST(CoreMethods, BishopSatisfiesItsOwnEquation) {
  const Section sec = SlopeSite();
  SliceSet set = Slices(sec, SlipSurface::MakeCircle(30, 32, 26));
  MethodParams p;
  p.method = Method::kBishop;
  const FsResult r = ComputeFs(set, p, State::kNormal);
  ASSERT_TRUE(isvalids(r.fs));
  double num = 0, den = 0;
  for (const auto& s : set.slices) {
    const double m = std::max(kMinMAlpha, s.cosA + s.sinA * s.tanPhi / r.fs);
    num += (s.c * s.b + (s.w + s.q - s.u * s.b) * s.tanPhi) / m;
    den += (s.w + s.q) * s.sinA;
  }
  EXPECT_NEAR(r.fs, num / den, 1e-8);
  EXPECT_GT(r.fs, Fs(set, Method::kFellenius));  // the usual order on a circle
}

TEST(CoreMethods, SeismicStateReducesToNormalWithoutKhAndLowersFsWithIt) {
  const Section sec = SlopeSite();
  for (Method m : kAll) {
    SliceSet set = Slices(sec, SlipSurface::MakeCircle(30, 32, 26));
    const double fn = Fs(set, m);
    EXPECT_NEAR(Fs(set, m, 0.0, State::kSeismic), fn, 1e-9);
    EXPECT_LT(Fs(set, m, 0.15, State::kSeismic), fn);
  }
}

TEST(CoreMethods, SeismicFelleniusOnACircleUsesTheMomentArm) {
  const Section sec = FlatSite({10, 20, 18, 18});
  SliceSet set = Slices(sec, SlipSurface::MakeCircle(20, 15, 8));
  const double kh = 0.2, t = std::tan(20 * kPi / 180);
  double S = 0, T = 0;
  for (const auto& s : set.slices) {
    S += 10 * s.l + (s.w * s.cosA - kh * s.w * s.sinA) * t;
    T += s.w * s.sinA + kh * s.w * (15 - s.gy) / 8;
  }
  EXPECT_NEAR(Fs(set, Method::kFellenius, kh, State::kSeismic), S / T, 1e-12);
}

TEST(CoreMethods, RequiredForceVanishesAtTheSafetyFactorInBothForms) {
  const Section sec = SlopeSite();
  for (Method m : kAll) {
    for (State st : {State::kNormal, State::kSeismic}) {
      SliceSet set = Slices(sec, SlipSurface::MakeCircle(30, 32, 26));
      MethodParams p;
      p.method = m;
      p.kh = 0.15;
      const double fs = ComputeFs(set, p, st).fs;
      for (bool denom : {false, true}) {
        SCOPED_TRACE(::testing::Message()
                     << static_cast<int>(m) << " state " << static_cast<int>(st) << " denom " << denom);
        EXPECT_NEAR(RequiredForce(set, p, st, fs, denom), 0.0, 1e-7);
        const double up = RequiredForce(set, p, st, fs * 1.2, denom);
        EXPECT_GT(up, 0.0);
        EXPECT_LT(RequiredForce(set, p, st, fs * 0.8, denom), 0.0);
        EXPECT_EQ(RequiredForce(set, p, st, 0.0, denom), kNoValue);
        EXPECT_EQ(RequiredForce(set, p, st, kNoValue, denom), kNoValue);
      }
      if (m == Method::kFellenius) {
        ComputeFs(set, p, st);
        const SliceSums s = Sum(set);
        const double S = st == State::kNormal ? s.s : s.se, T = st == State::kNormal ? s.t : s.tte;
        const double pfs = 1.5;
        EXPECT_NEAR((S + RequiredForce(set, p, st, pfs, false)) / T, pfs, 1e-12);
        EXPECT_NEAR(S / (T - RequiredForce(set, p, st, pfs, true)), pfs, 1e-12);
      }
    }
  }
}

TEST(CoreMethods, BackAnalysisLineReproducesTheAssumedFactor) {
  const Section sec = SlopeSite();
  for (Method m : kAll) {
    SCOPED_TRACE(static_cast<int>(m));
    SliceOptions o;
    o.maxWidth = 0.5;
    o.strengths.backC = 5;
    o.strengths.backPhiDeg = 15;
    const SlipSurface surf = SlipSurface::MakeCircle(30, 32, 26, kStrengthBack);
    SliceSet set;
    ASSERT_EQ(MakeSlices(sec, surf, o, set), SliceStatus::kOk);
    MethodParams p;
    p.method = m;
    const double fa = 1.05;
    const BackLine bl = BackAnalyse(set, p, fa);
    ASSERT_TRUE(isvalids(bl.cAtZero) && isvalids(bl.tAtZero));
    ASSERT_GT(bl.cAtZero, 0);
    ASSERT_GT(bl.tAtZero, 0);
    for (double frac : {0.0, 0.3, 0.7}) {
      const double c = bl.cAtZero * frac;
      const double t = TanPhiFromC(set, p, fa, c);
      // Janbu's b1 jumps where c reaches 0, so its line is not continuous there.
      if (m != Method::kJanbu || c > 0) {
        EXPECT_NEAR(CFromTanPhi(set, p, fa, t), c, 1e-7);
      }
      o.strengths.backC = c;
      o.strengths.backPhiDeg = std::atan(t) * 180 / kPi;
      SliceSet on;
      MakeSlices(sec, surf, o, on);
      EXPECT_NEAR(ComputeFs(on, p, State::kNormal).fs, fa, 1e-7) << "c = " << c;
    }
  }
}

// The V of TwoSlicesByHand with the water at the ground: on the steep
// section (tan α = 2) the pore force u·l exceeds W cos α.  Two slices by
// hand, each base midpoint 2 below the water:
//   A  x 2..4  b 2  l √20  W 80   sin α −2/√5  (resists, at the toe)
//   B  x 4..8  b 4  l √32  W 160  sin α +1/√2
// Fellenius with the clip takes max(N − U, 0) (seismic: max(N − Ne − U, 0));
// modified Fellenius's (W − u·b) cos α stays positive and is unchanged.
TEST(CoreMethods, NegativeEffectiveNormalForceIsTakenAsZeroOnlyWhenClipped) {
  const Section sec = FlatSite({10, 30, 20, 20}, 10.0);
  SliceSet set = Slices(sec, SlipSurface::MakePolyline({{2, 10}, {4, 6}, {8, 10}}), 0);
  ASSERT_EQ(set.size(), 2u);
  const double t = std::tan(30 * kPi / 180), u = 9.81 * 2, kh = 0.2;
  struct S {
    double b, l, w, sinA, cosA;
  } hand[] = {{2, std::sqrt(20.0), 80, -4 / std::sqrt(20.0), 2 / std::sqrt(20.0)},
              {4, std::sqrt(32.0), 160, 4 / std::sqrt(32.0), 4 / std::sqrt(32.0)}};
  ASSERT_LT(hand[0].w * hand[0].cosA - u * hand[0].l, 0.0);  // slice A: N < U
  ASSERT_GT(hand[1].w * hand[1].cosA - u * hand[1].l, 0.0);
  auto handFs = [&](bool clip, bool seismic) {
    double sS = 0, sT = 0;
    for (const S& h : hand) {
      const double ne = seismic ? kh * h.w * h.sinA : 0.0;
      double eff = h.w * h.cosA - ne - u * h.l;
      if (clip) eff = std::max(eff, 0.0);
      sS += 10 * h.l + eff * t;
      sT += h.w * h.sinA + (seismic ? kh * h.w * h.cosA : 0.0);
    }
    return sS / sT;
  };
  for (bool seismic : {false, true}) {
    SCOPED_TRACE(seismic ? "seismic" : "normal");
    const State st = seismic ? State::kSeismic : State::kNormal;
    MethodParams p;
    p.kh = kh;
    const double asIs = ComputeFs(set, p, st).fs;
    p.clipNU = true;
    const double clipped = ComputeFs(set, p, st).fs;
    EXPECT_NEAR(asIs, handFs(false, seismic), 1e-12);
    EXPECT_NEAR(clipped, handFs(true, seismic), 1e-12);
    EXPECT_GT(clipped, asIs);
    EXPECT_EQ(ComputeFsOnly(set, p, st).fs, clipped);
    // The restraint force and the back-analysis take the same sums.
    EXPECT_NEAR(RequiredForce(set, p, st, clipped, false), 0.0, 1e-9);
    p.method = Method::kModifiedFellenius;
    const double modified = ComputeFs(set, p, st).fs;
    p.clipNU = false;
    EXPECT_EQ(ComputeFs(set, p, st).fs, modified);
  }
  // With the water at y = 8 no slice has N < U: the clip changes nothing.
  const Section low = FlatSite({10, 30, 20, 20}, 8.0);
  SliceSet dry = Slices(low, SlipSurface::MakePolyline({{2, 10}, {4, 6}, {8, 10}}), 0);
  MethodParams p;
  const double asIs = ComputeFs(dry, p, State::kNormal).fs;
  for (const Slice& s : dry.slices) ASSERT_GT(s.n - s.uForce, 0.0);
  p.clipNU = true;
  EXPECT_EQ(ComputeFs(dry, p, State::kNormal).fs, asIs);
}

TEST(CoreMethods, BackAnalysisWithTheClipReproducesTheAssumedFactor) {
  const Section sec = FlatSite({10, 30, 20, 20}, 10.0);
  SliceOptions o;
  o.maxWidth = 0;
  const SlipSurface surf =
      SlipSurface::MakePolyline({{2, 10}, {4, 6}, {8, 10}}, {kStrengthBack, kStrengthBack});
  SliceSet set;
  ASSERT_EQ(MakeSlices(sec, surf, o, set), SliceStatus::kOk);
  MethodParams p;
  p.clipNU = true;
  const double fa = 1.1;
  const BackLine bl = BackAnalyse(set, p, fa);
  ASSERT_TRUE(isvalids(bl.cAtZero) && isvalids(bl.tAtZero));
  o.strengths.backC = 0;
  o.strengths.backPhiDeg = std::atan(bl.tAtZero) * 180 / kPi;
  SliceSet on;
  ASSERT_EQ(MakeSlices(sec, surf, o, on), SliceStatus::kOk);
  EXPECT_NEAR(ComputeFs(on, p, State::kNormal).fs, fa, 1e-9);
}

TEST(CoreMethods, NoDrivingForceGivesNoFactor) {
  // A symmetric bowl on flat ground: the sliding forces cancel.
  const Section sec = FlatSite({10, 20, 18, 18});
  SliceSet set = Slices(sec, SlipSurface::MakePolyline({{10, 10}, {15, 5}, {20, 10}}), 0);
  for (Method m : {Method::kFellenius, Method::kBishop})
    EXPECT_EQ(Fs(set, m), kNoValue) << static_cast<int>(m);
}

}  // namespace
}  // namespace qv::engine

namespace qv::engine {
namespace {

// Under an impounded-water reference level a submerged slope weighs its
// buoyant weight and carries no excess pore pressure: the same factor as a
// dry slope of unit weight γsat − γw.
TEST(CoreMethods, ReferenceLevelMakesASubmergedSlopeBuoyant) {
  SectionInput wet;
  wet.terrain = {{0, 10}, {20, 10}, {40, 20}, {70, 20}};
  wet.base = 0;
  wet.materials = {{8, 25, 18, 19}, {15, 18, 17, 18.5}};
  wet.layers = {{{}, 0}, {{{0, 7}, {70, 12}}, 1}};
  wet.water = {{0, 30}, {70, 30}};
  SectionInput dry = wet;
  dry.water.clear();
  for (auto& m : dry.materials) m.gammaT = m.gammaSat = m.gammaSat - 9.81;
  const Section ws = *Section::Build(wet), ds = *Section::Build(dry);
  const SlipSurface surf = SlipSurface::MakeCircle(30, 32, 26);
  SliceOptions o;
  o.maxWidth = 0.5;
  o.referenceLevel = 30;
  SliceSet a, b;
  ASSERT_EQ(MakeSlices(ws, surf, o, a), SliceStatus::kOk);
  o.referenceLevel = kNoValue;
  ASSERT_EQ(MakeSlices(ds, surf, o, b), SliceStatus::kOk);
  for (Method m : kAll) EXPECT_NEAR(Fs(a, m), Fs(b, m), 1e-9) << static_cast<int>(m);
  // The inertia force still acts on the saturated mass.
  EXPECT_LT(Fs(a, Method::kFellenius, 0.1, State::kSeismic), Fs(b, Method::kFellenius, 0.1, State::kSeismic));
}

}  // namespace
}  // namespace qv::engine
