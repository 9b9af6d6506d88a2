// A flooded levee against the closed form of confined flow under a
// flat-bottomed impervious base (conformal mapping of the strip, as in
// Harr's "Groundwater and Seepage"): the river stands on the bed and on the
// river-side slope, the land side under shallower water; the levee itself
// all but impervious, so the water passes through the foundation layer
// only, from the flooded bed to the land-side bed.  The discharge and the
// heads along the bottom of the layer are compared with the closed form.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "lib/engine/seepage/phreatic.h"
#include "lib/engine/seepage/steady.h"

using namespace qv::engine;
namespace sp = qv::engine::seepage;

namespace {

constexpr double kT = 5;                  // foundation layer thickness (base 0, bed at 5)
constexpr double kToeL = 20, kToeR = 32;  // the levee's base
constexpr double kB = kToeR - kToeL;
constexpr double kK = 1e-5;           // foundation
constexpr double kH1 = 7, kH2 = 5.5;  // river and land-side water levels

// Confined flow in a layer of thickness T under an impervious base of width
// B between two beds at heads h1 (upstream) and h2: the strip maps onto the
// upper half-plane (ζ = e^{πz/T}), a Möbius map puts the four boundary
// points at ±1, ±1/κ and Schwarz–Christoffel onto a rectangle, giving
//   q = k (h1 − h2) · 2K(κ) / K(κ'),  √κ = A − √(A² − 1),  A = e^{πB/(2T)}.
struct ConfinedUnderBase {
  double width, depth, kappa, kappa1, b;
  explicit ConfinedUnderBase(double B = kB, double T = kT) : width(B), depth(T) {
    const double a = std::exp(std::numbers::pi * B / (2 * T));
    const double s = 1 / (a + std::sqrt(a * a - 1));  // a − √(a² − 1), without the cancellation
    kappa = s * s;
    kappa1 = std::sqrt(1 - kappa * kappa);
    b = 2 * kappa * a / (1 + kappa);
  }
  double Discharge() const {
    return kK * (kH1 - kH2) * 2 * std::comp_ellint_1(kappa) / std::comp_ellint_1(kappa1);
  }
  // Head on the bottom of the layer at x: the bottom maps onto (1, 1/κ),
  // where the rectangle's height is F(φ, κ') with sin φ = √((y² − 1)/(κ'² y²)).
  double BottomHead(double x) const {
    const double t = std::exp(std::numbers::pi * (x - 0.5 * (kToeL + kToeR)) / depth);
    const double y = (t + b) / (kappa * t + b);
    const double phi = std::asin(std::sqrt(std::max(0.0, (y * y - 1) / (kappa1 * kappa1 * y * y))));
    return kH2 + (kH1 - kH2) * (1 - std::ellint_1(kappa1, phi) / std::comp_ellint_1(kappa1));
  }
};

Section Levee() {
  SectionInput in;
  in.terrain = {{0, kT}, {kToeL, kT}, {24, 9}, {28, 9}, {kToeR, kT}, {52, kT}};
  in.base = 0;
  in.materials = {{10, 30, 18, 20}, {5, 25, 17, 19}};
  in.layers = {{{}, 0}, {{{0, kT}, {52, kT}}, 1}};  // levee above the bed line, foundation below
  return *Section::Build(in);
}

}  // namespace

TEST(FloodedLevee, ClosedFormHoldsAndIsSane) {
  const ConfinedUnderBase ref;
  // Symmetry: half the head is lost under the middle of the base; far away
  // the beds' heads hold.
  EXPECT_NEAR(ref.BottomHead(0.5 * (kToeL + kToeR)), 0.5 * (kH1 + kH2), 1e-9);
  EXPECT_NEAR(ref.BottomHead(-100), kH1, 1e-9);
  EXPECT_NEAR(ref.BottomHead(200), kH2, 1e-9);
  // A long base passes the one-dimensional flow k·T·Δh/L through the base
  // lengthened by the entrance and exit resistances, (2T/π)·ln 2 each.
  const ConfinedUnderBase longBase(20, 5);
  const double oneD = kK * 5 * (kH1 - kH2) / (20 + 2 * (2 * 5 / std::numbers::pi) * std::log(2.0));
  EXPECT_NEAR(longBase.Discharge(), oneD, 1e-5 * oneD);
}

TEST(FloodedLevee, DischargeAndHeadsUnderTheLeveeMatchTheClosedForm) {
  const ConfinedUnderBase ref;
  const double q = ref.Discharge();
  const Section sec = Levee();
  std::vector<double> flows;
  for (double size : {0.25, 0.125}) {
    const sp::SeepMesh mesh = sp::BuildMesh(sec, size);
    ASSERT_FALSE(mesh.nodes.empty());
    sp::SteadyProblem p;
    p.soils = {{kK * 1e-6, kK * 1e-6, 0.0}, {kK, kK, 0.0}};  // the levee all but impervious
    p.leftHead = kH1;
    p.rightHead = kH2;
    const sp::SteadyResult r = sp::SolveSteady(mesh, p);
    ASSERT_TRUE(r.converged) << r.message;
    // What the river gives the land side takes: in through the left end and
    // the flooded bed, out through the land-side bed and the right end.
    // The flow turns round the toes' corners, where the mesh error falls
    // with the first power of the element size.
    EXPECT_NEAR(r.inflow, q, 0.08 * size * q) << size;
    flows.push_back(r.inflow);
    EXPECT_NEAR(r.outflow, r.inflow, 1e-6 * q);
    // Under standing water the ground holds the water's level; the levee's
    // slope above it is not held.
    for (int id : mesh.ground) {
      const qv::Pt n = mesh.nodes[id];
      if (n.x <= kToeL + 2 - 1e-9) {
        EXPECT_NEAR(r.head[id], kH1, 1e-9) << n.x;
      }
      if (n.x >= kToeR - 0.5 + 1e-9) {
        EXPECT_NEAR(r.head[id], kH2, 1e-9) << n.x;
      }
    }
    // Heads on the bottom of the layer, from the river side to the land side.
    const auto field = sp::MeshPoreField::Make(mesh, r.head);
    ASSERT_TRUE(field);
    for (double x : {kToeL - 2.0, kToeL, 23.0, 26.0, 29.0, kToeR, kToeR + 2.0})
      EXPECT_NEAR(field->PressureHead(x, 0), ref.BottomHead(x), 0.005 * (kH1 - kH2)) << size << " x " << x;
    // The phreatic line stands at the river level over the flooded bed.
    const auto line = sp::PhreaticLine(mesh, r.head);
    ASSERT_FALSE(line.empty());
    EXPECT_NEAR(line.front().front().y, kH1, 1e-9);
  }
  // Extrapolated to a vanishing element size (Richardson, first order).
  EXPECT_NEAR(2 * flows[1] - flows[0], q, 0.003 * q);
}
