// One-dimensional infiltration into a Gardner soil column against the
// analytical solution of Srivastava and Yeh (1991): a column of length L over
// a water table, in steady flow under rain qA, when the rain changes to qB.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "lib/engine/seepage/transient.h"

using namespace qv::engine;
namespace sp = qv::engine::seepage;

namespace {

// Positive roots of tan(λL) + 2λ = 0, one in each branch ((k − ½)π/L, kπ/L).
std::vector<double> Roots(double L, int n) {
  std::vector<double> out;
  auto f = [L](double l) { return std::sin(l * L) + 2 * l * std::cos(l * L); };
  for (int k = 1; k <= n; ++k) {
    double a = (k - 0.5) * std::numbers::pi / L + 1e-12, b = k * std::numbers::pi / L - 1e-12;
    double fa = f(a);
    for (int i = 0; i < 100; ++i) {
      const double m = 0.5 * (a + b), fm = f(m);
      if ((fa < 0) == (fm < 0)) a = m, fa = fm;
      else b = m;
    }
    out.push_back(0.5 * (a + b));
  }
  return out;
}

// K/Ks at height z* (dimensionless, α z) and time t* = α Ks t / (θs − θr).
double RelativeK(double z, double t, double qA, double qB, double L, const std::vector<double>& lambda) {
  double s = 0;
  for (double l : lambda)
    s += std::sin(l * z) * std::sin(l * L) * std::exp(-l * l * t) / (1 + L / 2 + 2 * l * l * L);
  return qB - (qB - 1) * std::exp(-z) - 4 * (qB - qA) * std::exp((L - z) / 2) * std::exp(-t / 4) * s;
}

}  // namespace

TEST(SeepageInfiltration, GardnerColumnFollowsSrivastavaYeh) {
  // Their example: L = 1 m, α = 10 1/m, Ks = 1 cm/h, θs = 0.45, θr = 0.15,
  // rain 0.1 cm/h changing to 0.9 cm/h.
  const double L = 1.0, alpha = 10.0, ks = 0.01 / 3600.0, thetaS = 0.45, thetaR = 0.15;
  const double qA = 0.1, qB = 0.9;  // of Ks
  SectionInput in;
  in.terrain = {{0, L}, {0.01, L}};  // one element of 1 cm
  in.base = 0;
  in.materials = {{0, 30, 18, 20}};
  in.layers = {{{}, 0}};
  const Section sec = *Section::Build(in);
  const sp::SeepMesh mesh = sp::BuildMesh(sec, 0.01);
  sp::SoilHydraulics soil;
  soil.kx = soil.ky = ks;
  soil.gardnerAlpha = alpha;
  soil.thetaS = thetaS;
  soil.thetaR = thetaR;

  const auto lambda = Roots(alpha * L, 400);
  sp::TransientProblem p;
  p.soils = {soil};
  // The water table at the base: the end faces hold H = 0 below level 0,
  // that is at the two bottom corners only (the model bottom itself is
  // impermeable), and stay dry seepage faces above.  The column is one
  // element wide so that those corners are the whole bottom and the flow
  // is one-dimensional; a wider column drains through its corners and
  // misses the closed form by 1-2 %.  Backward Euler over 800 steps and
  // 1 cm elements reach about 0.13 % of the largest suction.
  const double tStar = 1.0, tEnd = tStar * (thetaS - thetaR) / (alpha * ks);
  p.stages = {{0, tEnd, tEnd / 800, qB * 10.0 /* mm/h */, 0.0, 0.0}};
  for (const qv::Pt& n : mesh.nodes) {
    const double k = qA + (1 - qA) * std::exp(-alpha * n.y);  // steady under qA
    p.initialHead.push_back(std::log(k) / alpha + n.y);
  }
  p.headTolerance = 1e-7;
  const auto r = sp::SolveTransient(mesh, p);
  ASSERT_TRUE(r.completed) << r.message;

  for (std::size_t s = 199; s < r.steps.size(); s += 200) {
    const double t = (s + 1) * tStar / r.steps.size();
    double worst = 0, scale = 0;
    for (std::size_t i = 0; i < mesh.nodes.size(); ++i) {
      const double z = mesh.nodes[i].y;
      if (z <= 0 || z >= L) continue;
      const double psiExact = std::log(RelativeK(alpha * z, t, qA, qB, alpha * L, lambda)) / alpha;
      worst = std::max(worst, std::abs(r.steps[s].head[i] - z - psiExact));
      scale = std::max(scale, std::abs(psiExact));
    }
    EXPECT_LT(worst, 0.002 * scale) << "t* = " << t;
  }
}
