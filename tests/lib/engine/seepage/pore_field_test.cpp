// Stability on a seepage result: the phreatic line of a head field, the
// pore-pressure field the slicer reads in place of a water level, and the
// safety factors it gives against the water-level rule and its limits.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lib/engine/core/methods.h"
#include "lib/engine/seepage/phreatic.h"
#include "lib/engine/seepage/steady.h"

using namespace qv::engine;
namespace sp = qv::engine::seepage;

namespace {

// A slope falling to the right over a second stratum; water optional.
SectionInput SlopeInput(std::vector<qv::Pt> water = {}) {
  SectionInput in;
  in.terrain = {{0, 10}, {12, 10}, {32, 0}, {50, 0}};
  in.base = -10;
  in.materials = {{10, 28, 18, 20}, {20, 22, 17, 19}};
  in.layers = {{{}, 0}, {{{0, 3}, {50, -4}}, 1}};
  in.water = std::move(water);
  return in;
}

sp::MeshPoreField Field(const sp::SeepMesh& mesh, std::vector<double> head) {
  std::string error;
  auto f = sp::MeshPoreField::Make(mesh, std::move(head), &error);
  EXPECT_TRUE(f) << error;
  return *f;
}

struct Trial {
  FsResult fs;
  std::size_t slices = 0;
};

Trial Analyse(const Section& sec, const SlipSurface& surf, const sp::MeshPoreField* pore, Method m, double kh,
              double ref = qv::kNoValue) {
  SliceOptions o;
  o.maxWidth = 1.0;
  o.pore = pore;
  o.referenceLevel = ref;
  SliceSet set;
  EXPECT_EQ(MakeSlices(sec, surf, o, set), SliceStatus::kOk);
  MethodParams mp;
  mp.method = m;
  mp.kh = kh;
  return {ComputeFs(set, mp, kh > 0 ? State::kSeismic : State::kNormal), set.size()};
}

}  // namespace

TEST(PoreField, HydrostaticFieldGivesTheWaterLevelFactor) {
  // The level crosses the slope, so water stands on its toe, and it crosses
  // the stratum line below the crest.
  const double level = 4.0;
  const Section wet = *Section::Build(SlopeInput({{0, level}, {50, level}}));
  const Section dry = *Section::Build(SlopeInput());
  const sp::SeepMesh mesh = sp::BuildMesh(dry, 1.3);
  const sp::MeshPoreField field = Field(mesh, std::vector<double>(mesh.nodes.size(), level));
  const SlipSurface circles[] = {SlipSurface::MakeCircle(30, 22, 20), SlipSurface::MakeCircle(26, 16, 15),
                                 SlipSurface::MakeCircle(34, 30, 30)};
  const SlipSurface broken = SlipSurface::MakePolyline({{6, 10}, {14, -1}, {30, -2}, {40, 0}});
  for (Method m : {Method::kFellenius, Method::kModifiedFellenius, Method::kBishop, Method::kJanbu})
    for (double kh : {0.0, 0.15})
      for (double ref : {qv::kNoValue, 2.0})
        for (const SlipSurface* s : {&circles[0], &circles[1], &circles[2], &broken}) {
          if (m == Method::kBishop && !s->isCircle) continue;
          const Trial a = Analyse(wet, *s, nullptr, m, kh, ref), b = Analyse(dry, *s, &field, m, kh, ref);
          ASSERT_TRUE(qv::isvalids(a.fs.fs));
          EXPECT_EQ(a.slices, b.slices);
          EXPECT_NEAR(b.fs.fs, a.fs.fs, 1e-9) << static_cast<int>(m) << " kh " << kh << " ref " << ref;
        }
}

TEST(PoreField, SteadyDamFieldLiesBetweenTheDryAndSaturatedLimits) {
  // Water against the left end up to the crest side's level 9; it seeps out
  // on the slope (a seepage face) and leaves through the right end below 0.
  const Section dry = *Section::Build(SlopeInput());
  const sp::SeepMesh mesh = sp::BuildMesh(dry, 0.5);
  sp::SteadyProblem p;
  p.soils = {{1e-5, 1e-5, 5.0}, {1e-6, 1e-6, 5.0}};
  p.leftHead = 9;
  p.rightHead = -1;
  p.maxIterations = 2000;
  const sp::SteadyResult r = sp::SolveSteady(mesh, p);
  ASSERT_TRUE(r.converged) << r.message;
  const sp::MeshPoreField field = Field(mesh, r.head);
  // The limits: no water, and the soil saturated up to the ground with the
  // pore pressure of a water table on the ground.
  const sp::MeshPoreField full = Field(mesh, [&] {
    std::vector<double> h(mesh.nodes.size());
    for (int c = 0; c < mesh.columns; ++c)
      for (int k = 0; k < mesh.rows; ++k) h[c * mesh.rows + k] = mesh.nodes[c * mesh.rows + mesh.rows - 1].y;
    return h;
  }());
  const SlipSurface s = SlipSurface::MakeCircle(30, 22, 20);
  for (Method m : {Method::kFellenius, Method::kBishop, Method::kJanbu}) {
    const double fsDry = Analyse(dry, s, nullptr, m, 0).fs.fs;
    const double fsSeep = Analyse(dry, s, &field, m, 0).fs.fs;
    const double fsFull = Analyse(dry, s, &full, m, 0).fs.fs;
    ASSERT_TRUE(std::isfinite(fsSeep) && qv::isvalids(fsSeep));
    EXPECT_LT(fsSeep, fsDry) << static_cast<int>(m);
    EXPECT_GT(fsSeep, fsFull) << static_cast<int>(m);
  }
}

