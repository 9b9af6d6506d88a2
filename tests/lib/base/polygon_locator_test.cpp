#include "lib/base/polygon_locator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "lib/base/sentinel.h"

namespace {

using qv::Pt;

// Points that put the index to the test: on vertices and edges (where the
// answer turns on the tolerance), at vertex heights (where the ray passes a
// vertex), just beside edges, and anywhere around.
std::vector<Pt> Probes(const std::vector<Pt>& poly, std::mt19937& rng, double tol) {
  std::vector<Pt> out;
  std::uniform_real_distribution<double> u(-0.5, 1.5), t(0.0, 1.0);
  double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
  for (const Pt& p : poly) {
    if (!qv::IsValidPt(p)) continue;
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Pt a = poly[i], b = poly[(i + 1) % poly.size()];
    out.push_back(a);
    out.push_back((a + b) * 0.5);
    const double s = t(rng);
    out.push_back(a + (b - a) * s);
    out.push_back({a.x + tol * 0.999, a.y});
    out.push_back({a.x + tol * 1.001, a.y + tol * 0.5});
    out.push_back({x0 + (x1 - x0) * u(rng), a.y});
  }
  for (int k = 0; k < 2000; ++k) out.push_back({x0 + (x1 - x0) * u(rng), y0 + (y1 - y0) * u(rng)});
  out.push_back({qv::kNoValue, 0});
  return out;
}

void ExpectSameAnswers(const std::vector<Pt>& poly, double tol, std::mt19937& rng) {
  const qv::PolygonLocator locator(poly, tol);
  int disagreements = 0;
  for (const Pt& p : Probes(poly, rng, tol)) {
    const auto want = qv::PointInPolygon(p, poly, tol);
    if (locator.Locate(p) != want && ++disagreements < 5) {
      ADD_FAILURE() << "at (" << p.x << ", " << p.y << ") tol " << tol << ": want " << static_cast<int>(want);
    }
  }
  EXPECT_EQ(disagreements, 0);
}

// The index answers exactly as the plain test on every kind of polygon the
// stratum polygons and their clients pass: a wiggly terrain over a flat
// bottom, a star with long criss-crossing edges, flat stretches, gaps of
// missing points, a repeated closing point and the tiny cases.
TEST(PolygonLocator, AnswersAsPointInPolygon) {
  std::mt19937 rng(7);
  std::vector<std::vector<Pt>> polys;
  std::vector<Pt> terrain;
  for (int i = 0; i <= 3000; ++i)
    terrain.push_back({i * 0.1, 50 + 5 * std::sin(i * 0.01) + (i % 7 == 0 ? 0.3 : 0)});
  terrain.push_back({300, 0});
  terrain.push_back({0, 0});
  polys.push_back(terrain);
  std::vector<Pt> star;
  std::uniform_real_distribution<double> r(1, 100);
  for (int i = 0; i < 400; ++i) {
    const double a = i * 2 * M_PI / 400;
    star.push_back({r(rng) * std::cos(a), r(rng) * std::sin(a)});
  }
  polys.push_back(star);
  std::vector<Pt> steps;  // flat stretches and vertical risers on a grid
  for (int i = 0; i < 200; ++i) {
    steps.push_back({static_cast<double>(i), static_cast<double>(i % 5)});
    steps.push_back({static_cast<double>(i + 1), static_cast<double>(i % 5)});
  }
  steps.push_back({200, -10});
  steps.push_back({0, -10});
  polys.push_back(steps);
  std::vector<Pt> gaps = terrain;
  gaps[100] = {qv::kNoValue, qv::kNoValue};
  gaps[2000] = {5, qv::kNoValue};
  polys.push_back(gaps);
  std::vector<Pt> closed = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  polys.push_back(closed);
  polys.push_back({{0, 0}, {10, 0}});
  polys.push_back({{3, 3}});
  polys.push_back({});
  polys.push_back({{1e6, 1e6}, {1e6 + 0.001, 1e6}, {1e6 + 0.001, 1e6 + 0.001}});
  for (const auto& poly : polys) {
    for (double tol : {0.0, 1e-9, 1e-6, 0.05}) ExpectSameAnswers(poly, tol, rng);
  }
}

}  // namespace
