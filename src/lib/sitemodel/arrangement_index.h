#pragma once
// The indexes the planar arrangement builds over millions of points: the
// snapping vertex set, the set of joined vertex pairs and lists by vertex.
// Internal to planar_arrangement.cpp (a header of its own only to keep that
// file short).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "lib/base/geometry.h"
#include "lib/base/sentinel.h"

namespace qv::arrangement {

// Distance and IsValidPt written out (the same arithmetic), so that the
// loops over millions of points inline them.
inline double Dist(Pt a, Pt b) {
  const Pt v = b - a;
  return std::sqrt(v.x * v.x + v.y * v.y);
}
inline bool Valid(Pt p) { return isvalids(p.x) && isvalids(p.y); }

// Vertices with snapping: a point within tol of a known vertex is that
// vertex (the nearest; of equally near ones the last in the order of the
// tol-sized cells around the point, then of arrival).  The vertices are
// kept by blocks of 8 x 8 cells in an open-addressing table, each block a
// list in the order of arrival: the 3 x 3 cells around a point lie in one
// to four blocks, so a line of millions of points is snapped with few
// look-ups and no heap block per cell.
class VertexSet {
 public:
  explicit VertexSet(double tol) : tol_(tol > 0.0 ? tol : 1e-12) {}

  int Get(Pt p) {
    const std::int64_t cx = Cell(p.x), cy = Cell(p.y);
    int best = -1;
    double bestD = tol_;
    std::int64_t bestDx = 0, bestDy = 0;
    for (std::int64_t bx = (cx - 1) >> kBlockShift; bx <= (cx + 1) >> kBlockShift; ++bx) {
      for (std::int64_t by = (cy - 1) >> kBlockShift; by <= (cy + 1) >> kBlockShift; ++by) {
        const Slot* slot = Find(Key{bx, by});
        if (!slot) continue;
        for (int v = slot->head; v >= 0; v = next_[static_cast<std::size_t>(v)]) {
          const Pt& q = pts_[static_cast<std::size_t>(v)];
          // Farther than 2 tol on either axis: never within tol (skipped
          // before the cells are worked out).
          if (std::abs(q.x - p.x) > 2 * tol_ || std::abs(q.y - p.y) > 2 * tol_) continue;
          const std::int64_t dx = Cell(q.x) - cx, dy = Cell(q.y) - cy;
          if (dx < -1 || dx > 1 || dy < -1 || dy > 1) continue;
          const double d = Dist(q, p);
          if (!(d <= tol_)) continue;
          const bool later =
              best < 0 || dx > bestDx || (dx == bestDx && (dy > bestDy || (dy == bestDy && v > best)));
          if (d < bestD || (d == bestD && later)) {
            bestD = d;
            best = v;
            bestDx = dx;
            bestDy = dy;
          }
        }
      }
    }
    if (best >= 0) return best;
    pts_.push_back(p);
    next_.push_back(-1);
    const int id = static_cast<int>(pts_.size()) - 1;
    Slot& slot = Insert(Key{cx >> kBlockShift, cy >> kBlockShift});
    if (slot.head < 0) {
      slot.head = id;
    } else {
      next_[static_cast<std::size_t>(slot.tail)] = id;
    }
    slot.tail = id;
    return id;
  }
  const Pt& At(int v) const { return pts_[static_cast<std::size_t>(v)]; }
  int Size() const { return static_cast<int>(pts_.size()); }