TEST(PoreField, RectangularDamPhreaticLineFallsToASeepageFace) {
  const double L = 10, H = 10, h1 = 8, h2 = 2;
  SectionInput in;
  in.terrain = {{0, H}, {L, H}};
  in.base = 0;
  in.materials = {{10, 30, 18, 20}};
  in.layers = {{{}, 0}};
  const sp::SeepMesh mesh = sp::BuildMesh(*Section::Build(in), 0.25);
  sp::SteadyProblem p;
  p.soils = {{1e-5, 1e-5, 50.0}};
  p.leftHead = h1;
  p.rightHead = h2;
  p.maxIterations = 2000;
  const sp::SteadyResult r = sp::SolveSteady(mesh, p);
  ASSERT_TRUE(r.converged) << r.message;
  const auto runs = sp::PhreaticLine(mesh, r.head);
  ASSERT_EQ(runs.size(), 1u);
  const auto& line = runs[0];
  ASSERT_EQ(line.size(), static_cast<std::size_t>(mesh.columns));
  EXPECT_NEAR(line.front().y, h1, 1e-6);
  for (std::size_t i = 1; i < line.size(); ++i) EXPECT_LT(line[i].y, line[i - 1].y) << line[i].x;
  // The water leaves through a seepage face standing above the tail water.
  EXPECT_GT(line.back().y, h2 + 0.5);
  EXPECT_LT(line.back().y, h1);
}

TEST(PoreField, InterpolatesLinearHeadsAndSplitsDryColumns) {
  SectionInput in;
  in.terrain = {{0, 6}, {10, 10}, {20, 4}};
  in.base = 0;
  // Two strata: nodes sit on their sloping boundary, so rows do not divide
  // the columns in equal proportions.
  in.materials = {{10, 30, 18, 20}, {5, 25, 17, 19}};
  in.layers = {{{}, 0}, {{{0, 2.2}, {20, 3.1}}, 1}};
  const sp::SeepMesh mesh = sp::BuildMesh(*Section::Build(in), 0.7);
  // A head falling across the section: linear, so the elements reproduce it.
  auto h = [](double x, double y) { return 9.0 - 0.6 * x + 0.05 * y; };
  std::vector<double> head;
  for (const qv::Pt& n : mesh.nodes) head.push_back(h(n.x, n.y));
  const sp::MeshPoreField f = Field(mesh, head);
  for (double x : {0.0, 0.35, 3.3, 9.99, 10.0, 14.2, 20.0})
    for (double frac : {0.0, 0.13, 0.5, 0.871, 1.0}) {
      const double y = frac * qv::engine::PolylineYClamped(in.terrain, x);
      EXPECT_NEAR(f.PressureHead(x, y), h(x, y) - y, 1e-12) << x << ", " << y;
    }
  // Above the ground ψ continues hydrostatically from the ground.
  EXPECT_NEAR(f.PressureHead(5, 20), h(5, 8) - 20, 1e-12);
  // Left of x ≈ 9.4 the bottom is wet, right of it dry: one run, ending there.
  const auto& runs = f.Line();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_DOUBLE_EQ(runs[0].front().x, 0.0);
  EXPECT_LT(runs[0].back().x, 9.0 / 0.6);
  // Where ψ = 0 inside the soil; at the ground node's head where the column
  // is wet up to the ground.
  for (const qv::Pt& pt : runs[0]) {
    const double ground = qv::engine::PolylineYClamped(in.terrain, pt.x);
    if (h(pt.x, ground) >= ground) EXPECT_NEAR(pt.y, h(pt.x, ground), 1e-12) << pt.x;
    else EXPECT_NEAR(h(pt.x, pt.y) - pt.y, 0.0, 1e-9) << pt.x;
  }
  EXPECT_EQ(qv::engine::PhreaticHeight(f.Phreatic(), 19.0), qv::kNoValue);
  // A mismatched result is refused with the counts named.
  std::string error;
  EXPECT_FALSE(sp::MeshPoreField::Make(mesh, {1.0, 2.0}, &error));
  EXPECT_NE(error.find("2 heads"), std::string::npos) << error;
}
