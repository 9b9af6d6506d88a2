// Recognition of random sites (fixed seeds): lines that wander above the
// ground and below the bottom, run along the terrain within the snapping
// distance, cross each other and close into lenses.  The polygons must
// tile the section: no gap, no overlap.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>

#include "lib/sitemodel/stratum_recognition.h"
#include "strata_fixture.h"

namespace {

using stratatest::Line;

double NearestEdge(const CShapeArray& polys, qv::Pt p) {
  double d = INFINITY;
  for (const auto& s : polys) {
    auto pts = s->ValidPts();
    for (std::size_t i = 0; i < pts.size(); ++i)
      d = std::min(d, qv::DistanceToSegment(p, pts[i], pts[(i + 1) % pts.size()]));
  }
  return d;
}

TEST(StrataRobustness, RandomSitesAreTiledWithoutGapOrOverlap) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    Line terrain;
    double y = 20.0;
    for (int i = 0; i <= 20; ++i) {
      terrain.push_back({i * 5.0, y});
      y += (u(rng) - 0.5) * 6.0;
    }
    std::vector<Line> lines;
    const int n = 1 + static_cast<int>(u(rng) * 6);
    for (int k = 0; k < n; ++k) {
      Line l;
      const int kind = static_cast<int>(u(rng) * 3);
      if (kind == 0) {  // wandering across, partly above the ground
        for (int i = 0; i <= 12; ++i) l.push_back({-5.0 + i * 9.5, 5.0 + u(rng) * 25.0});
      } else if (kind == 1) {  // along the terrain within 0.1 mm, then down
        const int from = static_cast<int>(u(rng) * 10);
        for (int i = 0; i <= from + 3; ++i) l.push_back({terrain[i].x, terrain[i].y - u(rng) * 1e-4});
        l.push_back({l.back().x + 10.0, 2.0 + u(rng) * 8.0});
        l.push_back({110.0, 2.0 + u(rng) * 8.0});
      } else {  // a closed lens
        const double cx = 10 + u(rng) * 80, cy = 3 + u(rng) * 10, r = 0.5 + u(rng) * 3;
        for (int i = 0; i <= 8; ++i)
          l.push_back({cx + r * std::cos(i * qv::kPi / 4), cy + r * std::sin(i * qv::kPi / 4)});
      }
      lines.push_back(l);
    }
    auto site = stratatest::MakeStrataSite(terrain, lines, -1.0);
    int t = 0;
    ASSERT_GT(site->CreateTisoPoly(&t), 0);
    const CShapeArray& polys = *stratatest::Polygons(*site);
    Line ring = terrain;
    ring.push_back({100, -1});
    ring.push_back({0, -1});
    EXPECT_NEAR(stratatest::TotalArea(polys), qv::Area(ring), 0.05);
    for (const auto& s : polys) EXPECT_LT(qv::SignedArea(s->ValidPts()), 0.0);
    for (double x = 0.3; x < 100; x += 2.9) {
      for (double py = -0.7; py < 40; py += 1.3) {
        const qv::Pt p{x, py};
        if (qv::PointInPolygon(p, ring, 1e-3) != qv::Containment::Inside) continue;
        if (NearestEdge(polys, p) < 1e-3) continue;
        EXPECT_EQ(stratatest::Holders(polys, p).size(), 1u) << x << "," << py;
      }
    }
  }
}

// Long survey lines of tens of thousands of points that cross each other
// between their points twenty times: one lens between each two crossings,
// one stratum above and one below, tiling the section, each polygon's
// interior point inside it alone and clear of every edge.
TEST(StrataRobustness, LinesOfManyPointsCrossingOftenAreTiled) {
  Line terrain, a, b;
  for (int i = 0; i <= 20000; ++i) terrain.push_back({i * 0.01, 50.0});
  for (int i = 0; i <= 20000; ++i) a.push_back({i * 0.01, 30.0 + 5.0 * std::sin(i * 0.01 * qv::kPi / 10)});
  for (int i = 0; i <= 14598; ++i)
    b.push_back({i * 0.0137, 30.0 - 5.0 * std::sin(i * 0.0137 * qv::kPi / 10)});
  b.push_back({200.0, 30.0});  // both end on the right side of the section
  auto site = stratatest::MakeStrataSite(terrain, {a, b}, 0.0);
  int t = 0;
  ASSERT_EQ(site->CreateTisoPoly(&t), 22);
  const CShapeArray& polys = *stratatest::Polygons(*site);
  EXPECT_NEAR(stratatest::TotalArea(polys), 200.0 * 50.0, 1e-6);
  for (const auto& s : polys) {
    const std::optional<qv::Pt> in = qv::InteriorPoint(s->ValidPts());
    ASSERT_TRUE(in.has_value());
    EXPECT_EQ(stratatest::Holders(polys, *in).size(), 1u) << in->x << "," << in->y;
    EXPECT_GT(NearestEdge(polys, *in), 0.1);
  }
}

}  // namespace
