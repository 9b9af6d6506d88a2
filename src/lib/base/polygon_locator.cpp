#include "lib/base/polygon_locator.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// More cells or bands than this buy nothing but memory.
constexpr double kMaxBuckets = 1 << 22;
// An index whose lists would hold more than this many entries per edge (a
// polygon of long criss-crossing edges) is not built: every question then
// looks at every edge, as PointInPolygon does.
constexpr std::size_t kMaxEntriesPerEdge = 24;

bool EdgeTest(Pt p, Pt a, Pt b, double tol) {
  return p.x >= std::min(a.x, b.x) - tol && p.x <= std::max(a.x, b.x) + tol &&
         p.y >= std::min(a.y, b.y) - tol && p.y <= std::max(a.y, b.y) + tol &&
         DistanceToSegment(p, a, b) <= tol;
}

}  // namespace

int PolygonLocator::Axis::Index(double v) const {
  const double f = (v - lo) * inv;
  if (!(f >= 0)) return 0;
  if (f >= count) return count - 1;
  return static_cast<int>(f);
}

PolygonLocator::PolygonLocator(std::span<const Pt> poly, double tol) : tol_(tol) {
  std::size_t n = poly.size();
  if (n >= 2 && poly[0] == poly[n - 1]) --n;
  pointCount_ = n;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    if (IsValidPt(poly[j]) && IsValidPt(poly[i])) edges_.push_back({poly[j], poly[i]});
  }
  if (edges_.empty()) return;
  double mag = 1;
  for (const Edge& e : edges_) {
    mag = std::max({mag, std::abs(e.a.x), std::abs(e.a.y), std::abs(e.b.x), std::abs(e.b.y)});
  }
  // Slack for the rounding of the bucket bounds: far more than the error of
  // any of the sums below, far less than anything the tests tell apart.
  BuildGrid(mag * 1e-9);
  BuildBands();
}

void PolygonLocator::BuildGrid(double margin) {
  const double pad = tol_ + margin;
  double xmin = edges_[0].a.x, xmax = xmin, ymin = edges_[0].a.y, ymax = ymin;
  for (const Edge& e : edges_) {
    xmin = std::min({xmin, e.a.x, e.b.x});
    xmax = std::max({xmax, e.a.x, e.b.x});
    ymin = std::min({ymin, e.a.y, e.b.y});
    ymax = std::max({ymax, e.a.y, e.b.y});
  }
  const double w = xmax - xmin + 2 * pad, h = ymax - ymin + 2 * pad;
  const double cells = std::clamp(2.0 * static_cast<double>(edges_.size()), 1.0, kMaxBuckets);
  double side = std::sqrt(w * h / cells);
  if (!(side > 0) || w / side > cells) side = w / cells;
  gx_.count = static_cast<int>(std::clamp(std::ceil(w / side), 1.0, cells));
  gy_.count =
      static_cast<int>(std::clamp(std::ceil(h / side), 1.0, std::max(1.0, std::floor(cells / gx_.count))));
  gx_.lo = xmin - pad, gx_.step = w / gx_.count, gx_.inv = gx_.count / w;
  gy_.lo = ymin - pad, gy_.step = h / gy_.count, gy_.inv = gy_.count / h;

  // The cells an edge can pass the edge test in: in each row, the part of
  // the edge within the row's heights (widened by the tolerance), widened by
  // the tolerance.
  auto eachCell = [&](const Edge& e, auto&& fn) {
    const double dx = e.b.x - e.a.x, dy = e.b.y - e.a.y;
    const double exlo = std::min(e.a.x, e.b.x) - pad, exhi = std::max(e.a.x, e.b.x) + pad;
    const int r0 = gy_.Index(std::min(e.a.y, e.b.y) - pad), r1 = gy_.Index(std::max(e.a.y, e.b.y) + pad);
    for (int r = r0; r <= r1; ++r) {
      double xl = exlo, xh = exhi;
      if (dy != 0 && r0 != r1) {
        const double y0 = gy_.lo + r * gy_.step - pad, y1 = gy_.lo + (r + 1) * gy_.step + pad;
        const double t0 = (y0 - e.a.y) / dy, t1 = (y1 - e.a.y) / dy;
        const double tl = std::clamp(std::min(t0, t1), 0.0, 1.0), th = std::clamp(std::max(t0, t1), 0.0, 1.0);
        const double xa = e.a.x + tl * dx, xb = e.a.x + th * dx;
        xl = std::max(exlo, std::min(xa, xb) - pad);
        xh = std::min(exhi, std::max(xa, xb) + pad);
      }
      const int c0 = gx_.Index(xl), c1 = gx_.Index(xh);
      for (int c = c0; c <= c1; ++c) fn(static_cast<std::size_t>(r) * gx_.count + c);
    }
  };
  const std::size_t cellCount = static_cast<std::size_t>(gx_.count) * gy_.count;
  cells_.start.assign(cellCount + 1, 0);
  std::size_t total = 0;
  const std::size_t limit = kMaxEntriesPerEdge * edges_.size() + cellCount;
  for (const Edge& e : edges_) {
    eachCell(e, [&](std::size_t c) { ++cells_.start[c + 1], ++total; });
    if (total > limit) {
      cells_ = {};
      return;
    }
  }
  for (std::size_t c = 0; c < cellCount; ++c) cells_.start[c + 1] += cells_.start[c];
  cells_.items.resize(total);
  std::vector<std::uint32_t> fill(cells_.start.begin(), cells_.start.end() - 1);
  for (std::size_t i = 0; i < edges_.size(); ++i) {
    eachCell(edges_[i], [&](std::size_t c) { cells_.items[fill[c]++] = static_cast<std::uint32_t>(i); });
  }
}

