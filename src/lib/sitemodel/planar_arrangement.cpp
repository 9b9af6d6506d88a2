#include "lib/sitemodel/planar_arrangement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <utility>

#include "lib/base/polygon_locator.h"
#include "lib/sitemodel/arrangement_index.h"

namespace qv {
namespace {

using arrangement::ByVertex;
using arrangement::Dist;
using arrangement::PairSet;
using arrangement::Valid;
using arrangement::VertexSet;

// A piece of line between two given points, with the vertices of its ends
// when they are exactly those points (-1: snapped elsewhere, ask again).
struct Seg {
  Pt a, b;
  int ua = -1, ub = -1;
};

// A point where segment `seg` is to be cut, and how many of the segment's
// plain cuts (below) at its first and at its second end were found before it.
struct Cut {
  std::uint32_t seg;
  Pt p;
  std::uint32_t atABefore = 0, atBBefore = 0;
};

// The cuts found for the segments.  Neighbouring pieces of a line touch at
// their shared point, so nearly every segment is "cut" exactly at its own
// ends, whose vertices are known; such plain cuts are only counted, and the
// full list of a segment, in the order found, is rebuilt when needed.
struct Cuts {
  std::vector<Cut> other;
  std::vector<std::uint32_t> atA, atB;  // plain cuts by segment
};

struct Edge {
  int u, v;
  bool alive = true;
};

// The points where every segment crosses every other one, in the order
// they are found; the cuts of one segment keep that order.
Cuts CutSegments(const std::vector<Seg>& segs, double tol) {
  // The segments by their left ends (the pairs are compared by the left
  // end only, so the order is the one sorting the indices would give), with
  // their boxes side by side for the sweep.
  std::vector<std::pair<double, std::uint32_t>> byLeft(segs.size());
  for (std::size_t i = 0; i < segs.size(); ++i)
    byLeft[i] = {std::min(segs[i].a.x, segs[i].b.x), static_cast<std::uint32_t>(i)};
  std::sort(byLeft.begin(), byLeft.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  struct Span {
    double left, right, lo, hi;
  };
  std::vector<Span> spans(segs.size());
  for (std::size_t k = 0; k < segs.size(); ++k) {
    const Seg& s = segs[byLeft[k].second];
    spans[k] = {byLeft[k].first, std::max(s.a.x, s.b.x), std::min(s.a.y, s.b.y), std::max(s.a.y, s.b.y)};
  }
  Cuts cuts;
  cuts.atA.assign(segs.size(), 0);
  cuts.atB.assign(segs.size(), 0);
  auto add = [&](std::uint32_t i, Pt p) {
    const Seg& s = segs[i];
    if (p == s.a && s.ua >= 0) {
      ++cuts.atA[i];
    } else if (p == s.b && s.ub >= 0) {
      ++cuts.atB[i];
    } else {
      cuts.other.push_back({i, p, cuts.atA[i], cuts.atB[i]});
    }
  };
  for (std::size_t oi = 0; oi < spans.size(); ++oi) {
    const double maxX = spans[oi].right + tol;
    const double lo = spans[oi].lo - tol, hi = spans[oi].hi + tol;
    for (std::size_t oj = oi + 1; oj < spans.size() && spans[oj].left <= maxX; ++oj) {
      if (spans[oj].hi < lo || spans[oj].lo > hi) continue;
      const std::uint32_t si = byLeft[oi].second, ti = byLeft[oj].second;
      const Seg& s = segs[si];
      const Seg& t = segs[ti];
      SegIntersection r = IntersectSegments(s.a, s.b, t.a, t.b, tol);
      if (r.kind == SegHit::None) continue;
      add(si, r.p);
      add(ti, r.p);
      if (r.kind == SegHit::Overlap) {
        add(si, r.q);
        add(ti, r.q);
      }
    }
  }
  return cuts;
}

class Arrangement {
 public:
  Arrangement(std::span<const Pt> boundary, const ArrangementOptions& opt)
      : boundary_(boundary.begin(), boundary.end()), opt_(opt), verts_(opt.snapTol) {}

  std::vector<Region> Run(std::span<const std::vector<Pt>> lines) {
    BuildEdges(lines);
    ClipToBoundary();
    DropDangling();
    TieLooseParts();
    return TraceRegions();
  }

 private:
  void BuildEdges(std::span<const std::vector<Pt>> lines) {
    const double tol = opt_.snapTol;
    std::vector<Seg> segs;
    // The vertex of a point when it is the point itself: asking again would
    // give the same vertex, as no other one lies within tol of it.
    auto exact = [&](Pt p, int v) { return verts_.At(v) == p ? v : -1; };
    std::vector<int> ids;
    auto addLine = [&](std::span<const Pt> line, bool closed) {
      // Boundary points first: they keep their coordinates when snapped.
      ids.resize(line.size());
      for (std::size_t i = 0; i < line.size(); ++i) ids[i] = exact(line[i], verts_.Get(line[i]));
      const std::size_t m = line.size();
      for (std::size_t i = closed ? 0 : 1; i < m; ++i) {
        const std::size_t ia = closed ? i : i - 1, ib = closed ? (i + 1) % m : i;
        if (Dist(line[ia], line[ib]) > tol) segs.push_back({line[ia], line[ib], ids[ia], ids[ib]});
      }
    };
    std::size_t points = boundary_.size();
    for (const auto& line : lines) points += line.size();
    segs.reserve(points);
    addLine(boundary_, true);
    ringAt_.assign(static_cast<std::size_t>(verts_.Size()), -1);
    for (std::size_t i = 0; i < ids.size(); ++i)
      if (ids[i] >= 0) ringAt_[static_cast<std::size_t>(ids[i])] = static_cast<int>(i);
    for (const auto& line : lines) addLine(line, false);
    const Cuts cuts = CutSegments(segs, tol);
    // The other cuts of each segment together, in the order they were found.
    std::vector<std::uint32_t> first(segs.size() + 1, 0);
    for (const Cut& c : cuts.other) ++first[c.seg + 1];
    for (std::size_t i = 0; i < segs.size(); ++i) first[i + 1] += first[i];
    std::vector<const Cut*> cutsOf(cuts.other.size());
    {
      std::vector<std::uint32_t> fill(first.begin(), first.end() - 1);
      for (const Cut& c : cuts.other) cutsOf[fill[c.seg]++] = &c;
    }

    PairSet seen(static_cast<std::size_t>(verts_.Size()));
    edges_.reserve(segs.size() + cuts.other.size());
    std::vector<std::pair<double, Pt>> along;
    for (std::size_t si = 0; si < segs.size(); ++si) {
      const Seg& s = segs[si];
      // Cut at its own ends only (or not at all): the ends' vertices, as
      // every copy of an end gives the end's own vertex.
      if (first[si] == first[si + 1]) {
        const int u = s.ua >= 0 ? s.ua : verts_.Get(s.a);
        const int v = s.ub >= 0 ? s.ub : verts_.Get(s.b);
        if (v != u) AddEdge(u, v, seen);
        continue;
      }
      along.clear();
      const Pt d = s.b - s.a;
      const double len2 = Dot(d, d);
      along.push_back({0.0, s.a});
      along.push_back({1.0, s.b});
      // The plain cuts back in their places among the others (a copy of an
      // end lies at 0 or 1 exactly, as the end itself).
      std::uint32_t atA = 0, atB = 0;
      auto plain = [&](std::uint32_t a, std::uint32_t b) {
        for (; atA < a; ++atA) along.push_back({Dot(s.a - s.a, d) / len2, s.a});
        for (; atB < b; ++atB) along.push_back({Dot(s.b - s.a, d) / len2, s.b});
      };
      for (std::uint32_t k = first[si]; k < first[si + 1]; ++k) {
        const Cut& c = *cutsOf[k];
        plain(c.atABefore, c.atBBefore);
        along.push_back({Dot(c.p - s.a, d) / len2, c.p});
      }
      plain(cuts.atA[si], cuts.atB[si]);
      std::stable_sort(along.begin(), along.end(),
                       [](const auto& x, const auto& y) { return x.first < y.first; });
      int prev = -1;
      for (const auto& [t, p] : along) {
        const int v = verts_.Get(p);
        if (prev >= 0 && v != prev) AddEdge(prev, v, seen);
        prev = v;
      }
    }
  }

  void AddEdge(int u, int v, PairSet& seen) {
    if (u == v) return;
    if (!seen.Insert(u, v)) return;
    edges_.push_back({u, v});
  }

  void ClipToBoundary() {
    // One question per edge against a boundary of as many points: indexed.
    const double tol = opt_.snapTol;
    const PolygonLocator boundary(boundary_, tol);
    const std::size_t n = boundary_.size();
    auto ringIndex = [&](int v) {
      return static_cast<std::size_t>(v) < ringAt_.size() ? ringAt_[static_cast<std::size_t>(v)] : -1;
    };
    for (Edge& e : edges_) {
      const Pt mid = (verts_.At(e.u) + verts_.At(e.v)) * 0.5;
      // A piece joining two neighbouring boundary points: when its middle
      // passes the containment's own test against that side it is on the
      // boundary, whatever the other sides, and kept without asking.
      const int i = ringIndex(e.u), j = ringIndex(e.v);
      if (i >= 0 && j >= 0) {
        const std::size_t lo = static_cast<std::size_t>(std::min(i, j)),
                          hi = static_cast<std::size_t>(std::max(i, j));
        const std::size_t side = hi - lo == 1 ? lo : lo == 0 && hi == n - 1 ? hi : n;
        if (side < n) {
          const Pt a = boundary_[side], b = boundary_[(side + 1) % n];
          if (mid.x >= std::min(a.x, b.x) - tol && mid.x <= std::max(a.x, b.x) + tol &&
              mid.y >= std::min(a.y, b.y) - tol && mid.y <= std::max(a.y, b.y) + tol &&
              DistanceToSegment(mid, a, b) <= tol)
            continue;
        }
      }
      if (boundary.Locate(mid) == Containment::Outside) e.alive = false;
    }
  }

  ByVertex Incidence() const {
    return ByVertex(static_cast<std::size_t>(verts_.Size()), [&](auto add) {
      for (std::size_t i = 0; i < edges_.size(); ++i) {
        if (!edges_[i].alive) continue;
        add(edges_[i].u, i);
        add(edges_[i].v, i);
      }
    });
  }

  // Removes pieces that end in the open: they bound no region.
  void DropDangling() {
    const ByVertex inc = Incidence();
    std::vector<int> degree(inc.Count());
    std::vector<int> stack;
    for (std::size_t v = 0; v < inc.Count(); ++v) {
      degree[v] = static_cast<int>(inc[v].size());
      if (degree[v] == 1) stack.push_back(static_cast<int>(v));
    }
    while (!stack.empty()) {
      const int v = stack.back();
      stack.pop_back();
      if (degree[static_cast<std::size_t>(v)] != 1) continue;
      for (std::size_t ei : inc[static_cast<std::size_t>(v)]) {
        Edge& e = edges_[static_cast<std::size_t>(ei)];
        if (!e.alive) continue;
        e.alive = false;
        const int w = e.u == v ? e.v : e.u;
        --degree[static_cast<std::size_t>(v)];
        if (--degree[static_cast<std::size_t>(w)] == 1) stack.push_back(w);
      }
    }
  }

  // Vertex components of the live edges.
  std::vector<int> Components() const {
    std::vector<int> parent(static_cast<std::size_t>(verts_.Size()));
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&](int x) {
      while (parent[static_cast<std::size_t>(x)] != x) {
        parent[static_cast<std::size_t>(x)] =
            parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(x)])];
        x = parent[static_cast<std::size_t>(x)];
      }
      return x;
    };
    for (const Edge& e : edges_) {
      if (e.alive) parent[static_cast<std::size_t>(find(e.u))] = find(e.v);
    }
    for (int v = 0; v < verts_.Size(); ++v) parent[static_cast<std::size_t>(v)] = find(v);
    return parent;
  }

  // Ties every group of pieces that touches neither the boundary nor the
  // pieces connected to it to the piece straight above its top vertex, so
  // that the region around it is traced as one polygon.
  void TieLooseParts() {
    const double tol = opt_.snapTol;
    for (int guard = 0; guard < 10000; ++guard) {
      std::vector<int> comp = Components();
      const int main = comp[0];  // vertex 0 is the boundary's first point
      int top = -1;
      for (const Edge& e : edges_) {
        if (!e.alive || comp[static_cast<std::size_t>(e.u)] == main) continue;
        for (int v : {e.u, e.v}) {
          const Pt& p = verts_.At(v);
          if (top < 0 || p.y > verts_.At(top).y || (p.y == verts_.At(top).y && p.x < verts_.At(top).x))
            top = v;
        }
        // One loose group per round; its own edges are known by component.
        break;
      }
      if (top < 0) return;
      const int group = comp[static_cast<std::size_t>(top)];
      // The group's highest vertex.
      for (const Edge& e : edges_) {
        if (!e.alive || comp[static_cast<std::size_t>(e.u)] != group) continue;
        for (int v : {e.u, e.v}) {
          const Pt& p = verts_.At(v);
          if (p.y > verts_.At(top).y || (p.y == verts_.At(top).y && p.x < verts_.At(top).x)) top = v;
        }
      }
      const Pt h = verts_.At(top);
      int hitEdge = -1;
      double hitY = 0.0;
      for (std::size_t i = 0; i < edges_.size(); ++i) {
        const Edge& e = edges_[i];
        if (!e.alive || comp[static_cast<std::size_t>(e.u)] == group) continue;
        const Pt a = verts_.At(e.u), b = verts_.At(e.v);
        double y;
        if (std::abs(b.x - a.x) <= tol) {
          if (std::abs(a.x - h.x) > tol) continue;
          y = std::min(a.y, b.y);
        } else {
          if (h.x < std::min(a.x, b.x) || h.x > std::max(a.x, b.x)) continue;
          y = a.y + (h.x - a.x) * (b.y - a.y) / (b.x - a.x);
        }
        if (y <= h.y + tol) continue;
        if (hitEdge < 0 || y < hitY) {
          hitEdge = static_cast<int>(i);
          hitY = y;
        }
      }
      if (hitEdge < 0) {
        // Nothing above (cannot happen inside a boundary): the group bounds
        // nothing we can attach, so it is left out.
        for (Edge& e : edges_)
          if (e.alive && comp[static_cast<std::size_t>(e.u)] == group) e.alive = false;
        continue;
      }
      Edge hit = edges_[static_cast<std::size_t>(hitEdge)];
      const Pt a = verts_.At(hit.u), b = verts_.At(hit.v);
      Pt q{h.x, hitY};
      if (std::abs(b.x - a.x) <= tol) q = a.y < b.y ? a : b;
      int w;
      if (Dist(q, a) <= tol) {
        w = hit.u;
      } else if (Dist(q, b) <= tol) {
        w = hit.v;
      } else {
        w = verts_.Get(q);
        edges_[static_cast<std::size_t>(hitEdge)].alive = false;
        edges_.push_back({hit.u, w});
        edges_.push_back({w, hit.v});
      }
      edges_.push_back({top, w});
    }
  }

  std::vector<Region> TraceRegions() const {
    // Half-edge 2i runs u->v of edge i, 2i+1 runs v->u.
    const std::size_t ne = edges_.size();
    auto origin = [&](std::size_t h) { return h % 2 == 0 ? edges_[h / 2].u : edges_[h / 2].v; };
    auto dest = [&](std::size_t h) { return h % 2 == 0 ? edges_[h / 2].v : edges_[h / 2].u; };
    ByVertex out(static_cast<std::size_t>(verts_.Size()), [&](auto add) {
      for (std::size_t i = 0; i < ne; ++i) {
        if (!edges_[i].alive) continue;
        add(edges_[i].u, 2 * i);
        add(edges_[i].v, 2 * i + 1);
      }
    });
    std::vector<std::size_t> pos(2 * ne, 0);
    std::vector<std::pair<double, std::size_t>> keyed;
    for (std::size_t v = 0; v < out.Count(); ++v) {
      const std::span<std::size_t> list = out[v];
      // One or two half-edges: each one's neighbour is the other whatever
      // their order, so no angles are needed.
      if (list.size() <= 2) {
        for (std::size_t k = 0; k < list.size(); ++k) pos[list[k]] = k;
        continue;
      }
      keyed.clear();
      for (std::size_t h : list) {
        const Pt d = verts_.At(dest(h)) - verts_.At(origin(h));
        keyed.push_back({std::atan2(d.y, d.x), h});
      }
      std::sort(keyed.begin(), keyed.end());
      for (std::size_t k = 0; k < keyed.size(); ++k) {
        list[k] = keyed[k].second;
        pos[keyed[k].second] = k;
      }
    }
    // The face left of h continues with the edge next clockwise from h's twin.
    auto next = [&](std::size_t h) {
      const auto& list = out[static_cast<std::size_t>(dest(h))];
      const std::size_t k = pos[h ^ 1u];
      return list[(k + list.size() - 1) % list.size()];
    };

    std::vector<Region> regions;
    std::vector<char> visited(2 * ne, 0);
    std::vector<Pt> cycle;
    for (std::size_t h0 = 0; h0 < 2 * ne; ++h0) {
      if (!edges_[h0 / 2].alive || visited[h0]) continue;
      cycle.clear();
      std::size_t h = h0;
      bool closed = false;
      for (std::size_t steps = 0; steps <= 2 * ne; ++steps) {
        visited[h] = 1;
        cycle.push_back(verts_.At(origin(h)));
        h = next(h);
        if (h == h0) {
          closed = true;
          break;
        }
      }
      if (!closed || cycle.size() < 3) continue;
      const double area = SignedArea(cycle);
      if (area <= opt_.minArea) continue;  // outer boundary or sliver
      std::reverse(cycle.begin(), cycle.end());
      std::size_t start = 0;
      for (std::size_t i = 1; i < cycle.size(); ++i) {
        if (cycle[i].x < cycle[start].x || (cycle[i].x == cycle[start].x && cycle[i].y > cycle[start].y))
          start = i;
      }
      std::rotate(cycle.begin(), cycle.begin() + static_cast<std::ptrdiff_t>(start), cycle.end());
      std::optional<Pt> inner = InteriorPoint(cycle);
      if (!inner || PointInPolygon(*inner, boundary_, 0.0) != Containment::Inside) continue;
      regions.push_back({cycle, *inner, area});
    }
    std::stable_sort(regions.begin(), regions.end(),
                     [&](const Region& a, const Region& b) { return RegionBefore(a, b, opt_.snapTol); });
    return regions;
  }

  std::vector<Pt> boundary_;
  ArrangementOptions opt_;
  VertexSet verts_;
  std::vector<Edge> edges_;
  std::vector<int> ringAt_;  // by vertex: the boundary point it is exactly, else -1
};

}  // namespace

bool RegionBefore(const Region& a, const Region& b, double tol) {
  if (std::abs(a.inner.y - b.inner.y) > tol) return a.inner.y > b.inner.y;
  if (std::abs(a.inner.x - b.inner.x) > tol) return a.inner.x < b.inner.x;
  return false;
}

std::vector<Region> RegionsInside(std::span<const Pt> boundary, std::span<const std::vector<Pt>> lines,
                                  const ArrangementOptions& opt) {
  std::vector<Pt> ring;
  for (const Pt& p : boundary) {
    if (!Valid(p)) return {};
    if (ring.empty() || Dist(ring.back(), p) > opt.snapTol) ring.push_back(p);
  }
  while (ring.size() > 1 && Dist(ring.front(), ring.back()) <= opt.snapTol) ring.pop_back();
  if (ring.size() < 3 || Area(ring) <= opt.minArea) return {};
  std::vector<std::vector<Pt>> clean;
  clean.reserve(lines.size());
  for (const auto& line : lines) {
    std::vector<Pt> l;
    for (const Pt& p : line)
      if (Valid(p)) l.push_back(p);
    if (l.size() >= 2) clean.push_back(std::move(l));
  }
  return Arrangement(ring, opt).Run(clean);
}

}  // namespace qv
