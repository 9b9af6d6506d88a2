// A point well inside a polygon: of the centroid and the middles of the
// widest inside interval on 15 horizontal lines, the one farthest from the
// edges.  Polygons of millions of points (strata built from long survey
// lines) are handled in a few passes over the points: the scan lines are
// crossed in one pass, and a candidate's distance to the edges skips runs
// of edges whose bounding box lies farther away than an edge already seen.
// The point chosen is the one that walking every edge for every candidate
// would choose: skipping leaves the nearest distance as it is.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "lib/base/geometry.h"

namespace qv {
namespace {

constexpr int kLines = 16;
constexpr std::size_t kRun = 32;  // edges per bounding box

struct Box {
  double x0, y0, x1, y1;
};

// Edge i runs from point i - 1 (point n - 1 for i = 0) to point i.
class Clearance {
 public:
  explicit Clearance(std::span<const Pt> poly) : poly_(poly), n_(poly.size()) {
    double scale = 0.0;
    for (std::size_t r = 0; r * kRun < n_; ++r) {
      const std::size_t first = r * kRun, last = std::min(n_, first + kRun);
      const Pt& s = poly_[first == 0 ? n_ - 1 : first - 1];
      Box b{s.x, s.y, s.x, s.y};
      for (std::size_t i = first; i < last; ++i) {
        b.x0 = std::min(b.x0, poly_[i].x);
        b.x1 = std::max(b.x1, poly_[i].x);
        b.y0 = std::min(b.y0, poly_[i].y);
        b.y1 = std::max(b.y1, poly_[i].y);
      }
      scale = std::max({scale, std::abs(b.x0), std::abs(b.x1), std::abs(b.y0), std::abs(b.y1)});
      boxes_.push_back(b);
    }
    // A run is skipped only when its box is farther than the nearest edge by
    // more than the rounding of either distance, so that the minimum found
    // is the one every edge would give.
    slack_ = 1e-9 * (1.0 + scale);
  }

  // The distance from p to the nearest edge; once it is no more than
  // `enough` the point cannot be chosen and the rest is skipped.  The run
  // whose box is nearest goes first (then the others from the one holding
  // edge `start` on), so that far runs are skipped from the start.
  double operator()(Pt p, std::size_t start, double enough) const {
    const std::size_t runs = boxes_.size();
    auto boxDistance = [&](std::size_t r) {
      const Box& b = boxes_[r];
      const double dx = std::max({b.x0 - p.x, 0.0, p.x - b.x1});
      const double dy = std::max({b.y0 - p.y, 0.0, p.y - b.y1});
      return std::sqrt(dx * dx + dy * dy);
    };
    std::size_t nearest = 0;
    double nearestDistance = INFINITY;
    for (std::size_t r = 0; r < runs; ++r) {
      const double bd = boxDistance(r);
      if (bd < nearestDistance) {
        nearestDistance = bd;
        nearest = r;
      }
    }
    double d = INFINITY;
    auto walk = [&](std::size_t r) {
      const std::size_t last = std::min(n_, (r + 1) * kRun);
      for (std::size_t i = r * kRun; i < last; ++i) {
        d = std::min(d, DistanceToSegment(p, poly_[i == 0 ? n_ - 1 : i - 1], poly_[i]));
      }
    };
    walk(nearest);
    if (d <= enough) return d;
    for (std::size_t k = 0, r = (start % n_) / kRun; k < runs; ++k, r = r + 1 == runs ? 0 : r + 1) {
      if (r == nearest || boxDistance(r) > d + slack_ * (1.0 + d)) continue;
      walk(r);
      if (d <= enough) break;
    }
    return d;
  }

 private:
  std::span<const Pt> poly_;
  std::size_t n_;
  std::vector<Box> boxes_;
  double slack_ = 0.0;
};

}  // namespace

std::optional<Pt> InteriorPoint(std::span<const Pt> poly) {
  std::size_t n = poly.size();
  if (n >= 2 && poly[0] == poly[n - 1]) --n;
  if (n < 3 || Area(poly) <= 0.0) return std::nullopt;
  for (std::size_t i = 0; i < n; ++i) {
    if (!IsValidPt(poly[i])) return std::nullopt;
  }
  const std::span<const Pt> open = poly.first(n);
  double ymin = poly[0].y, ymax = poly[0].y;
  for (std::size_t i = 1; i < n; ++i) {
    ymin = std::min(ymin, poly[i].y);
    ymax = std::max(ymax, poly[i].y);
  }
  const Clearance clearance(open);

  // The candidates in order; the one chosen is the first of those inside
  // whose distance to the edges is the largest (and above zero).
  struct Candidate {
    Pt p;
    double clear;
  };
  std::vector<Candidate> candidates;
  auto consider = [&](Pt p, std::size_t start) { candidates.push_back({p, clearance(p, start, 0.0)}); };
  if (auto c = Centroid(poly)) consider(*c, 0);

  // Horizontal scan lines: the middle of the widest inside interval of each.
  std::array<double, kLines> ys{};
  for (int k = 1; k < kLines; ++k) ys[static_cast<std::size_t>(k)] = ymin + (ymax - ymin) * k / kLines;
  // The crossings of every line in one pass: crossing, and the edge crossed.
  std::array<std::vector<std::pair<double, std::size_t>>, kLines> xs;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Pt a = poly[j], b = poly[i];
    const double lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
    if (hi < ys[1] || lo > ys[kLines - 1]) continue;
    for (int k = 1; k < kLines; ++k) {
      const double y = ys[static_cast<std::size_t>(k)];
      if ((a.y > y) != (b.y > y))
        xs[static_cast<std::size_t>(k)].push_back({a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y), i});
    }
  }
  for (int k = 1; k < kLines; ++k) {
    auto& line = xs[static_cast<std::size_t>(k)];
    std::sort(line.begin(), line.end());
    double width = 0.0, mid = 0.0;
    std::size_t near = 0;
    for (std::size_t i = 0; i + 1 < line.size(); i += 2) {
      if (line[i + 1].first - line[i].first > width) {
        width = line[i + 1].first - line[i].first;
        mid = 0.5 * (line[i].first + line[i + 1].first);
        near = line[i].second;
      }
    }
    if (width > 0.0) consider({mid, ys[static_cast<std::size_t>(k)]}, near);
  }
  // The containment walks every edge: asked from the clearest candidate
  // down, it is usually asked once.
  std::vector<std::size_t> order(candidates.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return candidates[a].clear > candidates[b].clear; });
  for (std::size_t i : order) {
    if (!(candidates[i].clear > 0.0)) break;
    if (PointInPolygon(candidates[i].p, open, 0.0) == Containment::Inside) return candidates[i].p;
  }
  return std::nullopt;
}

}  // namespace qv
