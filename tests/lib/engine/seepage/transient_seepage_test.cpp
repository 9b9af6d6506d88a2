// Transient seepage: a hydrostatic start stays put, a dam fills to its
// steady discharge, storage follows the inflow, and bad tables or steps are
// refused with the stage or time named.

#include <gtest/gtest.h>

#include <cmath>

#include "lib/engine/seepage/steady.h"
#include "lib/engine/seepage/step_stability.h"
#include "lib/engine/seepage/transient.h"

using namespace qv::engine;
namespace sp = qv::engine::seepage;

namespace {

Section Block(double L, double H) {
  SectionInput in;
  in.terrain = {{0, H}, {L, H}};
  in.base = 0;
  in.materials = {{10, 30, 18, 20}};
  in.layers = {{{}, 0}};
  return *Section::Build(in);
}

sp::SoilHydraulics Sand(double k = 1e-5) {
  sp::SoilHydraulics s;
  s.kx = s.ky = k;
  s.gardnerAlpha = 5.0;
  s.thetaS = 0.4;
  s.thetaR = 0.05;
  s.ss = 1e-4;
  return s;
}

}  // namespace

TEST(TransientSeepage, HydrostaticStartStaysPut) {
  const sp::SeepMesh mesh = sp::BuildMesh(Block(10, 10), 1.0);
  sp::TransientProblem p;
  p.soils = {Sand()};
  p.stages = {{0, 3600, 600, 0, 5, 5}};
  p.initialLevel = 5;
  const auto r = sp::SolveTransient(mesh, p);
  ASSERT_TRUE(r.completed) << r.message;
  ASSERT_EQ(r.steps.size(), 6u);
  for (double h : r.steps.back().head) EXPECT_NEAR(h, 5.0, 1e-9);
  EXPECT_NEAR(r.steps.back().inflow, 0.0, 1e-15);
  EXPECT_NEAR(r.steps.back().storage, r.initialStorage, 1e-12);
}

TEST(TransientSeepage, DamFillsToItsSteadyDischargeAndKeepsItsWaterBalance) {
  const double L = 10, H = 10;
  const sp::SeepMesh mesh = sp::BuildMesh(Block(L, H), 0.5);
  sp::TransientProblem p;
  p.soils = {Sand()};
  p.initialLevel = 2;
  p.stages = {{0, 2e5, 2e4, 0, 8, 2}, {2e5, 4e6, 2e5, 0, 8, 2}};
  const auto r = sp::SolveTransient(mesh, p);
  ASSERT_TRUE(r.completed) << r.message;
  // Storage gained equals the net inflow (mixed form: conservative).
  for (const auto& st : r.steps)
    EXPECT_NEAR(st.storage - r.initialStorage, st.netInflow, 1e-3 * std::max(1.0, std::abs(st.netInflow)))
        << st.time;
  EXPECT_GT(r.steps.back().storage, r.initialStorage);
  sp::SteadyProblem s;
  s.soils = p.soils;
  s.leftHead = 8;
  s.rightHead = 2;
  s.maxIterations = 2000;
  const auto steady = sp::SolveSteady(mesh, s);
  ASSERT_TRUE(steady.converged);
  EXPECT_NEAR(r.steps.back().outflow, steady.outflow, 0.01 * steady.outflow);
  EXPECT_NEAR(r.steps.back().inflow, steady.inflow, 0.01 * steady.inflow);
}

TEST(TransientSeepage, RainRaisesTheWaterTableAndBalances) {
  const sp::SeepMesh mesh = sp::BuildMesh(Block(20, 10), 0.5);
  sp::TransientProblem p;
  p.soils = {Sand(1e-5)};
  p.soils[0].gardnerAlpha = 1.0;
  p.initialLevel = 3;
  p.stages = {{0, 86400, 3600, 20, 3, 3}};  // 20 mm/h for a day
  const auto r = sp::SolveTransient(mesh, p);
  ASSERT_TRUE(r.completed) << r.message;
  const auto& last = r.steps.back();
  EXPECT_NEAR(last.storage - r.initialStorage, last.netInflow, 1e-3 * last.netInflow);
  // The rain entered (up to 20 mm/h over 20 m for a day, 9.6 m³/m at most).
  EXPECT_GT(last.netInflow, 0.1);
  EXPECT_LE(last.netInflow, 20.0 / 1000.0 * 20.0 * 24.0 + 1e-9);
}

