// Yield coefficient of a sliced mass and a circle's rigid-block coefficients.

#include <gtest/gtest.h>

#include <cmath>

#include "core_fixtures.h"
#include "lib/engine/newmark/yield.h"

using namespace qv::engine;
using namespace qv::engine::testing;
namespace nm = qv::engine::newmark;

namespace {

double SeismicFs(SliceSet& set, MethodParams p, double kh) {
  p.kh = kh;
  return ComputeFs(set, p, State::kSeismic).fs;
}

}  // namespace

TEST(NewmarkYield, SeismicFactorAtTheYieldCoefficientIsTheTarget) {
  const Section sec = SlopeSite();
  for (Method m : {Method::kFellenius, Method::kModifiedFellenius, Method::kBishop, Method::kJanbu}) {
    SliceSet set = Slices(sec, SlipSurface::MakeCircle(30, 32, 26));
    MethodParams p;
    p.method = m;
    const double fs0 = ComputeFs(set, p, State::kNormal).fs;
    ASSERT_GT(fs0, 1.0) << static_cast<int>(m);
    for (double target : {1.0, 0.5 * (1.0 + fs0)}) {
      const double ky = nm::KhReverse(set, p, target);
      ASSERT_FALSE(qv::IsNoValue(ky));
      EXPECT_NEAR(SeismicFs(set, p, ky), target, 1e-6) << static_cast<int>(m) << " " << target;
    }
    // A factor already above the target without an earthquake has no kh.
    EXPECT_TRUE(qv::IsNoValue(nm::KhReverse(set, p, fs0 + 0.1)));
    EXPECT_NEAR(nm::KhReverse(set, p, fs0), 0.0, 1e-9);
  }
}

TEST(NewmarkYield, ResidualStrengthNeverRaisesTheYieldCoefficient) {
  const Section peak = SlopeSite(8, 25, 15, 18), resid = SlopeSite(2, 20, 4, 14);
  MethodParams p;
  p.method = Method::kModifiedFellenius;
  SliceSet a = Slices(peak, SlipSurface::MakeCircle(30, 32, 26));
  SliceSet b = Slices(resid, SlipSurface::MakeCircle(30, 32, 26));
  const double kyPeak = nm::KhReverse(a, p, 1.0), kyRes = nm::KhReverse(b, p, 1.0);
  ASSERT_FALSE(qv::IsNoValue(kyPeak));
  EXPECT_LE(kyRes, kyPeak);
}

TEST(NewmarkYield, CircleCoefficientsAgreeWithTheMethodAndTheMass) {
  const Section sec = SlopeSite();
  SliceSet set = Slices(sec, SlipSurface::MakeCircle(30, 32, 26));
  MethodParams p;
  p.method = Method::kModifiedFellenius;
  const double g = 9.8;
  const nm::BlockState b = nm::CircleBlockState(set, p, g);
  // The block's ky is the kh at which the method's seismic factor is 1.
  EXPECT_NEAR(b.ky, nm::KhReverse(set, p, 1.0), 1e-12);
  EXPECT_NEAR(SeismicFs(set, p, b.ky), 1.0, 1e-9);
  // Mdk = ΣW(yc − yg), Mrk = R·ΣW sin α tan φ, J by slices as rectangles.
  double mdk = 0, mrk = 0, j = 0;
  for (const auto& s : set.slices) {
    mdk += s.wk * (32.0 - s.gy);
    mrk += 26.0 * s.wk * s.sinA * s.tanPhi;
    const double h = s.area / s.b;
    j += s.wk / g * ((s.gx - 30) * (s.gx - 30) + (s.gy - 32) * (s.gy - 32) + (s.b * s.b + h * h) / 12);
  }
  EXPECT_NEAR(b.mdk, mdk, 1e-9 * std::abs(mdk));
  EXPECT_NEAR(b.mrk, mrk, 1e-9 * std::abs(mrk));
  EXPECT_NEAR(b.j, j, 1e-9 * j);
  // Not a circle: no coefficients.
  SliceSet line = Slices(sec, SlipSurface::MakePolyline({{10, 10.5}, {25, 6}, {50, 20.5}}));
  EXPECT_TRUE(qv::IsNoValue(nm::CircleBlockState(line, p, g).ky));
}
