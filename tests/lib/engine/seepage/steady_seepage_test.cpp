// Steady seepage against closed forms: confined flow between two heads, the
// rectangular dam with a seepage face (Dupuit–Charny discharge), mass
// balance, and the mesh's refusals.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lib/engine/seepage/steady.h"

using namespace qv::engine;
namespace sp = qv::engine::seepage;

namespace {

// A block [0, L] × [0, H] of one soil.
Section Block(double L, double H) {
  SectionInput in;
  in.terrain = {{0, H}, {L, H}};
  in.base = 0;
  in.materials = {{10, 30, 18, 20}};
  in.layers = {{{}, 0}};
  return *Section::Build(in);
}

}  // namespace

TEST(SteadySeepage, ConfinedFlowIsLinearWithDarcyDischarge) {
  const double L = 20, H = 5, k = 3e-6, h1 = 12, h2 = 7;
  const Section sec = Block(L, H);
  for (double size : {1.0, 0.5}) {
    const sp::SeepMesh mesh = sp::BuildMesh(sec, size);
    sp::SteadyProblem p;
    p.soils = {{k, k, 0.0}};
    p.leftHead = h1;
    p.rightHead = h2;
    p.groundSeepageFace = false;  // a confined aquifer under an impermeable top
    const sp::SteadyResult r = sp::SolveSteady(mesh, p);
    ASSERT_TRUE(r.converged) << r.message;
    for (std::size_t i = 0; i < mesh.nodes.size(); ++i)
      EXPECT_NEAR(r.head[i], h1 + (h2 - h1) * mesh.nodes[i].x / L, 1e-9);
    const double q = k * H * (h1 - h2) / L;
    EXPECT_NEAR(r.rightOutflow, q, 1e-9 * q);
    EXPECT_NEAR(r.leftOutflow, -q, 1e-9 * q);
  }
}

TEST(SteadySeepage, RectangularDamDischargeMatchesDupuitCharny) {
  const double L = 10, H = 10, k = 1e-5, h1 = 8, h2 = 2;
  const Section sec = Block(L, H);
  // A sharp unsaturated zone (α = 50 1/m) leaves almost no flow above the
  // free surface; its own share, (k/α)(h1 − y_exit)/L, is about 0.2 %.
  const double exact = k * (h1 * h1 - h2 * h2) / (2 * L);
  std::vector<double> q;
  for (double size : {1.0, 0.5, 0.25, 0.125}) {
    const sp::SeepMesh mesh = sp::BuildMesh(sec, size);
    sp::SteadyProblem p;
    p.soils = {{k, k, 50.0}};
    p.leftHead = h1;
    p.rightHead = h2;
    p.maxIterations = 2000;
    const sp::SteadyResult r = sp::SolveSteady(mesh, p);
    ASSERT_TRUE(r.converged) << size << ": " << r.message;
    EXPECT_NEAR(r.inflow, r.outflow, 1e-6 * r.outflow);  // what enters leaves
    EXPECT_NEAR(r.rightOutflow, exact, 0.01 * exact) << size;
    EXPECT_NEAR(r.leftOutflow, -r.rightOutflow, 1e-6 * exact);  // the ground takes no water in
    q.push_back(r.rightOutflow);
  }
  // The two finest meshes agree closely.
  EXPECT_NEAR(q[3], q[2], 0.002 * exact);
}

TEST(SteadySeepage, UnsaturatedZoneAddsItsGardnerFlow) {
  // Gardner α = 20 1/m adds about (k/α)(h1 − y_exit)/L to the discharge.
  const double L = 10, H = 10, k = 1e-5;
  const Section sec = Block(L, H);
  const sp::SeepMesh mesh = sp::BuildMesh(sec, 0.25);
  sp::SteadyProblem gardner;
  gardner.soils = {{k, k, 20.0}};
  gardner.leftHead = 8;
  gardner.rightHead = 2;
  const auto a = sp::SolveSteady(mesh, gardner);
  ASSERT_TRUE(a.converged) << a.message;
  EXPECT_NEAR(a.rightOutflow, 3.015e-5, 9e-7);
  EXPECT_NEAR(a.inflow, a.outflow, 1e-6 * a.outflow);
}

TEST(SteadySeepage, MeshFollowsTheGroundAndRefusesBadInput) {
  SectionInput in;
  in.terrain = {{0, 10}, {20, 10}, {40, 20}, {60, 20}};
  in.base = 0;
  in.materials = {{10, 30, 18, 20}, {5, 25, 17, 19}};
  in.layers = {{{}, 0}, {{{0, 5}, {60, 8}}, 1}};
  const Section sec = *Section::Build(in);
  std::string error;
  const sp::SeepMesh m = sp::BuildMesh(sec, 1.0, &error);
  ASSERT_FALSE(m.nodes.empty()) << error;
  for (int id : m.ground) EXPECT_NEAR(m.nodes[id].y, sec.TerrainAt(m.nodes[id].x), 1e-12);
  EXPECT_GT(m.minAngleDeg, 10.0);
  // Element edges follow the stratum boundary: every node of an element
  // lies in the element's soil or on the boundary.
  for (std::size_t e = 0; e < m.tris.size(); ++e)
    for (int k = 0; k < 3; ++k) {
      const qv::Pt q = m.nodes[m.tris[e][k]];
      const double boundary = 5 + 3 * q.x / 60;
      const int soil = q.y > boundary + 1e-9 ? 0 : q.y < boundary - 1e-9 ? 1 : m.material[e];
      EXPECT_EQ(soil, m.material[e]) << e;
    }
  // Upper soil at the top, lower soil at the bottom.
  EXPECT_EQ(m.material[2 * (m.rows - 2)], 0);  // last cell of the first column: top
  EXPECT_EQ(m.material[0], 1);
  EXPECT_TRUE(sp::BuildMesh(sec, 0.0, &error).nodes.empty());
  EXPECT_EQ(error, "the mesh size must be positive");
  EXPECT_TRUE(sp::BuildMesh(sec, 0.01, &error, 1000).nodes.empty());
  EXPECT_EQ(error, "the mesh would have more than 1000 nodes");
  sp::SteadyProblem p;
  p.soils = {{1e-5, 1e-5, 0}};  // the second soil lacks its conductivity
  EXPECT_EQ(sp::SolveSteady(m, p).message, "material 2 has no positive conductivity");
}