void PolygonLocator::BuildBands() {
  // Only an edge whose heights include the point's can cross the ray.
  double ymin = 0, ymax = 0, rise = 0;
  std::size_t sloped = 0;
  for (const Edge& e : edges_) {
    if (e.a.y == e.b.y) continue;
    const double lo = std::min(e.a.y, e.b.y), hi = std::max(e.a.y, e.b.y);
    ymin = sloped ? std::min(ymin, lo) : lo;
    ymax = sloped ? std::max(ymax, hi) : hi;
    rise += hi - lo;
    ++sloped;
  }
  if (sloped == 0) {
    crossers_.start.assign(2, 0);
    return;
  }
  const double h = ymax - ymin;
  // About as many bands as each edge spans one or two of them.
  double count = 2.0 * static_cast<double>(sloped);
  if (rise > 0 && h > 0) count = std::min(count, 3.0 * static_cast<double>(sloped) * h / rise);
  bands_.count = static_cast<int>(std::clamp(std::floor(count), 1.0, kMaxBuckets));
  bands_.lo = ymin;
  bands_.step = h / bands_.count;
  bands_.inv = h > 0 ? bands_.count / h : 0;
  auto eachBand = [&](const Edge& e, auto&& fn) {
    if (e.a.y == e.b.y) return;
    const int b0 = bands_.Index(std::min(e.a.y, e.b.y)), b1 = bands_.Index(std::max(e.a.y, e.b.y));
    for (int b = b0; b <= b1; ++b) fn(static_cast<std::size_t>(b));
  };
  crossers_.start.assign(static_cast<std::size_t>(bands_.count) + 1, 0);
  std::size_t total = 0;
  for (const Edge& e : edges_) eachBand(e, [&](std::size_t b) { ++crossers_.start[b + 1], ++total; });
  for (std::size_t b = 0; b < static_cast<std::size_t>(bands_.count); ++b)
    crossers_.start[b + 1] += crossers_.start[b];
  crossers_.items.resize(total);
  std::vector<std::uint32_t> fill(crossers_.start.begin(), crossers_.start.end() - 1);
  for (std::size_t i = 0; i < edges_.size(); ++i) {
    eachBand(edges_[i], [&](std::size_t b) { crossers_.items[fill[b]++] = static_cast<std::uint32_t>(i); });
  }
}

Containment PolygonLocator::Locate(Pt p) const {
  if (pointCount_ == 0 || !IsValidPt(p)) return Containment::Outside;
  if (cells_.start.empty()) {
    // No grid: every edge is tested.
    for (const Edge& e : edges_)
      if (EdgeTest(p, e.a, e.b, tol_)) return Containment::OnEdge;
  } else {
    const std::size_t c = static_cast<std::size_t>(gy_.Index(p.y)) * gx_.count + gx_.Index(p.x);
    for (std::uint32_t k = cells_.start[c]; k < cells_.start[c + 1]; ++k) {
      const Edge& e = edges_[cells_.items[k]];
      if (EdgeTest(p, e.a, e.b, tol_)) return Containment::OnEdge;
    }
  }
  if (pointCount_ < 3 || crossers_.start.empty()) return Containment::Outside;
  bool inside = false;
  const std::size_t b = static_cast<std::size_t>(bands_.Index(p.y));
  for (std::uint32_t k = crossers_.start[b]; k < crossers_.start[b + 1]; ++k) {
    const Pt a = edges_[crossers_.items[k]].a, q = edges_[crossers_.items[k]].b;
    if ((a.y > p.y) != (q.y > p.y)) {
      const double xc = a.x + (p.y - a.y) * (q.x - a.x) / (q.y - a.y);
      if (p.x < xc) inside = !inside;
    }
  }
  return inside ? Containment::Inside : Containment::Outside;
}

}  // namespace qv