TEST(TransientSeepage, RefusalsNameTheStageOrTheTime) {
  struct Case {
    std::vector<sp::Stage> stages;
    const char* message;
  } cases[] = {
      {{}, "the stage table is empty"},
      {{{0, 10, 0, 0, 1, 1}}, "stage 1: the time step must be positive"},
      {{{0, 10, 1, 0, 1, 1}, {12, 20, 1, 0, 1, 1}}, "stage 2: it must start where stage 1 ends"},
      {{{0, 10, 1, 0, 1, 1}, {10, 10, 1, 0, 1, 1}}, "stage 2: the end must come after the start"},
      {{{0, 10, 1, -1, 1, 1}}, "stage 1: the rain must not be negative"},
  };
  for (const auto& c : cases) EXPECT_EQ(sp::CheckStages(c.stages), c.message);

  // Steps that cannot converge are halved down to the floor; the run stops
  // naming the time and keeps the steps before.
  const sp::SeepMesh mesh = sp::BuildMesh(Block(10, 10), 1.0);
  sp::TransientProblem p;
  p.soils = {Sand()};
  p.initialLevel = 2;
  p.stages = {{0, 100, 50, 0, 2, 2}, {100, 200, 50, 0, 9, 2}};
  p.maxPicard = 1;
  p.headTolerance = 0.0;
  p.minStep = 10;
  const auto r = sp::SolveTransient(mesh, p);
  EXPECT_FALSE(r.completed);
  EXPECT_EQ(r.steps.size(), 0u);
  EXPECT_EQ(r.message,
            "the seepage step at 0 s did not converge (step below 10 s); results up to 0 s are kept");
}

// A run that stays hydrostatic gives, at every step, the factor of the
// section with that water level; a rising river gives a factor at every step.
TEST(TransientSeepage, SpecifiedSlipFactorAtEveryStep) {
  SectionInput in;
  in.terrain = {{0, 10}, {20, 10}, {30, 15}, {36, 15}, {46, 10}, {70, 10}};
  in.base = 0;
  in.materials = {{5, 28, 18, 20}};
  in.layers = {{{}, 0}};
  const Section sec = *Section::Build(in);
  const sp::SeepMesh mesh = sp::BuildMesh(sec, 0.5);
  SliceOptions so;
  so.maxWidth = 0.5;
  MethodParams mp;
  mp.method = Method::kModifiedFellenius;
  mp.kh = 0.15;
  const SlipSurface circle = SlipSurface::MakeCircle(33, 22, 13);

  sp::TransientProblem still;
  still.soils = {Sand(1e-5)};
  still.initialLevel = 8;
  still.stages = {{0, 3600, 1200, 0, 8, 8}};
  const auto flat = sp::SolveTransient(mesh, still);
  ASSERT_TRUE(flat.completed) << flat.message;
  const auto rows = sp::StabilityPerStep(sec, mesh, flat, circle, so, mp);
  ASSERT_EQ(rows.size(), 3u);
  SectionInput wet = in;
  wet.water = {{0, 8}, {70, 8}};
  SliceSet set;
  ASSERT_EQ(MakeSlices(*Section::Build(wet), circle, so, set), SliceStatus::kOk);
  const double fsWet = ComputeFs(set, mp, State::kNormal).fs, fsWetE = ComputeFs(set, mp, State::kSeismic).fs;
  for (const auto& r : rows) {
    EXPECT_NEAR(r.fsNormal, fsWet, 1e-9) << r.message;
    EXPECT_NEAR(r.fsSeismic, fsWetE, 1e-9);
  }

  sp::TransientProblem flood = still;
  flood.stages = {{0, 86400, 21600, 0, 14, 8}};
  const auto risen = sp::SolveTransient(mesh, flood);
  ASSERT_TRUE(risen.completed) << risen.message;
  const auto frows = sp::StabilityPerStep(sec, mesh, risen, circle, so, mp);
  ASSERT_EQ(frows.size(), 4u);
  for (const auto& r : frows) EXPECT_FALSE(qv::IsNoValue(r.fsNormal)) << r.message;
}