 private:
  struct Key {
    std::int64_t x, y;
    bool operator==(const Key&) const = default;
  };
  static constexpr int kBlockShift = 3;  // blocks of 8 x 8 cells
  struct Slot {
    Key key{0, 0};
    int head = -1;  // -1: an empty slot
    int tail = -1;
  };
  static std::size_t Hash(const Key& k) {
    std::uint64_t h =
        static_cast<std::uint64_t>(k.x) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(k.y);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
  const Slot* Find(const Key& k) const {
    if (slots_.empty()) return nullptr;
    Recent& r = recent_[(static_cast<std::size_t>(k.x) & 3) * 4 + (static_cast<std::size_t>(k.y) & 3)];
    if (r.slot < slots_.size() && r.key == k) return &slots_[r.slot];
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash(k) & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.head < 0) return nullptr;
      if (s.key == k) {
        r = {k, i};
        return &s;
      }
    }
  }
  Slot& Insert(const Key& k) {
    if (2 * (used_ + 1) > slots_.size()) Grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash(k) & mask;; i = (i + 1) & mask) {
      Slot& s = slots_[i];
      if (s.head < 0) {
        s.key = k;
        ++used_;
        return s;
      }
      if (s.key == k) return s;
    }
  }
  void Grow() {
    recent_.fill(Recent{});
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : 2 * old.size(), Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
      if (s.head < 0) continue;
      std::size_t i = Hash(s.key) & mask;
      while (slots_[i].head >= 0) i = (i + 1) & mask;
      slots_[i] = s;
    }
  }
  std::int64_t Cell(double v) const {
    const double c = std::floor(v / tol_);
    constexpr double kLim = 4.0e18;
    return static_cast<std::int64_t>(std::clamp(c, -kLim, kLim));
  }

  double tol_;
  std::vector<Pt> pts_;
  std::vector<int> next_;  // the next vertex of the same block, -1 at the end
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
  // The slots of the blocks found last, by the low bits of the block: the
  // next point asks for the same few blocks, and a slot stays where it is
  // until the table grows.
  struct Recent {
    Key key{0, 0};
    std::size_t slot = static_cast<std::size_t>(-1);  // none
  };
  mutable std::array<Recent, 16> recent_{};
};

// The pairs of vertices already joined, each vertex's pairs linked through
// the pairs themselves: whether two vertices are joined is asked of the one
// with fewer pairs, a handful along a line, and millions of pieces need no
// heap block or hash probe each.
class PairSet {
 public:
  explicit PairSet(std::size_t vertices) : last_(vertices, -1), degree_(vertices, 0) {}
  // True when u and v (different vertices) were not joined yet.
  bool Insert(int u, int v) {
    const std::size_t need = static_cast<std::size_t>(std::max(u, v)) + 1;
    if (last_.size() < need) {
      last_.resize(need, -1);
      degree_.resize(need, 0);
    }
    const int w = degree_[static_cast<std::size_t>(u)] <= degree_[static_cast<std::size_t>(v)] ? u : v;
    const int other = w == u ? v : u;
    for (int k = last_[static_cast<std::size_t>(w)]; k >= 0;) {
      const Link& l = links_[static_cast<std::size_t>(k)];
      if (l.end[0] == other || l.end[1] == other) return false;
      k = l.next[l.end[0] == w ? 0 : 1];
    }
    const int k = static_cast<int>(links_.size());
    links_.push_back({{u, v}, {last_[static_cast<std::size_t>(u)], last_[static_cast<std::size_t>(v)]}});
    last_[static_cast<std::size_t>(u)] = last_[static_cast<std::size_t>(v)] = k;
    ++degree_[static_cast<std::size_t>(u)];
    ++degree_[static_cast<std::size_t>(v)];
    return true;
  }

 private:
  struct Link {
    int end[2];
    int next[2];  // the previous pair of end[0], of end[1]; -1 none
  };
  std::vector<int> last_;  // by vertex: its latest pair, -1 none
  std::vector<int> degree_;
  std::vector<Link> links_;
};

// Lists by vertex in one block (compressed rows), filled in the order the
// items are given: millions of vertices need no heap block each.
class ByVertex {
 public:
  // each(add) calls add(vertex, item) for every item, the same way each time.
  template <class Each>
  ByVertex(std::size_t vertices, Each each) : start_(vertices + 1, 0) {
    each([&](int v, std::size_t) { ++start_[static_cast<std::size_t>(v) + 1]; });
    for (std::size_t v = 0; v < vertices; ++v) start_[v + 1] += start_[v];
    items_.resize(start_[vertices]);
    std::vector<std::size_t> fill(start_.begin(), start_.end() - 1);
    each([&](int v, std::size_t item) { items_[fill[static_cast<std::size_t>(v)]++] = item; });
  }
  std::size_t Count() const { return start_.size() - 1; }
  std::span<std::size_t> operator[](std::size_t v) {
    return {items_.data() + start_[v], items_.data() + start_[v + 1]};
  }
  std::span<const std::size_t> operator[](std::size_t v) const {
    return {items_.data() + start_[v], items_.data() + start_[v + 1]};
  }

 private:
  std::vector<std::size_t> start_;
  std::vector<std::size_t> items_;
};

}  // namespace qv::arrangement
